/*
 * Creates a purchase order for a chosen vendor and puts it on the screen. The vendor's broker text
 * decides the terms, the starting status and the note shown first. A number is then taken from the
 * counter, the PO is locked and its header added, and only after that is the screen state changed.
 * Leaving early, because the vendor is gone or no number was given, therefore leaves the state
 * untouched.
 */
#include "purchasing/new_po.h"

#include "common/counters.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/session.h"
#include "vendors/vendor_record.h"

namespace kx::purchasing
{

VendorKind vendorKind(const QString& broker, const QString& vendorTerms, bool twoLocationInventory)
{
    VendorKind k;
    k.terms = vendorTerms;
    // Matching ignores case and outer blanks, so " bonded " counts as BONDED. Any other text,
    // including an empty broker, keeps the vendor's own terms, the default status and no note.
    const QString b = broker.trimmed().toUpper();
    const QString transferNote =
        QStringLiteral("Note: This is a 'Transfer' vendor.  Posted inventory will be transferred\r\n");
    if (b == QLatin1String("BONDED")) {
        // Two-location inventory suppresses only the note; the terms become BONDED either way.
        if (!twoLocationInventory) {
            k.noteText = QStringLiteral("Note: This is a 'Bonded' vendor.  Posted inventory will be added\r\n"
                                        "to the alternate on hand inventory.");
            k.noteTitle = QStringLiteral("BONDED VENDOR");
        }
        k.terms = QStringLiteral("BONDED");
    } else if (b == QLatin1String("TRANSFER")) {
        k.noteText =
            transferNote + QStringLiteral("from alternate on hand inventory to regular on hand inventory.");
        k.noteTitle = QStringLiteral("TRANSFER VENDOR");
        k.terms = QStringLiteral("TRANSFER");
        k.status = poReleased;
        k.transfer = true;
    } else if (b.startsWith(QLatin1String("SALESMAN="))) {
        // Cut from the broker text as typed, not from the upper-case copy, so the case survives:
        // "Salesman=Ab7" gives "Ab7". The 9 is the length of "SALESMAN=".
        const QString salesman = broker.trimmed().mid(9);
        k.noteText = transferNote + QStringLiteral("from on hand inventory to Salesman ") + salesman +
                     QStringLiteral(" Inventory.");
        k.noteTitle = QStringLiteral("TRANSFER VENDOR");
        k.terms = QStringLiteral("SALESMAN TRANSFER");
        k.status = poReleased;
        k.salesmanTransfer = true;
    }
    return k;
}

std::optional<POVendor> loadPOVendor(db::Database& main, long vendor)
{
    const auto r = main.first(QStringLiteral("SELECT * FROM Vendor WHERE Primary_Vendor = :v"),
                              {{QStringLiteral(":v"), qlonglong(vendor)}});
    if (!r) return std::nullopt;
    // Empty display fields become a single blank. Broker, QB name and terms are read without this,
    // so startNewPO can still test the first two with isEmpty.
    auto shown = [&](const char* f) {
        const QString t = rowValue::text(*r, QString::fromLatin1(f));
        return t.isEmpty() ? QStringLiteral(" ") : t;
    };
    POVendor v;
    v.number = vendor;
    v.name = shown("V_Description");
    v.addr1 = shown("V_Addr1");
    v.addr2 = shown("V_Addr2");
    v.city = shown("V_City");
    v.state = shown("V_State");
    v.comment = shown("V_Comment");
    v.broker = rowValue::text(*r, QStringLiteral("V_Broker"));
    v.qbName = rowValue::text(*r, QStringLiteral("QB_Name"));
    v.terms = rowValue::text(*r, QStringLiteral("V_Terms"));
    v.billTo = rowValue::whole(*r, QStringLiteral("V_BillTo"));
    return v;
}

std::optional<long> vendorForEntry(db::Database& main, const QString& entry)
{
    return vendors::findVendorByEntry(main, entry.trimmed());
}

std::optional<long> getPONumber(Session& session)
{
    const auto n = common::takeNextNumber(session.settings.dataFolder, session.interaction(),
                                          common::counterUse::poNumber);
    if (!n) return std::nullopt;
    return long(*n);
}

NewPOOutcome startNewPO(Session& session, POScreenState& state, long vendor, long poType)
{
    db::Database& main = session.mainDb();
    // Looked up before the counter is used, so a vendor that has vanished does not use up a PO
    // number.
    const auto v = loadPOVendor(main, vendor);
    if (!v) return NewPOOutcome::VendorMissing;
    const VendorKind kind = vendorKind(v->broker, v->terms, session.settings.twoLocationInventory);
    if (!kind.noteText.isEmpty()) session.interaction().message(kind.noteText, kind.noteTitle);
    const auto number = getPONumber(session);
    if (!number) return NewPOOutcome::NoNumber;

    // The lock is taken before the header exists and stays local until the header is in. If
    // addPOHeader throws, the screen state still holds what it had before.
    POLock lock(main, *number);
    POHeader h;
    h.PO_Number = *number;
    h.Primary_Vendor = vendor;
    h.PO_Type = poType;
    h.Order_Date = QDate::currentDate();
    h.Ship_Date = h.Order_Date;
    // Terms come from the vendor kind, so a transfer vendor's header says TRANSFER whatever
    // V_Terms holds.
    h.Terms = kind.terms;
    h.PO_Status = kind.status;
    h.BillTo_Vendor = v->billTo;
    addPOHeader(main, h);

    state.lock.emplace(std::move(lock));
    // A transfer vendor's PO is made released: the screen holds it as a recall of it would, so its
    // lines go in as received and its ordered quantities stay locked, as on any released PO.
    if (kind.salesmanTransfer || kind.transfer) {
        state.POstatus = poReleased;
        state.strTransferPO = kind.terms;
    }
    state.currentPOType = poType;
    state.currentOrder = *number;
    state.currentVendor = vendor;
    state.currentVendorBroker = v->broker.isEmpty() ? QStringLiteral(" ") : v->broker;
    state.currentVendorQB = v->qbName.isEmpty() ? QStringLiteral(" ") : v->qbName;
    state.Vendor_Memo = v->comment;
    state.newOrder = true;
    state.recallMode = false;
    // Line numbering starts afresh, since the new PO has a header but no lines yet.
    state.lastLine = 0;
    return NewPOOutcome::Created;
}

} // namespace kx::purchasing
