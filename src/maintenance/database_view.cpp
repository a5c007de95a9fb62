#include "maintenance/database_view.h"

#include "common/text.h"
#include "maintenance/db_tools.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "session/session.h"

#include <algorithm>

namespace kx::maintenance
{

namespace
{

// The statement's first word after blanks and comments, in capitals, as both engines read it; empty
// when they read it otherwise (a comment one of them ends sooner).
QString firstWord(const QString& text)
{
    const auto first = [&](db::SqlDialect dialect) {
        const std::vector<db::SqlWord> words = db::sqlWords(text, dialect);
        if (words.empty() || words.front().quoted) return QString();
        return words.front().text.toUpper();
    };
    const QString word = first(db::SqlDialect::Sqlite);
    return word == first(db::SqlDialect::Server) ? word : QString();
}

// A SELECT that names INTO outside its subqueries makes a table (on a server; SQLite takes none).
bool selectInto(const QString& text)
{
    for (const db::SqlDialect dialect : {db::SqlDialect::Sqlite, db::SqlDialect::Server})
        for (const db::SqlWord& w : db::sqlWords(text, dialect))
            if (!w.quoted && w.depth == 0 && w.text.compare(QLatin1String("INTO"), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

QString lookupMarker()
{
    return QStringLiteral("METROLOGIC LOOKUP");
}

} // namespace

QStringList viewTables(db::Database& db)
{
    QStringList out;
    for (const QString& t : db.tables())
        if (!t.toUpper().startsWith(QLatin1String("MSYS"))) out << t;
    return out;
}

QString refusalText(const QueryDecision& decision)
{
    const QString invalid = QStringLiteral("Invalid 'Select' Query");
    switch (decision.reason) {
    case QueryDecision::Reason::None:
        break;
    case QueryDecision::Reason::SeveralStatements:
        return invalid + QStringLiteral("\r\n\r\nOnly one statement can be run at a time: the text holds "
                                        "another after its first \";\".");
    case QueryDecision::Reason::With:
        return invalid +
               QStringLiteral("\r\n\r\nA query that begins with WITH is not run here. Begin it with "
                              "SELECT and put the WITH in a subquery, for example: SELECT * FROM "
                              "(WITH t AS (SELECT ...) SELECT * FROM t) AS q");
    case QueryDecision::Reason::SelectInto:
        return invalid +
               QStringLiteral("\r\n\r\nSELECT ... INTO makes a table, which the Database View does "
                              "not do. Leave out INTO and its table name to see the rows; \"Save As\" "
                              "writes them to a file.");
    }
    return invalid;
}

QueryDecision decideQuery(const QString& text, bool loadedFromFile)
{
    using K = QueryDecision::Kind;
    using R = QueryDecision::Reason;
    const QString keyword = firstWord(text);
    if (!singleStatement(text)) return {K::Refuse, keyword, R::SeveralStatements};
    if (keyword == QLatin1String("SELECT")) {
        if (selectInto(text)) return {K::Refuse, keyword, R::SelectInto};
        return {K::Show, keyword};
    }
    if (loadedFromFile && !keyword.isEmpty()) return {K::AskThenRun, keyword};
    if (keyword == QLatin1String("WITH")) return {K::Refuse, keyword, R::With};
    return {K::Refuse, keyword};
}

void runLoadedQuery(Session& session, const QString& text)
{
    executeStatement(session, text);
    session.interaction().message(QStringLiteral("Processing Complete."), QStringLiteral("Run Query"));
}

QString lookupKey(const QVariant& value)
{
    if (value.isNull()) return QString(15, QLatin1Char(' '));
    QString key = value::toText(value);
    if (key.size() == 11)
        key.prepend(QLatin1Char('0'));
    else if (key.size() < 10)
        key = common::zeroPadLeft(key, 10);
    return common::padRight(key, 15);
}

int exportQuery(db::Database& db, const QString& select, const files::OpenFolder& folder, const QString& name,
                const OutputOptions& options, bool lookup, const std::function<bool()>& keepWaiting)
{
    // The lines go to the work file a slice at a time, so that the rows are never all held; the file
    // takes its name only when they are all in, so a stopped or failed export is never taken for a
    // whole one (the work file goes with the writer).
    files::FileWriter file(folder, name, folder.newFileMode());
    QStringList lines;
    int written = 0;
    const auto save = [&] {
        if (!lines.isEmpty()) file.write(files::lineBytes(lines));
        lines.clear();
    };
    db::ReadOnlyQuery rows(db, isoDateLiterals(select.trimmed()), {keepWaiting});
    const QString delimiter = lookup ? QStringLiteral(",") : options.delimiter;
    bool first = true;
    while (rows.next()) {
        const db::Row r = rows.row();
        if (first && options.fieldNames) lines << r.names().join(options.delimiter);
        first = false;
        QStringList fields;
        for (int i = 0; i < r.size(); ++i) {
            const QVariant v = r.values().at(i);
            if (i == 0)
                fields << (lookup ? lookupKey(v) : value::toText(v));
            else if (i == 1)
                fields << (lookup ? common::commaToDot(value::requireText(v).trimmed())
                                  : value::toText(v).trimmed());
            else
                fields << value::toText(v);
        }
        lines << fields.join(delimiter);
        ++written;
        if (lines.size() >= 2000) save();
    }
    save();
    file.finish();
    return written;
}

LoadedQuery loadQueryFile(const QString& path, const QString& root)
{
    LoadedQuery out;
    const QString text = files::readText(path, root);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line == lookupMarker())
            out.lookup = true;
        else
            out.text += line;
    }
    return out;
}

void saveQueryFile(const QString& path, const QString& text, bool lookup)
{
    QStringList lines;
    if (lookup) lines << lookupMarker();
    lines << text;
    files::writeLinesAsNamed(path, lines);
}

QueryResultModel::QueryResultModel(Session& session, const QString& select, db::ReadOnlyQueryOptions options,
                                   QObject* parent)
    : QAbstractTableModel(parent), m_session(session)
{
    const QString text = isoDateLiterals(select.trimmed());
    const int holdLimitMs = options.holdLimitMs;
    m_db = session.readerDb();
    m_rows = std::make_unique<db::ReadOnlyQuery>(*m_db, text, std::move(options));
    m_origins = m_rows->columns();
    for (const db::ResultColumn& c : m_origins)
        m_columns << c.name;
    fetch(pageSize, false);
    knowEditing(text);
    // A result left part-read holds the engine's snapshot (and on a server a transaction that locks
    // every table read): it is let go once nothing has read it for the hold limit.
    if (!m_done && holdLimitMs > 0) {
        m_hold = new QTimer(this);
        m_hold->setSingleShot(true);
        m_hold->setInterval(holdLimitMs);
        connect(m_hold, &QTimer::timeout, this, [this] { letGo(); });
        m_hold->start();
    }
}

void QueryResultModel::letGo()
{
    if (m_done) return;
    if (m_fetching) {
        m_letGoAsked = true;
        return;
    }
    endReading(Reading::LetGo);
}

void QueryResultModel::endReading(Reading how)
{
    if (m_done && m_reading != Reading::Open) return;
    m_done = true;
    m_reading = how;
    if (m_hold) m_hold->stop();
    m_rows->finish(); // no read lock, transaction nor connection stays behind
    if (how != Reading::AllIn && onReadingEnded) onReadingEnded();
}

namespace
{
// How many times the text names the table, outside quotes and comments and outside the subqueries
// that only tell which rows, but as a column's qualifier; as either engine reads the text, the larger.
int placesRead(const QString& text, const QString& table)
{
    int most = 0;
    for (const db::SqlDialect dialect : {db::SqlDialect::Sqlite, db::SqlDialect::Server}) {
        int n = 0;
        for (const db::SqlWord& w : db::sqlWords(text, dialect))
            if (!w.filtering && !w.qualifies && w.text.compare(table, Qt::CaseInsensitive) == 0) ++n;
        most = std::max(most, n);
    }
    return most;
}

} // namespace

// A cell can be changed only where its column is a plain column of a table of the database, and
// only when every such column is of one table whose key fields are all among them: the row's key is
// then read from those columns' own fields, whatever the result calls them. The key and the value
// are of one row only when the text reads the table in one place: a table joined with itself, or
// read again in a subquery that gives a column, gives a value of another row beside a key.
void QueryResultModel::knowEditing(const QString& text)
{
    const std::vector<db::ResultColumn>& columns = m_origins;
    QString table;
    for (const db::ResultColumn& c : columns) {
        if (c.table.isEmpty()) continue;
        if (table.isEmpty())
            table = c.table;
        else if (table.compare(c.table, Qt::CaseInsensitive) != 0)
            return;
    }
    if (table.isEmpty()) return;
    if (placesRead(text, table) != 1) return;
    std::vector<int> keyColumns;
    QStringList keyFields;
    for (const db::IndexDef& index : m_db->indexes(table)) {
        if (!index.primary) continue;
        for (const QString& f : index.fields) {
            const auto at = std::find_if(columns.begin(), columns.end(), [&](const db::ResultColumn& c) {
                return !c.table.isEmpty() && c.field.compare(f, Qt::CaseInsensitive) == 0;
            });
            if (at == columns.end()) return;
            keyColumns.push_back(static_cast<int>(at - columns.begin()));
            keyFields << f;
        }
    }
    if (keyFields.isEmpty()) return;
    m_table = table;
    m_keyFields = keyFields;
    m_keyColumns = keyColumns;
}

QueryResultModel::~QueryResultModel()
{
    m_rows.reset();
}

void QueryResultModel::fetch(int count, bool announce)
{
    if (m_fetching || m_done) return;
    m_fetching = true;
    struct Done {
        QueryResultModel& m;
        ~Done()
        {
            m.m_fetching = false;
            if (m.m_letGoAsked && !m.m_done) m.endReading(Reading::LetGo);
            if (m.m_hold && !m.m_done) m.m_hold->start();
            if (m.afterFetch) m.afterFetch();
        }
    } done{*this};
    std::vector<QVariantList> page;
    while (!m_done && static_cast<int>(page.size()) < count) {
        if (!m_rows->next()) {
            endReading(Reading::AllIn);
            break;
        }
        page.push_back(m_rows->row().values());
    }
    if (page.empty()) return;
    const int first = static_cast<int>(m_values.size());
    if (announce) beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    for (auto& p : page)
        m_values.push_back(std::move(p));
    if (announce) endInsertRows();
}

int QueryResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_values.size());
}

int QueryResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant QueryResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return value::toText(m_values.at(index.row()).value(index.column()));
}

QVariant QueryResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return m_columns.value(section);
    return section + 1;
}

Qt::ItemFlags QueryResultModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editing && cellEditable(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool QueryResultModel::cellEditable(int column) const
{
    if (!editable() || column < 0 || column >= static_cast<int>(m_rows->columns().size())) return false;
    return m_rows->columns()[static_cast<std::size_t>(column)].table.compare(m_table, Qt::CaseInsensitive) ==
           0;
}

Error QueryResultModel::rowChanged()
{
    return Error(3197, QStringLiteral("The data has been changed. Another user edited this record and saved "
                                      "the changes, or the row shown is not as stored: run the query again "
                                      "before changing it."));
}

bool QueryResultModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !m_editing || !index.isValid() || !cellEditable(index.column())) return false;
    const std::vector<db::ResultColumn>& columns = m_rows->columns();
    const QVariantList& row = m_values.at(index.row());
    db::Row key;
    QStringList keyText;
    for (qsizetype i = 0; i < m_keyFields.size(); ++i) {
        const QVariant& v = row.value(m_keyColumns[static_cast<std::size_t>(i)]);
        key.set(m_keyFields[i], v);
        keyText << value::toText(v);
    }
    const QVariant typed = value.toString().isEmpty() ? QVariant() : value;
    QVariant stored = typed;
    try {
        db::Database& main = m_session.mainDb();
        const db::RecordLock lock = main.lockRecord(m_table, keyText.join(QLatin1Char('|')));
        db::Transaction tx(main);
        // The row as stored must still be the row shown, in every field of the table the grid shows:
        // another workstation's change is never written over unseen, nor a value read from another
        // row of the table (a join of the table with itself) written into this one.
        QStringList shown;
        std::vector<int> shownColumns;
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].table.compare(m_table, Qt::CaseInsensitive) == 0) {
                shown << db::Database::quoteName(columns[c].field);
                shownColumns.push_back(static_cast<int>(c));
            }
        QStringList where;
        db::Params params;
        for (qsizetype i = 0; i < m_keyFields.size(); ++i) {
            const QString mark = QStringLiteral(":k%1").arg(i);
            where << db::Database::quoteName(m_keyFields[i]) + QStringLiteral(" = ") + mark;
            params.emplace_back(mark, row.value(m_keyColumns[static_cast<std::size_t>(i)]));
        }
        const auto current =
            main.first(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                           .arg(shown.join(QStringLiteral(", ")), db::Database::quoteName(m_table),
                                where.join(QStringLiteral(" AND "))),
                       params);
        if (!current) throw rowChanged();
        for (std::size_t i = 0; i < shownColumns.size(); ++i)
            if (value::toText(current->values().at(static_cast<int>(i))) !=
                value::toText(row.value(shownColumns[i])))
                throw rowChanged();
        // And only while the cell still holds it as the change is written: another workstation that
        // stores between the look above and this write is not written over either.
        const QString& field = columns[static_cast<std::size_t>(index.column())].field;
        try {
            main.updateAsRead(m_table, key, db::Row{{field, row.value(index.column())}},
                              db::Row{{field, typed}});
        } catch (const db::ChangedElsewhere&) {
            throw rowChanged();
        }
        // The row shows, and the next change compares with, what the field holds now (a Currency to
        // its four places), not what was typed.
        if (const auto now =
                main.first(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                               .arg(db::Database::quoteName(field), db::Database::quoteName(m_table),
                                    where.join(QStringLiteral(" AND "))),
                           params))
            stored = now->values().value(0);
        tx.commit();
    } catch (const Error& e) {
        if (onError) onError(e);
        return false;
    }
    // Every cell of the same field in this row shows the new value.
    const QString field = columns[static_cast<std::size_t>(index.column())].field;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].table.compare(m_table, Qt::CaseInsensitive) == 0 &&
            columns[c].field.compare(field, Qt::CaseInsensitive) == 0) {
            m_values[index.row()][static_cast<int>(c)] = stored;
            emit dataChanged(this->index(index.row(), static_cast<int>(c)),
                             this->index(index.row(), static_cast<int>(c)));
        }
    return true;
}

bool QueryResultModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_done && !m_fetching;
}

void QueryResultModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid()) return;
    // Asked by the grid as it scrolls: a failure or a stop ends the reading here, the rows read stay
    // shown; a failure is told.
    try {
        fetch(pageSize, true);
    } catch (const Error& e) {
        m_fetching = false;
        const bool cancelled = e.number() == db::queryCancelled().number();
        const bool letGo = m_rows->letGo();
        endReading(cancelled ? Reading::Stopped : letGo ? Reading::LetGo : Reading::Failed);
        if (onError && !cancelled && !letGo) onError(e);
    }
}

} // namespace kx::maintenance
