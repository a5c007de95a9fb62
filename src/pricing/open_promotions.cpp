#include "pricing/open_promotions.h"

#include "common/text.h"
#include "platform/convert.h"
#include "db/row_values.h"

namespace kx::pricing
{

namespace
{
const QString kOpenPromo = QStringLiteral("Inventory_OpenPromo");
const QString kOpenPromoKey = QStringLiteral("OpenPromo_ID");
} // namespace

const std::vector<PromoColumn>& openPromotionColumns()
{
    static const std::vector<PromoColumn> columns{
        {QStringLiteral("Category"), QStringLiteral("Promo_Category"), CellKind::Text},
        {QStringLiteral("Item Number"), QStringLiteral("Item_Number"), CellKind::Whole},
        {QStringLiteral("Promotion Description"), QStringLiteral("OpenPromotion"), CellKind::Text}};
    return columns;
}

std::vector<db::Row> openPromotionRows(db::Database& db)
{
    return promoGridRows(db, kOpenPromo, kOpenPromoKey, openPromotionColumns(), {}, {}, kOpenPromoKey);
}

bool openPromotionNumberTaken(db::Database& db, const QString& number, std::int32_t except)
{
    const QVariant n = promoCellValue(CellKind::Whole, number);
    if (n.isNull()) return false;
    return db
        .first(QStringLiteral("SELECT 1 FROM Inventory_OpenPromo WHERE Item_Number = :n AND "
                              "OpenPromo_ID <> :id"),
               {{QStringLiteral(":n"), n}, {QStringLiteral(":id"), except}})
        .has_value();
}

EntryProblem duplicateOpenPromotion()
{
    return {QStringLiteral("Item number already exists!\r\nPlease enter a new item number."),
            QStringLiteral("Duplicate Item Number"),
            {}};
}

std::int32_t addOpenPromotion(db::Database& db, const PromoColumn& column, const QString& text)
{
    db::Transaction tx(db);
    const auto id = static_cast<std::int32_t>(
        db.insertCounted(kOpenPromo, {{column.field, promoCellValue(column.kind, text)}}));
    tx.commit();
    return id;
}

void setOpenPromotionCell(db::Database& db, std::int32_t id, const PromoColumn& column, const QString& text)
{
    storePromoCell(db, kOpenPromo, kOpenPromoKey, id, column, text);
}

QStringList openPromotionEntries(const std::vector<db::Row>& rows)
{
    QStringList out{QStringLiteral("None")};
    for (const db::Row& r : rows)
        out << common::zeroPadLeft(r.value(QStringLiteral("Item_Number")), 6) + QLatin1Char(' ') +
                   rowValue::text(r, QStringLiteral("OpenPromotion"));
    return out;
}

std::optional<OpenPromoChoice> openPromotionChoice(const QString& entry, const std::vector<db::Row>& rows)
{
    if (entry.isEmpty() || entry == QLatin1String("None")) return std::nullopt;
    OpenPromoChoice choice;
    choice.Promo_Number = value::toLong(QVariant(entry.left(6)), 0);
    for (const db::Row& r : rows)
        if (rowValue::whole(r, QStringLiteral("Item_Number")) == choice.Promo_Number) {
            choice.Promotion = rowValue::text(r, QStringLiteral("OpenPromotion"));
            break;
        }
    return choice;
}

} // namespace kx::pricing
