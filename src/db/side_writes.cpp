/*
 * Writes meant for a second database file beside the main one are checked against that file first
 * and then handed to the engine. On SQLite they go into the outbox of the main database. The
 * checks fill m_sideChecks, which keeps the opened side files, their tables' fields and unique
 * keys, and the rows already accepted, so later writes of the same job are compared with earlier
 * ones too. The check has to come before the outbox entry, because it throws while nothing of that
 * write is queued yet. SideHold counts how many users want a side file kept open between checks.
 */
#include "db/db.h"

#include "db/connection_p.h"
#include "db/engine_p.h"
#include "db/outbox_p.h"
#include "db/statements_p.h"
#include "platform/files.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace kx::db {

using namespace detail;

namespace detail {

// Two values of one field alike as stored: numbers by value, everything else by its text.
bool sameStored(const QVariant& given, const QVariant& held)
{
    // Only the given value is converted; the held one is expected in stored form already. Null
    // equals nothing but Null.
    const QVariant a = storedValue(given);
    if (a.isNull() || held.isNull()) return a.isNull() && held.isNull();
    const auto numeric = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float: return true;
        default: return false;
        }
    };
    // One numeric side is enough: the text "5" equals 5, while a text that is no number makes the
    // pair differ. The tolerance grows with the value, 0.001 at 1,000,000, and is never below
    // 1e-9.
    if (numeric(a) || numeric(held)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = held.toDouble(&okB);
        return okA && okB && std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x));
    }
    // This comparison minds case, unlike keyText: "abc" and "ABC" are one key but two different
    // values, so such a pair of rows is reported as a duplicate.
    return a.toString() == held.toString();
}

// One-sided on purpose of use: just the fields of given are compared, so held may be a whole
// record from SELECT * with more fields than the insert names.
bool sameRow(const Row& given, const Row& held)
{
    for (int i = 0; i < given.size(); ++i)
        if (!held.contains(given.names()[i]) || !sameStored(given.values()[i], held.value(given.names()[i])))
            return false;
    return true;
}

// The row of a side table that holds the unique key's values of row, when one does (the key's fields
// all given, none empty).
std::optional<Row> keyHolder(Database& side, const QString& table, const QStringList& key, const Row& row)
{
    QString sql = QStringLiteral("SELECT * FROM ") + Database::quoteName(table) + QStringLiteral(" WHERE ");
    Params params;
    for (int i = 0; i < key.size(); ++i) {
        // A unique index lets Nulls repeat, so a key with a missing or Null field can collide with
        // nothing and no query is run.
        if (!row.contains(key[i]) || row.isNull(key[i])) return std::nullopt;
        if (i) sql += QStringLiteral(" AND ");
        const QString mark = QStringLiteral(":k%1").arg(i);
        sql += Database::quoteName(key[i]) + QStringLiteral(" = ") + mark;
        params.emplace_back(mark, storedValue(row.value(key[i])));
    }
    return side.first(sql, params);
}

} // namespace detail

namespace {

// The key's values as one look-up text. The separator keeps ("ab", "c") apart from ("a", "bc"),
// and lower case matches text columns declared COLLATE NOCASE.
QString keyText(const QStringList& key, const Row& row)
{
    QString text;
    for (const QString& f : key)
        text += storedValue(row.value(f)).toString().toLower() + QChar(0x1f);
    return text;
}

Error duplicateSideKey(const QString& side, const QString& table, const QStringList& key, const Row& row)
{
    QStringList values;
    for (const QString& f : key)
        values << f + QStringLiteral(" = ") + storedValue(row.value(f)).toString();
    return Error(err::DuplicateKey,
                 QStringLiteral("The changes you requested were not successful because they would create "
                                "duplicate values in the index, primary key, or relationship: %1 already "
                                "holds %2 in %3 with other values. Nothing was changed.")
                     .arg(side, values.join(QStringLiteral(", ")), table));
}

} // namespace

