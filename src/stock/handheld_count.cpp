/*
 * Checks and applies the count file of a handheld terminal. Each pass sends the trimmed lines
 * through an ExchangeReader that gives every line its role, and acts on that role. verifyCountFile
 * builds the list of findings without changing stock, while applyCountFile adds the quantities to
 * the stock and logs them in one transaction. Both rely on countFileRefusals, so a file refused in
 * the check is refused again when it is applied, even if the caller skipped the check. The item
 * lookup and the code clean-up are shared too, which keeps the item verified the same as the item
 * updated.
 */
#include "stock/handheld_count.h"

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"
#include "stock/stock_movements.h"

#include <QFile>

namespace kx::stock
{

using common::LineRole;

namespace
{

bool isLocationStart(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1String("New Location"));
}

// All readers here must get their layout from this function; with different layouts the passes
// could give the same line different roles.
common::ExchangeLayout layoutFor(const CountRules& rules)
{
    return {isLocationStart, rules.terminal == CountTerminal::Dolphin};
}

struct FoundItem {
    std::int32_t number = 0;
    ItemCosts costs;
};

// Sought only when numeric: up to 6 characters as item number, longer as UPC.
std::optional<FoundItem> seekCountItem(db::Database& db, const QString& code)
{
    const auto number = value::toNumber(code);
    if (!number) return std::nullopt;
    const QString select =
        QStringLiteral("SELECT Item_Number, BaseCost, NetCost, AvgCost FROM Inventory WHERE ");
    // The length of the text decides, not its value: "000123" finds item 123, while "0000123" is
    // sought as a UPC, with its zeros. If several items share a UPC, the lowest item number is
    // taken.
    const auto row =
        code.size() <= 6
            ? db.first(select + QStringLiteral("Item_Number = :n"), {{QStringLiteral(":n"), *number}})
            : db.first(select + QStringLiteral("Upc_Number = :u ORDER BY Item_Number"),
                       {{QStringLiteral(":u"), code}});
    if (!row) return std::nullopt;
    FoundItem item;
    item.number = row->value(QStringLiteral("Item_Number")).toInt();
    item.costs.base = Currency::fromVariant(row->value(QStringLiteral("BaseCost")));
    item.costs.net = Currency::fromVariant(row->value(QStringLiteral("NetCost")));
    item.costs.avg = Currency::fromVariant(row->value(QStringLiteral("AvgCost")));
    return item;
}

QString countFileName()
{
    return QString::fromUtf16(common::kHandheldCountFile);
}

// What makes the whole file unfit to apply; empty when it may be applied.
QStringList countFileRefusals(const QByteArray& file, const CountRules& rules)
{
    const QString name = countFileName();
    // A damaged text is the only refusal then given, since its lines are not worth reading.
    if (const auto damaged = common::importTextRefusal(name, file)) return {*damaged};
    QStringList refusals;
    bool ended = false;
    int counts = 0;
    common::ExchangeReader reader(layoutFor(rules));
    const common::ExchangeLines lines(file);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = common::trimBlanks(lines[i]);
        switch (reader.next(trimmed)) {
        case LineRole::Quantity: {
            // Counted before the quantity is read, so a file whose quantities are all unreadable
            // is not refused as empty.
            ++counts;
            const auto quantity = value::toNumber(trimmed);
            if (!quantity) break; // counted as zero, with its warning
            // Lines are numbered from 1 for the user, hence i + 1. The loop goes on after a
            // refusal, so all such quantities are listed at once.
            if (const auto r = common::importValueRefusal(
                    {name, i + 1}, common::lineQuantityField(QStringLiteral("Quantity")), trimmed, *quantity))
                refusals << *r;
            break;
        }
        case LineRole::End:
            ended = true;
            break;
        default:
            break;
        }
    }
    // A missing end mark is told instead of an empty file, never both.
    if (!ended)
        refusals << common::importEndMarkRefusal(name, QStringLiteral("End of Data"));
    else if (counts == 0)
        refusals << common::importNothingText(name);
    return refusals;
}

// Fifteen digits keep large totals out of exponent form, which the default of six would give for
// 1234567, and hide binary remainders: 0.1 + 0.2 shows as 0.3.
QString figure(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

QString countFileCode(const QString& trimmed, const CountRules& rules)
{
    // Blanks are trimmed after the mark is dropped, as they may stand behind it. The scanner
    // option is not applied to Dolphin codes.
    if (rules.terminal == CountTerminal::Dolphin)
        return common::trimBlanks(common::dropLeadingMark(trimmed, {common::kGroupSeparator}));
    return common::scannerCut(common::trimBlanks(common::dropLeadingMark(trimmed, {common::kMark129})),
                              rules.scannerOption);
}

CountCheck verifyCountFile(db::Database& db, const QByteArray& file, const CountRules& rules)
{
    CountCheck check;
    const QString crlf = QStringLiteral("\r\n");
    bool open = false;
    // These two belong to the current location block and restart with it; check.warnings runs on
    // over the whole file.
    int warnings = 0, items = 0;
    // Does nothing until a first block has opened. A block with three item lines, one of them
    // unknown, and good quantities ends with "Warnings: 1 Total Items: 2", as only found items are
    // counted.
    auto summary = [&] {
        if (!open) return;
        check.list += warnings == 0
                          ? QStringLiteral("No Warnings - Total Items: %1").arg(items) + crlf + crlf
                          : QStringLiteral("Warnings: %1 Total Items: %2").arg(warnings).arg(items) + crlf;
    };
    auto warn = [&](const QString& line, const char* text) {
        check.list += line + QString::fromLatin1(text) + crlf;
        ++warnings;
        ++check.warnings;
    };
    common::ExchangeReader reader(layoutFor(rules));
    const common::ExchangeLines lines(file);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        const QString trimmed = common::trimBlanks(line);
        switch (reader.next(trimmed)) {
        case LineRole::Start:
            // Closes the block before, so it must come ahead of the reset. The last block has no
            // successor and is closed after the loop.
            summary();
            open = true;
            warnings = items = 0;
            break;
        case LineRole::Number:
            check.list += line + QStringLiteral(" : New Location") + crlf;
            break;
        case LineRole::Item: {
            const QString code = countFileCode(trimmed, rules);
            if (!value::isNumeric(code))
                warn(line, " * WARNING: Non-numeric Item Number *");
            else if (!seekCountItem(db, code))
                warn(line, " * WARNING: Item Number Not Found *");
            else
                ++items;
            break;
        }
        case LineRole::Quantity:
            if (!value::isNumeric(trimmed)) warn(line, " * WARNING: Invalid Quantity will be set to zero *");
            break;
        case LineRole::Ignored:
        case LineRole::End:
            break;
        }
    }
    summary();
    // A separate walk over the file, so the list is complete even when the file is refused.
    check.refusals = countFileRefusals(file, rules);
    return check;
}

