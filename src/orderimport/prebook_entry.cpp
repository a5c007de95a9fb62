/*
 * Stores pre-books and turns them into order lines. The user's boxes are read by readPrebookBoxes
 * into a PrebookValues, which addPrebooks writes once per customer through writePrebooks.
 * Order_Number holds a pre-book's state: 0 is pending, and addPrebookLine sets the order's number
 * in the transaction that adds the line. prebooksToProcess lists pending rows, and
 * prebookLineInputs translates a stored row into what line entry takes.
 */
#include "orderimport/prebook_entry.h"

#include "common/text.h"
#include "data/catalogue.h"
#include "orderimport/imported_order.h"
#include "platform/convert.h"
#include "db/row_values.h"

namespace kx::orderimport
{

using namespace kx::orders;

namespace rv = rowValue;

namespace
{
// Used by the table definition and the insert; the SELECT and UPDATE texts spell the name out, so
// a rename must reach them too.
const QString kTable = QStringLiteral("Inventory_Prebooks");

// The results that count as the quantity having reached the order; on any other, addPrebookLine
// gives the pre-book back.
bool lineTookQuantity(LineResult r)
{
    return r == LineResult::Added || r == LineResult::Merged || r == LineResult::Confirmed;
}

} // namespace

void addPrebookTables(data::Catalogue& c)
{
    using data::indexOn;
    using data::textField;
    using data::typedField;
    using db::FieldType;
    // Yes is stored as -1, the value writePrebooks also writes; queries test for <> 0.
    const QVariant yes = -1;
    // Order_Number is given 0 here because writePrebooks leaves that column out, and only a row at
    // 0 is found as pending or can be claimed.
    c.addOrComplete(db::TableDef{
        kTable,
        {typedField("Prebook_ID", FieldType::Counter), typedField("Item_Number", FieldType::Long),
         typedField("C_Number", FieldType::Long), typedField("PB_Order_Date", FieldType::Date),
         typedField("PB_Ship_Date", FieldType::Date), typedField("PB_Qty", FieldType::Double),
         textField("PB_DeliveryCode", 1), typedField("PB_Price", FieldType::Currency),
         typedField("PB_Discount", FieldType::Currency, 0), typedField("PB_Option", FieldType::Long, 0),
         typedField("Order_Number", FieldType::Long, 0), typedField("Invoice_Number", FieldType::Long, 0),
         textField("PB_Message", 28), typedField("PB_AddAsNewOrder", FieldType::YesNo, yes),
         typedField("PB_PromptAtOrder", FieldType::YesNo, yes),
         typedField("Promotion_Number", FieldType::Long, 0), typedField("Vendor_Number", FieldType::Long, 0)},
        // The order screen reads a customer's pending ones, the release an order's, the item deletion
        // an item's.
        {db::IndexDef{QStringLiteral("Customer_Order"),
                      {QStringLiteral("C_Number"), QStringLiteral("Order_Number")},
                      false,
                      false},
         indexOn("Item_Number", "Item_Number"), indexOn("Order_Number", "Order_Number")}});
}

// The outer joins keep a pre-book whose item or customer is gone, so Description and C_Name can be
// null in a row. Prebook_ID closes the sort, which gives several pre-books of one customer and
// item a fixed order.
std::vector<db::Row> prebooksToProcess(db::Database& db)
{
    // A pre-book whose item is gone sorts as an empty description, before the others of its customer.
    return db.rows(QStringLiteral(
        "SELECT P.Prebook_ID, P.Item_Number, P.C_Number, P.PB_Order_Date, P.PB_Ship_Date, P.PB_Qty, "
        "P.PB_DeliveryCode, P.PB_Price, P.PB_Discount, P.PB_Option, P.Order_Number, P.Invoice_Number, "
        "P.PB_Message, P.PB_AddAsNewOrder, P.PB_PromptAtOrder, P.Promotion_Number, P.Vendor_Number, "
        "I.Description, C.C_Name FROM (Inventory_Prebooks P LEFT JOIN Inventory I ON P.Item_Number = "
        "I.Item_Number) LEFT JOIN Customer C ON P.C_Number = C.C_Number "
        "WHERE P.Order_Number = 0 AND P.PB_AddAsNewOrder <> 0 "
        "ORDER BY P.C_Number, COALESCE(I.Description, ''), P.Item_Number, P.Prebook_ID"));
}

// Numeric text is taken as an item number, other text as a description to search for, and blank
// text gives the empty step. The length counts characters as typed, leading zeros included:
// "001234" passes, "0001234" is refused with a message although its value is the same.
PrebookItemStep prebookItemStep(Interaction& ui, const QString& text)
{
    if (value::isNumeric(text)) {
        if (text.size() > 6) {
            ui.message(QStringLiteral("Invalid Item Number"), QStringLiteral("Item Number Length > 6"));
            return ItemTextRefused{};
        }
        return ItemByNumber{value::toLong(text, 0)};
    }
    const QString pattern = text.trimmed();
    if (pattern.isEmpty()) return std::monostate{};
    return ItemByDescription{pattern};
}

std::optional<db::Row> prebookItem(db::Database& db, std::int32_t item)
{
    return db.first(
        QStringLiteral("SELECT Item_Number, Description, Size, Pack, Primary_Vendor FROM Inventory "
                       "WHERE Item_Number = :i"),
        {{QStringLiteral(":i"), item}});
}

QStringList prebookStatuses(db::Database& db)
{
    // "All" is the word prebookCustomers recognises as no filter, so the two must change together.
    QStringList list{QStringLiteral("All"), QStringLiteral("PRE")};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT DISTINCT C_Status FROM Customer "
                                                   "WHERE C_Status IS NOT NULL ORDER BY C_Status")))
        list << rv::text(r, QStringLiteral("C_Status"));
    return list;
}

