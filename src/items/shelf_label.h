#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kx
{
struct Settings;
}

namespace kx::items
{

// The EPL2 command stream of one shelf label, byte for byte as the label printer takes it: a blank
// line, the set-up lines, the five fields of the layout (1: zero-padded item number and wide margins;
// anything else: the second layout) and "P1", every line ending CR LF. Every quote and backslash of a
// quoted field is escaped, the company name's too.
QByteArray shelfLabelStream(int layout, std::int32_t itemNumber, const QString& description,
                            const QString& packText, const QString& companyName);

// A stream of printer codes for the workstation's raw label target: the port the label printer hangs
// on and the bytes it takes unchanged. The devices live above the item master, so the item screen
// hands the job to whoever registered `rawLabelTarget` (a typed window answering true once sent) and
// hears of a failure as the kx::Error it throws.
struct RawLabelJob {
    QString port;
    QByteArray bytes;
};
inline const QString rawLabelTarget = QStringLiteral("rawLabelTarget");

// The shelf label of an item as the workstation prints it: its layout option and the company name.
RawLabelJob shelfLabelJob(const Settings& settings, std::int32_t itemNumber, const QString& description,
                          const QString& packText);

} // namespace kx::items
