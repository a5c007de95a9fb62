/*
 * Converts an old item and customer database into the target database in four steps, two of which
 * prepare the source and two of which fill the target. The item steps depend on order: stripUPC
 * and numAssign write UPC_Number and Item_Number into the old item table through rewriteOldTable,
 * and importInv then reads both columns. importCust needs neither, since it checks the old
 * customer numbers itself. The two imports read their old rows into memory, then empty and refill
 * their target tables in one transaction. Bad data stops a step by throwing before its commit, and
 * a finished step returns the number of old rows it handled.
 */
#include "maintenance/import_conversion.h"

#include "common/import_checks.h"
#include "maintenance/import_kinds.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QSet>
#include <limits>

namespace kx::maintenance
{

namespace
{

const QString kOldItems = QStringLiteral("Inventory_Tavistrel");
const QString kOldCustomers = QStringLiteral("customer_tavistrel");

// Walked from the data folder, the folder above the conversion folder: a conversion folder that is a
// link leading out of the data folder is refused, its database neither written nor made.
std::unique_ptr<db::Database> openConversionFile(const QString& path)
{
    // The first absolutePath drops the file name and the second drops the conversion folder, so
    // D/tavistrel/kestrix.mdb gives D. A path with more or fewer levels below the data folder
    // would start the walk from the wrong place.
    const QString dataFolder = QFileInfo(QFileInfo(path).absolutePath()).absolutePath();
    return db::Database::openFileIn(dataFolder, path);
}

// A source table rewritten with its rows changed: every row read, the table emptied and the rows put
// back in their order, in one transaction. `change` sees each row in table order and may refuse.
int rewriteOldTable(const QString& source, const QString& table, const std::function<void(db::Row&)>& change)
{
    auto db = openConversionFile(source);
    std::vector<db::Row> rows = db->rows(QStringLiteral("SELECT * FROM %1").arg(table));
    // Runs over the copies in memory before the transaction opens, so a row that `change` refuses
    // by throwing leaves the table as it was.
    for (db::Row& r : rows)
        change(r);
    db::Transaction tx(*db);
    db->execute(QStringLiteral("DELETE FROM %1").arg(table));
    // An empty table has no first row to take the column names from, and nothing to put back.
    if (!rows.empty()) {
        std::vector<QVariantList> values;
        values.reserve(rows.size());
        for (const db::Row& r : rows)
            values.push_back(r.values());
        // The first row's names stand for the whole batch, while the values go in by position.
        // `change` must therefore leave every row with the same columns in the same order.
        db->insertMany(table, rows.front().names(), values);
    }
    tx.commit();
    return static_cast<int>(rows.size());
}

// Trims before cutting, so leading spaces don't use up the width: "  Acme Ltd" at size 4 gives
// "Acme". A null gives an empty text.
QString oldText(const QVariant& v, int size)
{
    return v.toString().trimmed().left(size);
}

// The old rows of a source table, read before the target is opened for writing.
std::vector<db::Row> tavistrelRows(const QString& source, const QString& table)
{
    // The connection is a temporary that closes when this statement ends; the rows returned no
    // longer need it.
    return openConversionFile(source)->rows(QStringLiteral("SELECT * FROM %1").arg(table));
}

// Null, empty and spaces alone all count as blank.
bool blankOld(const QVariant& v)
{
    return v.toString().trimmed().isEmpty();
}

// An old customer's number as the customer number it becomes; nothing for one that is missing, no
// number, or none a customer number can be, with why in `refusal` (naming file, row and field).
std::optional<qint64> oldCustomerNumber(const QVariant& v, const common::ImportPlace& at, QString& refusal)
{
    const QString written = v.isNull() ? QString() : v.toString();
    bool ok = false;
    double d = written.trimmed().toDouble(&ok);
    if (v.isNull() || !ok) d = std::numeric_limits<double>::quiet_NaN();
    const auto r = common::importValueRefusal(
        at, common::typedImportField(QStringLiteral("CUSTNO"), db::FieldType::Long), written, d);
    if (r) {
        refusal = *r;
        return std::nullopt;
    }
    // Reached only once the check has accepted the value; casting NaN or a double beyond the
    // integer's range would be undefined.
    return static_cast<qint64>(d);
}

} // namespace

ConversionFiles defaultConversionFiles(const QString& dataFolder)
{
    // The folder must stay exactly one level below the data folder, because openConversionFile
    // climbs two levels from these paths to find it.
    const QString folder = files::withSlash(dataFolder) + QStringLiteral("tavistrel/");
    return {folder + QStringLiteral("tavistrel.mdb"), folder + QStringLiteral("kestrix.mdb")};
}

int stripUPC(const QString& source)
{
    return rewriteOldTable(source, kOldItems, [](db::Row& r) {
        const QString upc = r.value(QStringLiteral("UPC")).toString().trimmed();
        // A lone dash means no UPC and, like an empty one, becomes number 0. Otherwise only the
        // dashes go: "0-12345-67890-5" is read as 012345678905.
        const QString digits = upc == QLatin1String("-") ? QString() : QString(upc).remove(QLatin1Char('-'));
        std::optional<qint64> number = digits.isEmpty() ? std::optional<qint64>(0) : upcNumber(digits);
        if (!number)
            throw Error(err::TypeMismatch, QStringLiteral("The UPC '%1' of old item '%2' is no number; nothing was changed.")
                                               .arg(upc, r.value(QStringLiteral("ITEM")).toString()));
        r.set(QStringLiteral("UPC_Number"), *number);
    });
}

int numAssign(const QString& source)
{
    // The numeric codes first, so an assigned number that one of them holds is known before any is given.
    auto db = openConversionFile(source);
    // The numbers already taken by numeric codes. Codes are compared as numbers rather than as
    // text, since it is the number that must be unique.
    QSet<int> codes;
    for (const db::Row& r : db->rows(QStringLiteral("SELECT ITEM FROM %1").arg(kOldItems))) {
        const QString code = r.value(QStringLiteral("ITEM")).toString().trimmed();
        if (!value::isNumeric(code)) continue;
        const auto n = wholeNumber(code);
        if (!n)
            throw Error(err::Overflow,
                        QStringLiteral("The old item code '%1' is too large for an item number; nothing was changed.")
                            .arg(code));
        if (codes.contains(*n))
            throw Error(err::DuplicateKey,
                        QStringLiteral("The old item code '%1' is there twice; nothing was changed.").arg(code));
        codes.insert(*n);
    }
    // Closes this connection before rewriteOldTable opens the same file for itself.
    db.reset();
    // Only codes that are not numeric draw from this counter. Codes A1, 55 and B2, in that order,
    // become 900000, 55 and 900010.
    int next = 900000;
    return rewriteOldTable(source, kOldItems, [&](db::Row& r) {
        const QString code = r.value(QStringLiteral("ITEM")).toString().trimmed();
        if (value::isNumeric(code)) {
            // Dereferenced without a test because the first pass has already thrown for a numeric
            // code that gives no whole number.
            r.set(QStringLiteral("Item_Number"), *wholeNumber(code));
            return;
        }
        // Only a number about to be given can clash: an old code 900010 stops the run when a
        // second code needs a number, while 900005 is never reached by steps of ten.
        if (codes.contains(next))
            throw Error(err::DuplicateKey,
                        QStringLiteral("The old item code '%1' is a number that '%2' would be given; nothing was "
                                       "changed.")
                            .arg(next)
                            .arg(r.value(QStringLiteral("ITEM")).toString()));
        r.set(QStringLiteral("Item_Number"), next);
        // Keeps the old code beside its new number; importInv carries it on into
        // Vendor_ItemNumberAlpha.
        r.set(QStringLiteral("Vendor_Item"), r.value(QStringLiteral("ITEM")));
        next += 10;
    });
}

int importCust(const QString& source, const QString& target)
{
    const std::vector<db::Row> old = tavistrelRows(source, kOldCustomers);
    // Every old customer needs a number: one without (and so its history rows) refuses the step, with
    // every such row listed, before the target is touched.
    std::vector<qint64> numbers;
    // Runs parallel to `old`: numbers[i] belongs to old[i] in the insert loop below.
    numbers.reserve(old.size());
    QStringList refused;
    for (std::size_t i = 0; i < old.size(); ++i) {
        QString why;
        const common::ImportPlace at{QFileInfo(source).fileName(), static_cast<qsizetype>(i + 1),
                                     kOldCustomers};
        const auto n = oldCustomerNumber(old[i].value(QStringLiteral("CUSTNO")), at, why);
        if (!n) refused << why;
        // The 0 for a refused row only keeps the positions aligned. It is never written, as one
        // refusal stops the step below.
        numbers.push_back(n.value_or(0));
    }
    if (!refused.isEmpty())
        throw Error(err::TypeMismatch,
                    QStringLiteral("The old customers were not converted; nothing was changed. "
                                   "These have no customer number:\r\n") +
                        refused.join(QStringLiteral("\r\n")));
    auto to = openConversionFile(target);
    db::Transaction tx(*to);
    // The history rows go with their customers, so a second run does not find them in its way.
    to->execute(QStringLiteral("DELETE FROM Cust_Sales_History"));
    to->execute(QStringLiteral("DELETE FROM Customer"));
    for (std::size_t i = 0; i < old.size(); ++i) {
        const db::Row& c = old[i];
        const QVariant number = numbers[i];
        db::Row row{{QStringLiteral("C_Number"), number},
                    {QStringLiteral("C_Name"), oldText(c.value(QStringLiteral("COMPANY")), 30)},
                    {QStringLiteral("C_CoName"), oldText(c.value(QStringLiteral("CONTACT")), 25)},
                    {QStringLiteral("C_Address"), oldText(c.value(QStringLiteral("ADDRESS1")), 25)},
                    {QStringLiteral("C_City"), oldText(c.value(QStringLiteral("CITY")), 25)},
                    {QStringLiteral("C_State"), c.value(QStringLiteral("STATE"))},
                    {QStringLiteral("C_Zip"), c.isNull(QStringLiteral("ZIP")) ? QVariant(QStringLiteral("0"))
                                                                             : c.value(QStringLiteral("ZIP"))},
                    {QStringLiteral("C_Salesman"), c.value(QStringLiteral("s_no"))},
                    {QStringLiteral("C_Terms"), oldText(c.value(QStringLiteral("TERMS")), 12)},
                    {QStringLiteral("C_DaysTilDue"), c.value(QStringLiteral("DDAYS"))},
                    {QStringLiteral("C_Phone"), c.value(QStringLiteral("NEW_PHONE"))},
                    {QStringLiteral("C_Fax"), c.value(QStringLiteral("NEW_FAX"))},
                    {QStringLiteral("Credit_Limit"), c.value(QStringLiteral("LIMIT"))},
                    {QStringLiteral("C_SalesTaxNumber"), c.value(QStringLiteral("RE_TAX_NO"))}};
        // Set only when there is a value, so a customer without one gets a row that lacks the
        // field rather than one holding an empty text.
        if (!c.value(QStringLiteral("BILLTO")).toString().isEmpty())
            row.set(QStringLiteral("C_StatementAccount"), c.value(QStringLiteral("BILLTO")));
        if (!blankOld(c.value(QStringLiteral("PRICELEV"))))
            row.set(QStringLiteral("C_CigtLicenseNumber"),
                    QStringLiteral("PLevel: ") + c.value(QStringLiteral("PRICELEV")).toString());
        QString memo;
        if (!value::isNumeric(c.value(QStringLiteral("CUST_ID"))))
            memo += QStringLiteral("Old Cust #: ") + c.value(QStringLiteral("CUST_ID")).toString() +
                    QStringLiteral("\r\n");
        // Each filled column adds one labelled line, so TERR 5 gives "Territory: 5"; blank ones
        // add none.
        for (const auto& [label, column] : {std::pair{"Address 2: ", "ADDRESS2"}, std::pair{"Bookeeper: ", "BOOKEEPER"},
                                            std::pair{"Territory: ", "TERR"}})
            if (!blankOld(c.value(QString::fromLatin1(column))))
                memo += QString::fromLatin1(label) + c.value(QString::fromLatin1(column)).toString() +
                        QStringLiteral("\r\n");
        row.set(QStringLiteral("C_Memo"), memo);
        to->insert(QStringLiteral("Customer"), row);
        // One row for each sales category from 1 to 12, holding just its keys. categoryPhase
        // addresses its year-to-date sums by this same pair of customer and category.
        for (int k = 1; k <= 12; ++k)
            to->insert(QStringLiteral("Cust_Sales_History"),
                       {{QStringLiteral("C_Number"), number}, {QStringLiteral("Sales_Category"), k}});
    }
    tx.commit();
    return static_cast<int>(old.size());
}

int importInv(const QString& source, const QString& target)
{
    const std::vector<db::Row> old = tavistrelRows(source, kOldItems);
    auto to = openConversionFile(target);
    db::Transaction tx(*to);
    // Both tables are emptied before the item numbers are checked, so a refusal in the loop relies
    // on leaving the transaction without its commit.
    to->execute(QStringLiteral("DELETE FROM Inventory"));
    to->execute(QStringLiteral("DELETE FROM Inventory_History"));
    QSet<int> numbers;
    for (const db::Row& i : old) {
        // Item_Number is what numAssign wrote. A row without a usable one, or with one seen
        // earlier in this loop, stops the whole import.
        const auto number = wholeNumber(i.value(QStringLiteral("Item_Number")).toString());
        if (!number || numbers.contains(*number))
            throw Error(err::DuplicateKey,
                        QStringLiteral("The old item '%1' has the item number '%2', which is none or another's; "
                                       "nothing was changed.")
                            .arg(i.value(QStringLiteral("ITEM")).toString(),
                                 i.value(QStringLiteral("Item_Number")).toString()));
        numbers.insert(*number);
        db::Row row{{QStringLiteral("Item_Number"), *number},
                    {QStringLiteral("Upc_Number"), value::toText(i.value(QStringLiteral("UPC_Number")))},
                    {QStringLiteral("Price_Class"), i.value(QStringLiteral("Price_class"))},
                    {QStringLiteral("Description"), oldText(i.value(QStringLiteral("DESCRIP")), 30)},
                    {QStringLiteral("Size"), oldText(i.value(QStringLiteral("SIZE")), 8)},
                    {QStringLiteral("Price1"), i.value(QStringLiteral("PRICE"))},
                    {QStringLiteral("Price2"), i.value(QStringLiteral("PRICE2"))},
                    {QStringLiteral("Price3"), i.value(QStringLiteral("PRICE3"))},
                    {QStringLiteral("Price4"), i.value(QStringLiteral("PRICE4"))},
                    {QStringLiteral("BaseCost"), i.value(QStringLiteral("COST"))},
                    {QStringLiteral("NetCost"), i.value(QStringLiteral("MINPRICE"))},
                    {QStringLiteral("Retail1"), i.value(QStringLiteral("RETAIL"))},
                    {QStringLiteral("Vendor_ItemNumberAlpha"), i.value(QStringLiteral("Vendor_Item"))}};
        // Access stores Yes as -1. Only an exact "Y" sets it; for anything else the field is left
        // out of the row.
        if (i.value(QStringLiteral("TAXCODE")).toString() == QLatin1String("Y")) row.set(QStringLiteral("Taxable"), -1);
        to->insert(QStringLiteral("Inventory"), row);
        // Every item gets its history row here, because rebuildTwelveWeekHistory only lists sold
        // items that have none and does not create the row.
        to->insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), *number}});
    }
    tx.commit();
    return static_cast<int>(old.size());
}

} // namespace kx::maintenance
