#pragma once

#include "data/catalogue.h"

#include <QSet>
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

// A report file's text with CR LF line ends, as the defaults are installed, and its SHA-256 in hex.
QByteArray installedForm(const QByteArray& text);
QString reportDigest(const QByteArray& text);
// Every version of every default definition the program has installed, each "name<TAB>digest" with
// the name in lower case.
const QSet<QString>& shippedReportVersions();

// The defaults a data folder lacks, and those it holds in an earlier form the program installed (not
// changed at the site, but no longer the program's default): offered in place of the old.
struct ReportRefresh {
    QStringList missing;
    QStringList outdated; // the data folder's own names
};
ReportRefresh reportRefresh(const Catalogue& c, const QString& dataFolder,
                            const QSet<QString>& earlier = shippedReportVersions());
// Writes the current defaults over the data folder's files of those names, each whole or not at all.
void replaceReports(const Catalogue& c, const QString& dataFolder, const QStringList& names);
// One digest of the set of current defaults: the offer is made once for each set.
QString defaultsDigest(const Catalogue& c);

} // namespace kx::data
