/*
 * Checks the orders read from a handheld file and turns them into saved orders.
 * verifyHandheldOrders creates nothing; it writes a log in which customer problems are errors that
 * block the whole file, while item and quantity problems are warnings. createHandheldOrders then
 * looks customers and items up again by the same rules, dropping the lines with unusable items.
 * After each saved order it rewrites the file with the orders still to make, so an interrupted run
 * can be continued without duplicates.
 */
#include "orders/handheld_import.h"

#include "common/money.h"
#include "orders/credit_lines.h"
#include "orders/imported_order.h"
#include "orders/item_entry.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/interaction.h"

#include <QFile>
#include <QRegularExpression>

namespace kx::orders
{

namespace
{
const QString kLineEnd = QStringLiteral("\r\n");

// Accepts a customer number only in handheld form and without a fraction: "120" and "120." both
// find customer 120, while "12.5" finds none.
std::optional<db::Row> handheldCustomer(db::Database& db, const QString& number)
{
    if (!isHandheldNumber(number)) return std::nullopt;
    bool ok = false;
    const double n = number.toDouble(&ok);
    if (!ok || n != static_cast<double>(static_cast<std::int64_t>(n))) return std::nullopt;
    return db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n"),
                    {{QStringLiteral(":n"), static_cast<qint64>(n)}});
}

// The log of the verification, one entry a line.
class VerifyLog
{
public:
    void entry(const QString& text) { m_text += text + kLineEnd; }
    void gap() { m_text += kLineEnd; }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The summary of one order, appended at the next order start and after the last line.
void orderSummary(VerifyLog& log, int errors, int warnings, int items)
{
    // Errors take precedence: when there are any, the order's warning and item counts are not
    // shown.
    if (errors != 0) {
        log.entry(QStringLiteral("ERRORS DETECTED - Data Cannot Be Processed"));
        log.gap();
    } else if (warnings == 0) {
        log.entry(QStringLiteral("No Warnings - Total Items: %1").arg(items));
        log.gap();
    } else {
        log.entry(QStringLiteral("Warnings: %1 Total Items: %2").arg(warnings).arg(items));
    }
}

// The rows of the handheld file as the program writes them: every order still to make.
QStringList handheldFileLines(const std::vector<common::HandheldOrder>& orders, std::size_t from)
{
    // With from equal to the number of orders, just the opening and closing lines remain.
    QStringList lines{QStringLiteral("Begin Data")};
    for (std::size_t i = from; i < orders.size(); ++i) {
        // The cash mark travels in the header line itself, so it survives when the remaining
        // orders are written back.
        lines << (orders[i].cash ? QStringLiteral("Top of orderC") : QStringLiteral("Top of order"))
              << orders[i].number;
        for (const common::HandheldPair& p : orders[i].pairs)
            lines << p.code << p.quantity;
    }
    lines << QStringLiteral("End of Data");
    return lines;
}
} // namespace

// Accepts an optional sign, digits, and an optional point with or without decimals: "12", "-3.5"
// and "12." pass. An empty text, ".5", "1e5" or surrounding spaces do not, so callers must trim
// first.
bool isHandheldNumber(const QString& trimmed)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]*)?$"));
    return number.match(trimmed).hasMatch();
}

std::optional<std::int64_t> wholeHandheldNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (!isHandheldNumber(t)) return std::nullopt;
    const double v = t.toDouble();
    // The range is tested before the cast because converting a double that does not fit into 64
    // bits is undefined. The last comparison refuses fractions: "12." gives 12, "12.5" gives
    // nothing.
    if (v > 9.0e18 || v < -9.0e18 || v != static_cast<double>(static_cast<std::int64_t>(v)))
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

