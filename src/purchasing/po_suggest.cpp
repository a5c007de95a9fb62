/*
 * Fills, calculates and prints a grid of suggested order quantities for a vendor's items. The rows
 * live in Inventory_Tmp of the work database, where the run key keeps one grid's rows apart from
 * the others. fillSuggestedOrder copies the items in under the condition held in the setup, and
 * calculateSuggestedOrder, which needs those rows, writes a Qty to each from its sales history,
 * the quantity on order and the vendor's cover time. setSuggestedQty changes one row's Qty, and
 * enteredQuantities reads back those that are not 0. The setup must stay the same between filling
 * and calculating, since both build their queries from it.
 */
#include "purchasing/po_suggest.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::purchasing
{

namespace
{
const QString suggestionReport = QStringLiteral("sugg_order_KX.rpt");
const QString runKeyName = QStringLiteral(":k");

QString shown(double value)
{
    return value::formatNumber(value, QStringLiteral("General Number"));
}

// The column counts from 0 but the field names from 1, padded to two digits: "Week" with 0 gives
// Week01, and "Units_Week" with 11 gives Units_Week12.
QString weekField(const char* prefix, int column)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(column + 1, 2, 10, QLatin1Char('0'));
}

// The history fields of both measures, as the select list of a query over Inventory and its history.
QString historyFields()
{
    // History_Item is the key from the joined side: it is null when the LEFT JOIN found no history
    // row, which is what historyOf tests.
    QString fields = QStringLiteral("Inventory.Item_Number, Inventory.Reorder_Level, Inventory.I_Inactive, "
                                    "Inventory_History.Item_Number AS History_Item");
    for (int c = 0; c < 12; ++c)
        fields += QStringLiteral(", Inventory_History.") + weekField("Week", c) +
                  QStringLiteral(", Inventory_History.") + weekField("Units_Week", c);
    return fields;
}

// Keeps a null apart from a stored 0, so that later steps can tell "no value" from "none".
std::optional<double> optionalNumber(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return value::toDouble(v);
}

ItemHistory historyOf(const db::Row& r)
{
    ItemHistory h;
    h.reorderLevel = optionalNumber(r.value(QStringLiteral("Reorder_Level")));
    h.inactive = rowValue::flag(r, QStringLiteral("I_Inactive"));
    // Without a history row the weeks keep their default state, but the reorder level and the
    // inactive flag, which come from Inventory, are already set.
    if (r.value(QStringLiteral("History_Item")).isNull()) return h;
    for (int c = 0; c < 12; ++c) {
        h.weeks[std::size_t(c)] = optionalNumber(r.value(weekField("Week", c)));
        h.units[std::size_t(c)] = optionalNumber(r.value(weekField("Units_Week", c)));
    }
    return h;
}

QString itemsFrom(int vendorItemOption)
{
    // The LEFT JOIN keeps an item that has no cross-reference row, and gives an item with several
    // of them one row for each that the condition lets through. An item number alone therefore
    // need not identify a grid row.
    return vendorItemOption == 1 ? QStringLiteral(" FROM Inventory LEFT JOIN Inventory_Xref "
                                                  "ON Inventory_Xref.Item_Number = Inventory.Item_Number")
                                 : QStringLiteral(" FROM Inventory");
}

QString gridOrder(int sortOption)
{
    // Grid_Row comes last in each order, so rows that tie on everything else, such as two of the
    // same item, still come back in a fixed order. Options other than 1 and 2 sort by vendor item
    // number.
    switch (sortOption) {
    case 1:
        return QStringLiteral(" ORDER BY Sequence, Item_Number, Grid_Row");
    case 2:
        return QStringLiteral(" ORDER BY Description, Item_Number, Grid_Row");
    default:
        return QStringLiteral(" ORDER BY Vendor_ItemNumberAlpha, Description, Item_Number, Grid_Row");
    }
}
} // namespace

