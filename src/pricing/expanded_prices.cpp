#include "pricing/expanded_prices.h"

#include "common/money.h"
#include "platform/convert.h"

namespace kx::pricing
{

std::optional<ExpandedPrices> expandedPrices(db::Database& db, std::int32_t item)
{
    const std::optional<db::Row> row =
        db.first(QStringLiteral("SELECT * FROM Inventory_ExpandPrice WHERE Item_Number = :i"),
                 {{QStringLiteral(":i"), item}});
    if (!row) return std::nullopt;
    ExpandedPrices prices{};
    for (int level = 10; level <= 19; ++level)
        prices[static_cast<size_t>(level - 10)] = row->value(QStringLiteral("Price%1").arg(level)).toDouble();
    return prices;
}

void addExpandedPrices(db::Database& db, std::int32_t item)
{
    db::Transaction t(db);
    if (!expandedPrices(db, item)) {
        QStringList fields{QStringLiteral("Item_Number")};
        QStringList values{QStringLiteral(":i")};
        for (int level = 10; level <= 19; ++level) {
            fields << QStringLiteral("Price%1").arg(level);
            values << QStringLiteral("0");
        }
        db.execute(QStringLiteral("INSERT INTO Inventory_ExpandPrice (%1) VALUES (%2)")
                       .arg(fields.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                   {{QStringLiteral(":i"), item}});
    }
    t.commit();
}

void deleteExpandedPrices(db::Database& db, std::int32_t item)
{
    db.execute(QStringLiteral("DELETE FROM Inventory_ExpandPrice WHERE Item_Number = :i"),
               {{QStringLiteral(":i"), item}});
}

void setExpandedPrice(db::Database& db, std::int32_t item, int level, double price)
{
    if (level < 10 || level > 19)
        throw Error(err::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    db.execute(
        QStringLiteral("UPDATE Inventory_ExpandPrice SET Price%1 = :p WHERE Item_Number = :i").arg(level),
        {{QStringLiteral(":p"), price}, {QStringLiteral(":i"), item}});
}

QString priceBoxText(const QString& typed)
{
    return value::numberText(common::roundCents(value::toNumber(typed).value_or(0)));
}

} // namespace kx::pricing
