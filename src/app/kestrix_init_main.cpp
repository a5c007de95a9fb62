// kestrix-init PROGRAM_FOLDER DATA_FOLDER [--server CONNECTION] [--filing-state ST] [--finance-charges]
// [--commission] [--epick-log] [--pick-log] [--chain-statement] [--register-closeout]: a new control database
// in the program folder naming the data folder, and a new main database there unless the data folder has one
// already (a further workstation). Refuses to overwrite a control database. With --server ("host=H port=P
// database=D user=U") the new data folder's main database is made on that PostgreSQL server. With
// --finance-charges the new data folder gets the finance-charge database, which switches finance
// charges on; with --commission the commission database, which switches commission processing on;
// with --epick-log the picking log database that processed returns are logged into; with --pick-log the
// picker log database, which switches picker logging and the picker window on; with --filing-state the
// state (its two-letter code) whose filings Reports, "Special Reporting" opens; with
// --chain-statement the chain statement work database, which offers the chain account statement on
// the receivables screen; with --register-closeout the close-out database, which offers the register
// close-out on the main menu; with --florida the Florida reporting database, which switches the
// Florida tobacco sales report on; with --price-update the empty price update file that "Create Price
// Update File" refills. For a new data folder it prints ADMIN's password and the codes drawn
// for that folder, the only time they are shown; the database keeps their hashes. The program itself is
// put into the program folder, which is where it is started from.
//
// kestrix-init --add DATA_FOLDER [--finance-charges] [--commission] ... (at least one of the options that
// name a side database): gives a data folder in use those it lacks, on its server when it has one, and
// changes nothing else, so a folder made without them (the one scripts/run makes) can have the feature
// later.
//
// kestrix-init --dbfix-baseline DATA_FOLDER: the delivered empty database of the database rebuild
// (vezED.mdb in the data folder, on its server when it has one), in the layout before the first schema
// patch: the patch window's DBFIX mode brings it to this version before the rebuild copies the rows
// into it. Refuses a vezED.mdb that is there already.
#include "accounting/qb_bills.h"
#include "app/state_report_menu.h"
#include "app/workstation_init.h"
#include "counter/register_closeout.h"
#include "customers/commission.h"
#include "data/catalogue.h"
#include "data/init.h"
#include "data/schema_dump.h"
#include "platform/files.h"
#include "filings/florida/florida_data.h"
#include "items/field_dup_rollback.h"
#include "maintenance/price_update.h"
#include "picking/epick_log.h"
#include "posting/posting_tables.h"
#include "receivables/chain_statement.h"
#include "receivables/finance_charges.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv)
{
    // What it makes in a data folder is for the workstations' users alone, whatever the umask.
    kx::files::keepNewFilesFromOthers();
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--dbfix-baseline")) {
        try {
            const QString path = QDir(args[2]).filePath(QStringLiteral("vezED.mdb"));
            {
                const std::unique_ptr<kx::db::Database> db = kx::db::Database::create(path);
                kx::data::createFromSchemaDump(*db, kx::data::layoutBeforePatches());
            }
            if (QFileInfo::exists(path)) kx::files::makeGroupOnlyAsNamed(path);
            QTextStream(stdout) << path << "\n";
            return 0;
        } catch (const kx::Error& e) {
            err << "kestrix-init: " << e.description() << " (" << e.number() << ")\n";
            return 1;
        }
    }
    // The second form: a data folder in use, and only the options that name a side database.
    const bool adding = args.size() >= 3 && args[1] == QLatin1String("--add");
    QString serverText;
    bool withServer = false;
    QString filingState;
    QStringList onRequest;
    bool usable = args.size() >= 3;
    for (qsizetype i = 3; usable && i < args.size(); ++i) {
        if (args[i] == QLatin1String("--server") && !adding && !withServer && i + 1 < args.size()) {
            withServer = true;
            serverText = args[++i];
        } else if (args[i] == QLatin1String("--filing-state") && !adding && filingState.isEmpty() &&
                   i + 1 < args.size()) {
            filingState = args[++i];
        } else if (args[i] == QLatin1String("--pick-log") &&
                   !onRequest.contains(kx::posting::pickLogFileName())) {
            onRequest << kx::posting::pickLogFileName();
        } else if (args[i] == QLatin1String("--finance-charges") &&
                   !onRequest.contains(kx::receivables::financeChargesFileName())) {
            onRequest << kx::receivables::financeChargesFileName();
        } else if (args[i] == QLatin1String("--commission") &&
                   !onRequest.contains(kx::customers::commissionFileName())) {
            onRequest << kx::customers::commissionFileName();
        } else if (args[i] == QLatin1String("--epick-log") &&
                   !onRequest.contains(kx::picking::ePickLogFileName())) {
            onRequest << kx::picking::ePickLogFileName();
        } else if (args[i] == QLatin1String("--chain-statement") &&
                   !onRequest.contains(kx::receivables::chainStatementFileName())) {
            onRequest << kx::receivables::chainStatementFileName();
        } else if (args[i] == QLatin1String("--register-closeout") &&
                   !onRequest.contains(kx::counter::registerCloseoutFileName())) {
            onRequest << kx::counter::registerCloseoutFileName();
        } else if (args[i] == QLatin1String("--field-rollback") &&
                   !onRequest.contains(kx::items::fieldDupRollbackFileName())) {
            onRequest << kx::items::fieldDupRollbackFileName();
        } else if (args[i] == QLatin1String("--qb-bills") &&
                   !onRequest.contains(kx::accounting::qbBillsFileName())) {
            onRequest << kx::accounting::qbBillsFileName();
        } else if (args[i] == QLatin1String("--price-update") &&
                   !onRequest.contains(kx::maintenance::priceUpdateFileName())) {
            onRequest << kx::maintenance::priceUpdateFileName();
        } else if (args[i] == QLatin1String("--florida") &&
                   !onRequest.contains(kx::filings::floridaFileName())) {
            onRequest << kx::filings::floridaFileName();
        } else {
            usable = false;
        }
    }
    if (adding && onRequest.isEmpty()) usable = false;
    const bool help = args.size() == 2 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"));
    if (!usable || help) {
        QTextStream out(stdout);
        QTextStream& to = help ? out : err;
        to << "usage: kestrix-init PROGRAM_FOLDER DATA_FOLDER [--server \"host=H port=P database=D "
               "user=U\"] [--filing-state ST] [--finance-charges] [--commission] [--epick-log] [--pick-log] "
               "[--chain-statement] [--register-closeout] [--field-rollback] [--qb-bills] [--florida] "
               "[--price-update]\n"
               "       kestrix-init --add DATA_FOLDER [--finance-charges] [--commission] [--epick-log] "
               "[--pick-log] [--chain-statement] [--register-closeout] [--field-rollback] [--qb-bills] "
               "[--florida] [--price-update] (one or more)\n"
               "       kestrix-init --dbfix-baseline DATA_FOLDER\n"
               "--filing-state ST: one of "
           << kx::app::filingStates().join(QStringLiteral(", ")) << "\n";
        return help ? 0 : 2;
    }
    if (adding) {
        const QString folder = kx::files::withSlash(QDir(args[2]).absolutePath());
        QTextStream out(stdout);
        QStringList made; // each kept as soon as it is in place, also when a later one fails
        try {
            kx::data::addSideDatabases(kx::app::catalogue(), args[2], onRequest,
                                       [&](const QString& name) { made << name; });
            for (const QString& name : onRequest)
                out << (made.contains(name)
                            ? QStringLiteral("Made %1 in %2.\n").arg(name, folder)
                            : QStringLiteral("%1 has %2 already; it was left as it is.\n").arg(folder, name));
            if (!made.isEmpty()) out << "Each workstation has the feature from its next start.\n";
            return 0;
        } catch (const kx::Error& e) {
            for (const QString& name : made)
                out << QStringLiteral("Made %1 in %2.\n").arg(name, folder);
            if (!made.isEmpty()) out << "Each workstation has the feature from its next start.\n";
            out.flush();
            err << "kestrix-init: " << e.description() << " (" << e.number() << ")\n";
            return 1;
        }
    }
    try {
        std::optional<kx::db::ServerConnection> server;
        if (withServer) server = kx::db::ServerConnection::parse(serverText, QStringLiteral("--server"));
        const QString summary = kx::app::initWorkstation(
            args[1], args[2], server, kx::admin::drawStartingCodes, true, onRequest, filingState);
        const QString program = kx::app::installProgram(QCoreApplication::applicationDirPath(), args[1]);
        QTextStream(stdout) << summary << "\n" << (program.isEmpty() ? QString() : program + QStringLiteral("\n"));
    } catch (const kx::Error& e) {
        err << "kestrix-init: " << e.description() << " (" << e.number() << ")\n";
        return 1;
    }
    return 0;
}