SuggestedOrderSetup suggestedOrderSetup(db::Database& main, long vendor,
                                        const reports::PoSelection& selection, bool includeUnitSales)
{
    SuggestedOrderSetup s;
    s.vendor = vendor;
    // The condition is kept as SQL with its params because it is run twice, once to fill the grid
    // and once to read the histories of the same items.
    s.criteria = quickItemCondition(main, vendor, selection);
    s.sortOption = selection.sortOption;
    s.vendorItemOption = selection.vendorItemOption;
    s.includeUnitSales = includeUnitSales;
    const auto v = main.first(QStringLiteral("SELECT V_Lead_Time, V_Lead_TimeDays, V_Order_Interval, "
                                             "V_Order_IntervalDays FROM Vendor WHERE Primary_Vendor = :v"),
                              {{QStringLiteral(":v"), qlonglong(vendor)}});
    // If the vendor has no row, the lead time and order interval keep their defaults and the rest
    // of the setup still holds.
    if (v) {
        s.leadTime =
            weeksText(v->value(QStringLiteral("V_Lead_Time")), v->value(QStringLiteral("V_Lead_TimeDays")));
        s.orderInterval = weeksText(v->value(QStringLiteral("V_Order_Interval")),
                                    v->value(QStringLiteral("V_Order_IntervalDays")));
    }
    return s;
}

void clearSuggestedOrder(db::Database& work, const QString& runKey)
{
    work.execute(QStringLiteral("DELETE FROM Inventory_Tmp WHERE Run_Key = :k"), {{runKeyName, runKey}});
}

int fillSuggestedOrder(db::Database& main, db::Database& work, const QString& runKey,
                       const SuggestedOrderSetup& setup, bool msaDescriptions)
{
    // With option 1 the case count and the vendor item number come from the cross-reference row.
    // Both cases use the same column aliases, so the code that copies the rows need not know which
    // applied.
    const bool xref = setup.vendorItemOption == 1;
    const QString caseCount =
        xref ? QStringLiteral("Inventory_Xref.Pack") : QStringLiteral("Inventory.CaseCount");
    const QString vendorItem = xref ? QStringLiteral("Inventory_Xref.Vendor_Item")
                                    : QStringLiteral("Inventory.Vendor_ItemNumberAlpha");
    const auto items = main.rows(
        QStringLiteral(
            "SELECT Inventory.Item_Number, Inventory.Upc_Number, Inventory.Description, "
            "Inventory.MSA_Description, Inventory.Pack, Inventory.Size, Inventory.Sequence, "
            "Inventory.Inventory_Onhand, Inventory.Inventory_Counted, Inventory.Inventory_UnitsOnHand, ") +
            caseCount + QStringLiteral(" AS CaseCount, ") + vendorItem +
            QStringLiteral(" AS Vendor_ItemNumberAlpha") + itemsFrom(setup.vendorItemOption) +
            setup.criteria.sql,
        setup.criteria.params);
    std::vector<QVariantList> values;
    values.reserve(items.size());
    for (const db::Row& r : items) {
        QVariant description = r.value(QStringLiteral("Description"));
        const QVariant msa = r.value(QStringLiteral("MSA_Description"));
        // The MSA description replaces the ordinary one only when it holds more than blanks, so an
        // item without one still shows a description.
        if (msaDescriptions && !msa.isNull() && !common::trimBlanks(msa.toString()).isEmpty())
            description = msa;
        // The values must stand in the order of the column names passed to insertMany below; a
        // field added to one list needs the same place in the other. Grid_Row counts from 1, as
        // size() is still 0 while the first row's list is built.
        values.push_back({r.value(QStringLiteral("Item_Number")), r.value(QStringLiteral("Upc_Number")),
                          description, r.value(QStringLiteral("Pack")), r.value(QStringLiteral("Size")),
                          r.value(QStringLiteral("CaseCount")), r.value(QStringLiteral("Sequence")),
                          r.value(QStringLiteral("Inventory_Onhand")),
                          r.value(QStringLiteral("Inventory_Counted")),
                          r.value(QStringLiteral("Inventory_UnitsOnHand")),
                          r.value(QStringLiteral("Vendor_ItemNumberAlpha")), runKey,
                          qlonglong(values.size() + 1)});
    }
    // Clearing and inserting share one transaction, so a second fill under the same key replaces
    // the grid as a whole. Qty is not among the inserted columns, so quantities from the earlier
    // grid are not carried over. When no item matches, the old rows still go and the result is 0.
    db::Transaction t(work);
    clearSuggestedOrder(work, runKey);
    if (!values.empty())
        work.insertMany(QStringLiteral("Inventory_Tmp"),
                        {QStringLiteral("Item_Number"), QStringLiteral("Upc_Number"),
                         QStringLiteral("Description"), QStringLiteral("Pack"), QStringLiteral("Size"),
                         QStringLiteral("CaseCount"), QStringLiteral("Sequence"),
                         QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_Counted"),
                         QStringLiteral("Inventory_UnitsOnHand"), QStringLiteral("Vendor_ItemNumberAlpha"),
                         QStringLiteral("Run_Key"), QStringLiteral("Grid_Row")},
                        values);
    t.commit();
    return int(values.size());
}

