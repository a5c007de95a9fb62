#include "pricing/future_prices.h"

#include "platform/convert.h"

namespace kx::pricing
{

namespace
{
const QString table = QStringLiteral("Inventory_Futures");

db::Row itemKey(std::int32_t item)
{
    return {{QStringLiteral("Item_Number"), item}};
}

QString mmddyyyy(const std::optional<QDate>& date)
{
    return date ? date->toString(QStringLiteral("MM/dd/yyyy")) : QString();
}
} // namespace

std::optional<FuturePrice> futurePrice(db::Database& db, std::int32_t item)
{
    const auto row = db.first(QStringLiteral("SELECT * FROM Inventory_Futures WHERE Item_Number = :i"),
                              {{QStringLiteral(":i"), item}});
    if (!row) return std::nullopt;
    FuturePrice f;
    f.effective = value::toDate(row->value(QStringLiteral("Date_Effective")));
    f.implemented = value::toLong(row->value(QStringLiteral("Implemented")), 0) != 0;
    f.dateImplemented = value::toDate(row->value(QStringLiteral("Date_Implemented")));
    for (int i = 0; i < 12; ++i)
        f.values[i] = Currency::fromVariant(row->value(QString::fromLatin1(futureFields[i])));
    return f;
}

void addFutureRow(db::Database& db, std::int32_t item, const QDate& effective)
{
    db::Row row = itemKey(item);
    row.set(QStringLiteral("Date_Effective"), effective);
    db.insert(table, row);
}

void storeFuturePrice(db::Database& db, std::int32_t item, const QDate& effective,
                      const std::array<Currency, 12>& values)
{
    db::Row row{{QStringLiteral("Date_Effective"), effective}};
    for (int i = 0; i < 12; ++i)
        row.set(QString::fromLatin1(futureFields[i]), values[i].toVariant());
    db.update(table, itemKey(item), row);
}

void deleteFuturePrices(db::Database& db, std::int32_t item)
{
    db.remove(table, itemKey(item));
}

void resetFuturePrices(db::Database& db, std::int32_t item)
{
    db.update(table, itemKey(item), {{QStringLiteral("Implemented"), 0}});
}

QString futurePricingQuestion(const std::optional<FuturePrice>& existing, const QDate& effective)
{
    if (!existing)
        return QStringLiteral("Add Future Pricing\r\n\r\nEffective Date: ") + mmddyyyy(effective) +
               QStringLiteral("\r\n\r\nAre you sure ?");
    if (existing->implemented)
        return QStringLiteral("Overwrite Future Pricing Record Implemented: ") +
               mmddyyyy(existing->dateImplemented) + QStringLiteral("  Y or N ?");
    return QStringLiteral("Overwrite Existing Future Pricing Record  Y or N ?");
}

QString writeFuturePricing(db::Database& db, std::int32_t item, const QDate& effective,
                           const std::array<std::optional<Currency>, 12>& values, const QDate& today)
{
    db::Row row{{QStringLiteral("Date_Effective"), effective},
                {QStringLiteral("Date_Implemented"), today},
                {QStringLiteral("Implemented"), 0}};
    for (int i = 0; i < 12; ++i)
        if (values[i]) row.set(QString::fromLatin1(futureFields[i]), values[i]->toVariant());
    db::Transaction t(db);
    const bool exists = db.first(QStringLiteral("SELECT 1 FROM Inventory_Futures WHERE Item_Number = :i"),
                                 {{QStringLiteral(":i"), item}})
                            .has_value();
    if (exists) {
        db.update(table, itemKey(item), row);
    } else {
        row.set(QStringLiteral("Item_Number"), item);
        db.insert(table, row);
    }
    t.commit();
    return exists ? QStringLiteral("Future Price Record Was Updated")
                  : QStringLiteral("Future Price Record Was Created");
}

} // namespace kx::pricing
