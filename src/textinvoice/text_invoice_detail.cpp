/*
 * Prints the header and the item lines of a text invoice and fills the table of printing steps
 * with the standard ones. The detail pass clears the running totals in the shared invoice state,
 * then takes the rows once: it adds a row to the totals, formats its values, prints it in the form
 * the layout calls for and advances the line count. The footer reads those totals afterwards, so
 * the detail has to run before it. The header is either a layout's own opening block or the
 * standard one, followed by the message, the rules and the column heading. Fields are fitted to
 * fixed widths throughout, because columns line up only by character count.
 */
#include "textinvoice/text_invoice_detail.h"

#include "common/money.h"
#include "common/text.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "session/session.h"
#include "textinvoice/text_invoice.h"
#include "textinvoice/text_invoice_balance.h"
#include "textinvoice/text_invoice_base1.h"
#include "textinvoice/text_invoice_base2.h"
#include "textinvoice/text_invoice_footer.h"
#include "textinvoice/text_invoice_openings.h"
#include "textinvoice/text_invoice_own_lines.h"

#include <cmath>
#include <initializer_list>

namespace kx::textinvoice
{

namespace
{

constexpr int kDivisionByZero = 11;
// Positive amounts end in a blank that matches the closing bracket of negative ones, so 12.50 and
// (12.50) line up. That blank may be given up when a field is too narrow.
const QString kAmountMask = QStringLiteral("####0.00 ;(###0.00)");
const QString kPriceMask = QStringLiteral("###0.00");

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

bool isOneOf(int n, std::initializer_list<int> values)
{
    for (int v : values)
        if (n == v) return true;
    return false;
}

QString rowText(const db::Row& row, const QString& name)
{
    // A null field reads as empty text, which callers take to mean that there is nothing to print.
    const QVariant v = row.value(name);
    return v.isNull() ? QString() : value::toText(v);
}

// A field the totals cannot do without.
QVariant requiredValue(const db::Row& row, const QString& name)
{
    const QVariant v = row.value(name);
    // Text made up of blanks counts as null too. The error ends the pass, since a total built
    // without the quantity, category or level would be wrong without any sign of it.
    if (v.isNull() || (v.typeId() == QMetaType::QString && common::trimBlanks(v.toString()).isEmpty()))
        throw Error(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return v;
}

void needSlot(int slot, int last)
{
    // The last slot is included in the range. This must run before a number read from a row is
    // used as an array index.
    if (slot < 0 || slot > last)
        throw Error(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// The last characters of a value right-set into the width.
QString lastRightSet(const QVariant& v, int width)
{
    const QString text = v.isNull() ? QString() : value::toText(v);
    // The end of an over-long value is kept and not its beginning: a pack of "12345" in 4
    // characters prints as "2345", and "12" prints as "  12".
    return text.right(width).rightJustified(width, QLatin1Char(' '));
}

// An amount left-set into the width, with the same overflow rule as amountField.
QString amountLeftSet(double value, const QString& mask, int width)
{
    QString text = value::formatNumber(value, mask);
    // A trailing blank left by the mask is dropped first, as losing it costs no digit. If the text
    // is still too long it becomes asterisks, because a cut amount would read as a different one:
    // 12345.6 in 7 characters prints as "*******".
    if (text.size() > width && text.endsWith(QLatin1Char(' '))) text.chop(1);
    if (text.size() > width) return QString(width, QLatin1Char('*'));
    return text.leftJustified(width, QLatin1Char(' '));
}

QString upcField(const QVariant& upc)
{
    const QString text = common::padRight(upc.isNull() ? QString() : value::toText(upc).left(12), 12);
    // Ten zeros stand for an item without a code and print as blanks. The comparison is made after
    // padding, hence the two blanks in the text; twelve zeros do not match and print as they are.
    return text == QStringLiteral("0000000000  ") ? spaces(12) : text;
}

// The values one detail line prints from.
struct LineValues {
    double quantity = 0;
    int category = 0;
    QString code; // Delivery_Code
    QString qtyText, unitMark, itemText, descText, packText, locText, sizeText;
    double price = 0;
    // The net price and the unit retail are what remains after the off-invoice allowance, while
    // price stays as it is on the row. The net price goes into the margin and is not printed.
    double netPrice = 0;
    double unitRetail = 0;
    // The retail value of what one price buys: a whole pack, or a single unit when the delivery
    // code is U.
    double retailExt = 0;
    bool allowance = false;
    double offInvoice = 0;
    QString retailText, marginText, priceText, refPriceText;
    double extension = 0;
    double refExtension = 0;
    QString extField, taxFlag, lineMessage;
};

// Made for one pass over the detail rows. The layout numbers are read once at construction and
// must not change while it runs; the totals go straight into the shared state, where they outlive
// the pass.
class DetailPass
{
public:
    DetailPass(TextInvoicePrinter& p, int base)
        : m_p(p), m_st(p.state()), m_base(base), m_x1(m_st.invoice_xtras), m_x2(m_st.invoice_xtras2),
          m_x3(m_st.invoice_xtras3), m_ownLines(p)
    {
    }

    void run()
    {
        setUp();
        for (const db::Row& row : m_p.sources().rDet) {
            // This call also adds the row to the totals, so it must run once for a row and before
            // the row is printed. A base layout that none of the branches below covers still gets
            // its totals but prints no item lines.
            LineValues v = lineValues(row);
            int linesNeeded = 0;
            if (m_base == 1 || m_base == 2)
                linesNeeded = printItem(row, v);
            else if (m_base == 11)
                linesNeeded = printLayout11(row, v);
            else if (m_base >= 3 && m_base <= 7)
                linesNeeded = printBaseItem(row, v);
            // This has to follow the printing, because it moves the previous category on to this
            // row while the print code still needs the old one.
            loopTail(row, v, linesNeeded);
        }
        closingLine();
    }

private:
    bool base2() const { return m_base == 2; }

    void setUp()
    {
        // The extra indent is put in front of the allowance amounts in printUnderItem(), for the
        // layouts whose item lines are wider.
        m_detailIndent = m_base == 1 && m_x1 == 3              ? spaces(10)
                         : base2() && m_x1 >= 11 && m_x1 <= 14 ? spaces(12)
                                                               : QString();
        m_st.arrayCount = 0;
        // The counters are added to line by line and live in the shared state, so without this
        // reset a second print of the same invoice would double them.
        m_st.tPieces.fill(0);
        m_st.tPiecesCig = m_st.tPiecesNonCig = m_st.tReturns01 = m_st.tReturnsOther = 0;
        m_st.NYS_PrepaidInvoiceTotal = Currency();
        m_st.categoryQuantity.fill(0);
        m_st.otherTaxTotals.fill(Currency());
        // A reprint must not add the other taxes a second time.
        m_st.otherTaxStateTotal.fill(Currency());
        m_st.otherTaxCountyTotal.fill(Currency());
        m_st.otherTaxCityTotal.fill(Currency());
        // The value -1 means that no line has been seen yet; addTotals() replaces it with the
        // first line's category.
        m_st.previousCategory = -1;
    }

    void addTotals(const db::Row& row, LineValues& v)
    {
        // Quantity, category and delivery code are stored in the line values here because the rest
        // of lineValues() depends on them.
        v.quantity = rowValue::number(requiredValue(row, QStringLiteral("Quantity_Shipped")));
        v.category = rowValue::whole(requiredValue(row, QStringLiteral("Sales_Category")));
        v.code = rowText(row, QStringLiteral("Delivery_Code"));
        const bool byUnit = v.code == QLatin1String("U");
        // Lines marked M or D, whose messages say the goods came another way or earlier, stay out
        // of the category quantity. They still count in the piece totals below.
        if (v.code != QLatin1String("M") && v.code != QLatin1String("D")) {
            needSlot(v.category, 12);
            m_st.categoryQuantity[v.category] += v.quantity;
        }
        if (m_st.previousCategory == -1) m_st.previousCategory = v.category;
        // The level picks the slot of the other-tax total and may run from 0 to 51. Layout 26's
        // footer prints slots 1 to 5.
        const int level = rowValue::whole(requiredValue(row, QStringLiteral("OTP_Level")));
        needSlot(level, 51);
        const double otp = rowValue::number(row.value(QStringLiteral("OTP_Amount_State"))) +
                           rowValue::number(row.value(QStringLiteral("OTP_Amount_County"))) +
                           rowValue::number(row.value(QStringLiteral("OTP_Amount_City")));
        // The three amounts are per piece: 0.10 state and 0.05 county tax on 20 pieces add 3.00 to
        // the level.
        m_st.otherTaxTotals[level] += Currency::fromDouble(otp * v.quantity);
        const bool cigarettes = v.category == 1;
        // Returns are kept apart and not netted: cigarette lines of 10 and -2 leave 10 pieces and
        // -2 returns. The category quantity above does net them and holds 8.
        if (v.quantity < 0)
            (cigarettes ? m_st.tReturns01 : m_st.tReturnsOther) += v.quantity;
        else
            (cigarettes ? m_st.tPiecesCig : m_st.tPiecesNonCig) += v.quantity;
        // Unit lines are left out of these counts, and a category outside 1 to 12 is passed over
        // here without an error.
        if (!byUnit && v.category >= 1 && v.category <= 12) m_st.tPieces[v.category] += v.quantity;
    }

    QString quantityText(double quantity) const
    {
        // The first match decides, so the base layout tests come before those on the layout
        // numbers. Widths differ from 5 to 8 characters, and the item line and its indents are
        // built on them; changing one shifts the columns to its right.
        if (m_base == 3) return amountField(quantity, QStringLiteral("#####.0"), 7);
        if (m_base == 4) return amountField(quantity, QStringLiteral("####0"), 5);
        if (m_base == 5 || m_base == 7) return amountField(quantity, QStringLiteral("######.0"), 8);
        if ((m_base == 1 && m_x1 == 3) || m_x1 == 4)
            return amountField(quantity, QStringLiteral("#####.0"), 7);
        if (m_x2 == 6) return amountField(quantity, QStringLiteral("####0.0"), 7);
        if (isOneOf(m_x2, {1, 7, 8, 9, 10})) return amountField(quantity, QStringLiteral("#######0"), 8);
        return amountField(quantity, QStringLiteral("####0.00"), 8);
    }

    LineValues lineValues(const db::Row& row)
    {
        LineValues v;
        // This must come first, since it fills the quantity, category and delivery code read
        // below.
        addTotals(row, v);
        v.qtyText = quantityText(v.quantity);
        v.unitMark = v.code == QLatin1String("U") ? QStringLiteral("U ") : spaces(2);
        v.itemText = identifierField(row.value(QStringLiteral("Item_Number")), 6);
        // Base layouts 3 and 4 have narrower lines. The text is cut before it is padded, so it
        // takes up exactly this width.
        const int descWidth = m_base == 4 ? 24 : m_base == 3 ? 26 : 28;
        v.descText = common::padRight(rowText(row, QStringLiteral("Description")).left(descWidth), descWidth);
        v.packText = lastRightSet(row.value(QStringLiteral("Pack")), 4);
        v.locText = lastRightSet(row.value(QStringLiteral("Location")), 6);
        v.sizeText = common::padRight(row.value(QStringLiteral("Size")), 8);

        v.price = rowValue::number(row.value(QStringLiteral("Price")));
        const double retail = rowValue::number(row.value(QStringLiteral("Retail")));
        const double pack = rowValue::number(row.value(QStringLiteral("Pack")));
        v.offInvoice = rowValue::number(row.value(QStringLiteral("OffInvoice_Amount")));
        // An allowance needs both the setting and an amount on the row. With the setting off, the
        // row's amount changes neither the margin nor the retail.
        v.allowance = m_p.session().settings.offInvoiceAllowances && v.offInvoice != 0;
        v.netPrice = v.price;
        v.unitRetail = retail;
        if (v.allowance) {
            // The allowance is spread over the pack below, so a zero pack is stopped here with a
            // division error. Without an allowance nothing is divided by it, and a zero pack is
            // let through.
            if (pack == 0) throw Error(kDivisionByZero, QStringLiteral("Division by zero"));
            // With a price of 24.00, an allowance of 2.40, a pack of 12 and a retail of 2.99, the
            // net price is 21.60 and the unit retail 2.99 - 0.20 = 2.79. The printed price stays
            // 24.00, as the allowance gets a row of its own below the item.
            v.netPrice = v.price - v.offInvoice;
            v.unitRetail = retail - v.offInvoice / pack;
        }
        v.retailText = v.unitRetail > 0 ? amountField(v.unitRetail, QStringLiteral("#0.00"), 5) : spaces(5);
        // Continuing that example, 12 * 2.79 = 33.48 is set against the net price of 21.60 for the
        // margin. For a unit line the single retail is used.
        v.retailExt = v.code == QLatin1String("U") ? v.unitRetail : pack * v.unitRetail;
        v.marginText = retailMarginText(v.retailExt, v.netPrice);

        if (m_base == 3)
            v.priceText = amountField(v.price, kPriceMask, 6);
        else if (m_x1 == 9)
            v.priceText = amountLeftSet(v.price, kPriceMask, 7);
        else
            v.priceText = amountField(v.price, kPriceMask, 7);
        if (base2() && m_x1 == 5) {
            const double reference = rowValue::number(row.value(QStringLiteral("Price_Reference")));
            // The reference price is shown when it is higher than the price charged. Otherwise 7
            // blanks hold its column.
            v.refPriceText = reference > v.price ? amountField(reference, kPriceMask, 7) : spaces(7);
        }

        const double salesTax = rowValue::number(row.value(QStringLiteral("Sales_Tax")));
        // These layouts keep the sales tax out of the line amount. The last branch adds it once
        // and not per piece: 3 at 10.00 with a tax of 1.80 come to 31.80.
        if (base2() && (m_x2 == 1 || m_x2 == 10)) {
            v.extension = v.price * v.quantity;
        } else if (m_st.layoutFlag(22)) {
            v.extension = v.price * v.quantity;
            // The same quantity at the reference price, so that it can be set against the actual
            // amount; in other layouts it stays 0.
            v.refExtension = rowValue::number(row.value(QStringLiteral("Price_Reference"))) * v.quantity;
        } else {
            v.extension = v.price * v.quantity + salesTax;
        }
        // The prepaid tax is held per piece and is summed for every layout, though base layout 2's
        // footer adds it to the cigarette sales only when m_x2 is 6.
        m_st.NYS_PrepaidInvoiceTotal +=
            Currency::fromDouble(rowValue::number(row.value(QStringLiteral("Cig_PrepaidTax"))) * v.quantity);
        v.extField = amountField(v.extension, kAmountMask, m_base == 4 ? 7 : 9);
        v.taxFlag = rowValue::flag(row, QStringLiteral("Taxable")) ? QStringLiteral("T") : spaces(1);
        // The message is chosen from the quantity and the delivery code, and printItem() needs it
        // beforehand to know how many lines the item takes.
        v.lineMessage = lineMessage(v);
        return v;
    }

    QString lineMessage(const LineValues& v) const
    {
        // The first match wins, so a negative quantity reads as a credit whatever its delivery
        // code. A zero quantity without a code gets a message only in layouts 24 to 27.
        if (v.quantity < 0) return QStringLiteral("Above Item(s) : CREDIT");
        if (v.code == QLatin1String("D")) return QStringLiteral("Above Item Previously Delivered");
        if (v.code == QLatin1String("M"))
            return QStringLiteral("Above Item Was Delivered By Manufacturers Rep");
        if (v.code == QLatin1String("O")) return QStringLiteral("Above Item: Out of stock - Please Reorder");
        if (v.code == QLatin1String("F")) return QStringLiteral("Above Item(s) : FREE GOODS");
        if (v.code == QLatin1String("N")) return QStringLiteral("Above Item(s) : NO CHARGE");
        if (base2() && isOneOf(m_x2, {11, 12, 13}) && v.quantity == 0)
            return QStringLiteral("Above Item: OUT OF STOCK");
        if (base2() && m_x2 == 14 && v.quantity == 0) return QStringLiteral("*** OUT OF STOCK ***");
        return {};
    }

    // Category groups, the page break and the item line of base layouts 1 and 2, then the lines under
    // the item. Returns the lines the item took.
    int printItem(const db::Row& row, LineValues& v)
    {
        // The count has to agree with what printItemLine() and printUnderItem() print. Too low a
        // count would let an item run over the end of the page and put the line number out of
        // step.
        int linesNeeded = 1;
        // The value -1 means there is no earlier category, so the first item does not start with a
        // group separator.
        const bool changed = v.category != m_st.prevCat && m_st.prevCat != -1;
        if ((base2() && m_x2 == 1) || (base2() && m_x1 == 14) || (base2() && m_x2 == 6)) {
            // The flag is read again when the item line prints. The one line counted here is the
            // blank row between groups or, in layout 27, the total of the group just ended.
            m_st.printBlankLine = changed;
            if (changed) ++linesNeeded;
            m_st.prevCat = v.category;
        } else if (base2() && m_x1 == 5 && m_x2 == 5) {
            m_st.printCatTotalLine = changed;
            // The three lines are the category total with a blank row above and below it.
            if (changed) linesNeeded += 3;
            // At a change the total belongs to the group that has ended, so the old category must
            // be taken before prevCat moves on to the new one.
            m_st.currCat = changed ? m_st.prevCat : v.category;
            m_st.prevCat = v.category;
        }
        const QString promotion = rowText(row, QStringLiteral("Promotion"));
        const QString itemMessage = rowText(row, QStringLiteral("Item_Message"));
        const double deposit = rowValue::number(row.value(QStringLiteral("DepositAmount")));
        // These two layouts do not print promotions, so the promotion must not be counted either.
        const bool noPromotion = m_x2 == 13 || m_x2 == 14; // layouts 26 and 27
        if (!promotion.isEmpty() && !noPromotion) ++linesNeeded;
        // The allowance row carries the item message with it, so the two together take one line.
        if (!itemMessage.isEmpty() || v.allowance) ++linesNeeded;
        if (deposit != 0) ++linesNeeded;
        if (!v.lineMessage.isEmpty()) ++linesNeeded;
        // The room is asked for before anything prints, which keeps the group separator, the item
        // and the rows under it on one page.
        m_p.needLines(linesNeeded);

        printItemLine(row, v);
        printUnderItem(row, v, promotion, itemMessage, deposit);
        return linesNeeded;
    }

    void blankLineWhenNewGroup()
    {
        if (m_st.printBlankLine) m_p.printLine(spaces(1));
    }

    void printItemLine(const db::Row& row, LineValues& v)
    {
        TextInvoicePrinter& p = m_p;
        // The branches run from special to general, and the order matters where a layout matches
        // more than one of them. What none of them takes ends in the plain line of printLayout1().
        if (base2() && m_x1 == 2) {
            p.printLine(v.qtyText + v.unitMark + spaces(1) + v.locText + spaces(2) + v.packText + spaces(2) +
                        v.sizeText + spaces(1) + v.descText + v.itemText + spaces(3) + v.retailText +
                        spaces(1) + v.priceText + v.taxFlag + spaces(1) + v.extField);
        } else if (base2() && m_x1 == 5) {
            if (m_st.printCatTotalLine) {
                p.printLine(spaces(1));
                p.printLine(p.categoryTotalText(m_st.currCat));
                p.printLine(spaces(1));
            }
            p.printLine(v.qtyText + v.unitMark + v.itemText + spaces(1) + v.descText + v.packText +
                        spaces(1) + v.sizeText + v.retailText + spaces(1) + v.refPriceText + spaces(1) +
                        v.priceText + v.taxFlag + v.extField);
        } else if (base2() && (m_x2 == 1 || m_x2 == 7)) {
            // These layouts do not show the retail price. It must be blanked before ownValues()
            // copies the line for the own-line printer.
            v.retailText = spaces(2);
            blankLineWhenNewGroup();
            if (m_x2 == 7 && m_x3 == 7)
                m_ownLines.print(row, ownValues(v));
            else
                p.printLine(v.qtyText + v.unitMark + spaces(2) + v.descText + v.packText + spaces(4) +
                            v.sizeText + v.retailText + v.priceText + v.taxFlag + v.extField);
        } else if (base2() && m_x2 == 6) {
            // The prepaid tax is folded into the price shown, and the amount is worked out again
            // from it without the sales tax: 50.00 plus 3.00 prepaid prints as 53.00, and two
            // pieces as 106.00. The asterisk marks the lines that hold such tax.
            const double price = v.price + rowValue::number(row.value(QStringLiteral("Cig_PrepaidTax")));
            v.priceText = amountField(price, kPriceMask, 7);
            v.extension = price * v.quantity;
            v.extField = amountField(v.extension, kAmountMask, 9);
            blankLineWhenNewGroup();
            const QString prepaidMark = rowValue::number(row.value(QStringLiteral("Cig_PrepaidTax"))) != 0
                                            ? QStringLiteral(" *")
                                            : spaces(2);
            p.printLine(v.qtyText + v.unitMark + spaces(1) + v.descText + spaces(2) + v.packText + spaces(2) +
                        v.sizeText + prepaidMark + v.priceText + spaces(2) + v.taxFlag + spaces(2) +
                        v.extField);
        } else if (m_base == 1 && m_x1 == 3) {
            p.printLine(v.qtyText + v.unitMark + spaces(1) + v.itemText + spaces(1) + v.descText + spaces(1) +
                        v.packText + spaces(1) + v.sizeText + spaces(1) +
                        upcField(row.value(QStringLiteral("UPC_Number"))) + spaces(1) + v.priceText +
                        v.taxFlag + spaces(1) + v.extField);
        } else if (m_x1 == 4) {
            p.printLine(upcField(row.value(QStringLiteral("UPC_Number"))) + spaces(1) + v.itemText +
                        v.qtyText + v.unitMark + v.sizeText + v.descText + spaces(31) + v.retailText +
                        spaces(12) + v.priceText + v.taxFlag + spaces(8) + v.extField);
        } else if (m_ownLines.handles()) {
            // Layout 27 starts a new group with the total of the one just ended, which its lines
            // needed counted.
            if (base2() && m_x1 == 14 && m_st.printBlankLine) m_p.printLine(groupTotalText());
            // The values are copied at this point, so changes to the line made earlier in this
            // method would be included.
            m_ownLines.print(row, ownValues(v));
        } else {
            printLayout1(v);
        }
    }

    static OwnLineValues ownValues(const LineValues& v)
    {
        // The names must stay in the order in which OwnLineValues declares them, as the language
        // requires of such initializers. The price passed on is the one before the allowance.
        return {.quantity = v.quantity,
                .code = v.code,
                .qtyText = v.qtyText,
                .unitMark = v.unitMark,
                .itemText = v.itemText,
                .descText = v.descText,
                .packText = v.packText,
                .sizeText = v.sizeText,
                .price = v.price,
                .unitRetail = v.unitRetail,
                .extension = v.extension,
                .retailText = v.retailText,
                .priceText = v.priceText,
                .extField = v.extField,
                .taxFlag = v.taxFlag};
    }

    void printLayout1(const LineValues& v)
    {
        // The fields follow the order of the default column heading, so a change here needs the
        // same change in columnHeading().
        m_p.printLine(v.qtyText + v.unitMark + v.itemText + spaces(1) + v.descText + v.packText + spaces(1) +
                      v.sizeText + v.retailText + v.priceText + v.taxFlag + v.extField);
    }

    QString subIndent() const
    {
        // The indent places the rows under the description. For m_x2 1 that is 8 for the quantity,
        // 2 for the unit mark and 2 blanks, 12 in all; the default 17 is 8 + 2 + 6 for the item
        // number + 1. A change to an item line's leading fields has to be carried over here.
        if (base2() && (m_x2 == 1 || m_x2 == 7)) return spaces(12);
        if (base2() && m_x2 == 6) return spaces(10);
        if (m_x1 == 4) return spaces(36);
        return spaces(17);
    }

    void printUnderItem(const db::Row& row, const LineValues& v, const QString& promotion,
                        const QString& itemMessage, double deposit)
    {
        TextInvoicePrinter& p = m_p;
        // The rows print in a fixed order: promotion, allowance or item message, deposit, line
        // message. Layouts 24 to 27 mostly use the state's margin with offsets of their own
        // instead of this indent.
        const QString indent = subIndent();
        const QString& margin = m_st.MY_MARGIN;
        const int layout = base2() ? m_x2 : 0; // 11 to 14: layouts 24 to 27; 10: layout 23

        if (!promotion.isEmpty()) {
            if (layout == 11)
                p.printLine(margin + spaces(9) + common::padRight(promotion, 28));
            else if (layout == 12)
                p.printLine(margin + spaces(18) + common::padRight(promotion, 28));
            else if (layout != 13 && layout != 14)
                p.printLine(indent + promotion);
        }

        // The allowance is tested first because its row holds the item message as well; printing
        // the message again would add a row that printItem() did not count.
        if (v.allowance) {
            const QString message = common::padRight(itemMessage, 28);
            const QString each = amountField(v.offInvoice, QStringLiteral("(##,##0.00)"), 11);
            // The sign is turned so that the allowance reads as a deduction: 2.40 on 5 pieces
            // gives -12.00, shown in brackets. On a return of 5 pieces it is positive and takes
            // the allowance back.
            const QString line =
                amountField(-(v.offInvoice * v.quantity), QStringLiteral("#,###.00 ; (###0.00)"), 9);
            const QString& di = m_detailIndent;
            if (m_base == 1 && m_x1 == 3)
                p.printLine(indent + message + spaces(15) + di + each + spaces(1) + line);
            else if (m_x1 == 4)
                p.printLine(indent + message + spaces(45) + di + each + spaces(8) + line);
            else if (base2() && m_x1 == 5)
                p.printLine(indent + message + spaces(24) + di + each + line);
            else if (base2() && m_x2 == 6)
                p.printLine(indent + message + spaces(15) + di + each + spaces(4) + line);
            else if (layout == 10)
                p.printLine(indent + message + spaces(8) + di + each + line);
            else if (layout == 11)
                p.printLine(margin + spaces(9) + message + spaces(8) + di + each + spaces(3) + line);
            else if (layout == 12)
                p.printLine(margin + spaces(18) + message + spaces(7) + each + spaces(9) + line);
            else if (layout == 13)
                p.printLine(margin + spaces(17) + message + spaces(15) + each + line);
            else if (layout == 14)
                p.printLine(margin + spaces(38) + message + spaces(15) + each + line);
            else
                p.printLine(indent + message + spaces(15) + di + each + line);
        } else if (!itemMessage.isEmpty()) {
            const QString subclass = QStringLiteral("*SUBCLASS*");
            // Layout 23 turns a message with this prefix into a price breakdown, and what follows
            // the prefix is read as the allowance. A line that has an off-invoice allowance never
            // gets here and prints its message as it stands.
            if (layout == 10 && itemMessage.startsWith(subclass))
                p.printLine(indent + subclassLine(itemMessage.mid(subclass.size()), v.price));
            else if (layout == 11)
                p.printLine(margin + spaces(10) + itemMessage);
            else if (layout == 12)
                p.printLine(margin + spaces(18) + itemMessage);
            else if (layout == 13)
                p.printLine(margin + spaces(17) + itemMessage);
            else if (layout == 14)
                p.printLine(margin + spaces(38) + itemMessage);
            else
                p.printLine(indent + itemMessage);
        }

        if (deposit != 0) {
            const QString mask = QStringLiteral("#,##0.00 ;(###0.00)");
            // Layout 23 shows the deposit per piece and for the line, so 1.20 on 3 pieces prints
            // 1.20 and 3.60. Other layouts show the amount per piece alone.
            if (layout == 10)
                p.printLine(spaces(55) + amountField(deposit, mask, 9) +
                            amountField(deposit * v.quantity, mask, 9) + QStringLiteral("  CRV"));
            else
                p.printLine(indent + QStringLiteral("DEPOSIT  ") +
                            value::formatNumber(deposit, QStringLiteral("$.00")));
        }

        if (!v.lineMessage.isEmpty()) {
            if (layout == 11 || layout == 12)
                p.printLine(margin + spaces(9) + v.lineMessage);
            else if (layout == 13)
                p.printLine(margin + spaces(17) + v.lineMessage);
            else if (layout == 14)
                p.printLine(margin + spaces(38) + v.lineMessage);
            else
                p.printLine(indent + v.lineMessage);
        }
        (void)row;
    }

    // Layout 23's item message "*SUBCLASS*" followed by the allowance: the gross price, the allowance
    // and the net cost.
    static QString subclassLine(const QString& amountText, double price)
    {
        // An empty text, or one that is not a number, counts as an allowance of 0 and does not
        // stop the print.
        const auto amount = value::toNumber(amountText.isEmpty() ? QStringLiteral("0") : amountText);
        const double allowance = amount ? common::roundCents(*amount) : 0;
        const QString mask = QStringLiteral(".00");
        // The price on the line is already net, so the gross price is found by adding the
        // allowance back: 20.00 with an allowance of 1.50 prints as 21.50 less 1.50, net 20.00.
        return QStringLiteral("Price: ") + value::formatNumber(price + allowance, mask) +
               QStringLiteral(" Less Allowance: ") + value::formatNumber(allowance, mask) +
               QStringLiteral(" Net Cost: ") + value::formatNumber(price, mask);
    }

    int printBaseItem(const db::Row& row, const LineValues& v)
    {
        // The margin text worked out in lineValues() is used on this path; the lines of base
        // layouts 1, 2 and 11 do not print it. The initializer names must keep the order of the
        // fields in BaseItemLine.
        return printBaseItemLines(m_p, m_base, row,
                                  {.quantity = v.quantity,
                                   .price = v.price,
                                   .extension = v.extension,
                                   .refExtension = v.refExtension,
                                   .allowance = v.allowance,
                                   .offInvoice = v.offInvoice,
                                   .qtyText = v.qtyText,
                                   .unitMark = v.unitMark,
                                   .itemText = v.itemText,
                                   .descText = v.descText,
                                   .packText = v.packText,
                                   .sizeText = v.sizeText,
                                   .retailText = v.retailText,
                                   .marginText = v.marginText,
                                   .priceText = v.priceText,
                                   .extField = v.extField,
                                   .taxFlag = v.taxFlag,
                                   .lineMessage = v.lineMessage});
    }

    int printLayout11(const db::Row& row, const LineValues& v)
    {
        const QString promotion = rowText(row, QStringLiteral("Promotion"));
        const QString itemMessage = rowText(row, QStringLiteral("Item_Message"));
        // A true condition adds 1, so an item with a promotion and a line message but no item
        // message needs 3 lines. The loop below prints the same three texts and skips the empty
        // ones, which keeps count and output equal.
        const int linesNeeded = 1 + !promotion.isEmpty() + !itemMessage.isEmpty() + !v.lineMessage.isEmpty();
        m_p.needLines(linesNeeded);
        m_p.printLine(spaces(2) + v.itemText + spaces(2) + v.qtyText + spaces(1) + v.unitMark + spaces(1) +
                      v.descText + spaces(3) + v.sizeText + spaces(2) + v.retailText + spaces(2) +
                      upcField(row.value(QStringLiteral("UPC_Number"))) + spaces(2) + v.priceText +
                      spaces(1) + v.taxFlag + spaces(2) + v.extField);
        for (const QString* text : {&promotion, &itemMessage, &v.lineMessage})
            if (!text->isEmpty()) m_p.printLine(spaces(30) + *text);
        return linesNeeded;
    }

    void loopTail(const db::Row& row, const LineValues& v, int linesNeeded)
    {
        // Base layouts 3 and 4 do not count lines this way: one goes through the page buffer and
        // the other never breaks the page.
        if (m_base != 3 && m_base != 4) m_st.lineNumber += linesNeeded;
        // The field name is put together from the tax number and the place, as in
        // Other_Tax01_State. The amounts are per piece and are multiplied by the quantity, so a
        // return lowers the total.
        const auto add = [&](std::array<Currency, 6>& table, int n, const char* place) {
            const QString name =
                QStringLiteral("Other_Tax%1_%2").arg(n, 2, 10, QLatin1Char('0')).arg(QLatin1String(place));
            // Lines written before the other taxes existed hold nothing there: no tax.
            table[n] += Currency::fromDouble(rowValue::number(row.value(name)) * v.quantity);
        };
        for (int n = 1; n <= 5; ++n) {
            add(m_st.otherTaxStateTotal, n, "State");
            add(m_st.otherTaxCountyTotal, n, "County");
            add(m_st.otherTaxCityTotal, n, "City");
        }
        // The category moves on only now, so that when the next item prints, groupTotalText()
        // still names the group that has just ended.
        m_st.previousCategory = v.category;
    }

    // Layout 27's total of the category group of the previous line.
    QString groupTotalText() const
    {
        // The quantity is the category's running count since setUp() and not that of the last
        // group alone: a category that returns after another one, with 5 pieces first and 7 later,
        // shows 5 and then 12.
        const int category = m_st.previousCategory;
        needSlot(category, 12);
        const double quantity = m_st.categoryQuantity[category];
        // The extra blank takes the place of the minus sign, so positive and negative quantities
        // start their digits in the same column.
        return spaces(38) + QStringLiteral("Total ") + m_p.config().categoryDescriptions[category] +
               QStringLiteral(":  ") + (quantity < 0 ? QString() : spaces(1)) + value::numberText(quantity);
    }

    // Layout 27 totals the quantity of its last category group; an invoice without lines has none.
    void closingLine()
    {
        // Group totals print when the next group begins, so the last one has none to trigger it
        // and is printed here. Without rows the previous category is still -1, which
        // groupTotalText() would reject with an error.
        if (!(base2() && m_x1 == 14) || m_p.sources().rDet.empty()) return;
        m_p.printLine(groupTotalText());
        // This line lies outside the loop, where loopTail() does the counting, so it is counted by
        // hand.
        ++m_st.lineNumber;
    }

    TextInvoicePrinter& m_p;
    TextInvoiceState& m_st;
    const int m_base;
    const int m_x1, m_x2, m_x3;
    QString m_detailIndent;
    OwnItemLines m_ownLines;
};

// HLn: the distributor's header line n cut and padded to the middle column's width.
QString headerLine(const TextInvoicePrinter& p, int n, int width)
{
    const QString text =
        rowText(p.sources().rDist, QStringLiteral("Header_Line%1").arg(n, 2, 10, QLatin1Char('0')));
    // A missing header line becomes a full width of blanks, so the invoice details to its right
    // keep their column.
    return common::padRight(text.left(width), width);
}

void standardBlock(TextInvoicePrinter& p, int layout)
{
    const TextInvoiceState& st = p.state();
    const HeaderValues& h = st.header;
    // The sheet count of the document: it runs ahead of pageNumber when a block overran a sheet.
    const QString page = QStringLiteral("Page:  ") + QString::number(p.document().sheetNumber());
    const QString invoice = identifierField(p.sources().invoice(QStringLiteral("Invoice_Number")), 0);
    const QVariant dateValue = p.sources().invoice(QStringLiteral("Invoice_Date"));
    // A missing or invalid date leaves the field empty and the rest of the header prints as usual.
    const auto date = dateValue.isNull() ? std::optional<QDate>() : value::toDate(dateValue);
    const QString dateText = date && date->isValid()
                                 ? value::formatDate(*date, layout == 13 ? QStringLiteral("mm/dd/yy")
                                                                         : QStringLiteral("mm-dd-yyyy"))
                                 : QString();
    const QString customer = identifierField(p.order().customer()->value(QStringLiteral("C_Number")), 0);
    const QString order = QString::number(p.order().order.currentOrder);
    const QString salesman = rowText(p.sources().rHead, QStringLiteral("S_Name")).left(10);

    // Layout 10 has a middle column of 40 characters where the others have 30, and its seven rows
    // are complete in themselves, without the extra indent or the licence rows below.
    if (layout == 10) {
        const auto hl = [&](int n) { return headerLine(p, n, 40); };
        p.printLine(spaces(30) + hl(1) + QStringLiteral("Invoice:  ") + invoice);
        p.printLine(QStringLiteral("Sold To:") + spaces(22) + hl(2) + QStringLiteral("Date:   ") + dateText);
        p.printLine(h.custNameText + hl(3) + QStringLiteral("Customer: ") + customer);
        p.printLine(st.headerCoName + hl(4) + QStringLiteral("Order:    ") + order);
        p.printLine(st.headerAddress + hl(5) + QStringLiteral("Salesman: ") + salesman);
        p.printLine(st.headerCityLine + hl(6) + spaces(20));
        p.printLine(spaces(30) + hl(7) + page);
        return;
    }
    const auto hl = [&](int n) { return headerLine(p, n, 30); };
    const QString& ei = h.extraIndent;
    p.printLine(spaces(30) + hl(1) + ei + QStringLiteral("Invoice:  ") + invoice);
    p.printLine(QStringLiteral("Sold To:") + spaces(22) + hl(2) + ei + QStringLiteral("Date:   ") + dateText);
    p.printLine(h.custNameText + hl(3) + ei + QStringLiteral("Customer: ") + customer);
    p.printLine(st.headerCoName + hl(4) + ei + QStringLiteral("Order:    ") + order);
    QString fifth = st.headerAddress + hl(5);
    // Layout 13 puts the page number here and its salesman beside the cigarette licence further
    // down. Layouts 17, 19 and 20 leave this place empty and do not show the salesman in this
    // block.
    if (layout == 13)
        fifth += ei + page;
    else if (!isOneOf(layout, {17, 19, 20}))
        fifth += ei + QStringLiteral("Salesman: ") + salesman;
    p.printLine(fifth);
    p.printLine(st.headerCityLine + hl(6) + spaces(20));
    if (layout == 13) // its telephone prints under the block
        p.printLine(spaces(30) + hl(7) + ei);
    else
        p.printLine(h.phoneText + spaces(10) + hl(7) + ei + page);

    // A customer has to be loaded before the header prints, as this block reads the row directly.
    // The copy lives as long as the lambda that refers to it.
    const db::Row customerRow = *p.order().customer();
    const auto licence = [&](const char* name) {
        // The fixed 11 characters hold the column after them: in layout 13 a 10-character label,
        // the number and 39 blanks make 60, the same place where layout 8 starts its licence rows.
        return common::padRight(rowText(customerRow, QString::fromLatin1(name)).left(11), 11);
    };
    if (layout == 8) {
        p.printLine(spaces(60) + QStringLiteral("Resale # ") + licence("C_SalesTaxNumber"));
        p.printLine(spaces(60) + QStringLiteral("A.B.C. # ") + licence("C_CigtLicenseNumber"));
        p.printLine(spaces(60) + QStringLiteral("Liquor # ") + licence("C_OtherLicenseNumber"));
    } else if (layout == 13) {
        p.printLine(QStringLiteral("Resale #  ") + licence("C_SalesTaxNumber") + spaces(39) + h.phoneText);
        p.printLine(QStringLiteral("Cig. Lic. ") + licence("C_CigtLicenseNumber") + spaces(39) +
                    QStringLiteral("Salesman: ") + salesman);
    }
}

QString columnHeading(int layout, int overrideInvoiceType)
{
    // This choice affects layouts 19 and 20 alone, whose UPC headings replace the unit cost and
    // tax columns.
    const bool upc = overrideInvoiceType == 1;
    switch (layout) {
    case 3:
        return QStringLiteral(
            "   Qty  Description                Price   Qty  Description                Price");
    case 10:
        return QStringLiteral(
            "    Qty     Slot   Pack  Size     Description                  Item   Retail   Price      Ext");
    case 12:
        return QStringLiteral(
            "    Qty    Item  Description                 Pack  Size     UPC Number     Price      Ext");
    case 13:
    case 17:
        return QStringLiteral("     Qty    Description                 Pack    Size        Price     Ext");
    case 15:
        return QStringLiteral(
            "    Qty    Item  Description                 Pack  Size  Retail           Price     Ext");
    case 16:
        // The single blank is on purpose different from an empty heading: it survives the split in
        // closingLines() and prints as a blank row, while an empty text prints no row.
        return QStringLiteral(" ");
    case 19:
        return upc ? QStringLiteral(
                         "     Qty    Description                     UPC NUMBER  UNIT COST   AMOUNT")
                   : QStringLiteral(
                         "     Qty    Description                     T   UNIT COST    C      AMOUNT");
    case 20:
        return upc ? QStringLiteral(
                         " Item   Description                      Qty      UPC NUMBER   COST    AMOUNT")
                   : QStringLiteral(
                         " Item   Description                      Qty       UNIT COST    C      AMOUNT");
    case 21:
        return QStringLiteral("Description                    Item #                 Quantity       Price ");
    case 23:
        // The line break makes this two printed rows, as closingLines() splits the heading there.
        return QStringLiteral(
            "            Qty                                           Price    Total   Sugg \n"
            "         Purchased                                         Each   Amount  Retail");
    case 18:
    case 24:
    case 25:
    case 26:
    case 27:
        return {};
    default:
        return QStringLiteral(
            "    Qty    Item  Description                 Pack  Size  Retail  Price     Ext");
    }
}

void closingLines(TextInvoicePrinter& p, int layout)
{
    const TextInvoiceState& st = p.state();
    const QVariant messageValue = p.sources().rDist.value(QStringLiteral("Header_Message"));
    const QString message = messageValue.isNull() ? QString() : value::toText(messageValue);
    // A message made up of blanks counts as missing.
    const bool present = !common::trimBlanks(message).isEmpty();

    if (layout != 8) p.printLine(spaces(1));
    if (isOneOf(layout, {17, 19, 20})) {
        p.printLine(present ? message.left(75) : spaces(1));
    } else if (layout == 24) {
        if (!present)
            p.printLine(QStringLiteral("."));
        else if (rowValue::number(p.sources().invoice(QStringLiteral("Invoice_Total"))) < 0)
            p.printLine(st.MY_MARGIN + spaces(3) + spaces(20) + QString(10, QLatin1Char('*')) +
                        QStringLiteral("  CREDIT MEMO  ") + QString(10, QLatin1Char('*')) + spaces(25));
        else
            p.printLine(st.MY_MARGIN + spaces(3) + message.left(80));
    } else if (isOneOf(layout, {25, 26, 27})) {
        if (!present) p.printLine(QStringLiteral("."));
    } else if (!isOneOf(layout, {18, 21})) {
        p.printLine(present ? message.left(75) : QStringLiteral("."));
    }
    if (!isOneOf(layout, {18, 21})) p.printLine(spaces(1));

    // Four segments make the usual width. Layouts 10, 12 and 15 have wider item lines, and their
    // rules are lengthened to match.
    QString rule = st.header.ruleSegment.repeated(4);
    if (layout == 10) rule += QString(14, QLatin1Char('-'));
    if (layout == 12) rule += QString(12, QLatin1Char('-'));
    if (layout == 15) rule += QString(9, QLatin1Char('-'));
    const bool ruled = !isOneOf(layout, {16, 18, 23, 24, 25, 26, 27});
    if (ruled) p.printLine(rule);

    const QString heading = columnHeading(layout, p.order().order.overrideInvoiceType);
    // Empty parts are skipped, so layouts without a heading print nothing here.
    for (const QString& line : heading.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        p.printLine(line);

    if (isOneOf(layout, {16, 23, 24})) {
        p.printLine(spaces(1));
    } else if (layout == 25) {
        p.printLine(spaces(1));
        p.printLine(layout25OrderLine(p));
        p.printLine(spaces(1));
        p.printLine(spaces(1));
    } else if (isOneOf(layout, {26, 27})) {
        p.printLine(spaces(1));
        p.printLine(spaces(1));
    } else if (ruled && !isOneOf(layout, {21})) {
        // A second rule closes the heading off from the items. Layout 21 has the rule above its
        // heading but not below it.
        p.printLine(rule);
    }
}

} // namespace

QString retailMarginText(double retailExt, double netPrice)
{
    // Without a retail value there is nothing to divide by, and blanks keep the column.
    if (retailExt == 0) return spaces(3);
    // The first rounding brings the share to hundredths, the second clears the remainder that
    // multiplying by 100 may leave in a double. Retail 33.48 against a net price of 21.60 gives
    // 0.3548, then 0.35, then 35.
    const double percent = std::round(common::roundCents((retailExt - netPrice) / retailExt) * 100);
    return amountField(percent, QStringLiteral(" 0;-0"), 3);
}

void printStandardHeader(TextInvoicePrinter& printer, int baseLayout)
{
    (void)baseLayout;
    // The header depends on the exact layout number in the state, as several layouts share one
    // base layout; the base layout passed in is not used.
    const int layout = printer.state().layout.layout;
    // The standard block is the fallback for a layout whose opening block was not printed by the
    // call before it.
    if (!printOpeningBlock(printer, layout)) standardBlock(printer, layout);
    if (layout == 14) return; // its own block ends its header
    closingLines(printer, layout);
}

void printCustomDetail(TextInvoicePrinter& printer, int baseLayout)
{
    // A new object for every call takes up the layout numbers of the invoice at hand. The totals
    // it leaves in the state remain until the next pass clears them.
    DetailPass(printer, baseLayout).run();
}

void useStandardTextInvoiceParts(TextInvoiceParts& parts)
{
    // The assignments replace whatever these five entries held, so a caller that wants a step of
    // its own has to set it after this call.
    parts.standardHeader = printStandardHeader;
    parts.detail = printCustomDetail;
    parts.balance = printCustomBalance;
    parts.footer = printCustomFooter;
    parts.footerBlock = [](TextInvoicePrinter& printer, int baseLayout, FooterValues values) {
        // Base layout 2 has its own footer code and the other base layouts share one function. The
        // values are handed over by move, since this function has no further use for them.
        if (baseLayout == 2)
            printBase2Footer(printer, std::move(values));
        else
            printBaseFooter(printer, baseLayout, std::move(values));
    };
}

} // namespace kx::textinvoice