std::vector<SuggestedRow> suggestedOrderRows(db::Database& work, const QString& runKey, int sortOption)
{
    std::vector<SuggestedRow> out;
    for (const db::Row& r :
         work.rows(QStringLiteral("SELECT * FROM Inventory_Tmp WHERE Run_Key = :k") + gridOrder(sortOption),
                   {{runKeyName, runKey}})) {
        SuggestedRow row;
        row.item = rowValue::whole(r, QStringLiteral("Item_Number"));
        row.row = rowValue::whole(r, QStringLiteral("Grid_Row"));
        row.vendorItem = rowValue::asText(r, QStringLiteral("Vendor_ItemNumberAlpha"));
        row.upc = rowValue::asText(r, QStringLiteral("Upc_Number"));
        row.description = rowValue::asText(r, QStringLiteral("Description"));
        row.size = rowValue::asText(r, QStringLiteral("Size"));
        // Case count, stock on hand and quantity stay empty when null, as the calculation and the
        // grid treat them as optional; pack, counted and units on hand are read as plain numbers.
        row.caseCount = optionalNumber(r.value(QStringLiteral("CaseCount")));
        row.onHand = optionalNumber(r.value(QStringLiteral("Inventory_Onhand")));
        row.pack = rowValue::number(r, QStringLiteral("Pack"));
        row.counted = rowValue::number(r, QStringLiteral("Inventory_Counted"));
        row.unitsOnHand = rowValue::number(r, QStringLiteral("Inventory_UnitsOnHand"));
        row.qty = optionalNumber(r.value(QStringLiteral("Qty")));
        out.push_back(std::move(row));
    }
    return out;
}

void setSuggestedQty(db::Database& work, const QString& runKey, long gridRow, std::optional<double> qty)
{
    // An empty quantity is stored as a null of type double, not as 0. The row is found by Grid_Row
    // because the same item may stand on more than one row.
    work.execute(QStringLiteral("UPDATE Inventory_Tmp SET Qty = :q WHERE Run_Key = :k AND Grid_Row = :r"),
                 {{QStringLiteral(":q"), qty ? QVariant(*qty) : QVariant(QMetaType(QMetaType::Double))},
                  {runKeyName, runKey},
                  {QStringLiteral(":r"), qlonglong(gridRow)}});
}

std::vector<GridQuantity> enteredQuantities(db::Database& work, const QString& runKey, int sortOption)
{
    std::vector<GridQuantity> out;
    // A null Qty compared with 0 is unknown, so rows never given a quantity are left out along
    // with those set to 0. An item on two rows is listed twice, once with each quantity.
    for (const db::Row& r : work.rows(QStringLiteral("SELECT Item_Number, Qty FROM Inventory_Tmp "
                                                     "WHERE Run_Key = :k AND Qty <> 0") +
                                          gridOrder(sortOption),
                                      {{runKeyName, runKey}}))
        out.push_back(
            {rowValue::whole(r, QStringLiteral("Item_Number")), rowValue::number(r, QStringLiteral("Qty"))});
    return out;
}

