/*
 * Adds, changes or deletes the Cust_Pricing row of one target class for a list of customers. The
 * two list functions supply the customers and classes to choose from, verifySelections checks the
 * choices and returns a row, and runDuplication writes that row or one read from another class.
 * runDuplication doesn't repeat the checks, so verifySelections has to succeed first with the same
 * choice.
 */
#include "pricing/adjustment_duplication.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "db/row_values.h"

#include <cmath>

namespace kx::pricing
{

namespace
{
const QString kTitle = QStringLiteral("Price Adjustment Duplication");

DuplicationRefusal invalid(const char* text)
{
    return {QString::fromLatin1(text), QStringLiteral("Invalid Entry")};
}

// Reads one Cust_Pricing row of the customer and class: prepared once, used for every customer.
class ClassRow
{
public:
    explicit ClassRow(db::Database& db)
        : m_find(db, QStringLiteral("SELECT * FROM Cust_Pricing WHERE C_Number = :c AND Price_Class = :k"))
    {
    }
    std::optional<CustPricingRow> operator()(std::int32_t customer, std::int32_t priceClass)
    {
        m_find.bind(QStringLiteral(":c"), customer).bind(QStringLiteral(":k"), priceClass).exec();
        std::optional<CustPricingRow> row;
        if (m_find.next()) row = CustPricingRow::fromRow(m_find.row());
        // One row at most is read. The query is ended here, before the next call binds new values
        // and before runDuplication writes to the same table.
        m_find.finish();
        return row;
    }

private:
    db::Statement m_find;
};
} // namespace

// C_Number as the second sort key keeps customers with the same name in a fixed order.
std::vector<QStringList> duplicationCustomers(db::Database& db)
{
    std::vector<QStringList> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT C_Number, C_Name, C_Address, C_City, C_State, C_Zip FROM "
                                "Customer ORDER BY C_Name, C_Number")))
        out.push_back(
            {QString::number(rowValue::whole(r, QStringLiteral("C_Number"))),
             rowValue::text(r, QStringLiteral("C_Name")), rowValue::text(r, QStringLiteral("C_Address")),
             rowValue::text(r, QStringLiteral("C_City")), rowValue::text(r, QStringLiteral("C_State")),
             rowValue::text(r, QStringLiteral("C_Zip"))});
    return out;
}

QStringList duplicationClassList(db::Database& db)
{
    // The placeholder takes index 0, the value verifySelections refuses as no class. The later
    // indexes equal the class numbers as long as Price_Class runs from 1 without gaps.
    QStringList out{QStringLiteral("Select a Price Class")};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class")))
        out << common::zeroPadLeft(rowValue::whole(r, QStringLiteral("Price_Class")), 3) +
                   QStringLiteral(" : ") + rowValue::text(r, QStringLiteral("Class_Desc")).trimmed();
    return out;
}

// Stops at the first failed check, so one refusal is reported at a time. Fields the action won't
// use are not checked: Delete needs just customers and a target, and taking values from a class
// skips the typed texts, even if they aren't numeric.
std::variant<DuplicationRefusal, CustPricingRow> verifySelections(const DuplicationChoice& c)
{
    if (c.customers.empty())
        return DuplicationRefusal{QStringLiteral("Please select one or more customers"), kTitle};
    if (c.target == 0)
        return DuplicationRefusal{QStringLiteral("Please select a Price Class (to Add, Change or Delete)"),
                                  kTitle};
    CustPricingRow typed = CustPricingRow::neutral(c.target);
    if (c.action == DuplicationAction::Delete) return typed;
    // The compare class matters for Add alone; runDuplication ignores it for the other actions
    // too.
    if (c.action == DuplicationAction::Add && c.compare && c.compareClass == 0)
        return DuplicationRefusal{QStringLiteral("Please select a Price Class (to Compare)"), kTitle};
    if (c.useClassValues) {
        if (c.valuesClass == 0)
            return DuplicationRefusal{QStringLiteral("Please select a Price Class (to Use Values)"), kTitle};
        return typed;
    }
    const auto level = value::toNumber(c.level);
    if (!level) return invalid("Non Numeric Price Level");
    // The fraction is cut before the range check, so 19.9 passes as level 19 while 0.9 becomes 0
    // and is refused.
    const double wholeLevel = std::floor(*level);
    if (wholeLevel < 1 || wholeLevel > 19) return invalid("Invalid Price Level (1 - 19)");
    const auto adjustment = value::toNumber(c.adjustment);
    if (!adjustment) return invalid("Non Numeric Adjustment");
    const auto retailLevel = value::toNumber(c.retailLevel);
    if (!retailLevel) return invalid("Non Numeric Retail Level");
    // 100 would make the margin retail divide by zero.
    const double wholeRetail = std::floor(*retailLevel);
    if (wholeRetail < 1 || wholeRetail > 99) return invalid("Invalid Retail Level (1 - 99)");
    const auto retailAmount = value::toNumber(c.retailAmount);
    if (!retailAmount) return invalid("Non Numeric Retail Amount");
    typed.Price_Level = static_cast<std::int32_t>(wholeLevel);
    // Only an amount is rounded to cents: a typed 2.129 becomes 2.13, but as a percentage it skips
    // that step.
    typed.Price_Adjustment = value::toCurrency(c.percent ? *adjustment : common::roundCents(*adjustment));
    typed.Price_Adj_Pct = c.percent;
    typed.Retail_Level = static_cast<std::int32_t>(wholeRetail);
    typed.RetailAmount = value::toCurrency(common::roundCents(*retailAmount));
    return typed;
}

