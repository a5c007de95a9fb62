#pragma once

#include "data/catalogue.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kx
{
class Interaction;
}

// Picker information: the pickers of the picker log database and the picking errors entered on its
// rows (the rows themselves are added by posting).
namespace kx::picking
{

inline QString pickLogDbName()
{
    return QStringLiteral("pickLog.mdb");
}
// pickers: Picker_ID and Picker_Name.
db::TableDef pickersTableDef();

// The log row last found by "GO".
struct PickLogEntry {
    long invoice = 0;
    long order = 0;
    long linesPicked = 0;
    QStringList info; // the three information lines
    QString errors;   // the errors field: the row's errors, or empty for 0
};

// GO: the first row of that invoice (or order) number, with its customer's name from the main
// database. Refusals are told and give nothing.
std::optional<PickLogEntry> findPickLog(db::Database& log, db::Database& main, Interaction& ui,
                                        const QString& number, bool byInvoice);

// Update: the errors stored on the row's invoice and order; false after a refusal, which is told.
bool storePickErrors(db::Database& log, Interaction& ui, const PickLogEntry& entry, const QString& errors);

// The pick-error report's first formula and record selection for a date range.
QString pickErrorRangeText(const QDate& start, const QDate& end);
QString pickErrorSelection(const QDate& start, const QDate& end);

} // namespace kx::picking
