#include "platform/currency.h"

#include <charconv>
#include <cmath>

namespace kx {

double decimal15(double value)
{
    char buf[32];
    const auto printed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    double result = value;
    std::from_chars(buf, printed.ptr, result);
    return result;
}

Currency Currency::fromDouble(double value)
{
    // Go through 15 significant digits first so 1.005 counts as 1.005, not 1.00499999.
    return fromRaw(static_cast<std::int64_t>(std::llround(decimal15(value * Scale))));
}

Currency Currency::fromVariant(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return {};
    if (value.typeId() == QMetaType::QString) {
        if (auto c = parse(value.toString())) return *c;
        return {};
    }
    return fromDouble(value.toDouble());
}

std::optional<Currency> Currency::parse(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return fromDouble(d);
}

QString Currency::toString(int decimals) const
{
    std::int64_t div = 1;
    for (int i = decimals; i < 4; ++i) div *= 10;
    std::int64_t v = m_raw;
    const bool neg = v < 0;
    if (neg) v = -v;
    v = (v + div / 2) / div;
    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    QString s = QString::number(v / unit);
    if (decimals > 0) s += QLatin1Char('.') + QString::number(v % unit).rightJustified(decimals, '0');
    return neg && v != 0 ? QLatin1Char('-') + s : s;
}

} // namespace kx
