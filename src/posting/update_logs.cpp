#include "posting/update_logs.h"

#include <algorithm>

namespace kx::posting
{

namespace
{

using data::indexOn;
using data::textField;
using data::typedField;
using db::FieldType;

// The posted journal's fields, in the order a journal row is copied into it.
const QStringList& journalFields()
{
    static const QStringList fields{
        QStringLiteral("P_Number"),    QStringLiteral("C_Number"),       QStringLiteral("AR_Type"),
        QStringLiteral("AR_Ref"),      QStringLiteral("AR_Date"),        QStringLiteral("Amount"),
        QStringLiteral("Batch"),       QStringLiteral("Deleted"),        QStringLiteral("invoice_number"),
        QStringLiteral("QB_Transfer"), QStringLiteral("QB_TransferDate")};
    return fields;
}

// Log dates may carry a time of day: everything before the day after the cut-off is on or before it.
db::Params throughCutoff(const QDate& cutoff)
{
    return {{QStringLiteral(":after"), cutoff.addDays(1).toString(Qt::ISODate)}};
}

} // namespace

void addPostingLogTables(data::Catalogue& c)
{
    // Entry numbers are not held unique: a journal row is appended as it comes.
    c.addOrComplete(db::TableDef{
        QStringLiteral("AR_Updated"),
        {typedField("P_Number", FieldType::Long), typedField("C_Number", FieldType::Long),
         textField("AR_Type", 1), textField("AR_Ref", 50), typedField("AR_Date", FieldType::Date),
         typedField("Amount", FieldType::Currency), textField("Batch", 10),
         typedField("Deleted", FieldType::YesNo, 0), typedField("invoice_number", FieldType::Long),
         typedField("QB_Transfer", FieldType::YesNo, 0), typedField("QB_TransferDate", FieldType::Date)},
        {indexOn("P_Number", "P_Number"), indexOn("C_Number", "C_Number")}});
}

void clearReceivingLog(db::Database& db, const QDate& cutoff)
{
    // Every field of the log that the history has, named: the copy does not hang on column order.
    QStringList history;
    for (const db::FieldDef& f : db.fields(QStringLiteral("Receiving_Updated")))
        history << f.name.toLower();
    QStringList names;
    std::vector<db::FieldDef> copied;
    for (const db::FieldDef& f : db.fields(QStringLiteral("Receiving_Log")))
        if (history.contains(f.name.toLower())) {
            names << db::Database::quoteName(f.name);
            copied.push_back(f);
        }
    const QString list = names.join(QStringLiteral(", "));
    // Each copied movement takes the next Movement_ID: copied in an order both engines keep (the log
    // has no key of its own, and each engine would scan it in an order of its own), by day and item
    // first, then by every other field, each as both engines order it (Nulls first, texts by their
    // bytes), so that only rows equal in all of them could change places.
    std::stable_partition(copied.begin(), copied.end(), [](const db::FieldDef& f) {
        return f.name.compare(QLatin1String("Item_Number"), Qt::CaseInsensitive) == 0;
    });
    std::stable_partition(copied.begin(), copied.end(), [](const db::FieldDef& f) {
        return f.name.compare(QLatin1String("Date_Received"), Qt::CaseInsensitive) == 0;
    });
    QStringList order;
    for (const db::FieldDef& f : copied)
        order << db.orderedAlike(db::Database::quoteName(f.name), f.type);
    db.execute(QStringLiteral("INSERT INTO Receiving_Updated (%1) SELECT %1 FROM Receiving_Log "
                              "WHERE Date_Received < :after AND COALESCE(CountedFlag, 0) = 0 ORDER BY %2")
                   .arg(list, order.join(QStringLiteral(", "))),
               throughCutoff(cutoff));
    db.execute(QStringLiteral("DELETE FROM Receiving_Log WHERE Date_Received < :after"),
               throughCutoff(cutoff));
}

void clearPaymentLogs(db::Database& db, const QDate& cutoff)
{
    const QString list = journalFields().join(QStringLiteral(", "));
    db.execute(
        QStringLiteral("INSERT INTO AR_Updated (%1) SELECT %1 FROM AR_Log WHERE AR_Date < :after").arg(list),
        throughCutoff(cutoff));
    db.execute(QStringLiteral("DELETE FROM AR_Log WHERE AR_Date < :after"), throughCutoff(cutoff));
    db.execute(QStringLiteral("DELETE FROM POS_PaymentLog WHERE Control_Date < :after"),
               throughCutoff(cutoff));
}

} // namespace kx::posting
