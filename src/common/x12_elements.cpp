/*
 * Reduces a decimal text to an undelimited, zero-padded element.
 */
#include "common/x12_elements.h"

namespace kx::common
{

QString x12Numeric(const QString& text, int length)
{
    QString t = text;
    t.remove(u'.');
    t.remove(u' ');
    const bool negative = t.startsWith(u'-');
    if (negative) t.remove(0, 1);
    // The minus is not counted: "-12.5" with length 6 gives "-000125".
    if (t.size() < length) t.prepend(QString(length - t.size(), u'0'));
    return negative ? u'-' + t : t;
}

} // namespace kx::common
