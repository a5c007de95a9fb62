/*
 * Prepares two kinds of print for the order screen: a pick report narrowed to one section or one
 * route, and a run of labels for section X. The report side composes a file name, formulas and a
 * record selection, then hands them to a report control. The label side reads orders from the main
 * database and works through a side database: startRun takes a number and a lock and clears old
 * runs, writeLabelRows stores the labels, the rows are read back into one document, and endRun
 * marks the run finished. Workstation and run number together key the label rows. The run's lock
 * must outlive the printing.
 */
#include "picking/section_labels.h"

#include "common/text.h"
#include "data/catalogue.h"
#include "items/pricing_labels.h"
#include "orders/order_context.h"
#include "orders/order_screen_flow.h"
#include "picking/picklist_printer.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/print/print.h"
#include "reportengine/report.h"
#include "platform/print/text_document.h"
#include "session/session.h"

#include <QThread>

namespace kx::picking
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;

namespace
{

// Fixed section code for the labels; unlike the pick report, the label run does not look at the
// section name in the settings.
const QString kSectionX = QStringLiteral("X");

// The section name ROUTE, in any letter case, is not a section but a switch: it turns the section
// report into one for a chosen route.
bool routeForm(const Settings& s)
{
    return s.sectionName.toUpper() == QLatin1String("ROUTE");
}

// A value inside a formula's apostrophes.
QString inQuotes(const QString& name, const QString& value)
{
    // The value goes through sqlQuote because a name like O'Brien would otherwise end the
    // formula's text at its own apostrophe.
    return name + QStringLiteral("='") + common::sqlQuote(value) + QLatin1Char('\'');
}

void runReport(report::ReportControl& control, const SectionHooks& hooks)
{
    // An empty std::function tests false, so a caller that sets no hook gets the control's own
    // run.
    if (hooks.run)
        hooks.run(control);
    else
        control.run();
}

// The route's non-invoiced orders, each as six digits and two blanks.
QString routeOrderList(db::Database& db, const QString& route)
{
    // Orders 123 and 4567 give "000123  004567  ", with the two blanks after the last one as well;
    // a route without open orders gives an empty list.
    QString list;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Order_Number, C_Truck FROM Order_Header "
                                                   "WHERE Invoice_Number = 0 AND C_Truck = :r "
                                                   "ORDER BY Order_Number"),
                                    {{QStringLiteral(":r"), route}}))
        list += common::zeroPadLeft(r.value(QStringLiteral("Order_Number")), 6) + QStringLiteral("  ");
    return list;
}

// The names must stay :w and :r, since the statements that take these parameters use exactly those
// placeholders.
db::Params runKey(std::int32_t workstation, std::int32_t run)
{
    return {{QStringLiteral(":w"), workstation}, {QStringLiteral(":r"), run}};
}

// The lock is on a name made of both numbers, not on a row, so a run number can be held before its
// labelRuns row exists. Workstation 3, run 12 gives "3/12"; the slash keeps workstation 1, run 23
// apart from workstation 12, run 3. The callers count on err::RecordLocked when another process
// holds the name.
db::RecordLock holdRun(db::Database& labels, std::int32_t workstation, std::int32_t run)
{
    return labels.lockRecord(QStringLiteral("labelRuns"),
                             QString::number(workstation) + QLatin1Char('/') + QString::number(run));
}

// Number and lock travel together, so whoever keeps this value keeps the run alive. If it is
// dropped while Ended is still 0, the next startRun of the workstation takes the run for abandoned
// and deletes its rows.
struct StartedRun {
    std::int32_t number = 0;
    db::RecordLock running; // held while the run prints; it goes with its process
};

