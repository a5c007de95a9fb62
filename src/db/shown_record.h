#pragma once

#include "db/db.h"

#include <optional>
#include <utility>

namespace kx::db
{

// A record as a window's screen shows it, box by box: what each checked store of the window compares
// with (Database::updateAsRead), however many stores the window makes while it stays on the record.
// It is the record as read when the screen showed it; a store that is committed puts in what it wrote
// (stored), and nothing else changes it. A reading taken after a store would hold what other
// workstations stored meanwhile, which the screen does not show: the next store would count each of
// those boxes as changed here and write the screen's old text over it. A window that wants the record
// as stored now shows it, and makes a new ShownRecord of what it shows.
class ShownRecord
{
public:
    ShownRecord() = default;
    explicit ShownRecord(Row shown) : m_row(std::move(shown)) {}

    const Row& row() const { return m_row; }
    bool contains(const QString& field) const { return m_row.contains(field); }
    QVariant value(const QString& field) const { return m_row.value(field); }

    // What a committed store wrote: the screen shows it in those boxes now.
    void stored(const Row& written)
    {
        for (int i = 0; i < written.size(); ++i)
            m_row.set(written.names()[i], written.values()[i]);
    }

private:
    Row m_row;
};

// The record a screen is about to show, as read; nothing when none was found.
inline std::optional<ShownRecord> shownRecord(std::optional<Row> read)
{
    if (!read) return std::nullopt;
    return ShownRecord(std::move(*read));
}

} // namespace kx::db
