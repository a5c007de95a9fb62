#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace kx
{
class Interaction;
class Session;
} // namespace kx

// The picking devices' returns: an order's in-progress (".PND") and return (".RTN") files, and the
// return file applied to the order's lines.
namespace kx::picking
{

// A record cut at its "~": fields 0 to lastField, each as it stands; text after the last "~" and
// fields past lastField are dropped.
QStringList splitEPickRecord(const QString& record, int lastField);

// verifyEPICK_EXISTING: 99 when the order has a return or an in-progress file, else 0. A failure is
// told ("Verify Existing ePick File") and gives 0.
int verifyEPickExisting(Interaction& ui, const QString& ePickPath, std::int32_t order,
                        const QDate& orderDate);

// verifyEPicK_RTN: outside confirmation mode, the first return file of the order (full path) once the
// user accepted to process it. A failure is told ("Verify ePick RTN File") and gives nothing.
std::optional<QString> verifyEPickReturn(Interaction& ui, const QString& ePickPath, std::int32_t order,
                                         const QDate& orderDate, bool confirmationMode);

// The picking totals of a return file, fields 0 to 7 of its TTL01 and TTL02 records; empty when the
// file had none.
struct EPickTotals {
    QStringList section1;
    QStringList section2;
};

// processEPICK_RTN: every line of the order unconfirmed, the returned ones confirmed with their picked
// quantity, the header confirmed, all in one transaction; then the picking log (when it is kept) and
// the return file deleted. Returns the exceptions report; a failure is told ("ePick Processing") and
// leaves the order and the file as they were.
std::optional<QString> processEPickReturn(Session& session, const QString& returnFile, std::int32_t order);

} // namespace kx::picking