DuplicationResult runDuplication(db::Database& db, const DuplicationChoice& c, const CustPricingRow& typed)
{
    DuplicationResult result;
    // Opened before the first lookup, so reads and writes belong to one transaction. An exception
    // in the loop skips the commit at the end, and no customer's change is kept.
    db::Transaction tx(db);
    ClassRow classRow(db);
    db::Statement add(
        db, QStringLiteral("INSERT INTO Cust_Pricing (C_Number, Price_Class, Price_Level, "
                           "Price_Adjustment, Price_Adj_Pct, Retail_Level, RetailAmount) VALUES (:c, "
                           ":k, :l, :a, :p, :r, :m)"));
    db::Statement change(db,
                         QStringLiteral("UPDATE Cust_Pricing SET Price_Level = :l, Price_Adjustment = :a, "
                                        "Price_Adj_Pct = :p, Retail_Level = :r, RetailAmount = :m WHERE "
                                        "C_Number = :c AND Price_Class = :k"));
    db::Statement remove(db,
                         QStringLiteral("DELETE FROM Cust_Pricing WHERE C_Number = :c AND Price_Class = :k"));
    // Serves both the insert and the update, which use the same parameter names. Customer and
    // class come from the loop and the choice, not from v, so a row read from another class is
    // written under the target class. The percent flag is stored as -1 for true and 0 for false.
    const auto write = [&](db::Statement& s, std::int32_t customer, const CustPricingRow& v) {
        s.bind({{QStringLiteral(":c"), customer},
                {QStringLiteral(":k"), c.target},
                {QStringLiteral(":l"), v.Price_Level},
                {QStringLiteral(":a"), v.Price_Adjustment.toDouble()},
                {QStringLiteral(":p"), v.Price_Adj_Pct ? -1 : 0},
                {QStringLiteral(":r"), v.Retail_Level},
                {QStringLiteral(":m"), v.RetailAmount.toDouble()}})
            .exec();
    };
    for (const std::int32_t customer : c.customers) {
        // Looked up afresh for each entry, so a customer listed twice under Add is inserted the
        // first time and lands in existing the second time.
        const bool hasTarget = classRow(customer, c.target).has_value();
        // Change and Delete need a target row. Customers without one are passed over and appear
        // neither in the count nor in a list.
        if (c.action != DuplicationAction::Add && !hasTarget) continue;
        if (c.action == DuplicationAction::Delete) {
            remove.bind({{QStringLiteral(":c"), customer}, {QStringLiteral(":k"), c.target}}).exec();
            ++result.count;
            continue;
        }
        if (c.action == DuplicationAction::Add) {
            // Tested before the target row, so a customer who lacks the compare class is not
            // reported in existing, even if the target row is there.
            if (c.compare && !classRow(customer, c.compareClass)) continue;
            if (hasTarget) {
                result.existing.push_back(customer);
                continue;
            }
        }
        std::optional<CustPricingRow> values = typed;
        // Replaces the typed row altogether, and leaves values empty when this customer has no row
        // of the values class.
        if (c.useClassValues) values = classRow(customer, c.valuesClass);
        if (!values && c.action == DuplicationAction::Change) {
            // Its row would be reset to level 1 without adjustment.
            result.noValues.push_back(customer);
            continue;
        }
        // Only an Add can arrive here without values. That customer gets the neutral row for the
        // target class and is counted like the others.
        write(c.action == DuplicationAction::Add ? add : change, customer,
              values.value_or(CustPricingRow::neutral(c.target)));
        ++result.count;
    }
    tx.commit();
    return result;
}

// A count of zero is worded the same way, as in "Total Records Changed = 0".
QString duplicationCompleteText(DuplicationAction action, int count)
{
    const char* word = action == DuplicationAction::Add      ? "Added"
                       : action == DuplicationAction::Change ? "Changed"
                                                             : "Deleted";
    return QStringLiteral("Process complete.  Total Records %1 = %2")
        .arg(QString::fromLatin1(word))
        .arg(count);
}

} // namespace kx::pricing
