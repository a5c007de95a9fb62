/*
 * Turns a handheld's order file into saved orders in three stages: the bytes are read into orders
 * plus a list of refusals, those orders are checked against the database, and one order per entry
 * is then made through the target. Checking and creating share the same customer lookup, quantity
 * refusal and line calculation, so both judge an entry by the same rules. Creation looks
 * everything up again instead of relying on the earlier verdict, because records can change
 * between the two. Progress is held in the file marks and in the position of the current order,
 * which together decide what a stopped run leaves behind.
 */
#include "orderimport/handheld_import.h"

#include "common/import_checks.h"
#include "common/money.h"
#include "orderimport/import_file_marks.h"
#include "orderimport/imported_order.h"
#include "orders/line/credit_lines.h"
#include "orders/item_entry.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "session/settings.h"

namespace kx::orderimport
{

using namespace kx::orders;

namespace
{

// Gives nothing for text that is no handheld number, for a fraction and for a number without a
// record, so callers see one kind of "not found". The number goes through a double, so "12.0"
// finds customer 12, while "12.5" finds nobody.
std::optional<db::Row> handheldCustomer(db::Database& db, const QString& number)
{
    if (!isHandheldNumber(number)) return std::nullopt;
    bool ok = false;
    const double n = number.toDouble(&ok);
    if (!ok || n != static_cast<double>(static_cast<std::int64_t>(n))) return std::nullopt;
    return db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n"),
                    {{QStringLiteral(":n"), static_cast<qint64>(n)}});
}

// The rows of the handheld file as the program writes them: every order still to make.
QStringList handheldFileLines(const std::vector<common::HandheldOrder>& orders, std::size_t from)
{
    QStringList lines{QStringLiteral("Begin Data")};
    // Starting at 0 gives the text by which the file's marks know it; starting at a later place
    // gives the remainder after a stopped run. With five orders and a start of 2, the orders at
    // places 2, 3 and 4 are written.
    for (std::size_t i = from; i < orders.size(); ++i) {
        lines << (orders[i].cash ? QStringLiteral("Top of orderC") : QStringLiteral("Top of order"))
              << orders[i].number;
        for (const common::HandheldPair& p : orders[i].pairs)
            lines << p.code << p.quantity;
    }
    lines << QStringLiteral("End of Data");
    return lines;
}
const QString kCannotBeProcessed =
    QStringLiteral("Data Cannot Be Processed.  Please correct errors on the wand and re-transmit.");

// A pair's quantity as the line takes it, checked as written and once cases are counted in units.
std::optional<QString> pairRefusal(const QString& path, const common::HandheldPair& pair,
                                   const std::optional<HandheldLine>& line)
{
    const QString field = QStringLiteral("Quantity");
    if (!isHandheldNumber(pair.quantity)) {
        // Text is counted as 0 with its warning; a number the handheld never writes ("1E+20") is not
        // what it sent, whatever its size.
        if (!value::toNumber(pair.quantity)) return std::nullopt;
        // The ordinary quantity refusal goes first, so its message wins; the plain number message
        // is left for values that pass that check but are written in another form.
        if (auto refused = importQuantityRefusal(path, pair.quantityLine, field, pair.quantity)) return refused;
        return QStringLiteral("File %1, line %2, %3 \"%4\": not a plain number (a handheld writes digits, "
                              "a sign and a decimal point only).")
            .arg(path)
            .arg(pair.quantityLine)
            .arg(field, pair.quantity);
    }
    if (auto refused = importQuantityRefusal(path, pair.quantityLine, field, pair.quantity)) return refused;
    // A quantity can pass as written and still be too much in units: 500 cases of 24 make 12000.
    // Without a line, as when the file is only being read or the item was not found, the check as
    // written is the last one.
    if (line) return importQuantityRefusal(path, pair.quantityLine, field, value::numberText(line->quantity));
    return std::nullopt;
}
// The first quantity of an order that no line can carry, as written or in units.
std::optional<QString> orderQuantityRefusal(db::Database& db, const Settings& s, const QString& path,
                                            const common::HandheldOrder& order)
{
    for (const common::HandheldPair& pair : order.pairs) {
        // These are the pairs handheldOrderLines passes over as well; they make no line, so their
        // quantity cannot stop the order here.
        if (pair.quantity.isNull() || !isHandheldNumber(pair.code)) continue;
        const PlainFind found = GetItemOnly(db, s, pair.code);
        // A pair whose item is not accepted still has its quantity checked as written, although it
        // will add no line.
        const auto line = found.okWandItem() ? std::optional(handheldLine(pair.quantity, found.isPack,
                                                                          found.isCase, found.case_qty))
                                             : std::nullopt;
        if (auto refused = pairRefusal(path, pair, line)) return refused;
    }
    return std::nullopt;
}
} // namespace

