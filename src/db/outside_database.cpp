#include "db/outside_database.h"

#include "db/database_files.h"
#include "db/stored_text.h"
#include "platform/files.h"
#include "platform/jet/jet_read.h"
#include "platform/run_folders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace kx::db {

namespace {

// The program's field type for a Jet column; nothing for the binary kinds, which no caller reads.
std::optional<FieldType> fieldType(jet::Type t)
{
    switch (t) {
    case jet::Type::YesNo: return FieldType::YesNo;
    case jet::Type::Byte: return FieldType::Byte;
    case jet::Type::Integer: return FieldType::Integer;
    case jet::Type::Long: return FieldType::Long;
    case jet::Type::Currency: return FieldType::Currency;
    case jet::Type::Single: return FieldType::Single;
    case jet::Type::Double: return FieldType::Double;
    case jet::Type::DateTime: return FieldType::Date;
    case jet::Type::Text: return FieldType::Text;
    case jet::Type::Memo:
    case jet::Type::ReplicationId:
    case jet::Type::Numeric:
    case jet::Type::Other: return FieldType::Memo;
    case jet::Type::Binary:
    case jet::Type::Ole: return std::nullopt;
    }
    return std::nullopt;
}

// A value as the program stores it: money as its decimal number, a date as ISO text (with the time
// when it has one).
QVariant stored(jet::Type t, const QVariant& v)
{
    if (v.isNull()) return v;
    if (t == jet::Type::Currency) return jet::currencyValue(v)->toDouble();
    if (t == jet::Type::DateTime) {
        const QDateTime when = v.toDateTime();
        return when.time() == QTime(0, 0) ? when.date().toString(Qt::ISODate)
                                          : when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return v;
}

void copyTable(const jet::File& file, const jet::Table& table, const QStringList& fields, Database& copy,
               const std::function<void()>& counted, std::vector<ChangedText>* changed)
{
    TableDef def{table.name, {}, {}};
    std::vector<int> taken; // the Jet columns copied, in order
    QStringList names;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const jet::Column& c = table.columns[i];
        if (!fields.isEmpty() && !fields.contains(c.name, Qt::CaseInsensitive)) continue;
        const auto type = fieldType(c.type);
        if (!type) continue;
        def.fields.push_back(FieldDef{c.name, *type, *type == FieldType::Text ? std::max(c.size, 1) : 0, {}});
        taken.push_back(static_cast<int>(i));
        names << c.name;
    }
    // A table of another layout (a supplier's own field names) would make a table of no fields.
    if (def.fields.empty())
        throw Error(err::ItemNotFound,
                    fields.isEmpty()
                        ? QStringLiteral("The table '%1' of the database '%2' has no field that can be read.")
                              .arg(table.name, file.path())
                        : QStringLiteral("The table '%1' of the database '%2' has none of the fields %3.")
                              .arg(table.name, file.path(), fields.join(QStringLiteral(", "))));
    copy.createTable(def);
    std::vector<QVariantList> batch;
    const auto flush = [&] {
        if (!batch.empty()) copy.insertMany(table.name, names, batch);
        batch.clear();
    };
    long long rowNumber = 0;
    file.readRows(
        table.name,
        [&](const jet::Row& row) {
            ++rowNumber;
            QVariantList values;
            values.reserve(static_cast<qsizetype>(taken.size()));
            for (std::size_t k = 0; k < taken.size(); ++k) {
                QVariant v = stored(table.columns[static_cast<std::size_t>(taken[k])].type,
                                    row[static_cast<qsizetype>(k)]);
                // Changed here as every store would change it, and told.
                if (v.typeId() == QMetaType::QString &&
                    unstorableIn(*static_cast<const QString*>(v.constData()))) {
                    v = storableText(v.toString());
                    if (changed)
                        changed->push_back({table.name, names[static_cast<qsizetype>(k)], rowNumber});
                }
                values.push_back(std::move(v));
            }
            batch.push_back(std::move(values));
            if (batch.size() >= 2000) flush();
            counted();
            return true;
        },
        taken);
    flush();
}

} // namespace