// Goes through all orders even after an error, so one log shows everything there is to correct.
// Counts are kept per order for the summary and added up for the final status.
HandheldVerification verifyHandheldOrders(db::Database& db, const Settings& s,
                                          const std::vector<common::HandheldOrder>& orders)
{
    VerifyLog log;
    int fileErrors = 0, fileWarnings = 0;
    // Kept outside the loop on purpose: the previous item of an order's first line is the last one
    // of the order before, which helps to find the place on the handheld.
    QString previousitem;
    QString previousDesc = QStringLiteral("Beginning of Data / First Item");
    for (std::size_t n = 0; n < orders.size(); ++n) {
        const common::HandheldOrder& order = orders[n];
        int errors = 0, warnings = 0, tItems = 0;
        if (!isHandheldNumber(order.number)) {
            log.entry(order.number + QStringLiteral(" * ERROR: Non-Numeric Customer Number *"));
            ++errors;
        } else if (const auto customer = handheldCustomer(db, order.number)) {
            // The number is padded to six digits, so customer 120 appears as 000120 followed by
            // the name.
            log.entry(
                QStringLiteral("%1 : %2")
                    .arg(value::toLong(customer->value(QStringLiteral("C_Number")), 0), 6, 10, QChar(u'0'))
                    .arg(value::toText(customer->value(QStringLiteral("C_Name")))));
        } else {
            log.entry(order.number + QStringLiteral(" * ERROR: Customer Number Not Found *"));
            ++errors;
        }
        for (const common::HandheldPair& pair : order.pairs) {
            const QString& currentItem = pair.code;
            QString currentDesc;
            bool warnFlag = false;
            if (!isHandheldNumber(currentItem)) {
                log.entry(currentItem + QStringLiteral(" * WARNING: Non-numeric Item Number*"));
                warnFlag = true;
                ++warnings;
            } else if (const PlainFind found = GetItemOnly(db, s, currentItem); found.okWandItem()) {
                currentDesc = value::toText(found.item->value(QStringLiteral("Description")));
                ++tItems;
            } else {
                warnFlag = true;
                log.entry(currentItem + QStringLiteral(" * WARNING: Item Number Not Found *"));
                ++warnings;
            }
            // An item line at the very end of the file has no quantity line.
            if (pair.quantity.isNull()) continue;
            const QString& qty = pair.quantity;
            const bool numeric = isHandheldNumber(qty);
            // "0" and "0." are reported as zero and "abc" as invalid. A line with both an unknown
            // item and a bad quantity counts as two warnings and gets both explanations.
            if (!numeric || qty.toDouble() == 0) {
                log.entry(qty + (numeric
                                     ? QStringLiteral(" * WARNING: Quantity = 0 *")
                                     : QStringLiteral(" * WARNING: Invalid Quantity will be set to zero *")));
                ++warnings;
                log.entry(QStringLiteral("Item: ") + currentItem + u' ' + currentDesc);
                log.gap();
            }
            // Only a bad item leads here. Its code may be unreadable, so the quantity and the item
            // before it are logged as landmarks.
            if (warnFlag) {
                log.entry(QStringLiteral("Qty: ") + qty + QStringLiteral(" - Previous item was ..."));
                log.entry(QStringLiteral("  ") + previousitem + u' ' + previousDesc);
                log.gap();
            }
            // Set for unknown items too, in which case the description is empty.
            previousitem = currentItem;
            previousDesc = currentDesc;
        }
        fileErrors += errors;
        fileWarnings += warnings;
        orderSummary(log, errors, warnings, tItems);
    }
    HandheldVerification v;
    v.log = log.text();
    v.orders = static_cast<std::int32_t>(orders.size());
    // A single bad customer in any order stops the whole file; warnings alone, however many, do
    // not.
    if (fileErrors != 0) {
        v.status =
            QStringLiteral("Data Cannot Be Processed.  Please correct errors on the wand and re-transmit.");
        v.canProcess = false;
    } else if (fileWarnings == 0) {
        v.status = QStringLiteral("Data Verified: No errors or warnings.");
    } else {
        v.status = QStringLiteral("Data Verified: No Serious Errors ... some warnings issued.");
    }
    return v;
}

