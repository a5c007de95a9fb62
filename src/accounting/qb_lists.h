#pragma once

#include "accounting/qb_request.h"

#include <QString>
#include <QStringList>

// QuickBooks' chart of accounts and vendor list, copied into two text files of the data folder so
// that other screens offer a QuickBooks name without asking QuickBooks: "GL_List.txt" (full name "~"
// account type, a line per account) and "Vendor_List.txt" (a vendor name a line).
namespace kx::accounting
{

enum class QbList { Accounts, Vendors };

QString listFileName(QbList list);
// The list file of the data folder, found without regard to letter case; the new name when missing.
QString listFilePath(const QString& dataFolder, QbList list);

// The query of every account or vendor; each accepted answer's records add their lines to `lines`.
// A record's text that holds a line break makes the answer unusable (`unusable` is set).
struct ListAnswer {
    QStringList lines;
    bool unusable = false;
};
QbRequest listQueryRequest(QbList list, ListAnswer& answer);

// Asks QuickBooks for the list and replaces the file with the answer only when QuickBooks took the
// request and every record could be read; otherwise the file stays as it was, since every
// workstation reads it. True when the file was replaced.
bool loadList(QbChannel& channel, const QString& dataFolder, QbList list);

// The account picker's entries: each line of the account list up to its first "~" (the whole line
// without one), untrimmed. Empty when the file is missing or unreadable.
QStringList accountListEntries(const QString& dataFolder);

} // namespace kx::accounting
