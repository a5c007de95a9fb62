/*
 * Decides what a choice in the report list prints, then carries it out. planNySchedule touches no
 * database: it checks the choice and returns either a refusal or a report file with its formulas
 * and record selection. printNySchedule hands that plan to the caller's runner. For the Resident
 * Agent report it first locks and refills the work table CG6, because the period and filters of
 * that report are applied to the table's contents and not through a selection. The caller must
 * deal with a refusal or a set scheduleF beforehand, as printNySchedule tests neither.
 */
#include "filings/newyork/newyork_schedules.h"

#include "db/db.h"
#include "db/schema_ops.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/interaction.h"
#include "session/session.h"

namespace kx::filings
{

namespace
{

const QString kReportSelect = QStringLiteral("Report Select");

// Spells a date the way the selection formulas need it, e.g. Date(2009,03,31).
QString dateLiteral(const QDate& d)
{
    return QStringLiteral("Date(") + d.toString(QStringLiteral("yyyy,MM,dd")) + ')';
}

// A quote inside the text is doubled so that it does not end the literal early: O'Neil becomes
// 'O''Neil'.
QString quotedText(QString text)
{
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Tells which criteria apply. Receipts have no customer and so no tax code; only SalesWithSection,
// used for the user's reports, can add the section.
enum class Pieces { Receipts, Sales, SalesWithSection };

// Each filter is appended with a leading " And ", which works because the date range comes first
// in both forms. Sales of March 2009 in category 2 give {Item_Tracking.Invoice_Date}>=
// Date(2009,03,01) And {Item_Tracking.Invoice_Date}<= Date(2009,03,31) And
// {Inventory.Sales_Category}=2.
QString selection(Pieces pieces, const NyScheduleChoice& c, const QDate& from, const QDate& to)
{
    QString s = pieces == Pieces::Receipts
                    ? QStringLiteral(
                          "{Receiving_Updated.Receiving_Code}='P' And {Receiving_Updated.Date_Received}>= ") +
                          dateLiteral(from) + QStringLiteral(" And {Receiving_Updated.Date_Received}<= ") +
                          dateLiteral(to)
                    : QStringLiteral("{Item_Tracking.Invoice_Date}>= ") + dateLiteral(from) +
                          QStringLiteral(" And {Item_Tracking.Invoice_Date}<= ") + dateLiteral(to);
    if (c.category != kAllCodes)
        s += QStringLiteral(" And {Inventory.Sales_Category}=") + QString::number(c.category);
    if (c.priceClass != kAllCodes)
        s += QStringLiteral(" And {Inventory.Price_Class}=") + QString::number(c.priceClass);
    if (pieces == Pieces::Receipts) return s;
    // "All" is 0 for tax codes, whereas category and price class use kAllCodes.
    if (c.taxCode != 0) {
        s += c.level == NyTaxLevel::State    ? QStringLiteral(" And {Customer.C_SalesTaxCode}=")
             : c.level == NyTaxLevel::County ? QStringLiteral(" And {customer.c_Field01}=")
                                             : QStringLiteral(" And {customer.c_Field02}=");
        s += QString::number(c.taxCode);
    }
    if (pieces == Pieces::SalesWithSection && !c.section.isEmpty())
        s += QStringLiteral(" And {Inventory.Section2}=") + quotedText(c.section);
    return s;
}

} // namespace

// Positions are the indexes of nyFixedReports with the user's reports after them, so that list and
// this function have to change together. Positions 1 to 10 are five reports, each in a detail and
// a summary form.
NySchedulePlan planNySchedule(const NyScheduleChoice& c, const std::vector<UserReport>& userReports)
{
    NySchedulePlan plan;
    // A refusal returns the plan as filled so far; a late one already holds the dates and the date
    // range formula. The other members may be used only when `refusal` is empty.
    const auto refuse = [&](const QString& text, const QString& title) {
        plan.refusal = text;
        plan.refusalTitle = title;
        return plan;
    };
    if (c.position <= 0) return refuse(QStringLiteral("Please select a report."), kReportSelect);
    const std::optional<QDate> from = value::toDate(c.fromText);
    if (!from) return refuse(QStringLiteral("Invalid Starting Date."), QStringLiteral("Invalid Date"));
    const std::optional<QDate> to = value::toDate(c.toText);
    if (!to) return refuse(QStringLiteral("Invalid Ending Date."), QStringLiteral("Invalid Date"));
    plan.from = *from;
    plan.to = *to;
    ReportPrint& p = plan.print;
    p.clearSlots = true;
    // Stands after the date checks, so this entry is refused for bad dates too, and before the
    // formulas, since nothing is printed for it.
    if (c.position == kScheduleFEntry) {
        plan.scheduleF = true;
        return plan;
    }
    p.formulas[1] = textFormula(QStringLiteral("dateRange"), from->toString(QStringLiteral("MM/dd/yyyy")) +
                                                                 QStringLiteral(" thru ") +
                                                                 to->toString(QStringLiteral("MM/dd/yyyy")));
    if (c.position >= 1 && c.position <= 10) {
        // Odd positions are the detail form. Position 7 gives summary=0 and case (7 + 1) / 2 = 4;
        // position 8 gives summary=1 and, by whole-number division, case 4 again.
        p.formulas[0] = c.position % 2 == 1 ? QStringLiteral("summary=0") : QStringLiteral("summary=1");
        switch ((c.position + 1) / 2) {
        case 1:
            p.reportFile = QStringLiteral("NYS_ResidentAgent.rpt");
            // No selection is set: category, class and section are applied when rebuildCG6 fills
            // the table.
            plan.residentAgent = true;
            break;
        case 2:
            p.reportFile = QStringLiteral("NYS_ScheduleA.rpt");
            p.selection = selection(Pieces::Receipts, c, *from, *to);
            break;
        case 3:
            p.reportFile = QStringLiteral("NYS_ScheduleE.rpt");
            p.selection = selection(Pieces::Sales, c, *from, *to);
            break;
        case 4:
            p.reportFile = QStringLiteral("NYS_ScheduleE_INV.rpt");
            p.selection = selection(Pieces::Sales, c, *from, *to);
            break;
        default:
            p.reportFile = QStringLiteral("NYS_ScheduleA_OUNCES.rpt");
            p.selection = selection(Pieces::Receipts, c, *from, *to);
            break;
        }
        return plan;
    }
    // The fixed list takes positions 0 to 11, so 12 is the first user report. A slot below 0 or
    // past the end is refused before the vector is read.
    const int slot = c.position - 12;
    if (slot < 0 || slot >= static_cast<int>(userReports.size()))
        return refuse(QStringLiteral("Please select a report."), kReportSelect);
    const UserReport& user = userReports[static_cast<std::size_t>(slot)];
    // Letters compare as typed: only an upper-case "S" marks a sales report.
    if (!user.type.startsWith(QLatin1Char('S')))
        return refuse(QStringLiteral("This report entry has no sales report type."), kReportSelect);
    // The last letter picks the form: type "SD" gives summary=0, a plain "S" gives summary=1.
    p.formulas[0] =
        user.type.endsWith(QLatin1Char('D')) ? QStringLiteral("summary=0") : QStringLiteral("summary=1");
    p.reportFile = user.file;
    p.selection = selection(Pieces::SalesWithSection, c, *from, *to);
    return plan;
}

Cg6Rows rebuildCG6(db::Database& db, const QDate& from, const QDate& to, long category, long priceClass,
                   const QString& section, Interaction& ui)
{
    // Both inserts share this text and one parameter list, so each query must name Inventory `i`
    // and use :from and :after. A filter left at "All" adds neither a clause nor a parameter.
    QString criteria;
    db::Params params{{QStringLiteral(":from"), from.toString(Qt::ISODate)},
                      {QStringLiteral(":after"), to.addDays(1).toString(Qt::ISODate)}};
    if (category != kAllCodes) {
        criteria += QStringLiteral(" AND i.Sales_Category = :category");
        params.emplace_back(QStringLiteral(":category"), static_cast<qlonglong>(category));
    }
    if (priceClass != kAllCodes) {
        criteria += QStringLiteral(" AND i.Price_Class = :class");
        params.emplace_back(QStringLiteral(":class"), static_cast<qlonglong>(priceClass));
    }
    if (!section.isEmpty()) {
        criteria += QStringLiteral(" AND i.Section2 = :section");
        params.emplace_back(QStringLiteral(":section"), section);
    }
    Cg6Rows rows;
    db::Transaction tx(db);
    ui.progress(QStringLiteral("Status: Building data records (purchases) ... please wait"), 0, 0);
    // The table's indexes are made again once its rows are in: kept up to date row by row, each index
    // takes the month's lines out of its own order, and once the index outgrows the page cache nearly
    // every row reads and writes a page far from the last one, which costs more per row the longer the
    // month. Made afterwards, each is one sort and pages written in order. Inside the transaction, so
    // a failure leaves the table as it was, indexes and all. A unique index stays, to refuse a row as
    // it comes.
    std::vector<db::IndexDef> rebuilt;
    // The definitions are collected before the first drop, because the indexes are made again from
    // them.
    for (const db::IndexDef& ix : db.indexes(QStringLiteral("CG6")))
        if (!ix.unique && !ix.primary) rebuilt.push_back(ix);
    for (const db::IndexDef& ix : rebuilt)
        db::dropIndexChecked(db, QStringLiteral("CG6"), ix.name);
    // All rows go, whatever period they were built for, so two runs must not overlap.
    db.execute(QStringLiteral("DELETE FROM CG6"));
    // Code 'P' is the same restriction that the Schedule A selection makes. A missing quantity is
    // stored as 0, and the join leaves out receipts of items not in Inventory.
    rows.receipts = db.execute(
        QStringLiteral(
            "INSERT INTO CG6 (Item_Number, Code, PO_Number, Transaction_Date, Quantity) "
            "SELECT r.Item_Number, 'R', r.PO_Number, r.Date_Received, COALESCE(r.Units_Received, 0) "
            "FROM Receiving_Updated r INNER JOIN Inventory i ON r.Item_Number = i.Item_Number "
            "WHERE r.Date_Received >= :from AND r.Date_Received < :after AND r.Receiving_Code = 'P'") +
            criteria,
        params);
    ui.progress(QStringLiteral("Status: Building data records (sales) ... please wait"), 0, 0);
    // No column is taken from Customer; that join leaves out sales whose customer number has no
    // record.
    rows.sales = db.execute(
        QStringLiteral(
            "INSERT INTO CG6 (Item_Number, C_Number, Code, Transaction_Date, Invoice_Number, Quantity) "
            "SELECT t.Item_Number, t.C_Number, 'S', t.Invoice_Date, t.Invoice_Number, "
            "COALESCE(t.Quantity_Shipped, 0) FROM Item_Tracking t "
            "INNER JOIN Inventory i ON t.Item_Number = i.Item_Number "
            "INNER JOIN Customer c ON t.C_Number = c.C_Number "
            "WHERE t.Invoice_Date >= :from AND t.Invoice_Date < :after") +
            criteria,
        params);
    for (const db::IndexDef& ix : rebuilt)
        db.createIndex(QStringLiteral("CG6"), ix);
    tx.commit();
    return rows;
}

// `run` must be done with CG6 when it returns: the lock ends with this function, and another
// workstation may then empty the table.
bool printNySchedule(Session& session, const NySchedulePlan& plan, const NyScheduleChoice& choice,
                     Interaction& ui, const ReportRunner& run)
{
    if (!plan.residentAgent) {
        run(plan.print);
        return true;
    }
    // The work table is the installation's one: held from its rebuilding until its report has read it.
    db::Database& db = session.mainDb();
    // Declared outside the try block so that the lock outlives it and covers both the rebuilding
    // and the print.
    std::optional<db::RecordLock> held;
    try {
        held.emplace(db.lockRecord(QStringLiteral("CG6"), QStringLiteral("Resident Agent")));
    } catch (const Error& e) {
        // Only a lock held elsewhere becomes a message and `false`; other errors go on to the
        // caller.
        if (e.number() != err::RecordLocked) throw;
        ui.message(QStringLiteral("The Resident Agent report is being prepared on another workstation. "
                                  "Please try again in a moment."),
                   kReportSelect, Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // The rows are committed when this returns, so the report finds the table complete.
    rebuildCG6(db, plan.from, plan.to, choice.category, choice.priceClass, choice.section, ui);
    run(plan.print);
    return true;
}

} // namespace kx::filings
