/*
 * Maintains the GL_Summary accounts: adds missing category rows, lists them, assigns QuickBooks
 * account names and descriptions, and verifies the names against QuickBooks. checkAccounts and
 * reloadDescriptions build descriptions the same way, from a category name and the suffix for
 * GL_Group2. verifyAccounts goes through the list that maintenanceAccounts returns and sends one
 * query for each row with a name.
 */
#include "accounting/gl_accounts.h"

#include "accounting/gl_codes.h"
#include "platform/convert.h"
#include "platform/error.h"

#include <QDomElement>
#include <array>

namespace kx::accounting
{

namespace
{
constexpr int kCategoryNames = 13; // sales categories 0 to 12

// The category names by number. A category outside 0-12 or without a name cannot name accounts.
std::array<QString, kCategoryNames> categoryNames(db::Database& db)
{
    // A number without a row in Sales_Categories is no error: its name stays empty, and
    // descriptions made from it consist of the suffix alone.
    std::array<QString, kCategoryNames> names;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories "
                                                   "ORDER BY Sales_Category"))) {
        // The fallback of -1 lies outside the range, so a row without a usable number ends in the
        // error below instead of being counted as category 0.
        const long n = value::toLong(r.value(QStringLiteral("Sales_Category")), -1);
        if (n < 0 || n >= kCategoryNames)
            throw Error(err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        if (r.isNull(QStringLiteral("Category_Desc")))
            throw Error(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
        names[size_t(n)] = r.value(QStringLiteral("Category_Desc")).toString();
    }
    return names;
}

bool anyCode(db::Database& db, int first, int last)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL_Summary WHERE GL_Code >= :a AND GL_Code <= :b"),
                     {{QStringLiteral(":a"), first}, {QStringLiteral(":b"), last}})
               .toInt() > 0;
}

// GL_Group2 counts from 1, so 5 gives the purchases suffix at index 4. For 0, 11 or anything else
// outside 1 to 10 the result is empty, which reloadDescriptions reads as a row to leave alone.
QString suffixOf(int group2)
{
    static const char* const suffixes[] = {" : SALES",       " : COGS",          " : N/A",
                                           " : N/A",         " : PURCHASES",     " : INVENTORY",
                                           " : INVENTORY ADJ", " : TAXES (SALES)", " : TAXES (COGS)",
                                           " : TAXES (INVENTORY)"};
    return group2 >= 1 && group2 <= 10 ? QString::fromLatin1(suffixes[group2 - 1]) : QString();
}

void addRow(db::Database& db, int group1, int group2, int code, const QString& description)
{
    db.insert(gl::summaryTable(), {{QStringLiteral("GL_Group1"), group1},
                                   {QStringLiteral("GL_Group2"), group2},
                                   {QStringLiteral("GL_Code"), code},
                                   {QStringLiteral("GL_Description"), description},
                                   {QStringLiteral("GL_AccountName"), QString()}});
}
} // namespace

// Adds the inventory adjustment rows, the tax rows or both, and returns how many: 12, 36 or 48, or
// 0 if nothing was missing. A set is added only if none of its codes exists; one that is partly
// there counts as present and is not filled up.
int checkAccounts(db::Database& db)
{
    const bool adjustments = !anyCode(db, gl::inventoryAdjustment(1), gl::inventoryAdjustment(12));
    // One range covers all three kinds of tax row, which relies on their codes lying between the
    // first sales tax code and the last inventory tax code.
    const bool taxes = !anyCode(db, gl::taxesSales(1), gl::taxesInventory(12));
    if (!adjustments && !taxes) return 0;
    // Read before the transaction starts, so a bad category table throws before anything is
    // written.
    const auto names = categoryNames(db);
    int added = 0;
    db::Transaction tx(db);
    // Takes a plain function pointer, so the lambdas passed below cannot capture anything. group2
    // is stored in the row and also picks the suffix.
    const auto group = [&](int group2, int (*code)(int)) {
        for (int i = 1; i <= 12; ++i, ++added)
            addRow(db, i, group2, code(i), names[size_t(i)] + suffixOf(group2));
    };
    if (adjustments) group(gl::InventoryAdj, [](int i) { return gl::inventoryAdjustment(i); });
    if (taxes) {
        group(gl::TaxSales, [](int i) { return gl::taxesSales(i); });
        group(gl::TaxCogs, [](int i) { return gl::taxesCogs(i); });
        group(gl::TaxInventory, [](int i) { return gl::taxesInventory(i); });
    }
    tx.commit();
    return added;
}

std::vector<db::Row> maintenanceAccounts(db::Database& db, bool all)
{
    // The test for NULL is needed because in SQL NULL NOT IN (3, 4) is not true, and rows without
    // a group would drop out of the list. Groups 3 and 4 are the ones suffixOf labels N/A.
    return db.rows(QStringLiteral("SELECT GL_Group1, GL_Group2, GL_Code, GL_Description, GL_AccountName "
                                  "FROM GL_Summary") +
                   (all ? QString() : QStringLiteral(" WHERE GL_Group2 IS NULL OR GL_Group2 NOT IN (3, 4)")) +
                   QStringLiteral(" ORDER BY GL_Group1, GL_Code"));
}