namespace
{
// The result carries no orders, and its single refusal is enough for the verification to report
// that the file cannot be processed.
HandheldOrderFile refusedFile(const QString& path, const QString& refusal)
{
    HandheldOrderFile file;
    file.path = path;
    file.refusals << refusal;
    return file;
}

// Gathers every refusal instead of stopping at the first, so the user can correct the whole file
// at once. The orders are kept even when the file is refused, which lets the verification log
// still cover them.
HandheldOrderFile handheldOrderFile(const QString& path, const QByteArray& bytes)
{
    HandheldOrderFile file;
    file.path = path;
    common::HandheldFile read = common::readHandheldFile(bytes);
    if (const auto nul = importNulRefusal(path, bytes)) file.refusals << *nul;
    if (!read.ended)
        file.refusals << QStringLiteral("File %1 has no \"End of Data\" line: it is incomplete.").arg(path);
    for (const common::HandheldOrder& order : read.orders)
        for (const common::HandheldPair& pair : order.pairs) {
            // No database is at hand here, so quantities are checked only as written; the check in
            // units follows in verifyHandheldOrders.
            if (pair.quantity.isNull())
                file.refusals << QStringLiteral("File %1, line %2: the item %3 has no quantity line.")
                                     .arg(path)
                                     .arg(pair.codeLine)
                                     .arg(pair.code);
            else if (const auto refused = pairRefusal(path, pair, std::nullopt))
                file.refusals << *refused;
        }
    // Told only when nothing else was found: a file with neither orders nor its end line gets just
    // the message about the missing end.
    if (read.orders.empty() && file.refusals.isEmpty()) file.refusals << importEmptyRefusal(path);
    file.orders = std::move(read.orders);
    return file;
}
} // namespace

HandheldOrderFile readHandheldOrderFile(const QString& path, const QByteArray& bytes,
                                        const QString& dataFolder)
{
    if (const auto link = common::importFileRefusal(path, dataFolder)) return refusedFile(path, *link);
    return handheldOrderFile(path, bytes);
}

HandheldOrderFile readHandheldOrderFile(const common::OpenedImport& source)
{
    if (const auto& refusal = source.refusal()) return refusedFile(source.path(), *refusal);
    // A source that is not open, yet gives no refusal, is treated as a file of zero bytes.
    HandheldOrderFile file = handheldOrderFile(source.path(), source.isOpen() ? source.readAll() : QByteArray());
    file.read = source.fileRead();
    return file;
}

HandheldVerification verifyHandheldOrders(db::Database& db, const Settings& s, const HandheldOrderFile& file)
{
    // The orders are checked even when the file is already refused, so the log shows customer and
    // item errors below the refusals.
    HandheldVerification v = verifyHandheldOrders(db, s, file.orders);
    QStringList refusals = file.refusals;
    // orderQuantityRefusal repeats the check of quantities as written, so running it on a file
    // already refused could list the same quantity twice. It adds at most one refusal per order.
    if (refusals.isEmpty())
        for (const common::HandheldOrder& order : file.orders)
            if (const auto refused = orderQuantityRefusal(db, s, file.path, order)) refusals << *refused;
    if (refusals.isEmpty()) return v;
    v.log = refusals.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") + v.log;
    v.status = kCannotBeProcessed;
    v.canProcess = false;
    return v;
}

