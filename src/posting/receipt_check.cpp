/*
 * Checks that each item's stock equals its stock before the first unconfirmed receipt plus
 * everything received since, in cases and in loose units. Receipts are grouped per item, stock is
 * read in batches, and mismatches become findings that are shown to the user first. Unless only
 * validating, one transaction then drops old confirmed receipts, corrects stock where the setting
 * allows it and confirms the receipts read. The correction log is written after the commit.
 */
#include "posting/receipt_check.h"

#include "db/batch_rows.h"
#include "db/row_values.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"

#include <QFile>
#include <QHash>

namespace kx::posting
{

namespace
{
// The four values that pick out a receipt row when it is confirmed, kept as they were read so that
// the update looks for the same values.
struct ReceiptKey {
    QVariant item, po, line, time;
};

// The before figures come from the item's earliest receipt, the received ones are sums over all
// its rows. With 10 before and receipts of 5 and 3, the expected stock is 18.
struct ItemReceipts {
    long item = 0;
    double before = 0, beforeUnits = 0, received = 0, receivedUnits = 0;
    std::vector<ReceiptKey> rows;
};

// Points into the vector of ItemReceipts, which must stay unchanged while findings are in use.
// When found is false, the description and stock figures keep their defaults and mean nothing.
struct Finding {
    const ItemReceipts* receipts = nullptr;
    bool found = false;
    QString description{};
    double onHand = 0, unitsOnHand = 0;
};

QString n(double v)
{
    return value::numberText(v);
}

std::vector<ItemReceipts> unconfirmedReceipts(db::Database& main)
{
    std::vector<ItemReceipts> items;
    // The grouping below relies on this order: item first, so that an item's rows are adjacent,
    // then date and time, so that its earliest receipt comes first.
    const auto rows =
        main.rows(QStringLiteral("SELECT * FROM PO_Receipts_Confirm WHERE PO_Confirmed = 0 "
                                 "ORDER BY Item_Number, Control_Date, Control_Time, Line_Number"));
    for (const db::Row& r : rows) {
        const long item = rowValue::whole(r, QStringLiteral("Item_Number"));
        // Compares with the last group only; rows out of item order would split one item into
        // several groups.
        if (items.empty() || items.back().item != item) {
            items.push_back({item,
                             rowValue::number(r, QStringLiteral("Onhand_Before_Post")),
                             rowValue::number(r, QStringLiteral("OnhandUnits_Before_Post")),
                             0,
                             0,
                             {}});
        }
        ItemReceipts& g = items.back();
        g.received += rowValue::number(r, QStringLiteral("PO_Received"));
        g.receivedUnits += rowValue::number(r, QStringLiteral("PO_ReceivedUnits"));
        g.rows.push_back({r.value(QStringLiteral("Item_Number")), r.value(QStringLiteral("PO_Number")),
                          r.value(QStringLiteral("Line_Number")), r.value(QStringLiteral("Control_Time"))});
    }
    return items;
}

// Appends to the log already in the data folder, or to a new one there; without lines no file is
// touched.
void appendLog(const QString& dataFolder, const QStringList& lines)
{
    if (lines.isEmpty()) return;
    const QString path = files::findFile(dataFolder, QStringLiteral("PO_EXCEPTION_LOG.TXT"))
                             .value_or(files::withSlash(dataFolder) + QStringLiteral("PO_EXCEPTION_LOG.TXT"));
    files::appendLines(path, lines, dataFolder);
}

ReceiptCheckResult check(Interaction& ui, db::Database& main, const Settings& s, bool validateOnly)
{
    const QString suffix = s.receiptsAutoCorrect ? QStringLiteral(" - AUTO CORRECT") : QString();
    const std::vector<ItemReceipts> items = unconfirmedReceipts(main);
    std::vector<Finding> findings;
    ReceiptCheckResult result;
    // The items received, a few hundred to a read.
    QHash<qlonglong, db::Row> stock;
    {
        std::vector<QVariant> numbers;
        numbers.reserve(items.size());
        for (const ItemReceipts& g : items)
            numbers.emplace_back(qlonglong(g.item));
        db::forEachRowIn(main,
                         QStringLiteral("SELECT Item_Number, Description, Inventory_Onhand, "
                                        "Inventory_UnitsOnhand FROM Inventory WHERE Item_Number IN (%1)"),
                         numbers, [&](const db::Row& r) {
                             const qlonglong number = rowValue::whole(r, QStringLiteral("Item_Number"));
                             // Should an item number come back more than once, the first row read
                             // counts.
                             if (!stock.contains(number)) stock.insert(number, r);
                         });
    }
    for (const ItemReceipts& g : items) {
        ++result.itemsChecked;
        const auto found = stock.constFind(qlonglong(g.item));
        const db::Row* item = found == stock.constEnd() ? nullptr : &*found;
        Finding f{&g, item != nullptr};
        if (item) {
            f.description = rowValue::text(*item, QStringLiteral("Description"));
            f.onHand = rowValue::number(*item, QStringLiteral("Inventory_Onhand"));
            f.unitsOnHand = rowValue::number(*item, QStringLiteral("Inventory_UnitsOnhand"));
            // Cases and loose units must each match; neither is converted into the other. With 10
            // | 4 before and 5 | 0 received, a stock of 15 | 4 passes, while 14 | 16 is a finding
            // even if a case holds 12.
            if (f.onHand == g.before + g.received && f.unitsOnHand == g.beforeUnits + g.receivedUnits)
                continue;
        }
        findings.push_back(f);
    }
    // Every message before anything is written.
    for (const Finding& f : findings) {
        const ItemReceipts& g = *f.receipts;
        if (!f.found) {
            ui.message(QStringLiteral("Item %1 not found").arg(g.item), QStringLiteral("Inventory Validate"));
            continue;
        }
        // The texts go in through a single arg call, so a percent sign with a digit in a
        // description is not taken for a placeholder.
        ui.message(
            QStringLiteral("Item %1 %2\r\n\r\nBeginning Inventory: %3 | %4\r\nDaily Receipts: %5 | %6\r\n"
                           "Ending Inventory: %7 | %8")
                .arg(g.item)
                .arg(f.description, n(g.before), n(g.beforeUnits), n(g.received), n(g.receivedUnits),
                     n(f.onHand), n(f.unitsOnHand)),
            QStringLiteral("Inventory Descrepancy") + suffix);
    }
    result.problems = int(findings.size());
    // Validating ends before the transaction, so even the confirmed receipts of an earlier check
    // stay.
    if (validateOnly) return result;

    const bool correct = s.receiptsAutoCorrect;
    QStringList log;
    // Opened only after the last message, so it never waits for the user to answer one.
    db::Transaction t(main);
    main.execute(QStringLiteral("DELETE FROM PO_Receipts_Confirm WHERE PO_Confirmed <> 0"));
    bool uncorrected = false;
    std::vector<QVariantList> corrections;
    for (const Finding& f : findings) {
        const ItemReceipts& g = *f.receipts;
        // An item that is not on file cannot be corrected even with the setting on. One such
        // finding holds back the confirmation of all receipts, though the other items' corrections
        // are still committed.
        if (!f.found || !correct) {
            uncorrected = true;
            continue;
        }
        // Sets the expected stock instead of adding a difference: 20 before and 6 received with 23
        // on hand gives 26. If the receipts stay unconfirmed, a repeated check expects the same 26
        // and does not add the 6 again.
        corrections.push_back({qlonglong(g.item), g.before + g.received, g.beforeUnits + g.receivedUnits});
        ++result.corrected;
        // Ending Inventory is the stock as found, before the correction.
        log << QStringLiteral("Item %1 %2 Beginning Inventory: %3 | %4 Daily Receipts: %5 | %6 "
                              "Ending Inventory: %7 | %8")
                   .arg(g.item)
                   .arg(f.description, n(g.before), n(g.beforeUnits), n(g.received), n(g.receivedUnits),
                        n(f.onHand), n(f.unitsOnHand));
    }
    main.updateMany(QStringLiteral("Inventory"), QStringLiteral("Item_Number"),
                    {QStringLiteral("Inventory_Onhand"), QStringLiteral("Inventory_UnitsOnhand")},
                    corrections);
    if (!uncorrected) {
        // By their keys, not all unconfirmed ones: receipts another workstation added since the read
        // wait for the next check. The confirmed ones of an earlier check are gone above, so every row
        // a key finds is one still unconfirmed.
        std::vector<QVariantList> confirmed;
        // Four key values, then the new one, in the order of the column lists below. The -1 counts
        // as confirmed because the queries here test PO_Confirmed against 0.
        for (const ItemReceipts& g : items)
            for (const ReceiptKey& k : g.rows)
                confirmed.push_back({k.item, k.po, k.line, k.time, -1});
        main.updateMany(QStringLiteral("PO_Receipts_Confirm"),
                        {QStringLiteral("Item_Number"), QStringLiteral("PO_Number"),
                         QStringLiteral("Line_Number"), QStringLiteral("Control_Time")},
                        {QStringLiteral("PO_Confirmed")}, confirmed);
        // Also set when no receipts were waiting, since nothing was then left uncorrected.
        result.confirmed = true;
    }
    t.commit();
    // After the commit, so the log never lists a correction that was rolled back.
    appendLog(s.dataFolder, log);
    return result;
}
} // namespace

ReceiptCheckResult validateInventoryReceipts(Interaction& ui, db::Database& main, const Settings& s,
                                             bool validateOnly)
{
    try {
        return check(ui, main, s, validateOnly);
    } catch (const Error& e) {
        ui.message(QString::number(e.number()) + QLatin1Char(' ') + e.description(),
                   QStringLiteral("PO Receipt Validation"));
        // Counts gathered before the failure are dropped: the caller gets zeros and confirmed
        // false.
        return {};
    }
}

} // namespace kx::posting