QString countVerdict(int warnings)
{
    return warnings == 0 ? QStringLiteral("Data Verified: No errors or warnings.")
                         : QStringLiteral("Data Verified: No Serious Errors ... some warnings issued.");
}

// Refusals outweigh the warnings: a file without a single warning still gets the error verdict if
// it has no end mark.
QString countVerdict(const CountCheck& check)
{
    return check.refusals.isEmpty() ? countVerdict(check.warnings)
                                    : QStringLiteral("ERRORS DETECTED - Data Cannot Be Processed");
}

CountTotals applyCountFile(db::Database& db, const QString& path, const QString& dataFolder,
                           const CountRules& rules, const CountUpdate& update)
{
    const auto source = common::OpenedImport::open(path, dataFolder);
    if (const auto& refusal = source.refusal()) throw Error(err::InvalidArgument, *refusal);
    if (!source.isOpen()) throw Error(53, QStringLiteral("File not found: %1").arg(path));
    const QByteArray file = source.readAll();
    // The check runs on the same bytes that are applied below, and before the transaction starts,
    // so a refusal leaves stock and file untouched.
    if (const QStringList refused = countFileRefusals(file, rules); !refused.isEmpty())
        throw Error(err::InvalidArgument, refused.join(QStringLiteral("\r\n")));

    CountTotals totals;
    const QString stockField =
        update.counted ? QStringLiteral("Inventory_Counted") : QStringLiteral("Inventory_Onhand");
    // COALESCE lets a level that is NULL start from zero; NULL plus a quantity would stay NULL.
    // The quantities are increments, so an item counted in two places gets both.
    const QString addToStock =
        QStringLiteral("UPDATE Inventory SET %1 = COALESCE(%1, 0) + :q WHERE Item_Number = :n")
            .arg(stockField);
    const QString addToReceipts = QStringLiteral("UPDATE Inventory_History SET month_receipts = "
                                                 "COALESCE(month_receipts, 0) + :q WHERE Item_Number = :n");
    db::Transaction transaction(db);
    std::optional<FoundItem> item;
    common::ExchangeReader reader(layoutFor(rules));
    const common::ExchangeLines lines(file);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        const QString trimmed = common::trimBlanks(line);
        switch (reader.next(trimmed)) {
        case LineRole::Start:
            // An item left without its quantity must not take the first quantity of the next
            // location.
            item.reset();
            break;
        case LineRole::Item:
            // A code not found empties item, so the quantity after it is passed over instead of
            // going to the item before.
            item = seekCountItem(db, countFileCode(trimmed, rules));
            break;
        case LineRole::Quantity: {
            if (!item) break;
            // An unreadable quantity becomes zero, as the verification warned. It still writes a
            // log row and counts as processed.
            const double quantity = common::roundCents(value::toNumber(trimmed).value_or(0));
            const db::Params params{{QStringLiteral(":q"), quantity}, {QStringLiteral(":n"), item->number}};
            db.execute(addToStock, params);
            if (!update.counted) db.execute(addToReceipts, params);
            // The costs are those read with the item; without withCosts the row is given none,
            // which is not the same as zero costs.
            appendHandheldUpdate(db, item->number, quantity, update.reference, update.counted,
                                 update.withCosts ? std::optional(item->costs) : std::nullopt);
            ++totals.processed;
            totals.units += quantity;
            // A quantity uses up its item, so a second one cannot be added to it without a new
            // item line.
            item.reset();
            break;
        }
        default:
            break;
        }
    }
    // The deletion is only noted here and carried out by applyOutbox after the commit. If an
    // update throws, the file is still there for another run.
    db.deleteAfterCommit(source.fileRead());
    transaction.commit();
    // The counts are already committed, so a file that cannot be removed is reported in the totals
    // and not thrown; an exception would look as if nothing had been posted.
    for (const auto& failure : db.applyOutbox())
        if (failure.file) totals.fileLeft = failure.error;
    return totals;
}

// The first figure is the number of quantity lines applied, not of different items: one item
// counted in two locations adds two.
QString countTotalsText(const CountTotals& totals)
{
    return QStringLiteral("Total Items Processed: %1\rTotal Units: %2")
        .arg(totals.processed)
        .arg(figure(totals.units));
}

} // namespace kx::stock