QString changedTextsNotice(const QString& path, const std::vector<ChangedText>& changed)
{
    QStringList listed;
    for (std::size_t i = 0; i < changed.size() && i < 10; ++i)
        listed << QStringLiteral("%1.%2, row %3").arg(changed[i].table, changed[i].field).arg(changed[i].row);
    if (changed.size() > 10) listed << QStringLiteral("and %1 more").arg(changed.size() - 10);
    return QStringLiteral("%1 of '%2' held characters a database cannot keep as they are and %3 read "
                          "changed: a U+0000 left out, half of a character pair made U+FFFD. Check %4 after "
                          "the import:\n%5")
        .arg(changed.size() == 1 ? QStringLiteral("One text")
                                 : QStringLiteral("%1 texts").arg(changed.size()),
             path, changed.size() == 1 ? QStringLiteral("was") : QStringLiteral("were"),
             changed.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"),
             listed.join(QLatin1Char('\n')));
}

std::unique_ptr<Database> openOutsideDatabase(const QString& requested,
                                              const std::vector<OutsideTable>& jetTables,
                                              const std::vector<OutsideIndex>& jetIndexes,
                                              const CopyProgress& progress, std::vector<ChangedText>* changed)
{
    // Names match without regard to case, as they did where these files come from: a supplier's
    // SKUS.MDB is the catalogue skus.mdb, and is told a Jet file by its own header.
    const QString path = files::resolvePath(requested).value_or(requested);
    if (!jet::isJetFile(path)) {
        if (serverOf(QFileInfo(path).absolutePath())) return Database::open(path);
        // A file that is neither (an empty one, a spreadsheet) would open as a new empty database.
        // Its header is read through a descriptor opened in its folder, following no link out and
        // waiting on no pipe; anything but a regular file is refused in words.
        if (const auto f = files::openToReadIfThereAsNamed(path)) {
            char header[16] = {};
            if (::pread(f->fd(), header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
                QByteArray(header, sizeof header) != QByteArray("SQLite format 3\0", 16))
                throw Error(err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
        }
        // Another program's file, which it may write meanwhile: one state of it, taken whole, with
        // nothing of this program's left beside it.
        auto db = Database::openFileToRead(path);
        db->execute(QStringLiteral("PRAGMA query_only = ON"));
        return db;
    }
    const jet::File file = jet::File::open(path);
    // A read copy's folder goes with the copy; one that a run killed meanwhile left goes at the next.
    std::shared_ptr<QTemporaryDir> folder = files::makeRunFolder(QStringLiteral("kestrix-jet"));
    if (!folder->isValid())
        throw Error(err::PathFileAccess,
                    QStringLiteral("No temporary folder for reading '%1': %2").arg(path, folder->errorString()));
    const QString copyPath = folder->filePath(QStringLiteral("copy.mdb"));
    try {
        auto copy = Database::createFile(copyPath);
        copy->execute(QStringLiteral("PRAGMA synchronous = OFF"));
        std::vector<const jet::Table*> taken;
        std::vector<QStringList> fields;
        long long total = 0, done = 0;
        for (const OutsideTable& wanted : jetTables) {
            const auto found = std::find_if(file.tables().begin(), file.tables().end(), [&](const jet::Table& t) {
                return t.name.compare(wanted.name, Qt::CaseInsensitive) == 0;
            });
            if (found != file.tables().end() && std::find(taken.begin(), taken.end(), &*found) == taken.end()) {
                taken.push_back(&*found);
                fields.push_back(wanted.fields);
                total += found->rowCount;
            }
        }
        const auto row = [&] {
            if (progress && ++done % 1000 == 0) progress(done, total);
        };
        if (progress) progress(0, total);
        Transaction tx(*copy);
        for (std::size_t i = 0; i < taken.size(); ++i)
            copyTable(file, *taken[i], fields[i], *copy, row, changed);
        for (const OutsideIndex& i : jetIndexes)
            for (const jet::Table* t : taken)
                if (t->name.compare(i.table, Qt::CaseInsensitive) == 0) copy->createIndex(t->name, i.index);
        tx.commit();
    } catch (const Error& e) {
        if (e.description().contains(path)) throw;
        throw Error(e.number(), QStringLiteral("The database '%1' cannot be read: %2").arg(path, e.description()));
    }
    auto db = Database::openPrivateCopy(copyPath);
    db->holdWhileOpen(folder);
    return db;
}

} // namespace kx::db