std::optional<std::int64_t> wholeHandheldNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (!isHandheldNumber(t)) return std::nullopt;
    const double v = t.toDouble();
    // The range is tested before the cast, because converting a double outside the 64-bit range is
    // undefined; 9.0e18 lies just under that limit of about 9.22e18. The round trip then rejects
    // fractions: "12.0" gives 12, "12.5" gives nothing.
    if (v > 9.0e18 || v < -9.0e18 || v != static_cast<double>(static_cast<std::int64_t>(v)))
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

HandheldVerification verifyHandheldOrders(db::Database& db, const Settings& s,
                                          const std::vector<common::HandheldOrder>& orders)
{
    common::HandheldChecks checks;
    // The flag beside the text is true for both errors and false for a customer found. A number is
    // padded to six digits, so customer 42 reads "000042 : " and the name.
    checks.numberLine = [&db](const QString& number) -> std::optional<std::pair<QString, bool>> {
        if (!isHandheldNumber(number))
            return std::pair{number + QStringLiteral(" * ERROR: Non-Numeric Customer Number *"), true};
        if (const auto customer = handheldCustomer(db, number))
            return std::pair{
                QStringLiteral("%1 : %2")
                    .arg(value::toLong(customer->value(QStringLiteral("C_Number")), 0), 6, 10, QChar(u'0'))
                    .arg(value::toText(customer->value(QStringLiteral("C_Name")))),
                false};
        return std::pair{number + QStringLiteral(" * ERROR: Customer Number Not Found *"), true};
    };
    checks.item = [&db, &s](QString& code) -> std::optional<QString> {
        const PlainFind found = GetItemOnly(db, s, code);
        if (!found.okWandItem()) return std::nullopt;
        return value::toText(found.item->value(QStringLiteral("Description")));
    };
    const common::HandheldVerdict verdict = common::verifyHandheldFile(orders, checks);
    HandheldVerification v;
    v.log = verdict.log;
    v.status = verdict.status;
    v.canProcess = verdict.canProcess;
    v.orders = static_cast<std::int32_t>(orders.size());
    return v;
}

// Text that is no handheld number leaves the quantity at 0. "2." gives 2 with "U", and "3" on a
// case of 12 gives 36. Pack is tested before case, so a pack's quantity is never multiplied.
HandheldLine handheldLine(const QString& quantityText, bool isPack, bool isCase, std::int32_t caseQty)
{
    HandheldLine line;
    if (isHandheldNumber(quantityText)) {
        if (quantityText.endsWith(u'.')) line.dChar = QStringLiteral("U");
        // Rounding comes before the case count is applied: "1.256" on a case of 10 becomes 1.26
        // and then 12.6, not 12.56.
        line.quantity = common::roundCents(quantityText.toDouble());
    }
    if (isPack)
        line.dChar = QStringLiteral("U");
    else if (isCase)
        line.quantity *= caseQty;
    return line;
}

std::vector<ImportedLine> handheldOrderLines(db::Database& db, Interaction& ui, const Settings& s,
                                             const common::HandheldOrder& order)
{
    std::vector<ImportedLine> lines;
    for (const common::HandheldPair& pair : order.pairs) {
        // A line is added at its quantity line only: an item line at the end of the file adds none.
        if (pair.quantity.isNull() || !isHandheldNumber(pair.code)) continue;
        const PlainFind found = GetItemOnly(db, s, pair.code);
        // An item that is not accepted is passed over without a message here; the verification is
        // where the user is told of it.
        if (!found.okWandItem()) continue;
        const HandheldLine line = handheldLine(pair.quantity, found.isPack, found.isCase, found.case_qty);
        ImportedLine imported{*found.item, line.quantity, {}};
        // Set before the question below, since asksReturnToStock is given these inputs.
        imported.inputs.dChar = line.dChar;
        if (asksReturnToStock(line.quantity, imported.inputs))
            imported.inputs.returnToStock = askReturnToStock(ui);
        lines.push_back(std::move(imported));
    }
    return lines;
}

