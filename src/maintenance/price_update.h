#pragma once

#include "data/catalogue.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kx
{
class Session;
}

// The price update file: customers, items, their pricing tables and vendors carried from the
// installation that sets prices to the others. The export refills the file from the main database; the
// import brings the receiving main database in line with it.
namespace kx::maintenance
{

// "updatePrices.mdb", in the data folder.
QString priceUpdateFileName();
QString priceUpdateFilePath(const QString& dataFolder);

// The tables the file carries, in the order the export empties them.
QStringList priceUpdateTables();

// The file as a side database made on request (kestrix-init --price-update): the main catalogue's
// definitions of its tables, Customer, Inventory and Vendor with their fields before the first one that
// never travels (C_ChainStore, MSA_Category_Code, QB_Name). Registered after every area's tables.
void registerPriceUpdateData(data::Catalogue& c);

// The fields of Customer, Inventory and Vendor that travel, in definition order.
struct PriceFieldLists {
    QStringList customer;
    QStringList inventory;
    QStringList vendor;
};

// "Create Price Update File": asks, checks that the file is there, and refills every table of the file
// in one transaction from one read of the main database; the fields of the three masters come from
// loadFields. Its messages (and a failure's) go to the session's Interaction. Returns whether the file
// was refilled.
bool createPriceUpdateFile(Session& session, const std::function<PriceFieldLists()>& loadFields,
                           const std::function<void(const QString&)>& status = {});

// What a run of the import changed, for the window and the tests.
struct PriceImportResult {
    int customers = 0;
    int items = 0;
    int customersAdded = 0;
    int itemsAdded = 0;
    QList<int> customersRemoved;
    QList<int> customersKept; // removed from the file but with receivables: their Customer row stays
    int itemsRemoved = 0;
};

// The import under sole use of the main database, in one transaction: customers and items upserted by
// their key (the file's fields replaced, the others kept), the rows the file no longer has deleted
// with their side rows, the side tables replaced, history rows added for new customers and items and
// removed for removed ones. A removed customer with receivables keeps its Customer row and its side
// rows. status is told each step's text before it runs; beforeStep (a seam for tests) is called with the
// step's number, 4 to 11, and 12 before the commit. Failures (kx::Error) leave the main database as it was;
// a file that is a link leading out of the data folder is refused (kx::Error 5) before it is opened.
PriceImportResult importPriceUpdateFile(Session& session, const std::function<void(const QString&)>& status,
                                        const std::function<void(int step)>& beforeStep = {});

// "Update Prices From File" from the menu: "Price update file was not found." when the file is absent
// (returns false), otherwise true (the window then opens).
bool priceUpdateFileThere(Session& session);

// The question of the window and of its OK button.
QString priceUpdateQuestion();
QString priceUpdateTitle(); // "Price Update"

// The import as the window's OK button runs it: the question, the run, the messages after the commit
// (one per removed customer, then "Customer/Inventory files were updated."), a failure's box. Returns
// whether the import ran to its end (the window then closes).
bool runPriceUpdate(Session& session, const std::function<void(const QString&)>& status,
                    const std::function<void(int step)>& beforeStep = {});

} // namespace kx::maintenance