// A new run of this workstation. The key is unique in labelRuns: a run taken at the same moment by
// another process of the same workstation makes this one take the next number. Runs that ended, and
// runs whose process stopped before they ended (nobody holds them), are let go with their rows.
StartedRun startRun(db::Database& labels, std::int32_t workstation)
{
    // The loop has no end condition: it is left by the return after a commit or by a throw, either
    // for an error that waiting cannot cure or when the sixth try fails.
    for (int attempt = 0;; ++attempt) {
        try {
            // Clearing old runs and writing the new one share one transaction. The new row carries
            // the highest number onward, so the old rows must not disappear without it.
            db::Transaction t(labels);
            // Numbered before the ended runs go, so a number is never given twice.
            const std::int32_t run =
                value::toLong(labels.scalar(QStringLiteral("SELECT MAX(Run_Number) FROM labelRuns "
                                                           "WHERE Workstation = :w"),
                                            {{QStringLiteral(":w"), workstation}}),
                              0) +
                1;
            // The complete list is fetched before the loop deletes from the same table.
            const std::vector<db::Row> runs =
                labels.rows(QStringLiteral("SELECT Run_Number, Ended FROM labelRuns WHERE Workstation = :w"),
                            {{QStringLiteral(":w"), workstation}});
            for (const db::Row& r : runs) {
                const auto number = static_cast<std::int32_t>(value::toLong(r.value(QStringLiteral("Run_Number"))));
                // endRun stores -1 here, so 0 means the run was never closed. An empty value
                // counts as 0 too and must pass the lock test before its rows may go.
                if (value::toLong(r.value(QStringLiteral("Ended")), 0) == 0) {
                    try {
                        // The returned lock is not kept and is released at the end of the
                        // statement; the call just asks whether somebody else holds the run.
                        holdRun(labels, workstation, number); // free: its process is gone
                    } catch (const Error& e) {
                        // RecordLocked is the expected answer for a live run and spares its rows;
                        // any other error goes to the outer handler.
                        if (e.number() != err::RecordLocked) throw;
                        continue; // still printing
                    }
                }
                const db::Params key = runKey(workstation, number);
                labels.execute(
                    QStringLiteral("DELETE FROM productLabels WHERE Workstation = :w AND Run_Number = :r"),
                    key);
                labels.execute(
                    QStringLiteral("DELETE FROM labelRuns WHERE Workstation = :w AND Run_Number = :r"), key);
            }
            // A number held by another process of this workstation that has not written its run yet
            // is that process's: this one takes the next.
            std::int32_t number = run;
            // Empty until one of the tries below succeeds, which is also the loop's condition.
            std::optional<db::RecordLock> held;
            while (!held) {
                try {
                    held.emplace(holdRun(labels, workstation, number));
                } catch (const Error& e) {
                    // With run 8 the numbers 8 to 108 are tried; if 108 is held as well, the error
                    // reaches the outer handler, which may start the whole attempt again.
                    if (e.number() != err::RecordLocked || number - run >= 100) throw;
                    ++number;
                }
            }
            // The lock is already in hand when the row is inserted with Ended 0. In the reverse
            // order another process could see the open row, find it unheld and delete it.
            StartedRun started{number, std::move(*held)};
            labels.insert(QStringLiteral("labelRuns"),
                          {{QStringLiteral("Workstation"), workstation},
                           {QStringLiteral("Run_Number"), number},
                           {QStringLiteral("Ended"), 0},
                           {QStringLiteral("Started"), QDateTime::currentDateTime()}});
            t.commit();
            return started;
        } catch (const Error& e) {
            // These two errors mean a clash with another process over a number. Tries 0 to 4 wait
            // 10, 20, 30, 40 and 50 ms before the next one; a failure on try 5 goes to the caller.
            if ((e.number() != err::DuplicateKey && e.number() != err::RecordLocked) || attempt >= 5) throw;
            // The other process is between its number and its commit: give it the moment it needs.
            QThread::msleep(static_cast<unsigned long>(10 * (attempt + 1)));
        }
    }
}

// Marks the run and deletes nothing: its label rows remain readable until the workstation's next
// startRun clears them.
void endRun(db::Database& labels, std::int32_t workstation, std::int32_t run)
{
    db::Transaction t(labels);
    labels.execute(
        QStringLiteral("UPDATE labelRuns SET Ended = -1 WHERE Workstation = :w AND Run_Number = :r"),
        runKey(workstation, run));
    t.commit();
}

