/*
 * Prints one text line per item record for the layouts that set out their own columns. handles
 * tells whether the current layout has such a line; print picks the method by m_x2, and that
 * method joins its columns and passes a single string to printLine. Some columns come ready in
 * OwnLineValues, others are formatted again from the record because the layout wants another width
 * or mask. Layouts 18, 19 and 20 also add to the printer's carry as they print, so a record
 * printed twice is counted twice.
 */
#include "textinvoice/text_invoice_own_lines.h"

#include "common/money.h"
#include "common/text.h"
#include "orders/order_context.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/session.h"
#include "textinvoice/text_invoice.h"
#include "textinvoice/text_invoice_layouts.h"

#include <cmath>

namespace kx::textinvoice
{

namespace
{
namespace own
{

constexpr int kDivisionByZero = 11;
const QString kPriceMask = QStringLiteral("###0.00");
// The part after the semicolon serves negative amounts. The blank ending the first part stands
// where the closing parenthesis would be, which keeps the decimal points in line: 12.5 gives
// "12.50 " and -12.5 gives "(12.50)".
const QString kAmountMask = QStringLiteral("####0.00 ;(###0.00)");
const QString kGroupedAmountMask = QStringLiteral("#,##0.00 ;(###0.00)");

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString textOf(const db::Row& row, const char* name)
{
    const QVariant v = row.value(QString::fromLatin1(name));
    return v.isNull() ? QString() : value::toText(v);
}

double numberOf(const db::Row& row, const char* name)
{
    return rowValue::number(row.value(QString::fromLatin1(name)));
}

// A whole number of cents through padLeft to the width (never cut).
QString centsText(double amount, int width)
{
    // The amount becomes whole cents before it is padded: 12.34 at width 7 gives "   1234". toLong
    // rounds halves to even, so 0.125 makes 12.5 cents and prints as 12.
    return common::padLeft(QString::number(value::toLong(amount * 100)), width);
}

// The first n characters of a text, trimmed and padded back to n on the left.
QString firstPaddedLeft(const QString& text, int n)
{
    // The cut comes before the trim: "12 oz" with n = 3 is cut to "12 ", trimmed to "12" and
    // padded to " 12".
    return common::padLeft(common::trimBlanks(text.left(n)), n);
}

} // namespace own
} // namespace

// The layout choice is copied once, so the printer's state must hold its layout before this object
// is made; print does not look at it again. m_p is a reference, so the printer must outlive the
// object.
OwnItemLines::OwnItemLines(TextInvoicePrinter& printer)
    : m_p(printer), m_x2(printer.state().invoice_xtras2), m_layout20(printer.state().layoutFlag(20))
{
}

OwnItemLines::~OwnItemLines() = default;

// With invoice_xtras2 at 7, invoice_xtras3 alone decides and the range test on invoice_xtras is
// not reached. A base other than 2 is refused whatever the other values are.
bool OwnItemLines::handles() const
{
    const TextInvoiceState& st = m_p.state();
    if (st.layout.base != 2) return false;
    if (st.invoice_xtras2 == 7) return st.invoice_xtras3 == 7; // layouts 19 and 20, not 17
    return st.invoice_xtras >= 8 && st.invoice_xtras <= 14;
}

void OwnItemLines::print(const db::Row& row, const OwnLineValues& v)
{
    // A value outside 7 to 14 prints nothing and raises no error, so a caller has to ask handles
    // to learn that no line will appear.
    switch (m_x2) {
    case 7:
        return layout19or20(row, v, m_layout20);
    case 8:
        return layout18(row, v);
    case 9:
        return layout21(row, v);
    case 10:
        return layout23(row, v);
    case 11:
        return layout24(row, v);
    case 12:
        return layout25(row, v);
    case 13:
        return layout26(row, v);
    case 14:
        return layout27(row, v);
    default:
        return;
    }
}

// Layout 18 prints its prices in cents without a decimal point and keeps the three running totals.
void OwnItemLines::layout18(const db::Row& row, const OwnLineValues& v)
{
    // A quantity too wide for its 3 columns shows asterisks rather than its last digits.
    const QString qtyText = amountField(v.quantity, QStringLiteral("#######0"), 3);
    const QString upcText = common::padRight(own::textOf(row, "UPC_Number").left(10), 10);
    const QString retail1Text = own::centsText(own::numberOf(row, "Retail1"), 7);
    const double retail = own::numberOf(row, "Retail");
    const QString retailText = own::centsText(retail, 7);
    const QString taxFlag =
        rowValue::flag(row, QStringLiteral("Taxable")) ? QStringLiteral("TX ") : own::spaces(3);
    const double reference = own::numberOf(row, "Price_Reference");
    TextInvoiceCarry& c = m_p.carry();
    // Retail is multiplied by the pack, the two prices below are not: a retail of 1.99, a pack of
    // 12 and a quantity of 2 add 47.76. The totals take unrounded products, while the printed
    // extension is rounded to whole cents.
    c.Telxon_TotalRetail += retail * own::numberOf(row, "Pack") * v.quantity;
    c.Telxon_TotalPrice += v.price * v.quantity;
    c.Telxon_TotalRefPrice += reference * v.quantity;
    const QString priceText = own::centsText(reference, 6);
    const std::int32_t amount = value::toLong(reference * v.quantity * 100);
    // A credit shows no minus sign: -500 cents print as "    500CR", two characters longer than
    // the same charge. The value is widened to 64 bits before the sign is turned, because the
    // lowest 32-bit number has no positive counterpart.
    const QString extField =
        amount < 0 ? common::padLeft(QString::number(-std::int64_t(amount)), 7) + QStringLiteral("CR")
                   : common::padLeft(QString::number(amount), 7);
    m_p.printLine(qtyText + v.unitMark + common::zeroPadLeft(row.value(QStringLiteral("Item_Number")), 6) +
                  own::spaces(1) + v.descText + upcText + retail1Text + retailText + taxFlag + qtyText +
                  priceText + extField);
}

QString OwnItemLines::priceMark(const db::Row& row, double price)
{
    const Settings& s = m_p.session().settings;
    if (s.lastPriceOnInvoice) {
        // Prepared at the first line that needs it; later lines only bind another item and run it
        // again. With the option off no query is made.
        if (!m_lastSale)
            m_lastSale.emplace(m_p.session().mainDb(),
                               QStringLiteral("SELECT C_Number, Item_Number, Invoice_Date, Price "
                                              "FROM Item_Tracking WHERE C_Number = :customer "
                                              "AND Item_Number = :item ORDER BY Invoice_Date DESC LIMIT 1"));
        m_lastSale->bind(QStringLiteral(":customer"), m_p.order().order.currentCustomer)
            .bind(QStringLiteral(":item"), row.value(QStringLiteral("Item_Number")))
            .exec();
        // At most one row comes back, the one with the newest Invoice_Date. Among several with the
        // same date the query does not fix which one that is.
        const bool sold = m_lastSale->next();
        const Currency lastPrice =
            sold ? rowValue::money(m_lastSale->value(QStringLiteral("Price"))) : Currency();
        // The price has been read out above, so the result can be ended here; the statement itself
        // stays for the next line.
        m_lastSale->finish();
        if (!sold) return QStringLiteral("|N|");
        return lastPrice != Currency::fromDouble(price) ? QStringLiteral("|*|") : QStringLiteral("| |");
    }
    // The last day counts: with lastPriceDays at 7, a change on the 1st is marked up to and
    // including the 8th. A record without a valid date gets the empty mark.
    const QDate changed = rowValue::date(row, QStringLiteral("Date_LastChange"));
    return changed.isValid() && changed.addDays(s.lastPriceDays) >= m_p.today ? QStringLiteral("|*|")
                                                                              : QStringLiteral("| |");
}

// Layout 19 shows the regular price and the amount at it, layout 20 the price; both mark the line
// against the customer's last purchase or the item's last price change.
void OwnItemLines::layout19or20(const db::Row& row, const OwnLineValues& v, bool layout20)
{
    const bool otherTax = own::numberOf(row, "Other_Tax01_State") != 0 ||
                          own::numberOf(row, "Other_Tax01_County") != 0 ||
                          own::numberOf(row, "Other_Tax01_City") != 0;
    const QString otpMark = layout20 ? QString() : otherTax ? QStringLiteral("|T|") : QStringLiteral("| |");
    const QString mark = priceMark(row, v.price);
    const double reference = own::numberOf(row, "Price_Reference");
    // The choice steers the totals too. With a price of 10, a reference of 12 and a quantity of 3,
    // layout 19 adds 30 to Telxon_TotalPrice and 36 to Telxon_TotalRefPrice, while layout 20 adds
    // 30 to both.
    const double shown = layout20 ? v.price : reference;
    const double amount = shown * v.quantity;
    TextInvoiceCarry& c = m_p.carry();
    c.Telxon_TotalPrice += v.price * v.quantity;
    c.Telxon_TotalRefPrice += amount;
    const QString priceText = amountField(shown, own::kPriceMask, 7);
    const QString extField = amountField(amount, own::kAmountMask, 9);
    // For this invoice type a 14-column UPC is printed and both marks are left out. The totals
    // were added above, so they come out the same for either form of the line.
    if (m_p.order().order.overrideInvoiceType == 1) {
        const QString upcText = common::padLeft(row.value(QStringLiteral("UPC_Number")), 14);
        if (layout20)
            m_p.printLine(v.itemText + own::spaces(2) + v.descText + v.qtyText + v.unitMark + upcText +
                          priceText + v.taxFlag + own::spaces(1) + extField);
        else
            m_p.printLine(v.qtyText + v.unitMark + own::spaces(2) + v.descText + upcText + own::spaces(3) +
                          priceText + v.taxFlag + own::spaces(1) + extField);
        return;
    }
    if (layout20)
        m_p.printLine(v.itemText + own::spaces(2) + v.descText + v.qtyText + v.unitMark + own::spaces(3) +
                      otpMark + own::spaces(3) + priceText + v.taxFlag + own::spaces(3) + mark +
                      own::spaces(3) + extField);
    else
        m_p.printLine(v.qtyText + v.unitMark + own::spaces(2) + v.descText + own::spaces(3) + otpMark +
                      own::spaces(3) + priceText + v.taxFlag + own::spaces(3) + mark + own::spaces(3) +
                      extField);
}

void OwnItemLines::layout21(const db::Row& row, const OwnLineValues& v)
{
    QString upcText = common::padRight(own::textOf(row, "UPC_Number").left(12), 12);
    // A UPC of ten zeros prints as blanks. The compared text ends in two blanks because the UPC
    // has just been padded to 12, so the test has to follow the padding.
    upcText = upcText == QStringLiteral("0000000000  ") ? own::spaces(12) : common::zeroPadLeft(upcText, 12);
    // The price is left-set in this layout.
    const QString qtyAtPrice =
        common::padLeft(value::formatNumber(v.quantity, QStringLiteral("#######0")), 9) +
        QStringLiteral(" @ $") + v.priceText;
    m_p.printLine(common::padRight(v.descText, 31) + upcText + own::spaces(1) + qtyAtPrice + own::spaces(3) +
                  v.extField);
}

void OwnItemLines::layout23(const db::Row& row, const OwnLineValues& v)
{
    const QString altDesc = own::textOf(row, "AltDesc");
    const QString altItemText = common::trimBlanks(altDesc).isEmpty()
                                    ? common::padRight(row.value(QStringLiteral("Item_Number")), 10)
                                    : common::padRight(altDesc.left(10), 10);
    const QString qtyText = amountField(v.quantity, QStringLiteral("####0"), 5);
    // A unit retail of 0 or less leaves the column blank. The mask requires no digit before the
    // point, so 0.99 shows as .99.
    const QString retailText =
        v.unitRetail > 0 ? amountField(v.unitRetail, QStringLiteral("###.00"), 6) : own::spaces(6);
    m_p.printLine(altItemText + qtyText + own::spaces(2) + common::padRight(v.descText, 31) + v.sizeText +
                  v.priceText + v.taxFlag + amountField(v.extension, own::kGroupedAmountMask, 9) +
                  retailText);
}

void OwnItemLines::layout24(const db::Row& row, const OwnLineValues& v)
{
    const QString qtyText = amountField(v.quantity, QStringLiteral("####0"), 5);
    const QString sizeText = own::firstPaddedLeft(own::textOf(row, "Size"), 3);
    const QString retailText =
        v.unitRetail > 0 ? amountField(v.unitRetail, QStringLiteral("###.00"), 6) : own::spaces(6);
    const double pack = own::numberOf(row, "Pack");
    // Tested by hand because dividing a double by 0 gives infinity or NaN rather than an error.
    // The throw comes before printLine, so nothing of this line is printed.
    if (pack == 0) throw Error(own::kDivisionByZero, QStringLiteral("Division by zero"));
    const double unitPrice = common::roundCents(v.price / pack);
    const double retail = own::numberOf(row, "Retail");
    // Uses the unit price already rounded to cents: a price of 10 and a pack of 3 give 3.33, and
    // with a retail of 5.00 the margin is 1.67 / 5.00 = 0.334, rounded to 0.33. Without a retail
    // it is 0, which prints as blanks.
    const double margin = retail != 0 ? common::roundCents((retail - unitPrice) / retail) : 0;
    // The retailer's margin as a fraction: .33 for a third.
    const QString marginFraction =
        margin <= 0 ? own::spaces(3) : value::formatNumber(margin, QStringLiteral(".00")).right(3);
    m_p.printLine(m_p.state().MY_MARGIN + qtyText + sizeText + own::spaces(1) +
                  common::padRight(v.descText, 31) + v.packText + retailText +
                  amountField(unitPrice, own::kPriceMask, 7) + own::spaces(3) + v.priceText + v.taxFlag +
                  own::spaces(3) + amountField(v.extension, own::kGroupedAmountMask, 9) + own::spaces(1) +
                  marginFraction);
}

void OwnItemLines::layout25(const db::Row& row, const OwnLineValues& v)
{
    const QString qtyText = amountField(v.quantity, QStringLiteral("####0"), 5);
    // This layout never marks a unit sale.
    const QString sizeText =
        own::spaces(1) + common::padRight(common::trimBlanks(own::textOf(row, "Size").left(3)), 3);
    m_p.printLine(m_p.state().MY_MARGIN + qtyText + own::spaces(2) + v.itemText + sizeText + own::spaces(1) +
                  common::padRight(v.descText, 31) + own::spaces(7) + v.priceText + v.taxFlag +
                  own::spaces(9) + amountField(v.extension, own::kGroupedAmountMask, 9));
}

void OwnItemLines::layout26(const db::Row& row, const OwnLineValues& v)
{
    const bool byUnit = v.code == QLatin1String("U");
    const QString unitMark = byUnit ? QStringLiteral(" U ") : own::spaces(3);
    // Six columns either way: a pack of 12 and a size of "16 OZ" give "12/16 OZ", cut to "12/16 ",
    // and "6/1LB" is filled up with one blank.
    const QString sizeText = byUnit ? QStringLiteral("EACH  ")
                                    : common::padRight((own::textOf(row, "Pack") + QLatin1Char('/') +
                                                        common::trimBlanks(own::textOf(row, "Size")))
                                                           .left(6),
                                                       6);
    m_p.printLine(own::spaces(3) + m_p.state().MY_MARGIN +
                  amountField(v.quantity, QStringLiteral("###0"), 4) + unitMark + v.itemText +
                  own::spaces(1) + common::padRight(v.descText, 32) + sizeText + own::spaces(2) +
                  v.retailText + own::spaces(1) + v.priceText + v.taxFlag +
                  amountField(v.extension, own::kGroupedAmountMask, 9));
}

void OwnItemLines::layout27(const db::Row& row, const OwnLineValues& v)
{
    const QString unitMark = v.code == QLatin1String("U") ? QStringLiteral(" U ") : own::spaces(3);
    // The whole description: a long one pushes the rest of the line.
    const QString descText = common::padRight(common::trimBlanks(own::textOf(row, "Description")), 50);
    // The price is formatted here from v.price, not taken from v.priceText; 999.99 is the widest
    // that fits its six columns.
    m_p.printLine(own::spaces(3) + m_p.state().MY_MARGIN +
                  amountField(v.quantity, QStringLiteral("###0"), 4) + unitMark + own::spaces(11) +
                  v.itemText + own::spaces(11) + descText +
                  amountField(v.price, QStringLiteral("##0.00"), 6) + v.taxFlag + own::spaces(6) +
                  amountField(v.extension, own::kGroupedAmountMask, 9));
}

} // namespace kx::textinvoice
