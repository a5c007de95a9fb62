/*
 * Converts an order header between its struct and a database row, and packs a user number and the
 * origin of the work into one stamp. One field list drives both directions: each name in it
 * expands into a read or a write call, and the member's type picks the overload. The stamp
 * functions stand apart from the mapping, which carries stamps as plain numbers.
 */
#include "orders/order_header.h"

#include "platform/convert.h"

namespace kx::orders
{

namespace
{

// Every field of the table, in table order; the struct member has the field's name.
#define KX_ORDER_HEADER_FIELDS(X)                                                                            \
    X(Order_Number)                                                                                          \
    X(C_Number)                                                                                              \
    X(Order_Date) X(Order_Type) X(Invoice_Number) X(Original_Invoice_Number) X(S_Number) X(S_Name)           \
        X(C_Truck) X(C_Stop) X(Wand_Order) X(OrderTakenBy_ID) X(OrderPickedBy_ID) X(OrderCheckedBy_ID)       \
            X(Workstation_ID) X(Picklist_Printed) X(Labels_Printed) X(ePickCreated) X(Confirmed) X(TaxCode)  \
                X(countyCode) X(cityCode) X(TaxRate) X(Stamps_State) X(Stamps_County) X(Stamps_City)         \
                    X(STMP_State) X(STMP_County) X(STMP_City) X(OC_Name) X(OC_Address) X(OC_City)            \
                        X(OC_State) X(OC_Zip) X(OC_Phone) X(OC_Email) X(OC_Memo) X(Reference)                \
                            X(UPS_Reference) X(Picker_ID) X(Message) X(Bundles) X(Total_Pieces) X(CashFlag)  \
                                X(OtherPricingLevel) X(Delivery_Charge) X(Delivery_Amount) X(Other_Charge)   \
                                    X(Other_Amount) X(POS_Cash) X(POS_Check) X(POS_Credit) X(POS_Other)      \
                                        X(POS_House) X(POS_ChangeDue) X(eInvoice) X(Delivery_ID) X(ePick)

// The type of out picks the overload, so a struct member of a new type needs its own read here
// before the field list compiles.
void read(const QVariant& v, std::int32_t& out)
{
    out = v.isNull() ? 0 : value::toLong(v, 0);
}
void read(const QVariant& v, std::int16_t& out)
{
    out = v.isNull() ? 0 : static_cast<std::int16_t>(value::toLong(v, 0));
}
void read(const QVariant& v, double& out)
{
    out = v.isNull() ? 0 : value::toDouble(v);
}
void read(const QVariant& v, bool& out)
{
    // Goes through a number, so -1 and 1 both count as true.
    out = !v.isNull() && value::toDouble(v) != 0;
}
void read(const QVariant& v, QString& out)
{
    out = v.isNull() ? QString() : v.toString();
}
void read(const QVariant& v, Currency& out)
{
    out = v.isNull() ? Currency() : value::toCurrency(v);
}
void read(const QVariant& v, QDate& out)
{
    // A value that toDate turns into no date ends as the same invalid QDate as Null, and write
    // stores that as Null again.
    out = v.isNull() ? QDate() : value::toDate(v).value_or(QDate());
}

QVariant write(std::int32_t v)
{
    return v;
}
QVariant write(std::int16_t v)
{
    return static_cast<int>(v);
}
QVariant write(double v)
{
    return v;
}
QVariant write(bool v)
{
    return v;
}
QVariant write(const QString& v)
{
    return v;
}
QVariant write(const Currency& v)
{
    return v.toVariant();
}
QVariant write(const QDate& v)
{
    return v.isValid() ? QVariant(v) : QVariant();
}

} // namespace

OrderHeader orderHeaderFromRow(const db::Row& row)
{
    OrderHeader h;
// The name serves as both column and member: TaxRate becomes a read of column TaxRate into
// h.TaxRate. A member left out of the list would keep its default here and be absent from
// orderHeaderRow.
#define KX_READ(name) read(row.value(QStringLiteral(#name)), h.name);
    KX_ORDER_HEADER_FIELDS(KX_READ)
#undef KX_READ
    return h;
}

db::Row orderHeaderRow(const OrderHeader& h)
{
    db::Row row;
#define KX_WRITE(name) row.set(QStringLiteral(#name), write(h.name));
    KX_ORDER_HEADER_FIELDS(KX_WRITE)
#undef KX_WRITE
    return row;
}

// User 12 gives 12 from the screen, 812 from handheld files and 912 from a remote order or batch
// run.
std::int32_t encodeUserStamp(std::int32_t userNumber, StampOrigin origin)
{
    switch (origin) {
    case StampOrigin::Screen:
        return userNumber;
    case StampOrigin::Handheld:
        return userNumber + 800;
    case StampOrigin::RemoteOrBatch:
        return userNumber + 900;
    }
    return userNumber;
}

UserStamp decodeUserStamp(std::int32_t stamp, StampField field)
{
    if (stamp >= 900 && stamp < 1000) {
        // Indexed by the enumerators TakenBy, PickedBy and CheckedBy as 0, 1 and 2, so the tags
        // must keep that order. Stamp 912 in PickedBy gives user 12 and BATCH PICKLIST.
        static const QString tags[] = {QStringLiteral("REMOTE ORDER"), QStringLiteral("BATCH PICKLIST"),
                                       QStringLiteral("BATCH INVOICE")};
        return {stamp - 900, tags[static_cast<int>(field)]};
    }
    // The pick list has no handheld run: 800 to 899 is a plain user number there.
    if (stamp >= 800 && stamp < 900 && field != StampField::PickedBy)
        return {stamp - 800, field == StampField::TakenBy ? QStringLiteral("WAND ORDER")
                                                          : QStringLiteral("BATCH WAND INVOICE")};
    // Whatever matched no range passes through untagged: 12 stays 12, and 805 in PickedBy stays
    // 805.
    return {stamp, QString()};
}

} // namespace kx::orders
