/*
 * Builds the line-level sales history: the layout of Item_Tracking and the row that one posted
 * order line leaves in it. itemTrackingRow works out posting price and quantity first, then takes
 * off-invoice amounts from the price and costs, chooses one set of tax amounts with its level, and
 * has packTaxInfo fold level, codes and flags into one number. The price and quantity go back
 * through PostedLine, and the tax codes through TrackingInvoice, so one TrackingInvoice serves the
 * lines of an invoice in turn. Nothing is written to the database here; the row is handed back to
 * the caller.
 */
#include "posting/item_tracking.h"

#include "common/money.h"
#include "common/text.h"
#include "data/catalogue.h"
#include "platform/error.h"
#include "db/row_values.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kx::posting
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;

// itemTrackingRow fills these columns by name, all but the counter Tracking_ID, so a column
// renamed or added here needs the same change there. The composite indexes lead with the column
// that is matched exactly and end with the date, which lets a date range be read within one
// customer and item, or within one truck.
db::TableDef itemTrackingTable()
{
    // Byte and currency fields came with schema patches and start at 0, as does the price the price
    // prompt reads; the others take the kind of the line or invoice field they copy.
    return db::TableDef{QStringLiteral("Item_Tracking"),
                        {typedField("Tracking_ID", FieldType::Counter), // the row's own key
                         typedField("C_Number", FieldType::Long),
                         typedField("Item_Number", FieldType::Long),
                         typedField("Invoice_Number", FieldType::Long),
                         typedField("Invoice_Date", FieldType::Date),
                         typedField("Price", FieldType::Currency, 0),
                         typedField("Promo_Number", FieldType::Long),
                         typedField("Quantity_Shipped", FieldType::Double),
                         typedField("Quantity_Ordered", FieldType::Double),
                         textField("Delivery_Code", 1),
                         typedField("Credit_ReturnToStock", FieldType::YesNo),
                         typedField("Cost", FieldType::Currency),
                         typedField("NetCost", FieldType::Currency),
                         typedField("BaseCost", FieldType::Currency, 0),
                         typedField("AvgCost", FieldType::Currency, 0),
                         typedField("Invoice_Cost", FieldType::Currency, 0),
                         typedField("Taxable", FieldType::YesNo),
                         typedField("Tax_State", FieldType::Currency),
                         typedField("Tax_County", FieldType::Currency),
                         typedField("Tax_City", FieldType::Currency),
                         typedField("Tax_Info", FieldType::Long),
                         typedField("OTP_State_Code", FieldType::Byte, 0),
                         typedField("OTP_County_Code", FieldType::Byte, 0),
                         typedField("OTP_City_Code", FieldType::Byte, 0),
                         typedField("GL_Special", FieldType::Byte, 0),
                         typedField("Sales_Cat", FieldType::Byte, 0),
                         typedField("OTP_Level", FieldType::Byte, 0),
                         typedField("TaxCalcType_State", FieldType::Byte, 0),
                         typedField("TaxCalcType_County", FieldType::Byte, 0),
                         typedField("TaxCalcType_City", FieldType::Byte, 0),
                         // the truck a route sale was shipped from; 0 for the daily update's lines
                         typedField("WarehouseID", FieldType::Long, 0)},
                        {indexOn("C_Number", "C_Number"), indexOn("Item_Number", "Item_Number"),
                         db::IndexDef{QStringLiteral("CustomerItemDate"),
                                      {QStringLiteral("C_Number"), QStringLiteral("Item_Number"),
                                       QStringLiteral("Invoice_Date")},
                                      false,
                                      false},
                         indexOn("Invoice_Number", "Invoice_Number"),
                         // the route transfer's load of a truck's sales by date
                         db::IndexDef{QStringLiteral("WarehouseDate"),
                                      {QStringLiteral("WarehouseID"), QStringLiteral("Invoice_Date")},
                                      false,
                                      false}}};
}