// The run's rows, one per unit of every line of section X; the counter moves on with every line read.
int writeLabelRows(db::Database& main, db::Database& labels, std::int32_t workstation, std::int32_t run,
                   std::optional<std::int32_t> order)
{
    // Both joins are inner joins, so an order whose customer row is missing yields no labels.
    QString sql = QStringLiteral(
        "SELECT d.Section, d.Item_Number, d.Description, d.Size, d.Quantity_Ordered, c.C_Name, h.C_Number, "
        "h.C_Truck, h.C_Stop, h.Order_Number, h.Invoice_Number "
        "FROM (Order_Detail d INNER JOIN Order_Header h ON d.Order_Number = h.Order_Number) "
        "INNER JOIN Customer c ON h.C_Number = c.C_Number WHERE d.Section = :x");
    db::Params params{{QStringLiteral(":x"), kSectionX}};
    // A single order is taken whether invoiced or not, which lets its labels be reprinted later;
    // the run over all orders is limited to those with invoice number 0.
    if (order) {
        sql += QStringLiteral(" AND d.Order_Number = :o");
        params.push_back({QStringLiteral(":o"), *order});
    } else {
        sql += QStringLiteral(" AND h.Invoice_Number = 0");
    }
    // This order becomes the label numbering below, so the labels leave the printer sorted by
    // truck, stop and customer.
    sql += QStringLiteral(" ORDER BY h.C_Truck, h.C_Stop, c.C_Name, h.C_Number, d.Item_Number");

    // The names pair by position with the 15 values pushed for each label further down; a column
    // added or moved here needs the same change there.
    static const QStringList fields = {
        QStringLiteral("Workstation"),  QStringLiteral("Run_Number"), QStringLiteral("Label_Number"),
        QStringLiteral("Line1"),        QStringLiteral("Line2"),      QStringLiteral("Line3"),
        QStringLiteral("Line4"),        QStringLiteral("Line5"),      QStringLiteral("Line6"),
        QStringLiteral("LabelCount"),   QStringLiteral("Section"),    QStringLiteral("Item_Number"),
        QStringLiteral("Order_Number"), QStringLiteral("C_Number"),   QStringLiteral("Qty")};
    std::vector<QVariantList> rows;
    std::int32_t labelCount = 0;
    // LabelCount numbers order lines, while Label_Number numbers labels. Lines with quantities 2,
    // 0 and 1 give labels 1 and 2 with LabelCount 1, nothing for the second line, and label 3 with
    // LabelCount 3.
    for (const db::Row& l : main.rows(sql, params)) {
        ++labelCount;
        const double qty = value::toDouble(l.value(QStringLiteral("Quantity_Ordered")));
        // Written as a negation so that a NaN quantity is skipped along with zero and negative
        // ones.
        if (!(qty > 0)) continue;
        // Truck 5, stop 12 and item 1234 give "Route:  5 / 12   Item: 1234".
        const QString line2 =
            QStringLiteral("Route:  ") + value::toText(l.value(QStringLiteral("C_Truck"))).trimmed() +
            QStringLiteral(" / ") + value::toText(l.value(QStringLiteral("C_Stop"))).trimmed() +
            QStringLiteral("   Item: ") + value::toText(l.value(QStringLiteral("Item_Number")));
        const QString blanks3 = QStringLiteral("   ");
        // Whole units are counted: a quantity of 2.5 gives two labels, and both keep 2.5 in Qty.
        for (int unit = 1; unit <= qty; ++unit)
            rows.push_back({workstation, run, int(rows.size()) + 1, l.value(QStringLiteral("Description")),
                            line2, l.value(QStringLiteral("C_Name")), blanks3, blanks3, blanks3, labelCount,
                            l.value(QStringLiteral("Section")), l.value(QStringLiteral("Item_Number")),
                            l.value(QStringLiteral("Order_Number")), l.value(QStringLiteral("C_Number")),
                            qty});
    }
    // The rows were collected in memory first, so the transaction on the shared label database
    // spans just the insert and not the reading of the orders.
    db::Transaction t(labels);
    if (!rows.empty()) labels.insertMany(QStringLiteral("productLabels"), fields, rows);
    t.commit();
    return int(rows.size());
}

} // namespace

// The index runs through workstation, run and label number, the same path by which the print query
// filters and sorts. openLabelsDatabase uses this definition both to create the table and to
// complete an existing one, so a new column belongs here and in the field list of writeLabelRows.
db::TableDef productLabelsTableDef()
{
    return db::TableDef{
        QStringLiteral("productLabels"),
        {typedField("Workstation", FieldType::Long, 0), typedField("Run_Number", FieldType::Long, 0),
         typedField("Label_Number", FieldType::Long, 0), textField("Line1", 100), textField("Line2", 100),
         textField("Line3", 100), textField("Line4", 100), textField("Line5", 100), textField("Line6", 100),
         typedField("LabelCount", FieldType::Double), textField("Section", 6),
         typedField("Item_Number", FieldType::Long), typedField("Order_Number", FieldType::Long),
         typedField("C_Number", FieldType::Long), typedField("Qty", FieldType::Double)},
        {db::IndexDef{
            QStringLiteral("Run"),
            {QStringLiteral("Workstation"), QStringLiteral("Run_Number"), QStringLiteral("Label_Number")},
            false,
            false}}};
}

// The key over workstation and run number is what makes the insert in startRun fail when two
// processes pick the same number; its retry depends on that failure.
db::TableDef labelRunsTableDef()
{
    return db::TableDef{QStringLiteral("labelRuns"),
                        {typedField("Workstation", FieldType::Long),
                         typedField("Run_Number", FieldType::Long), typedField("Ended", FieldType::YesNo, 0),
                         typedField("Started", FieldType::Date)},
                        {db::IndexDef{QStringLiteral("PrimaryKey"),
                                      {QStringLiteral("Workstation"), QStringLiteral("Run_Number")},
                                      true,
                                      true}}};
}

