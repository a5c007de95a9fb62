/*
 * Writes the web update's items file and, on request, its customers file as lines of fixed-width
 * fields split by a delimiter. runWebUpdate asks the user, calls writeWebUpdateFiles and shows the
 * outcome. Each file's lines are built in full by a function handed to writeWebFile, which turns a
 * kx error into an entry in the result's failures, so one file can fail while the other is still
 * made. The items draw on the quantities in open orders, the customers on balances summed from the
 * receivables, both read once into a hash before the lines are built.
 */
#include "maintenance/web_update.h"

#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "db/row_values.h"

#include "platform/interaction.h"

#include <QFileInfo>
#include <cmath>
#include <limits>

namespace kx::maintenance
{

namespace
{

// Also follows the last field, so a line ends with it.
const QString kDelimiter = QStringLiteral("|*|");

// A line of fields, each followed by the delimiter.
class WebLine
{
public:
    // Returns the line itself so that calls can be chained; the order of the calls is the order of
    // the fields.
    WebLine& add(const QString& field)
    {
        m_text += field + kDelimiter;
        return *this;
    }
    const QString& str() const { return m_text; }

private:
    QString m_text;
};

// Null and a text of blanks both come out empty, so callers need a single isEmpty() test for a
// missing value.
QString webTrimmed(const QVariant& v)
{
    return v.isNull() ? QString() : common::trimBlanks(value::toText(v));
}

// Trimmed, cut to the width, blanks after it.
QString webCut(const QVariant& v, int width)
{
    // At width 2, "Texas" becomes "Te" and "T" becomes "T" with one blank, so the field has
    // exactly this width.
    return webTrimmed(v).left(width).leftJustified(width);
}

// Rounds down, not toward zero: 12.99 gives 12 and -0.50 gives -1.
qint64 floorOf(Currency c)
{
    return static_cast<qint64>(std::floor(c.toDouble()));
}

// Expects a row that writeWebUpdateFiles has already checked for its category, UPC and on-hand
// quantity; it makes no checks of its own.
QString webItemLine(const db::Row& r, qint32 available)
{
    QString upc = webTrimmed(r.value(QStringLiteral("Upc_Number")));
    // An 11-character code gets a leading zero to make 12, so "12345678901" goes out as
    // "012345678901"; other lengths are left alone.
    if (upc.size() == 11) upc.prepend(QLatin1Char('0'));
    QString description = webTrimmed(r.value(QStringLiteral("MSA_Description")));
    // The MSA description comes first, and the item's own stands in when that is empty or blank.
    if (description.isEmpty()) description = webTrimmed(r.value(QStringLiteral("Description")));
    WebLine line;
    // Item 4711 becomes "0004711" and is then filled with blanks to 27 places. The last field
    // shows a negative available quantity as 0.
    line.add(common::padRight(common::zeroPadLeft(r.value(QStringLiteral("Item_Number")), 7), 27))
        .add(QString(8, QLatin1Char(' ')))
        .add(QStringLiteral(" "))
        .add(common::padRight(upc, 16))
        .add(common::padRight(description, 40))
        .add(common::zeroPadLeft(r.value(QStringLiteral("Sales_Category")), 3))
        .add(common::zeroPadLeft(r.value(QStringLiteral("Price_Class")), 3))
        .add(QStringLiteral("N"))
        .add(common::zeroPadLeft(static_cast<qlonglong>(available < 0 ? 0 : available), 12));
    return line.str();
}

// Builds the line from the customer's row and the balance summed for that customer; the last field
// tells whether the customer is on hold.
QString webCustomerLine(const db::Row& r, const SpecialBalance& b)
{
    const QVariant limitValue = r.value(QStringLiteral("Credit_Limit"));
    const Currency limit = rowValue::money(r, QStringLiteral("Credit_Limit"));
    // An empty or zero limit means that no limit applies. Reaching the limit is enough: a balance
    // of 500.00 against a limit of 500.00 puts the customer on hold.
    const bool overLimit = !limitValue.isNull() && limit != Currency() && b.balance >= limit;
    // A past-due sum other than zero holds the customer even when the balance is under the limit.
    const bool hold = overLimit || b.pastDue != Currency();
    WebLine line;
    line.add(common::zeroPadLeft(r.value(QStringLiteral("C_Number")), 5))
        .add(common::padRight(r.value(QStringLiteral("C_Name")), 30))
        .add(common::padRight(r.value(QStringLiteral("C_Address")), 30))
        .add(common::padRight(r.value(QStringLiteral("C_CoName")), 30))
        .add(webCut(r.value(QStringLiteral("C_City")), 20))
        .add(webCut(r.value(QStringLiteral("C_State")), 2))
        .add(webCut(r.value(QStringLiteral("C_Zip")), 10))
        .add(QStringLiteral("00"))
        .add(QStringLiteral("00"))
        .add(QStringLiteral("N"))
        .add(common::zeroPadLeft(static_cast<qlonglong>(floorOf(b.balance)), 10))
        .add(common::zeroPadLeft(static_cast<qlonglong>(limitValue.isNull() ? 0 : floorOf(limit)), 8))
        .add(b.lastPayment.isValid() ? b.lastPayment.toString(QStringLiteral("MM/dd/yyyy"))
                                     : QStringLiteral("  /  /    "))
        .add(hold ? QStringLiteral("H  ") : QStringLiteral("OK "));
    return line.str();
}

// One file of the folder, written whole or not at all; a failure is kept for the message.
bool writeWebFile(const QString& folder, const QString& name, const std::function<QStringList()>& lines,
                  WebUpdateResult& result)
{
    try {
        // lines() runs as an argument, before writeLines is entered, so an error while the lines
        // are built means that no writing has begun.
        files::writeLines(folder + name, lines(), files::Access::Default, folder);
        return true;
    } catch (const Error& e) {
        // Only kx errors are kept here; any other exception passes through to the caller.
        result.failures.push_back({name, e.number(), e.description()});
        return false;
    }
}

} // namespace

// The text begins with the number padded to two digits, as in "03: " and the description; the
// number is also given by itself, so nobody has to parse the text.
std::vector<WebCategory> webCategories(db::Database& main)
{
    std::vector<WebCategory> out;
    for (const db::Row& r : main.rows(QStringLiteral(
             "SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category"))) {
        const int number = rowValue::whole(r, QStringLiteral("Sales_Category"));
        out.push_back({number, common::zeroPadLeft(number, 2) + QStringLiteral(": ") +
                                   value::toText(r.value(QStringLiteral("Category_Desc")))});
    }
    return out;
}

// Sums per item what open orders still ask for, leaving out orders of type 3 and lines with
// delivery code M, D or U. COALESCE keeps rows whose type or code is empty, which the bare
// comparisons would drop. SUM passes over empty quantities, so the lowest order number with such a
// line is fetched beside it and the caller can refuse the item.
QHash<qint64, PendingQuantity> pendingQuantities(db::Database& main)
{
    QHash<qint64, PendingQuantity> out;
    for (const db::Row& r : main.rows(QStringLiteral(
             "SELECT d.Item_Number, SUM(d.Quantity_Ordered) AS Pending, "
             "MIN(CASE WHEN d.Quantity_Ordered IS NULL THEN d.Order_Number END) AS Unknown "
             "FROM Order_Detail d INNER JOIN Order_Header h ON h.Order_Number = d.Order_Number "
             "WHERE COALESCE(h.Order_Type, 0) <> 3 "
             "AND COALESCE(UPPER(TRIM(d.Delivery_Code)), '') NOT IN ('M', 'D', 'U') "
             "GROUP BY d.Item_Number"))) {
        PendingQuantity p;
        p.quantity = rowValue::number(r, QStringLiteral("Pending"));
        // Left unset when every line has a quantity; this is what the caller tests, not the sum.
        if (!r.isNull(QStringLiteral("Unknown"))) p.unknownInOrder = rowValue::whole(r, QStringLiteral("Unknown"));
        out.insert(rowValue::whole(r, QStringLiteral("Item_Number")), p);
    }
    return out;
}

// Adds up each customer's open receivables in one pass over the table. A row counts for its own
// customer and, if its reference names another one, for that customer as well.
QHash<qint64, SpecialBalance> specialBalances(db::Database& main, const QDate& today)
{
    QHash<qint64, SpecialBalance> out;
    const QString refPrefix = QStringLiteral("Ref ");
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT P_Number, C_Number, AR_Type, AR_Ref, AR_Date, Amount, Applied "
                                  "FROM Cust_Receivables ORDER BY AR_Date, P_Number"))) {
        const qint64 own = rowValue::whole(r, QStringLiteral("C_Number"));
        // The row is marked and not refused here, because it matters only if its customer gets a
        // line in the file.
        const bool unusable = r.isNull(QStringLiteral("Amount")) || r.isNull(QStringLiteral("Applied"));
        const qint64 entryNumber = rowValue::whole(r, QStringLiteral("P_Number"));
        const QString type = value::toText(r.value(QStringLiteral("AR_Type")));
        const QDate date = rowValue::date(r, QStringLiteral("AR_Date"));
        const Currency open =
            rowValue::money(r, QStringLiteral("Amount")) - rowValue::money(r, QStringLiteral("Applied"));
        // An invoice dated 1 March is 30 days old on 31 March and not yet past due; on 1 April it
        // is. Entries of other types or without a valid date add to the balance only.
        const bool pastDue = type == QLatin1String("I") && date.isValid() && date.daysTo(today) > 30;
        const auto add = [&](SpecialBalance& b) {
            // Keeps the first such entry in date order, so the message names the same entry on
            // each run over the same data.
            if (unusable && !b.unusableEntry) b.unusableEntry = entryNumber;
            b.balance += open;
            if (pastDue) b.pastDue += open;
        };
        // Creates a zero balance on the customer's first row. The reference must not be used after
        // out[other] below, since an insert into the hash may move its values.
        SpecialBalance& mine = out[own];
        add(mine);
        // The rows come by date, so the last one of type C to be read leaves its date here. It is
        // set for the account the entry is booked on, not for a customer named in the reference.
        if (type == QLatin1String("C")) mine.lastPayment = date;
        // An entry booked on another account on behalf of a customer: "Ref " and that customer's number.
        const QString ref = value::toText(r.value(QStringLiteral("AR_Ref")));
        // "Ref 1234" names customer 1234, while "Ref 12a" and a bare "Ref " name nobody; the
        // length test is there for the bare prefix, which has no digits to check.
        if (ref.startsWith(refPrefix) && common::isAllDigits(ref.mid(refPrefix.size())) &&
            ref.size() > refPrefix.size()) {
            const qint64 other = ref.mid(refPrefix.size()).toLongLong();
            // A reference to the row's own customer is passed over, or its amount would count
            // twice.
            if (other != own) add(out[other]);
        }
    }
    return out;
}

