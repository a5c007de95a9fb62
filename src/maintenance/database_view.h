#pragma once

#include "db/db.h"
#include "db/read_only_query.h"
#include "platform/files.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace kx
{
class Session;
}

// The database view: a query tool on the main database. Typed text runs only as one SELECT; a
// statement loaded from a query file runs as an action after its question. Results show in a grid
// that reads its rows as it scrolls and, in edit mode, writes a changed cell through the data layer
// under the row's record lock. Results export to delimited text, or in lookup mode to the handhelds'
// comma-separated lookup file.
namespace kx::maintenance
{

// The main database's tables the view offers, in the database's order, without the engine's own.
QStringList viewTables(db::Database& db);

// What "Execute SQL" does with the text it is given.
struct QueryDecision {
    enum class Kind { Show, Refuse, AskThenRun };
    Kind kind = Kind::Refuse;
    // Why a text is refused, beyond its not being a SELECT.
    enum class Reason { None, SeveralStatements, With, SelectInto };
    QString keyword; // the statement's first word after blanks and comments, in capitals
    Reason reason = Reason::None;
    bool severalStatements() const { return reason == Reason::SeveralStatements; }
};
// A single SELECT is shown (its first word read after blanks and comments); any other text runs only
// when it was loaded from a file (and not edited since), after "OK to execute loaded '<KEYWORD>' query
// ?"; everything else is refused, a typed WITH and a SELECT ... INTO with what to write instead.
QueryDecision decideQuery(const QString& text, bool loadedFromFile);
// The box of a refused text: "Invalid 'Select' Query", and for several statements, a WITH or an INTO
// why and what to write instead.
QString refusalText(const QueryDecision& decision);
inline QString loadedQueryQuestion(const QString& keyword)
{
    return QStringLiteral("OK to execute loaded '%1' query ?").arg(keyword);
}
inline QString loadedQueryTitle(const QString& keyword)
{
    return keyword + QStringLiteral(" Query");
}
// Runs the loaded action in one transaction and says "Processing Complete." titled "Run Query".
void runLoadedQuery(Session& session, const QString& text);

// The output choices of "Output Options".
struct OutputOptions {
    QString delimiter = QStringLiteral("~");
    bool fieldNames = false;
    int special = 0;
};

// The first field of a lookup line: 11 characters get a "0" in front, fewer than 10 are zero-padded to
// 10, then blanks up to 15 (a longer key is written whole); null gives 15 blanks.
QString lookupKey(const QVariant& value);

// Writes the SELECT's rows to the file `name` of the folder, replacing it: the column names first when
// asked (joined by the delimiter chosen), then one line per row. In lookup mode the rows are joined by
// "," and the first two fields written as the lookup wants them. Windows-1252, CR LF. The lines go to a
// work file of the folder, which takes the name only once every row is in: stopped (3059, keepWaiting
// is asked between the rows as the query runs) or failed part-way, it leaves nothing and the name as it
// was, and the failure is thrown. The query runs as the grid's does (db::ReadOnlyQuery). Returns the
// rows written.
int exportQuery(db::Database& db, const QString& select, const files::OpenFolder& folder, const QString& name,
                const OutputOptions& options, bool lookup, const std::function<bool()>& keepWaiting = {});

// A query file: its lines joined; a line "METROLOGIC LOOKUP" switches lookup mode on instead.
struct LoadedQuery {
    QString text;
    bool lookup = false;
};
LoadedQuery loadQueryFile(const QString& path, const QString& root);
void saveQueryFile(const QString& path, const QString& text, bool lookup);

// The rows of a SELECT, read a page at a time as the grid asks for them, over a connection of its own
// (the session's reader connection; on a server one of the query's own besides) that it holds until
// it goes or the rows are all in, and no longer than the hold limit while nothing is read: then the
// rows not read yet are let go (the rows read stay) and reading() says so. The query runs as
// db::ReadOnlyQuery runs it; keepWaiting is asked while the engine works on it and between the rows
// (false stops it, 3059, or stops the reading on). With editing on, a cell can be changed only where
// its column is a plain column of the one table the result's plain columns come from, that table's key
// fields are all among them, and the text reads that table in one place only outside the subqueries
// that only tell which rows (IN, EXISTS), so that the key shown and the value shown come from one row:
// the change goes to that column's own field of the row those key columns name, under the row's record
// lock (3260 when another holds it), and only while the row as stored still holds what the grid shows
// of it (3197); failures go to onError.
class QueryResultModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int pageSize = 200;
    // How the reading of the rows stands.
    enum class Reading { Open, AllIn, Stopped, LetGo, Failed };
    QueryResultModel(Session& session, const QString& select, db::ReadOnlyQueryOptions options = {},
                     QObject* parent = nullptr);
    ~QueryResultModel() override;

    void setEditing(bool on) { m_editing = on; }
    bool editable() const { return !m_keyFields.isEmpty(); }
    bool cellEditable(int column) const;
    std::function<void(const Error&)> onError;
    // After each page read (the window ends its waiting display).
    std::function<void()> afterFetch;
    // When the reading ends before the rows are all in (stopped, let go, failed).
    std::function<void()> onReadingEnded;
    Reading reading() const { return m_reading; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    const QStringList& columns() const { return m_columns; }

private:
    void fetch(int count, bool announce);
    void knowEditing(const QString& text);
    void endReading(Reading how);
    void letGo();
    static Error rowChanged();
    Session& m_session;
    std::shared_ptr<db::Database> m_db;
    std::unique_ptr<db::ReadOnlyQuery> m_rows;
    std::vector<QVariantList> m_values;
    QStringList m_columns;
    std::vector<db::ResultColumn> m_origins;
    bool m_done = false;
    bool m_fetching = false;
    bool m_editing = false;
    bool m_letGoAsked = false;
    Reading m_reading = Reading::Open;
    QTimer* m_hold = nullptr;
    QString m_table;
    QStringList m_keyFields;
    std::vector<int> m_keyColumns; // of each key field
};

} // namespace kx::maintenance
