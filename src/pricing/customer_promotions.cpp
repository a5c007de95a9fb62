/*
 * Checks, stores, lists and deletes the promotions of items, and gives them to customers or takes
 * them away. Two tables carry the state: Inventory_SpecialsX holds the promotions and
 * Cust_SpecialsX the assignments, tied together by item number and promotion number. A new
 * promotion goes through checkItemPromotion and then addItemPromotion, which does not look for
 * duplicates itself. The methods that ask the user collect the answers first and open their
 * transaction afterwards, so no transaction waits on a question.
 */
#include "pricing/customer_promotions.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/settings.h"

#include <map>

namespace kx::pricing
{

namespace
{

// The SELECT statements below spell both table names out, so a renamed table has to be changed
// there as well as here.
const QString kItemPromotions = QStringLiteral("Inventory_SpecialsX");
const QString kAssignments = QStringLiteral("Cust_SpecialsX");

// The last argument names the entry box the problem belongs to, such as Text3 for the promotion
// number.
EntryProblem refused(const char* text, const char* title, const char* focus)
{
    return {QString::fromLatin1(text), QString::fromLatin1(title), QString::fromLatin1(focus)};
}

QString sureToDelete()
{
    return QStringLiteral("Are you sure that you want to delete these selected items?");
}

QString deleteTitle()
{
    return QStringLiteral("Confirm Customer Item Promo Delete");
}

// The names :item and :p must match the placeholders of each statement these parameters are passed
// to.
db::Params keyParams(const PromotionKey& k)
{
    return {{QStringLiteral(":item"), k.item}, {QStringLiteral(":p"), k.number}};
}

// Looks across all customers, since the key holds no customer number; one matching row is enough.
bool hasAssignments(db::Database& db, const PromotionKey& k)
{
    return db
        .first(QStringLiteral("SELECT 1 FROM Cust_SpecialsX WHERE Item_Number = :item AND "
                              "Promotion_Number = :p"),
               keyParams(k))
        .has_value();
}

} // namespace

// ---- The item's promotions

const std::vector<PromoColumn>& itemPromotionColumns()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<PromoColumn> columns{
        {QStringLiteral("Item Number"), QStringLiteral("Item_Number"), CellKind::Whole},
        {QStringLiteral("Promo Number"), QStringLiteral("Promotion_Number"), CellKind::Whole},
        {QStringLiteral("Begin Date"), QStringLiteral("Begin_Date"), CellKind::Date},
        {QStringLiteral("End Date"), QStringLiteral("End_Date"), CellKind::Date},
        {QStringLiteral("Promo Description"), QStringLiteral("Promo_Description"), CellKind::Text},
        {QStringLiteral("Promo Amt"), QStringLiteral("Promo_Amt"), CellKind::Money},
        {QStringLiteral("Promo Amt (Cost)"), QStringLiteral("Promo_Amt_Cost"), CellKind::Money}};
    return columns;
}

// The SpecialX_ID at the end of the sort settles the order of rows that share a promotion number.
std::vector<db::Row> itemPromotions(db::Database& db, std::int32_t item)
{
    return promoGridRows(db, kItemPromotions, QStringLiteral("SpecialX_ID"), itemPromotionColumns(),
                         QStringLiteral("Item_Number = :item"), {{QStringLiteral(":item"), item}},
                         QStringLiteral("Promotion_Number, SpecialX_ID"));
}

// The first check that fails decides the answer, so the user sees one problem at a time, in the
// order of the tests. The database is asked last, when the typed values are known to convert. On
// success the variant holds the converted promotion; nothing is written here.
std::variant<ItemPromotion, EntryProblem> checkItemPromotion(db::Database& db, std::int32_t item,
                                                             const ItemPromotionEntry& e)
{
    const QString number = common::trimBlanks(e.number);
    if (number.isEmpty()) return refused("Please enter a promotion number", "Invalid Entry", "Text3");
    if (!value::isNumeric(number))
        return refused("Please enter a valid promotion number", "Non-Numeric Entry", "Text3");
    if (common::trimBlanks(e.description).isEmpty())
        return refused("Please enter a promotion description", "Invalid Entry", "Text4");
    const auto begin = value::toDate(e.beginDate.trimmed());
    if (!begin) return refused("Please enter a valid Begin Date", "Invalid Entry", "Text1");
    const auto end = value::toDate(e.endDate.trimmed());
    if (!end) return refused("Please enter a valid Ending Date", "Invalid Entry", "Text2");
    if (!value::isNumeric(e.amount))
        return refused("Please enter a valid Promotion Amount", "Non-Numeric Entry", "Text5");
    // With sameAsAmount set, whatever stands in the cost box is ignored, even text that is not a
    // number.
    if (!e.sameAsAmount && !value::isNumeric(e.costAmount))
        return refused("Please enter a valid Promotion Amount (cost)", "Non-Numeric Entry", "Text6");
    ItemPromotion p;
    // The duplicate search uses the converted number, not the typed text: "007" becomes 7 and is
    // refused when the item already has promotion 7. The message still shows the number as the
    // user typed it.
    p.number = value::toLong(QVariant(number));
    if (db.first(QStringLiteral("SELECT 1 FROM Inventory_SpecialsX WHERE Item_Number = :item AND "
                                "Promotion_Number = :p"),
                 keyParams({item, p.number})))
        return EntryProblem{QStringLiteral("Existing Promo: ") + e.number +
                                QStringLiteral(" found for this item."),
                            QStringLiteral("Invalid Entry - No Duplicates allowed"),
                            {}};
    p.description = common::trimBlanks(e.description);
    p.beginDate = *begin;
    p.endDate = *end;
    p.amount = value::toCurrency(QVariant(e.amount));
    // Relies on the checks above: the cost text is converted only when it was tested as numeric,
    // otherwise the amount already converted is copied.
    p.costAmount = e.sameAsAmount ? p.amount : value::toCurrency(QVariant(e.costAmount));
    return p;
}

