#pragma once

#include <QFrame>

namespace kx::orderscreen
{

class frmOrderEntry;

// The item input area of the order screen (FrameInput): the item, quantity, size, description and
// price boxes with OK and Cancel, and the price-prompt and auto-scan marks. The screen keeps the
// pointers to its widgets; what OK and Cancel do is in input_area.cpp.
class frmOrderEntryInput : public QFrame
{
public:
    explicit frmOrderEntryInput(frmOrderEntry& screen);
    void build();

private:
    frmOrderEntry& m_screen;
};

} // namespace kx::orderscreen
