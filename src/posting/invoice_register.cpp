/*
 * Prints the invoice register through a report control or writes it as a tilde-separated text
 * file, as the user's selection asks. printInvoiceRegister is the entry point: it turns the typed
 * cut-off into a date, then either hands over to the export or builds a RegisterReport (file name,
 * formulas, selection) and loads that into the control. The report path leaves the reading of
 * invoices to the report's own selection formula, while the export queries them itself, so the
 * date, user and lane conditions exist in two forms that have to agree. The building functions
 * keep no state and work from their arguments; messages to the user come from the export and print
 * steps.
 */
#include "posting/invoice_register.h"

#include "common/report_formulas.h"
#include "common/session_report.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::posting
{

namespace
{

// As a register_type this widens the alternate reports and the export from the cut-off day to
// every date up to it. The standard register takes its date range from other flags.
constexpr int AllDatesToCutoff = 10;
constexpr int ExportRegister = 5;

bool allDates(const RegisterSelection& s)
{
    return s.register_type == AllDatesToCutoff;
}

QString moneyText(Currency amount)
{
    return value::formatNumber(amount, QStringLiteral("$.00"));
}

// A value of -1 means no restriction. Each condition starts with " AND", so the result can only be
// appended to a formula that already holds a condition, as both callers do with the date.
QString userAndLane(const RegisterSelection& s)
{
    QString t;
    if (s.register_userselect != -1)
        t += QStringLiteral(" AND {Order_Header.OrderCheckedBy_ID} =") +
             QString::number(s.register_userselect);
    if (s.register_laneselect != -1)
        t += QStringLiteral(" AND {Order_Header.Workstation_ID} =") + QString::number(s.register_laneselect);
    return t;
}

// Builds the registers for a non-zero register_select. Slot 12 carries the selection text, clear
// of slot 0, which the receivables and cash versions use for their title.
RegisterReport alternateReport(const RegisterSelection& s, const QDate& cutoff)
{
    RegisterReport r;
    r.formulas.push_back({12, QStringLiteral("selectionText='") + registerSelectionText(s, cutoff) + '\''});
    const QString date = (allDates(s) ? QStringLiteral("{Invoices.Invoice_Date} <= ")
                                      : QStringLiteral("{Invoices.Invoice_Date} = ")) +
                         common::formulaDate(cutoff);
    // Choice 1 takes the plain POS layout and 2 the lane layout, both without a condition on
    // POS_House.
    if (s.register_select <= 2) {
        r.reportFile = s.register_select == 1 ? QStringLiteral("i_regist_POS.rpt")
                                              : QStringLiteral("i_regist_POSlane.rpt");
        r.selectionFormula = date + userAndLane(s);
        return r;
    }
    // Choice 3 lists orders with a non-zero POS_House amount; a higher one that gets here lists
    // those where it is zero, under the cash title. Both share the layout of choice 1.
    const bool receivables = s.register_select == 3;
    r.formulas.push_back({0, receivables ? QStringLiteral("displayText='ACCOUNTS RECEIVABLE'")
                                         : QStringLiteral("displayText='CASH SALES'")});
    r.reportFile = QStringLiteral("i_regist_POS.rpt");
    r.selectionFormula = (receivables ? QStringLiteral("{Order_Header.POS_House}<>0")
                                      : QStringLiteral("{Order_Header.POS_House}=0")) +
                         QStringLiteral(" And ") + date + userAndLane(s);
    return r;
}

// A custom register wins over the pricing option, and the pricing option over the plain names. For
// example, type 2 with register_from_updated set and no custom or NY setting gives
// "i_regist2_UPDT.rpt".
QString standardFile(const RegisterSelection& s, const QString& customReport, const QString& pricingOption)
{
    const QString suffix = s.register_from_updated ? QStringLiteral("_UPDT") : QString();
    // Drops the last four characters, taken to be the extension, so that the suffix lands before
    // it: "shop.rpt" becomes "shop_UPDT.rpt".
    if (s.customRegister) return customReport.left(customReport.size() - 4) + suffix + QStringLiteral(".rpt");
    if (pricingOption.left(2).toUpper() == QLatin1String("NY"))
        return (s.register_type == 0 ? QStringLiteral("i_registny") : QStringLiteral("i_registny1")) +
               suffix + QStringLiteral(".rpt");
    const QString base = s.register_type == 0   ? QStringLiteral("i_regist")
                         : s.register_type == 2 ? QStringLiteral("i_regist2")
                                                : QStringLiteral("i_regist1");
    return base + suffix + QStringLiteral(".rpt");
}

void tellReportError(Interaction& ui, const Error& e)
{
    ui.message(QStringLiteral("Error: %1 occurred during printing.").arg(e.number()),
               QStringLiteral("Report Error"));
}

void writeExport(Session& session, const RegisterSelection& s, const QDate& cutoff)
{
    Interaction& ui = session.interaction();
    if (ui.message(QStringLiteral("Create Invoice Register Export File ?"), QStringLiteral("Export"),
                   Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    const QString path =
        files::withSlash(session.settings.invoiceRegisterPath) + registerExportFileName(cutoff, allDates(s));
    // The query runs inside the try as well, so a database error and a file error both end in the
    // same message, and the success message is skipped.
    try {
        const auto invoices = registerExportInvoices(session.mainDb(), s, cutoff);
        files::writeLines(path, registerExportLines(invoices, registerSelectionText(s, cutoff)),
                          files::Access::Default, session.settings.invoiceRegisterPath);
    } catch (const Error& e) {
        ui.message(QStringLiteral("The invoice register file %1 could not be written.\r\n\r\n%2 %3")
                       .arg(path)
                       .arg(e.number())
                       .arg(e.description()),
                   QStringLiteral("Invoice Register Export"), Buttons::Ok, Icon::Critical);
        return;
    }
    ui.message(QStringLiteral("Created Invoice Register File: ") + path, QStringLiteral("Invoice Register"));
}

} // namespace

// These are the names alternateReport and standardFile can produce without a custom register; a
// layout added to either must be added here to keep the list complete.
QStringList registerReportFiles()
{
    return {QStringLiteral("i_regist.rpt"),         QStringLiteral("i_regist1.rpt"),
            QStringLiteral("i_regist1_UPDT.rpt"),   QStringLiteral("i_regist2.rpt"),
            QStringLiteral("i_regist2_UPDT.rpt"),   QStringLiteral("i_regist_POS.rpt"),
            QStringLiteral("i_regist_POSlane.rpt"), QStringLiteral("i_regist_UPDT.rpt"),
            QStringLiteral("i_registny.rpt"),       QStringLiteral("i_registny1.rpt"),
            QStringLiteral("i_registny1_UPDT.rpt"), QStringLiteral("i_registny_UPDT.rpt")};
}

// The order matters: registerReport hands out formula slots by position in this list.
std::vector<RegisterCategory> registerCategories(db::Database& db)
{
    std::vector<RegisterCategory> out;
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category")))
        out.push_back({rowValue::whole(r, QStringLiteral("Sales_Category")),
                       rowValue::text(r, QStringLiteral("Category_Desc"))});
    return out;
}

// User 7, lane -1 and the all-dates type give "USER: 7  LANE: ALL  INVOICE DATE: ALL". The date
// reads ALL even though the cut-off still bounds the invoices.
QString registerSelectionText(const RegisterSelection& s, const QDate& cutoff)
{
    const auto one = [](long v) { return v == -1 ? QStringLiteral("ALL") : QString::number(v); };
    return QStringLiteral("USER: ") + one(s.register_userselect) + QStringLiteral("  LANE: ") +
           one(s.register_laneselect) + QStringLiteral("  INVOICE DATE: ") +
           (allDates(s) ? QStringLiteral("ALL") : value::formatDate(cutoff, QStringLiteral("mm/dd/yyyy")));
}

std::optional<RegisterReport> registerReport(const RegisterSelection& s, const QString& invoiceRegisterReport,
                                             const QString& pricingOption,
                                             const std::vector<RegisterCategory>& categories)
{
    const auto cutoff = value::toDate(s.tempStr);
    // Nothing to print when the date text does not convert, or when the export is chosen, which
    // has no report.
    if (!cutoff || s.register_select == ExportRegister) return std::nullopt;
    if (s.register_select != 0) return alternateReport(s, *cutoff);
    RegisterReport r;
    r.standard = true;
    r.reportFile = standardFile(s, invoiceRegisterReport, pricingOption);
    int slot = 0;
    // The slot follows the list position, while the formula name carries the category number
    // padded to two digits: category 3, "Candy", read first, becomes slot 0 with cat03='Candy'. An
    // apostrophe in the description would end the quoted text early, hence the stripping.
    for (const RegisterCategory& c : categories)
        r.formulas.push_back({slot++, QStringLiteral("cat%1='%2'")
                                          .arg(c.number, 2, 10, QLatin1Char('0'))
                                          .arg(common::stripApostrophes(c.description))});
    // Either flag limits the register to the cut-off day itself; with neither, it takes everything
    // up to that day.
    r.selectionFormula =
        (s.register_from_updated || s.register_usedate ? QStringLiteral("{Invoices.Invoice_Date} = ")
                                                       : QStringLiteral("{Invoices.Invoice_Date} <= ")) +
        common::formulaDate(*cutoff);
    return r;
}

// An invoice whose five payment amounts add up to zero counts in full as delivery. With a total of
// 120.00 and nothing paid the answer is 120.00; with 20.00 in cash it is zero, not the remaining
// 100.00.
Currency RegisterInvoice::delivery() const
{
    return (cash + check + credit + other + house) == Currency() ? total : Currency();
}

// The inner joins drop an invoice that has no order header or no customer row, so such invoices
// are missing from the totals too.
std::vector<RegisterInvoice> registerExportInvoices(db::Database& db, const RegisterSelection& s,
                                                    const QDate& cutoff)
{
    QString sql = QStringLiteral(
        "SELECT Invoices.Invoice_Number, Invoices.Invoice_Date, Invoices.C_Number, Invoices.Invoice_Total, "
        "Order_Header.POS_Cash, Order_Header.POS_Check, Order_Header.POS_Credit, Order_Header.POS_Other, "
        "Order_Header.POS_House, Order_Header.Workstation_ID, Order_Header.OrderCheckedBy_ID, "
        "Customer.C_Name "
        "FROM (Invoices INNER JOIN Order_Header ON Invoices.Invoice_Number = Order_Header.Invoice_Number) "
        "INNER JOIN Customer ON Invoices.C_Number = Customer.C_Number WHERE Invoices.Invoice_Date ");
    sql += allDates(s) ? QStringLiteral("<= :cutoff") : QStringLiteral("= :cutoff");
    db::Params params{{QStringLiteral(":cutoff"), cutoff.toString(Qt::ISODate)}};
    // The same -1 rule as in userAndLane, with the values bound as parameters instead of written
    // into the text.
    if (s.register_userselect != -1) {
        sql += QStringLiteral(" AND Order_Header.OrderCheckedBy_ID = :user");
        params.push_back({QStringLiteral(":user"), static_cast<qlonglong>(s.register_userselect)});
    }
    if (s.register_laneselect != -1) {
        sql += QStringLiteral(" AND Order_Header.Workstation_ID = :lane");
        params.push_back({QStringLiteral(":lane"), static_cast<qlonglong>(s.register_laneselect)});
    }
    sql += QStringLiteral(" ORDER BY Invoices.Invoice_Date, Invoices.Invoice_Number");
    std::vector<RegisterInvoice> out;
    for (const db::Row& r : db.rows(sql, params)) {
        using namespace rowValue;
        RegisterInvoice i;
        i.invoice = whole(r, QStringLiteral("Invoice_Number"));
        i.date = date(r, QStringLiteral("Invoice_Date"));
        i.customer = whole(r, QStringLiteral("C_Number"));
        i.name = text(r, QStringLiteral("C_Name"));
        i.total = money(r, QStringLiteral("Invoice_Total"));
        i.cash = money(r, QStringLiteral("POS_Cash"));
        i.check = money(r, QStringLiteral("POS_Check"));
        i.credit = money(r, QStringLiteral("POS_Credit"));
        i.other = money(r, QStringLiteral("POS_Other"));
        i.house = money(r, QStringLiteral("POS_House"));
        i.lane = whole(r, QStringLiteral("Workstation_ID"));
        i.user = whole(r, QStringLiteral("OrderCheckedBy_ID"));
        out.push_back(std::move(i));
    }
    return out;
}

QStringList registerExportLines(const std::vector<RegisterInvoice>& invoices, const QString& selectionText)
{
    // The selection text follows the thirteenth column name on the heading line, so it sits one
    // column beyond the data.
    QStringList lines{QStringLiteral("Invoice~Date~Cust #~Customer Name~Amount~Cash~Check~Credit~Other~A/R~"
                                     "Delivery~Lane~User~") +
                      selectionText};
    Currency sums[7];
    for (const RegisterInvoice& i : invoices) {
        // The order must match the headings from Amount to Delivery, because the totals line
        // reuses it by position.
        const Currency amounts[7] = {i.total, i.cash, i.check, i.credit, i.other, i.house, i.delivery()};
        QStringList fields{QString::number(i.invoice),
                           value::formatDate(i.date, QStringLiteral("mm/dd/yyyy")),
                           QString::number(i.customer), i.name};
        for (int k = 0; k < 7; ++k) {
            fields << moneyText(amounts[k]);
            sums[k] += amounts[k];
        }
        fields << QString::number(i.lane) << QString::number(i.user);
        lines << fields.join(QLatin1Char('~')) + QLatin1Char('~');
    }
    QStringList totals;
    for (const Currency& c : sums)
        totals << moneyText(c);
    // Four empty fields stand for number, date, customer and name, which puts the first sum under
    // Amount. With no invoices the file still gets its heading and a totals line.
    lines << QStringLiteral("~~~~") + totals.join(QLatin1Char('~'));
    return lines;
}

// The ALLDATES mark keeps a one-day export and an up-to-date export for the same cut-off from
// sharing a file name.
QString registerExportFileName(const QDate& cutoff, bool allDatesToCutoff)
{
    return QStringLiteral("InvoiceRegister_") + value::formatDate(cutoff, QStringLiteral("yyyymmdd")) +
           (allDatesToCutoff ? QStringLiteral("ALLDATES") : QString()) + QStringLiteral(".TXT");
}

void printInvoiceRegister(Session& session, report::ReportControl& report, const RegisterSelection& s,
                          const QString& pricingOption)
{
    Interaction& ui = session.interaction();
    const auto cutoff = value::toDate(s.tempStr);
    if (!cutoff) return;
    if (s.register_select == ExportRegister) {
        writeExport(session, s, *cutoff);
        return;
    }
    std::vector<RegisterCategory> categories;
    try {
        // Only the standard register has category formulas, so the alternate ones skip this query.
        // A failure here ends the print before the control is touched.
        if (s.register_select == 0) categories = registerCategories(session.mainDb());
    } catch (const Error& e) {
        tellReportError(ui, e);
        return;
    }
    const auto run = registerReport(s, session.settings.invoiceRegisterReport, pricingOption, categories);
    if (!run) return;
    report.setReportFileName(files::withSlash(session.settings.dataFolder) + run->reportFile);
    for (const auto& [slot, text] : run->formulas)
        report.setFormula(slot, text);
    report.setSelectionFormula(run->selectionFormula);
    report::runReport(report, [&ui](const Error& e) { tellReportError(ui, e); });
    if (!run->standard) return;
    // The control belongs to the caller and outlives this call, so slots 0 to 11 and then the
    // selection are blanked. This has to come after runReport, which needs them.
    for (int slot = 0; slot <= 11; ++slot)
        report.setFormula(slot, QString());
    report.setSelectionFormula(QString());
}

} // namespace kx::posting
