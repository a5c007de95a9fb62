#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace kx::data {

// A report definition file that a new data folder starts with.
struct DefaultReport {
    QString fileName;
    QByteArray text;
};
using ReportLibrary = std::vector<DefaultReport>;

// Every area's default report definitions; kestrix-init installs them into a new data folder.
const ReportLibrary& defaultReports();

// Each area adds its definitions here; defaultReports() calls them once. The texts are resource files
// under src/data/reports/<area>/.
void addSetupReports(ReportLibrary& r);
void addCustomerReports(ReportLibrary& r);

// A definition from the resource files, by area folder and file name.
DefaultReport reportResource(const QString& area, const QString& fileName);

// Writes each default definition that the data folder does not have yet (names matched without regard
// to letter case), with CR LF line ends so that any editor shows it right. An existing file is never
// touched, so a distributor's own version stays. Returns the names written.
QStringList installDefaultReports(const QString& dataFolder);

} // namespace kx::data