bool mayLeaveSuggestedOrder(Interaction& ui, db::Database& work, const QString& runKey)
{
    // The question depends only on a Qty other than 0, so quantities written by
    // calculateSuggestedOrder raise it just as typed ones do. With none, leaving is allowed
    // without a message.
    if (!work.first(QStringLiteral("SELECT 1 FROM Inventory_Tmp WHERE Run_Key = :k AND Qty <> 0"),
                    {{runKeyName, runKey}}))
        return true;
    return ui.message(
               QStringLiteral("Quantities entered have not been updated. Are you sure that you want to "
                              "Cancel ?"),
               QStringLiteral("Quantities Entered"), Buttons::YesNo, Icon::Question,
               Answer::No) == Answer::Yes;
}

QString OrderSummaries::pendingText(long item) const
{
    // Full quantities come before broken ones: 5 full and 2 broken show as "5 / 2", and an item
    // missing from both hashes shows "0 / 0".
    return shown(pendingFull.value(item, 0)) + QStringLiteral(" / ") + shown(pendingBroken.value(item, 0));
}

OrderSummaries loadOrderSummaries(db::Database& main)
{
    OrderSummaries s;
    // The sum runs over all of PO_Detail, with no test of the PO's status. Quantity times pack
    // turns packs into pieces: 3 ordered at a pack of 12 add 36.
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Item_Number, SUM(Quantity_Ordered * Pack) AS OnOrder "
                                  "FROM PO_Detail GROUP BY Item_Number")))
        s.onOrder.insert(rowValue::whole(r, QStringLiteral("Item_Number")),
                         rowValue::number(r, QStringLiteral("OnOrder")));
    // Only the code "U", in either case, counts as broken. All else is full, lines with no code
    // included, because a NULL code fails the test and falls to ELSE. This differs from
    // pendingByItem in the restock code, which leaves out "M", "D" and "U" and compares case
    // exactly.
    for (const db::Row& r : main.rows(QStringLiteral(
             "SELECT Item_Number, "
             "SUM(CASE WHEN UPPER(Delivery_Code) = 'U' THEN 0 ELSE Quantity_Ordered END) AS PendFull, "
             "SUM(CASE WHEN UPPER(Delivery_Code) = 'U' THEN Quantity_Ordered ELSE 0 END) AS PendBroken "
             "FROM Order_Detail GROUP BY Item_Number"))) {
        const long item = rowValue::whole(r, QStringLiteral("Item_Number"));
        s.pendingFull.insert(item, rowValue::number(r, QStringLiteral("PendFull")));
        s.pendingBroken.insert(item, rowValue::number(r, QStringLiteral("PendBroken")));
    }
    return s;
}

ItemHistory itemHistory(db::Database& main, long item)
{
    const auto r = main.first(QStringLiteral("SELECT ") + historyFields() +
                                  QStringLiteral(" FROM Inventory LEFT JOIN Inventory_History "
                                                 "ON Inventory_History.Item_Number = Inventory.Item_Number "
                                                 "WHERE Inventory.Item_Number = :i"),
                              {{QStringLiteral(":i"), qlonglong(item)}});
    // An item not in Inventory gives a default history, not an error.
    return r ? historyOf(*r) : ItemHistory{};
}

QString ShownAverage::text() const
{
    return QStringLiteral("Length of Period (Weeks): ") + QString::number(weeks) +
           QStringLiteral("   Units Sold: ") + shown(total.toDouble()) + QStringLiteral("   AVG: ") +
           shown(average);
}