std::unique_ptr<db::Database> openLabelsDatabase(Session& session)
{
    const QString& folder = session.settings.dataFolder;
    // The name is appended directly to the folder, so the dataFolder setting has to end with its
    // separator.
    const QString path = files::findFile(folder, labelsFileName()).value_or(folder + labelsFileName());
    if (!db::Database::exists(path)) {
        try {
            data::createSideDatabase({labelsFileName(),
                                      {productLabelsTableDef(), labelRunsTableDef(),
                                       items::inventoryLabelsTableDef()}},
                                     path);
        } catch (const Error& e) {
            // 3204: another workstation made it in the meantime.
            if (e.number() != 3204) throw;
        }
    }
    auto labels = db::Database::open(path);
    // The definitions are checked on every opening, also right after the file was made, so the
    // rest of the code can rely on both run tables and their fields.
    for (const db::TableDef& def : {productLabelsTableDef(), labelRunsTableDef()}) {
        if (!labels->hasTable(def.name))
            labels->createTable(def);
        else
            data::addMissingFields(*labels, def);
    }
    return labels;
}

// For a detail form of an ordinary section, "sect.rpt" becomes "sectD.rpt". The cut assumes a dot
// and three letters at the end of the configured name. ROUTE uses the same file for both forms.
QString sectionReportFile(const QString& dataFolder, const QString& sectionPicklistReport,
                          const QString& sectionName, SectionForm form)
{
    if (form == SectionForm::Detail && sectionName.toUpper() != QLatin1String("ROUTE"))
        return dataFolder + sectionPicklistReport.left(sectionPicklistReport.size() - 4) +
               QStringLiteral("D.rpt");
    return dataFolder + sectionPicklistReport;
}

// Keeps the lines of one section that have a quantity ordered, on orders without an invoice
// number.
QString sectionSelection(const QString& sectionName)
{
    return QStringLiteral("{Order_Header.Invoice_Number} = 0 And {Order_Detail.Quantity_Ordered}> 0 And "
                          "{Order_Detail.Section}='") +
           common::sqlQuote(sectionName) + QLatin1Char('\'');
}

// Selects by truck across all sections, and leaves out lines of sales categories 1 and 2.
QString routeSelection(const QString& route)
{
    return QStringLiteral("{Order_Header.Invoice_Number} = 0 And {Order_Header.C_Truck} = '") +
           common::sqlQuote(route) +
           QStringLiteral("' And {Order_Detail.Sales_Category} <> 1 And {Order_Detail.Sales_Category} <> 2");
}

// Formula 0 tells the report whether it is a summary or a detail, formula 1 carries the heading
// with version and section or route, and formula 2 carries the order list, which is set for a
// route alone. Everything is set before the run and cleared after it.
void printSectionReport(Session& session, report::ReportControl& crystalReport1,
                        const orders::OrderContext& context, SectionForm form, const SectionHooks& hooks)
{
    Interaction& ui = session.interaction();
    const Settings& s = session.settings;
    if (orders::stopForChangedInvoice(ui, context)) return;
    const QString version = form == SectionForm::Summary
                                ? QStringLiteral("Version: Non-Invoiced Orders Summary")
                                : QStringLiteral("Version: Non-Invoiced Orders Detail");
    QString strSpecs;
    QString selection;
    if (routeForm(s)) {
        // Without a routeChoose hook there is no route, which ends the print just as Cancel does.
        const std::optional<QString> route =
            hooks.routeChoose ? hooks.routeChoose(s.routePicklistedOnly) : std::nullopt;
        if (!route) return;
        selection = routeSelection(*route);
        strSpecs = version + QStringLiteral("     ROUTE: ") + *route;
        // The list consists of order numbers and blanks, so it goes between the apostrophes
        // without further quoting.
        crystalReport1.setFormula(2, QStringLiteral("orderSelect='") +
                                         routeOrderList(session.mainDb(), *route) + QLatin1Char('\''));
    } else {
        selection = sectionSelection(s.sectionName);
        strSpecs = version + QStringLiteral("     SECTION: ") + s.sectionName;
    }
    const QString file = sectionReportFile(s.dataFolder, s.sectionPicklistReport, s.sectionName, form);
    crystalReport1.setReportFileName(file);
    crystalReport1.setFormula(0, form == SectionForm::Summary ? QStringLiteral("detailSum='S'")
                                                              : QStringLiteral("detailSum='D'"));
    crystalReport1.setFormula(1, inQuotes(QStringLiteral("selectSpecs"), strSpecs));
    crystalReport1.setSelectionFormula(selection);
    if (s.reportNameDisplay)
        ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"), Buttons::Ok);
    try {
        runReport(crystalReport1, hooks);
    } catch (const Error& e) {
        // The error is told to the user and goes no further; the caller gets no sign of it.
        ui.message(QStringLiteral("An error occurred during printing."),
                   QStringLiteral("Print Error: ") + QString::number(e.number()), Buttons::Ok);
        return;
    }
    // The control belongs to the caller and may be used again. Left in place, this selection or a
    // route's order list would carry over into the next report.
    crystalReport1.setSelectionFormula(QString());
    for (int i = 0; i < 3; ++i)
        crystalReport1.setFormula(i, QString());
}

