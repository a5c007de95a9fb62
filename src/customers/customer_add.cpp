/*
 * Offers unused customer numbers and creates a customer from a chosen or typed one. addNewCustomer
 * refuses a bad entry before it touches the database, looks the number up, then writes the
 * Customer row, the copied pricing rows and the sales-history rows under one transaction. The
 * Customer row is first assembled in memory from fixed defaults and the template's fields. An
 * Error raised on the way is caught and turned into a message, so the caller reads the outcome
 * from AddResult.
 */
#include "customers/customer_add.h"

#include "customers/customer_record.h"
#include "platform/convert.h"

namespace kx::customers
{

using db::Row;

namespace
{
constexpr long kHighestNumber = 999999;
const QString kDuplicateTitle = QStringLiteral("Duplicate Customer Number");
} // namespace

// Walks the existing numbers in ascending order and lists the gaps between neighbours. With start
// 100 and customers 101, 102 and 105 it takes 103 and 104 from the gap, then 106 to 113 from the
// space above the last one.
std::vector<long> freeNumbers(db::Database& db, long start)
{
    std::vector<long> out;
    long previous = 0;
    auto fill = [&](long below) {
        // Counting begins after the last number read or after start, whichever is higher, so a gap
        // that straddles start gives only its part above start; a negative start counts from 0.
        const long from = previous >= start ? previous : start;
        for (long n = from + 1; n < below && n <= kHighestNumber && out.size() < 10; ++n)
            out.push_back(n);
    };
    db::Statement s(db,
                    QStringLiteral("SELECT C_Number FROM Customer WHERE C_Number > :p ORDER BY C_Number"));
    s.bind(QStringLiteral(":p"), 0);
    s.exec();
    while (out.size() < 10 && s.next()) {
        const long n = s.value(QStringLiteral("C_Number")).toLongLong();
        if (n > start && n > previous + 1) fill(n);
        previous = n;
    }
    s.finish();
    if (out.size() < 10) fill(kHighestNumber + 1);
    return out;
}

long addRangeStart(db::Database& db)
{
    return value::toLong(db.scalar(QStringLiteral("SELECT CustAdd_RangeBegin FROM Settings")), 0);
}

AddResult addNewCustomer(Interaction& ui, db::Database& db, const QString& entry, long templateCustomer,
                         long pricingAccount)
{
    if (!value::isNumeric(entry)) {
        ui.message(QStringLiteral("Non-numeric entry."), QStringLiteral("Invalid Customer Number"),
                   Buttons::Ok);
        return {};
    }
    long number = 0;
    try {
        number = value::toLong(entry);
    } catch (const Error&) {
        number = -1; // too large for a customer number: refused below as too long
    }
    // The length is that of the text as typed, so "0000012" is refused although its value is 12.
    if (entry.size() > 6 || number == 0 || number < 0) {
        ui.message(QStringLiteral("A Customer number must be a non-zero number 6 digits or less."),
                   QStringLiteral("Customer Number Exceeds Max Length or Zero"), Buttons::Ok);
        return {};
    }
    try {
        if (customerExists(db, number)) {
            ui.message(
                QStringLiteral("This number has already been assigned.\r\nPlease use a different number."),
                kDuplicateTitle, Buttons::Ok, Icon::Exclamation);
            return {std::nullopt, true};
        }
        db::Transaction tx(db);
        Row row{{QStringLiteral("C_Number"), static_cast<qlonglong>(number)}};
        for (const char* field : {"C_Truck", "C_Truck02", "C_Truck03", "C_Truck04", "C_Truck05", "C_Zip",
                                  "C_Status", "C_FEIN", "C_PhoneMobile"})
            row.set(QString::fromLatin1(field), QString());
        row.set(QStringLiteral("taxCodeCounty"), 1);
        row.set(QStringLiteral("C_StoreIDQ"), QStringLiteral("ZZ"));
        if (templateCustomer != 0) {
            // A template number that finds no row is passed over, and the customer is added with
            // the defaults alone.
            if (const auto t = loadCustomer(db, templateCustomer)) {
                for (const char* field :
                     {"C_ClassOfTrade", "C_Terms", "C_DaysTilDue", "C_Salesman", "C_SalesTaxCode",
                      "C_Field01", "C_Field02", "C_PricingAccount", "C_Field04", "Delivery_Charge",
                      "Service_Charge", "C_CaseDiscount"}) {
                    const QString name = QString::fromLatin1(field);
                    row.set(name, t->value(name));
                }
            }
        }
        db.insert(QStringLiteral("Customer"), row);
        // This account only decides whose Cust_Pricing rows are copied; the C_PricingAccount field
        // comes from the template.
        if (pricingAccount != 0) {
            const auto rows =
                db.rows(QStringLiteral("SELECT Price_Class, Price_Level, Price_Adjustment, Price_Adj_Pct, "
                                       "Retail_Level FROM Cust_Pricing WHERE C_Number = :n"),
                        {{QStringLiteral(":n"), static_cast<qlonglong>(pricingAccount)}});
            for (Row copy : rows) {
                copy.set(QStringLiteral("C_Number"), static_cast<qlonglong>(number));
                db.insert(QStringLiteral("Cust_Pricing"), copy);
            }
        }
        for (int category = 1; category <= 12; ++category)
            db.insert(QStringLiteral("Cust_Sales_History"),
                      Row{{QStringLiteral("C_Number"), static_cast<qlonglong>(number)},
                          {QStringLiteral("Sales_Category"), category}});
        tx.commit();
        return {number, false};
    } catch (const Error& e) {
        // The lookup above does not reserve the number: another user can add it before this
        // insert, and the key then refuses the row.
        if (e.number() == err::DuplicateKey)
            ui.message(
                QStringLiteral("This number has already been assigned.\r\nPlease use a different number.."),
                kDuplicateTitle, Buttons::Ok, Icon::Exclamation);
        else
            ui.message(QStringLiteral("Undefined error: %1").arg(e.number()),
                       QStringLiteral("Add New Customer"), Buttons::Ok);
        return {std::nullopt, true};
    }
}

} // namespace kx::customers