void Database::checkSideWaiting(const QString& sidePath) { m_engine->checkSideWaiting(*this, sidePath); }

void Database::findSideTable(const QString& sidePath, const QString& table)
{
    // Needs m_sideChecks to exist; checkSideWrite creates it before calling here.
    detail::SideChecks& checks = *m_sideChecks;
    const QString side = QFileInfo(sidePath).fileName();
    // If a throw below leaves the new entry without a database, the next write to this side finds
    // db still null and tries again.
    detail::SideCheck& check = checks.sides[side.toLower()];
    if (!check.db) {
        // Done before the key checks read the side file: rows still waiting from an earlier job
        // are not in it, so a collision with them would go unnoticed.
        checkSideWaiting(sidePath);
        // Only the file name of sidePath counts; the folder is the main database's. With the main
        // file in /data, "/other/side.db" is looked for as "/data/side.db".
        const QString path = QFileInfo(m_path).absolutePath() + QLatin1Char('/') + side;
        if (!files::resolvePath(path))
            throw Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'. Nothing was changed.").arg(path));
        check.db = keptSide(side);
        if (!check.db) check.db = open(path);
    }
    auto found = check.tables.find(table.toLower());
    if (found == check.tables.end()) {
        if (!check.db->tables().contains(table, Qt::CaseInsensitive))
            throw Error(err::TableMissing,
                        QStringLiteral("The database engine cannot find the input table or query '%1' in %2. "
                                       "Nothing was changed.")
                            .arg(table, side));
        detail::SideTable t;
        for (const FieldDef& f : check.db->fields(table))
            t.fields.insert(f.name.toLower());
        for (const IndexDef& ix : check.db->indexes(table))
            if (ix.unique || ix.primary) t.uniqueKeys.push_back(ix.fields);
        // taken runs parallel to uniqueKeys: taken[i] holds the accepted rows under the i-th key.
        t.taken.resize(t.uniqueKeys.size());
        found = check.tables.emplace(table.toLower(), std::move(t)).first;
    }
    // Set last, after everything that can throw, so a failed look-up leaves the previous table
    // remembered. The pointers lead into m_sideChecks and end with it.
    checks.lastPath = sidePath;
    checks.lastTable = table;
    checks.lastSide = side;
    checks.lastCheck = &check;
    checks.lastFound = &found->second;
}

// Throws if the side file, the table or a field is missing, or if an insert would break a unique
// key. key is null except for an update, and insert is false for writes that get the field check
// alone.
void Database::checkSideWrite(const QString& sidePath, const QString& table, const Row* key,
                              const Row& values, bool insert)
{
    // Only on SQLite: on a server the write runs in the job's transaction and fails there.
    if (!m_sideChecks) m_sideChecks = std::make_unique<detail::SideChecks>();
    detail::SideChecks& checks = *m_sideChecks;
    // Compared exactly, as a quick test for runs of rows into one table. Another spelling of the
    // same name merely takes the longer way and finds the same entry.
    if (!checks.lastFound || table != checks.lastTable || sidePath != checks.lastPath)
        findSideTable(sidePath, table);
    const QString& side = checks.lastSide;
    detail::SideCheck& check = *checks.lastCheck;
    detail::SideTable& t = *checks.lastFound;
    for (const Row* row : {key, &values}) {
        // A run of rows with the same field list is checked by name once.
        if (!row || row->names() == t.found) continue;
        for (const QString& name : row->names())
            if (!t.fields.count(name.toLower()))
                throw Error(err::ItemNotFound,
                            QStringLiteral("Item not found in this collection: %1 of %2 has no field %3. Nothing "
                                           "was changed.")
                                .arg(table, side, name));
        t.found = row->names();
    }
    if (!insert) return;
    QString encoded;
    for (size_t i = 0; i < t.uniqueKeys.size(); ++i) {
        const QStringList& ukey = t.uniqueKeys[i];
        if (!std::all_of(ukey.begin(), ukey.end(),
                         [&](const QString& f) { return values.contains(f) && !values.isNull(f); }))
            continue;
        // Encoded at most once per row, and not at all when no unique key is fully given.
        if (encoded.isEmpty()) encoded = encodeRow(values);
        const QString text = keyText(ukey, values);
        const auto earlier = t.taken[i].find(text);
        if (earlier != t.taken[i].end()) {
            // Equal encodings settle it cheaply. Otherwise the earlier row is decoded, since 5 and
            // "5" may be encoded differently yet count as the same value.
            if (earlier->second != encoded && !sameRow(values, decodeRow(earlier->second)))
                throw duplicateSideKey(side, table, ukey, values);
            continue;
        }
        // A row the side file already holds with the same values is let through; only differing
        // values under the same key are an error.
        if (const auto holder = keyHolder(*check.db, table, ukey, values); holder && !sameRow(values, *holder))
            throw duplicateSideKey(side, table, ukey, values);
        t.taken[i].emplace(text, encoded);
    }
}

