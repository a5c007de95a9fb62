#pragma once

#include <QGroupBox>

namespace kx::purchasing
{

class frmPOEntry;

// The entry area of the PO screen (FrameInput): the item, its quantity, size, description, case
// count and cost, received or ordered, with OK and Cancel. The screen keeps the pointers to its
// widgets and runs the entry (frmPOEntry_lines.cpp).
class frmPOEntryInput : public QGroupBox
{
public:
    explicit frmPOEntryInput(frmPOEntry& screen);
    void build();

private:
    frmPOEntry& m_screen;
};

} // namespace kx::purchasing
