#pragma once

#include <QString>

namespace kx
{
class Session;
}

namespace kx::filings
{

enum class FloridaList { Codes, Customers, Duplicates };

QString floridaListFile(FloridaList list);
// The range text of the customer lists printed from the Reports menu.
QString floridaLastFileRange();
// The range text of the list printed after a run: the date boxes as typed.
QString floridaRunRange(const QString& startText, const QString& endText);

// Prints one list of the data folder's definitions; the customer lists get the formulas `summary`
// ("summary=1" or "summary=0") and `dateSelect`, and the duplicates list the shared licences of the
// Florida database at floridaDb as its selection. A failure is told in the print error box.
void printFloridaList(Session& session, const QString& floridaDb, FloridaList list, bool summary = false,
                      const QString& dateSelect = {});

// After a run: "Print Customer List From File ?" and, on Yes, summary (OK) or detail (Cancel).
void offerFloridaCustomerList(Session& session, const QString& floridaDb, const QString& startText,
                              const QString& endText);

} // namespace kx::filings
