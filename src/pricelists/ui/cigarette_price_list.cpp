/*
 * Asks for confirmation, reads ccig.txt, builds the list as one document and prints it, all within
 * a single call. Reading, building and printing share one try block, and printing comes last, so
 * an Error in an earlier step ends the run before anything reaches the printer.
 */
#include "pricelists/ui/cigarette_price_list.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/print/print.h"
#include "pricelists/cigarette_list.h"
#include "session/session.h"

namespace kx::pricelists
{

common::AfterWindow printCigaretteList(QWidget*, Session& session)
{
    Interaction& ui = session.interaction();
    const QString title = QStringLiteral("Customer (All) Cigarette List");
    if (ui.message(QStringLiteral("Print prices for select items for all customers ?\r(No Preview)"), title,
                   Buttons::YesNo) != Answer::Yes)
        return common::AfterWindow::Nothing;
    const QString folder = session.settings.dataFolder;
    try {
        // If the search finds nothing, the plain joined path is passed on, so a missing file is
        // left to readCigList. The join adds no separator, so the folder must end with one.
        const QString path =
            files::findFile(folder, QStringLiteral("ccig.txt")).value_or(folder + QStringLiteral("ccig.txt"));
        const CigListSlots columns = readCigList(path, folder);
        // Each customer is priced by its own context; no list options are chosen here.
        const print::TextDocument doc = cigaretteList(session.mainDb(), session.settings, {}, columns);
        print::printPages(session.printers(), doc, QString(), 1, folder);
    } catch (const Error& e) {
        ui.message(QStringLiteral("Error: ") + QString::number(e.number()), title);
    }
    return common::AfterWindow::Nothing;
}

} // namespace kx::pricelists
