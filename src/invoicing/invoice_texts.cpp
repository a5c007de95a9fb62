/*
 * Reads and writes the distributor's invoice texts; both directions build the line column names
 * through lineField, so they cannot drift apart.
 */
#include "invoicing/invoice_texts.h"

#include "platform/convert.h"

namespace kx::invoicing
{

namespace
{
QString lineField(std::size_t i)
{
    // The index counts from 0 and the columns from 1, padded to two digits: 0 gives Header_Line01,
    // 6 gives Header_Line07.
    return QStringLiteral("Header_Line%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}
} // namespace

std::optional<InvoiceTexts> loadInvoiceTexts(db::Database& db)
{
    const auto row = db.first(QStringLiteral("SELECT * FROM Distributor"));
    if (!row) return std::nullopt;
    InvoiceTexts t;
    t.headerMessage = value::toText(row->value(QStringLiteral("Header_Message")));
    t.footerMessage = value::toText(row->value(QStringLiteral("Footer_Message")));
    for (std::size_t i = 0; i < t.headerLines.size(); ++i)
        t.headerLines[i] = value::toText(row->value(lineField(i)));
    return t;
}

void saveInvoiceTexts(db::Database& db, const InvoiceTexts& t)
{
    // The table holds the one row of the distributor, so the update names no key.
    QString sql = QStringLiteral("UPDATE Distributor SET Header_Message = :hm, Footer_Message = :fm");
    db::Params params{{QStringLiteral(":hm"), t.headerMessage}, {QStringLiteral(":fm"), t.footerMessage}};
    for (std::size_t i = 0; i < t.headerLines.size(); ++i) {
        const QString mark = QStringLiteral(":h%1").arg(i + 1);
        sql += QStringLiteral(", ") + lineField(i) + QStringLiteral(" = ") + mark;
        // The text is bound as a parameter, so quotes in it need no escaping; anything past 50
        // characters is cut off here.
        params.emplace_back(mark, t.headerLines[i].left(50));
    }
    db.execute(sql, params);
}

} // namespace kx::invoicing
