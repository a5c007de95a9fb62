/*
 * Carries a purchase order's header through an information dialog: the header becomes box texts
 * and a look, and on acceptance the texts are checked and written back into a header. The database
 * is only read here, for vendor names, and storing the result is left to the caller. Values travel
 * both ways as text, so a number or date box must pass its check before its value is taken. The
 * write-back works on its own copy of the header, and a failed check returns a message in place of
 * that copy.
 */
#include "purchasing/po_info.h"

#include "common/money.h"
#include "platform/convert.h"
#include "db/row_values.h"

namespace kx::purchasing
{

namespace
{
// An invalid date becomes empty text. For the invoice date this matters on the way back, since
// checkPOInfo takes an empty box to mean no change.
QString mmddyyyy(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}
QString amount(double v)
{
    return value::numberText(v);
}
} // namespace

POInfoEntries poInfoEntries(const POHeader& h)
{
    POInfoEntries e;
    e.shipDate = mmddyyyy(h.Ship_Date);
    e.terms = h.Terms;
    e.comment = h.PO_Message;
    e.promoCode = h.Promo_Code;
    e.billTo = QString::number(h.BillTo_Vendor);
    e.invoiceNumber = h.Invoice_Number;
    e.invoiceDate = mmddyyyy(h.Invoice_Date);
    e.freight = amount(h.PO_DeliveryCharge);
    e.otherCharge1 = amount(h.PO_MiscCharge);
    e.otherCharge2 = amount(h.PO_MiscCharge2);
    e.discounts = amount(h.PO_Discounts);
    e.prepaidTaxes = amount(h.PO_PrepaidTaxes);
    // Any stored type other than direct ship is shown as regular, and accepting the dialog then
    // writes regular back.
    e.poType = h.PO_Type == directShipPO ? directShipPO : regularPO;
    return e;
}

POInfoLook poInfoLook(const POHeader& h)
{
    POInfoLook look;
    // Trimmed and upper-cased for the comparison only, so " bonded " locks the box too while its
    // text stays as stored.
    const QString terms = h.Terms.trimmed().toUpper();
    look.termsLocked = terms == QLatin1String("BONDED") || terms == QLatin1String("TRANSFER");
    look.billToCaption = h.BillTo_Vendor != 0 ? QStringLiteral("Ship To") : QStringLiteral("Bill To:");
    if (h.BillTo_Vendor != 0)
        look.directShipHeading = QStringLiteral("DIRECT SHIP TO %1").arg(h.BillTo_Vendor);
    return look;
}

QStringList carrierNames(db::Database& main)
{
    QStringList names;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT V_Description FROM Vendor WHERE UPPER(V_Broker) = "
                                  "'CARRIER' ORDER BY Primary_Vendor")))
        names << rowValue::text(r, QStringLiteral("V_Description"));
    return names;
}

BillToChange billToChanged(db::Database& main, const QString& text)
{
    // Returned untouched, this leaves the name line as it is.
    BillToChange c;
    if (text.isEmpty()) return c;
    if (!value::isNumeric(text)) {
        c.refuse = true;
        return c;
    }
    if (text == QLatin1String("0")) return c;
    const double n = *value::toNumber(text);
    std::optional<db::Row> r;
    // Only a whole number can match a vendor key, so "12.5" runs no query and ends as not on file.
    // Below 1e15 a double still holds whole numbers exactly.
    if (n == double(qlonglong(n)) && std::abs(n) < 1e15)
        r = main.first(QStringLiteral("SELECT V_Description FROM Vendor WHERE Primary_Vendor = :v"),
                       {{QStringLiteral(":v"), qlonglong(n)}});
    if (!r) {
        c.name = QStringLiteral("Vendor not on file");
    } else {
        const QString name = rowValue::text(*r, QStringLiteral("V_Description"));
        // A vendor without a name gives one space, so the old name is still replaced by a text
        // that is not empty.
        c.name = name.isEmpty() ? QStringLiteral(" ") : name;
    }
    return c;
}

// The header is taken by value, so a refusal leaves the caller's one as it was and fields without
// a box pass through unchanged. All checks come before the first write, which is why the
// conversions below may dereference toNumber without testing it again.
std::variant<POHeader, POInfoRefusal> checkPOInfo(const POInfoEntries& e, POHeader h)
{
    const auto shipDate = value::toDate(e.shipDate);
    if (!shipDate)
        return POInfoRefusal{QStringLiteral("Text1"), QStringLiteral("Invalid ship date"),
                             QStringLiteral("Invalid Date")};
    if (!value::isNumeric(e.billTo))
        return POInfoRefusal{QStringLiteral("Text5"), QStringLiteral("Invalid Bill-To Number"),
                             QStringLiteral("Invalid Number")};
    // The rows refer to the strings of the entries, which outlive the loop. Their order decides
    // which bad amount is told first: with freight and discounts both wrong, Text7 gets the focus.
    const struct {
        const QString& text;
        const char* box;
        const char* message;
    } amounts[] = {{e.freight, "Text7", "Invalid Delivery Charge"},
                   {e.otherCharge1, "Text8", "Invalid Other Charge (1)"},
                   {e.otherCharge2, "Text10", "Invalid Other Charge (2)"},
                   {e.discounts, "Text11", "Invalid Discounts"},
                   {e.prepaidTaxes, "Text12", "Invalid Prepaid Taxes"}};
    for (const auto& a : amounts)
        if (!value::isNumeric(a.text))
            return POInfoRefusal{QString::fromLatin1(a.box), QString::fromLatin1(a.message),
                                 QStringLiteral("Invalid Entry")};
    const QString invoiceDate = e.invoiceDate.trimmed();
    std::optional<QDate> invoice;
    if (!invoiceDate.isEmpty()) {
        invoice = value::toDate(invoiceDate);
        if (!invoice)
            return POInfoRefusal{QStringLiteral("Text9"), QStringLiteral("Invalid Invoice Date"),
                                 QStringLiteral("Invalid Date")};
    }

    h.BillTo_Vendor = value::toLong(*value::toNumber(e.billTo));
    h.Terms = e.terms;
    h.Ship_Date = *shipDate;
    h.PO_Message = e.comment;
    h.Promo_Code = e.promoCode;
    h.PO_Type = e.poType;
    h.Invoice_Number = e.invoiceNumber.trimmed();
    // Text such as "12.346" is stored as 12.35.
    auto cents = [](const QString& t) { return common::roundCents(*value::toNumber(t)); };
    h.PO_DeliveryCharge = cents(e.freight);
    h.PO_MiscCharge = cents(e.otherCharge1);
    h.PO_MiscCharge2 = cents(e.otherCharge2);
    h.PO_Discounts = cents(e.discounts);
    h.PO_PrepaidTaxes = cents(e.prepaidTaxes);
    // An emptied box does not clear a date the header already has.
    if (invoice) h.Invoice_Date = *invoice;
    return h;
}

} // namespace kx::purchasing