// Expects a promotion that passed checkItemPromotion for the same item, as it inserts without
// looking for an existing number. Dates are written as ISO text, so March 5, 2024 is passed as
// 2024-03-05 whatever format it was typed in.
void addItemPromotion(db::Database& db, std::int32_t item, const ItemPromotion& p)
{
    db.insert(kItemPromotions, {{QStringLiteral("Item_Number"), item},
                                {QStringLiteral("Promotion_Number"), p.number},
                                {QStringLiteral("Begin_Date"), p.beginDate.toString(Qt::ISODate)},
                                {QStringLiteral("End_Date"), p.endDate.toString(Qt::ISODate)},
                                {QStringLiteral("Promo_Description"), p.description},
                                {QStringLiteral("Promo_Amt"), p.amount.toDouble()},
                                {QStringLiteral("Promo_Amt_Cost"), p.costAmount.toDouble()},
                                {QStringLiteral("Units_On_Promotion"), kUnitsOnPromotion}});
}

// Changes only the settings object, replacing the promotion remembered before; lastItemPromotion
// reads the same six fields back.
void rememberItemPromotion(Settings& s, const ItemPromotion& p)
{
    s.lastPromoNumber = p.number;
    s.lastPromoBeginDate = p.beginDate;
    s.lastPromoEndDate = p.endDate;
    s.lastPromoDescription = p.description;
    s.lastPromoAmount = p.amount;
    s.lastPromoCostAmount = p.costAmount;
}

// Turns the remembered values back into text that can be checked again like typed input; March 5,
// 2024 shows as 03/05/2024. sameAsAmount keeps its default of true, so although costAmount is
// filled, checkItemPromotion does not read it until the caller clears that flag.
ItemPromotionEntry lastItemPromotion(const Settings& s)
{
    const auto date = [](const QDate& d) { return value::formatDate(d, QStringLiteral("mm/dd/yyyy")); };
    ItemPromotionEntry e;
    e.number = QString::number(s.lastPromoNumber);
    e.beginDate = date(s.lastPromoBeginDate);
    e.endDate = date(s.lastPromoEndDate);
    e.description = s.lastPromoDescription;
    e.amount = value::numberText(s.lastPromoAmount.toDouble());
    e.costAmount = value::numberText(s.lastPromoCostAmount.toDouble());
    return e;
}

