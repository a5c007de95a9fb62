/*
 * Moves an order line between its struct and Order_Detail, in both directions. Writing rests on
 * lineFields, which visits the fields in one fixed order: orderLineNames runs it once for the
 * column names, while orderLineRow and insertOrderLine run it for the values, which are matched to
 * those names by position alone. Reading goes the other way by name, column by column, and accepts
 * rows that hold just some of the columns. A new field therefore has to be added both to
 * lineFields and to orderLineFromRow.
 */
#include "orders/order_line.h"

#include "db/row_values.h"

#include <QVarLengthArray>

namespace kx::orders
{

namespace
{

// The tables of column names are indexed by place, 0 for state, 1 for county and 2 for city,
// matching OrderLine::Place and the arrays in the struct. Writing and reading share them, so a
// changed order here would need the same change in the struct's meaning.
const char* const kCigaretteTax[] = {"Cigarette_Tax_State", "Cigarette_Tax_County", "Cigarette_Tax_City"};
const char* const kOtpAmount[] = {"OTP_Amount_State", "OTP_Amount_County", "OTP_Amount_City"};
const char* const kTaxCalcType[] = {"TaxCalcType_State", "TaxCalcType_County", "TaxCalcType_City"};
// Indexed by tax first and place second, like OrderLine::Other_Tax: kOtherTax[1][2] is
// Other_Tax02_City.
const char* const kOtherTax[5][3] = {{"Other_Tax01_State", "Other_Tax01_County", "Other_Tax01_City"},
                                     {"Other_Tax02_State", "Other_Tax02_County", "Other_Tax02_City"},
                                     {"Other_Tax03_State", "Other_Tax03_County", "Other_Tax03_City"},
                                     {"Other_Tax04_State", "Other_Tax04_County", "Other_Tax04_City"},
                                     {"Other_Tax05_State", "Other_Tax05_County", "Other_Tax05_City"}};

// A field's value as a row holds it, and as the insert binds it: Currency as its number, a day as
// itself (or Null when there is none), an optional field Null until set.
QVariant rowValueOf(int v) { return v; }
QVariant rowValueOf(double v) { return v; }
QVariant rowValueOf(bool v) { return v; }
QVariant rowValueOf(const QString& v) { return v; }
QVariant rowValueOf(Currency v) { return v.toVariant(); }
QVariant rowValueOf(const QDate& v) { return v.isValid() ? QVariant(v) : QVariant(); }
// Unwraps the optional and hands the value to the plain overload for its type. Those overloads
// must stay above this template: types such as double and bool belong to no namespace, so an
// overload declared further down would not be found.
template <class T> QVariant rowValueOf(const std::optional<T>& v)
{
    return v ? rowValueOf(*v) : QVariant();
}

// The counterpart of rowValueOf for the direct insert; both must treat a field alike, or a line
// would be stored differently by the two ways of writing it. QDate has no overload in this set,
// because insertOrderLine prepares the date itself.
db::FieldValue boundValueOf(int v) { return v; }
db::FieldValue boundValueOf(double v) { return v; }
db::FieldValue boundValueOf(bool v) { return v; }
db::FieldValue boundValueOf(const QString& v) { return db::FieldValue(v); }
db::FieldValue boundValueOf(Currency v) { return v; }
template <class T> db::FieldValue boundValueOf(const std::optional<T>& v)
{
    // A default FieldValue stands for an unset field, as the empty QVariant does in rowValueOf.
    return v ? boundValueOf(*v) : db::FieldValue();
}

} // namespace

// The wording comes from common, as do the limits themselves, so the refusal and the limit are
// changed there and not here.
QString quantityTooLarge()
{
    return common::lineQuantityTooLarge();
}

QString priceTooLarge()
{
    return common::linePriceTooLarge();
}

namespace
{

// Every field of the line's row with its value: the one place of both, so the names (read once) and
// the values (at every line) come in the same order.
template <class Set> void lineFields(const OrderLine& l, Set&& set)
{
    set("Order_Number", l.Order_Number);
    set("Line_Number", l.Line_Number);
    set("Item_Number", l.Item_Number);
    set("Quantity_Ordered", l.Quantity_Ordered);
    set("Quantity_Shipped", l.Quantity_Shipped);
    set("Confirmed", l.Confirmed);
    set("Description", l.Description);
    set("Description50", l.Description50);
    set("Size", l.Size);
    set("Pack", l.Pack);
    set("Section", l.Section);
    set("Location", l.Location);
    set("Cig_Pack", l.Cig_Pack);
    set("Cig_Sticks", l.Cig_Sticks);
    set("Cig_SticksLive", l.Cig_SticksLive);
    set("Sales_Category", static_cast<int>(l.Sales_Category));
    set("Price_Class", l.Price_Class);
    set("Price_Subclass", l.Price_Subclass);
    set("Cig_Total", l.Cig_Total);
    set("Date_LastChange", l.Date_LastChange);
    set("Primary_Vendor", l.Primary_Vendor);
    set("UPC_Number", l.UPC_Number);
    set("RetailUPC", l.RetailUPC);
    set("GL_Special", l.GL_Special);
    set("Promo_Code", static_cast<int>(l.Promo_Code));
    set("Promotion", l.Promotion);
    set("OTP_Level", l.OTP_Level);
    set("Item_Message", l.Item_Message);
    set("Item_MessageX", l.Item_MessageX);
    set("Points", l.Points);
    set("Promo_Number", l.Promo_Number);
    set("Special_Units", l.Special_Units);
    set("Special_ID", l.Special_ID);
    set("Delivery_Code", l.Delivery_Code);
    set("Delivered", l.Delivered);
    set("Taxable", l.Taxable);
    set("Credit_ReturnToStock", l.Credit_ReturnToStock);
    set("Override_Code", l.Override_Code);
    set("DirectShip", l.DirectShip);
    set("Inventory_Stamped", l.Inventory_Stamped);
    set("CigStamp", l.CigStamp);
    set("Price", l.Price);
    set("Price_Reference", l.Price_Reference);
    set("Retail", l.Retail);
    set("Cost", l.Cost);
    set("NetCost", l.NetCost);
    set("BaseCost", l.BaseCost);
    set("Invoice_Cost", l.Invoice_Cost);
    set("AvgCost", l.AvgCost);
    set("AvgCostCompare", l.AvgCostCompare);
    set("OffInvoice_Amount", l.OffInvoice_Amount);
    set("OffInvoice_Cost", l.OffInvoice_Cost);
    set("FairTrade_Minimum", l.FairTrade_Minimum);
    set("DepositAmount", l.DepositAmount);
    set("Other_Charge", l.Other_Charge);
    set("Sales_Tax", l.Sales_Tax);
    set("Cig_PrepaidTax", l.Cig_PrepaidTax);
    // Adds eight columns for each place: cigarette tax, other-tobacco amount, calculation type and
    // the five other taxes. The order within the loop is free, since names and values both come
    // from this same walk.
    for (int p = 0; p < 3; ++p) {
        const auto at = static_cast<std::size_t>(p);
        set(kCigaretteTax[p], l.Cigarette_Tax[at]);
        set(kOtpAmount[p], l.OTP_Amount[at]);
        set(kTaxCalcType[p], static_cast<int>(l.TaxCalcType[at]));
        // The level counts from 0 while the column names count from 01: level 0 with p 1 sets
        // Other_Tax01_County from Other_Tax[0][1].
        for (int level = 0; level < 5; ++level)
            set(kOtherTax[level][p], l.Other_Tax[static_cast<std::size_t>(level)][at]);
    }
    set("OTP_CalcOption", l.OTP_CalcOption);
    set("TaxAddedToPrice", static_cast<int>(l.TaxAddedToPrice));
    set("TaxAddedToCost", static_cast<int>(l.TaxAddedToCost));
}

// Builds the names at the first call and keeps them for the life of the program. An empty line is
// enough, because lineFields visits every field whatever its value; a field skipped on some
// condition there would shift the later values under the wrong names.
const db::RowNames& orderLineNames()
{
    static const db::RowNames names = [] {
        QStringList n;
        lineFields(OrderLine{}, [&n](const char* name, const auto&) { n << QString::fromLatin1(name); });
        return db::RowNames(n);
    }();
    return names;
}

} // namespace

db::Row orderLineRow(const OrderLine& l)
{
    QVariantList values;
    values.reserve(orderLineNames().size());
    lineFields(l, [&values](const char*, const auto& v) { values.push_back(rowValueOf(v)); });
    // Pairs the values with the names by position, so the list must hold exactly one value for
    // each name, Null included.
    return orderLineNames().row(std::move(values));
}

void insertOrderLine(db::Database& db, const OrderLine& l)
{
    // Bound straight from the line's fields, which stay as they are until the row is in: a keyed line
    // is written at every entry, and its values made as a row's first cost as much again as binding.
    QVarLengthArray<db::FieldValue, 128> values;
    // Declared outside the lambda so that it lives until insertValues has run. One variable is
    // enough because Date_LastChange is the line's one QDate; a second date field would overwrite
    // it and needs a variant of its own.
    QVariant day;
    lineFields(l, [&](const char*, const auto& v) {
        // Decided at compile time from the field's type, so the date takes this branch and
        // boundValueOf is not instantiated for it.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QDate>) {
            day = rowValueOf(v);
            values.push_back(db::FieldValue(day));
        } else {
            values.push_back(boundValueOf(v));
        }
    });
    // Just a pointer is passed, without a count: the number of values is taken to be that of
    // orderLineNames, which holds because both come from lineFields.
    db.insertValues(QStringLiteral("Order_Detail"), orderLineNames(), values.data());
}

