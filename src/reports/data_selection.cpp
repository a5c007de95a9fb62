// The record-selection screens' lists and how their entries read back as numbers.
#include "reports/data_selection.h"
#include "platform/row_values.h"

#include "platform/convert.h"
#include "platform/db.h"

namespace kx::reports
{

namespace
{
QString plainNumber(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? QString::number(n) : t;
}

QString padded(const QVariant& v, int width)
{
    return QStringLiteral("%1").arg(v.toLongLong(), width, 10, QLatin1Char('0'));
}

} // namespace

QString multipleSelections()
{
    return QStringLiteral("Multiple Selections");
}

common::CodeList localTaxCodes(db::Database& db, common::LocalTax which, long stateCode, bool expandedModel)
{
    const bool county = which == common::LocalTax::County;
    common::CodeList out{{county ? QStringLiteral("All Counties") : QStringLiteral("All Cities"), -1}};
    const common::CodeList codes =
        common::localTaxList(db, which, expandedModel ? std::optional<long>(stateCode) : std::nullopt,
                             county ? QStringLiteral("000: No County") : QStringLiteral("000: No City"));
    out.insert(out.end(), codes.begin(), codes.end());
    return out;
}

QString numberAfterLastColon(const QString& entry)
{
    return plainNumber(entry.mid(entry.lastIndexOf(QLatin1Char(':')) + 1));
}

QString numberBeforeFirstColon(const QString& entry)
{
    return plainNumber(entry.left(entry.indexOf(QLatin1Char(':'))));
}

SelectionLists loadSelectionLists(db::Database& db)
{
    SelectionLists l;
    l.vendors << QStringLiteral("All Vendors");
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description")))
        l.vendors << rowValue::asText(r, "V_Description").trimmed() + QStringLiteral(" : ") + padded(r.value(QStringLiteral("Primary_Vendor")), 5);
    l.priceClasses << QStringLiteral("All Price Classes");
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class")))
        l.priceClasses << rowValue::asText(r, "Price_Class").trimmed() + QStringLiteral(" : ") + rowValue::asText(r, "Class_Desc").trimmed();
    l.priceClasses << multipleSelections();
    l.customers << QStringLiteral("All Customers") << QStringLiteral("Active Customers")
                << QStringLiteral("Inactive Customers");
    for (const db::Row& r : db.rows(QStringLiteral("SELECT C_Number, C_Name FROM Customer ORDER BY C_Name, C_Number")))
        l.customers << rowValue::asText(r, "C_Name").trimmed() + QStringLiteral(" : ") + padded(r.value(QStringLiteral("C_Number")), 5);
    l.salesmen << QStringLiteral("All Salesmen");
    for (const db::Row& r : db.rows(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number")))
        l.salesmen << padded(r.value(QStringLiteral("S_Number")), 2) + QStringLiteral(" : ") + rowValue::asText(r, "S_Desc").trimmed();
    l.categories << QStringLiteral("All Sales Categories");
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category")))
        l.categories << rowValue::asText(r, "Sales_Category").trimmed() + QStringLiteral(" : ") + rowValue::asText(r, "Category_Desc").trimmed();
    l.categories << multipleSelections();
    l.routes << QStringLiteral("All");
    for (const db::Row& r : db.rows(QStringLiteral("SELECT route_number, description FROM routes ORDER BY description")))
        l.routes << rowValue::asText(r, "route_number").trimmed() + QStringLiteral(": ") + rowValue::asText(r, "description").trimmed();
    l.tradeClasses << QStringLiteral("All") << QStringLiteral("000:Retail (RAZEZEZU)")
                   << QStringLiteral("001:Distributor (RAZEZEZU)") << QStringLiteral("002:Other (RAZEZEZU)");
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Trade_Code, Trade_Desc FROM Class_Of_Trade ORDER BY Trade_Code")))
        l.tradeClasses << rowValue::asText(r, "Trade_Code").trimmed() + QLatin1Char(':') + rowValue::asText(r, "Trade_Desc").trimmed();
    l.states << QStringLiteral("All");
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT DISTINCT C_State FROM Customer WHERE C_State IS NOT NULL AND C_State <> '' ORDER BY C_State")))
        l.states << rowValue::asText(r, "C_State").trimmed().toUpper();
    l.states.removeDuplicates();
    l.taxCodes = {{QStringLiteral("All Tax Codes"), -1}};
    const common::CodeList states = common::stateTaxList(db);
    l.taxCodes.insert(l.taxCodes.end(), states.begin(), states.end());
    return l;
}

} // namespace kx::reports
