/*
 * Builds a new Jet database under a working name and puts it at the asked path only once it is
 * complete. The constructor opens the work file and declares the system tables, addTable() and
 * addRow() then fill in the caller's own, and finish() writes the catalogue rows, indexes,
 * definitions and header before the file takes its place. All state lives in the one Impl that
 * these methods pass their work to. finish() has to come last, since it closes the file the rows
 * go to.
 */
#include "platform/jet/jet_write.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/jet/jet_write_parts.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace kx::jet
{

// Adds nothing to writing::FileWriter, which does the page work. The files::FileWriter held in its
// work member is another class, which looks after the file on disk.
struct Writer::Impl : writing::FileWriter {
};

namespace
{

// The size matters for the text and binary columns, which pass one below; the other types leave it
// at 0.
ColumnDef col(const char* name, Type t, int size = 0)
{
    return ColumnDef{QString::fromLatin1(name), t, size, false, false};
}

} // namespace

Writer::Writer(const QString& path)
    : d(std::make_unique<Impl>())
{
    d->path = path;
    // Written into a hidden new file of the folder held open, made following no link (a link or another
    // account's file planted at any name is neither followed nor truncated), and renamed over the path
    // when whole.
    d->work = files::FileWriter::asNamed(path);
    // finish() names this in its error, so the message shows the path the caller gave and not the
    // hidden file's name.
    d->temp = path;
    // The QFile only borrows the descriptor: with DontCloseHandle its close() leaves it open for
    // d->work, which finish() still needs after closing the QFile.
    if (!d->file.open(d->work->fd(), QIODevice::ReadWrite, QFileDevice::DontCloseHandle))
        throw Error(err::PermissionDenied,
                    QStringLiteral("Cannot create '%1': %2").arg(path, d->file.errorString()));
    // Pages 0 to 2 are spoken for, so 3 is the first one free.
    d->nextPage = 3; // the definition page, the usage maps' page, the catalogue's definition
    const auto date = Type::DateTime;
    d->declare(TableDef{QStringLiteral("MSysObjects"),
                     {col("Id", Type::Long), col("ParentId", Type::Long), col("Name", Type::Text, 128),
                      col("Type", Type::Integer), col("DateCreate", date), col("DateUpdate", date),
                      col("Owner", Type::Binary, 255), col("Flags", Type::Long), col("Database", Type::Memo),
                      col("Connect", Type::Memo), col("ForeignName", Type::Text, 128),
                      col("RmtInfoShort", Type::Binary, 255), col("RmtInfoLong", Type::Ole),
                      col("Lv", Type::Ole), col("LvProp", Type::Ole),
                      col("LvModule", Type::Ole), col("LvExtra", Type::Ole)},
                     {IndexDef{QStringLiteral("Id"), {QStringLiteral("Id")}, false, true},
                      IndexDef{QStringLiteral("ParentIdName"), {QStringLiteral("ParentId"), QStringLiteral("Name")},
                            false, true}}},
               true);
    d->declare(TableDef{QStringLiteral("MSysACEs"),
                     {col("ACM", Type::Long), col("FInheritable", Type::YesNo), col("ObjectId", Type::Long),
                      col("SID", Type::Binary, 255)},
                     {IndexDef{QStringLiteral("ObjectId"), {QStringLiteral("ObjectId")}, false, false}}},
               true);
    d->declare(TableDef{QStringLiteral("MSysQueries"),
                     {col("Attribute", Type::Byte), col("Expression", Type::Memo), col("Flag", Type::Integer),
                      col("LvExtra", Type::Ole), col("Name1", Type::Memo), col("Name2", Type::Memo),
                      col("ObjectId", Type::Long), col("Order", Type::Binary, 255)},
                     {IndexDef{QStringLiteral("ObjectIdAttribute"),
                            {QStringLiteral("ObjectId"), QStringLiteral("Attribute")}, false, false}}},
               true);
    d->declare(TableDef{QStringLiteral("MSysRelationships"),
                     {col("ccolumn", Type::Long), col("grbit", Type::Long), col("icolumn", Type::Long),
                      col("szColumn", Type::Text, 64), col("szObject", Type::Text, 64),
                      col("szReferencedColumn", Type::Text, 64), col("szReferencedObject", Type::Text, 64),
                      col("szRelationship", Type::Text, 64)},
                     {}},
               true);
}

Writer::~Writer()
{
    // Unfinished, the work file goes with its writer; the path keeps what it held.
    d->file.close();
}

std::optional<QByteArray> textIndexKey(const QString& text)
{
    return writing::generalTextKey(text);
}

// A leading U+FEFF is stored as the bytes FF FE, the very mark of the compressed form, so such a
// text can only be kept compressed. There a 0 byte where a character starts switches the run's
// width, so a character whose low byte is 0 cannot be written: U+FEFF then U+0100 (bytes 00 01)
// gives false, U+FEFF then "A" gives true, and U+0100 alone is plain and gives true.
bool textHasForm(const QString& text)
{
    if (text.isEmpty() || text.front() != QChar(0xfeff)) return true;
    return std::none_of(text.begin(), text.end(), [](QChar c) { return (c.unicode() & 0xff) == 0; });
}

// The number returned is the one addRow() and rowCount() take. The system tables went through
// declare() earlier, so keep it and do not count from 0.
int Writer::addTable(const TableDef& table)
{
    // The prefix is matched in any case, so "msysNotes" is refused too.
    if (table.name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
        throw Error(err::InvalidArgument, QStringLiteral("'%1' is the name of a system table.").arg(table.name));
    // The catalogue's index over the names is how the engine finds a table: it must hold every name
    // under the engine's own key.
    if (!writing::generalTextKey(table.name))
        throw Error(err::InvalidArgument,
                    QStringLiteral("'%1' cannot name a table of this file: the file's catalogue cannot sort "
                                   "one of its characters.")
                        .arg(table.name));
    return d->declare(table, false);
}

RowResult Writer::addRow(int table, const std::vector<QVariant>& values)
{
    return d->add(table, values);
}

std::vector<LeftOutIndex> Writer::leftOutIndexes() const
{
    std::vector<LeftOutIndex> out;
    for (const writing::TableInfo& t : d->tables)
        for (const writing::IndexInfo& ix : t.indexes)
            if (ix.leftOut) out.push_back(*ix.leftOut);
    return out;
}

// An unknown number throws std::out_of_range from at(), and so does a negative one, which the cast
// turns into a huge index.
long long Writer::rowCount(int table) const
{
    return d->tables.at(size_t(table)).rows;
}

void Writer::finish()
{
    Impl& w = *d;
    w.addCatalogueRows();
    w.finishAll();
    w.writeIndexes();
    w.writeDefinitions();
    w.header();

    // Bytes still in QFile's buffer reach the disk here, so a full disk may show only now.
    // Throwing before work->finish() leaves the path's old content in place.
    if (!w.file.flush())
        throw Error(err::DiskFull, QStringLiteral("Cannot write '%1': %2").arg(w.temp, w.file.errorString()));
    w.file.close();
    w.work->finish();
    // Set last, so that a throw in any step above leaves it unset.
    w.finished = true;
}

} // namespace kx::jet