SideHold Database::keepSideOpen(const QString& sidePath)
{
    if (!m_engine->keepSideOpen(*this, sidePath)) return {};
    return SideHold(this, QFileInfo(sidePath).fileName().toLower());
}

std::shared_ptr<Database> Database::keptSide(const QString& side) const
{
    const auto found = m_keptSides.find(side.toLower());
    return found == m_keptSides.end() ? nullptr : found->second.first;
}

// Gives back its own hold before taking over the other's. Clearing o.m_db keeps the count from
// being lowered twice for one hold.
SideHold& SideHold::operator=(SideHold&& o) noexcept
{
    if (this != &o) {
        release();
        m_db = o.m_db;
        m_side = std::move(o.m_side);
        o.m_db = nullptr;
    }
    return *this;
}

void SideHold::release()
{
    if (!m_db) return;
    const auto found = m_db->m_keptSides.find(m_side);
    // The last hold removes the map's reference; a running check that shares the connection keeps
    // it open until it lets go as well. Clearing m_db afterwards makes a second release do
    // nothing.
    if (found != m_db->m_keptSides.end() && --found->second.second <= 0) m_db->m_keptSides.erase(found);
    m_db = nullptr;
}

void Database::sideInsert(const QString& sidePath, const QString& table, const Row& values)
{
    m_engine->sideInsert(*this, sidePath, table, values);
}

void Database::sideInsertMany(const QString& sidePath, const QString& table, const std::vector<Row>& rows)
{
    if (rows.empty()) return;
    m_engine->sideInsertMany(*this, sidePath, table, rows);
}

void Database::sideUpdate(const QString& sidePath, const QString& table, const Row& key, const Row& values)
{
    // Refused before the engine is reached, so no update without a key gets into the outbox.
    if (key.size() == 0) throw noKeyGiven();
    m_engine->sideUpdate(*this, sidePath, table, key, values);
}

void Database::sideReplaceAll(const QString& sidePath, const QString& table, const Row& values)
{
    m_engine->sideReplaceAll(*this, sidePath, table, values);
}

// On SQLite a side row waits in the outbox, written inside the job's transaction, and goes into the
// side file once the job has committed.
namespace detail {

void SqliteEngine::checkSideWaiting(Database& db, const QString& sidePath) const
{
    // Outside a transaction the outbox is applied first, so what is counted below is what could
    // not go in.
    if (db.m_depth == 0) db.applyOutbox();
    if (!db.hasOutbox()) return;
    const QString side = QFileInfo(sidePath).fileName();
    // The job's own batch does not count as waiting. A null batch is bound as a text because
    // "Batch <> NULL" is never true in SQL, and the count would be 0 whatever waited.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM KX_Outbox WHERE UPPER(Side) = UPPER(:s) AND Kind <> :k "
                              "AND Batch <> :b"),
               {{QStringLiteral(":s"), side},
                {QStringLiteral(":k"), kFileKind},
                {QStringLiteral(":b"), db.m_outboxBatch.isNull() ? QStringLiteral("") : db.m_outboxBatch}})
            .toInt() > 0)
        throw Error(err::DatabaseGeneric,
                    QStringLiteral("Rows of an earlier job still wait to go into %1, which could not take them. "
                                   "Nothing was changed: once they are in (the program says at its start why "
                                   "they wait), run this again.")
                        .arg(side));
}

