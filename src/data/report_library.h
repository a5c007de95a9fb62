#pragma once

#include "data/catalogue.h"

#include <QString>
#include <QStringList>

namespace kx::data {

// A definition from the resource files, by area folder and file name (each area builds its
// definitions in under /reports/<area>/).
DefaultReport reportResource(const QString& area, const QString& fileName);

// Writes each default definition that the data folder does not have yet (names matched without regard
// to letter case), with CR LF line ends so that any editor shows it right. An existing file is never
// touched, so a distributor's own version stays. Returns the names written.
QStringList installDefaultReports(const Catalogue& c, const QString& dataFolder);

} // namespace kx::data
