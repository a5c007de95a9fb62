#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
class Session;
} // namespace kx

namespace kx::customers
{

// The files of the route update database, all in the data folder.
QString routeUpdateTemplateName(); // "Kestrix_updateTemplate.mdb"
QString routeUpdateWorkName();     // "Kestrix_update99.mdb"
// The run's log (route_update_log.h), in UTF-8 ("RouteUpdateLog.txt").
QString routeUpdateLogName();
// "Kestrix_update07.mdb" for salesperson 7, "Kestrix_update123.mdb", "Kestrix_update00.mdb" for all (0).
QString routeUpdateFileName(int salesperson);

// The tables of the route update database, as the route devices read them.
const QStringList& routeUpdateTables();
// Writes the template, a Jet file, from the main tables' definitions (the catalogue): the route tables
// with every field and index of the main tables of the same names. Refuses an existing file (3204).
void writeRouteUpdateTemplate(const std::vector<db::TableDef>& mainTables, const QString& path);

// The route update database as the run fills it: its tables and fields, patched; then emptied and
// filled in one go between begin() and commit().
class RouteUpdateStore
{
public:
    virtual ~RouteUpdateStore() = default;
    virtual QStringList fieldNames(const QString& table) = 0; // 3078 when the table is missing
    virtual void addField(const QString& table, const db::FieldDef& field) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void empty(const QString& table) = 0;
    // Copies the rows the source statement (run on the main database) returns, its columns in the
    // order of fields; rows the table's keys refuse are skipped. Returns the rows taken. A value the
    // file cannot hold (a date before the year 100) fails the copy, naming table, record and field.
    virtual long long copyRows(const QString& table, const QStringList& fields, db::Statement& source) = 0;
    virtual long long count(const QString& table) = 0;
    // What the file could not take as the main database holds it (an index left out, a text cut), one
    // line each, once commit() has run.
    virtual QStringList notes() const = 0;
};
// The store that writes a Jet 4 file at target, whole, at commit (until then the target is untouched):
// the tables and fields of source (a Jet file, or an SQLite file of an earlier version), the keys and
// the defaults of the main database's tables of the same names. Tables the run does not fill keep the
// rows source holds. source and target may be the same file.
std::unique_ptr<RouteUpdateStore> openRouteUpdateStore(const QString& source, const QString& target,
                                                      db::Database& main);

// The choices of one run.
struct RouteUpdateChoices {
    int salesperson = 0; // S_Number; 0 for all salespersons
    QString entryText;   // the salesperson list's entry, named in the question and the result
    QDate startDate;     // sales lines from this day on, unless all customer data is chosen
    bool allCustomerData = false;
    bool loadReceivables = false;
};

// The two checks of the main database that decide whether the late fields are copied.
struct HostFields {
    bool specialTaxUnits = false;
    bool priceLevelDefault = false;
};
HostFields checkHostFields(db::Database& main);
// The three column lists, from the main tables' field order.
struct RouteFieldLists {
    QStringList customer;
    QStringList inventory;
    QStringList tax;
};
RouteFieldLists loadFieldNames(db::Database& main, const HostFields& host);

// Brings the work copy's tables up to the fields the run copies; a failing patch is shown
// ("Error: " + number) and the run goes on.
void patchRouteUpdateStore(RouteUpdateStore& store, Interaction& ui);

struct RouteUpdateCounts {
    long long customers = 0;
    long long items = 0;
};
// Empties and fills the work copy in one transaction of its own; the main database is only read.
// stage gets the texts of the stages ("Deleting Customer Data ...", "Updating Inventory Data ...").
RouteUpdateCounts fillRouteUpdateStore(RouteUpdateStore& store, db::Database& main,
                                       const RouteUpdateChoices& choices, const RouteFieldLists& lists,
                                       const std::function<void(const char*)>& stage = {});

// The texts a form or the run shows.
QString routeUpdateResultText(const QString& entryText, const RouteUpdateCounts& counts);

// The whole run from OK: claims the work copy (a second run is refused), replaces it by the template
// (or keeps it and compacts when the template is missing), asks, patches, fills, compacts, copies and
// reports. compact is the window's "Compact Data Before Upload", which the run sets from the template.
// Returns the counts of a finished run; nullopt when it was refused, answered No or found nobody.
// progress gets the stage texts for the window's progress line, and "No update file was created." when the
// last copy fails.
std::optional<RouteUpdateCounts> runRouteUpdate(Session& session, const RouteUpdateChoices& choices,
                                                bool& compact,
                                                const std::function<void(const QString&)>& progress = {});

// The saved choices of the window (WebSettings_ROUTE.txt in the data folder).
struct RouteUpdateSettings {
    int period = 1; // position in the period list: 0 = "1 Month" ... 11 = "12 Months"
    bool allCustomerData = false;
    bool loadReceivables = false;
    int salesperson = 0; // S_Number; 0 = all
};
QString routeSettingsFileName(); // "WebSettings_ROUTE.txt"
// What the file holds, values the lists do not have left at their opening values: a period outside
// 0 to 11, a salesperson not in the list (the file's older form counted list positions, which read the
// same when salespeople are numbered 1, 2, 3 ...). Without a file the opening values.
RouteUpdateSettings readRouteSettings(const QString& dataFolder, const std::vector<int>& salespeople);
void saveRouteSettings(const QString& dataFolder, const RouteUpdateSettings& s);

} // namespace kx::customers