// An empty selection gives nullopt without a question, just like a No to the first one. A Yes
// followed by No for each promotion gives an empty list instead, so callers must tell the two
// apart.
std::optional<std::vector<PromotionKey>> deleteItemPromotions(db::Database& db, Interaction& ui,
                                                              const std::vector<PromotionKey>& selected)
{
    if (selected.empty() ||
        ui.message(sureToDelete(), deleteTitle(), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return std::nullopt;
    // Collects the answers before anything is deleted. A No to the second question drops that one
    // promotion and goes on with the next.
    std::vector<PromotionKey> confirmed;
    for (const PromotionKey& k : selected) {
        // The assignment test stands first so that a promotion no customer receives is not asked
        // about a second time.
        if (hasAssignments(db, k) &&
            ui.message(QStringLiteral("One or more customers are receiving Promo: %1\r\nDo you still wish "
                                      "to delete this promo?")
                           .arg(k.number),
                       QStringLiteral("Confirm Promo Delete"), Buttons::YesNo, Icon::None,
                       Answer::No) != Answer::Yes)
            continue;
        confirmed.push_back(k);
    }
    // The commit comes after the last delete, so a promotion and its assignments disappear
    // together.
    db::Transaction tx(db);
    // Both tables have the two key columns, so one statement serves them; in Cust_SpecialsX it
    // removes the rows of all customers with that promotion. Only the two table constants are put
    // into the text, while the key values are bound as parameters.
    for (const PromotionKey& k : confirmed)
        for (const QString& table : {kItemPromotions, kAssignments})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE Item_Number = :item AND Promotion_Number = :p")
                           .arg(table),
                       keyParams(k));
    tx.commit();
    return confirmed;
}

// ---- The customer's assignments

const std::vector<PromoColumn>& customerAssignmentColumns()
{
    // The second text of each entry is a column name that customerAssignments selects; a change to
    // one list needs the same change in the other.
    static const std::vector<PromoColumn> columns{
        {QStringLiteral("Cust #"), QStringLiteral("C_Number"), CellKind::Whole},
        {QStringLiteral("Item Number"), QStringLiteral("Item_Number"), CellKind::Whole},
        {QStringLiteral("Description"), QStringLiteral("Description"), CellKind::Text},
        {QStringLiteral("Promo"), QStringLiteral("Promotion_Number"), CellKind::Whole},
        {QStringLiteral("Promo Descripition"), QStringLiteral("Promo_Description"), CellKind::Text},
        {QStringLiteral("Begin Date"), QStringLiteral("Begin_Date"), CellKind::Date},
        {QStringLiteral("End Date"), QStringLiteral("End_Date"), CellKind::Date},
        {QStringLiteral("Amount"), QStringLiteral("Promo_Amt"), CellKind::Money}};
    return columns;
}

// The item is joined loosely, so an assignment whose item is missing from Inventory is still
// listed, with a null description. Item and promotion number close the sort and settle the order
// among items with the same Sequence.
std::vector<db::Row> customerAssignments(db::Database& db, std::int32_t customer)
{
    // An assignment whose promotion no longer exists is left out: it gives no price.
    return db.rows(
        QStringLiteral(
            "SELECT a.C_Number, a.Item_Number, i.Description, a.Promotion_Number, p.Promo_Description, "
            "p.Begin_Date, p.End_Date, p.Promo_Amt FROM Cust_SpecialsX a "
            "INNER JOIN Inventory_SpecialsX p ON p.Item_Number = a.Item_Number "
            "AND p.Promotion_Number = a.Promotion_Number "
            "LEFT JOIN Inventory i ON i.Item_Number = a.Item_Number WHERE a.C_Number = :c "
            "ORDER BY a.C_Number, i.Sequence, a.Item_Number, a.Promotion_Number"),
        {{QStringLiteral(":c"), customer}});
}

const std::vector<PromoColumn>& allItemPromotionColumns()
{
    // These names must stay among the columns allItemPromotions selects, which also delivers
    // SpecialX_ID as the key of the row without a column here.
    static const std::vector<PromoColumn> columns{
        {QStringLiteral("Item Number"), QStringLiteral("Item_Number"), CellKind::Whole},
        {QStringLiteral("Description"), QStringLiteral("Description"), CellKind::Text},
        {QStringLiteral("Promo"), QStringLiteral("Promotion_Number"), CellKind::Whole},
        {QStringLiteral("Begin Date"), QStringLiteral("Begin_Date"), CellKind::Date},
        {QStringLiteral("End Date"), QStringLiteral("End_Date"), CellKind::Date},
        {QStringLiteral("Promo Description"), QStringLiteral("Promo_Description"), CellKind::Text},
        {QStringLiteral("Promo Amt"), QStringLiteral("Promo_Amt"), CellKind::Money},
        {QStringLiteral("Promo Amt (Cost)"), QStringLiteral("Promo_Amt_Cost"), CellKind::Money}};
    return columns;
}

// Promotions whose item is missing from Inventory stay in the list with a null description.
// SpecialX_ID is added as the last sort key in both orders, so rows that are otherwise equal keep
// a fixed order.
std::vector<db::Row> allItemPromotions(db::Database& db, PromotionOrder order)
{
    // Only these two fixed texts can become part of the statement, so no input reaches the ORDER
    // BY.
    const QString orderBy = order == PromotionOrder::ByNumber
                                ? QStringLiteral("p.Promotion_Number, i.Description, p.Item_Number")
                                : QStringLiteral("i.Description, p.Item_Number, p.Promotion_Number");
    return db.rows(QStringLiteral("SELECT p.SpecialX_ID, p.Item_Number, i.Description, p.Promotion_Number, "
                                  "p.Begin_Date, p.End_Date, p.Promo_Description, p.Promo_Amt, "
                                  "p.Promo_Amt_Cost FROM Inventory_SpecialsX p LEFT JOIN Inventory i ON "
                                  "i.Item_Number = p.Item_Number ORDER BY ") +
                   orderBy + QStringLiteral(", p.SpecialX_ID"));
}

// Works in two passes over the selection: the first asks and records an outcome for each entry,
// the second writes. An empty result means either No to the first question or an empty selection.
std::vector<AssignOutcome> assignPromotions(db::Database& db, Interaction& ui, std::int32_t customer,
                                            const std::vector<PromotionKey>& selected)
{
    if (ui.message(QStringLiteral("Add selected promo items?"),
                   QStringLiteral("Confirm Customer Item Promo Add"), Buttons::YesNo) != Answer::Yes)
        return {};
    // The number each item's row will hold, as the selection goes: an item given a promotion earlier
    // in the selection has its row by then.
    std::map<std::int32_t, std::int32_t> rowOf;
    // Takes exactly one entry per selected promotion, in the same order, because the writing pass
    // pairs outcomes[i] with selected[i].
    std::vector<AssignOutcome> outcomes;
    for (const PromotionKey& k : selected) {
        // The map has to be asked as well as the table, since nothing is written during this pass.
        // With promotions 1 and 2 of item 10 selected and no row yet, the first is Added and the
        // second finds item 10 in the map and brings up the question.
        bool exists = rowOf.count(k.item) > 0;
        if (!exists)
            exists = db.first(QStringLiteral("SELECT 1 FROM Cust_SpecialsX WHERE C_Number = :c AND "
                                             "Item_Number = :item"),
                              {{QStringLiteral(":c"), customer}, {QStringLiteral(":item"), k.item}})
                         .has_value();
        if (!exists) {
            outcomes.push_back(AssignOutcome::Added);
            rowOf[k.item] = k.number;
            continue;
        }
        // The question depends only on the item having a row, so it also comes up when that row
        // already holds the same promotion number.
        const Answer a =
            ui.message(QStringLiteral("Existing Item/Promo for this Customer (New Promo=%1)\r\n\r\n"
                                      "Overwrite this promo?")
                           .arg(k.number),
                       QStringLiteral("Confirm Promo Add"), Buttons::YesNo, Icon::None, Answer::No);
        // A No leaves the row as it stands at this point, whether it was in the table before or
        // was given earlier in the selection.
        outcomes.push_back(a == Answer::Yes ? AssignOutcome::Overwritten : AssignOutcome::Kept);
        if (a == Answer::Yes) rowOf[k.item] = k.number;
    }
    db::Transaction tx(db);
    // Repeats the selection in its order, so the last accepted number stays. For promotions 1 and
    // 2 of item 10, both accepted, the first turn inserts a row with 1 and the second updates it
    // to 2, leaving one row.
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const PromotionKey& k = selected[i];
        if (outcomes[i] == AssignOutcome::Kept) continue;
        // The key leaves the promotion number out on purpose of matching: the update must find the
        // customer's row for the item whichever promotion it holds. The count of updated rows, not
        // the recorded outcome, decides whether a row is inserted, so a row removed or added since
        // the questions is still handled.
        const db::Row key{{QStringLiteral("C_Number"), customer}, {QStringLiteral("Item_Number"), k.item}};
        // Promo_Active of an existing row is left as it is.
        if (db.update(kAssignments, key, {{QStringLiteral("Promotion_Number"), k.number}}) == 0)
            db.insert(kAssignments, {{QStringLiteral("C_Number"), customer},
                                     {QStringLiteral("Item_Number"), k.item},
                                     {QStringLiteral("Promotion_Number"), k.number},
                                     {QStringLiteral("Promo_Active"), -1}});
    }
    tx.commit();
    return outcomes;
}

// An empty selection returns false without a question. True means the deletion was confirmed and
// committed, not that each assignment was still there. The promotions themselves stay in
// Inventory_SpecialsX.
bool removeAssignments(db::Database& db, Interaction& ui, std::int32_t customer,
                       const std::vector<PromotionKey>& selected)
{
    if (selected.empty() ||
        ui.message(sureToDelete(), deleteTitle(), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return false;
    db::Transaction tx(db);
    // Here the promotion number is part of the key, unlike in assignPromotions: if the customer's
    // row for the item has since been given another promotion, it does not match and stays.
    for (const PromotionKey& k : selected)
        db.remove(kAssignments, {{QStringLiteral("C_Number"), customer},
                                 {QStringLiteral("Item_Number"), k.item},
                                 {QStringLiteral("Promotion_Number"), k.number}});
    tx.commit();
    return true;
}

} // namespace kx::pricing
