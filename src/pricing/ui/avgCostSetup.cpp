/*
 * Asks which cost to start from and, after a confirmation, converts the main database to average
 * costing. The choice travels as a list index from Combo1 to convertToAverageCosting(), so the
 * combo box is the only state.
 */
#include "pricing/ui/avgCostSetup.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/trap_errors.h"
#include "pricing/average_costing.h"
#include "session/session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

avgCostSetup::avgCostSetup(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("avgCostSetup"));
    setWindowTitle(QStringLiteral("AVERAGE COSTING - Setup/Convert"));
    // The widgets are created without a parent; they become children of the window when their
    // layouts are added to the top layout below.
    Label1 = named(new QLabel(QStringLiteral("Set AVG COST value = ")), "Label1");
    Combo1 = named(new QComboBox, "Combo1");
    // The position in this list is what convert() passes on, so its order must agree with the one
    // convertToAverageCosting() expects.
    Combo1->addItems(avgCostSources());
    Combo1->setCurrentIndex(0);
    Command1 = named(new QPushButton(QStringLiteral("OK")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel")), "Command2");
    auto* choice = new QHBoxLayout;
    choice->addWidget(Label1);
    choice->addWidget(Combo1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(choice);
    top->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &avgCostSetup::convert);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Any answer but Yes returns before the database is touched.
void avgCostSetup::convert()
{
    if (m_session.interaction().message(
            QStringLiteral("OK to implement Average Costing ... Set initial Item Average Cost =") +
                Combo1->currentText(),
            QStringLiteral("SET AVERAGE COST"), Buttons::YesNo, Icon::None, Answer::No) != Answer::Yes)
        return;
    // The completion message depends on the conversion ending without an error. The window stays
    // open in either case, until it is closed by Cancel.
    if (trapErrors(m_session.interaction(),
                   [&] { convertToAverageCosting(m_session.mainDb(), Combo1->currentIndex()); }))
        m_session.interaction().message(QStringLiteral("Process complete."),
                                        QStringLiteral("Average Costing has been set up"));
}

} // namespace kx::pricing
