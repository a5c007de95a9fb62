/*
 * Reads the pre-book table for a grid and writes changes back to it by Prebook_ID. An Order_Number
 * of 0 marks a pre-book as pending, and the delete relies on that. A typed cell is meant to pass
 * through prebookCellValue before it reaches savePrebook, which filters field names but does not
 * check values. Failures travel as thrown errors; the one thing told to the user here is a refused
 * delete.
 */
#include "orderimport/prebook_recall.h"

#include "platform/convert.h"
#include "platform/error.h"

namespace kx::orderimport
{

std::vector<db::Row> recallPrebooks(db::Database& db, PrebookSort sort)
{
    QString order;
    switch (sort) {
    case PrebookSort::Item:
        order = QStringLiteral("I.Description, P.Item_Number, C.C_Name, P.PB_Ship_Date");
        break;
    case PrebookSort::Customer:
        order = QStringLiteral("C.C_Name, P.C_Number, I.Description, P.Item_Number");
        break;
    case PrebookSort::ShipDate:
        order = QStringLiteral("P.PB_Ship_Date, C.C_Name, P.C_Number, I.Description, P.Item_Number");
        break;
    case PrebookSort::Promotion:
        order = QStringLiteral("P.Promotion_Number, C.C_Name, P.C_Number, I.Description, P.Item_Number");
        break;
    }
    // Nulls (a gone item or customer) sort first on both engines.
    order.replace(QStringLiteral("I.Description"), QStringLiteral("COALESCE(I.Description, '')"));
    // Both replacements touch the sort list alone, so the selected Description and C_Name still
    // come back null when the item or customer is gone.
    order.replace(QStringLiteral("C.C_Name"), QStringLiteral("COALESCE(C.C_Name, '')"));
    // Left joins keep a pre-book whose item or customer no longer exists; inner joins would drop
    // it from the list. The closing Prebook_ID settles ties, so equal rows keep the same order on
    // every read.
    return db.rows(
        QStringLiteral(
            "SELECT P.Prebook_ID, P.Item_Number, I.Description, P.C_Number, C.C_Name, P.PB_Ship_Date, "
            "P.PB_Qty, P.PB_DeliveryCode, P.Promotion_Number, P.PB_Message, P.Order_Number, "
            "P.Invoice_Number, P.PB_AddAsNewOrder, P.PB_PromptAtOrder, P.PB_Price, P.PB_Discount, "
            "P.PB_Option, P.Vendor_Number, P.PB_Order_Date FROM (Inventory_Prebooks P LEFT JOIN "
            "Inventory I ON P.Item_Number = I.Item_Number) LEFT JOIN Customer C ON "
            "P.C_Number = C.C_Number ORDER BY ") +
        order + QStringLiteral(", P.Prebook_ID"));
}

const QStringList& changeablePrebookFields()
{
    // Built on the first call and kept, so the returned reference stays valid. Prebook_ID,
    // Item_Number and Order_Number are absent, which keeps savePrebook from changing the key, the
    // item or the pending state.
    static const QStringList fields{
        QStringLiteral("C_Number"),         QStringLiteral("PB_Ship_Date"),     QStringLiteral("PB_Qty"),
        QStringLiteral("PB_DeliveryCode"),  QStringLiteral("Promotion_Number"), QStringLiteral("PB_Message"),
        QStringLiteral("PB_AddAsNewOrder"), QStringLiteral("PB_PromptAtOrder"), QStringLiteral("PB_Price"),
        QStringLiteral("PB_Discount"),      QStringLiteral("PB_Option")};
    return fields;
}

QVariant prebookCellValue(const QString& field, const QString& typed)
{
    // Never returns: the QVariant return type is there so that the call fits the conditional
    // expressions below.
    const auto refuse = [&]() -> QVariant {
        throw Error(err::TypeMismatch,
                    QStringLiteral("The value '%1' cannot be stored in %2.").arg(typed, field));
    };
    const QString t = typed.trimmed();
    const auto is = [&](const char* name) {
        return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    // The message is stored as typed, and its outer spaces count towards the 28; the other fields
    // use the trimmed text.
    if (is("PB_Message")) return typed.size() <= 28 ? QVariant(typed) : refuse();
    if (is("PB_DeliveryCode")) return t.size() <= 1 ? QVariant(t) : refuse();
    if (is("PB_Ship_Date")) {
        const auto d = value::toDate(t);
        return d ? QVariant(*d) : refuse();
    }
    if (is("PB_AddAsNewOrder") || is("PB_PromptAtOrder")) {
        if (t.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return -1;
        if (t.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0;
        // A number is folded to the two stored flag values: 2 gives -1 and 0 gives 0.
        const auto n = value::toNumber(t);
        return n ? QVariant(*n != 0 ? -1 : 0) : refuse();
    }
    const auto n = value::toNumber(t);
    if (!n) return refuse();
    // These three keep their fractions; what is left, such as C_Number or PB_Option, goes through
    // toLong.
    if (is("PB_Qty") || is("PB_Price") || is("PB_Discount")) return *n;
    return value::toLong(*n);
}

void savePrebook(db::Database& db, std::int32_t prebookId, const db::Row& changes)
{
    db::Row kept;
    for (const QString& name : changes.names())
        if (changeablePrebookFields().contains(name, Qt::CaseInsensitive))
            kept.set(name, changes.value(name));
    // With no changeable field left there is nothing to set, so no update is sent.
    if (kept.size() == 0) return;
    db.update(QStringLiteral("Inventory_Prebooks"), db::Row{{QStringLiteral("Prebook_ID"), prebookId}}, kept);
}

int deletePendingPrebooks(db::Database& db, Interaction& ui, const std::vector<std::int32_t>& prebookIds)
{
    int deleted = 0;
    int refused = 0;
    {
        db::Transaction tx(db);
        for (const std::int32_t id : prebookIds) {
            // The pending test is part of the delete itself, so a pre-book processed since the
            // grid was read is kept.
            const int n = db.execute(QStringLiteral("DELETE FROM Inventory_Prebooks WHERE Prebook_ID = :id "
                                                    "AND Order_Number = 0"),
                                     {{QStringLiteral(":id"), id}});
            deleted += n;
            // No deleted row means either held by an order or already gone, and only the first is
            // refused. For ids 5, 5, 8 with 8 on an order, one is deleted and one refused; the
            // second 5 counts as neither.
            if (n == 0 && db.first(QStringLiteral("SELECT Prebook_ID FROM Inventory_Prebooks WHERE "
                                                  "Prebook_ID = :id"),
                                   {{QStringLiteral(":id"), id}}))
                ++refused;
        }
        tx.commit();
    }
    // Told after the transaction's block has ended, so no message box holds it open.
    for (int i = 0; i < refused; ++i)
        ui.message(QStringLiteral("Item already added to order ... delete not allowed"),
                   QStringLiteral("Invalid Delete"));
    return deleted;
}

} // namespace kx::orderimport