std::vector<db::Row> prebookCustomers(db::Database& db, const QString& status)
{
    const QString fields = QStringLiteral("SELECT C_Number, C_Name, C_Address, C_City, C_State, C_Zip "
                                          "FROM Customer ");
    // Compared in upper case, so "All" from the status list matches; any other text must equal a
    // C_Status.
    if (status.toUpper() == QLatin1String("ALL"))
        return db.rows(fields + QStringLiteral("ORDER BY C_Name, C_Number"));
    return db.rows(fields + QStringLiteral("WHERE C_Status = :s ORDER BY C_Name, C_Number"),
                   {{QStringLiteral(":s"), status}});
}

// Each promotion ends in its number padded to six digits, which is where promotionOfEntry finds
// it: number 42 described as "Summer" becomes "Summer: 000042" and reads back as 42. A colon
// inside the description does no harm.
QStringList promotionEntries(db::Database& db)
{
    QStringList list{QStringLiteral("No Promotion")};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Promo_Number, Promo_Description FROM "
                                                   "Promotion_Definitions ORDER BY Promo_Description")))
        list << rv::text(r, QStringLiteral("Promo_Description")).trimmed() + QStringLiteral(": ") +
                    common::zeroPadLeft(r.value(QStringLiteral("Promo_Number")), 6);
    return list;
}

std::int32_t promotionOfEntry(const QString& entry)
{
    if (entry == QLatin1String("No Promotion")) return 0;
    return value::toLong(entry.right(6), 0);
}

// Fills only units, ship date, quantity and price; the other values are the caller's to set. The
// boxes are changed in place, and the first check that fails ends the reading, its number (0 date,
// 1 quantity, 2 price) telling which.
std::variant<PrebookValues, PrebookEntryRefused> readPrebookBoxes(Interaction& ui, PrebookBoxes& boxes)
{
    PrebookValues v;
    // A closing capital U orders in units: "12U" gives units and the quantity 12. It must come off
    // before the numeric check.
    if (boxes.quantity.endsWith(u'U')) {
        v.units = true;
        boxes.quantity.chop(1);
    }
    if (boxes.price.trimmed().isEmpty()) boxes.price = QStringLiteral("0");
    const auto ship = value::toDate(boxes.shipDate);
    if (!ship) {
        ui.message(QStringLiteral("Invalid Ship Date"), QStringLiteral("Invalid Date"));
        return PrebookEntryRefused{0};
    }
    if (!value::isNumeric(boxes.quantity)) {
        ui.message(QStringLiteral("Invalid Quantity"), QStringLiteral("Invalid Entry"));
        // With the U back in the box, a corrected number is still read as units.
        if (v.units) boxes.quantity += u'U';
        return PrebookEntryRefused{1};
    }
    if (!value::isNumeric(boxes.price)) {
        ui.message(QStringLiteral("Invalid Price"), QStringLiteral("Invalid Entry"));
        return PrebookEntryRefused{2};
    }
    v.shipDate = *ship;
    // Reading the values without a test rests on the numeric checks above.
    v.quantity = *value::toNumber(boxes.quantity);
    v.price = *value::toNumber(boxes.price);
    return v;
}

