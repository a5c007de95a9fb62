// kestrix-init PROGRAM_FOLDER DATA_FOLDER: a new control database in the program folder naming the
// data folder, and a new main database there unless the data folder has one already (a further
// workstation). Refuses to overwrite a control database.
#include "app/workstation_init.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: kestrix-init PROGRAM_FOLDER DATA_FOLDER\n";
        return 2;
    }
    try {
        const QString summary = kx::app::initWorkstation(args[1], args[2]);
        QTextStream(stdout) << summary << "\n";
    } catch (const kx::Error& e) {
        err << "kestrix-init: " << e.description() << " (" << e.number() << ")\n";
        return 1;
    }
    return 0;
}
