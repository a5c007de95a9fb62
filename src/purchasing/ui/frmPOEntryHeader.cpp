// The "Order Information" heading of the PO screen.

#include "purchasing/ui/frmPOEntryHeader.h"

#include "platform/ui/named.h"
#include "purchasing/ui/frmPOEntry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kx::purchasing
{

// Lays out the captions and labels of the heading and hands the label pointers to the screen. The
// constructor only keeps the screen reference. build() creates the labels, so it must run before
// frmPOEntry uses CLabel, Label1, Label8 or LabelRoad.
frmPOEntryHeader::frmPOEntryHeader(frmPOEntry& screen)
    : QGroupBox(QStringLiteral("Order Information"), &screen), m_screen(screen)
{
}

void frmPOEntryHeader::build()
{
    // The screen is the first parent of a label; adding the label to the grid makes this box its
    // parent.
    auto label = [this](const char* name, const QString& text = {}) {
        return named(new QLabel(text, &m_screen), name);
    };
    auto* h = new QGridLayout(this);
    h->addWidget(new QLabel(QStringLiteral("Purchase Orders"), this), 0, 0);
    m_screen.Label8 = label("Label8");
    h->addWidget(m_screen.Label8, 0, 1);
    for (int i = 0; i < 9; ++i)
        m_screen.CLabel[std::size_t(i)] = label(qPrintable(QStringLiteral("CLabel_%1").arg(i)));
    h->addWidget(new QLabel(QStringLiteral("PO Number:"), this), 1, 0);
    h->addWidget(m_screen.CLabel[7], 1, 1);
    h->addWidget(m_screen.CLabel[8], 1, 2);
    // CLabel 0 to 4 take rows 2 to 6 across columns 0 and 1, which leaves column 2 to Label1 and
    // LabelRoad.
    for (int i = 0; i < 5; ++i)
        h->addWidget(m_screen.CLabel[std::size_t(i)], 2 + i, 0, 1, 2);
    for (int i : {6, 8, 1})
        m_screen.Label1[std::size_t(i)] = label(qPrintable(QStringLiteral("Label1_%1").arg(i)));
    h->addWidget(m_screen.Label1[6], 2, 2);
    h->addWidget(m_screen.Label1[8], 3, 2);
    h->addWidget(m_screen.Label1[1], 4, 2);
    m_screen.LabelRoad = label("LabelRoad");
    m_screen.LabelRoad->setWordWrap(true);
    h->addWidget(m_screen.LabelRoad, 5, 2, 2, 1);
}

} // namespace kx::purchasing
