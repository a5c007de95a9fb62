#include "maintenance/database_view.h"

#include "common/text.h"
#include "maintenance/db_tools.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "session/session.h"

#include <QRegularExpression>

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

// The table a result may be edited in: a SELECT over one table, without joins.
QString singleTable(const QString& select)
{
    static const QRegularExpression from(
        QStringLiteral("^\\s*SELECT\\s+.+?\\s+FROM\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*(?:$|;|WHERE\\s|ORDER\\s)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = from.match(select);
    return m.hasMatch() ? m.captured(1) : QString();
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
                bool lookup)
{
    QStringList lines;
    int written = 0;
    const auto save = [&] { files::writeLines(path, lines); };
    try {
        db::ReadOnlyQuery rows(db, isoDateLiterals(select.trimmed()));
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
    const QString text = files::readText(path);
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
    files::writeLines(path, lines);
}

QueryResultModel::QueryResultModel(Session& session, const QString& select, QObject* parent)
    : QAbstractTableModel(parent), m_session(session)
{
    const QString text = isoDateLiterals(select.trimmed());
    m_db = session.readerDb();
    m_rows = std::make_unique<db::ReadOnlyQuery>(*m_db, text);
    fetch(pageSize, false);
    m_table = singleTable(text);
    if (m_table.isEmpty()) return;
    for (const db::IndexDef& index : m_db->indexes(m_table))
        if (index.primary) {
            for (const QString& f : index.fields) {
                const bool shown = std::any_of(m_columns.begin(), m_columns.end(), [&](const QString& c) {
                    return c.compare(f, Qt::CaseInsensitive) == 0;
                });
                if (!shown) return;
            }
            m_keyFields = index.fields;
        }
}

QueryResultModel::~QueryResultModel()
{
    m_rows.reset();
}

void QueryResultModel::fetch(int count, bool announce)
{
    std::vector<QVariantList> page;
    while (!m_done && static_cast<int>(page.size()) < count) {
        if (!m_rows->next()) {
            m_done = true;
            m_rows->finish(); // no read lock stays behind once the result is all in
            break;
        }
        const db::Row r = m_rows->row();
        if (m_columns.isEmpty()) m_columns = r.names();
        page.push_back(r.values());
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
    if (m_editing && editable()) f |= Qt::ItemIsEditable;
    return f;
}

bool QueryResultModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !m_editing || !editable() || !index.isValid()) return false;
    const QVariantList& row = m_values.at(index.row());
    db::Row key;
    QStringList keyText;
    for (const QString& f : m_keyFields) {
        const int c = static_cast<int>(std::find_if(m_columns.begin(), m_columns.end(), [&](const QString& n) {
                                           return n.compare(f, Qt::CaseInsensitive) == 0;
                                       }) -
                                       m_columns.begin());
        key.set(f, row.value(c));
        keyText << value::toText(row.value(c));
    }
    const QVariant stored = value.toString().isEmpty() ? QVariant() : value;
    try {
        db::Database& main = m_session.mainDb();
        const db::RecordLock lock = main.lockRecord(m_table, keyText.join(QLatin1Char('|')));
        db::Transaction tx(main);
        // Only over what this grid read for the cell: another workstation's change meanwhile is told.
        main.updateAsRead(m_table, key, db::Row{{m_columns.at(index.column()), row.value(index.column())}},
                          db::Row{{m_columns.at(index.column()), stored}});
        tx.commit();
    } catch (const Error& e) {
        if (onError) onError(e);
        return false;
    }
    m_values[index.row()][index.column()] = stored;
    emit dataChanged(index, index);
    return true;
}

bool QueryResultModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_done;
}

void QueryResultModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid()) return;
    fetch(pageSize, true);
}

} // namespace kx::maintenance
