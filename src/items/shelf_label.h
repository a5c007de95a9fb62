#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kx::items
{

// The EPL2 command stream of one shelf label, byte for byte as the label printer takes it: a blank
// line, the set-up lines, the five fields of the layout (1: zero-padded item number and wide margins;
// anything else: the second layout) and "P1", every line ending CR LF. Every quote and backslash of a
// quoted field is escaped, the company name's too.
QByteArray shelfLabelStream(int layout, std::int32_t itemNumber, const QString& description,
                            const QString& packText, const QString& companyName);

} // namespace kx::items
