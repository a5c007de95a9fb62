#pragma once

#include "purchasing/po_repository.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace kx
{
struct Settings;
}

namespace kx::purchasing
{

// The print order of a PO: 1 by vendor item number, 2 by price class / vendor item number, 3 by line
// number, 4 by item number. Option 4024 decides; at 0 the flag files po_printsort3.inf (3) and
// po_printsort2.inf (2) of the data folder do, else 1.
int poPrintChoice(std::int32_t poPrintSort, const QString& dataFolder);

// The temporary items of item entry, by their code 1 to 12 (0 = none), from the lines of the data
// folder's tmpitems.txt: a line of 3 to 8 characters (trimmed) whose first two are the code and whose
// rest is the item number, both numeric; a later line of a code replaces an earlier one.
using TempItems = std::array<long, 13>;
TempItems parseTempItemLines(const QString& text);
TempItems readTempItems(const QString& dataFolder);

// The state of the purchase-order screen: the PO on screen, the item being entered and the choices that
// live as long as the window. The window owns it and redraws from it; dialogs and services take it by
// reference. (Names as the screen's variables; the posting side also calls tempItemNumbers
// tempItemByCategory, postingLocation postLocation and avgCostCheckPassed okPost.)
struct POScreenState {
    // The PO on screen.
    long currentOrder = 0;
    long currentVendor = 0;
    long currentPOType = 0;
    QString currentVendorBroker;
    QString currentVendorQB;
    QString Vendor_Memo;
    QString strTransferPO;
    int POstatus = 0;
    bool newOrder = false;
    bool recallMode = false;
    bool okFlag = false;
    bool noEdit = false;
    bool invoiceChanges = false;
    long lastLine = 0;
    long DirectOrder = 0;
    long DirectCustomer = 0;
    bool wandCreate = false;

    // Item entry.
    bool itemSelect = false;
    bool tempItemFlag = false;
    bool alphaItem = false;
    bool altAlphaSearch = false;
    bool vendorItemFound = false;
    double itemQuantity = 0;
    QString dChar;
    int PO_UPC_TYPE = 0;

    // Confirmation receiving.
    bool PO_CONFIRMATION_MODE = false;
    bool PO_CONFIRMATION_ZERO = false;
    bool PO_CONFIRMATION_IGNORE_BOX = false;
    bool PO_CONFIRMATION_IGNORE_CASE = false;
    bool PO_CONFIRMATION_IGNORE_PACK = false;
    double PO_CONFIRMATION_QTY = 0;

    // Posting.
    int postingLocation = 0;
    bool avgCostCheckPassed = true;

    // For the life of the window.
    QDate poDate;
    int printChoice = 1;         // poPrintChoice
    int sortChoice = 1;          // the "{Screen}" sort: 1 line number, 2 vendor item, 3 price class
    int viewChoice = 1;          // in confirmation mode: 1 all lines, 2 confirmed, 3 unconfirmed
    bool autoScan = false;       // "Auto Scan QTY 1 "
    TempItems tempItemNumbers{}; // tempItemByCategory

    // The PO on screen held against other workstations.
    std::optional<POLock> lock;

    // The state half of the entry area's reset.
    void clearInputArea();
    // The state half of the clear step: no PO on screen and its lock let go. The date, print order,
    // sort, temporary items, POstatus and strTransferPO stay.
    void clear();
};

// The state of a screen just opened: today as the PO date, the print order and the temporary items.
POScreenState openPOScreen(const Settings& settings, const QDate& today);

} // namespace kx::purchasing

namespace kx::purchasing
{
// "Jump to selected Item": the item number the selected text names; nothing when it is not numeric.
std::optional<long> jumpItemNumber(const QString& selected);
bool itemExists(db::Database& main, long item);
} // namespace kx::purchasing
