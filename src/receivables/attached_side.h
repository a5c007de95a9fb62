#pragma once

#include "db/db.h"

#include <QString>

namespace kx::receivables
{

// A side database joined to the main connection for as long as this lives, so that one statement
// or one transaction covers both (or the main database joined to a side one's connection, read-only,
// for a statement that fills a side table from it). Made and let go outside a transaction.
class AttachedSide
{
public:
    AttachedSide(db::Database& main, const QString& sidePath) : m_db(main), m_alias(main.attach(sidePath)) {}
    ~AttachedSide()
    {
        try {
            m_db.detach(m_alias);
        } catch (...) {
        }
    }
    AttachedSide(const AttachedSide&) = delete;
    AttachedSide& operator=(const AttachedSide&) = delete;
    // A table of the side database as SQL names it.
    QString table(const char* name) const { return m_alias + QLatin1Char('.') + QLatin1String(name); }

private:
    db::Database& m_db;
    QString m_alias;
};

} // namespace kx::receivables