ShownAverage shownAverage(const ItemHistory& history, std::optional<WeekRange> range, bool includeUnitSales,
                          double pack)
{
    // Without a range the average covers indexes 1 to 11, so Week01 at index 0 is left out. A
    // given range counts from 0, includes both ends and must stay within 0 to 11.
    const int first = range ? range->first : 1;
    const int last = range ? range->last : 11;
    ShownAverage a;
    double broken = 0;
    for (int c = first; c <= last; ++c) {
        a.total += Currency::fromNumber(history.weeks[std::size_t(c)].value_or(0));
        // Summed in each case, but added to the total only when a range is given and unit sales
        // are wanted: 12 units at a pack of 24 then add 0.5.
        broken += history.units[std::size_t(c)].value_or(0);
    }
    // A pack of 0 has no broken units to count.
    if (range && includeUnitSales && pack != 0)
        a.total += Currency::fromNumber(common::roundCents(broken / pack));
    a.weeks = last - first + 1;
    // A week with no figure adds 0 but still counts in the divisor. For the range 2 to 5 with
    // sales of 4, 6, none and 8, the total is 18 over 4 weeks and the average 4.5. The range's
    // last week must not come before its first, which keeps the divisor at 1 or more.
    a.average = common::roundCents(a.total.toDouble() / a.weeks);
    return a;
}

std::vector<std::optional<double>> suggestionWeeks(const ItemHistory& history, std::optional<WeekRange> range)
{
    // Without a range this starts at index 0 and gives all 12 weeks, one more than shownAverage
    // uses.
    const int first = range ? range->first : 0;
    const int last = range ? range->last : 11;
    // The end iterator is exclusive, hence the + 1: the range 2 to 5 gives four entries. Empty
    // weeks are passed on as empty, not turned into 0.
    return {history.weeks.begin() + first, history.weeks.begin() + last + 1};
}

int calculateSuggestedOrder(db::Database& main, db::Database& work, const QString& runKey,
                            const SuggestedOrderSetup& setup, const OrderSummaries& summaries,
                            std::optional<WeekRange> range)
{
    // The histories of the listed items in one query over the grid's own condition; an item that has
    // since left it is read alone.
    QHash<long, ItemHistory> histories;
    // With the cross-reference join an item can come up several times; insert() then replaces its
    // entry with the same history, so the repeats do no harm.
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT ") + historyFields() + itemsFrom(setup.vendorItemOption) +
                       QStringLiteral(" LEFT JOIN Inventory_History "
                                      "ON Inventory_History.Item_Number = Inventory.Item_Number") +
                       setup.criteria.sql,
                   setup.criteria.params))
        histories.insert(rowValue::whole(r, QStringLiteral("Item_Number")), historyOf(r));
    // The cover time depends only on the vendor, so one value serves every row.
    const int cover = coverWeeks(setup.leadTime, setup.orderInterval);
    const auto rows = suggestedOrderRows(work, runKey, setup.sortOption);
    db::Transaction t(work);
    // By the item first: the work table is indexed by it, and keeping the rows of every workstation's
    // grids it would be read whole for each row otherwise.
    db::Statement update(work, QStringLiteral("UPDATE Inventory_Tmp SET Qty = :q "
                                              "WHERE Item_Number = :i AND Run_Key = :k AND Grid_Row = :r"));
    for (const SuggestedRow& row : rows) {
        const auto found = histories.constFind(row.item);
        const ItemHistory history = found != histories.cend() ? *found : itemHistory(main, row.item);
        // Stock on hand and case count are the figures copied when the grid was filled, and the
        // quantity on order is as old as the summaries passed in. The reorder level and the weeks
        // are read from the main database during this call.
        const SuggestionInput in{row.onHand,    summaries.onOrderOf(row.item),   history.reorderLevel,
                                 row.caseCount, suggestionWeeks(history, range), cover};
        const auto qty = suggestedQuantity(in);
        // Each row's Qty is overwritten, a typed one too, and becomes null when there is no
        // suggestion. The values are bound anew for each row while the statement itself is made
        // once, before the loop.
        update.bind(QStringLiteral(":q"), qty ? QVariant(*qty) : QVariant(QMetaType(QMetaType::Double)))
            .bind(QStringLiteral(":i"), qlonglong(row.item))
            .bind(runKeyName, runKey)
            .bind(QStringLiteral(":r"), qlonglong(row.row))
            .exec();
    }
    t.commit();
    // Counts the rows gone through, including those left without a suggestion.
    return int(rows.size());
}

