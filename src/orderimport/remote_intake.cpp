/*
 * Takes the operator from a folder of remote order inputs to files the import can read. The
 * settings first give a mode, and that mode then fixes the folder and pattern listed, the
 * converter run and the files imported, so one mode has to be carried through all the calls.
 * acceptRemoteIntake holds the whole batch in memory: it archives and converts each input, adds up
 * the warnings and asks about them at the end. Depending on the answer either the outputs or the
 * converted inputs are deleted, never both. Modes that convert nothing pass through the same
 * function with an empty batch.
 */
#include "orderimport/remote_intake.h"

#include "customers/routes.h"
#include "orderimport/remote_converters.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "session/settings.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <set>

namespace kx::orderimport
{

namespace
{
constexpr int kTokenBatch = 100;
const QString kStampFormat = QStringLiteral("yyyyMMddhhmmss");

// specialSave: a plain copy of an input before its conversion; a failure is told and the conversion
// runs all the same. Both folders are reached from the data folder, where they lie unless a site set
// them elsewhere.
void specialSave(Interaction& ui, const QString& source, const QString& destination,
                 const QString& dataFolder)
{
    if (files::copyFile(source, destination, dataFolder)) return;
    // Only the destination folder is looked at, after the copy has failed; every other cause is
    // told as an access error.
    const bool noFolder = !QFileInfo(destination).absoluteDir().exists();
    const int number = noFolder ? err::PathNotFound : err::PathFileAccess;
    const QString description = noFolder ? QStringLiteral("Path not found") : QStringLiteral("Path/File access error");
    ui.message(QStringLiteral("%1 %2").arg(number).arg(description),
               QStringLiteral("Source = ") + source + QStringLiteral("\r\nDestination = ") + destination,
               Buttons::Ok, Icon::Exclamation);
}

// What a batch's warnings add up to, asked before anything is handed over.
bool warningsAccepted(Interaction& ui, std::int32_t customers, std::int32_t skipped)
{
    const QString title = QStringLiteral("Remote Order Warnings");
    // Each question comes up only for a count above zero, so a batch with no warnings passes
    // without a prompt. A refusal of the first question skips the second.
    if (customers > 0 &&
        ui.message(QStringLiteral("One or more customers (%1) were not found. Orders will not be created for "
                                  "these accounts. OK to proceed ?")
                       .arg(customers),
                   title, Buttons::OkCancel) != Answer::Ok)
        return false;
    if (skipped > 0 &&
        ui.message(QStringLiteral("One or more order lines (%1) had no item or quantity and were left out. "
                                  "OK to proceed ?")
                       .arg(skipped),
                   title, Buttons::OkCancel) != Answer::Ok)
        return false;
    return true;
}
} // namespace

// The order of the tests is the precedence. A purchase order run wins over everything, and Telxon
// wins even when remoteOrderPath is set. An empty path gives Plain before remoteFileType is looked
// at, so type 2 without a path is Plain, not Token. The type argument counts only for file type 1,
// and every file type other than 1 and 2 ends as Web.
RemoteMode remoteMode(const Settings& s, bool po_Process, RemoteOrdersType type)
{
    if (po_Process) return RemoteMode::PurchaseOrders;
    if (s.remoteFileTelxon) return RemoteMode::Telxon;
    if (s.remoteOrderPath.isEmpty()) return RemoteMode::Plain;
    if (s.remoteFileType == 1)
        return type == RemoteOrdersType::FtpRemoteOrders ? RemoteMode::FtpRemote : RemoteMode::PhoneKeyed;
    if (s.remoteFileType == 2) return RemoteMode::Token;
    return RemoteMode::Web;
}

bool asksRemoteOrdersType(const Settings& s, bool po_Process)
{
    // These are exactly the conditions under which remoteMode reads its type argument; a change to
    // the tests there has to be made here too.
    return !po_Process && !s.remoteFileTelxon && !s.remoteOrderPath.isEmpty() && s.remoteFileType == 1;
}

RemoteListing remoteListing(const Settings& s, RemoteMode mode)
{
    const QString special = QStringLiteral("Special Input Order Processing");
    const QString remote = QStringLiteral("Remote Order Processing");
    const QString external = files::withSlash(s.remoteOrderPath);
    switch (mode) {
    case RemoteMode::PurchaseOrders:
        return {s.remoteFolder, QStringLiteral("*.po"), QStringLiteral("  * Purchase Order *"),
                QStringLiteral("Purchase Order Processing")};
    case RemoteMode::Telxon:
        return {s.remoteFolder, QStringLiteral("*.csv"), QStringLiteral("  * TELXON *"), remote, true};
    case RemoteMode::PhoneKeyed:
        // The last two values are showRoute and showWarnings in the order of the struct, so the
        // false only holds the place of showRoute.
        return {external, QStringLiteral("extfile.dat"), {}, special, false, true};
    case RemoteMode::FtpRemote:
        return {s.remoteFolder, QStringLiteral("*.rmt"), {}, special};
    case RemoteMode::Token:
        return {external, QStringLiteral("*.*"), {}, special, false, true};
    case RemoteMode::Web:
        return {external, QStringLiteral("*ONE.TXT"), {}, special};
    // Plain leaves the switch for the return beneath it, which gives the function a value on every
    // path.
    case RemoteMode::Plain:
        break;
    }
    return {s.remoteFolder, QStringLiteral("*.rmt"), {}, remote};
}

QStringList remoteListFiles(const QString& folder, const QString& pattern, const QString& root)
{
    // The empty test is needed besides exists(), because QDir takes an empty path as the current
    // directory, which would then be listed.
    if (folder.isEmpty() || !QDir(folder).exists())
        throw Error(err::PathNotFound, QStringLiteral("Path not found: ") + folder);
    return files::regularFiles(folder, {pattern}, root);
}

QStringList remoteImportFiles(const Settings& s, RemoteMode mode)
{
    // The converting modes fall under ".rmt" as well: their inputs lie in remoteOrderPath, but the
    // converters are given remoteFolder for what they make. The folder is listed afresh, so
    // matching files that were already there are imported too.
    const QString pattern = mode == RemoteMode::Telxon           ? QStringLiteral("*.csv")
                            : mode == RemoteMode::PurchaseOrders ? QStringLiteral("*.po")
                                                                 : QStringLiteral("*.rmt");
    return remoteListFiles(s.remoteFolder, pattern, s.dataFolder);
}

QStringList remoteRouteEntries(db::Database& db)
{
    // acceptRemoteIntake compares the chosen entry with this first text to see that no route was
    // picked, so the two literals must stay the same.
    return QStringList{QStringLiteral("Please Select a Route")} + customers::routeEntriesByDescription(db);
}

// A return without a result still carries the warnings gathered so far, while converted stays 0
// until the batch is accepted.
RemoteIntakeOk acceptRemoteIntake(db::Database& db, Interaction& ui, const Settings& s, RemoteMode mode,
                                  const QStringList& listed, const RemoteIntakeChoice& choice,
                                  const std::function<QDateTime()>& now)
{
    RemoteIntakeOk ok;
    const QString external = files::withSlash(s.remoteOrderPath);
    const QString archive = s.remoteArchivePath.isEmpty() ? QString() : files::withSlash(s.remoteArchivePath);
    std::vector<RemoteConversion> batch;
    std::int32_t customers = 0;
    std::int32_t skipped = 0;
    QStringList toConvert = listed;
    // With 250 files listed, one OK takes the first 100 and leaves the other 150 where they are.
    // The cap also keeps the index given to specialRewrite2 within 0 to 99.
    if (mode == RemoteMode::Token && toConvert.size() > kTokenBatch) {
        ui.message(QStringLiteral("Note: Only 100 remote order files can be processed at a time.  This batch will "
                                  "process 1st 100 files. You can process the remainder when first 100 are "
                                  "complete."),
                   QStringLiteral("Process Remote Orders"), Buttons::Ok);
        toConvert = toConvert.mid(0, kTokenBatch);
    }
    const bool converts = mode == RemoteMode::PhoneKeyed || mode == RemoteMode::Token || mode == RemoteMode::Web;
    // The customers of every token file, read together rather than file by file.
    std::optional<std::set<std::int32_t>> tokenCustomers;
    // Read after the cap, so only this batch's files are looked through. The set is filled in
    // Token mode alone, the one branch that dereferences it.
    if (mode == RemoteMode::Token) {
        QStringList inputs;
        for (const QString& name : toConvert)
            inputs << external + name;
        tokenCustomers = tokenFileCustomers(db, inputs, s.dataFolder);
    }
    for (qsizetype i = 0; converts && i < toConvert.size(); ++i) {
        const QString& name = toConvert[i];
        const QString input = external + name;
        // The clock is read once per input, so the archive copy and the conversion bear the same
        // time.
        const QDateTime at = now();
        const QString stamp = at.toString(kStampFormat);
        RemoteConversion c;
        if (mode == RemoteMode::PhoneKeyed) {
            // Cutting four characters removes the extension: "extfile.dat" gives "extfile", then
            // the stamp and ".DAT".
            specialSave(ui, input, archive + name.left(name.size() - 4) + stamp + QStringLiteral(".DAT"),
                        s.dataFolder);
            c = specialRewrite1(db, ui, s.remoteFolder, input, s.dataFolder, at);
        } else if (mode == RemoteMode::Token) {
            specialSave(ui, input, archive + name + QStringLiteral("_COPY_") + stamp, s.dataFolder);
            c = specialRewrite2(db, ui, s.remoteFolder, input, s.dataFolder, at, static_cast<int>(i),
                                &*tokenCustomers);
        } else {
            // A web order is a pair of files, and both are copied under one stamp before the
            // conversion. The seven characters cut are the length of "ONE.TXT": "A1ONE.TXT"
            // becomes "A1.ONE.", the stamp and ".TXT".
            const QString detail = webDetailFile(name);
            specialSave(ui, input,
                        archive + name.left(name.size() - 7) + QStringLiteral(".ONE.") + stamp +
                            QStringLiteral(".TXT"),
                        s.dataFolder);
            specialSave(ui, external + detail,
                        archive + detail.left(detail.size() - 7) + QStringLiteral(".ALL.") + stamp +
                            QStringLiteral(".TXT"),
                        s.dataFolder);
            c = specialRewrite(ui, s.remoteFolder, input, s.dataFolder, at);
        }
        for (const QString& w : c.warnings)
            ok.warnings += w;
        customers += c.customersNotFound;
        skipped += c.linesSkipped;
        batch.push_back(std::move(c));
    }

    RemoteIntakeResult result;
    result.remoteEOFverify = !choice.ignoreEof;
    const auto dropBatch = [&batch, &s] {
        for (const RemoteConversion& c : batch)
            // Only while its name still leads to the file the conversion made: what was put there since
            // stays.
            if (c.output) files::removeFileRead(c.outputMade);
    };
    // This return needs no dropBatch, since Telxon mode converts nothing and the batch is empty.
    if (mode == RemoteMode::Telxon) {
        if (choice.routeEntry.isEmpty() || choice.routeEntry == QLatin1String("Please Select a Route")) {
            ui.message(QStringLiteral("Please select a route assignment"), QStringLiteral("Select Route"),
                       Buttons::Ok);
            return ok;
        }
        // The part before the first colon is the route number: "12: North" gives "12".
        result.Telxon_Route = choice.routeEntry.section(u':', 0, 0);
    }
    if (!warningsAccepted(ui, customers, skipped)) {
        dropBatch();
        return ok;
    }
    // Deleting comes after the last point at which the operator can refuse. A conversion that is
    // not done keeps its inputs and is not counted; a done one counts once, however many inputs it
    // had. The entries of inputs and inputBytes belong together by index.
    for (const RemoteConversion& c : batch) {
        if (!c.done()) continue;
        ++ok.converted;
        // Through the folder the input was read from, and only while its name still holds what the
        // conversion read: a file put there since is another order, and stays.
        for (qsizetype k = 0; k < c.inputs.size(); ++k)
            files::removeAfterRead(c.inputs[k], s.dataFolder,
                                   [&](const QByteArray& bytes) { return bytes == c.inputBytes.value(k); });
    }
    ok.result = result;
    return ok;
}

} // namespace kx::orderimport
