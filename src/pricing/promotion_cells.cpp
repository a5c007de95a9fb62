/*
 * Converts grid cells between stored values and the text shown and typed, and builds the SQL that
 * reads, updates and deletes their rows. A PromoColumn drives both directions: promoGridRows
 * selects its field, promoCellText shows the value by its CellKind, and storePromoCell runs typed
 * text through promoCellValue before updating that field. Table and field names are quoted into
 * the SQL, while values travel as bound parameters.
 */
#include "pricing/promotion_cells.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"

namespace kx::pricing
{

namespace
{

// Must not return: the cases of promoCellValue end in this call without a break, so a bad date
// would otherwise fall through to the yes/no case.
[[noreturn]] void conversionError()
{
    throw Error(3421, QStringLiteral("Data type conversion error."));
}

} // namespace

QString promoCellText(CellKind kind, const QVariant& value)
{
    // Null is an empty cell for every kind, so a yes/no field without a value does not read as
    // "No".
    if (value.isNull()) return {};
    switch (kind) {
    case CellKind::Date:
        if (const auto d = value::toDate(value)) return value::formatDate(*d, QStringLiteral("mm/dd/yyyy"));
        return value::toText(value);
    case CellKind::YesNo:
        return value::toDouble(value) != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    case CellKind::Money:
        return value::formatNumber(value, QStringLiteral("0.00"));
    case CellKind::Whole:
    case CellKind::Number:
        return value::numberText(value::toDouble(value));
    case CellKind::Text:
        break;
    }
    return value::toText(value);
}

QVariant promoCellValue(CellKind kind, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {};
    switch (kind) {
    case CellKind::Text:
        // Returns the untrimmed text, so " ab " keeps its blanks, while blanks alone became Null
        // above.
        return typed;
    case CellKind::Date:
        if (const auto d = value::toDate(text)) return d->toString(Qt::ISODate);
        conversionError();
    case CellKind::YesNo:
        if (text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0) return -1;
        if (text.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0) return 0;
        // Any non-zero number means yes: "5" stores -1, just as "1" does.
        if (const auto n = value::toNumber(text)) return *n != 0 ? -1 : 0;
        conversionError();
    case CellKind::Whole:
        if (const auto n = value::toNumber(text)) return value::toLong(*n);
        conversionError();
    case CellKind::Number:
    case CellKind::Money:
        if (const auto n = value::toNumber(text)) return *n;
        conversionError();
    }
    return typed;
}

void deletePromoRows(db::Database& db, const QString& table, const QString& keyField,
                     const std::vector<QVariant>& keys)
{
    db::Transaction tx(db);
    for (const QVariant& k : keys)
        db.remove(table, {{keyField, k}});
    // Reached only when each remove has succeeded, so a failure part-way commits none of them.
    tx.commit();
}

void refuseDuplicateKey()
{
    throw Error(
        err::DuplicateKey,
        QStringLiteral("The changes you requested to the table were not successful because they would "
                       "create duplicate values in the index, primary key, or relationship."));
}

void storePromoCell(db::Database& db, const QString& table, const QString& keyField, const QVariant& key,
                    const PromoColumn& column, const QString& text)
{
    // The typed text is converted while the parameters are built, so a conversion error is thrown
    // before the UPDATE runs.
    db.execute(QStringLiteral("UPDATE %1 SET %2 = :v WHERE %3 = :k")
                   .arg(db::Database::quoteName(table), db::Database::quoteName(column.field),
                        db::Database::quoteName(keyField)),
               {{QStringLiteral(":v"), promoCellValue(column.kind, text)}, {QStringLiteral(":k"), key}});
}

std::vector<db::Row> promoGridRows(db::Database& db, const QString& table, const QString& keyField,
                                   const std::vector<PromoColumn>& columns, const QString& where,
                                   const db::Params& params, const QString& orderBy)
{
    QStringList fields{db::Database::quoteName(keyField)};
    for (const PromoColumn& c : columns)
        fields << db::Database::quoteName(c.field);
    // The key field may also be a column, as Promo_Number is among the definition columns; the
    // first occurrence is kept, so the key stays in front.
    fields.removeDuplicates();
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(fields.join(QStringLiteral(", ")), db::Database::quoteName(table));
    // `where` and `orderBy` go into the statement as they stand, so they must be SQL written by
    // the program, with outside values passed in `params`.
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    return db.rows(sql, params);
}

} // namespace kx::pricing