// The range is closed at the start and open at the end: for the 1st to the 31st the test is
// "before the 1st of the next month", so a sale stamped 15:30 on the 31st counts. Full and broken
// are split by the code "U" in either case, as in loadOrderSummaries.
PeriodSales periodSales(db::Database& main, long item, const QDate& from, const QDate& to)
{
    // A posted date may carry a time: the last day counts whole.
    const auto r = main.first(
        QStringLiteral(
            "SELECT SUM(CASE WHEN UPPER(Delivery_Code) = 'U' THEN 0 ELSE Quantity_Shipped END) AS Full, "
            "SUM(CASE WHEN UPPER(Delivery_Code) = 'U' THEN Quantity_Shipped ELSE 0 END) AS Broken "
            "FROM Item_Tracking WHERE Item_Number = :i AND Invoice_Date >= :from "
            "AND Invoice_Date < :after"),
        {{QStringLiteral(":i"), qlonglong(item)},
         {QStringLiteral(":from"), from},
         {QStringLiteral(":after"), to.addDays(1)}});
    if (!r) return {};
    return {rowValue::number(*r, QStringLiteral("Full")), rowValue::number(*r, QStringLiteral("Broken"))};
}

std::optional<std::pair<QDate, QDate>> periodDates(Interaction& ui, const QString& from, const QString& to)
{
    // The starting date is checked first and a failure returns at once, so two bad dates give one
    // message, about the start.
    const auto start = value::toDate(from);
    if (!start) {
        ui.message(QStringLiteral("Invalid starting date"), QStringLiteral("Invalid Date"));
        return std::nullopt;
    }
    const auto end = value::toDate(to);
    if (!end) {
        ui.message(QStringLiteral("Invalid ending date"), QStringLiteral("Invalid Date"));
        return std::nullopt;
    }
    return std::pair{*start, *end};
}

bool suggestionReportAvailable(const QString& folder)
{
    return files::fileExists(files::withSlash(folder), suggestionReport);
}

std::optional<QString> suggestionReportFolder(const QString& workingFolder, const QString& dataFolder)
{
    // The working folder is tried before the data folder, so a report file there takes precedence.
    // An empty folder name is passed over, and no value comes back when neither folder has the
    // report.
    for (const QString& folder : {workingFolder, dataFolder})
        if (!folder.isEmpty() && suggestionReportAvailable(folder)) return files::withSlash(folder);
    return std::nullopt;
}

// An apostrophe in the run key is doubled so that it does not end the quoted text of the selection
// formula: a'b becomes 'a''b'. replace() changes its string in place, so it works on a copy of the
// key.
bool printSuggestedOrder(Session& session, report::ReportControl& control, const QString& folder,
                         const QString& runKey)
{
    // A report named in the settings takes the place of the standard one; it is looked for in the
    // same folder.
    const QString& chosen = session.settings.poSuggestionReport;
    const QString file = chosen.isEmpty() ? suggestionReport : chosen;
    control.setReportFileName(files::withSlash(folder) + file);
    // The work table holds the grids of every workstation: this run's rows only.
    control.setSelectionFormula(QStringLiteral("{Inventory_Tmp.Run_Key} = '") +
                                QString(runKey).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                QLatin1Char('\''));
    Interaction& ui = session.interaction();
    if (session.settings.reportNameDisplay)
        ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    // An error numbered 0 shows no message here; others show the fixed text with their number in
    // the title.
    return report::runReport(control, [&ui](const Error& e) {
        if (e.number() != 0)
            ui.message(
                QStringLiteral("A printer error has occurred. Recall the order and try printing it again."),
                QStringLiteral("Error Number: ") + QString::number(e.number()));
    });
}

} // namespace kx::purchasing