// Opens no transaction itself; addPrebooks wraps it in one. Each row's values must stand in the
// order of the field list, and an empty list writes nothing.
void writePrebooks(db::Database& db, const std::vector<std::pair<std::int32_t, PrebookValues>>& rows,
                   const QDate& today)
{
    const QStringList fields{QStringLiteral("C_Number"),         QStringLiteral("Item_Number"),
                             QStringLiteral("PB_Order_Date"),    QStringLiteral("PB_Ship_Date"),
                             QStringLiteral("PB_Qty"),           QStringLiteral("PB_Price"),
                             QStringLiteral("PB_Discount"),      QStringLiteral("PB_Option"),
                             QStringLiteral("PB_Message"),       QStringLiteral("PB_AddAsNewOrder"),
                             QStringLiteral("PB_PromptAtOrder"), QStringLiteral("PB_DeliveryCode"),
                             QStringLiteral("Promotion_Number"), QStringLiteral("Vendor_Number")};
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const auto& [customer, v] : rows)
        values.push_back({customer, v.item, today, v.shipDate, v.quantity, v.price, v.discount, v.option,
                          v.message.trimmed(), v.addAsNewOrder ? -1 : 0, v.promptAtOrder ? -1 : 0,
                          v.units ? QStringLiteral("U") : QString(), v.promotion, v.vendor});
    if (!values.empty()) db.insertMany(kTable, fields, values);
}

// Every customer gets the same values, all rows or none. A number listed twice gets two pre-books,
// and the count returned includes both.
int addPrebooks(db::Database& db, const std::vector<std::int32_t>& customers, const PrebookValues& v,
                const QDate& today)
{
    std::vector<std::pair<std::int32_t, PrebookValues>> rows;
    rows.reserve(customers.size());
    for (const std::int32_t customer : customers) rows.emplace_back(customer, v);
    db::Transaction tx(db);
    writePrebooks(db, rows, today);
    tx.commit();
    return static_cast<int>(rows.size());
}

// Units take the first character and push free to the second. With option 200 and "U" the pair is
// "U", "F"; with 200 alone "F" and empty; with "U" alone "U" and empty.
LineInputs prebookLineInputs(const db::Row& prebook)
{
    LineInputs in;
    const bool units = rv::text(prebook, QStringLiteral("PB_DeliveryCode")) == QLatin1String("U");
    const std::int32_t option = rv::whole(prebook, QStringLiteral("PB_Option"));
    const bool free = option == 200;
    in.dChar = units ? QStringLiteral("U") : free ? QStringLiteral("F") : QString();
    in.dChar2 = units && free ? QStringLiteral("F") : QString();
    in.prebookOverridePrice = rv::number(prebook, QStringLiteral("PB_Price"));
    in.prebookOverrideDiscount = rv::number(prebook, QStringLiteral("PB_Discount"));
    in.prebookOverrideOption = option;
    in.prebookMessage = rv::text(prebook, QStringLiteral("PB_Message"));
    in.prebookPromoNumber = rv::whole(prebook, QStringLiteral("Promotion_Number"));
    return in;
}

// The order number must not be 0, or the claimed row would still count as pending. No message is
// shown here; the result tells the caller what happened.
PrebookLine addPrebookLine(db::Database& db, ImportTarget& target, const db::Row& item,
                           const db::Row& prebook, std::int32_t order)
{
    db::Transaction tx(db);
    // Taken first, so that of two workstations only one gets a line; a line refused gives it back.
    const int claimed = db.execute(QStringLiteral("UPDATE Inventory_Prebooks SET Order_Number = :o "
                                                  "WHERE Prebook_ID = :id AND Order_Number = 0"),
                                   {{QStringLiteral(":o"), order},
                                    {QStringLiteral(":id"), prebook.value(QStringLiteral("Prebook_ID"))}});
    // No row matched: the pre-book already carries an order number or no longer exists.
    if (claimed == 0) {
        tx.rollback();
        return PrebookLine::Taken;
    }
    const LineOutcome out = target.addImportedLine(item, rv::number(prebook, QStringLiteral("PB_Qty")),
                                                   prebookLineInputs(prebook));
    // Rolling back returns Order_Number to 0, so a declined pre-book stays pending and can be
    // offered again.
    if (!lineTookQuantity(out.result)) {
        tx.rollback();
        return PrebookLine::Declined;
    }
    tx.commit();
    return PrebookLine::Added;
}

// The message for PrebookLine::Taken, kept apart because addPrebookLine has no Interaction to show
// it with.
void tellPrebookTaken(Interaction& ui)
{
    ui.message(QStringLiteral("This prebook was already added to another order."),
               QStringLiteral("Add Prebook"));
}

} // namespace kx::orderimport
