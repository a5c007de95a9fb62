/*
 * Finds purchase orders that can be recalled and puts the chosen one on screen. The lists share
 * one query and differ only in status condition and sort order. Recalling takes the record lock
 * first, then reads header and vendor, and only then fills the shared POScreenState, which keeps
 * the lock from there on. Small helpers supply the status texts, the starting ticks of the
 * confirmation boxes and the zeroing of received quantities.
 */
#include "purchasing/po_recall.h"

#include "platform/error.h"
#include "db/row_values.h"
#include "session/session.h"

namespace kx::purchasing
{

namespace
{
// The POs of a status condition whose vendor row exists, in PO-number order or by vendor name.
std::vector<RecallRow> listPOs(db::Database& main, const QString& where, bool byVendor)
{
    // The inner join is what leaves out a PO without a vendor row. The condition is pasted in as
    // SQL text, so callers must pass fixed text, never input.
    const QString sql =
        QStringLiteral("SELECT h.PO_Number, h.Orig_PO_Number, h.PO_Status, h.Primary_Vendor, h.Order_Date, "
                       "h.Ship_Date, h.Invoice_Number, v.V_Description FROM PO_Header h INNER JOIN Vendor v "
                       "ON h.Primary_Vendor = v.Primary_Vendor WHERE ") +
        where +
        (byVendor ? QStringLiteral(" ORDER BY v.V_Description, h.PO_Number")
                  : QStringLiteral(" ORDER BY h.PO_Number"));
    std::vector<RecallRow> list;
    for (const db::Row& r : main.rows(sql)) {
        RecallRow row;
        row.PO_Number = rowValue::whole(r, QStringLiteral("PO_Number"));
        row.Orig_PO_Number = rowValue::whole(r, QStringLiteral("Orig_PO_Number"));
        row.PO_Status = int(rowValue::whole(r, QStringLiteral("PO_Status")));
        row.Primary_Vendor = rowValue::whole(r, QStringLiteral("Primary_Vendor"));
        row.Order_Date = rowValue::date(r, QStringLiteral("Order_Date"));
        row.Ship_Date = rowValue::date(r, QStringLiteral("Ship_Date"));
        row.Invoice_Number = rowValue::text(r, QStringLiteral("Invoice_Number"));
        row.Expr1 = QString::number(row.PO_Number) + QStringLiteral(" : ") +
                    rowValue::text(r, QStringLiteral("V_Description"));
        list.push_back(row);
    }
    return list;
}
} // namespace

// Confirmation also leaves out status 0. A PO whose status is NULL appears in neither list, since
// <> is not true for NULL.
std::vector<RecallRow> recallList(db::Database& main, bool confirmation, bool byVendor)
{
    return listPOs(main,
                   confirmation ? QStringLiteral("h.PO_Status <> 3 AND h.PO_Status <> 0")
                                : QStringLiteral("h.PO_Status <> 3"),
                   byVendor);
}

std::vector<RecallRow> waitingPOs(db::Database& main, bool byVendor)
{
    return listPOs(main, QStringLiteral("h.PO_Status = 3"), byVendor);
}

// Any status other than released or posted reads as entered, unknown numbers included.
QString recallStatusText(int status)
{
    if (status == poReleased) return QStringLiteral("PO: Released");
    if (status == poPosted) return QStringLiteral("PO: Posted");
    return QStringLiteral("PO: Entered");
}

QString backorderedText(long origPO)
{
    return origPO != 0 ? QStringLiteral("Backordered from: ") + QString::number(origPO) : QString();
}

ConfirmBoxes confirmBoxesFromOptions(const Settings& settings)
{
    // The zero option is taken as it is, but the other three are stored as "no" options and are
    // inverted: poConfirmNoBoxUpc set means the box starts unticked. The values must follow the
    // member order of ConfirmBoxes.
    return {settings.poConfirmZeroReceived, !settings.poConfirmNoBoxUpc, !settings.poConfirmNoCaseUpc,
            !settings.poConfirmNoPackUpc};
}

namespace
{
QString blankIfEmpty(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}
} // namespace

RecallOutcome recallOrderSetup(Session& session, POScreenState& state, long po, long vendor)
{
    db::Database& main = session.mainDb();
    state.noEdit = false;
    state.okFlag = false;
    try {
        // Locking before reading means the header shown is the one held. The lock stays in this
        // local until both rows are found, so the early exits never hand it to the state.
        POLock lock(main, po);
        const auto header = loadPOHeader(main, po);
        // Thrown rather than returned so that a missing header takes the same path as a database
        // failure: message, cleared state, noEdit.
        if (!header) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
        const auto v = loadPOVendor(main, vendor);
        // No message is shown here; the separate outcome leaves that to the caller, and noEdit is
        // not set as it is after a failure.
        if (!v) {
            state.clear();
            return RecallOutcome::VendorMissing;
        }
        state.lock.emplace(std::move(lock));
        state.currentOrder = po;
        state.currentVendor = vendor;
        state.recallMode = true;
        state.POstatus = header->PO_Status;
        state.currentPOType = header->PO_Type;
        state.strTransferPO = header->Terms.trimmed().toUpper();
        state.okFlag = true;
        state.Vendor_Memo = v->comment;
        state.currentVendorBroker = blankIfEmpty(v->broker);
        state.currentVendorQB = blankIfEmpty(v->qbName);
        state.sortChoice = 1;
        // This still reads the database, so it can fail after the lock has moved into the state;
        // the catch then clears the state again.
        state.lastLine = lastPOLine(main, po);
        state.itemSelect = false;
        return RecallOutcome::Loaded;
    } catch (const Error& e) {
        if (e.number() == err::RecordLocked)
            session.interaction().message(e.description(), QStringLiteral("Order Record Locked"));
        else
            session.interaction().message(QStringLiteral("Undefined Error: ") + QString::number(e.number()),
                                          QStringLiteral("Order Recall Error"));
        state.okFlag = false;
        state.clear();
        // Set after clear() so that nothing done there can undo it.
        state.noEdit = true;
        return RecallOutcome::Failed;
    }
}

void zeroReceived(db::Database& main, long po)
{
    db::Transaction t(main);
    // Lines with a negative Recd keep it, and a NULL Recd does not match either. receiveAll with
    // toZero has no such filter.
    main.execute(QStringLiteral("UPDATE PO_Detail SET Recd = 0 WHERE PO_Number = :p AND Recd >= 0"),
                 {{QStringLiteral(":p"), qlonglong(po)}});
    t.commit();
}

} // namespace kx::purchasing
