/*
 * Reads customers and salespeople from the database, works out a customer's minimum-price choices
 * and finds the customer a user has typed. The rows from loadCustList supply the other functions:
 * customerLine needs the S_Desc its join adds, and findEnteredCustomer searches the list and
 * returns a position in it. That position is good only as long as the caller keeps the same list
 * in the same order.
 */
#include "orders/customer_selection.h"

#include "common/text.h"
#include "orders/lookup_cache.h"
#include "platform/convert.h"
#include "platform/interaction.h"

#include <cmath>

namespace kx::orders
{

// COALESCE makes a customer whose C_Inactive is null count as active. With the pattern "mc" the
// query compares the first 2 characters of each name, in upper case, with "MC", so "McKay" is
// listed and "Mason" is not.
std::vector<db::Row> loadCustList(db::Database& db, const QString& alphaPattern)
{
    // A customer without a salesperson row is listed (and found by number) all the same.
    const QString select = QStringLiteral(
        "SELECT Customer.*, Salesman.S_Desc FROM Customer LEFT JOIN Salesman "
        "ON Customer.C_Salesman = Salesman.S_Number WHERE COALESCE(Customer.C_Inactive, 0) = 0 ");
    // The number settles the order of customers with equal names, so the list comes out the same
    // way each time.
    const QString order = QStringLiteral(" ORDER BY Customer.C_Name, Customer.C_Number");
    if (alphaPattern.isEmpty()) return db.rows(select + order);
    // The beginning compared as text: the same statement on both engines, and no wildcard in it.
    return db.rows(select + QStringLiteral("AND UPPER(SUBSTR(Customer.C_Name, 1, :n)) = UPPER(:p)") + order,
                   {{QStringLiteral(":n"), static_cast<int>(alphaPattern.size())},
                    {QStringLiteral(":p"), alphaPattern}});
}

std::vector<SalesmanEntry> salesmanEntries(db::Database& db)
{
    std::vector<SalesmanEntry> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number"))) {
        const QVariant number = r.value(QStringLiteral("S_Number"));
        out.push_back({value::toText(r.value(QStringLiteral("S_Desc"))).trimmed() + QStringLiteral(" : ") +
                           common::zeroPadLeft(number, 2),
                       value::toLong(number, 0)});
    }
    return out;
}

// Starts from the plain "N/A" answer and returns it unchanged at the first condition that fails:
// no tax code, no state rate for it, no pick-up percentage, or unfair trade not set.
MinimumPricing checkMinimumPricing(const LookupCache& cache, const db::Row& customer)
{
    MinimumPricing out;
    out.entries << QStringLiteral("N/A");
    const std::int32_t code = value::toLong(customer.value(QStringLiteral("C_SalesTaxCode")), 0);
    if (code == 0) return out;
    const db::Row* state = cache.taxRate(LookupCache::TaxLevel::State, code);
    if (!state) return out;
    const double pickUp = value::toDouble(state->value(QStringLiteral("CostOfBusiness_RET")));
    if (pickUp == 0 || value::toLong(state->value(QStringLiteral("Unfair_Trade")), 0) == 0) return out;
    // Delivery comes first, so the option 0 set below means the delivered basis. Only the pick-up
    // percentage was tested against zero; a delivery percentage of 0 is still listed.
    out.entries = {QStringLiteral("DELIVER ") +
                       value::numberText(value::toDouble(state->value(QStringLiteral("CostOfBusiness_WS")))) +
                       QStringLiteral("%"),
                   QStringLiteral("PICK UP ") + value::numberText(pickUp) + QStringLiteral("%")};
    out.offered = true;
    out.unfairOptions = 0;
    return out;
}

QString customerLine(const db::Row& customer)
{
    return QStringLiteral("Customer: ") + value::toText(customer.value(QStringLiteral("C_Number"))) +
           QStringLiteral("     Salesman: ") + value::toText(customer.value(QStringLiteral("C_Salesman"))) +
           QStringLiteral(" - ") + value::toText(customer.value(QStringLiteral("S_Desc")));
}

// Tries the lookups from the most specific to the plainest: C_Password, then C_Phone, both only
// with passwordLookup on, then the customer number. Each way of failing shows its own message, so
// the caller needs none.
std::optional<std::size_t> findEnteredCustomer(Interaction& ui, const std::vector<db::Row>& list,
                                               const QString& entry, bool passwordLookup)
{
    const bool numeric = value::isNumeric(entry);
    if (!passwordLookup && !numeric) {
        ui.message(QStringLiteral("Invalid Customer Number"), QStringLiteral("Non-Numeric Entry"),
                   Buttons::Ok, Icon::None);
        return std::nullopt;
    }
    // This must come before the lookups: with passwordLookup on, an empty entry would equal the
    // empty C_Password of the first customer without one.
    if (entry.trimmed().isEmpty()) {
        ui.message(QStringLiteral("Please Enter A Valid Customer Number"),
                   QStringLiteral("Entry Field Blank"), Buttons::Ok, Icon::None);
        return std::nullopt;
    }
    // Returns the first match in list order, so when two customers share a phone number the one
    // listed earlier is taken.
    auto firstWhere = [&](const auto& matches) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (matches(list[i])) return i;
        return std::nullopt;
    };
    auto textEquals = [&](const char* field) {
        // The field pointer is captured by value because it is a parameter of the outer lambda,
        // which has already returned when the comparison runs.
        return [&entry, field](const db::Row& r) {
            return value::toText(r.value(QString::fromLatin1(field))).compare(entry, Qt::CaseInsensitive) ==
                   0;
        };
    };
    std::optional<std::size_t> found;
    if (passwordLookup) {
        found = firstWhere(textEquals("C_Password"));
        if (!found) found = firstWhere(textEquals("C_Phone"));
    }
    if (!found && numeric) {
        // Only a whole number names a customer.
        const double n = *value::toNumber(entry);
        // An entry of 12.0 finds customer 12, while 12.5 searches nothing and ends in the
        // not-found message.
        if (n == std::floor(n))
            found = firstWhere(
                [n](const db::Row& r) { return value::toDouble(r.value(QStringLiteral("C_Number"))) == n; });
    }
    if (!found)
        ui.message(QStringLiteral("Customer number not found (or customer is inactive)."),
                   QStringLiteral("Invalid Customer Number"), Buttons::Ok, Icon::None);
    return found;
}

} // namespace kx::orders
