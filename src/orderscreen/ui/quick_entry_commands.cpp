/*
 * Runs the quantity entry windows over the order screen. Quick entry and the numbered input
 * screens each get a SessionLines built on the screen's order, and once the window ends the grid
 * is reloaded whatever way it was closed. The window that edits the input screens gets no lines,
 * so nothing is reloaded after it.
 */
#include "orderscreen/ui/quick_entry_commands.h"

#include "orderimport/input_screens.h"
#include "orderimport/ui/InputScreen.h"
#include "orderimport/ui/InputScreenEdit.h"
#include "orderimport/ui/Ord_Input.h"
#include "orderimport/ui/Ord_InputH.h"
#include "orderscreen/session_lines.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "reports/ui/QuickSelect.h"

#include <QTableView>

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

// The order's lines as they now stand, at the last one.
void showNewLines(frmOrderEntry& screen)
{
    // The row count is read after the refresh so that new lines are included: with 5 rows, index 4
    // is selected, and an empty order selects none.
    screen.refreshDetail();
    const int rows = screen.controls().Data2->rowCount();
    if (rows > 0) screen.controls().DBGrid1->selectRow(rows - 1);
    screen.refresh();
}

void quickItemEntry(frmOrderEntry& screen)
{
    Session& session = screen.session();
    // Declared outside the block because the selection used below points into it, while the dialog
    // itself is gone before the grid window opens.
    std::optional<reports::QuickSelection> chosen;
    {
        reports::QuickSelect dialog(session, &screen);
        chosen = dialog.run(QStringLiteral("Orders"));
    }
    const auto* selection = chosen ? std::get_if<reports::OrdersSelection>(&*chosen) : nullptr;
    if (!selection) return;
    SessionLines lines(screen.order());
    // The grid is titled with the order's customer, number first.
    const auto& customer = screen.context().customer();
    const QString name = customer && customer->contains(QStringLiteral("C_Name"))
                             ? customer->value(QStringLiteral("C_Name")).toString()
                             : QString();
    // Customer 1234 named ACME gives "1234 : ACME"; without a name, a single blank takes its
    // place.
    const QString caption = QString::number(screen.context().order.currentCustomer) + QStringLiteral(" : ") +
                            (name.isEmpty() ? QStringLiteral(" ") : name);
    // The input carries the address of lines, which must therefore outlive the window.
    const QuickEntryInput input{*selection, caption, &lines};
    if (selection->formChoose == 1) {
        Ord_InputH window(session, input, &screen);
        session.interaction().exec(window);
    } else {
        Ord_Input window(session, input, &screen);
        session.interaction().exec(window);
    }
    showNewLines(screen);
}

ScreenCommand inputScreen(int number)
{
    // The number is captured by value, since the command is run long after this call has returned.
    return [number](frmOrderEntry& screen) {
        if (!screen.lookups()) return;
        SessionLines lines(screen.order());
        InputScreen window(screen.session(), {inputScreenLines(*screen.lookups(), number), &lines}, &screen);
        screen.session().interaction().exec(window);
        showNewLines(screen);
    };
}

} // namespace

void addQuickEntryCommands(ScreenCommands& commands)
{
    commands.insert(QStringLiteral("mnuQuick"), quickItemEntry);
    // The number is padded to two digits, so 1 registers "mnu01" and 10 "mnu10".
    for (int i = 1; i <= kInputScreenCount; ++i)
        commands.insert(QStringLiteral("mnu%1").arg(i, 2, 10, QLatin1Char('0')), inputScreen(i));
    commands.insert(QStringLiteral("mnuToolInput"), [](frmOrderEntry& screen) {
        InputScreenEdit window(screen.session(), &screen);
        screen.session().interaction().exec(window);
    });
}

} // namespace kx::orderscreen
