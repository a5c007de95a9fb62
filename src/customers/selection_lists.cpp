/*
 * Reads the price classes in order and builds each entry's caption and answer from the same number
 * text, so what the list shows and what it returns agree.
 */
#include "customers/selection_lists.h"

#include "platform/convert.h"

namespace kx::customers
{

std::vector<PriceClassEntry> priceClassEntries(db::Database& db)
{
    std::vector<PriceClassEntry> out;
    db::Statement s(db, QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class"));
    s.exec();
    while (s.next()) {
        const QString number = value::toText(s.value(QStringLiteral("Price_Class")));
        out.push_back({number + QStringLiteral(": ") + value::toText(s.value(QStringLiteral("Class_Desc"))),
                       number});
    }
    return out;
}

} // namespace kx::customers
