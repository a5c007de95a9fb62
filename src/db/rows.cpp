#include "db/db.h"

#include "db/rows_p.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace kx::db {

using namespace detail;

namespace {

// The names of rows written out in the code ({{"Item_Number", n}, ...}), kept per thread for the lists
// seen last: a loop that makes row after row of the same fields makes their names once, and the rows
// share them as the rows of one result do. Nothing when the list gives a name twice.
std::shared_ptr<detail::RowColumns> namesOfList(std::initializer_list<std::pair<QString, QVariant>> values)
{
    thread_local std::array<std::shared_ptr<detail::RowColumns>, 64> recent;
    const QString& first = values.begin()->first;
    const auto slot = static_cast<std::size_t>(
        ((reinterpret_cast<std::uintptr_t>(first.constData()) >> 4) ^ values.size()) & (recent.size() - 1));
    std::shared_ptr<detail::RowColumns>& kept = recent[slot];
    if (kept && kept->names.size() == static_cast<qsizetype>(values.size())) {
        qsizetype i = 0;
        bool same = true;
        for (const auto& [n, v] : values) {
            const QString& k = kept->names[i++];
            const auto bytes = static_cast<std::size_t>(n.size()) * sizeof(QChar);
            if (k.size() != n.size() ||
                (k.constData() != n.constData() && std::memcmp(k.constData(), n.constData(), bytes) != 0)) {
                same = false;
                break;
            }
        }
        if (same) return kept;
    }
    auto made = std::make_shared<detail::RowColumns>();
    made->reserve(static_cast<qsizetype>(values.size()));
    for (const auto& [n, v] : values) {
        const quint32 h = detail::RowColumns::hashOf(n);
        if (made->find(QStringView(n), h) >= 0) return nullptr;
        made->add(n, h, true);
    }
    kept = made;
    return made;
}

} // namespace

Row::Row(std::initializer_list<std::pair<QString, QVariant>> values)
{
    if (values.size() == 0) return;
    m_values.reserve(static_cast<qsizetype>(values.size()));
    if ((m_columns = namesOfList(values))) {
        for (const auto& [n, v] : values) m_values.append(v);
        return;
    }
    // A name given twice keeps its first place and takes the later value, as set() does.
    for (const auto& [n, v] : values) set(n, v);
}

Row::Row(std::shared_ptr<detail::RowColumns> columns, QVariantList&& values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
}

const QStringList& Row::names() const
{
    static const QStringList none;
    return m_columns ? m_columns->names : none;
}

int Row::indexOf(const QString& name) const
{
    return m_columns ? m_columns->find(QStringView(name), detail::RowColumns::hashOf(name)) : -1;
}

int Row::indexOf(QLatin1String name) const
{
    return m_columns ? m_columns->find(name, detail::RowColumns::hashOf(name)) : -1;
}

QVariant Row::value(QLatin1String name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    return m_values[i];
}

QVariant Row::value(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0) throw Error(err::ItemNotFound, QStringLiteral("Item not found in this collection: %1").arg(name));
    return m_values[i];
}

void Row::set(const QString& name, const QVariant& value)
{
    const quint32 h = detail::RowColumns::hashOf(name);
    if (m_columns) {
        if (const int i = m_columns->find(QStringView(name), h); i >= 0) {
            m_values[i] = value;
            return;
        }
        // The names of a result are shared by its rows: this row takes its own before it adds one.
        if (m_columns.use_count() > 1) m_columns = std::make_shared<detail::RowColumns>(*m_columns);
    } else {
        m_columns = std::make_shared<detail::RowColumns>();
    }
    m_columns->add(name, h, true);
    m_values << value;
}

RowNames::RowNames(const QStringList& names) : m_columns(detail::RowColumns::of(names)) {}

Row RowNames::row(QVariantList values) const
{
    if (values.size() != m_columns->names.size())
        throw Error(err::InvalidArgument,
                    QStringLiteral("Invalid procedure call or argument: %1 values for %2 fields.")
                        .arg(values.size())
                        .arg(m_columns->names.size()));
    return Row(m_columns, std::move(values));
}

int RowNames::size() const { return static_cast<int>(m_columns->names.size()); }

} // namespace kx::db