bool SqliteEngine::keepSideOpen(Database& db, const QString& sidePath) const
{
    const QString side = QFileInfo(sidePath).fileName().toLower();
    auto& kept = db.m_keptSides[side];
    if (!kept.first) {
        try {
            kept.first = Database::open(QFileInfo(db.m_path).absolutePath() + QLatin1Char('/') +
                                        QFileInfo(sidePath).fileName());
        } catch (...) {
            // The look-up above has already made an entry; it is removed so that no side without a
            // connection stays in the map. The count rises only after a successful open.
            db.m_keptSides.erase(side);
            throw;
        }
    }
    ++kept.second;
    return true;
}

void SqliteEngine::sideInsert(Database& db, const QString& sidePath, const QString& table, const Row& values) const
{
    db.checkSideWrite(sidePath, table, nullptr, values, true);
    const QString side = db.m_sideChecks->lastSide; // the file name, as the check found it
    // With no transaction open the row gets an entry of its own at once. The checks are dropped
    // because they describe the side file as it was before this row.
    if (db.m_depth == 0) {
        db.addToOutbox(kRowKind, side, table, encodeRow(values));
        db.m_sideChecks.reset();
        db.runAfterCommit();
        return;
    }
    // Held until a row of another table or fields, another kind of entry, a savepoint or the commit.
    detail::HeldSideRows& held = db.m_sideChecks->held;
    // Held rows share one list of names, with their values appended in that order, so a row with
    // other fields cannot join them. Two rows for table A followed by one for B: B's arrival
    // writes A's two as one entry, and B starts a new block with count 1.
    if (held.count >= kHeldRowsPerEntry ||
        (held.count > 0 && (held.side != side || held.table != table || held.names != values.names())))
        if (const auto entry = takeHeldRows(db.m_sideChecks.get()))
            db.addToOutbox(kRowsKind, entry->side, entry->table, entry->payload);
    if (held.count == 0) held = {side, table, values.names(), {}, 0};
    for (const QVariant& v : values.values())
        putValue(held.values, v);
    ++held.count;
}

void SqliteEngine::sideUpdate(Database& db, const QString& sidePath, const QString& table, const Row& key,
                              const Row& values) const
{
    db.checkSideWrite(sidePath, table, &key, values, false);
    // Base64 holds no blank: the key and the values go as two encoded rows in one payload.
    db.addToOutbox(kUpdateKind, QFileInfo(sidePath).fileName(), table,
                encodeRow(key) + QLatin1Char(' ') + encodeRow(values));
    // Inside a transaction the checks stay, so that the job's later inserts are still compared
    // with its earlier ones.
    if (db.m_depth == 0) {
        db.m_sideChecks.reset();
        db.runAfterCommit();
    }
}

void SqliteEngine::sideReplaceAll(Database& db, const QString& sidePath, const QString& table,
                                  const Row& values) const
{
    // No unique key is tested here: the values are checked for their field names only.
    db.checkSideWrite(sidePath, table, nullptr, values, false);
    db.addToOutbox(kReplaceKind, QFileInfo(sidePath).fileName(), table, encodeRow(values));
    if (db.m_depth == 0) {
        db.m_sideChecks.reset();
        db.runAfterCommit();
    }
}

} // namespace detail

} // namespace kx::db
