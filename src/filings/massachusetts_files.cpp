/*
 * Writes three text files for a period: the line items of the listed sales categories, the
 * customers they were sold to, and a description of both layouts. One query gives the lines sorted
 * by customer; a change of customer adds a customer record, while the lines wait in batches until
 * the totals of their invoices have been fetched. Finished batches go to a spool, customer records
 * stay in memory, and the files are completed in one call at the end.
 */
#include "filings/massachusetts_files.h"

#include "db/batch_rows.h"
#include "db/row_values.h"
#include "filings/pact/pact_common.h"
#include "filings/state_file_format.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "session/session.h"

#include <map>
#include <vector>

namespace kx::filings
{

namespace rv = rowValue;

// The names stand in the order in which the fields are written, eight for a customer and ten for a
// line item, so a field added to either record needs its name at the same place here.
QStringList massachusettsRecordLayout()
{
    return {QStringLiteral("Record Layout"),
            QString(),
            QStringLiteral("CUSTOMERS:"),
            QString(),
            QStringLiteral("  Customer Number"),
            QStringLiteral("  Name"),
            QStringLiteral("  Address"),
            QStringLiteral("  City"),
            QStringLiteral("  State"),
            QStringLiteral("  Zip Code"),
            QStringLiteral("  Sales Tax ID"),
            QStringLiteral("  Cigarette License"),
            QString(),
            QStringLiteral("LINE ITEMS:"),
            QString(),
            QStringLiteral("  Customer Number"),
            QStringLiteral("  Invoice Number"),
            QStringLiteral("  Invoice Date"),
            QStringLiteral("  Item Number"),
            QStringLiteral("  Item Type"),
            QStringLiteral("  Description"),
            QStringLiteral("  Quantity Sold"),
            QStringLiteral("  Price"),
            QStringLiteral("  Invoice Total $"),
            QStringLiteral("  Invoice Total Tobacco Prepaid Sales Tax $")};
}

namespace
{
const QString massachusettsTitle = QStringLiteral("Create MA Tax Files");

// Gives the day as yyyy-MM-dd whether the value is a date or text; 2024-03-15T00:00:00 gives
// 2024-03-15. Lines and invoices both pass through it, so their days can be compared as text.
QString massachusettsDay(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(Qt::ISODate);
    return v.toString().left(10);
}

// A null row stands for a customer without one. Both branches write five fields between the number
// and the two licence fields, so the columns stay in line.
QString massachusettsCustomerRecord(int number, const db::Row* row)
{
    CommaRecord r;
    r.text(QString::number(number));
    // Uses the row without testing it, so it may be called only in the branch where there is one.
    // A Null is passed on as Null, not turned into empty text.
    const auto trimmedOrNull = [&](const char* field) {
        const QVariant v = row->value(QString::fromLatin1(field));
        r.textOrNull(v.isNull() ? v : QVariant(v.toString().trimmed()));
    };
    // Unlike the lambda above it accepts a missing row; a missing, Null or blank value becomes
    // N/A.
    const auto orNA = [&](const char* field) {
        const QString t = row ? rv::text(*row, QString::fromLatin1(field)).trimmed() : QString();
        r.text(t.isEmpty() ? QStringLiteral("N/A") : t);
    };
    if (!row) {
        r.text(QStringLiteral("N/A"));
        for (int i = 0; i < 4; ++i)
            r.text(QString());
    } else {
        for (const char* f : {"C_Name", "C_Address", "C_City", "C_State", "C_Zip"})
            trimmedOrNull(f);
    }
    orNA("C_SalesTaxNumber");
    orNA("C_CigtLicenseNumber");
    return r.line();
}
} // namespace

MassachusettsOutcome runMassachusettsFiles(Session& session, const MassachusettsRequest& request,
                                           const std::function<void(const QString&)>& status)
{
    Interaction& ui = session.interaction();
    const auto period = statePeriod(ui, request.startText, request.endText);
    if (!period) return {};
    const QDate start = period->start, end = period->end;
    QString fault;
    const QString code = configuredReportingCode(session);
    const auto flags = listedCategories(code, &fault);
    if (!flags) {
        ui.message(
            QStringLiteral("The special reporting code \"%1\" lists \"%2\", which is not a sales category.")
                .arg(code, fault),
            massachusettsTitle, Buttons::Ok, Icon::Exclamation);
        return {};
    }
    db::Params params = periodParams(start, end);
    QStringList marks;
    // Each listed category gets its own parameter: categories 1 and 3 give the marks :k1 and :k3,
    // with 1 and 3 bound to them.
    for (int c = 1; c <= 12; ++c)
        if ((*flags)[c]) {
            marks << QStringLiteral(":k%1").arg(c);
            params.emplace_back(marks.last(), c);
        }
    // Without this stop the query would be built with an empty IN list.
    if (marks.isEmpty()) {
        ui.message(QStringLiteral("The special reporting code \"%1\" lists no sales category, so there is "
                                  "nothing to report. No file was written.")
                       .arg(code),
                   massachusettsTitle, Buttons::Ok, Icon::Exclamation);
        return {};
    }

    if (status) status(QStringLiteral("Retrieving data ... please wait"));
    db::Database& main = session.mainDb();
    // Read ahead of the lines, so a change of customer in the loop needs no query of its own.
    const std::map<int, db::Row> customers =
        customersOfPeriod(main, QStringLiteral("Item_Tracking"), start, end);
    // The invoices' totals are read a few hundred invoices at a time, for the lines read meanwhile, so
    // the run holds no table of the period's invoices, and a server is not asked once an invoice.
    using InvoiceDay = std::pair<int, QString>;
    // A line held back until its invoice's totals are known. The invoice is identified by number
    // and day together, since a number may occur on more than one day.
    struct Waiting {
        QVariantList values;
        InvoiceDay invoice;
    };
    std::vector<Waiting> waiting;
    std::map<InvoiceDay, std::pair<double, double>> amounts;
    MassachusettsOutcome out;
    // The parts are joined as they stand, so the folder has to bring its own closing separator.
    const QString base = request.folder + request.prefix + end.toString(QStringLiteral("yyyyMMdd"));
    out.lineItems = base + QStringLiteral("_LineItems.txt");
    out.customers = base + QStringLiteral("_Customers.txt");
    out.recordLayout = base + QStringLiteral("_RecordLayout.txt");
    // A year of line items goes to its file as it is read, never whole in memory.
    pact::LineSpool lineItems(out.lineItems);
    // The inner joins also select: a line is left out if its item, sales category or price class
    // has no row, although no column of Price_Classes is read. Sorting by customer first is what
    // gives each customer a single record.
    db::Statement lines(
        main,
        QStringLiteral("SELECT t.C_Number, t.Invoice_Number, t.Invoice_Date, t.Item_Number, "
                       "sc.Category_Desc, i.Description, t.Quantity_Shipped, t.Price "
                       "FROM Item_Tracking t "
                       "INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
                       "INNER JOIN Sales_Categories sc ON sc.Sales_Category = i.Sales_Category "
                       "INNER JOIN Price_Classes pc ON pc.Price_Class = i.Price_Class "
                       "WHERE t.Invoice_Date >= :start AND t.Invoice_Date < :after "
                       "AND i.Sales_Category IN (%1) ORDER BY t.C_Number, t.Invoice_Date, t.Tracking_ID")
            .arg(marks.join(QStringLiteral(", "))));
    lines.bind(params).exec();
    const auto writeWaiting = [&] {
        // The lines of an invoice come together: its number is given once, not once a line.
        std::vector<QVariant> numbers;
        const InvoiceDay* last = nullptr;
        for (const Waiting& l : waiting) {
            if (last && *last == l.invoice) continue;
            last = &l.invoice;
            // An invoice whose day is not a valid date is not asked for; its lines are written
            // with an empty date and totals of 0.00.
            if (QDate::fromString(l.invoice.second, Qt::ISODate).isValid())
                numbers.push_back(l.invoice.first);
        }
        // The query goes by number alone and may return the same number from other days. The day
        // in the key keeps them apart: number 1001 of 2023-05-01 and of 2024-05-01 are two
        // entries.
        db::forEachRowIn(
            main,
            QStringLiteral("SELECT Invoice_Number, Invoice_Date, Invoice_Total, Other_Charge FROM "
                           "Invoices_Updated WHERE Invoice_Number IN (%1)"),
            numbers, [&](const db::Row& r) {
                // The first row of the invoice's day stands, as a look-up by it would find. The
                // columns by their place in the list above: a name looked up costs more than the
                // rest of the row's work.
                const QVariantList& v = r.values();
                amounts.try_emplace({rv::whole(v[0]), massachusettsDay(v[1])}, rv::money(v[2]).toDouble(),
                                    rv::money(v[3]).toDouble());
            });
        last = nullptr;
        QString day;
        std::pair<double, double> totals;
        for (const Waiting& l : waiting) {
            const QVariantList& v = l.values;
            // Totals and the printed date are worked out when the invoice changes and reused for
            // its following lines.
            if (!last || *last != l.invoice) {
                last = &l.invoice;
                const auto found = amounts.find(l.invoice);
                // An invoice without a row in Invoices_Updated is reported with zero totals, and
                // its lines are kept.
                totals = found == amounts.end() ? std::pair{0.0, 0.0} : found->second;
                day = QDate::fromString(l.invoice.second, Qt::ISODate).toString(QStringLiteral("MM/dd/yyyy"));
            }
            lineItems.add(CommaRecord()
                              .value(v[0])
                              .value(v[1])
                              .text(day)
                              .value(v[3])
                              .textOrNull(v[4])
                              .textOrNull(v[5])
                              .value(v[6])
                              .text(twoDecimals(rv::money(v[7]).toDouble()))
                              .text(twoDecimals(totals.first))
                              .text(twoDecimals(totals.second))
                              .line());
        }
        waiting.clear();
        // Dropping the totals with each batch keeps memory bounded by the batch, not by the
        // period.
        amounts.clear();
    };
    constexpr std::size_t invoicesPerRead = 400;
    std::size_t waitingInvoices = 0;
    QStringList customerLines;
    int previous = 0;
    while (lines.next()) {
        const db::Row row = lines.row();
        const QVariantList& v = row.values();
        const int customer = rv::whole(v[0]);
        if (customer != previous) {
            if (status) status(QStringLiteral("Processing Customer: ") + QString::number(customer));
            const auto it = customers.find(customer);
            customerLines << massachusettsCustomerRecord(customer,
                                                         it == customers.end() ? nullptr : &it->second);
            previous = customer;
        }
        const InvoiceDay invoice{rv::whole(v[1]), massachusettsDay(v[2])};
        // An empty list counts as a new invoice, because the batch before may have ended in the
        // middle of one.
        if (waiting.empty() || waiting.back().invoice != invoice) ++waitingInvoices;
        waiting.push_back({v, invoice});
        // The limit is reached on the first line of the 400th invoice, so the rest of that invoice
        // falls into the next batch, where its totals are read again.
        if (waitingInvoices == invoicesPerRead) {
            writeWaiting();
            waitingInvoices = 0;
        }
    }
    // Writes what is left after the last full batch. It has to come before the files are
    // completed, or those lines would be missing from the spool.
    writeWaiting();
    pact::writeFilesTogether(
        {{out.recordLayout, massachusettsRecordLayout()}, {out.customers, customerLines}}, {&lineItems});
    out.written = true;
    ui.message(QStringLiteral("Done"), programTitle());
    return out;
}

} // namespace kx::filings