// Turns the quantity text and the kind of item found into a quantity and a unit mark. "3." gives 3
// with the mark "U"; "2" for a case item with caseQty 12 gives 24.
HandheldLine handheldLine(const QString& quantityText, bool isPack, bool isCase, std::int32_t caseQty)
{
    HandheldLine line;
    if (isHandheldNumber(quantityText)) {
        if (quantityText.endsWith(u'.')) line.dChar = QStringLiteral("U");
        line.quantity = common::roundCents(quantityText.toDouble());
    }
    // Pack is tested first, so an item flagged as both pack and case is marked "U" and its
    // quantity is not multiplied.
    if (isPack)
        line.dChar = QStringLiteral("U");
    else if (isCase)
        line.quantity *= caseQty;
    return line;
}

// Builds the lines of one order, silently skipping the items that verification warned about. The
// result may be empty.
std::vector<ImportedLine> handheldOrderLines(db::Database& db, Interaction& ui, const Settings& s,
                                             const common::HandheldOrder& order)
{
    std::vector<ImportedLine> lines;
    for (const common::HandheldPair& pair : order.pairs) {
        // A line is added at its quantity line only: an item line at the end of the file adds none.
        if (pair.quantity.isNull() || !isHandheldNumber(pair.code)) continue;
        const PlainFind found = GetItemOnly(db, s, pair.code);
        if (!found.okWandItem()) continue;
        const HandheldLine line = handheldLine(pair.quantity, found.isPack, found.isCase, found.case_qty);
        ImportedLine imported{*found.item, line.quantity, {}};
        imported.inputs.dChar = line.dChar;
        // The mark has to be in the inputs before this test, which receives them. The user is
        // asked line by line, while the order is being built.
        if (asksReturnToStock(line.quantity, imported.inputs))
            imported.inputs.returnToStock = askReturnToStock(ui);
        lines.push_back(std::move(imported));
    }
    return lines;
}

// Makes the orders one by one and stops at the first that fails, returning how many were made. The
// file then still holds the failed order and those after it; if the very first fails, it has not
// been touched.
std::int32_t createHandheldOrders(db::Database& db, Interaction& ui, const Settings& s,
                                  const QString& pricingOption, ImportTarget& target, const QString& path,
                                  std::vector<common::HandheldOrder> orders)
{
    std::int32_t tOrders = 0;
    const auto fatal = [&ui](const QString& number) {
        ui.message(QStringLiteral("FATAL CUSTOMER ERROR: Customer ") + number +
                       QStringLiteral(" not found. Data cannot be processed."),
                   QStringLiteral("Wand Order Error"), Buttons::Ok);
    };
    for (std::size_t n = 0; n < orders.size(); ++n) {
        const common::HandheldOrder& order = orders[n];
        const auto customer = handheldCustomer(db, order.number);
        if (!customer) {
            fatal(order.number);
            return tOrders;
        }
        ImportedOrder in;
        in.laptopOrder = false;
        // The file's cash mark counts only under the pricing option "BAR"; otherwise the order is
        // made as a non-cash one.
        in.cashOrder = pricingOption == QLatin1String("BAR") && order.cash;
        // The lines are built before a number is requested, so the return-to-stock questions are
        // answered before an order number is taken.
        const std::vector<ImportedLine> lines = handheldOrderLines(db, ui, s, order);
        // The counter's own box has said why there is no number.
        const auto number = target.nextOrderNumber();
        if (!number) return tOrders;
        if (!makeImportedOrder(db, target, *number,
                               value::toLong(customer->value(QStringLiteral("C_Number")), 0), in, lines)) {
            fatal(order.number);
            return tOrders;
        }
        ++tOrders;
        // The order is saved: a later run must not make it again.
        files::writeLines(path, handheldFileLines(orders, n + 1));
    }
    ui.message(QStringLiteral("Total Orders Created: %1").arg(tOrders), QStringLiteral("Create Wand Orders"),
               Buttons::Ok);
    // Reached only when every order was made. By then the file holds no orders, and removing it
    // ends the import.
    QFile::remove(path);
    return tOrders;
}

} // namespace kx::orders
