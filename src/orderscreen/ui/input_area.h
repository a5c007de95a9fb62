#pragma once

namespace kx::orderscreen
{

class frmOrderEntry;

// The order screen's input area and the menu entries of line entry, kept beside the screen so that
// the screen itself only wires them.

// OK (Command5): the quantity of a waiting item, or the entry's item: "item+quantity" split, the
// description search through the item selection windows, else the item lookup; then the duplicate
// warning and, with auto scan or a "+" quantity, the line at once.
void inputAreaOk(frmOrderEntry& screen);
// Cancel (Command1): the input area back to "no item", the cursor in the item box.
void inputAreaCancel(frmOrderEntry& screen);
// The older letter-key lookup: every item listed, the chosen one looked up.
void letterKeyLookup(frmOrderEntry& screen);

// Connects OK, Cancel, "Auto Scan QTY 1 ", "Force Alpha Lookup", "Price Prompt w/History",
// "Last Price Calculation" and "F-Key Item Lookup", and plugs the price prompt and the running-total
// refresh into the screen's line creation.
void connectInputArea(frmOrderEntry& screen);

} // namespace kx::orderscreen