// Always returns a result for kx errors met while a file is made: they are found in its failures.
// The customers file is attempted whether or not the items file succeeded.
WebUpdateResult writeWebUpdateFiles(db::Database& main, const WebUpdateRequest& request,
                                    const WebProgress& progress)
{
    // Lets the code below report without asking each time whether a progress callback was given.
    const auto show = [&](const QString& status, const QString& count) {
        if (progress) progress(status, count);
    };
    WebUpdateResult result;
    // Entered before the attempt, so files names what was asked for and failures tells which of
    // them did not come about.
    result.files << kWebItemsFile;
    writeWebFile(
        request.folder, kWebItemsFile,
        [&] {
            const QString status = QStringLiteral("Updating items ...");
            show(status, QString());
            const QHash<qint64, PendingQuantity> pending = pendingQuantities(main);
            // The caller's count is used when there is one; otherwise the categories are counted
            // in the database.
            const int listEntries = request.listEntries.value_or(static_cast<int>(webCategories(main).size()));
            QStringList lines;
            for (const db::Row& r : main.rows(
                     QStringLiteral("SELECT Item_Number, Upc_Number, Description, MSA_Description, "
                                    "Sales_Category, Price_Class, Inventory_Onhand FROM Inventory "
                                    "WHERE COALESCE(I_Inactive, 0) = 0 AND COALESCE(HeadingFlag, 0) = 0 "
                                    "%1ORDER BY Sales_Category, Description, Item_Number")
                         .arg(request.webItemsOnly ? QStringLiteral("AND ShortOrderForm <> 0 ")
                                                   : QString()))) {
                // Counts each row read, including those whose category is not chosen, so it can
                // end higher than itemsWritten.
                show(status, QString::number(++result.itemRowsRead));
                const qint64 item = rowValue::whole(r, QStringLiteral("Item_Number"));
                // Does not return: the error it throws leaves the whole line builder and is caught
                // in writeWebFile, so a single bad item stops the items file.
                const auto fail = [&](int number, const QString& what) {
                    const QString head = number == err::InvalidUseOfNull ? QStringLiteral("Invalid use of Null")
                                         : number == err::Overflow       ? QStringLiteral("Overflow")
                                                                         : QStringLiteral("Invalid list entry");
                    throw Error(number, QStringLiteral("%1: item %2 %3, so %4 was not written.")
                                            .arg(head, QString::number(item), what, kWebItemsFile));
                };
                // The list's entry n is sales category n: an item needs a category the list has.
                if (r.isNull(QStringLiteral("Sales_Category")))
                    fail(err::InvalidUseOfNull, QStringLiteral("has no sales category"));
                const qint64 category = rowValue::whole(r, QStringLiteral("Sales_Category"));
                // Tested before the choice of categories, so an item with a number outside the
                // list fails the file even if its category was never selected. With 12 entries, 0
                // and 13 are both refused.
                if (category < 1 || category > listEntries)
                    fail(err::InvalidArrayIndex,
                         QStringLiteral("has sales category %1, which the category list does not hold")
                             .arg(category));
                // The checks from here down apply only to items of chosen categories.
                if (!request.categories.contains(static_cast<int>(category))) continue;
                // The web side finds an item by its UPC: an item without one fails the file.
                if (webTrimmed(r.value(QStringLiteral("Upc_Number"))).isEmpty())
                    fail(err::InvalidUseOfNull, QStringLiteral("has no UPC"));
                if (r.isNull(QStringLiteral("Inventory_Onhand")))
                    fail(err::InvalidUseOfNull, QStringLiteral("has no on-hand quantity"));
                // An item in no open order gets a default value here, without an unknown order.
                const PendingQuantity open = pending.value(item);
                if (open.unknownInOrder)
                    fail(err::InvalidUseOfNull,
                         QStringLiteral("has a line without a quantity in open order %1").arg(*open.unknownInOrder));
                // To the nearest whole number, a half to the even one, in 32 bits; never below 0.
                const double available =
                    std::rint(rowValue::number(r, QStringLiteral("Inventory_Onhand")) - open.quantity);
                // Checked while the number is still a double, because converting one that does not
                // fit to a 32-bit integer has no defined result.
                if (available > std::numeric_limits<qint32>::max() ||
                    available < std::numeric_limits<qint32>::min())
                    fail(err::Overflow,
                         QStringLiteral("has an available quantity of %1, past the largest the file takes")
                             .arg(available, 0, 'f', 0));
                lines << webItemLine(r, static_cast<qint32>(available));
            }
            // Set once all lines are built, so an item that fails on the way leaves the count
            // untouched.
            result.itemsWritten = static_cast<int>(lines.size());
            return lines;
        },
        result);
    if (request.customers) {
        result.files << kWebCustomersFile;
        writeWebFile(
            request.folder, kWebCustomersFile,
            [&] {
                const QString status = QStringLiteral("Updating customers ...");
                show(status, QString());
                // The date in the request, when valid, replaces the current one, which fixes the
                // 30-day test to a chosen day.
                const auto balances =
                    specialBalances(main, request.today.isValid() ? request.today : QDate::currentDate());
                QStringList lines;
                for (const db::Row& r : main.rows(QStringLiteral(
                         "SELECT C_Number, C_Name, C_Address, C_CoName, C_City, C_State, C_Zip, Credit_Limit "
                         "FROM Customer WHERE COALESCE(C_Inactive, 0) = 0 ORDER BY C_Number"))) {
                    const qint64 number = rowValue::whole(r, QStringLiteral("C_Number"));
                    show(status, QString::number(number));
                    // A customer without receivables gets a default balance and still has a line
                    // in the file.
                    const SpecialBalance balance = balances.value(number);
                    // Only customers read by this query are tested, so an incomplete entry of an
                    // inactive customer does not stop the file.
                    if (balance.unusableEntry)
                        throw Error(err::InvalidUseOfNull,
                                    QStringLiteral("Invalid use of Null: receivable entry %1 of customer %2 "
                                                   "has no amount or applied amount, so %3 was not written.")
                                        .arg(QString::number(*balance.unusableEntry), QString::number(number),
                                             kWebCustomersFile));
                    lines << webCustomerLine(r, balance);
                }
                result.customersWritten = static_cast<int>(lines.size());
                return lines;
            },
            result);
    }
    return result;
}

