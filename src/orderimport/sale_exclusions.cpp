/*
 * Tests one sale against the exclusion tables by taking the item's numbers and the customer's
 * fields out of their rows and leaving at the first test that fails. Customer fields come through
 * one helper that yields null for a missing row, so the flag, state and ZIP tests then let the
 * sale pass. The table tests only read the database and, apart from the price class, ask just
 * whether a row exists. A refusal is written into the same result that a pass returns.
 */
#include "orderimport/sale_exclusions.h"

#include "db/row_values.h"

namespace kx::orderimport
{

namespace
{

// A missing customer and a missing column both give a null QVariant, whose toString() is empty, so
// callers need no test of their own.
QVariant customerField(const std::optional<db::Row>& customer, const char* field)
{
    const QString name = QString::fromLatin1(field);
    return customer && customer->contains(name) ? customer->value(name) : QVariant();
}

// Only the presence of a first row counts; the column selected is not read.
bool anyRow(db::Database& db, const QString& sql, const db::Params& params)
{
    return db.first(sql, params).has_value();
}

} // namespace

ExclusionCheck checkExclusions(db::Database& db, const db::Row& item, const std::optional<db::Row>& customer,
                               std::int32_t currentCustomer, const QDate& invoiceDate, bool taxableCategories)
{
    ExclusionCheck check;
    const std::int32_t itemNumber = rowValue::whole(item, QStringLiteral("Item_Number"));
    const std::int32_t category = rowValue::whole(item, QStringLiteral("Sales_Category"));
    const std::int32_t vendor = rowValue::whole(item, QStringLiteral("Primary_Vendor"));
    const std::int32_t priceClass = rowValue::whole(item, QStringLiteral("Price_Class"));
    const QString itemTitle = QStringLiteral("Unavailable Item: ") + QString::number(itemNumber);
    // Returns a copy of check as it stands, so a refusal after the category step still carries the
    // Cust_Cat_Taxable set there.
    const auto refuse = [&check](const QString& text, const QString& title) {
        check.refusal = ExclusionRefusal{text, title};
        return check;
    };

    // A customer without flags may buy everything, and so may one whose text stops before the
    // category: only a "0" at the category's place holds anything back.
    const QVariant flags = customerField(customer, "Category_Exclusion");
    const QString text = flags.isNull() ? QString() : flags.toString();
    // Categories count from 1 and text positions from 0: with flags "1101", category 3 reads
    // position 2, a "0". Category 5, or one below 1, gives a null character, which is not "0" and
    // so passes.
    const QChar flag = flags.isNull()                             ? QLatin1Char('1')
                       : category >= 1 && category <= text.size() ? text.at(category - 1)
                                                                  : QChar();
    // With taxableCategories the flag speaks of tax only, so a "0" clears Cust_Cat_Taxable and
    // refuses nothing. Without it Cust_Cat_Taxable stays false even on a pass.
    if (taxableCategories)
        check.Cust_Cat_Taxable = flag != QLatin1Char('0');
    else if (flag == QLatin1Char('0'))
        return refuse(QStringLiteral("Sales of items in category %1 not authorized for this customer.\r\r")
                              .arg(category) +
                          customerField(customer, "C_Memo").toString(),
                      itemTitle);

    // Uses the customer number passed in, not the row, so this test applies even when the Customer
    // row is gone.
    if (anyRow(db,
               QStringLiteral("SELECT C_Number FROM Cust_vendorExclusions "
                              "WHERE Primary_Vendor = :v AND C_Number = :c"),
               {{QStringLiteral(":v"), vendor}, {QStringLiteral(":c"), currentCustomer}}))
        return refuse(
            QStringLiteral("Sales of items from vendor %1 not authorized for this customer.").arg(vendor),
            itemTitle);

    // The state is looked up as stored; only a blank one skips its tests.
    const QString state = customerField(customer, "C_State").toString();
    const bool hasState = !state.trimmed().isEmpty();
    if (hasState && anyRow(db,
                           QStringLiteral("SELECT Item_Number FROM Inventory_ExcludeState "
                                          "WHERE Item_Number = :i AND C_State = :s"),
                           {{QStringLiteral(":i"), itemNumber}, {QStringLiteral(":s"), state}}))
        return refuse(QStringLiteral("Sales of this item are not allowed in state: ") + state, itemTitle);

    // Only the five-digit part is compared: "12345-6789" is looked up as "12345".
    const QString zip = customerField(customer, "C_Zip").toString().left(5);
    if (!zip.trimmed().isEmpty() &&
        anyRow(db,
               QStringLiteral(
                   "SELECT Item_Number FROM Inventory_ExcludeZip WHERE Item_Number = :i AND C_Zip = :z"),
               {{QStringLiteral(":i"), itemNumber}, {QStringLiteral(":z"), zip}}))
        return refuse(QStringLiteral("Sales of this item are not allowed in zip code: ") + zip, itemTitle);

    if (hasState) {
        // Rows of a class and state have no order of their own; the earliest start date decides, and a
        // row without one bars nothing.
        const QVariant start =
            db.scalar(QStringLiteral("SELECT MIN(StartDate) FROM Price_Classes_ExcludeState "
                                     "WHERE Price_Class = :p AND C_State = :s"),
                      {{QStringLiteral(":p"), priceClass}, {QStringLiteral(":s"), state}});
        // No start date, or one that cannot be read, becomes an invalid QDate, which the next test
        // lets pass.
        const QDate from = start.isNull() ? QDate() : value::toDate(start).value_or(QDate());
        // The start date itself is barred: with a start of March 1, an invoice of March 1 is
        // refused and one of February 28 passes.
        if (from.isValid() && invoiceDate >= from)
            return refuse(QStringLiteral("Sales of items in this price class are not allowed in state: ") +
                              state,
                          QStringLiteral("Unavailable Item"));
    }
    return check;
}

} // namespace kx::orderimport