namespace
{

// Gives a null variant for a null or empty flag, so that packTaxInfo can tell a missing flag,
// which adds no digit, from a 0, which adds the digit 0.
QVariant flagDigit(const QVariant& flag)
{
    if (flag.isNull() || flag.toString().isEmpty()) return {};
    return value::toLong(flag, 0);
}

// An empty code becomes 0 and a negative one its size, in the run's own copy, as packing leaves it.
QString packedCode(const QVariant& code)
{
    // Padding to two digits keeps each code in its own place in the number: 5 gives 05, -7 gives
    // 07 and a null gives 00.
    const QString text =
        common::zeroPadLeft(code.isNull() ? QVariant(0) : QVariant(std::abs(value::toLong(code, 0))), 2);
    // Padding does not shorten, so a code of 100 or more is still three characters long here.
    // Letting it through would push the digits after it out of place, so the posting of the line
    // stops instead.
    if (text.size() > 2)
        throw Error(err::Overflow,
                    QStringLiteral("Tax code %1 does not fit the item tracking tax information.").arg(text));
    return text;
}

// The numeric counterpart of packedCode: null or empty gives 0 and -7 gives 7. Both must treat a
// code alike, or the OTP code columns of a row would disagree with its Tax_Info.
QVariant normalisedCode(const QVariant& code)
{
    return code.isNull() || code.toString().isEmpty() ? 0 : std::abs(value::toLong(code, 0));
}

// Subtraction that stops at zero: 10.00 less 1.50 is 8.50, while 1.00 less 1.25 is 0 and not
// -0.25. An amount that is negative to begin with also ends at 0 unless the deduction is at least
// as negative.
Currency lessFloored(Currency amount, Currency less)
{
    const Currency r = amount - less;
    return r < Currency() ? Currency() : r;
}

// The line fields that hold one kind of tax for state, county and city, and the level recorded
// when that kind is the one found.
struct TaxGroup {
    const char* state;
    const char* county;
    const char* city;
    int level;
};

// Searched from the top, and the first group with an amount wins, so the order decides: a line
// with both cigarette tax and Other_Tax01 amounts is recorded at level 6 with the cigarette
// amounts.
constexpr std::array<TaxGroup, 6> kTaxGroups{{
    {"Cigarette_Tax_State", "Cigarette_Tax_County", "Cigarette_Tax_City", 6},
    {"Other_Tax01_State", "Other_Tax01_County", "Other_Tax01_City", 1},
    {"Other_Tax02_State", "Other_Tax02_County", "Other_Tax02_City", 2},
    {"Other_Tax03_State", "Other_Tax03_County", "Other_Tax03_City", 3},
    {"Other_Tax04_State", "Other_Tax04_County", "Other_Tax04_City", 4},
    {"Other_Tax05_State", "Other_Tax05_County", "Other_Tax05_City", 5},
}};

} // namespace

// Joins the parts as text and reads the result as a number. With level 1, codes 5, 12 and 0 and
// flags 1 and 0 under model 0, the parts 1, 05, 12, 00, 1 and 0 give 105120010. Under a model
// other than 0 and 1 the codes are left out, and the same input gives 110.
qint64 packTaxInfo(int level, const QVariant& stateCode, const QVariant& countyCode, const QVariant& cityCode,
                   const QVariant& taxAddedToPrice, const QVariant& taxAddedToCost, int otpTaxModel)
{
    QString text = QString::number(level);
    if (otpTaxModel == 0 || otpTaxModel == 1)
        text += packedCode(stateCode) + packedCode(countyCode) + packedCode(cityCode);
    // The price flag comes before the cost flag. An empty one shortens the number by a digit, so
    // its length is not fixed.
    for (const QVariant& flag : {taxAddedToPrice, taxAddedToCost}) {
        const QVariant digit = flagDigit(flag);
        if (!digit.isNull()) text += QString::number(digit.toInt());
    }
    // Leading zeros vanish in the conversion: level 0 with the codes 05, 12, 00 and the flags 1
    // and 0 reads as 5120010.
    return text.toLongLong();
}

