/*
 * Turns a chosen count report and the options dialog's answer into the data of one report run:
 * file, selection formula, numbered formulas and sort fields. Nothing is printed here;
 * countReportRequest fills an empty request and hands the valuation report to a helper with its
 * own rules, and slots a report does not set stay empty. For the stored snapshots, rollbackDates
 * reads the dates on offer and rollbackRequest builds the run for one of them. Both must be given
 * the same weekly flag, or the chosen date is sought under the other snapshot code.
 */
#include "stock/count_reports.h"

#include "platform/convert.h"

namespace kx::stock
{

namespace
{
// The value goes out as quoted text, not as a number: flag("netFlag", true) gives netFlag='True'.
QString flag(const char* name, bool on)
{
    return QStringLiteral("%1='%2'").arg(QLatin1String(name),
                                         on ? QStringLiteral("True") : QStringLiteral("False"));
}

QString selectText(const common::InventoryReportOptions& o)
{
    return QStringLiteral("selecttext='%1'").arg(o.description);
}

QString valuationText(const common::InventoryReportOptions& o)
{
    return QStringLiteral("selecttext='%1 (%2)'").arg(o.description).arg(o.valuationBasis);
}

// The list price file wins over the configured suffix. A summary with the suffix "X" gives
// I_ValueS_X.rpt, and with no suffix I_ValueS.rpt.
QString standardValuation(const common::InventoryReportOptions& o, const CountReportContext& c)
{
    const QString kind = o.summary ? QStringLiteral("S") : QStringLiteral("D");
    if (c.valueAtList) return QStringLiteral("I_Value%1_LIST.rpt").arg(kind);
    if (!c.inventoryValueReport.isEmpty())
        return QStringLiteral("I_Value%1_%2.rpt").arg(kind, c.inventoryValueReport);
    return QStringLiteral("I_Value%1.rpt").arg(kind);
}

void valuation(CountReportRequest& r, const common::InventoryReportOptions& o, const CountReportContext& c)
{
    const bool custom = !o.reportName.isEmpty();
    // The grid in full and broken units values on hand stock only, with its own or the standard file.
    const bool available = o.valuationExtension == 1 && !c.unitGrid;
    // A report name from the options wins over both built-in choices, but it only replaces the
    // file: with available set, the branch below still applies to it.
    r.file = custom ? o.reportName : available ? QStringLiteral("I_ValueAvail.rpt") : standardValuation(o, c);
    if (custom)
        r.formulas[3] =
            o.summary ? QStringLiteral("rVersion='SUMMARY'") : QStringLiteral("rVersion='DETAIL'");
    r.formulas[0] = valuationText(o);
    r.formulas[2] = flag("zeroSuppress", o.suppress);
    // This branch leaves the selection formula empty, and formula 1 carries the summary switch
    // instead of netFlag.
    if (available) {
        // The status rows hold only the selected items.
        r.buildAvailable = true;
        r.formulas[1] = o.summary ? QStringLiteral("summary=1") : QStringLiteral("summary=0");
        return;
    }
    r.selection = common::itemSelectionFormula(o.items).formula;
    r.formulas[1] = flag("netFlag", o.valuationBasis == 1);
}

// Without bySection the other two settings have no effect; with it, sectionSort is asked first and
// wins when both are set.
QString spotCheckFile(const common::SpotCheckSettings& s)
{
    if (!s.bySection) return QStringLiteral("I_SpotCheck.rpt");
    if (s.sectionSort) return QStringLiteral("I_SpotCheck_SectionAlpha.rpt");
    if (s.sectionAlpha) return QStringLiteral("I_SpotCheck_SectionSales.rpt");
    return QStringLiteral("I_SpotCheck_Section.rpt");
}
} // namespace

common::OptionsUse optionsUse(CountReport report)
{
    using U = common::OptionsUse;
    switch (report) {
    case CountReport::Exceptions:
        return U::Exceptions;
    case CountReport::Valuation:
        return U::Valuation;
    case CountReport::TotalOunces:
        return U::TotalOunces;
    case CountReport::SpotCheck:
        return U::SpotCheck;
    case CountReport::LastQuarter:
        return U::LastQuarterValuation;
    case CountReport::ShelfLabels:
        return U::ShelfLabels;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks switches can point out a report added later.
    return U::Valuation;
}

CountReportRequest countReportRequest(CountReport report, const common::InventoryReportOptions& o,
                                      const CountReportContext& c)
{
    CountReportRequest r;
    // Valuation leaves before the common selection is set, because one of its forms must run
    // without any. Its case in the switch below is there only to name every enumerator.
    if (report == CountReport::Valuation) {
        valuation(r, o, c);
        return r;
    }
    r.selection = common::itemSelectionFormula(o.items).formula;
    switch (report) {
    case CountReport::Valuation:
        break;
    case CountReport::LastQuarter:
        r.file = QStringLiteral("I_ValueDqtrly.rpt");
        r.formulas[0] = selectText(o);
        r.formulas[1] = flag("netFlag", o.valuationBasis == 1);
        r.formulas[2] = flag("zeroSuppress", o.suppress);
        break;
    case CountReport::TotalOunces:
        r.file = o.summary ? QStringLiteral("I_ValueS_OZ.rpt") : QStringLiteral("I_ValueD_OZ.rpt");
        r.formulas[0] = selectText(o);
        r.formulas[2] = flag("zeroSuppress", o.suppress);
        break;
    case CountReport::Exceptions:
        r.file = QStringLiteral("I_Exception.rpt");
        r.formulas[0] = selectText(o);
        r.formulas[2] = flag("zeroSuppress", o.suppress);
        break;
    case CountReport::SpotCheck:
        r.file = spotCheckFile(o.spotCheck);
        r.formulas[0] = selectText(o);
        // The dialog's suppress answer has another meaning here: it feeds pendOnly, where the
        // other reports pass it as zeroSuppress.
        r.formulas[1] = flag("pendOnly", o.suppress);
        r.formulas[2] = QStringLiteral("vendItem=%1").arg(o.printVendorItem ? 1 : 0);
        r.showName = !c.unitGrid;
        break;
    case CountReport::ShelfLabels:
        // A label file of the user's own is taken only outside the unit grid. Otherwise label type
        // 1 has no number in its file name, while type 3 gives Label(5160)_Shelf3.rpt.
        if (!o.reportName.isEmpty() && !c.unitGrid)
            r.file = o.reportName;
        else if (o.labelType == 1)
            r.file = QStringLiteral("Label(5160)_Shelf.rpt");
        else
            r.file = QStringLiteral("Label(5160)_Shelf%1.rpt").arg(o.labelType);
        // Labels borrow the spot check's bySection answer for their order. By sequence only the
        // first sort field is set and the other two stay empty.
        if (o.spotCheck.bySection)
            r.sortFields = {QStringLiteral("+{inventory.section}"), QStringLiteral("+{inventory.location}"),
                            QStringLiteral("+{inventory.description}")};
        else
            r.sortFields[0] = QStringLiteral("+{inventory.sequence}");
        break;
    }
    return r;
}

std::vector<QDate> rollbackDates(db::Database& history, bool weekly)
{
    std::vector<QDate> out;
    // The grouping folds the many item rows of a snapshot into one row per date; a value that does
    // not read as a date is left out of the list.
    for (const db::Row& r :
         history.rows(QStringLiteral("SELECT DateCreated FROM Item_InventoryHistory WHERE InvCode = :code "
                                     "GROUP BY InvCode, DateCreated ORDER BY DateCreated"),
                      {{QStringLiteral(":code"), weekly ? QStringLiteral("W") : QStringLiteral("M")}})) {
        if (const auto d = value::toDate(r.value(QStringLiteral("DateCreated")))) out.push_back(*d);
    }
    return out;
}

RollbackRequest rollbackRequest(bool twoLocations, int cost, const QDate& date, bool weekly)
{
    // The members are filled by position, and all three are strings, so a swap would still
    // compile. March 5, 2024 goes into the selection as Date(2024,03,05).
    return {twoLocations ? QStringLiteral("InvRollback2loc.rpt") : QStringLiteral("InvRollback.rpt"),
            QStringLiteral("costSelect=%1").arg(cost),
            QStringLiteral(
                "{Item_InventoryHistory.DateCreated} = Date(%1) And {Item_InventoryHistory.Invcode} = '%2'")
                .arg(date.toString(QStringLiteral("yyyy,MM,dd")),
                     weekly ? QStringLiteral("W") : QStringLiteral("M"))};
}

} // namespace kx::stock
