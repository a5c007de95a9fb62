#pragma once

#include "common/copy_targets.h"
#include "db/db.h"
#include "platform/interaction.h"

#include <QString>
#include <QStringList>
#include <vector>

// The X12 810 files of a partner folder as the office reviews them: what each one is, copies to a
// removable medium or an export folder with the purge that may follow, the move into "SENT" once a
// file has gone, and the way back from there. File names are those of the folder's own listing; a
// name that would reach outside its folder is refused with 52 (bad file name).
namespace kx::einvoice
{

// One ".XEI" file of the folder shown, as the list shows it.
struct EInvoiceFileEntry {
    QString fileName;
    std::int32_t customer = 0;
    QString invoice; // the invoice number without leading zeros, or "N/A " for an unreadable name
    QString text;    // invoice, " : " and the customer's name or the not-found words
};

// The folders the window offers, in its order: the e-invoice folder `root` itself (depth 0), each
// partner folder in it (1) and each folder of that (2, "SENT"), as files::subFolders lists them: a
// link is offered only when it leads to a folder within the e-invoice folder.
struct EInvoiceFolder {
    QString path; // ending in "/"
    int depth = 0;
};
std::vector<EInvoiceFolder> eInvoiceFolderList(const QString& root);

// The folder's ".XEI" files (extension in any letter case) in name order. Every site below that takes
// a folder reaches it from `root`, the e-invoice folder it lies in, as files::OpenFolder::reach walks
// (no link out of it followed). Opened to be listed, the
// folder is cleared of the work files that killed writers left there (files::clearDeadWorkFiles).
std::vector<EInvoiceFileEntry> listEInvoiceFiles(db::Database& db, const QString& folder,
                                                 const QString& root);

// The details of one entry. A file that cannot be read fails with its file number (53, 75).
struct EInvoiceFileInfo {
    QString status; // "Invoice ..." with its amount and where it was found
    bool statusWarning = false;
    bool customerFound = false;
    QString storeInCustomer; // "Store ID in customer " and the customer's store ID
    QString storeInFile;     // "Store ID in file " and the file's
    bool storeWarning = false;
};
EInvoiceFileInfo eInvoiceFileInfo(db::Database& db, const QString& folder, const EInvoiceFileEntry& entry,
                                  const QString& root);

// The store identifier of the ship-to party: after the first "ZZ" that follows the first "N1", up to the
// next "~"; "" when there is none.
QString storeIdInFile(const QString& text);

// The places files are copied to (common/copy_targets).
using common::CopyTarget;
using common::copyTargets;
using common::exportFolder;

// Copies the named files to the target (overwriting), then asks whether to purge them. A target that
// is not there gives the diskette message and purges nothing.
void copyAndOfferPurge(Interaction& ui, const QString& folder, const QStringList& names,
                       const CopyTarget& target, const QString& dataFolder, const QString& root);

// "Restore From 'SENT'": asks, then copies the file back into the partner folder shown last. The copy
// stays where it is too. Throws kx::Error when it cannot.
void restoreFromSent(Interaction& ui, const QString& folder, const QString& name,
                     const QString& partnerFolder, const QString& root);

// The folder's "SENT" subfolder (as it is spelled there, else "SENT"), ending in "/": kx::Error 52 when
// it is a link that leads out of the folder.
QString sentFolder(const QString& folder);

// A file that has gone: copied into "SENT" (over one of the same name) and then removed from the folder.
// Throws kx::Error; the file then stays in the folder.
void moveIntoSent(const QString& folder, const QString& name, const QString& root);

// Copy mode of the send: each file into "SENT" and into the copy folder, then out of the folder. A
// failing file is told ("Error: " box), stays, and the next follows. Returns the files done.
int copyForUpload(Interaction& ui, const QString& folder, const QStringList& names, const QString& copyPath,
                  const QString& root);

// Throws 52 for a name that is not a plain file name of one folder.
void requirePlainName(const QString& name);

} // namespace kx::einvoice
