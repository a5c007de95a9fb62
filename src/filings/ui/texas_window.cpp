/*
 * Lays out the Texas report dialog and turns its controls into a TexasRequest each time GO is
 * clicked. The constructor also looks up the permit for display, while run() collects the dates,
 * report type and detail option and passes them to runTexasReport with Label5 as the place for
 * progress. Both the lookup and the run go through trapErrors.
 */
#include "filings/ui/texas_window.h"

#include "common/ui/dialog_support.h"
#include "filings/state_file_format.h"
#include "filings/texas_report.h"
#include "filings/ui/state_window_parts.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::filings
{

using common::named;

frmSpecialReportsTX::frmSpecialReportsTX(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReportsTX"));
    setWindowTitle(QStringLiteral("Special (Custom) Reports"));
    auto* bar = new QMenuBar(this);
    mnuOpt = named(bar->addMenu(QStringLiteral("&Options")), "mnuOpt");
    mnuDetail = named(mnuOpt->addAction(QStringLiteral("Create Detail Log (NSM/SPM)")), "mnuDetail");
    mnuDetail->setCheckable(true);
    Frame1 = named(new QGroupBox(QStringLiteral("TEXAS Tobacco Reporting"), this), "Frame1");
    Text1 = stateDateBox(Frame1, "Text1");
    Text2 = stateDateBox(Frame1, "Text2");
    Combo1 = named(new QComboBox(Frame1), "Combo1");
    // The order of these entries matters, because run() tells the reports apart by index: 0 is the
    // tobacco report, 1 the NSM / SPM one.
    Combo1->addItems({QStringLiteral("TOBACCO REPORT"), QStringLiteral("NSM / SPM TOBACCO REPORT")});
    Combo1->setCurrentIndex(0);
    Label4 = named(new QLabel(Frame1), "Label4");
    auto* form = new QFormLayout(Frame1);
    form->addRow(named(new QLabel(QStringLiteral("Starting Date:"), Frame1), "Label1"), Text1);
    form->addRow(named(new QLabel(QStringLiteral("Ending Date:"), Frame1), "Label2"), Text2);
    form->addRow(named(new QLabel(QStringLiteral("Report Type:"), Frame1), "Label6"), Combo1);
    form->addRow(named(new QLabel(QStringLiteral("Permit"), Frame1), "Label3"), Label4);
    Label5 = stateProgressLine(this, "Label5");
    Command3 = named(new QPushButton(QStringLiteral("&GO"), this), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(Frame1);
    layout->addWidget(Label5);
    layout->addLayout(common::buttonRow({Command3, Command2}));
    // When the lookup throws, neither assignment is completed, so permitNumber stays empty and
    // Label4 blank.
    trapErrors(session.interaction(), [this] {
        permitNumber = texasPermit(configuredReportingCode(m_session));
        Label4->setText(permitNumber);
    });
    // Qt does not support exceptions leaving a slot, so the run is wrapped here and not left to
    // the event loop.
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { run(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

void frmSpecialReportsTX::run()
{
    TexasRequest request;
    request.startText = Text1->text();
    request.endText = Text2->text();
    // Only index 1 picks the brand report; any other value, even the -1 of a box with no
    // selection, gives the tobacco report.
    request.report = Combo1->currentIndex() == 1 ? TexasReport::Brand : TexasReport::Tobacco;
    // The tick is passed on whichever report type is chosen; the dates likewise go as typed, with
    // no parsing here.
    request.detailLog = mnuDetail->isChecked();
    runTexasReport(m_session, request, stateShowIn(Label5));
}

} // namespace kx::filings
