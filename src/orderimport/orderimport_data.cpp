/*
 * Passes one catalogue to the registration function of each order-intake area in turn, so that a
 * caller needs a single call to have all their tables and reports.
 */
#include "orderimport/orderimport_data.h"

#include "orderimport/import_file_marks.h"
#include "orderimport/input_screens.h"
#include "orderimport/prebook_entry.h"
#include "orderimport/prebook_import.h"
#include "orderimport/prebook_reports.h"
#include "orderimport/trade_show.h"

namespace kx::orderimport
{

void registerOrderImportData(data::Catalogue& c)
{
    addPrebookTables(c);
    addPrebookImportTables(c);
    addPrebookReports(c);
    addTradeShowTables(c);
    addTradeShowReports(c);
    addInputScreenTables(c);
    addImportFileTables(c);
}

} // namespace kx::orderimport
