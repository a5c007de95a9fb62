#pragma once

#include "session/session.h"

namespace kx::app
{

// Utilities > "Clear Order Entry Screen": deletes the order lines that belong to no order (order
// number 0), which the order screen shows while no order is open.
void clearOrderEntryScreen(Session& session);

// Utilities > Inventory Utilities: copies every item's on-hand quantity into its quarter-end
// quantity, or back again, after the user's Yes. Each is one statement in one transaction, so a
// failure leaves every item as it was.
void transferToQuarterEnding(Session& session);
void retrieveFromQuarterEnding(Session& session);

// Utilities > "Validate Sales Category 1 - 'PM' Project Identifier": lists the cigarette items that
// the manufacturer file of program PM leaves out. Changes nothing.
void validatePmIdentifier(Session& session);

// Edit > Salesman/Route Inventory Maintenance > "Import Route Sales": the route sales files (".RMU",
// any letter case) of the remote folder as the import window lists them, the first one selected;
// with none the list and "Process File" stay disabled.
struct RouteSalesFileList {
    QStringList files;
    bool enabled = false;
    int selected = -1;
};
RouteSalesFileList routeSalesFiles(const QString& remoteFolder);

// Utilities > "Quick Inventory Additions": the grid for several items, or the single-item window
// (empty description, pack 1, price 0), as the user answers.
enum class QuickAddWindow { Grid, SingleItem };
QuickAddWindow chooseQuickAdd(Interaction& ui);

// "Generate Manufacturer File": the window that makes the file of the program list's selected entry
// (its item value and text; the texts compare exactly), and every window it may be.
QString manufacturerFileWindow(int itemValue, const QString& text);
QStringList manufacturerFileWindows();

// Main-window procedures other code may call; they do nothing.
void controlTest();
void processUPCs();
void DistribSetup();
void getUser();

} // namespace kx::app
