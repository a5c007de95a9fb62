#pragma once

#include "db/db.h"
#include "receivables/receivable_lock.h"

#include <cstdint>
#include <optional>

namespace kx
{
class Interaction;
}

namespace kx::orders
{

struct OrderContext;

// The open order's header held for this workstation: another workstation that tries to hold it gets
// 3260 until this one lets go (the reset, or the window going).
class OrderLock
{
public:
    // 3260 when another workstation holds the order.
    OrderLock(db::Database& db, std::int32_t orderNumber);
    std::int32_t order() const { return m_order; }

private:
    db::RecordLock m_lock;
    std::int32_t m_order = 0;
};

// The order screen holds a customer's receivables through the same lock as the receivables screen.
using receivables::ReceivableLock;

// The locks the order on screen holds; the reset and the window's end let them go.
struct OrderLocks {
    std::optional<OrderLock> order;
    std::optional<receivables::ReceivableLock> receivable;
    void releaseAll()
    {
        receivable.reset();
        order.reset();
    }
};

// Before an invoiced charge order is changed or deleted: no payment applied to the invoice, the
// customer's receivables free, the order held. True when the change may go on; on the customer's own
// receivable entry it leaves the receivable lock and the order lock in the context. An entry carried by
// the statement account takes no lock. Refusals are told here; receivables held by another user set
// noEdit. A deletion respects another user's lock as a change does. 3260 from the order lock goes to
// the caller, with no receivable lock kept.
bool checkApplied(db::Database& db, Interaction& ui, OrderContext& context, std::int32_t nInvoice);

// The same guard, answering why it refused, for callers that tell the user more than that.
enum class GuardAnswer { Allowed, PaymentApplied, ReceivablesLocked, NotInReceivables };
GuardAnswer guardInvoice(db::Database& db, Interaction& ui, OrderContext& context, std::int32_t nInvoice);

// The reset's release of the receivable lock: only the lock this screen took is given back. noEdit and
// hasBeenInvoiced are cleared.
void unlockAR(OrderContext& context);

// The order held from the moment it is on screen; kept when the context holds it already.
void holdOrder(db::Database& db, OrderContext& context);

} // namespace kx::orders