// Lists the requested files and the folder first, then either the completion line or one line for
// each file that failed.
QString webUpdateMessage(const WebUpdateResult& result, const QString& folder)
{
    QString text = QStringLiteral("File(s): \r\n\r\n");
    for (const QString& f : result.files)
        text += f + QStringLiteral("\r\n");
    text += QStringLiteral("\r\nCreated in folder: ") + folder + QStringLiteral("\r\n\r\n");
    if (result.failures.empty()) return text + QStringLiteral("PROCESS COMPLETE.");
    QStringList failed;
    for (const WebFileFailure& f : result.failures)
        failed << QStringLiteral("%1 NOT CREATED: %2 (error %3)").arg(f.file, f.description).arg(f.number);
    return text + failed.join(QStringLiteral("\r\n"));
}

// No result means that the user declined and nothing was read or written; a result may still hold
// failures, which the caller has to look at. No is the preset answer.
std::optional<WebUpdateResult> runWebUpdate(Interaction& ui, db::Database& main,
                                            const WebUpdateRequest& request, const WebProgress& progress)
{
    if (ui.message(QStringLiteral("OK to create special customer/item web update files ?"),
                   QStringLiteral("Web Update"), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return std::nullopt;
    WebUpdateResult result = writeWebUpdateFiles(main, request, progress);
    // Each failure gets its own critical message with the error number as title, before the
    // closing message that sums up the run.
    for (const WebFileFailure& f : result.failures)
        ui.message(f.description, QString::number(f.number), Buttons::Ok, Icon::Critical);
    // The empty count clears the last number shown while the files were built.
    if (progress) progress(QStringLiteral("Process Complete."), QString());
    ui.message(webUpdateMessage(result, request.folder), QStringLiteral("Web Update"), Buttons::Ok);
    return result;
}

} // namespace kx::maintenance
