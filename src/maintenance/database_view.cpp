#include "maintenance/database_view.h"

#include "common/text.h"
#include "maintenance/db_tools.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "session/session.h"

#include <QRegularExpression>

#include <algorithm>

namespace kx::maintenance
{

namespace
{

QString firstWord(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("^\\s*([A-Za-z]+)"));
    const auto m = word.match(text);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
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
    if (!decision.severalStatements) return invalid;
    return invalid + QStringLiteral("\r\n\r\nOnly one statement can be run at a time: the text holds another "
                                    "after its first \";\".");
}

QueryDecision decideQuery(const QString& text, bool loadedFromFile)
{
    const QString keyword = firstWord(text);
    if (!singleStatement(text)) return {QueryDecision::Kind::Refuse, keyword, true};
    if (keyword == QLatin1String("SELECT")) return {QueryDecision::Kind::Show, keyword};
    if (loadedFromFile && !keyword.isEmpty()) return {QueryDecision::Kind::AskThenRun, keyword};
    return {QueryDecision::Kind::Refuse, keyword};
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

int exportQuery(db::Database& db, const QString& select, const QString& path, const OutputOptions& options,
                bool lookup, const std::function<bool()>& keepWaiting)
{
    // The file is made anew at once and the lines go into it a slice at a time, so that the rows are
    // never all held; a failure part-way leaves those written.
    files::writeLinesAsNamed(path, {});
    QStringList lines;
    int written = 0;
    const auto save = [&] {
        if (!lines.isEmpty()) files::appendLinesAsNamed(path, lines);
        lines.clear();
    };
    try {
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
                    fields << (lookup ? common::commaToDot(value::requireText(v).trimmed()) : value::toText(v).trimmed());
                else
                    fields << value::toText(v);
            }
            lines << fields.join(delimiter);
            ++written;
            if (lines.size() >= 2000) save();
        }
    } catch (const Error&) {
        save();
        throw;
    }
    save();
    return written;
}

LoadedQuery loadQueryFile(const QString& path)
{
    LoadedQuery out;
    const QString text = files::readTextAsNamed(path);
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

QueryResultModel::QueryResultModel(Session& session, const QString& select, std::function<bool()> keepWaiting,
                                   QObject* parent)
    : QAbstractTableModel(parent), m_session(session)
{
    const QString text = isoDateLiterals(select.trimmed());
    m_db = session.readerDb();
    m_rows =
        std::make_unique<db::ReadOnlyQuery>(*m_db, text, db::ReadOnlyQuery::Options{std::move(keepWaiting)});
    for (const db::ResultColumn& c : m_rows->columns())
        m_columns << c.name;
    fetch(pageSize, false);
    knowEditing();
}

// A cell can be changed only where its column is a plain column of a table of the database, and
// only when every such column is of one table whose key fields are all among them: the row's key is
// then read from those columns' own fields, whatever the result calls them.
void QueryResultModel::knowEditing()
{
    const std::vector<db::ResultColumn>& columns = m_rows->columns();
    QString table;
    for (const db::ResultColumn& c : columns) {
        if (c.table.isEmpty()) continue;
        if (table.isEmpty())
            table = c.table;
        else if (table.compare(c.table, Qt::CaseInsensitive) != 0)
            return;
    }
    if (table.isEmpty()) return;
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
    if (m_fetching) return;
    m_fetching = true;
    struct Done {
        QueryResultModel& m;
        ~Done()
        {
            m.m_fetching = false;
            if (m.afterFetch) m.afterFetch();
        }
    } done{*this};
    std::vector<QVariantList> page;
    while (!m_done && static_cast<int>(page.size()) < count) {
        if (!m_rows->next()) {
            m_done = true;
            m_rows->finish(); // no read lock nor connection stays behind once the result is all in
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
    const QVariant stored = value.toString().isEmpty() ? QVariant() : value;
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
                              db::Row{{field, stored}});
        } catch (const db::ChangedElsewhere&) {
            throw rowChanged();
        }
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
    // Asked by the grid as it scrolls: a failure ends the reading here and is told, the rows read
    // stay shown.
    try {
        fetch(pageSize, true);
    } catch (const Error& e) {
        m_done = true;
        m_rows->finish();
        if (onError && e.number() != db::queryCancelled().number()) onError(e);
    }
}

} // namespace kx::maintenance
