/*
 * One column list drives both directions of the subclass grid: subclassRows passes it to the
 * shared grid query, and setSubclassCell takes one of its columns to store a text. The two checks
 * write nothing and return a problem for the window to show. Neither addSubclass nor
 * setSubclassCell calls them, so the caller has to run the matching check first.
 */
#include "pricing/price_subclasses.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"

namespace kx::pricing
{

namespace
{
const QString kSubclassTable = QStringLiteral("Inventory_Subclass");
const QString kSubclassKey = QStringLiteral("Price_Subclass");
} // namespace

const std::vector<PromoColumn>& subclassColumns()
{
    // Built once on the first call and then shared by reference. Positions count from 0: five
    // leading columns, the levels 1 to 9 at 5 to 13, three flags at 14 to 16, the retail columns
    // at 17 to 22 and the promotion number at 23. The constants in the header depend on this
    // order, so a column added or moved here means changing them too.
    static const std::vector<PromoColumn> columns = [] {
        std::vector<PromoColumn> c{
            {QStringLiteral("Code"), kSubclassKey, CellKind::Text},
            {QStringLiteral("Description"), QStringLiteral("Subclass_Description"), CellKind::Text},
            {QStringLiteral("Cutoff Date"), QStringLiteral("Cutoff_Date"), CellKind::Date},
            {QStringLiteral("Ignore Cutoff"), QStringLiteral("UnlimitedFlag"), CellKind::YesNo},
            {QStringLiteral("00 - All "), QStringLiteral("Discount00"), CellKind::Money}};
        for (int level = 1; level <= 9; ++level)
            c.push_back({QStringLiteral("0%1").arg(level), QStringLiteral("Discount0%1").arg(level),
                         CellKind::Money});
        c.insert(c.end(),
                 {{QStringLiteral("Subtract From Price"), QStringLiteral("off_price"), CellKind::YesNo},
                  {QStringLiteral("Subtract from Cost"), QStringLiteral("Off_Cost"), CellKind::YesNo},
                  {QStringLiteral("Ext Line"), QStringLiteral("Ext_Line"), CellKind::YesNo},
                  {QStringLiteral("Retail 1"), QStringLiteral("Retail1"), CellKind::Number},
                  {QStringLiteral("Cutoff Date 1"), QStringLiteral("Retail1_Cutoff"), CellKind::Date},
                  {QStringLiteral("No Cutoff 1"), QStringLiteral("Retail1_Unlimited"), CellKind::YesNo},
                  {QStringLiteral("Retail 2"), QStringLiteral("Retail2"), CellKind::Number},
                  {QStringLiteral("Cutoff Date 2"), QStringLiteral("Retail2_Cutoff"), CellKind::Date},
                  {QStringLiteral("No Cutoff 2"), QStringLiteral("Retail2_Unlimited"), CellKind::YesNo},
                  {QStringLiteral("Promo Number"), QStringLiteral("Promotion_Number"), CellKind::Whole}});
        return c;
    }();
    return columns;
}

std::vector<db::Row> subclassRows(db::Database& db)
{
    return promoGridRows(db, kSubclassTable, kSubclassKey, subclassColumns(), {}, {}, kSubclassKey);
}

std::optional<EntryProblem> checkNewSubclass(const QString& code, const QString& description)
{
    // A text of blanks alone counts as missing. The code is tested first, so with both boxes empty
    // only its message comes back.
    if (common::trimBlanks(code).isEmpty())
        return EntryProblem{QStringLiteral("Please enter a subclass code"), QStringLiteral("Invalid Entry"),
                            QStringLiteral("Text3")};
    if (common::trimBlanks(description).isEmpty())
        return EntryProblem{QStringLiteral("Please enter a subclass description"),
                            QStringLiteral("Invalid Entry"), QStringLiteral("Text4")};
    return std::nullopt;
}

void addSubclass(db::Database& db, const QString& code, const QString& description, std::int32_t promotion,
                 const QDate& today)
{
    const QString day = today.toString(Qt::ISODate);
    // A yes is stored as -1: the new subclass starts with "Subtract From Price" and "Ext Line" set
    // and "Subtract from Cost" clear.
    db::Row row{{kSubclassKey, common::trimBlanks(code)},
                {QStringLiteral("Cutoff_Date"), day},
                {QStringLiteral("Subclass_Description"), common::trimBlanks(description)},
                {QStringLiteral("UnlimitedFlag"), 0},
                {QStringLiteral("off_price"), -1},
                {QStringLiteral("Off_Cost"), 0},
                {QStringLiteral("Ext_Line"), -1},
                {QStringLiteral("Retail1"), 0},
                {QStringLiteral("Retail2"), 0},
                {QStringLiteral("Retail1_Cutoff"), day},
                {QStringLiteral("Retail2_Cutoff"), day},
                {QStringLiteral("Retail1_Unlimited"), 0},
                {QStringLiteral("Retail2_Unlimited"), 0},
                {QStringLiteral("Promotion_Number"), promotion}};
    // Starts at 0 to cover Discount00 as well, which the column list adds by hand under its own
    // caption.
    for (int level = 0; level <= 9; ++level)
        row.set(QStringLiteral("Discount0%1").arg(level), 0);
    // Opened before the search, so that the look-up and the insert belong to one transaction.
    db::Transaction tx(db);
    // The key refuses a second row of the code, in any letter case, as the table compares text.
    if (db.first(QStringLiteral("SELECT 1 FROM Inventory_Subclass WHERE UPPER(Price_Subclass) = UPPER(:c)"),
                 {{QStringLiteral(":c"), common::trimBlanks(code)}}))
        refuseDuplicateKey();
    db.insert(kSubclassTable, row);
    tx.commit();
}

// The rule is chosen by caption, so the captions here must stay the same as in subclassColumns,
// letter for letter; a renamed column would lose its check. Lengths are taken from the text as
// typed, blanks included: "ABC " counts four characters and is refused as a code.
std::optional<EntryProblem> checkSubclassCell(const QString& caption, const QString& typed)
{
    // The title carries the typed length, so a code of five characters is titled "Invalid Entry:
    // 5". No box is named, as the entry is a grid cell.
    const auto tooLong = [&](const char* text) {
        return EntryProblem{
            QString::fromLatin1(text), QStringLiteral("Invalid Entry: %1").arg(typed.size()), {}};
    };
    if (caption == QLatin1String("Code") && typed.size() > 3)
        return tooLong("Subclass Code Limit Is 3 Characters.");
    if (caption == QLatin1String("Description") && typed.size() > 30)
        return tooLong("Subclass Description Limit Is 30 Characters.");
    if (caption == QLatin1String("Promo Number") && !value::isNumeric(typed))
        return EntryProblem{QStringLiteral("Non-numeric Entry."), QStringLiteral("Invalid Entry"), {}};
    return std::nullopt;
}

// The row is found by its code. Storing the "Code" column changes that very key, so later calls
// for the row must pass the new code.
void setSubclassCell(db::Database& db, const QString& code, const PromoColumn& column, const QString& text)
{
    storePromoCell(db, kSubclassTable, kSubclassKey, code, column, text);
}

} // namespace kx::pricing
