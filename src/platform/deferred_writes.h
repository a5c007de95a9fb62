#pragma once

#include "platform/db.h"

#include <QHash>
#include <map>
#include <vector>

namespace kx::db
{

// Writes a batch job makes by the thousand, held in memory and sent a few hundred rows to a statement
// when flushed: rows to add to a table, and amounts to add to number fields of rows found by their key.
// A server answers each statement over the network, so one statement per row is what makes a batch
// slow there. The job flushes before anything it runs reads what is held, and before its commit;
// nothing is sent when it is dropped unflushed (the job failed and rolls back).
class DeferredWrites
{
public:
    explicit DeferredWrites(Database& db) : m_db(db) {}
    DeferredWrites(DeferredWrites&&) = default;

    // A row for table; every row of one table names the same fields in the same order.
    void insert(const QString& table, const Row& row) { insert(table, row.names(), row.values()); }
    void insert(const QString& table, const QStringList& fields, QVariantList values);
    // field = COALESCE(field, 0) + delta in the rows of table whose key fields have key's values, as an
    // UPDATE would do it: adding 0 still makes an empty field 0, and a key with an empty value or that
    // no row has changes nothing.
    void add(const QString& table, const Row& key, const QString& field, double delta);

    // Sends what is held: the tables in the order first named.
    void flush();
    bool empty() const { return m_inserts.empty() && m_sums.empty(); }

private:
    struct Inserts {
        QString table;
        QStringList fields;
        std::vector<QVariantList> rows;
    };
    struct Sums {
        QString table;
        QStringList keyFields;
        QStringList fields;                  // every field added to, in the order first named
        std::vector<QVariantList> keys;      // per key, its values
        std::vector<std::map<int, double>> deltas; // per key, field index -> sum
        QHash<QString, int> indexOf;         // key text -> its place
    };
    void flushInserts(Inserts& i);
    void flushSums(Sums& s);

    Database& m_db;
    std::vector<std::pair<bool, size_t>> m_order; // (is sums, index), first named first
    std::vector<Inserts> m_inserts;
    std::vector<Sums> m_sums;
};

} // namespace kx::db