OrderLine orderLineFromRow(const db::Row& r)
{
    // A column the query did not select reads as Null: a pass that reads a few fields of many lines
    // selects only those.
    struct Narrow {
        // Refers to the caller's row without owning it, which is enough as the helper does not
        // outlive this function. Each getter asks for the column before reading it and otherwise
        // gives the zero, empty amount or invalid date of its type.
        const db::Row& r;
        bool in(const QString& n) const { return r.contains(n); }
        std::int32_t whole(const QString& n) const { return in(n) ? rowValue::whole(r, n) : 0; }
        double number(const QString& n) const { return in(n) ? rowValue::number(r, n) : 0; }
        Currency money(const QString& n) const { return in(n) ? rowValue::money(r, n) : Currency(); }
        QDate date(const QString& n) const { return in(n) ? rowValue::date(r, n) : QDate(); }
    } rv{r};
    // True when the column is there and not Null. It guards the optional fields, where a plain
    // read would turn Null into a set value.
    const auto has = [&r](const char* name) {
        const QString n = QString::fromLatin1(name);
        return r.contains(n) && !r.isNull(n);
    };
    const auto text = [&r](const char* name) {
        const QString n = QString::fromLatin1(name);
        return r.contains(n) ? rowValue::text(r, n) : QString();
    };
    const auto whole = [&rv](const char* name) { return rv.whole(QString::fromLatin1(name)); };
    const auto number = [&rv](const char* name) { return rv.number(QString::fromLatin1(name)); };
    const auto money = [&rv](const char* name) { return rv.money(QString::fromLatin1(name)); };
    // A missing column stops at the first test and gives false.
    const auto flag = [&r](const char* name) {
        const QString n = QString::fromLatin1(name);
        return r.contains(n) && rowValue::flag(r, n);
    };
    OrderLine l;
    l.Order_Number = whole("Order_Number");
    l.Line_Number = whole("Line_Number");
    l.Item_Number = whole("Item_Number");
    l.Quantity_Ordered = number("Quantity_Ordered");
    l.Quantity_Shipped = number("Quantity_Shipped");
    l.Confirmed = flag("Confirmed");
    l.Description = text("Description");
    l.Description50 = text("Description50");
    // Assigned under has so that Null leaves the optional unset. A Null Size stays unset and is
    // written back as Null, whereas an empty Size is kept as empty text. The same holds for the
    // other optional fields below, such as Retail, where a stored 0 stays distinct from no retail.
    if (has("Size")) l.Size = text("Size");
    l.Pack = whole("Pack");
    l.Section = text("Section");
    l.Location = text("Location");
    l.Cig_Pack = whole("Cig_Pack");
    l.Cig_Sticks = number("Cig_Sticks");
    l.Cig_SticksLive = number("Cig_SticksLive");
    l.Sales_Category = static_cast<std::int16_t>(whole("Sales_Category"));
    l.Price_Class = whole("Price_Class");
    l.Price_Subclass = text("Price_Subclass");
    l.Cig_Total = whole("Cig_Total");
    l.Date_LastChange = rv.date(QStringLiteral("Date_LastChange"));
    l.Primary_Vendor = whole("Primary_Vendor");
    l.UPC_Number = text("UPC_Number");
    l.RetailUPC = number("RetailUPC");
    l.GL_Special = whole("GL_Special");
    l.Promo_Code = static_cast<std::int16_t>(whole("Promo_Code"));
    if (has("Promotion")) l.Promotion = text("Promotion");
    l.OTP_Level = whole("OTP_Level");
    l.Item_Message = text("Item_Message");
    l.Item_MessageX = text("Item_MessageX");
    l.Points = whole("Points");
    l.Promo_Number = whole("Promo_Number");
    // These two members are plain numbers, so a Null leaves their default of 0.
    if (has("Special_Units")) l.Special_Units = number("Special_Units");
    if (has("Special_ID")) l.Special_ID = whole("Special_ID");
    if (has("Delivery_Code")) l.Delivery_Code = text("Delivery_Code");
    if (has("Delivered")) l.Delivered = flag("Delivered");
    l.Taxable = flag("Taxable");
    if (has("Credit_ReturnToStock")) l.Credit_ReturnToStock = flag("Credit_ReturnToStock");
    l.Override_Code = whole("Override_Code");
    l.DirectShip = flag("DirectShip");
    if (has("Inventory_Stamped")) l.Inventory_Stamped = number("Inventory_Stamped");
    l.CigStamp = flag("CigStamp");
    l.Price = money("Price");
    l.Price_Reference = money("Price_Reference");
    if (has("Retail")) l.Retail = number("Retail");
    l.Cost = money("Cost");
    l.NetCost = money("NetCost");
    l.BaseCost = money("BaseCost");
    l.Invoice_Cost = money("Invoice_Cost");
    l.AvgCost = money("AvgCost");
    l.AvgCostCompare = money("AvgCostCompare");
    l.OffInvoice_Amount = money("OffInvoice_Amount");
    l.OffInvoice_Cost = number("OffInvoice_Cost");
    l.FairTrade_Minimum = number("FairTrade_Minimum");
    l.DepositAmount = number("DepositAmount");
    if (has("Other_Charge")) l.Other_Charge = money("Other_Charge");
    if (has("Sales_Tax")) l.Sales_Tax = money("Sales_Tax");
    l.Cig_PrepaidTax = money("Cig_PrepaidTax");
    // Walks the same name tables as lineFields with the same indexes, so each amount returns to
    // the array slot it was written from.
    for (int p = 0; p < 3; ++p) {
        const auto i = static_cast<std::size_t>(p);
        l.Cigarette_Tax[i] = rv.number(QString::fromLatin1(kCigaretteTax[p]));
        l.OTP_Amount[i] = rv.money(QString::fromLatin1(kOtpAmount[p]));
        l.TaxCalcType[i] = static_cast<std::uint8_t>(rv.whole(QString::fromLatin1(kTaxCalcType[p])));
        for (int level = 0; level < 5; ++level)
            l.Other_Tax[static_cast<std::size_t>(level)][i] =
                rv.number(QString::fromLatin1(kOtherTax[level][p]));
    }
    l.OTP_CalcOption = whole("OTP_CalcOption");
    l.TaxAddedToPrice = static_cast<std::int16_t>(whole("TaxAddedToPrice"));
    l.TaxAddedToCost = static_cast<std::int16_t>(whole("TaxAddedToCost"));
    return l;
}

} // namespace kx::orders
