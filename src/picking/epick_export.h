#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace kx
{
class Interaction;
namespace db
{
class Database;
}
} // namespace kx

// The electronic picking devices' order files: for each exported order an order file (".OR1" or
// ".ORD") and a scan-index file (".IDX") in the ePick folder, both named by the order's base name.
namespace kx::picking
{

// The fields of an order's base name, as the order and its lines give them.
struct EPickName {
    QVariant route;    // C_Truck of the order header
    QVariant stop;     // C_Stop
    QString customer;  // C_Name of the order's customer
    int lineCount = 0; // lines with a quantity ordered
    std::int32_t order = 0;
    QDate orderDate;
    bool cigarettes = false; // a line of sales category 1 with a quantity ordered
};

// The route field: five characters, "_" after a shorter route, "RTE00" for none.
QString ePickRouteField(const QVariant& truck);
// The stop field: the last four digits of the stop padded with zeros.
QString ePickStopField(const QVariant& stop);
// The customer field: ten characters, apostrophes dropped, any character other than a letter, a digit,
// "&", "-" or "_" written as "_", "_" after a shorter name.
QString ePickCustomerField(const QString& name);
// route.stop.customer.count.order.yyyymmdd.flag
QString ePickBaseName(const EPickName& name);

// The two files of one export.
struct EPickFiles {
    QString orderFile;
    QString indexFile;
};

// createEPICK: writes the order file and the index file of the order into the ePick folder, replacing
// files of the same name. ".OR1" when the settings begin with "0" and the order holds cigarettes. Throws
// kx::Error on a failure; what was written before it stays.
EPickFiles createEPickFiles(db::Database& db, const QString& ePickPath, const QString& ePickSettings,
                            std::int32_t order);

// The pick list's export: the files of the order, ePickFileCount counted up; a failure is told
// ("Error Creating ePick File") and not counted. True when both files were written.
bool createEPICK(db::Database& db, Interaction& ui, const QString& ePickPath, const QString& ePickSettings,
                 std::int32_t order, int& ePickFileCount);

} // namespace kx::picking
