#include "posting/posting_orders.h"

#include "common/text.h"
#include "platform/files.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace kx::posting
{

void pickerLog(PostingRun& run, InvoicePosting& invoice)
{
    if (run.pickLogPath.isEmpty()) return;
    // Only an order that had lines and still has its header gets a row (as the loop read them; the
    // order goes only after this stage). The row waits with the run's rows, and goes to the picker log
    // with the run's commit (through the outbox on SQLite, where two files never commit as one).
    const std::optional<db::Row>& header = invoice.orderHeader;
    if (!header || invoice.orderLineCount == 0) return;
    run.pickLogRows.push_back(
        {{QStringLiteral("Picker_ID"), header->value(QStringLiteral("Picker_ID"))},
         {QStringLiteral("Order_Number"), header->value(QStringLiteral("Order_Number"))},
         {QStringLiteral("Order_Date"), header->value(QStringLiteral("Order_Date"))},
         {QStringLiteral("C_Number"), header->value(QStringLiteral("C_Number"))},
         {QStringLiteral("Invoice_Number"), invoice.copies.invoiceNumber},
         {QStringLiteral("Invoice_Date"), invoice.copies.invoiceDate.toString(Qt::ISODate)},
         {QStringLiteral("Lines_Picked"), invoice.pickedLines},
         {QStringLiteral("Pick_Errors"), 0}});
}

void sendPickLogRows(PostingRun& run)
{
    run.db.sideInsertMany(run.pickLogPath, QStringLiteral("Pick_Log"), run.pickLogRows);
    run.pickLogRows.clear();
}

void removeOrder(PostingRun& run, InvoicePosting& invoice)
{
    // With the run's rows, every few thousand lines: the loop reads no order that waits to go.
    run.writes.remove(QStringLiteral("Order_Detail"), QStringLiteral("Order_Number"), invoice.orderNumber);
    // Every posting appends its own row, even for an invoice that has one already; the reference is the
    // header's as the loop read it.
    if (run.session.settings.upsReferenceFields && invoice.orderHeader)
        run.writes.insert(QStringLiteral("Invoices_UPS_Reference"),
                          {QStringLiteral("C_Number"), QStringLiteral("Invoice_Number"), QStringLiteral("Invoice_Date"),
                           QStringLiteral("UPS_Reference")},
                          {invoice.copies.cNumber, invoice.copies.invoiceNumber,
                           invoice.copies.invoiceDate.toString(Qt::ISODate),
                           invoice.orderHeader->value(QStringLiteral("UPS_Reference"))});
    run.writes.remove(QStringLiteral("Order_Header"), QStringLiteral("Order_Number"), invoice.orderNumber);
}

QString epickKey(long orderNumber, const QDate& orderDate)
{
    const QDate date = orderDate.isValid() ? orderDate : QDate(1899, 12, 30);
    return common::zeroPadLeft(QVariant(qlonglong(orderNumber)), 6) + QLatin1Char('.') +
           date.toString(QStringLiteral("yyyyMMdd"));
}

namespace
{
// The keys a name matches "*." + key + "*.*" for: a part between two dots, then the 8 characters that
// follow the second dot, with a further dot somewhere after them.
QStringList keysOf(const QString& name)
{
    QStringList keys;
    const QStringList parts = name.split(QLatin1Char('.'));
    for (qsizetype i = 1; i + 2 < parts.size(); ++i)
        if (parts[i + 1].size() >= 8) keys << parts[i] + QLatin1Char('.') + parts[i + 1].left(8);
    return keys;
}
} // namespace

QStringList queueEpickFiles(db::Database& db, const QString& folder, const QStringList& keys)
{
    QStringList told;
    // Listed through the folder held open, hidden names too (every picking file of the order goes),
    // but only its regular files: a link, a pipe or a folder the devices' account or another put at a
    // matching name is not the order's file.
    QStringList names;
    std::optional<files::OpenFolder> held;
    bool missing = folder.isEmpty();
    try {
        if (!missing) names = held.emplace(folder).fileNames(true);
    } catch (const Error& e) {
        // One that cannot be read lists nothing, as before; only a missing one is told.
        missing = e.number() == err::PathNotFound;
    }
    if (missing) {
        for (qsizetype i = 0; i < keys.size(); ++i)
            told << QStringLiteral("%1 Path not found").arg(err::PathNotFound);
        return told;
    }
    names.sort(); // in name order, letter case counting
    QHash<QString, QStringList> filesOf; // key -> names, in name order
    for (const QString& name : names)
        for (const QString& key : keysOf(name))
            filesOf[key.toUpper()] << name;
    QSet<QString> queued;
    for (const QString& key : keys)
        // Taken out as they go: a later key naming the same order finds nothing left to delete.
        for (const QString& name : filesOf.take(key.toUpper()))
            if (!queued.contains(name)) { // not already through another part of its name
                queued.insert(name);
                // The file the listing found: removed after the commit only while its name still
                // leads to it.
                if (const auto file = files::fileReadOf(*held, name)) db.deleteAfterCommit(*file);
            }
    return told;
}

void epickFiles(PostingRun& run, InvoicePosting&)
{
    // All the run's picking files are listed in one pass over the folder at the end of the run and
    // deleted once it is committed; the run outlives its before- and after-commit work.
    if (run.epickKeys.isEmpty())
        run.beforeCommit.push_back([&run] {
            const QStringList told = queueEpickFiles(run.db, run.session.settings.ePickPath, run.epickKeys);
            if (told.isEmpty()) return;
            run.afterCommit.push_back([&run, told] {
                for (const QString& text : told)
                    run.session.interaction().message(text, epickFileTitle(), Buttons::Ok);
            });
        });
    // The header last taken: a changed or deleted invoice repeats the invoice posted before it.
    run.epickKeys << epickKey(run.lastOrderNumber, run.lastOrderDate);
}

} // namespace kx::posting
