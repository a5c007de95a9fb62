#pragma once

#include <QString>

// The one-time conversion of an old client's customers and items: its tables Inventory_Tavistrel and
// customer_tavistrel in a source database are prepared in place, then copied into a target database of
// the main database's layout (not the live main database). Every step reads and checks all its input
// first and refuses, naming the record, what it cannot convert; then it writes in one transaction.
// Both databases are files, wherever the data folder's databases live.
namespace kx::maintenance
{

struct ConversionFiles {
    QString source;
    QString target;
};
// tavistrel/tavistrel.mdb and tavistrel/kestrix.mdb in the data folder. Each step reaches them from the
// data folder (the folder above theirs), so a tavistrel/ that is a link leading out of it is refused
// (52) and nothing outside is read, written or made.
ConversionFiles defaultConversionFiles(const QString& dataFolder);

// The UPC of every old item as a number in UPC_Number: dashes taken out, "", null and "-" as 0.
// Refuses (13) a UPC that is then no number. Returns the rows gone through.
int stripUPC(const QString& source);

// Item numbers: a numeric old code is its own number, any other gets the next of 900000, 900010, ...
// and moves into Vendor_Item. Refuses (3022) a numeric code equal to an assigned number or to another
// code, and (6) one too large for an item number. Returns the rows gone through.
int numAssign(const QString& source);

// The target's customers (and their sales history rows, 12 each) replaced by the old customers.
// Refuses (13) an old customer whose number is missing or no customer number, listing every such row.
int importCust(const QString& source, const QString& target);

// The target's items (and their history rows, one each) replaced by the old items.
int importInv(const QString& source, const QString& target);

} // namespace kx::maintenance
