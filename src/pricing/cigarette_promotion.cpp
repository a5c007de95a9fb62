/*
 * Keeps an item's promotion type, its Inventory_Promotion row and its shipper components
 * consistent. Each of the two flows pairs a check, which returns the first problem or nothing,
 * with a write that makes its changes in one transaction: checkPromotionType with
 * applyPromotionType, and checkCigInfo with saveCigInfo. The writes don't repeat the checks, so
 * callers run those first. Both writes drop the promotion row for type 0 and the components for
 * any type but 3.
 */
#include "pricing/cigarette_promotion.h"

#include "common/text.h"
#include "platform/convert.h"
#include "db/row_values.h"
#include "pricing/shipper_components.h"

namespace kx::pricing
{

// Built on the first call and shared from then on. promotionTypeIndex depends on this order, in
// which position and code differ: code 2 is at position 1 and code 3 at position 2.
const std::vector<PromotionType>& promotionTypes()
{
    static const std::vector<PromotionType> types{{0, QStringLiteral("0: No Promotion")},
                                                  {2, QStringLiteral("2: Promotional Item")},
                                                  {3, QStringLiteral("3: Multi-Flavor Shipper or Other")}};
    return types;
}

// Returns a position in promotionTypes, not a code: "2" gives 1, "3" gives 2, and an unlisted code
// such as "7" also gives 2.
int promotionTypeIndex(const QString& storedCode)
{
    const std::int32_t code = value::toLong(QVariant(storedCode.trimmed()), 0);
    if (code == 0) return 0;
    return code == 2 ? 1 : 2;
}

// Type 0 passes whatever the texts hold. When both texts are blank, only the description is
// reported, as the first failure returns.
std::optional<EntryProblem> checkPromotionType(int code, const QString& description, const QString& msaCode)
{
    if (code == 0) return std::nullopt;
    if (common::trimBlanks(description).isEmpty())
        return EntryProblem{QStringLiteral("You must enter a description for this promotion or set the "
                                           "Promotion Type to '0'."),
                            QStringLiteral("Invalid Promotion Description"), QStringLiteral("Text1")};
    if (common::trimBlanks(msaCode).isEmpty())
        return EntryProblem{
            QStringLiteral("You must enter the proper MSA Promotion Code for this promotion or "
                           "set the Promotion Type to '0'.\r\n\r\nIf not using the RAZEZEZU "
                           "format, set this fields to '0000000000'"),
            QStringLiteral("Invalid Manufacturer Promotion Code"), QStringLiteral("Text2")};
    return std::nullopt;
}

// Writes the promotion row and the components but not Inventory.Cig_Promo_Code; within this code
// that field is stored by saveCigInfo.
void applyPromotionType(db::Database& db, std::int32_t item, int code, const QString& description,
                        const QString& msaCode, bool msaComponent)
{
    const QString table = QStringLiteral("Inventory_Promotion");
    const db::Row key{{QStringLiteral("Item_Number"), item}};
    db::Transaction tx(db);
    if (code == 0) {
        // The insert runs only when the query finds no row, which keeps the item at one promotion
        // row. The texts passed for an item that already has one are not written here.
        db.remove(table, key);
    } else if (!db.first(QStringLiteral("SELECT 1 FROM Inventory_Promotion WHERE Item_Number = :item"),
                         {{QStringLiteral(":item"), item}})) {
        db.insert(table, {{QStringLiteral("Item_Number"), item},
                          {QStringLiteral("Promotion"), common::trimBlanks(description)},
                          {QStringLiteral("MSA_Promotion_Code"), common::trimBlanks(msaCode)},
                          {QStringLiteral("MSA_Component"), msaComponent ? -1 : 0}});
    }
    // Reached for type 0 as well, after the removal above, so leaving type 3 for either 0 or 2
    // clears the components. It stands before the commit so that row and components change
    // together.
    if (code != 3) deleteShipperComponents(db, item);
    tx.commit();
}

QString componentReminder()
{
    return QStringLiteral("Don't forget to setup components for this promotion\r\n"
                          "('Options/Promotion Code 3: Component Setup').");
}

// The LEFT JOIN lets an item without a promotion row load with an empty promotion, so nullopt
// means that the item itself is missing.
std::optional<CigInfoValues> loadCigInfo(db::Database& db, std::int32_t item)
{
    const auto row = db.first(
        QStringLiteral("SELECT i.cig_total, i.PM_Exclude, i.Cig_Upc_Ref, i.Cig_Sticks, i.Cig_Pack, "
                       "i.Cig_PremDisc_Code, i.Cig_Promo_Code, p.Promotion FROM Inventory i LEFT JOIN "
                       "Inventory_Promotion p ON p.Item_Number = i.Item_Number WHERE i.Item_Number = :item"),
        {{QStringLiteral(":item"), item}});
    if (!row) return std::nullopt;
    // Trimming keeps blanks around a stored text from making two CigInfoValues differ under ==.
    const auto text = [&](const char* f) { return rowValue::asText(*row, f).trimmed(); };
    CigInfoValues v;
    v.cigTotal = rowValue::whole(*row, QStringLiteral("cig_total"));
    // Any value but 0 counts as set, which covers the -1 that saveCigInfo writes.
    v.pmExclude = rowValue::whole(*row, QStringLiteral("PM_Exclude")) != 0;
    v.upcRef = text("Cig_Upc_Ref");
    v.sticks = text("Cig_Sticks");
    v.pack = text("Cig_Pack");
    v.premDisc = text("Cig_PremDisc_Code");
    v.promoCode = rowValue::whole(*row, QStringLiteral("Cig_Promo_Code"));
    v.promotion = text("Promotion");
    return v;
}

// Code 2 with a description of blanks is refused; code 0 passes with or without one. The
// manufacturer code is not tested as in checkPromotionType, because CigInfoValues doesn't carry
// it.
std::optional<EntryProblem> checkCigInfo(const CigInfoValues& v)
{
    if (v.promoCode == 0 || !common::trimBlanks(v.promotion).isEmpty()) return std::nullopt;
    return EntryProblem{QStringLiteral("You must enter a description for this promotion or set the promotion "
                                       "code to '0'."),
                        QStringLiteral("Invalid Promotion Description"), QStringLiteral("Text1")};
}

void saveCigInfo(db::Database& db, std::int32_t item, const CigInfoValues& v)
{
    // A blank reference or code is stored as null rather than as empty text.
    const auto orNull = [](const QString& t) {
        return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed());
    };
    const db::Row key{{QStringLiteral("Item_Number"), item}};
    const QString description = common::trimBlanks(v.promotion);
    db::Transaction tx(db);
    db.update(QStringLiteral("Inventory"), key,
              {{QStringLiteral("cig_total"), v.cigTotal},
               {QStringLiteral("PM_Exclude"), v.pmExclude ? -1 : 0},
               {QStringLiteral("Cig_Upc_Ref"), orNull(v.upcRef)},
               {QStringLiteral("Cig_Sticks"), value::toLong(QVariant(v.sticks), 0)},
               {QStringLiteral("Cig_Pack"), value::toLong(QVariant(v.pack), 0)},
               {QStringLiteral("Cig_PremDisc_Code"), orNull(v.premDisc)},
               {QStringLiteral("Cig_Promo_Code"), v.promoCode}});
    const QString promotions = QStringLiteral("Inventory_Promotion");
    // The promotion type rules of the promotion dialog hold here too: only a shipper keeps components.
    if (v.promoCode != 3) deleteShipperComponents(db, item);
    // Type 0 removes the row even when a description was typed. Otherwise the update is tried
    // first, and a result of 0 means there was no row to change, so one is added. The update sets
    // Promotion alone, so an existing row keeps its MSA_Promotion_Code and MSA_Component.
    if (description.isEmpty() || v.promoCode == 0)
        db.remove(promotions, key);
    else if (db.update(promotions, key, {{QStringLiteral("Promotion"), description}}) == 0)
        db.insert(promotions,
                  {{QStringLiteral("Item_Number"), item}, {QStringLiteral("Promotion"), description}});
    tx.commit();
}

} // namespace kx::pricing
