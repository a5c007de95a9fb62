#pragma once

#include "db/db.h"

#include <QHash>
#include <QSet>
#include <map>
#include <vector>

namespace kx::db
{

// Writes a batch job makes by the thousand, held in memory and sent a few hundred rows to a statement
// when flushed: rows to add to a table, rows to delete by the value of one field, and amounts to add
// to number fields of rows found by their key.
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
    // DELETE FROM table WHERE field = value; an empty value deletes nothing. Whether value waits to
    // go from table: a job reads no such row before the removal is sent.
    void remove(const QString& table, const QString& field, const QVariant& value);
    bool removes(const QString& table, const QVariant& value) const;

    // Sends what is held: the tables in the order first named.
    void flush();
    // Sends the rows held for tables and the removals, and none of the sums: a long job sends its rows
    // every few thousand so that what it holds stays small, while each sum still goes once per key,
    // however many rows of the job add to it. A server takes the last table's rows while the job goes
    // on: the job's next statement waits for them (and fails when they were refused).
    void flushRows();
    // Sends the sums held for table now: for a table whose keys the job adds to once each, whose sums
    // would otherwise pile up until the end.
    void flushSumsOf(const QString& table);
    size_t heldRows() const { return m_heldRows; } // rows and removals
    bool empty() const { return m_inserts.empty() && m_sums.empty() && m_removals.empty(); }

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
    struct Removals {
        QString table;
        QString field;
        std::vector<QVariant> values;
        QSet<QString> held; // key texts of values
    };
    enum class Kind { Inserts, Sums, Removals };
    void flushInserts(Inserts& i);
    void flushSums(Sums& s);
    void flushRemovals(Removals& r);

    Database& m_db;
    std::vector<std::pair<Kind, size_t>> m_order; // (kind, index), first named first
    std::vector<Inserts> m_inserts;
    std::vector<Sums> m_sums;
    std::vector<Removals> m_removals;
    size_t m_heldRows = 0; // of m_inserts and m_removals
};

} // namespace kx::db
