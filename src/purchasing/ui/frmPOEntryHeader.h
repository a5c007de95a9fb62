#pragma once

#include <QGroupBox>

namespace kx::purchasing
{

class frmPOEntry;

// The "Order Information" heading of the PO screen: the date, the vendor's lines, the PO number and
// date, its type, status and next step. The screen keeps the pointers to its labels.
class frmPOEntryHeader : public QGroupBox
{
public:
    explicit frmPOEntryHeader(frmPOEntry& screen);
    void build();

private:
    frmPOEntry& m_screen;
};

} // namespace kx::purchasing
