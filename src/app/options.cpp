#include "app/options.h"

#include "platform/error.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace kx::app
{

namespace
{

template <typename T> T startValue(const OptionEntry& e, const Settings& s, const QDate& today)
{
    if constexpr (std::is_same_v<T, QString>) {
        return e.startFrom == StartFrom::DataFolder ? s.dataFolder : e.start.toString();
    } else if constexpr (std::is_same_v<T, QDate>) {
        if (e.startFrom == StartFrom::Today) return today;
        if (e.startFrom == StartFrom::TodayMinus30Days) return today.addDays(-30);
        return e.start.toDate();
    } else if constexpr (std::is_same_v<T, bool>) {
        return e.start.toBool();
    } else if constexpr (std::is_same_v<T, Currency>) {
        return Currency::fromDouble(e.start.toDouble());
    } else if constexpr (std::is_same_v<T, double>) {
        return e.start.toDouble();
    } else {
        return static_cast<T>(e.start.toLongLong());
    }
}

std::pair<std::vector<OptionEntry>::const_iterator, std::vector<OptionEntry>::const_iterator>
entriesOf(qint64 id)
{
    const auto& all = optionCatalogue();
    const auto lower = std::lower_bound(all.begin(), all.end(), id,
                                        [](const OptionEntry& e, qint64 key) { return e.id < key; });
    auto upper = lower;
    while (upper != all.end() && upper->id == id)
        ++upper;
    return {lower, upper};
}

// The row's number compared as a number; nullopt for a null or fractional one, which no rule matches.
std::optional<qint64> rowId(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::floor(d)) return std::nullopt;
    return static_cast<qint64>(d);
}

} // namespace

void assignOptionDefaults(Settings& s, const QDate& today)
{
    for (const OptionEntry& e : optionCatalogue()) {
        if (e.startFrom == StartFrom::FlagFile) continue;
        std::visit(
            [&](auto m) {
                if constexpr (!std::is_same_v<decltype(m), std::monostate>) {
                    using T = std::remove_cvref_t<decltype(s.*m)>;
                    s.*m = startValue<T>(e, s, today);
                }
            },
            e.member);
    }
}

void applyOptionRow(qint64 id, const QVariant& value, OptionContext& c)
{
    const auto [first, last] = entriesOf(id);
    for (auto e = first; e != last; ++e) {
        if (e->form == ValueForm::ByRow) continue;
        if (e->form == ValueForm::Rule)
            e->rule(c, value);
        else if (applyValueForm(*e, value, c.s) && e->rule)
            e->rule(c, value);
    }
}

std::vector<OptionProblem> loadOptionRows(db::Database& main, Settings& s, MenuState& menu,
                                          const QDate& today)
{
    OptionContext c{s, menu, today};
    std::vector<OptionProblem> problems;
    // Ascending numbers, so the rows that read settings of other rows (5123, 5148) come out the same
    // at every start.
    db::Statement rows(
        main, QStringLiteral("SELECT ID_Number, Option_Value FROM Options_Other ORDER BY ID_Number"));
    rows.exec();
    while (rows.next()) {
        const auto id = rowId(rows.value(QStringLiteral("ID_Number")));
        if (!id) continue;
        const QVariant value = rows.value(QStringLiteral("Option_Value"));
        try {
            applyOptionRow(*id, value, c);
        } catch (const Error& e) {
            problems.push_back({*id, value, e.description()});
        }
    }
    return problems;
}

QString optionProblemsTitle()
{
    return QStringLiteral("Option Values");
}

QString optionProblemsText(const std::vector<OptionProblem>& problems)
{
    QString text = QStringLiteral("These options hold values that cannot be used. Their settings keep their "
                                  "defaults until the values are corrected:\r\n");
    for (const OptionProblem& p : problems) {
        const QString shown = p.value.isNull() ? QStringLiteral("(no value)")
                                               : QLatin1Char('"') + p.value.toString() + QLatin1Char('"');
        text += QStringLiteral("\r\nOption %1: %2 (%3)").arg(p.id).arg(shown, p.reason);
    }
    return text;
}

} // namespace kx::app