// Fills posted before it builds the row, and changes the tax codes in invoice only after they have
// been packed. When a code is refused, the exception leaves with invoice as it was, though posted
// already holds this line's values.
db::Row itemTrackingRow(const db::Row& line, TrackingInvoice& invoice, const QString& pricingOption,
                        int otpTaxModel, PostedLine& posted)
{
    using namespace rowValue;
    const bool cigarette = whole(line, QStringLiteral("Sales_Category")) == 1;
    const QString delivery = text(line, QStringLiteral("Delivery_Code"));
    // Only the address is kept, so the order line must outlive every use of posted.
    posted.line = &line;
    // This is the price before any off-invoice amount. The row's Price may be lowered further
    // down, but the later steps that read posted still get the full one.
    posted.price = cigarette && pricingOption == QLatin1String("OKL")
                       ? money(line, QStringLiteral("Price_Reference"))
                       : money(line, QStringLiteral("Price"));
    db::Row r;
    r.set(QStringLiteral("C_Number"), invoice.cNumber);
    r.set(QStringLiteral("Promo_Number"), line.value(QStringLiteral("Promo_Number")));
    r.set(QStringLiteral("Item_Number"), line.value(QStringLiteral("Item_Number")));
    if (cigarette && delivery.compare(QLatin1String("U"), Qt::CaseInsensitive) == 0) {
        // Cartons from single units. A line without a pack size cannot be converted and posts 0, as an
        // empty quotient does; line entry never lets such a line through.
        const double pack = number(line, QStringLiteral("Pack"));
        // With a pack size of 10, 25 units become 2.5 cartons. The test for 0 comes first because
        // a floating-point division by zero would give infinity or no number at all.
        posted.quantity =
            pack == 0 ? 0 : common::roundCents(number(line, QStringLiteral("Quantity_Shipped")) / pack);
        r.set(QStringLiteral("Quantity_Shipped"), posted.quantity);
        r.set(QStringLiteral("Quantity_Ordered"), posted.quantity);
    } else {
        posted.quantity = number(line, QStringLiteral("Quantity_Shipped"));
        r.set(QStringLiteral("Quantity_Shipped"), line.value(QStringLiteral("Quantity_Shipped")));
        r.set(QStringLiteral("Quantity_Ordered"), line.value(QStringLiteral("Quantity_Ordered")));
    }
    // An invalid date is stored as null instead of as an empty string.
    r.set(QStringLiteral("Invoice_Date"),
          invoice.invoiceDate.isValid() ? QVariant(invoice.invoiceDate.toString(Qt::ISODate)) : QVariant());
    r.set(QStringLiteral("Invoice_Number"), invoice.invoiceNumber);
    r.set(QStringLiteral("Delivery_Code"), line.value(QStringLiteral("Delivery_Code")));
    r.set(QStringLiteral("Credit_ReturnToStock"), line.value(QStringLiteral("Credit_ReturnToStock")));

    const Currency offPrice = money(line, QStringLiteral("OffInvoice_Amount"));
    const Currency offCost = money(line, QStringLiteral("OffInvoice_Cost"));
    // One non-zero amount is enough to enter this branch, where the price and all three costs go
    // through the floor at zero. With neither, the costs are copied as they stand, so a null cost
    // stays null.
    if (offPrice != Currency() || offCost != Currency()) {
        r.set(QStringLiteral("Price"), lessFloored(posted.price, offPrice).toVariant());
        for (const char* cost : {"Cost", "NetCost", "BaseCost"})
            r.set(QLatin1String(cost), lessFloored(money(line, QLatin1String(cost)), offCost).toVariant());
    } else {
        r.set(QStringLiteral("Price"), posted.price.toVariant());
        for (const char* cost : {"Cost", "NetCost", "BaseCost"})
            r.set(QLatin1String(cost), line.value(QLatin1String(cost)));
    }
    r.set(QStringLiteral("AvgCost"), line.value(QStringLiteral("AvgCost")));
    r.set(QStringLiteral("Invoice_Cost"), line.value(QStringLiteral("Invoice_Cost")));
    r.set(QStringLiteral("Taxable"), line.value(QStringLiteral("Taxable")));

    // These stay 0 when no tax group has an amount, so the row then gets zeros in its three tax
    // columns.
    double amounts[3] = {0, 0, 0};
    int level = 0;
    // Model 2 reads its amounts from the line's own OTP fields and leaves the level at 0, so
    // Tax_Info holds just the flags: 1 and 1 give 11.
    if (otpTaxModel == 2) {
        amounts[0] = number(line, QStringLiteral("OTP_Amount_State"));
        amounts[1] = number(line, QStringLiteral("OTP_Amount_County"));
        amounts[2] = number(line, QStringLiteral("OTP_Amount_City"));
    } else {
        bool found = false;
        for (const TaxGroup& g : kTaxGroups) {
            const double a[3] = {number(line, QLatin1String(g.state)), number(line, QLatin1String(g.county)),
                                 number(line, QLatin1String(g.city))};
            // A group is passed over only when all three amounts are 0. A city amount alone is
            // enough to select it, and state and county are then recorded as 0.
            if (a[0] == 0 && a[1] == 0 && a[2] == 0) continue;
            std::copy(a, a + 3, amounts);
            level = g.level;
            found = true;
            break;
        }
        if (!found) {
            const int otpLevel = whole(line, QStringLiteral("OTP_Level"));
            // With no amounts to go by, the level comes from the line: an OTP_Level of 3 gives 3,
            // while 0 or 7 falls back to 6 for a cigarette line and to 0 for any other.
            level = otpLevel != 0 && otpLevel < 6 ? otpLevel : cigarette ? 6 : 0;
        }
    }
    const qint64 taxInfo = packTaxInfo(level, invoice.stateCode, invoice.countyCode, invoice.cityCode,
                                       line.value(QStringLiteral("TaxAddedToPrice")),
                                       line.value(QStringLiteral("TaxAddedToCost")), otpTaxModel);
    // Must follow the packing, which may throw. Repeating this for the next line changes nothing,
    // because a code already turned into 0 or its size packs to the same two digits.
    if (otpTaxModel == 0 || otpTaxModel == 1) {
        invoice.stateCode = normalisedCode(invoice.stateCode);
        invoice.countyCode = normalisedCode(invoice.countyCode);
        invoice.cityCode = normalisedCode(invoice.cityCode);
    }
    r.set(QStringLiteral("Tax_State"), amounts[0]);
    r.set(QStringLiteral("Tax_County"), amounts[1]);
    r.set(QStringLiteral("Tax_City"), amounts[2]);
    r.set(QStringLiteral("Tax_Info"), taxInfo);
    // Under models 0 and 1 these are the values just normalised; under the others the invoice's
    // codes go in as they came.
    r.set(QStringLiteral("OTP_State_Code"), invoice.stateCode);
    r.set(QStringLiteral("OTP_County_Code"), invoice.countyCode);
    r.set(QStringLiteral("OTP_City_Code"), invoice.cityCode);
    // Only a value the byte can hold; anything else leaves the field at its 0.
    const QVariant gl = line.value(QStringLiteral("GL_Special"));
    // The fallback -1 lies outside the byte's range, so a value that is no number ends at 0 just
    // as 256 does.
    const int glValue = value::toLong(gl, -1);
    r.set(QStringLiteral("GL_Special"),
          !gl.isNull() && glValue >= 0 && glValue <= 255 ? QVariant(glValue) : QVariant(0));
    r.set(QStringLiteral("Sales_Cat"), line.value(QStringLiteral("Sales_Category")));
    r.set(QStringLiteral("OTP_Level"), line.value(QStringLiteral("OTP_Level")));
    for (const char* calc : {"TaxCalcType_State", "TaxCalcType_County", "TaxCalcType_City"})
        r.set(QLatin1String(calc), line.value(QLatin1String(calc)));
    r.set(QStringLiteral("WarehouseID"), 0); // sold from the warehouse, not from a truck
    return r;
}

} // namespace kx::posting
