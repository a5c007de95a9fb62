/*
 * Writes meant for side databases, and files to be deleted, are first stored as entries in the
 * KX_Outbox table of the main database and carried out from there later. Within a transaction
 * addToOutbox holds entries in memory under one batch id and writes them in lots; outside one it
 * writes each entry at once. applyOutbox, which does nothing while a transaction is open, applies
 * the rows per batch and side database, then deletes the files of batches that had no failure. A
 * side database notes each batch it has taken, so applying again after a stop does not add its
 * rows twice. The encoders and decoders at the top mirror each other and must change together.
 */
#include "db/db.h"

#include "db/engine_p.h"
#include "db/outbox_p.h"
#include "db/statements_p.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QtEndian>

#include <cerrno>
#include <cstring>

namespace kx::db {

using namespace detail;

namespace detail {

// The Base64 text holds no blank, which lets an update entry put two encoded rows into one payload
// with a blank between them. The stream version is fixed and must match the one in decodeRow, as
// entries may be read by a later run than the one that wrote them.
QString encodeRow(const Row& row)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << row.names() << row.values();
    return QString::fromLatin1(bytes.toBase64());
}

// Many rows of the same fields in one entry: their count, a blank, then the names and the values in a
// plain form of their own (a tag per value, little-endian numbers, UTF-8 texts), which is written and
// read far quicker than a stream of variants. Values are kept as they are stored.
void putSize(QByteArray& out, qsizetype n)
{
    char bytes[4];
    qToLittleEndian(quint32(n), bytes);
    out.append(bytes, 4);
}

// A tag of 0 writes no tag at all: the field names in rowsPayload go in that way, since their
// place already tells what they are.
void putBytes(QByteArray& out, char tag, const QByteArray& bytes)
{
    if (tag) out += tag;
    putSize(out, bytes.size());
    out += bytes;
}

// Appends one value as a tag and its data, with no field name or row mark, so the reader depends
// on the values coming in the order of the names. The integer 5 becomes 'i' and the eight bytes 05
// 00 00 00 00 00 00 00; a null is the single byte 'n'.
void putValue(QByteArray& out, const QVariant& given)
{
    const QVariant v = storedValue(given);
    if (v.isNull()) {
        out += 'n';
        return;
    }
    char bytes[8];
    switch (v.typeId()) {
    // These integer types are all widened to 64 bits and come back as qlonglong, whichever of them
    // went in.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        out += 'i';
        qToLittleEndian(qint64(v.toLongLong()), bytes);
        out.append(bytes, 8);
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        out += 'd';
        const double d = v.toDouble();
        quint64 bits;
        std::memcpy(&bits, &d, 8);
        qToLittleEndian(bits, bytes);
        out.append(bytes, 8);
        return;
    }
    case QMetaType::QString: putBytes(out, 's', v.toString().toUtf8()); return;
    case QMetaType::QByteArray: putBytes(out, 'b', v.toByteArray()); return;
    // Types without a form of their own keep their type by going through QDataStream as a whole
    // variant, with a length in front so that the reader can cut it out.
    default: {
        QByteArray streamed;
        QDataStream stream(&streamed, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_0);
        stream << v;
        putBytes(out, 'v', streamed);
    }
    }
}

