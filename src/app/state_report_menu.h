#pragma once

#include "manufacturers/quellfrost_file.h"

#include <QString>
#include <QStringList>

namespace kx::app
{

// The state chooser's list, heading first.
QStringList specialReportingChoices();
// The window of the report family that the working code or the chooser's answer names (the first
// matching row wins; any other code, an empty one too, gives the New York window).
QString specialReportingWindow(const QString& workingCode, const QString& choice);
// Whether the state (its two-letter code) has filings of its own under "Special Reporting".
bool hasStateFilings(const QString& state);
// The two-letter codes of the states with filings of their own, in alphabetical order.
QStringList filingStates();

// Where the freezer-sales file goes and whom it comes from, read from a QK code.
using manufacturers::QuellfrostTarget;
using manufacturers::quellfrostTarget;

} // namespace kx::app
