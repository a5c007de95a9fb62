/*
 * Turns order lines, a header and charges into the text records of e-invoice formats 1 to 6, as
 * strings that the caller collects and writes. A file is made up of eInvoiceHeadRecords, then
 * eInvoiceLineRecord once per line, then eInvoiceChargeRecords; a re-created format-6 file takes
 * its lines and charges from the two recreated functions instead. Small helpers build the columns
 * and throw EInvoiceOverflow for a number too wide for its place, while descriptions are cut in
 * the fixed-width layouts. No state is kept between calls, and readEdiSetup alone touches the
 * disk.
 */
#include "einvoice/einvoice_records.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/format.h"

#include <cmath>

namespace kx::einvoice
{

using namespace kx::orders;

using common::cutPadLeft;
using common::cutPadRight;
using common::padLeft;
using common::padRight;
using common::roundCents;
using common::roundMills;
using common::trimBlanks;

// The base Error carries the overflow number and a plain text, so a handler that knows nothing of
// e-invoices can still show it. Field, value and width are kept apart as well because report()
// words them anew with the invoice and line.
EInvoiceOverflow::EInvoiceOverflow(const QString& f, const QString& v, int w)
    : Error(err::Overflow,
            QStringLiteral("%1 does not fit the %2 characters of field %3").arg(v).arg(w).arg(f)),
      field(f), value(v), width(w)
{
}

QString EInvoiceOverflow::report(std::int32_t invoice, std::int32_t line) const
{
    const QString where = line > 0 ? QStringLiteral(", line %1").arg(line) : QString();
    return QStringLiteral("The e-invoice file of invoice %1 was not written: %2 in field %3%4 is wider than "
                          "its %5 characters.")
        .arg(invoice)
        .arg(value, field, where)
        .arg(width);
}

namespace
{

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Zeros on the left up to the width, a minus in place of the first zero; wider values are refused.
QString zeroField(const QVariant& value, int width, const QString& field)
{
    // An Error from zeroPadLeft does not name the field, so it is raised again as an
    // EInvoiceOverflow that does. The size test after it keeps a result wider than the column from
    // being returned.
    QString t;
    try {
        t = common::zeroPadLeft(value, width);
    } catch (const Error&) {
        throw EInvoiceOverflow(field, value::toText(value), width);
    }
    if (t.size() > width) throw EInvoiceOverflow(field, t, width);
    return t;
}

// A number printed with a fixed pattern of zeros ("0000000.00"), a negative one with its minus in
// place of the first zero so the column keeps its width.
QString patternField(double v, const QString& pattern, const QString& field)
{
    // The absolute value is printed, so the sign takes no part in the pattern and can be placed by
    // hand: -12.5 prints as "0000012.50" and becomes "-000012.50", still ten characters.
    QString t = value::formatNumber(std::fabs(v), pattern);
    // A negative value that prints as zero gets no minus: -0.001 stays "0000000.00".
    if (v < 0 && t != value::formatNumber(0.0, pattern)) {
        // The minus may replace a zero but not a digit. -1234567.50 fills all seven places before
        // the point, so it is refused rather than losing its 1.
        if (!t.startsWith(QLatin1Char('0')))
            throw EInvoiceOverflow(field, QLatin1Char('-') + t, pattern.size());
        t[0] = QLatin1Char('-');
    }
    // A pattern sets the least number of digits, not the most: 12345 under "0000" has five and is
    // refused here.
    if (t.size() > pattern.size()) throw EInvoiceOverflow(field, t, pattern.size());
    return t;
}

// Puts the blanks on the left. Unlike cutPadLeft it refuses text that is too long, for values such
// as UPCs and item numbers where a cut one would name another item.
QString fitLeft(const QString& text, int width, const QString& field)
{
    if (text.size() > width) throw EInvoiceOverflow(field, text, width);
    return padLeft(text, width);
}

QString fitRight(const QString& text, int width, const QString& field)
{
    if (text.size() > width) throw EInvoiceOverflow(field, text, width);
    // An empty value still has to fill its column, so that case is answered with blanks directly.
    return text.isEmpty() ? blanks(width) : padRight(text, width);
}

QString description(const OrderLine& l)
{
    return trimBlanks(l.Description);
}
// Price less the off-invoice amount, rounded to cents: 12.50 less 0.75 gives 11.75. Where an
// extension must not inherit this rounding, as in format3, the difference is worked out again.
double netPrice(const OrderLine& l)
{
    return roundCents(l.Price.toDouble() - l.OffInvoice_Amount.toDouble());
}
double retail(const OrderLine& l)
{
    return l.Retail.value_or(0);
}
QString digits(double v)
{
    return value::numberText(v);
}
// A UPC of 0 means there is none and gives empty text, which a numeric field of addFixedWidthField
// then fills with zeros.
QString upcText(double v)
{
    return v == 0 ? QString() : value::numberText(v);
}

// A UPC of 9 or 11 characters lacks its leading zero.
QString withLeadingZero(const QString& upc)
{
    // A UPC held as a number cannot keep a leading zero, so 11 digits become 12 and 9 become 10.
    // Other lengths pass unchanged.
    return upc.size() == 9 || upc.size() == 11 ? QLatin1Char('0') + upc : upc;
}

QString amount2(double v)
{
    return value::formatNumber(v, QStringLiteral("####0.00"));
}

// Formats 1 and 3: every field in double quotes, a quote inside a value doubled so no field moves.
QString quotedRecord(const QStringList& fields)
{
    // Commas inside a value may stay, since the quotes around it keep them from being read as
    // separators.
    QStringList q;
    q.reserve(fields.size());
    for (QString f : fields)
        q << QLatin1Char('"') + f.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return q.join(QLatin1Char(','));
}

// Formats 1 and 3: the UPC in ten digits; a negative one that needs them all has no room for its sign.
QString upcOfTen(const OrderLine& l)
{
    try {
        return common::zeroPadLeft(l.UPC_Number, 10);
    } catch (const Error&) {
        throw EInvoiceOverflow(QStringLiteral("UPC"), trimBlanks(value::toText(l.UPC_Number)), 10);
    }
}

QString format1(const OrderLine& l)
{
    // The order of this list is the layout. A line without a size still yields an empty pair of
    // quotes, so the pack and retail price after it hold their positions.
    return quotedRecord({digits(l.Item_Number), upcOfTen(l), amount2(netPrice(l)),
                         amount2(l.Quantity_Shipped), description(l), l.Size.value_or(QString()),
                         digits(l.Pack), amount2(retail(l))});
}

QString format3(const OrderLine& l, const EInvoiceHeader& h)
{
    // The printed net price is rounded, but the extension further down is not built from it: at
    // 1.124 for 10 pieces the price shows 1.12 and the extension 11.24, where the rounded price
    // would give 11.20.
    const double net = netPrice(l);
    return quotedRecord(
        {common::zeroPadLeft(h.customer, 6), trimBlanks(h.customerName), common::zeroPadLeft(h.invoice, 6),
         value::formatDate(h.invoiceDate, QStringLiteral("mm/dd/yyyy")), digits(l.Item_Number),
         description(l), digits(l.Pack), l.Size.value_or(QString()), upcOfTen(l), amount2(l.Quantity_Shipped),
         amount2(net),
         // the extension from the unrounded net price
         amount2(roundCents(l.Quantity_Shipped * (l.Price.toDouble() - l.OffInvoice_Amount.toDouble()))),
         amount2(retail(l))});
}

// Format 5 has no quoting: a comma inside a value becomes a blank so the fields stay in place.
QString format5(const OrderLine& l, const EInvoiceHeader& h)
{
    // The retail UPC goes first and the item's UPC_Number stands in when it is 0; either one is
    // given its leading zero.
    const QString upc = withLeadingZero(l.RetailUPC != 0 ? upcText(l.RetailUPC) : trimBlanks(l.UPC_Number));
    // A pack of 0 has no unit price; the field stays empty rather than ending the invoice.
    const QString unitPrice =
        l.Pack == 0 ? QString()
                    : value::formatNumber(roundMills(netPrice(l) / l.Pack), QStringLiteral(".000"));
    // Price and quantity are both per single unit here: 2 shipped of a pack of 12 go out as 24,
    // beside the net price divided by 12.
    QStringList f{h.distributorId,
                  trimBlanks(value::toText(common::blankIfEmpty(h.storeId))),
                  digits(h.invoice),
                  upc,
                  digits(l.Item_Number),
                  unitPrice,
                  value::formatNumber(roundCents(l.Quantity_Shipped * l.Pack), QStringLiteral(".00")),
                  padRight(description(l), 30)};
    // This runs over the finished fields and swaps one character for one, so the padded
    // description keeps its length.
    for (QString& v : f)
        v.replace(QLatin1Char(','), QLatin1Char(' '));
    return f.join(QLatin1Char(','));
}

QString format2Line(const OrderLine& l)
{
    // The widths below add up to 121, so with its letter the record has 122 characters. Changing
    // one width, or leaving out a field, moves everything after it for the reader.
    QString r = QStringLiteral("F");
    addFixedWidthField(r, upcText(l.RetailUPC), 14, FieldKind::N, QStringLiteral("item_upc"));
    addFixedWidthField(r, description(l), 40, FieldKind::AL, QStringLiteral("item_desc"));
    addFixedWidthField(r, digits(l.Item_Number), 7, FieldKind::N, QStringLiteral("vendor_item_code"));
    // Two decimals are printed first because the numeric kind drops the point: 12.50 becomes
    // "001250". Six digits reach up to 9999.99, and 12345.00 overflows.
    addFixedWidthField(r, value::formatNumber(netPrice(l), QStringLiteral("###0.00")), 6, FieldKind::N,
                       QStringLiteral("cost_per_w_unit"));
    addFixedWidthField(r, QString(), 2, FieldKind::A, QStringLiteral("unit_of_measure"));
    addFixedWidthField(r, digits(l.Pack), 6, FieldKind::N, QStringLiteral("unit_mult"));
    addFixedWidthField(r, digits(l.Quantity_Shipped), 5, FieldKind::N, QStringLiteral("Qty"));
    addFixedWidthField(r, value::formatNumber(retail(l), QStringLiteral("##0.00")), 5, FieldKind::N,
                       QStringLiteral("sug_price"));
    // Fields this layout has but the order line does not supply are written as zeros to hold their
    // columns.
    addFixedWidthField(r, 0, 3, FieldKind::N, QStringLiteral("multi_price"));
    addFixedWidthField(r, 0, 6, FieldKind::N, QStringLiteral("parent_vcode"));
    addFixedWidthField(r, trimBlanks(l.UPC_Number), 14, FieldKind::N, QStringLiteral("witem_upc"));
    addFixedWidthField(r, digits(l.Sales_Category), 3, FieldKind::N, QStringLiteral("v_m_cat"));
    addFixedWidthField(r, digits(l.Price_Class), 3, FieldKind::N, QStringLiteral("v_s_cat"));
    addFixedWidthField(r, 0, 3, FieldKind::N, QStringLiteral("c_m_cat"));
    addFixedWidthField(r, 0, 3, FieldKind::N, QStringLiteral("c_s_cat"));
    addFixedWidthField(r, l.Sales_Category == 1 ? QStringLiteral("Y") : QStringLiteral("N"), 1, FieldKind::A,
                       QStringLiteral("cig_flag"));
    return r;
}

QString format4(const OrderLine& l)
{
    // Only the retail UPC gets a leading zero in this format; the item's own UPC_Number goes out
    // as it is stored. The record is 88 characters long, and its prices keep their decimal point,
    // unlike those of formats 2 and 6.
    const QString upc = l.RetailUPC != 0 ? withLeadingZero(upcText(l.RetailUPC)) : trimBlanks(l.UPC_Number);
    // The description is cut to its column, as the other fixed-width formats cut their text.
    return fitLeft(upc, 12, QStringLiteral("UPC")) + padRight(description(l).left(30), 30) +
           zeroField(l.Sales_Category, 4, QStringLiteral("category")) +
           patternField(retail(l), QStringLiteral("0000000.00"), QStringLiteral("retail")) +
           patternField(netPrice(l), QStringLiteral("0000000.00"), QStringLiteral("net price")) +
           zeroField(l.Pack, 3, QStringLiteral("pack")) +
           patternField(l.Quantity_Shipped, QStringLiteral("0000"), QStringLiteral("quantity")) +
           fitLeft(digits(l.Item_Number), 15, QStringLiteral("item"));
}

// A whole number a half to the even one (a part quantity sold by weight, cents of a price); a value
// past the whole-number range is far wider than any column and is told as such rather than failing on
// its way there.
QVariant wholeHalfEven(double v)
{
    // 2.5 gives 2 and 3.5 gives 4. The result is a QVariant because the two branches yield
    // integers of different size and zeroField accepts either.
    return std::fabs(v) < 2147483647.0 ? QVariant(value::toLong(v))
                                       : QVariant::fromValue<qlonglong>(std::llround(v));
}

QString format6Line(const OrderLine& l)
{
    // The leading zero of a short UPC only when it still fits: a digit is never dropped.
    QString upc = trimBlanks(l.UPC_Number);
    // With 11 places, a UPC of 9 characters becomes 10 and is taken, while one of 11 would become
    // 12 and therefore stays as it is.
    if (withLeadingZero(upc).size() <= 11) upc = withLeadingZero(upc);
    const QString d = description(l).left(25);
    // Prices are sent in cents without a point, so 12.50 fills its six places as "001250". The
    // record is 71 characters long, closing blanks included.
    return QStringLiteral("B") + fitLeft(upc, 11, QStringLiteral("UPC")) +
           (d.isEmpty() ? blanks(25) : padRight(d, 25)) +
           zeroField(l.Item_Number, 7, QStringLiteral("item")) +
           zeroField(wholeHalfEven(100 * netPrice(l)), 6, QStringLiteral("net price")) + blanks(2) +
           zeroField(l.Pack, 6, QStringLiteral("pack")) +
           zeroField(wholeHalfEven(l.Quantity_Shipped), 5, QStringLiteral("quantity")) +
           zeroField(wholeHalfEven(100 * roundCents(retail(l))), 5, QStringLiteral("retail")) + blanks(3);
}

std::int64_t cents(double amount)
{
    // Multiplying by 100 can land just below the whole number: 19.99 comes out slightly under
    // 1999, and cutting off the fraction would lose a cent. Rounding to the nearest prevents that.
    return std::llround(roundCents(amount) * 100);
}

} // namespace

void addFixedWidthField(QString& record, const QVariant& value, int width, FieldKind kind,
                        const QString& field)
{
    QString text = value::toText(value);
    // The width is tested after the point and blanks are gone, so "1234.56" fits a field of 6. A
    // caller with an amount must print its two decimals beforehand, as their place is implied from
    // here on.
    if (kind == FieldKind::N) {
        text.remove(QLatin1Char('.'));
        text.remove(QLatin1Char(' '));
        if (text.size() > width) throw EInvoiceOverflow(field, text, width);
        // Text that already fills the field is appended untouched; shorter text is filled up by
        // zeroField, which also turns an empty value into zeros.
        record += text.size() == width ? text : zeroField(text, width, field);
        return;
    }
    // "AB" in a field of 4 gives two blanks and then "AB" for kind A, and "AB" and then two blanks
    // for kind AL.
    record += kind == FieldKind::A ? cutPadLeft(text, width) : cutPadRight(text, width);
}

QString twoDecimals(double amount)
{
    return value::formatNumber(amount, QStringLiteral("0.00"));
}

// The file holds comma-separated items known by position: the wholesale licence, the area code,
// the local number and the vendor code.
EdiSetup readEdiSetup(const QString& dataFolder)
{
    EdiSetup s;
    const auto path = files::findFile(dataFolder, QStringLiteral("edi_setup.txt"));
    if (!path) return s;
    const QStringList items = files::commaItems(files::readText(*path, dataFolder));
    // An item may carry a label, which ends at its first colon: "Area: 555" gives "555". Without a
    // colon the whole item counts, and a position past the end gives empty text.
    auto item = [&](int i) {
        if (i >= items.size()) return QString();
        const QString& t = items[i];
        const int colon = t.indexOf(QLatin1Char(':'));
        return (colon < 0 ? t : t.mid(colon + 1)).trimmed();
    };
    if (items.size() > 0) s.wholesaleLicense = item(0);
    if (items.size() > 3) s.vendorCode = item(3);
    const QString number = item(2);
    // Area code 555 and number 5550100 give "555-555-0100". The first three and last four
    // characters are taken, so "555-0100" gives the same. eInvoiceHeadRecords cuts the phone by
    // these positions and depends on this shape.
    s.phone = item(1) + QLatin1Char('-') + number.left(3) + QLatin1Char('-') + number.right(4);
    return s;
}

QString eInvoiceLineRecord(int format, const OrderLine& line, const EInvoiceHeader& header)
{
    // Only formats 3 and 5 repeat header values on their lines. A format outside 1 to 6 gives an
    // empty string and no error.
    switch (format) {
    case 1:
        return format1(line);
    case 2:
        return format2Line(line);
    case 3:
        return format3(line, header);
    case 4:
        return format4(line);
    case 5:
        return format5(line, header);
    case 6:
        return format6Line(line);
    default:
        return {};
    }
}

QStringList eInvoiceHeadRecords(int format, const EInvoiceHeader& h, const EInvoiceCharges& c,
                                const EdiSetup& setup)
{
    if (format == 2) {
        QString d = QStringLiteral("D");
        addFixedWidthField(d, trimBlanks(value::toText(h.cigLicense)).left(15), 15, FieldKind::A,
                           QStringLiteral("retailerLic"));
        addFixedWidthField(d, setup.wholesaleLicense, 15, FieldKind::A, QStringLiteral("wholesaleLic"));
        addFixedWidthField(d, 0, 9, FieldKind::N, QStringLiteral("exciseTaxTTL"));
        addFixedWidthField(d, setup.phone.left(3), 3, FieldKind::N, QStringLiteral("C_Phone"));
        // Position 4 steps over the first dash, and the last four characters follow the second
        // one, so "555-555-0100" is sent as "555" and then "5550100".
        addFixedWidthField(d, setup.phone.mid(4, 3) + setup.phone.right(4), 7, FieldKind::N,
                           QStringLiteral("C_Phone"));
        QString e = QStringLiteral("E");
        addFixedWidthField(e, setup.vendorCode, 6, FieldKind::AL, QStringLiteral("vender_code"));
        addFixedWidthField(e, QString::number(h.invoice), 10, FieldKind::AL, QStringLiteral("invoice_no"));
        addFixedWidthField(e, value::formatDate(h.invoiceDate, QStringLiteral("mmddyy")), 6, FieldKind::N,
                           QStringLiteral("invoice_date"));
        addFixedWidthField(e, twoDecimals(c.total), 10, FieldKind::N, QStringLiteral("invoice_total"));
        addFixedWidthField(e, QString::number(h.customer), 6, FieldKind::A, QStringLiteral("store_no"));
        addFixedWidthField(e, value::numberText(c.cartons), 5, FieldKind::N, QStringLiteral("carton_count"));
        addFixedWidthField(e, h.message.left(15), 15, FieldKind::A, QStringLiteral("Customer_PO"));
        return {d, e};
    }
    if (format == 6) {
        // The distributor and invoice number stand at the left of their columns, while the total
        // is zero-filled cents: 1234.56 becomes "000123456". An empty distributor leaves six
        // blanks.
        return {QStringLiteral("A") + fitRight(h.distributorId, 6, QStringLiteral("distributor")) +
                fitRight(QString::number(h.invoice), 7, QStringLiteral("invoice")) + blanks(3) +
                value::formatDate(h.invoiceDate, QStringLiteral("mmddyy")) + blanks(1) +
                zeroField(QVariant::fromValue<qlonglong>(cents(c.total)), 9, QStringLiteral("total")) +
                blanks(40)};
    }
    return {};
}

QStringList eInvoiceChargeRecords(int format, const EInvoiceCharges& c)
{
    QStringList out;
    if (format == 2) {
        // The amount is rounded before the test, so 0.004 writes no record instead of one full of
        // zeros. The charge's own text serves as the field name, which lets an overflow report
        // tell which charge was too wide.
        auto g = [&](const char* code, const char* text, double amount) {
            if (roundCents(amount) == 0) return;
            QString r = QStringLiteral("G");
            addFixedWidthField(r, QString::fromLatin1(code), 3, FieldKind::A, QStringLiteral("charge code"));
            addFixedWidthField(r, QString::fromLatin1(text), 25, FieldKind::A,
                               QStringLiteral("charge description"));
            addFixedWidthField(r, twoDecimals(amount), 9, FieldKind::N, QString::fromLatin1(text));
            out << r;
        };
        g("TAX", "SALES TAX", c.salesTax);
        g("SER", "DELIVERY CHARGE", c.deliveryCharge);
        g("TAX", "NYS PREPAID CIGT TAX", c.stampTax);
        g("DEP", "DEPOSIT", c.deposit);
        g("TAX", "OTHER TAX", c.otherCharges);
    } else if (format == 6) {
        // Letter, code, text and gap take 29 characters, so the amount fills places 30 to 38 of an
        // 80-character record. A credit is written too: -5.00 is not 0 and gives "-00000500".
        auto rec = [&](const char* code, const char* text, double amount) {
            const std::int64_t a = cents(amount);
            if (a == 0) return;
            const QString d = QString::fromLatin1(text);
            // "DELIVERY CHARGE" is one wider than its 14 and takes a blank of the gap, so the amount
            // keeps its column.
            out << QStringLiteral("C") + QString::fromLatin1(code) + padRight(d, 14) +
                       blanks(11 - (d.size() > 14 ? d.size() - 14 : 0)) +
                       zeroField(QVariant::fromValue<qlonglong>(a), 9, d) + blanks(42);
        };
        // The two formats draw on different charges: stampTax appears only in format 2 and
        // serviceCharge only in format 6.
        rec("TAX", "SALES TAX", c.salesTax);
        rec("DEL", "DELIVERY CHARGE", c.deliveryCharge);
        rec("DEP", "DEPOSIT", c.deposit);
        rec("OTH", "OTHER CHARGE", c.otherCharges);
        rec("SER", "SERVICE CHARGE", c.serviceCharge);
    }
    return out;
}

QString recreatedLineRecord(const RecreatedLine& l)
{
    // The UPC column is 14 wide here, against 11 in format6Line, so a UPC of 11 characters has
    // room for its leading zero as well.
    QString upc = l.upc ? trimBlanks(*l.upc) : QStringLiteral("0");
    if (upc.size() == 9 || upc.size() == 11) upc.prepend(QLatin1Char('0'));
    const QString description =
        l.upc ? trimBlanks(l.description).left(25) : QStringLiteral("REPRINT N/A");
    // The price is brought to whole cents once, and both the extension and the unit price use that
    // value, so the two agree: 3 at 12.34 give 3702 and 1234.
    const std::int64_t priceCents = cents(l.price);
    // Field by field, so an overflow names the first field that does not fit.
    QString r = QStringLiteral("B") + fitRight(upc, 14, QStringLiteral("UPC")) + padRight(description, 25);
    r += fitRight(QString::number(l.item), 6, QStringLiteral("item"));
    r +=
        zeroField(wholeHalfEven(l.quantity * double(priceCents)), 6, QStringLiteral("extension")) + blanks(8);
    r += zeroField(wholeHalfEven(l.quantity), 5, QStringLiteral("quantity"));
    r += zeroField(QVariant::fromValue<qlonglong>(priceCents), 5, QStringLiteral("unit price")) + blanks(3);
    return r;
}

QStringList recreatedChargeRecords(const EInvoiceCharges& c)
{
    QStringList out;
    // The list fixes the order of the records. The labels are at most 14 characters long, so none
    // reaches into the gap behind it.
    const std::pair<const char*, double> charges[] = {{"SALES TAX", c.salesTax},
                                                      {"DELIVERY CHG", c.deliveryCharge},
                                                      {"DEPOSIT", c.deposit},
                                                      {"SERVICE CHG", c.otherCharges}};
    for (const auto& [label, amount] : charges) {
        const std::int64_t a = cents(amount);
        if (a == 0) continue;
        const QString text = QString::fromLatin1(label);
        // There is no three-letter code here; the gap is 14 instead of 11, which puts the amount
        // in the same places, 30 to 38, as in the records of eInvoiceChargeRecords.
        out << QStringLiteral("C") + padRight(text, 14) + blanks(14) +
                   zeroField(QVariant::fromValue<qlonglong>(a), 9, text) + blanks(42);
    }
    return out;
}

} // namespace kx::einvoice
