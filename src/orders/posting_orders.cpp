#include "orders/posting_orders.h"

#include "common/text.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace kx::orders::posting
{

void pickerLog(PostingRun& run, InvoicePosting& invoice)
{
    if (run.pickLogTable.isEmpty()) return;
    // Only an order that had lines and still has its header gets a row.
    run.db.execute(
        QStringLiteral(
            "INSERT INTO %1 (Picker_ID, Order_Number, Order_Date, C_Number, Invoice_Number, "
            "Invoice_Date, Lines_Picked, Pick_Errors) SELECT h.Picker_ID, h.Order_Number, h.Order_Date, "
            "h.C_Number, CAST(:n AS INTEGER), CAST(:d AS VARCHAR(19)), CAST(:p AS INTEGER), 0 "
            "FROM Order_Header h WHERE h.Order_Number = :o AND EXISTS "
            "(SELECT 1 FROM Order_Detail l WHERE l.Order_Number = :o2)")
            .arg(run.pickLogTable),
        {{QStringLiteral(":n"), invoice.copies.invoiceNumber},
         {QStringLiteral(":d"), invoice.copies.invoiceDate.toString(Qt::ISODate)},
         {QStringLiteral(":p"), invoice.pickedLines},
         {QStringLiteral(":o"), invoice.orderNumber},
         {QStringLiteral(":o2"), invoice.orderNumber}});
}

void removeOrder(PostingRun& run, InvoicePosting& invoice)
{
    const db::Params order{{QStringLiteral(":o"), invoice.orderNumber}};
    run.db.execute(QStringLiteral("DELETE FROM Order_Detail WHERE Order_Number = :o"), order);
    // Every posting appends its own row, even for an invoice that has one already.
    if (run.session.settings.upsReferenceFields)
        run.db.execute(
            QStringLiteral("INSERT INTO Invoices_UPS_Reference (C_Number, Invoice_Number, Invoice_Date, "
                           "UPS_Reference) SELECT CAST(:c AS INTEGER), CAST(:n AS INTEGER), "
                           "CAST(:d AS VARCHAR(19)), h.UPS_Reference FROM Order_Header h "
                           "WHERE h.Order_Number = :o"),
            {{QStringLiteral(":c"), invoice.copies.cNumber},
             {QStringLiteral(":n"), invoice.copies.invoiceNumber},
             {QStringLiteral(":d"), invoice.copies.invoiceDate.toString(Qt::ISODate)},
             {QStringLiteral(":o"), invoice.orderNumber}});
    run.db.execute(QStringLiteral("DELETE FROM Order_Header WHERE Order_Number = :o"), order);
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

void deleteEpickFiles(Interaction& ui, const QString& folder, const QStringList& keys)
{
    const auto tell = [&](int number, const QString& text) {
        ui.message(QStringLiteral("%1 %2").arg(number).arg(text),
                   QStringLiteral("UPDATE - Delete ePick File"), Buttons::Ok);
    };
    const QDir dir(folder);
    QHash<QString, QStringList> filesOf; // key -> names, in name order
    const bool listed = !folder.isEmpty() && dir.exists();
    if (listed)
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            for (const QString& key : keysOf(name))
                filesOf[key.toUpper()] << name;
    for (const QString& key : keys) {
        if (!listed) {
            tell(err::PathNotFound, QStringLiteral("Path not found"));
            continue;
        }
        // Taken out as they go: a later key naming the same order finds nothing left to delete.
        const QStringList names = filesOf.take(key.toUpper());
        for (const QString& name : names) {
            QFile file(dir.filePath(name));
            if (!file.exists()) continue; // went with an earlier key through another part of its name
            if (!file.remove()) {
                tell(err::PermissionDenied, file.errorString());
                break;
            }
        }
    }
}

void epickFiles(PostingRun& run, InvoicePosting&)
{
    // All the run's picking files go in one pass over the folder once the run is committed; the run
    // outlives its after-commit work.
    if (run.epickKeys.isEmpty())
        run.afterCommit.push_back([&run] {
            deleteEpickFiles(run.session.interaction(), run.session.settings.ePickPath, run.epickKeys);
        });
    // The header last taken: a changed or deleted invoice repeats the invoice posted before it.
    run.epickKeys << epickKey(run.lastOrderNumber, run.lastOrderDate);
}

} // namespace kx::orders::posting
