// The heading of the order screen.

#include "orderscreen/ui/frmOrderEntryHeader.h"

#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/ui/named.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kx::orderscreen
{

// Builds the heading panel of the order screen, a framed grid of labels. The constructor only
// keeps the screen and sets the frame; build() creates the labels and stores their pointers in the
// screen's own control set, which it reaches as a friend class. Until build() has run, those
// pointers are null, so it must come before code that writes to the heading.
frmOrderEntryHeader::frmOrderEntryHeader(frmOrderEntry& screen) : QFrame(&screen), m_screen(screen)
{
    setFrameShape(QFrame::StyledPanel);
}

void frmOrderEntryHeader::build()
{
    // Passing this installs the grid as the panel's layout. A widget holds one layout, so build()
    // is meant to run once.
    auto* grid = new QGridLayout(this);
    // The bound must match the size of the CLabel array. The names run from CLabel_0 to CLabel_11.
    for (int i = 0; i < 12; ++i)
        m_screen.CLabel[static_cast<std::size_t>(i)] = frmOrderEntry::label(this, QStringLiteral("CLabel_%1").arg(i));
    // The indexes cover all ten Label1 slots; one left out would stay null.
    const std::pair<int, const char*> captions[] = {{0, "Order Number:"}, {1, "Invoice Number:"},
                                                    {2, "Cash Invoice"},  {3, "Salesman: "},
                                                    {4, "Count: 0"},      {5, "$ 0.00"},
                                                    {6, "REGULAR ORDER"}, {7, "Truck Number:"},
                                                    {8, "Stop:"},         {9, ""}};
    for (const auto& [i, text] : captions)
        m_screen.Label1[static_cast<std::size_t>(i)] =
            frmOrderEntry::label(this, QStringLiteral("Label1_%1").arg(i), QString::fromLatin1(text));
    // Customer block on the left, order block on the right.
    for (int i : {0, 1, 2, 3, 4, 11})
        grid->addWidget(m_screen.CLabel[static_cast<std::size_t>(i)], i == 11 ? 5 : i, 0);
    // Captions sit in column 1 with their values in column 2, paired by row and not by index:
    // Label1 0 heads CLabel 7, and Label1 7 heads CLabel 5.
    grid->addWidget(m_screen.Label1[0], 0, 1);
    grid->addWidget(m_screen.CLabel[7], 0, 2);
    grid->addWidget(
        frmOrderEntry::label(this, QStringLiteral("lblOrderDateCaption"), QStringLiteral("Order Date:")), 1,
        1);
    grid->addWidget(m_screen.CLabel[8], 1, 2);
    grid->addWidget(m_screen.Label1[1], 2, 1);
    grid->addWidget(m_screen.CLabel[9], 2, 2);
    // This value has no caption, so column 1 of row 3 stays empty.
    grid->addWidget(m_screen.CLabel[10], 3, 2);
    grid->addWidget(m_screen.Label1[7], 4, 1);
    grid->addWidget(m_screen.CLabel[5], 4, 2);
    grid->addWidget(m_screen.Label1[8], 5, 1);
    grid->addWidget(m_screen.CLabel[6], 5, 2);
    grid->addWidget(m_screen.Label1[2], 0, 3);
    grid->addWidget(m_screen.Label1[6], 1, 3);
    grid->addWidget(m_screen.Label1[3], 2, 3);
    grid->addWidget(m_screen.Label1[9], 3, 3);
    m_screen.lblARCaption = frmOrderEntry::label(this, QStringLiteral("lblARCaption"), QStringLiteral("AR BAL"));
    m_screen.lblARBalance = frmOrderEntry::label(this, QStringLiteral("lblARBalance"), QStringLiteral("$.00"));
    m_screen.lblMinimum = frmOrderEntry::label(this, QStringLiteral("lblMinimum"), QStringLiteral("MIN="));
    m_screen.lblPicklist = frmOrderEntry::label(this, QStringLiteral("lblPicklist"), QStringLiteral("P"));
    // Starts empty through label()'s default text.
    m_screen.Label8 = frmOrderEntry::label(this, QStringLiteral("Label8"));
    m_screen.Label9 = frmOrderEntry::label(this, QStringLiteral("Label9"), QStringLiteral("PRINT-Summary"));
    grid->addWidget(m_screen.lblARCaption, 4, 3);
    grid->addWidget(m_screen.lblARBalance, 5, 3);
    grid->addWidget(m_screen.lblMinimum, 0, 4);
    grid->addWidget(m_screen.lblPicklist, 1, 4);
    grid->addWidget(m_screen.Label8, 2, 4);
    grid->addWidget(m_screen.Label9, 3, 4);
}

} // namespace kx::orderscreen