// The names change together in one transaction. A code without a row changes nothing, and an empty
// list leaves the table as it was.
void assignAccountName(db::Database& db, const QList<int>& codes, const QString& accountName)
{
    db::Transaction tx(db);
    for (const int code : codes)
        db.execute(QStringLiteral("UPDATE GL_Summary SET GL_AccountName = :name WHERE GL_Code = :code"),
                   {{QStringLiteral(":name"), accountName}, {QStringLiteral(":code"), code}});
    tx.commit();
}

void setAccountDescription(db::Database& db, int code, const QString& description)
{
    db.execute(QStringLiteral("UPDATE GL_Summary SET GL_Description = :d WHERE GL_Code = :code"),
               {{QStringLiteral(":d"), description}, {QStringLiteral(":code"), code}});
}

QbChannelVariant maintenanceVariant()
{
    return {false, SendFailure::Silent};
}

QString accountToVerify(int code, const QString& accountName)
{
    // QuickBooks writes a subaccount as parent:child. For accounts receivable only the part before
    // the first colon is asked for, so Receivables:Trade becomes Receivables; a name without a
    // colon comes back whole.
    return code == gl::accountsReceivable ? accountName.section(QLatin1Char(':'), 0, 0) : accountName;
}

// Shows a message for each account not found and a closing one with the count, which is also the
// return value. Rows without an account name are neither asked for nor counted.
int verifyAccounts(db::Database& db, Interaction& ui, QbChannel& channel, bool all)
{
    const QString title = QStringLiteral("Verify Accounts");
    int notFound = 0;
    for (const db::Row& r : maintenanceAccounts(db, all)) {
        const QString name = value::toText(r.value(QStringLiteral("GL_AccountName"))).trimmed();
        if (name.isEmpty()) continue;
        const QString asked = accountToVerify(value::toLong(r.value(QStringLiteral("GL_Code")), 0), name);
        QString listID;
        QbRequest request;
        request.responseElement = QStringLiteral("AccountQueryRs");
        // The name is captured by value, so the request carries its own copy for whenever the body
        // is built.
        request.body = [asked](common::XMLBuilder& xml) {
            openRequestQB(xml, QStringLiteral("AccountQueryRq"));
            xml.addElement(QStringLiteral("FullName"), asked);
            xml.AddEndAggregate(QStringLiteral("AccountQueryRq"));
        };
        // Missing elements come back from QDom as null elements with empty text, so a response
        // without an account leaves listID empty and needs no check of its own.
        request.onAccepted = [&listID](const QDomElement& response) {
            const QDomElement account = response.firstChildElement(QStringLiteral("AccountRet"));
            listID = account.firstChildElement(QStringLiteral("ListID")).text();
        };
        // A request that was not accepted counts as not found too, the same as an accepted one
        // without a ListID.
        if (channel.run(request) == QbOutcome::Accepted && !listID.isEmpty()) continue;
        ++notFound;
        ui.message(QStringLiteral("Account Not Found\r\n\r\n") + asked + QStringLiteral("\r\n\r\n") +
                       value::toText(r.value(QStringLiteral("GL_Description"))).trimmed(),
                   title);
    }
    ui.message(QStringLiteral("Verify GL Accounts Complete. Accounts Not Found = ") + QString::number(notFound),
               title);
    return notFound;
}

// Rewrites the descriptions of all category rows from the current category names, including those
// entered through setAccountDescription. Account names are not touched.
void reloadDescriptions(db::Database& db)
{
    const auto names = categoryNames(db);
    db::Transaction tx(db);
    // The limit of 12 keeps group1 within the 13 names, and a NULL group does not pass the
    // comparison. The negative values it lets through are dropped in the loop.
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT GL_Group1, GL_Group2, GL_Code FROM GL_Summary WHERE GL_Group1 <= 12 "
                                "ORDER BY GL_Code"))) {
        const long group1 = value::toLong(r.value(QStringLiteral("GL_Group1")), -1);
        const QString suffix = suffixOf(int(value::toLong(r.value(QStringLiteral("GL_Group2")), 0)));
        // A row of no known kind keeps the description it has.
        if (group1 < 0 || suffix.isEmpty()) continue;
        // For example, group1 2 and group2 7 give the name of category 2 followed by the inventory
        // adjustment suffix.
        db.execute(QStringLiteral("UPDATE GL_Summary SET GL_Description = :d WHERE GL_Code = :c"),
                   {{QStringLiteral(":d"), names[size_t(group1)] + suffix},
                    {QStringLiteral(":c"), r.value(QStringLiteral("GL_Code"))}});
    }
    tx.commit();
}

} // namespace kx::accounting
