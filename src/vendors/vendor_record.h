#pragma once

#include "common/tax_code_lists.h"
#include "db/db.h"
#include "db/shown_record.h"
#include "platform/interaction.h"

#include <QString>
#include <optional>
#include <vector>

namespace kx
{
class Session;
}

namespace kx::vendors
{

// A vendor number is at most six digits; 0 names no vendor.
constexpr long highestVendorNumber = 999999;

// --- Adding a vendor ----------------------------------------------------------------------------

// The number the add window starts its suggestions after: the settings row's, 0 when it holds none.
long vendorAddStart(db::Database& main);
// The first ten numbers above both `start` and 0 that no vendor has, lowest first, never above 999999.
std::vector<long> freeVendorNumbers(db::Database& main, long start);

struct VendorAddResult {
    enum Kind {
        Refused,   // too long, not a number or 0: told, nothing added
        Duplicate, // the number is taken (also when another workstation took it meanwhile): told
        Added
    } kind = Refused;
    long vendor = 0; // the vendor the vendor screen shows afterwards (Duplicate, Added)
};
// "OK" of the add window with the entry: checks it and adds the row with its starting values (the
// bonded mark while stock is kept in two locations). Refusals are told through `ui`.
VendorAddResult addVendor(Interaction& ui, db::Database& main, const QString& entry,
                          bool twoLocationInventory);

// --- Finding vendors ----------------------------------------------------------------------------

struct VendorName {
    long number = 0;
    QString name;
};
// Every vendor by name (then number), as the name lookup lists them.
std::vector<VendorName> vendorsByName(db::Database& main);
// The vendor selection's entry of a vendor: "12: Acme Supply".
QString selectionText(const VendorName& v);

bool vendorExists(db::Database& main, long number);
// The number lookup's entry: a number finds the vendor with that number; any other text the first
// vendor (by number) whose broker field holds that text. Nothing when no vendor matches.
std::optional<long> findVendorByEntry(db::Database& main, const QString& entry);
// The vendor with the lowest number, where the screen goes after a delete.
std::optional<long> firstVendor(db::Database& main);

// The group vendor check of the vendor screen: the text and title of its message.
struct Notice {
    QString text;
    QString title;
};
Notice groupVendorNotice(db::Database& main, const QString& entry);

// The lines of the vendor status help, joined with CR LF, and its title "Vendor Status".
Notice vendorStatusHelp();

// --- The vendor row -----------------------------------------------------------------------------

// The fields of the vendor screen that it writes back (every field but the number, the bill-to name
// and the purchase totals).
QStringList editableVendorFields();

// The vendor row as the screen shows it, the FTP password opened; nothing when there is no such vendor.
std::optional<db::Row> loadVendor(Session& session, long number);
// Writes the screen's values into the vendor row. A password typed anew, or one an older database
// still holds in clear, is stored sealed; an unchanged sealed one is kept as it is. A PO output folder
// that leads out of the data folder is refused (kx::Error 5 with outputFolderRefusal's text): nothing
// is written.
void saveVendor(Session& session, long number, const db::Row& values);
// The screen's store: of its values, those that differ from what it showed (shown, in the same form)
// are written, each only while the vendor still holds what the screen read for it (read, as loadVendor
// gave it); when another workstation changed one of them since, or deleted the vendor, nothing is
// written (db::ChangedElsewhere). Checked and sealed as saveVendor.
void saveVendorChanges(Session& session, long number, const db::Row& read, const db::Row& shown,
                       const db::Row& values);
// The same for a screen that stays on the vendor: read takes what was written, as the screen shows it
// now, and the next store compares with that.
void saveVendorChanges(Session& session, long number, db::ShownRecord& read, const db::Row& shown,
                       const db::Row& values);

// Deletes the vendor unless an open purchase order names it (told, with their count); asks first
// ("Confirm Vendor Delete", No on Enter). True when the row was deleted.
bool deleteVendor(Interaction& ui, db::Database& main, long number);
// How many open purchase orders name the vendor.
int openPurchaseOrders(db::Database& main, long number);

// --- Tax codes for other-tobacco prepaid tax ---------------------------------------------------

// "000: No State Tax", then one entry per state tax code; entries carry their codes.
common::CodeList vendorStateTaxes(db::Database& main);
// Under the expanded model (option 213 = 2) the state's counties (cities) after "000: No County Tax"
// ("000: No City Tax"); otherwise the single entry "N/A", code 0.
common::CodeList vendorLocalTaxes(db::Database& main, common::LocalTax which, int otpTaxModel,
                                  long stateCode);
// The code the screen shows and stores for a kept code: the code when the list has it, else 0.
long shownTaxCode(const common::CodeList& list, long kept);

// --- The alternate vendors of an item ------------------------------------------------------------

struct XrefRow {
    long id = 0; // the row's number, in the order rows were entered
    long item = 0;
    long vendor = 0;
    QString vendorItem;
    long pack = 0;
    double cost = 0;
    QString vendorName;
};
// The item's rows whose vendor exists, in the order they were entered (the cross-reference screen).
std::vector<XrefRow> itemXrefRows(db::Database& main, long item);
// The row a purchase-order line for the vendor takes: the first entered for the item and vendor,
// whether or not the vendor exists.
std::optional<XrefRow> vendorXref(db::Database& main, long item, long vendor);
// Adds a row for the item; returns its number.
long addXrefRow(db::Database& main, const XrefRow& row);
void saveXrefRow(db::Database& main, const XrefRow& row);
void deleteXrefRow(db::Database& main, long id);

// --- Manufacturer programs -----------------------------------------------------------------------

struct ProgramRow {
    long rowId = 0; // 0 for a row not yet stored
    QString id;
    QString description;
    QString number;
};
// The programs the office keeps, by description: all but the four the system handles itself.
std::vector<ProgramRow> keptPrograms(db::Database& main);
// Stores a row typed or changed in the grid; returns its row number.
long saveProgram(db::Database& main, const ProgramRow& row);
void deleteProgram(db::Database& main, long rowId);

// --- Vendor information ---------------------------------------------------------------------------

struct VendorInfo {
    QString number, name, phone, fax; // empty when there is no such vendor
};
VendorInfo vendorInfo(db::Database& main, long number);

} // namespace kx::vendors
