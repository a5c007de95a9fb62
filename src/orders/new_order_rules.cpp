/*
 * Decides from the customer row whether a new order may start, should go to an open one instead,
 * or starts with restrictions, and tells the clerk why. No function here keeps state between
 * calls: findings go back as return values, except that the pricing notice changes the caller's
 * button. The queries only read, so acting on a refusal or a barred category is left to the
 * caller. The two receivable sums differ: the credit limit is held against all open entries, the
 * past-due rule against those older than the customer's terms.
 */
#include "orders/new_order_rules.h"

#include "admin/password_checks.h"
#include "admin/sign_on.h"
#include "platform/convert.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "session/session.h"

namespace kx::orders
{

namespace
{
const QString kCrLf = QStringLiteral("\r\n");

QString money(Currency amount)
{
    return value::formatNumber(amount, QStringLiteral("$.00"));
}

std::int32_t numberOf(const db::Row& row, const char* field)
{
    // Callers read 0 as absent: it becomes "N/A" for an invoice number and "no pricing account"
    // for C_PricingAccount.
    return value::toLong(row.value(QString::fromLatin1(field)), 0);
}

// One licence: its expiry field and the texts and title of its messages.
struct Licence {
    const char* field;
    const char* name; // the start of every message
    const char* title;
};
const Licence kSalesTax{"ExpDate_SalesTax", "Sales Tax License", "Sales Tax License Expired"};
const Licence kCigarette{"ExpDate_CigtTax", "CIGT License", "CIGT Tax License Expired"};
const Licence kOther{"ExpDate_OtherTax", "'Other' License", "Liquor/Other Tax License Expired"};

enum class LicenceStep { Nothing, Warn, Refuse, Bar };

// Levels 1 and 2 work alike for all licences, while 100 and up counts only where barsCategory is
// true. Level 105 therefore bars under the cigarette or other licence but does nothing for sales
// tax, which is checked with false. Negative levels, 0 and 3 to 99 give Nothing.
LicenceStep stepOf(std::int32_t level, bool barsCategory)
{
    if (level == 1) return LicenceStep::Warn;
    if (level == 2) return LicenceStep::Refuse;
    if (level >= 100 && barsCategory) return LicenceStep::Bar;
    return LicenceStep::Nothing;
}
} // namespace

std::optional<RecallExisting> offerOpenOrders(db::Database& db, Interaction& ui, const db::Row& customer)
{
    const std::int32_t cNumber = numberOf(customer, "C_Number");
    const auto orders = db.rows(QStringLiteral("SELECT Order_Number, Order_Date, Invoice_Number, C_Number "
                                               "FROM Order_Header WHERE C_Number = :c ORDER BY Order_Number"),
                                {{QStringLiteral(":c"), cNumber}});
    // One question per order, lowest order number first; a Yes ends the loop, so later orders are
    // not offered.
    for (const db::Row& order : orders) {
        const std::int32_t invoice = numberOf(order, "Invoice_Number");
        // An order without a readable date is still offered, with nothing after "Order Date: ".
        const auto date = value::toDate(order.value(QStringLiteral("Order_Date")));
        const QString text =
            QStringLiteral("Add to the following order ?") + kCrLf + kCrLf + QStringLiteral("Order Date: ") +
            (date ? value::formatDate(*date, QStringLiteral("mm/dd/yyyy")) : QString()) + kCrLf +
            QStringLiteral("Order Number: ") + QString::number(numberOf(order, "Order_Number")) + kCrLf +
            QStringLiteral("Invoice Number: ") +
            (invoice == 0 ? QStringLiteral("N/A") : QString::number(invoice));
        if (ui.message(text, QStringLiteral("Recall Existing Order"), Buttons::YesNo, Icon::None) ==
            Answer::Yes)
            return RecallExisting{numberOf(order, "Order_Number"), numberOf(order, "C_Number")};
    }
    // Reached both when the customer has no orders and when the clerk declined them all; the
    // caller cannot tell the two apart.
    return std::nullopt;
}

bool checkCustomerPricing(db::Database& db, std::int32_t cNumber)
{
    return db
        .first(QStringLiteral("SELECT C_Number FROM Cust_Pricing WHERE C_Number = :c"),
               {{QStringLiteral(":c"), cNumber}})
        .has_value();
}

void customerPricingNotice(db::Database& db, Interaction& ui, const db::Row& customer, PricingButton& button)
{
    if (button == PricingButton::List4) return;
    // The Cust_Pricing query runs only when C_PricingAccount is 0, because either condition alone
    // is enough.
    const bool profile = numberOf(customer, "C_PricingAccount") != 0 ||
                         checkCustomerPricing(db, numberOf(customer, "C_Number"));
    if (!profile) return;
    ui.message(QStringLiteral("CUSTOMER PRICING WILL BE USED FOR THIS ORDER."),
               QStringLiteral("Customer Pricing Profile Found"), Buttons::Ok, Icon::None);
    // Written to the caller's variable, so a second call with the same button returns at the top
    // and does not repeat the notice.
    button = PricingButton::List4;
}

bool licenceExpired(const QVariant& expiry, const QDate& invoiceDate)
{
    const auto date = value::toDate(expiry);
    // The isValid test matters because Qt orders an invalid QDate before valid ones, so without it
    // such a date would count as expired.
    return date && date->isValid() && *date < invoiceDate;
}

LicenceOutcome checkLicences(Interaction& ui, const db::Row& customer, const QDate& invoiceDate,
                             const LicenceLevels& levels)
{
    LicenceOutcome out;
    // The bypass is honoured only when all three levels are 0. With levels 0, 2, 0 it is ignored,
    // nothing is raised to a warning, and an expired sales-tax or other licence passes without a
    // message.
    const bool allZero = levels.salesTax == 0 && levels.cigarette == 0 && levels.other == 0;
    if (allZero && levels.bypass) return out;
    // With no level set every licence is examined as a warning.
    const std::int32_t salesTax = allZero ? 1 : levels.salesTax;
    const std::int32_t cigarette = allZero ? 1 : levels.cigarette;
    const std::int32_t other = allZero ? 1 : levels.other;
    // Read once because each licence message ends with the customer's memo.
    const QString memo = QStringLiteral("\r\r") + value::toText(customer.value(QStringLiteral("C_Memo")));

    auto say = [&](const Licence& licence, const QString& text) {
        ui.message(text + memo, QString::fromLatin1(licence.title), Buttons::Ok, Icon::None);
    };
    // Returns false when the licence refuses the order.
    auto check = [&](const Licence& licence, std::int32_t level, bool barsCategory) {
        if (!licenceExpired(customer.value(QString::fromLatin1(licence.field)), invoiceDate)) return true;
        const QString name = QString::fromLatin1(licence.name);
        switch (stepOf(level, barsCategory)) {
        case LicenceStep::Nothing:
            return true;
        case LicenceStep::Warn:
            say(licence, name + QStringLiteral(" is past expiration date."));
            return true;
        case LicenceStep::Refuse:
            say(licence, name + QStringLiteral(" is past expiration date - ORDER CANNOT BE CREATED."));
            return false;
        case LicenceStep::Bar:
            // The licence is recognised by its address, so check must be handed kCigarette itself;
            // a copy would fall into the category branch.
            if (&licence == &kCigarette) {
                say(licence,
                    name + QStringLiteral(" is past expiration date. Sales of Cigarettes Not Allowed."));
                out.cigLicenseCat = 1;
            } else {
                // The last two digits of the level name the category: 107 gives 7 and 212 gives
                // 12.
                const std::int32_t category = level % 100;
                say(licence, name + QStringLiteral(" is past expiration date - Sales of Category ") +
                                 QString::number(category) + QStringLiteral(" items not allowed."));
                out.otherLicenseCat = category;
            }
            return true;
        }
        return true;
    };
    // The || stops at the first refusal, so the sequence decides which messages appear. With
    // levels 1, 2, 105 and all three expired, the clerk sees the sales-tax warning and the
    // cigarette refusal; the other licence is never examined and otherLicenseCat stays 0. A bar
    // set before a later refusal remains in the outcome beside refused.
    out.refused = !check(kSalesTax, salesTax, false) || !check(kCigarette, cigarette, true) ||
                  !check(kOther, other, true);
    return out;
}

Currency openBalance(db::Database& db, std::int32_t cNumber)
{
    // An entry with nothing applied yet (Null) is open for its whole amount.
    const auto row = db.first(QStringLiteral("SELECT C_Number, SUM(Amount - COALESCE(Applied, 0)) AS Balance "
                                             "FROM Cust_Receivables WHERE C_Number = :c GROUP BY C_Number"),
                              {{QStringLiteral(":c"), cNumber}});
    // GROUP BY yields no row at all for a customer without entries, where a plain SUM would yield
    // one row holding Null; that case becomes a zero balance.
    return row ? value::toCurrency(row->value(QStringLiteral("Balance"))) : Currency();
}

bool creditLimitAllows(db::Database& db, Interaction& ui, const db::Row& customer,
                       std::int32_t creditLimitCheck)
{
    const Currency limit = value::toCurrency(customer.value(QStringLiteral("Credit_Limit")));
    // Returns before the receivables are read, so a customer without a limit costs no query.
    if (limit == Currency()) return true;
    const Currency balance = openBalance(db, numberOf(customer, "C_Number"));
    // Reaching the limit counts as exceeding it: with a limit of 500.00, a balance of 499.99
    // passes quietly and 500.00 brings the message.
    if (balance < limit) return true;
    // Any value other than 2, 0 included, still shows the message but lets the order through.
    const bool refuse = creditLimitCheck == 2;
    const QString first =
        refuse ? QStringLiteral("WARNING: Credit Limit Has Been Exceeded - ORDER CANNOT BE CREATED.")
               : QStringLiteral("WARNING: Credit Limit Has Been Exceeded.");
    ui.message(first + kCrLf + kCrLf + QStringLiteral("Current A/R Balance: ") + money(balance) + kCrLf +
                   kCrLf + QStringLiteral("CREDIT LIMIT: ") + money(limit),
               QStringLiteral("CREDIT LIMIT EXCEEDED"), Buttons::Ok, Icon::Exclamation);
    return !refuse;
}

Currency getReceivableBalanceToOrder(db::Database& db, const db::Row& customer, const QDate& today)
{
    Currency pastDue;
    const QVariant terms = customer.value(QStringLiteral("C_DaysTilDue"));
    // Null terms and terms of 0 differ: Null ends here with a zero amount, while 0 makes an entry
    // past due the day after its date.
    if (terms.isNull()) return pastDue;
    const qint64 days = value::toLong(terms, 0);
    // The <> keeps entries with an open part of either sign, so credits not yet used up are
    // selected along with invoices.
    const auto entries =
        db.rows(QStringLiteral("SELECT AR_Date, Amount, Applied FROM Cust_Receivables "
                               "WHERE C_Number = :c AND Amount <> COALESCE(Applied, 0) ORDER BY AR_Date"),
                {{QStringLiteral(":c"), numberOf(customer, "C_Number")}});
    for (const db::Row& entry : entries) {
        const auto date = value::toDate(entry.value(QStringLiteral("AR_Date")));
        // The last day of the terms is not yet past due. With 30 days and an entry of 1 March, 31
        // March gives 30 - 30 = 0 and is skipped, while 1 April gives 1 and counts. Entries
        // without a date are left out.
        if (!date || date->daysTo(today) - days <= 0) continue;
        // Credits lower the sum: an invoice of 200 with 50 applied and an open credit of -40 give
        // 150 - 40 = 110.
        pastDue += value::toCurrency(entry.value(QStringLiteral("Amount"))) -
                   value::toCurrency(entry.value(QStringLiteral("Applied")));
    }
    return pastDue;
}

QString managerAuthorizationMark()
{
    return QStringLiteral("MANAGER PASSWORD");
}

PastDueOutcome pastDueAuthorization(Session& session, db::Database& db, const db::Row& customer,
                                    const QDate& today, const AuthorizationPrompt& ask)
{
    const Currency pastDue = getReceivableBalanceToOrder(db, customer, today);
    // Old open credits outweighing old invoices leave nothing owed: no authorisation to ask for.
    if (pastDue <= Currency()) return {};
    const QString amount = money(pastDue);
    const QString label = QString::number(numberOf(customer, "C_Number")) + QStringLiteral(" : ") +
                          value::toText(customer.value(QStringLiteral("C_Name"))) + kCrLf + kCrLf +
                          QStringLiteral("Authorization required for past due account.") + kCrLf + kCrLf +
                          QStringLiteral("Past Due Amount: ") + amount;
    // An empty prompt function is treated like a prompt closed without OK, which ends in refusal
    // and not in a skipped check.
    const std::optional<QString> entry =
        ask ? ask(label, QStringLiteral("Past Due Account Authorization")) : std::nullopt;
    Settings& s = session.settings;
    const QString title = QStringLiteral("Past Due Amount: ") + amount;
    Interaction& ui = session.interaction();
    PastDueOutcome out;
    // The two password kinds do not back each other up: with security on, a failed entry goes
    // straight to the refusal below and the manager password is not tried.
    if (s.securityOn) {
        // An empty entry is turned down before any password comparison is made.
        if (entry && !entry->isEmpty() && admin::signedOnPasswordMatches(session, *entry)) {
            ui.message(QStringLiteral("OK - Override Accepted"), title, Buttons::Ok, Icon::None);
            out.authorizedBy = s.signedOnUserId;
            return out;
        }
    } else if (entry && !entry->isEmpty() &&
               admin::managerPasswordAccepted(s, admin::siteManagerPassword(s.dataFolder), *entry)) {
        out.authorizedBy = managerAuthorizationMark();
        return out;
    }
    // A closed prompt, an empty entry and a wrong password all end here with the same message.
    ui.message(QStringLiteral("Invalid Authorization"), title, Buttons::Ok, Icon::None);
    // PastDueOutcome starts as allowed, so this assignment is what makes the refusal; authorizedBy
    // stays empty.
    out.allowed = false;
    return out;
}

} // namespace kx::orders
