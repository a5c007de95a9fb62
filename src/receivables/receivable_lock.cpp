#include "receivables/receivable_lock.h"

namespace kx::receivables
{

namespace
{
const QString kArLock = QStringLiteral("AR_Lock");
}

std::optional<ReceivableLock> ReceivableLock::tryTake(db::Database& db, std::int32_t cNumber)
{
    db::RecordLock lock;
    try {
        lock = db.lockRecord(kArLock, QString::number(cNumber));
    } catch (const Error& e) {
        if (e.number() == err::RecordLocked) return std::nullopt;
        throw;
    }
    // Holding the record lock, nobody else can be adding or deleting the customer's row: a row that is
    // there was left by a workstation that ended without giving it back, and becomes ours.
    if (!db.first(QStringLiteral("SELECT C_Number FROM AR_Lock WHERE C_Number = :c"),
                  {{QStringLiteral(":c"), cNumber}}))
        db.insert(kArLock, db::Row{{QStringLiteral("c_Number"), cNumber}});
    return ReceivableLock(db, std::move(lock), cNumber);
}

ReceivableLock& ReceivableLock::operator=(ReceivableLock&& o) noexcept
{
    if (this != &o) {
        try {
            release();
        } catch (...) {
            // As in the destructor: the row stays for the next taker to adopt.
        }
        m_db = o.m_db;
        m_lock = std::move(o.m_lock);
        m_customer = o.m_customer;
    }
    return *this;
}

ReceivableLock::~ReceivableLock()
{
    try {
        release();
    } catch (...) {
        // The row stays behind; the record lock still goes, so the next taker adopts the row.
    }
}

void ReceivableLock::release()
{
    if (!m_lock.held()) return;
    // The row goes first, while the record lock still keeps everyone else away from it.
    db::RecordLock lock = std::move(m_lock);
    m_db->remove(kArLock, db::Row{{QStringLiteral("c_Number"), m_customer}});
    lock.release();
}

QString lockedElsewhereText(std::int32_t cNumber)
{
    return QStringLiteral("Receivables for customer number: ") + QString::number(cNumber) +
           QStringLiteral(" are locked by another user.\rView-Mode only: No changes allowed.");
}

} // namespace kx::receivables
