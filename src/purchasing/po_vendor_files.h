#pragma once

#include "db/db.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

// A purchase order as the file its vendor takes: the vendor's own layout (`V_PO_Format` 1, 3, 4, 5 or 6,
// one shared fixed-column layout for every other number) or the generic PO file that the order import of
// another installation reads. Text too long for its columns is cut and the cut noted; a number too wide,
// or a line a layout cannot carry (an item number it has no room for, a quantity over its limit), refuses
// the whole file: a vendor that silently receives "000000" or 99 ships the wrong goods.
namespace kx::purchasing
{

struct PoFileVendor {
    std::int32_t number = 0;
    QString account;      // V_AccountNumber as stored
    int format = 0;       // V_PO_Format
    QString outputFolder; // V_PO_OutputFolder, "" for the data folder itself
};

struct PoFileLine {
    std::int32_t item = 0;
    QString description;
    QString vendorItem; // Vendor_ItemNumberAlpha of the order line
    double quantity = 0;
    QVariant pack;
};

struct PoFileText {
    QString name; // without folder; also the remote name of an upload
    QStringList lines;
    QStringList cuts;    // text cut to its columns, in line order
    QStringList refused; // why the file cannot be written; none when it can
};

// The vendor's PO settings; nothing when there is no such vendor.
std::optional<PoFileVendor> poFileVendor(db::Database& db, std::int32_t vendor);

// The order's lines in line-number order, as the PO screen shows them.
std::vector<PoFileLine> poFileLines(db::Database& db, std::int32_t order);

// The data folder, or its subfolder `subfolder` (trimmed; a trailing "/" or "\" is optional). Ends in "/".
// A subfolder that leads out of the data folder is refused (kx::Error 5, vendors::outputFolderRefusal).
QString poOutputFolder(const QString& dataFolder, const QString& subfolder);

// The file name of the vendor's layout (format 0 for the generic file).
QString vendorPoFileName(const PoFileVendor& vendor, std::int32_t order);

// The file of the vendor's layout, with `requested` as the requested delivery date.
PoFileText vendorPoFile(db::Database& db, const PoFileVendor& vendor, std::int32_t order,
                        const std::vector<PoFileLine>& lines, const QString& distributorName,
                        const QDate& requested, const QDate& today);

// The generic PO file. It shares its name with the layouts that have no form of their own.
PoFileText genericPoFile(db::Database& db, const PoFileVendor& vendor, std::int32_t order,
                         const std::vector<PoFileLine>& lines, const QString& distributorName,
                         const QDate& today);

// The message that refuses a file: every reason, one per line.
QString refusedPoFileText(const PoFileText& file);

// Writes the file into `folder` (which must exist), replacing one of the same name; returns its path.
// Throws kx::Error when it cannot be written; a refused file is never written (kx::Error 5). A vendor's
// sub-folder of the data folder is walked from `root` (the data folder): one linked out of it is
// refused (52), not written into.
QString writePoFile(const QString& folder, const PoFileText& file, const QString& root);

struct PoSentStamps {
    bool sent = false; // FTP_Sent
    QDate date;        // FTP_Date
    QDate requested;   // FTP_REQ_Date
};
PoSentStamps poSentStamps(db::Database& db, std::int32_t order);

// The stamps of a completed upload on the order's header: sent, today, the requested delivery date.
void markPoSent(db::Database& db, std::int32_t order, const QDate& today, const QDate& requested);

} // namespace kx::purchasing