// Reads the bytes of a rows entry from front to back. Every read goes through take, which checks
// the length and moves the position on, so a cut-off or damaged entry ends in an Error instead of
// a read past the end.
class EntryReader
{
public:
    explicit EntryReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    quint32 size() { return qFromLittleEndian<quint32>(take(4)); }
    QByteArray bytes()
    {
        const quint32 n = size();
        return QByteArray(take(n), n);
    }
    // An unknown tag and a variant that does not stream back both leave the switch and end at the
    // throw below. A new tag in putValue needs its case here.
    QVariant value()
    {
        const char tag = *take(1);
        switch (tag) {
        case 'n': return {};
        case 'i': return qlonglong(qFromLittleEndian<qint64>(take(8)));
        case 'd': {
            const quint64 bits = qFromLittleEndian<quint64>(take(8));
            double d;
            std::memcpy(&d, &bits, 8);
            return d;
        }
        case 's': {
            const quint32 n = size();
            return QString::fromUtf8(take(n), n);
        }
        case 'b': return bytes();
        case 'v': {
            QDataStream stream(bytes());
            stream.setVersion(QDataStream::Qt_6_0);
            QVariant v;
            stream >> v;
            if (stream.status() == QDataStream::Ok) return v;
            break;
        }
        default: break;
        }
        throw unreadable();
    }
    bool atEnd() const { return m_at == m_bytes.size(); }
    static Error unreadable() { return Error(err::DatabaseGeneric, QStringLiteral("An outbox entry cannot be read.")); }

private:
    // The pointer leads into m_bytes and is valid as long as this reader lives; the callers copy
    // or convert what they need at once.
    const char* take(qsizetype n)
    {
        if (n < 0 || m_bytes.size() - m_at < n) throw unreadable();
        const char* at = m_bytes.constData() + m_at;
        m_at += n;
        return at;
    }
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

// The number before the first blank: "2000 AQAA" gives 2000. Text that does not start with a
// number gives 0, which decodeRows refuses.
int rowsIn(const QString& payload)
{
    return payload.section(QLatin1Char(' '), 0, 0).toInt();
}

// For two rows of one field A with the values 1 and null the bytes are the name count (4), the
// name with its length (5), 'i' with its number (9) and 'n' (1): 19 bytes, written as "2 " and
// their Base64 text. held.values must already be in the form of putValue, row after row.
QString rowsPayload(const detail::HeldSideRows& held)
{
    QByteArray bytes;
    putSize(bytes, held.names.size());
    for (const QString& name : held.names)
        putBytes(bytes, 0, name.toUtf8());
    bytes += held.values;
    return QString::number(held.count) + QLatin1Char(' ') + QString::fromLatin1(bytes.toBase64());
}

// The reverse of rowsPayload. The names are appended to the caller's list, which must be empty,
// because its size decides how many values make up a row.
std::vector<QVariantList> decodeRows(const QString& payload, QStringList& names)
{
    const int count = rowsIn(payload);
    if (count <= 0) throw EntryReader::unreadable();
    EntryReader in(QByteArray::fromBase64(payload.section(QLatin1Char(' '), 1, 1).toLatin1()));
    for (quint32 n = in.size(); n > 0; --n)
        names << QString::fromUtf8(in.bytes());
    std::vector<QVariantList> rows(static_cast<size_t>(count));
    for (QVariantList& values : rows) {
        values.reserve(names.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            values << in.value();
    }
    // Rows carry no marks of their own, so this is the check that count and names fit the data: a
    // count too high runs out of bytes in take, one too low leaves some over here.
    if (!in.atEnd()) throw EntryReader::unreadable();
    return rows;
}

// The payload is built before the values are cleared. Side, table and names stay as they were; a
// count of 0 is what says that nothing is held.
std::optional<HeldEntry> takeHeldRows(detail::SideChecks* checks)
{
    if (!checks || checks->held.count == 0) return std::nullopt;
    detail::HeldSideRows& h = checks->held;
    HeldEntry entry{h.side, h.table, rowsPayload(h)};
    h.values.clear();
    h.count = 0;
    return entry;
}

// The columns stand in the order in which addToOutbox fills each entry's list, and both must
// change together. The entries are cleared only after the insert, so they are still held when it
// throws.
void writeHeldEntries(Database& db, detail::SideChecks* checks)
{
    if (!checks || checks->entries.empty()) return;
    db.insertMany(kOutbox,
                  {QStringLiteral("Batch"), QStringLiteral("Kind"), QStringLiteral("Side"), QStringLiteral("Target"),
                   QStringLiteral("Payload")},
                  checks->entries);
    checks->entries.clear();
    checks->entryChars = 0;
}

Row rowOf(const QStringList& names, const QVariantList& values)
{
    Row row;
    for (qsizetype i = 0; i < names.size(); ++i)
        row.set(names[i], values[i]);
    return row;
}

// Unlike the rows form, names and values are two separate lists here, so their lengths are
// compared before rowOf pairs them by position.
Row decodeRow(const QString& payload)
{
    QDataStream in(QByteArray::fromBase64(payload.toLatin1()));
    in.setVersion(QDataStream::Qt_6_0);
    QStringList names;
    QVariantList values;
    in >> names >> values;
    if (in.status() != QDataStream::Ok || names.size() != values.size())
        throw Error(err::DatabaseGeneric, QStringLiteral("An outbox entry cannot be read."));
    return rowOf(names, values);
}

// The one function shared by the whole process, set through setOutboxSeam and empty until then, so
// callers test it first. It is called with a file's path just before the file is deleted, and with
// a side database's path inside the transaction that takes a batch, before its first row.
std::function<void(const QString&)>& outboxSeam()
{
    static std::function<void(const QString&)> seam;
    return seam;
}

} // namespace detail

// Definitions of the two tables this code creates for itself, matched without regard to case;
// other names give nothing. The counter Id gives the order in which entries are applied, and Batch
// as the key of KX_Outbox_Applied lets a batch be noted there only once.
std::optional<TableDef> dataLayerTable(const QString& name)
{
    if (name.compare(kOutbox, Qt::CaseInsensitive) == 0)
        return TableDef{kOutbox,
                        {{QStringLiteral("Id"), FieldType::Counter},
                         {QStringLiteral("Batch"), FieldType::Text, 40},
                         {QStringLiteral("Kind"), FieldType::Text, 10},
                         {QStringLiteral("Side"), FieldType::Text, 255},
                         {QStringLiteral("Target"), FieldType::Text, 255},
                         {QStringLiteral("Payload"), FieldType::Memo}},
                        {{QStringLiteral("PrimaryKey"), {QStringLiteral("Id")}, true, true}}};
    if (name.compare(kApplied, Qt::CaseInsensitive) == 0)
        return TableDef{kApplied,
                        {{QStringLiteral("Batch"), FieldType::Text, 40}},
                        {{QStringLiteral("PrimaryKey"), {QStringLiteral("Batch")}, true, true}}};
    return std::nullopt;
}

void setOutboxSeam(std::function<void(const QString& target)> seam) { outboxSeam() = std::move(seam); }

bool Database::hasOutbox()
{
    // Once there it stays; until then every look asks again (another process may have made it).
    if (m_outboxReady.value_or(false)) return true;
    if (m_engine->hasOutboxTable(*this)) m_outboxReady = true;
    return m_outboxReady.value_or(false);
}

// Taking the held rows empties them before the inner call, so that call finds none and the
// recursion goes one level deep.
void Database::addToOutbox(const QString& kind, const QString& side, const QString& target, const QString& payload)
{
    // Rows held back go first, so the entries stay in the order they were written.
    if (const auto held = takeHeldRows(m_sideChecks.get()))
        addToOutbox(kRowsKind, held->side, held->table, held->payload);
    if (!hasOutbox()) {
        createTable(*dataLayerTable(kOutbox));
        m_outboxReady = true;
    }
    // The entries of one transaction share one batch id, made with the first of them. That ties
    // its file deletions to its rows: applyOutbox leaves the files alone while rows of the same
    // batch have failed.
    if (m_depth > 0) {
        if (m_outboxBatch.isEmpty()) m_outboxBatch = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!m_sideChecks) m_sideChecks = std::make_unique<detail::SideChecks>();
        m_sideChecks->entries.push_back({m_outboxBatch, kind, side, target, payload});
        // Only payload and target are counted, so this is a rough measure of the text held.
        // Whichever limit is reached first, 1000 entries or 1048576 characters, writes them out.
        m_sideChecks->entryChars += payload.size() + target.size();
        if (m_sideChecks->entries.size() >= kHeldEntries || m_sideChecks->entryChars >= kHeldEntryChars)
            writeHeldEntries(*this, m_sideChecks.get());
        return;
    }
    // Outside a transaction each entry is a batch of its own and is in the table at once.
    execute(QStringLiteral("INSERT INTO KX_Outbox (Batch, Kind, Side, Target, Payload) VALUES (:b, :k, :s, :t, :p)"),
            {{QStringLiteral(":b"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
             {QStringLiteral(":k"), kind},
             {QStringLiteral(":s"), side},
             {QStringLiteral(":t"), target},
             {QStringLiteral(":p"), payload}});
}

namespace
{
// A file entry's payload: the device and inode of the file read, then the root its path lies beneath
// (the target holds root and path together, as earlier versions held the path alone).
QString filePayload(const files::FileRead& file)
{
    // The root goes last because it may hold blanks: device 2049, inode 77 and root "/data/my
    // files/" give "2049 77 /data/my files/", and the reader takes everything after the second
    // blank as the root.
    return QStringLiteral("%1 %2 %3").arg(file.device).arg(file.inode).arg(file.root);
}

// With the target "/data/in/a.pdf" and the root "/data/in/", below becomes "a.pdf". A number that
// cannot be read, an empty root or a target that does not start with the root gives nothing, and
// deleteEntryFile then refuses to delete.
std::optional<files::FileRead> fileOfEntry(const QString& target, const QString& payload)
{
    bool device = false, inode = false;
    files::FileRead file;
    file.device = payload.section(QLatin1Char(' '), 0, 0).toULongLong(&device);
    file.inode = payload.section(QLatin1Char(' '), 1, 1).toULongLong(&inode);
    file.root = payload.section(QLatin1Char(' '), 2);
    if (!device || !inode || file.root.isEmpty() || !target.startsWith(file.root)) return std::nullopt;
    file.below = target.mid(file.root.size());
    return file;
}
} // namespace

// Within a transaction this only records the file. Without one there is no commit to wait for, so
// the outbox is applied right away, along with anything else still waiting in it.
void Database::deleteAfterCommit(const files::FileRead& file)
{
    addToOutbox(kFileKind, QString(), file.path(), filePayload(file));
    if (m_depth == 0) runAfterCommit();
}

// Throws no Error, as the work itself is already saved by now. The failures applyOutbox returns
// are dropped here too; a caller that has to report them calls applyOutbox or sideWritesWaiting
// itself.
void Database::runAfterCommit()
{
    try {
        applyOutbox();
    } catch (const Error&) {
        // Whatever is left is applied at the next open or the job's own call.
    }
}

// A side database that fails does not stop the others: its error goes into the returned list and
// its entries stay in the table. An Error from the main database's own statements is thrown
// instead.
std::vector<Database::OutboxFailure> Database::applyOutbox()
{
    std::vector<OutboxFailure> failures;
    if (m_depth > 0 || m_abandoned || !hasOutbox()) return failures;
    // Each batch and side file in the order they were written; files once their batch's rows are in.
    std::vector<std::pair<QString, QString>> groups;
    for (const Row& r : rows(QStringLiteral("SELECT Batch, Side, MIN(Id) AS First FROM KX_Outbox "
                                            "WHERE Kind <> :k GROUP BY Batch, Side ORDER BY MIN(Id)"),
                             {{QStringLiteral(":k"), kFileKind}}))
        groups.emplace_back(r.value(QStringLiteral("Batch")).toString(), r.value(QStringLiteral("Side")).toString());
    std::set<QString> held;
    for (const auto& [batch, side] : groups) {
        const size_t before = failures.size();
        applyOutboxBatch(batch, side, failures);
        // If a batch has rows for two side databases and one of them fails, the batch counts as
        // held and its files stay until a later call gets those rows in.
        if (failures.size() != before) held.insert(batch);
    }
    // Deleting a file twice finds it gone the second time: a stop before the entries go only repeats
    // what was done. A few hundred at a time, each lot's entries in one statement: a server answers
    // each one over the network, and a day's picking files are many.
    constexpr int perLot = 500;
    // Reading goes on from the last Id seen, because entries of held batches stay in the table and
    // would otherwise come back in the next lot. With 1200 files the lots are 500, 500 and 200,
    // and the short one ends the loop.
    QVariant after = -1;
    for (bool more = true; more;) {
        const std::vector<Row> lot = rows(
            QStringLiteral("SELECT Id, Batch, Target, Payload FROM KX_Outbox WHERE Kind = :k AND Id > :a "
                           "ORDER BY Id "
                           "LIMIT %1")
                .arg(perLot),
            {{QStringLiteral(":k"), kFileKind}, {QStringLiteral(":a"), after}});
        more = lot.size() == size_t(perLot);
        QVariantList done;
        for (const Row& r : lot) {
            after = r.value(QStringLiteral("Id"));
            if (held.count(r.value(QStringLiteral("Batch")).toString())) continue;
            const QString file = r.value(QStringLiteral("Target")).toString();
            const QString payload = r.value(QStringLiteral("Payload")).toString();
            if (outboxSeam()) outboxSeam()(file);
            if (const auto failure = deleteEntryFile(file, payload))
                failures.push_back({file, true, *failure});
            // The entry is finished whether or not the file could be deleted: a failure is told
            // once, through the list, and is not tried again.
            done << r.value(QStringLiteral("Id"));
        }
        // When the whole lot belongs to held batches there is nothing to forget, and an IN list
        // without marks would be no valid SQL. The loop condition still decides whether another
        // lot is read.
        if (done.isEmpty()) continue;
        QString sql = QStringLiteral("DELETE FROM KX_Outbox WHERE Id IN (");
        for (qsizetype i = 0; i < done.size(); ++i) {
            if (i) sql += QLatin1String(", ");
            appendMark(sql, int(i));
        }
        Statement forget(*this, sql + QLatin1Char(')'));
        for (qsizetype i = 0; i < done.size(); ++i)
            forget.bindMark(int(i), done[i]);
        forget.exec();
    }
    return failures;
}

// Returns nothing when the file is deleted or was already gone, otherwise the reason it is still
// there.
std::optional<Error> Database::deleteEntryFile(const QString& target, const QString& payload) const
{
    if (payload.isEmpty()) {
        // Written by an earlier version, which kept the path alone: with no identity to check, only a
        // regular file goes, and a path beneath the data folder is walked from it following no link out.
        const QString root = QFileInfo(m_path).absolutePath();
        const bool beneath = target.startsWith(files::withSlash(root));
        // QFileInfo::exists follows links, so a link whose target is missing would look like a
        // file already gone; the isSymLink test keeps it from passing as deleted.
        if (!QFileInfo(target).isSymLink() && !QFileInfo::exists(target)) return std::nullopt;
        if (beneath ? files::removeRegularFile(target, root) : files::removeRegularFileAsNamed(target))
            return std::nullopt;
        return Error(err::PermissionDenied,
                     QStringLiteral("%1 was not deleted: it is no plain file, it leads out of its folder, or "
                                    "it cannot be removed.")
                         .arg(target));
    }
    const std::optional<files::FileRead> file = fileOfEntry(target, payload);
    if (!file)
        return Error(err::PermissionDenied,
                     QStringLiteral("%1 was not deleted: which file was read is not known.").arg(target));
    switch (files::removeFileRead(*file)) {
    case files::RemovalOfRead::Removed:
    case files::RemovalOfRead::Gone:
        return std::nullopt;
    // Another file now stands at that path, so it is left in place and reported.
    case files::RemovalOfRead::Other:
        return Error(err::PermissionDenied, files::notTheFileReadText(target, QStringLiteral("deleted")));
    case files::RemovalOfRead::Failed:
        break;
    }
    // errno is read before the message is put together, since later calls may overwrite it.
    const QString why = QString::fromLocal8Bit(std::strerror(errno));
    return Error(err::PermissionDenied, QStringLiteral("%1 was not deleted: %2").arg(target, why));
}

// Applies the outbox first, so whatever is in the table afterwards is what could not go in. Gives
// nothing when no rows wait or a transaction is open; files that could not be deleted are no part
// of the text.
std::optional<Error> Database::sideWritesWaiting(const QString& lead)
{
    if (m_depth > 0 || m_abandoned || !hasOutbox()) return std::nullopt;
    const std::vector<OutboxFailure> failures = applyOutbox();
    // Changes per side database: an entry of many rows counts each of them.
    std::vector<std::pair<QString, int>> waiting;
    // Twelve characters are enough for the row count of a rows entry, as an int has at most ten
    // digits before the blank, and the long payloads need not be read. The sorting puts the
    // entries of a side together, so only the last item of the list has to be compared.
    for (const Row& w : rows(QStringLiteral("SELECT Side, Kind, SUBSTR(Payload, 1, 12) AS Head FROM KX_Outbox "
                                            "WHERE Kind <> :k ORDER BY Side"),
                             {{QStringLiteral(":k"), kFileKind}})) {
        const QString side = w.value(QStringLiteral("Side")).toString();
        if (waiting.empty() || waiting.back().first.compare(side, Qt::CaseInsensitive) != 0)
            waiting.emplace_back(side, 0);
        // A rows entry starting with "2000 " and two update entries for the same side make 2002
        // changes.
        waiting.back().second += w.value(QStringLiteral("Kind")).toString() == kRowsKind
                                     ? rowsIn(w.value(QStringLiteral("Head")).toString())
                                     : 1;
    }
    if (waiting.empty()) return std::nullopt;
    std::optional<int> number; // the first failure's
    QString text = lead;
    for (const auto& [side, n] : waiting) {
        QString reason;
        // A failure holds the full path of the side database while the entry holds its file name,
        // so only the name is compared. The first match gives the reason; without one the sentence
        // ends after "now".
        for (const OutboxFailure& f : failures)
            if (!f.file && QFileInfo(f.target).fileName().compare(side, Qt::CaseInsensitive) == 0) {
                if (!number) number = f.error.number();
                reason = QStringLiteral(": ") + f.error.description();
                break;
            }
        // The last four texts are filled in by one call, so a "%1" inside an error's description
        // is not taken for a place to fill.
        text += QStringLiteral("\r\n\r\n%1 %2 to go into %3, which cannot take %4 now%5")
                    .arg(n)
                    .arg(n == 1 ? QStringLiteral("change waits") : QStringLiteral("changes wait"), side,
                         n == 1 ? QStringLiteral("it") : QStringLiteral("them"), reason);
    }
    text += QStringLiteral("\r\n\r\nThey are kept and go in as soon as the file can take them; until then "
                           "the program says so at every start.");
    return Error(number.value_or(err::DatabaseGeneric), text);
}

// What this throws comes after the main database has committed: the caller can report it but has
// nothing to roll back.
void Database::finishSideWrites()
{
    if (auto waiting = sideWritesWaiting(QStringLiteral("The work is saved, but not all of it is in yet:")))
        throw *waiting;
}

// Brings the rows of one batch into one side database in a single transaction there, then removes
// their entries from the outbox. The two databases commit separately, so the order matters: side
// first, outbox second.
void Database::applyOutboxBatch(const QString& batch, const QString& side, std::vector<OutboxFailure>& failures)
{
    const QString sidePath = QFileInfo(m_path).absolutePath() + QLatin1Char('/') + side;
    const Params key{
        {QStringLiteral(":b"), batch}, {QStringLiteral(":s"), side}, {QStringLiteral(":k"), kFileKind}};
    try {
        std::shared_ptr<Database> sideDb = keptSide(side);
        if (!sideDb) sideDb = open(sidePath);
        if (!sideDb->tables().contains(kApplied, Qt::CaseInsensitive)) {
            Transaction tx(*sideDb);
            // Looked for again inside the transaction, because another process may have made the
            // table since the first look.
            if (!sideDb->tables().contains(kApplied, Qt::CaseInsensitive))
                sideDb->createTable(*dataLayerTable(kApplied));
            tx.commit();
        }
        // The rows and the note that the batch is in commit together in the side file: a batch found
        // there has been taken whole, however often the outbox is applied.
        Transaction tx(*sideDb);
        if (sideDb->scalar(QStringLiteral("SELECT COUNT(*) FROM KX_Outbox_Applied WHERE Batch = :b"),
                           {{QStringLiteral(":b"), batch}})
                .toInt() == 0) {
            Statement entries(*this,
                              QStringLiteral("SELECT Kind, Target, Payload FROM KX_Outbox WHERE Batch = :b "
                                             "AND Side = :s AND Kind <> :k ORDER BY Id"));
            entries.bind(key).exec();
            if (outboxSeam()) outboxSeam()(sidePath);
            // A row the side file holds already, exactly so, changes nothing.
            const auto heldAlready = [&](const QString& target, const Row& row) {
                // True only when at least one unique key of the row is taken and every row holding
                // such a key equals this one. If the side has Id 5 with the same values, the
                // duplicate is passed over; if its Id 5 has another name, the answer is false and
                // the error stands. A table without unique keys gives false.
                bool copy = false;
                for (const IndexDef& ix : sideDb->indexes(target)) {
                    if (!(ix.unique || ix.primary)) continue;
                    const auto holder = keyHolder(*sideDb, target, ix.fields, row);
                    if (holder && !sameRow(row, *holder)) return false;
                    copy = copy || holder.has_value();
                }
                return copy;
            };
            while (entries.next()) {
                const QString target = entries.value(QStringLiteral("Target")).toString();
                const QString payload = entries.value(QStringLiteral("Payload")).toString();
                const QString kind = entries.value(QStringLiteral("Kind")).toString();
                // The payload is two texts of encodeRow with a blank between them, handed to
                // update in that order.
                if (kind == kUpdateKind) {
                    sideDb->update(target, decodeRow(payload.section(QLatin1Char(' '), 0, 0)),
                                   decodeRow(payload.section(QLatin1Char(' '), 1, 1)));
                    continue;
                }
                if (kind == kRowsKind) {
                    QStringList names;
                    const std::vector<QVariantList> rows = decodeRows(payload, names);
                    QString sql = QStringLiteral("INSERT INTO ");
                    appendName(sql, target);
                    for (int i = 0; i < names.size(); ++i) {
                        sql += i ? QLatin1String(", ") : QLatin1String(" (");
                        appendName(sql, names[i]);
                    }
                    for (int i = 0; i < names.size(); ++i) {
                        sql += i ? QLatin1String(", ") : QLatin1String(") VALUES (");
                        appendMark(sql, i);
                    }
                    // One statement serves all rows of the entry; each row binds every mark anew
                    // before it runs.
                    Statement st(*sideDb, sql + QLatin1Char(')'));
                    for (const QVariantList& values : rows) {
                        for (int i = 0; i < names.size(); ++i) st.bindMark(i, values[i]);
                        try {
                            st.exec();
                        } catch (const Error& e) {
                            // Any other error, or a key held by a different row, leaves the
                            // function's inner block before the commit, so the batch is not noted
                            // as taken.
                            if (e.number() != err::DuplicateKey || !heldAlready(target, rowOf(names, values))) throw;
                        }
                    }
                    continue;
                }
                // A replace entry empties the table and then goes on to the insert below, like a
                // plain row.
                if (kind == kReplaceKind) sideDb->execute(QStringLiteral("DELETE FROM ") + quoteName(target));
                const Row row = decodeRow(payload);
                try {
                    sideDb->insert(target, row);
                } catch (const Error& e) {
                    if (e.number() != err::DuplicateKey || !heldAlready(target, row)) throw;
                }
            }
            sideDb->insert(kApplied, {{QStringLiteral("Batch"), batch}});
        }
        tx.commit();
    } catch (const Error& e) {
        // The entries stay in the outbox for the next call, and applyOutbox sees from the longer
        // list that this batch is held.
        failures.push_back({sidePath, false, e});
        return;
    }
    // If the program stops between the side's commit and this line, the next call finds the batch
    // noted there, skips its rows and only removes the entries. File entries are left out, as
    // applyOutbox still has to read them.
    execute(QStringLiteral("DELETE FROM KX_Outbox WHERE Batch = :b AND Side = :s AND Kind <> :k"), key);
}

} // namespace kx::db
