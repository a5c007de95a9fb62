// kestrix-init PROGRAM_FOLDER DATA_FOLDER [--server CONNECTION]: a new control database in the program
// folder naming the data folder, and a new main database there unless the data folder has one already
// (a further workstation). Refuses to overwrite a control database. With --server ("host=H port=P
// database=D user=U") the new data folder's main database is made on that PostgreSQL server. For a new
// data folder it prints ADMIN's password and the codes drawn for that folder, the only time they are
// shown; the database keeps their hashes.
#include "app/workstation_init.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const bool withServer = args.size() == 5 && args[3] == QLatin1String("--server");
    if (args.size() != 3 && !withServer) {
        err << "usage: kestrix-init PROGRAM_FOLDER DATA_FOLDER [--server \"host=H port=P database=D "
               "user=U\"]\n";
        return 2;
    }
    try {
        std::optional<kx::db::ServerConnection> server;
        if (withServer) server = kx::db::ServerConnection::parse(args[4], QStringLiteral("--server"));
        const QString summary = kx::app::initWorkstation(args[1], args[2], server,
                                                                kx::admin::drawStartingCodes, true);
        QTextStream(stdout) << summary << "\n";
    } catch (const kx::Error& e) {
        err << "kestrix-init: " << e.description() << " (" << e.number() << ")\n";
        return 1;
    }
    return 0;
}
