/*
 * Translates a customer's category flags between their stored text and an array of booleans, and
 * reads and writes the lookup tables behind them. categoryFlagsOf fills the boxes;
 * storedCategoryFlags takes the edited boxes with the text they came from and decides what goes
 * back. The class-of-trade functions go straight to their table, keyed by Trade_Code.
 */
#include "customers/category_flags.h"

#include "common/text.h"
#include "platform/convert.h"

namespace kx::customers
{

CategoryFlags categoryFlagsOf(const QString& stored)
{
    CategoryFlags checked{};
    // Stops at the shorter of the two: "101" checks positions 0 and 2 and leaves the rest false,
    // and characters past the twelfth are ignored.
    for (int i = 0; i < kCategoryFlags && i < stored.size(); ++i)
        checked[i] = stored[i] == QLatin1Char('1');
    return checked;
}

QString categoryFlagsText(const CategoryFlags& checked)
{
    QString text;
    for (bool on : checked)
        text += on ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QString storedCategoryFlags(const QString& stored, const CategoryFlags& checked)
{
    if (stored.isEmpty() && checked == CategoryFlags{}) return stored;
    // A short value comes back at full length: "1" becomes "100000000000".
    return categoryFlagsText(checked);
}

QStringList categoryCaptions(db::Database& db)
{
    QStringList captions;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories "
                                "ORDER BY Sales_Category")))
        captions << common::zeroPadLeft(r.value(QStringLiteral("Sales_Category")), 2) +
                        QStringLiteral(" : ") + value::toText(r.value(QStringLiteral("Category_Desc"))).trimmed();
    return captions;
}

std::vector<TradeClass> classesOfTrade(db::Database& db)
{
    std::vector<TradeClass> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Trade_Code, Trade_Desc FROM Class_Of_Trade ORDER BY Trade_Code")))
        out.push_back({value::toText(r.value(QStringLiteral("Trade_Code"))),
                       value::toText(r.value(QStringLiteral("Trade_Desc")))});
    return out;
}

void addClassOfTrade(db::Database& db, const QString& code, const QString& description)
{
    db.insert(QStringLiteral("Class_Of_Trade"), {{QStringLiteral("Trade_Code"), code.trimmed()},
                                                 {QStringLiteral("Trade_Desc"), description.trimmed()}});
}

void setClassOfTradeDescription(db::Database& db, const QString& code, const QString& description)
{
    // The code is matched as passed, whereas addClassOfTrade stores it trimmed, so pass the stored
    // code.
    db.update(QStringLiteral("Class_Of_Trade"), {{QStringLiteral("Trade_Code"), code}},
              {{QStringLiteral("Trade_Desc"), description}});
}

} // namespace kx::customers
