#include "pricing/cigarette_promotion.h"

#include "common/text.h"
#include "platform/convert.h"
#include "pricing/shipper_components.h"

namespace kx::pricing
{

const std::vector<PromotionType>& promotionTypes()
{
    static const std::vector<PromotionType> types{{0, QStringLiteral("0: No Promotion")},
                                                  {2, QStringLiteral("2: Promotional Item")},
                                                  {3, QStringLiteral("3: Multi-Flavor Shipper or Other")}};
    return types;
}

int promotionTypeIndex(const QString& storedCode)
{
    const std::int32_t code = value::toLong(QVariant(storedCode.trimmed()), 0);
    if (code == 0) return 0;
    return code == 2 ? 1 : 2;
}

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

void applyPromotionType(db::Database& db, std::int32_t item, int code, const QString& description,
                        const QString& msaCode, bool msaComponent)
{
    const QString table = QStringLiteral("Inventory_Promotion");
    const db::Row key{{QStringLiteral("Item_Number"), item}};
    db::Transaction tx(db);
    if (code == 0) {
        db.remove(table, key);
    } else if (!db.first(QStringLiteral("SELECT 1 FROM Inventory_Promotion WHERE Item_Number = :item"),
                         {{QStringLiteral(":item"), item}})) {
        db.insert(table, {{QStringLiteral("Item_Number"), item},
                          {QStringLiteral("Promotion"), common::trimBlanks(description)},
                          {QStringLiteral("MSA_Promotion_Code"), common::trimBlanks(msaCode)},
                          {QStringLiteral("MSA_Component"), msaComponent ? -1 : 0}});
    }
    if (code != 3) deleteShipperComponents(db, item);
    tx.commit();
}

QString componentReminder()
{
    return QStringLiteral("Don't forget to setup components for this promotion\r\n"
                          "('Options/Promotion Code 3: Component Setup').");
}

} // namespace kx::pricing
