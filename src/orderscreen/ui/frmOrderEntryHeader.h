#pragma once

#include <QFrame>

namespace kx::orderscreen
{

class frmOrderEntry;

// The heading of the order screen: the customer's lines on the left, the order's number, dates,
// invoice, truck and stop, its type and count, the receivable balance and the print choice. The
// screen keeps the pointers to its labels.
class frmOrderEntryHeader : public QFrame
{
public:
    explicit frmOrderEntryHeader(frmOrderEntry& screen);
    void build();

private:
    frmOrderEntry& m_screen;
};

} // namespace kx::orderscreen
