#pragma once

#include "db/db.h"

#include <cstdint>
#include <optional>

namespace kx::receivables
{

// A customer's receivables held for editing: the record lock of (AR_Lock, customer) and the customer's
// AR_Lock row, which every screen that edits receivables looks for. The record lock is what excludes
// others, and it dies with its process, so a row left by a workstation that died holds nobody back:
// the next taker adopts it. Release deletes the row only while this lock still holds it, so another
// user's row is never touched. The unique index on AR_Lock.C_Number keeps a second row out even of a
// writer that does not take the record lock.
class ReceivableLock
{
public:
    // Takes the lock in one step, or nullopt when another workstation holds it.
    static std::optional<ReceivableLock> tryTake(db::Database& db, std::int32_t cNumber);

    ReceivableLock(ReceivableLock&& o) noexcept = default;
    ReceivableLock& operator=(ReceivableLock&& o) noexcept;
    ~ReceivableLock();
    // Deletes this lock's row and lets the record lock go; nothing when already released.
    void release();
    bool held() const { return m_lock.held(); }
    std::int32_t customer() const { return m_customer; }

private:
    ReceivableLock(db::Database& db, db::RecordLock lock, std::int32_t cNumber)
        : m_db(&db), m_lock(std::move(lock)), m_customer(cNumber)
    {
    }
    db::Database* m_db = nullptr;
    db::RecordLock m_lock;
    std::int32_t m_customer = 0;
};

// What a workstation is told when another holds the customer's receivables, titled
// lockedElsewhereTitle().
QString lockedElsewhereText(std::int32_t cNumber);
inline QString lockedElsewhereTitle()
{
    return QStringLiteral("Record Locked Elsewhere");
}

} // namespace kx::receivables
