#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
}
namespace kx::data
{
struct Catalogue;
}
namespace kx::db
{
class Database;
}

// The distributor's report definitions: the report table, whose rows of types 1 to 12 add report
// versions to the report screens and whose type-0 rows describe the built-in reports, and the
// buyer's guide versions.
namespace kx::reports
{

// "Shelf Labels" (type 1) to "Inventory Valuation Definitions" (type 12), in type order.
const QStringList& reportTypeNames();

// The title of the customized definitions window and its messages.
QString customReportsTitle();

struct ReportDefinition {
    std::int32_t Report_ID = 0;
    QString Report_Title;
    QString Report_Name;
};
// The rows of one type, in the order the database gives them.
std::vector<ReportDefinition> reportDefinitions(db::Database& db, int type);

// What an "Add" came to; a refused box takes the focus.
enum class DefinitionAdded { Added, DescriptionRefused, FileRefused, Failed };
// Adds a row of the shown type with the description and file name trimmed, after the checks of the
// window (each refusal told titled "Customized Report Definitions"): File_Name "N/A", no description.
// A failure of the database is told with its own text titled "Error " and the number.
DefinitionAdded addReportDefinition(db::Database& db, Interaction& ui, int shownType,
                                    const QString& description, const QString& fileName);
// A grid cell typed over ("Report_Title" or "Report_Name"), stored as typed.
void setReportDefinitionField(db::Database& db, std::int32_t id, const QString& field, const QString& typed);
void removeReportDefinition(db::Database& db, std::int32_t id);

// The note the definitions window shows each time it shows the item-tracking versions (type 11).
QString itemTrackingDefinitionNote();

struct BuyersGuideDefinition {
    std::int32_t BG_ID = 0;
    QString BG_Description;
    QString BG_ReportName;
};
// Every buyer's guide version, by description.
std::vector<BuyersGuideDefinition> buyersGuideDefinitions(db::Database& db);
// A grid cell typed over ("BG_Description" or "BG_ReportName"); a description that another row has
// is refused by the database (3022).
void setBuyersGuideField(db::Database& db, std::int32_t id, const QString& field, const QString& typed);
void addBuyersGuideDefinition(db::Database& db, const QString& description, const QString& reportName);
void removeBuyersGuideDefinition(db::Database& db, std::int32_t id);

// The description and file of the report row of that title ("House Pricebook", or a user-defined
// report's title), a description row first; nothing when no row carries the title.
struct BuiltInReport {
    QString description;
    QString file;
};
std::optional<BuiltInReport> reportRowByTitle(db::Database& db, const QString& title);

// The report table, the buyer's guide versions and the pending work table, with the rows a new
// database starts with, and the default definitions of the inventory, other and item-tracking reports.
void registerReportData(data::Catalogue& c);

} // namespace kx::reports
