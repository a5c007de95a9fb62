/*
 * Builds the choices offered for a customer's fields and maps stored values back to positions in
 * them. Lists that come from tables are read again on each call. Salesperson entries carry their
 * code beside the text, while a class of trade is recognised by the text before its colon, so
 * classOfTradeList, classOfTradeCode and classOfTradeEntry must agree on that layout.
 */
#include "customers/customer_lists.h"

#include "common/text.h"
#include "platform/convert.h"

namespace kx::customers
{

CodeList salespersonList(db::Database& db)
{
    CodeList out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number"))) {
        const QVariant n = r.value(QStringLiteral("S_Number"));
        out.push_back({common::zeroPadLeft(n, 2) + QStringLiteral(": ") +
                           value::toText(r.value(QStringLiteral("S_Desc"))),
                       value::toLong(n, 0)});
    }
    return out;
}

std::vector<TermsEntry> termsList(db::Database& db)
{
    std::vector<TermsEntry> out;
    // The statement asks for no order, so the terms come as the engine returns them.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Terms, DaysUntilDue FROM Invoice_Terms")))
        out.push_back({value::toText(r.value(QStringLiteral("Terms"))).left(12),
                       static_cast<int>(value::toLong(r.value(QStringLiteral("DaysUntilDue")), 0))});
    return out;
}

int localTaxSelection(const CodeList& list, const QVariant& recordCode)
{
    // Position 0 is also the answer for an empty list or an unmatched code, so a caller must check
    // for an empty list before using it as an index.
    int choice = 0;
    if (recordCode.isNull() || recordCode.toString().isEmpty()) return choice;
    const long code = value::toLong(recordCode, 0);
    // There is no early exit: with codes 5, 7, 5 and record code 5 the result is 2.
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i].code == code) choice = i;
    return choice;
}

QStringList classOfTradeList(db::Database& db)
{
    QStringList out{QStringLiteral("000:Retail (RAZEZEZU)"), QStringLiteral("001:Distributor (RAZEZEZU)"),
                    QStringLiteral("002:Other (RAZEZEZU)")};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Trade_Code, Trade_Desc FROM Class_Of_Trade ORDER BY Trade_Code")))
        out << value::toText(r.value(QStringLiteral("Trade_Code"))) + QLatin1Char(':') +
                   value::toText(r.value(QStringLiteral("Trade_Desc")));
    return out;
}

QString classOfTradeCode(const QString& entry)
{
    return entry.size() < 4 ? entry : entry.left(3);
}

int classOfTradeEntry(const QStringList& list, const QString& stored)
{
    const QString wanted = stored.trimmed();
    // Codes are compared as text, so a stored "1" does not find "001". A built-in class wins over
    // a table row with the same code because it stands first.
    for (int i = 0; i < list.size(); ++i)
        if (list[i].section(QLatin1Char(':'), 0, 0).trimmed() == wanted) return i;
    return -1;
}

QStringList hourList()
{
    QStringList out{QStringLiteral("N/A")};
    for (int hour = 1; hour <= 24; ++hour) {
        const int shown = hour > 12 ? hour - 12 : hour;
        const bool pm = hour >= 12 && hour <= 23;
        out << QStringLiteral("%1 %2")
                   .arg(shown, 2, 10, QLatin1Char('0'))
                   .arg(pm ? QStringLiteral("PM") : QStringLiteral("AM"));
    }
    return out;
}

QStringList invoiceFormatList(int count)
{
    QStringList out;
    // The upper bound is included, and a negative count still gives the single entry "0".
    for (int i = 0; i <= std::max(count, 0); ++i)
        out << QString::number(i);
    return out;
}

} // namespace kx::customers
