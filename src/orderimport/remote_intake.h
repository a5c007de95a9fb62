#pragma once

#include "db/db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
struct Settings;
} // namespace kx

namespace kx::orderimport
{

// The remote order intake ("processRemote"): the first step of every import of remote orders, Telxon
// orders and PO files. Its mode comes from the settings, the opener and the remote type prompt.
enum class RemoteMode { PurchaseOrders, Telxon, PhoneKeyed, FtpRemote, Token, Web, Plain };

// The remote type choice of "Select Remote Orders Type" ("processRemotePrompt").
enum class RemoteOrdersType { TelxonExport, FtpRemoteOrders };

RemoteMode remoteMode(const Settings& s, bool po_Process, RemoteOrdersType type);
// Whether the opener shows the remote type prompt first.
bool asksRemoteOrdersType(const Settings& s, bool po_Process);

// What the intake lists in a mode.
struct RemoteListing {
    QString folder;
    QString pattern;
    QString captionMark;  // appended to "Remote Order Entry: HOST"
    QString emptyTitle;   // title of "No Orders To Process"
    bool showRoute = false;
    bool showWarnings = false;
};
RemoteListing remoteListing(const Settings& s, RemoteMode mode);
// The files of a folder that match a pattern, in name order without regard to case; the phone-keyed
// export's one name is found in any case.
// Only regular files are listed; a folder beneath `root` (the data folder, as the remote folder is by
// default) is walked from it, so a sub-folder linked out of it lists nothing.
QStringList remoteListFiles(const QString& folder, const QString& pattern, const QString& root);
// What the order screen imports after the intake: the remote folder's ".rmt" files (".csv" in Telxon
// mode, ".po" in purchase-order mode).
QStringList remoteImportFiles(const Settings& s, RemoteMode mode);

// The route list of Telxon mode: "Please Select a Route", then Route_Number ": " Route_Description by
// description.
QStringList remoteRouteEntries(db::Database& db);

// What the operator chose in the intake.
struct RemoteIntakeChoice {
    bool ignoreEof = false; // "Ignore EOF Validation"
    QString routeEntry;     // the route list's selected entry (Telxon mode)
};

// The intake's answer to the order screen: go on with the import, check the files' end marks, and the
// route of a Telxon import.
struct RemoteIntakeResult {
    bool remoteEOFverify = true;
    QString Telxon_Route;
};

// What OK did: the answer (nothing: the intake stays open) and the warnings panel's text.
struct RemoteIntakeOk {
    std::optional<RemoteIntakeResult> result;
    QString warnings;
    std::int32_t converted = 0;
};

// OK of the intake over the listed inputs. The conversion modes convert every input (at most 100
// token files, with a note), each after its archive copy; then come the route check and the warnings
// question. The inputs are deleted only once the batch is accepted; a batch stopped at the warnings
// question loses its outputs and keeps its inputs for the next OK.
RemoteIntakeOk acceptRemoteIntake(db::Database& db, Interaction& ui, const Settings& s, RemoteMode mode,
                                  const QStringList& listed, const RemoteIntakeChoice& choice,
                                  const std::function<QDateTime()>& now = &QDateTime::currentDateTime);

} // namespace kx::orderimport