std::optional<SectionLabelRun> printSectionLabels(Session& session, const orders::OrderContext& context,
                                                  int selection, const SectionHooks& hooks)
{
    Interaction& ui = session.interaction();
    const Settings& s = session.settings;
    if (orders::stopForChangedInvoice(ui, context)) return std::nullopt;
    const bool all = selection == 0;
    if (ui.message(all ? QStringLiteral("OK to Print Section Labels ?")
                       : QStringLiteral("OK to Print/Reprint Section Labels for this Order ?"),
                   all ? QStringLiteral("Section Labels") : QStringLiteral("Section Labels - Current Order"),
                   Buttons::YesNo) != Answer::Yes)
        return std::nullopt;
    // An error from here on leaves the run with Ended 0, while its lock goes with the local
    // variable. The next startRun of the workstation then finds it unheld and clears it.
    try {
        const auto labels = openLabelsDatabase(session);
        const std::int32_t workstation = s.workstationId;
        SectionLabelRun run;
        // Has to stay a local of this whole block, since it holds the run's lock through printing
        // and marking. Being declared after labels, it is destroyed first, so the lock goes before
        // the database closes.
        const StartedRun started = startRun(*labels, workstation);
        run.runNumber = started.number;
        run.labels =
            writeLabelRows(session.mainDb(), *labels, workstation, run.runNumber,
                           all ? std::nullopt : std::optional<std::int32_t>(context.order.currentOrder));
        const PrinterCatalog& printers = session.printers();
        if (!printers.deviceNames().contains(s.reportPrinterDevice)) {
            // The rows stay with the run for the label report; no order is marked.
            endRun(*labels, workstation, run.runNumber);
            ui.message(QStringLiteral("No Printer Match"), programTitle(), Buttons::Ok);
            return run;
        }
        const db::Params key = runKey(workstation, run.runNumber);
        // One document for the run, a page per label: one job on the label printer.
        print::TextDocument doc(QStringLiteral("Section Labels"));
        bool first = true;
        for (const db::Row& r : labels->rows(QStringLiteral("SELECT Line1, Line2, Line3 FROM productLabels "
                                                            "WHERE Workstation = :w AND Run_Number = :r "
                                                            "ORDER BY Label_Number"),
                                             key)) {
            // The break comes before each label but the first, so the document does not end with
            // an empty page.
            if (!first) doc.newPage();
            first = false;
            for (const char* field : {"Line1", "Line2", "Line3"}) {
                // A label takes six lines: a blank one ahead of each of its three texts.
                doc.printLine();
                doc.printLine(value::toText(r.value(QString::fromLatin1(field))));
            }
        }
        // Still true when the run has no rows, in which case nothing is sent to the printer and
        // the marking loop below finds no orders.
        if (!first) {
            if (hooks.printLabels)
                hooks.printLabels(doc, s.reportPrinterDevice);
            else
                print::printPages(printers, doc, s.reportPrinterDevice, 1, s.dataFolder);
        }
        // Grouping gives each order once, however many labels it has. Marking follows the
        // printing, so a print error jumps to the handler and leaves the orders unmarked.
        for (const db::Row& r : labels->rows(QStringLiteral("SELECT Order_Number FROM productLabels "
                                                            "WHERE Workstation = :w AND Run_Number = :r "
                                                            "GROUP BY Order_Number"),
                                             key)) {
            updateLabelFlag(session, value::toLong(r.value(QStringLiteral("Order_Number"))));
            ++run.ordersMarked;
        }
        // Closed last: from here on the next run of this workstation may delete the rows.
        endRun(*labels, workstation, run.runNumber);
        return run;
    } catch (const Error& e) {
        ui.message(QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                   QStringLiteral("Section Labels Printing"), Buttons::Ok);
        return std::nullopt;
    }
}

} // namespace kx::picking