std::int32_t createHandheldOrders(db::Database& db, Interaction& ui, const Settings& s,
                                  const QString& pricingOption, ImportTarget& target, const QString& path,
                                  const QString& root, const files::FileRead& read,
                                  std::vector<common::HandheldOrder> orders)
{
    std::int32_t tOrders = 0;
    const QString title = QStringLiteral("Create Wand Orders");
    // The marks' key is taken from the text rebuilt from the parsed orders, not from the raw
    // bytes. Changing what handheldFileLines writes would therefore make files already marked look
    // new.
    ImportFileMarks marks(db, importFile(path, files::lineBytes(handheldFileLines(orders, 0))));
    if (!marks.mayImport(ui, path, title)) return 0;
    // Declared outside the loop because the handler below reads it to know where the run stopped.
    std::size_t n = 0;
    // Where the run stops, the file keeps the orders from there on; its marks are then of no use.
    const auto stopped = [&] {
        marks.tellSkipped(ui, path, title);
        // At place 0 no order was passed, so the file already holds exactly what is left.
        if (n == 0) return;
        // Written before the marks are forgotten: if writing throws, the marks remain and a new
        // run skips the orders already made.
        files::writeLines(path, handheldFileLines(orders, n), files::Access::Default, root);
        marks.forget();
    };
    const auto fatal = [&](const QString& number) {
        ui.message(QStringLiteral("FATAL CUSTOMER ERROR: Customer ") + number +
                       QStringLiteral(" not found. Data cannot be processed."),
                   QStringLiteral("Wand Order Error"), Buttons::Ok);
        stopped();
    };
    try {
        for (; n < orders.size(); ++n) {
            // A skipped order counts for the skip message, not for the total created.
            if (marks.isIn(static_cast<std::int32_t>(n))) continue;
            const common::HandheldOrder& order = orders[n];
            const auto customer = handheldCustomer(db, order.number);
            if (!customer) {
                fatal(order.number);
                return tOrders;
            }
            // Checked before a number is drawn or a line prepared, so a refused order uses up no
            // order number.
            if (const auto refused = orderQuantityRefusal(db, s, path, order)) {
                ui.message(*refused, QStringLiteral("Wand Order Error"), Buttons::Ok);
                stopped();
                return tOrders;
            }
            ImportedOrder in;
            in.laptopOrder = false;
            // The file's cash mark counts only under the "BAR" pricing option; otherwise the order
            // is made as not cash.
            in.cashOrder = pricingOption == QLatin1String("BAR") && order.cash;
            // Any return to stock question is answered here, before the order number is taken and
            // saving begins.
            const std::vector<ImportedLine> lines = handheldOrderLines(db, ui, s, order);
            // The counter's own box has said why there is no number.
            const auto number = target.nextOrderNumber();
            if (!number) {
                stopped();
                return tOrders;
            }
            // The place in the file goes along so that the order can be marked in together with
            // its saving. A false result ends the run with the same message as a missing customer.
            if (!makeImportedOrder(db, target, *number,
                                   value::toLong(customer->value(QStringLiteral("C_Number")), 0), in, lines,
                                   {&marks, static_cast<std::int32_t>(n)})) {
                fatal(order.number);
                return tOrders;
            }
            ++tOrders;
        }
    } catch (const Error&) {
        // The failure is what the caller must hear; the marks keep the orders made should the
        // tidying fail as well.
        try {
            stopped();
        } catch (const Error&) {
        }
        // The inner handler has ended by now, so this passes on the first error, not one raised
        // while tidying up.
        throw;
    }
    // Reached once each order was made or skipped. If the file cannot be deleted below, its order
    // marks stay without the mark of the whole file, so another run over it skips them all and
    // reports 0 created.
    marks.tellSkipped(ui, path, title);
    ui.message(QStringLiteral("Total Orders Created: %1").arg(tOrders), title, Buttons::Ok);
    // Only while its name still leads to the file read: what was put there meanwhile stays.
    if (purgeFileRead(ui, read, path)) marks.markDone();
    return tOrders;
}

} // namespace kx::orderimport
