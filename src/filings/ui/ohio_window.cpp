/*
 * Builds a dialog that takes two dates and hands them to the Ohio report. The constructor creates
 * the controls, loads the category names once and wires the buttons; each click on GO then passes
 * the date texts, those names and a progress callback writing to Label5 to runOhioReport. Both the
 * load and the run go through trapErrors.
 */
#include "filings/ui/ohio_window.h"

#include "common/ui/dialog_support.h"
#include "filings/ohio_report.h"
#include "filings/state_file_format.h"
#include "filings/ui/state_window_parts.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::filings
{

using common::named;

frmSpecialReportsOH::frmSpecialReportsOH(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReportsOH"));
    setWindowTitle(QStringLiteral("Special Reporting - OHIO"));
    Text1 = stateDateBox(this, "Text1");
    Text2 = stateDateBox(this, "Text2");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItem(QStringLiteral("Annual Customer Sales Report"));
    Combo1->setCurrentIndex(0);
    // The path is read from the settings here only, so a folder changed while the window is open
    // does not show in this label.
    Label3 = named(new QLabel(QStringLiteral("OUTPUT PATH: ") + stateReportFolder(session.settings), this),
                   "Label3");
    Label3->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    Label5 = stateProgressLine(this, "Label5");
    Command3 = named(new QPushButton(QStringLiteral("&GO"), this), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    auto* form = new QFormLayout;
    form->addRow(named(new QLabel(QStringLiteral("Starting Date:"), this), "Label1"), Text1);
    form->addRow(named(new QLabel(QStringLiteral("Ending Date:"), this), "Label2"), Text2);
    form->addRow(named(new QLabel(QStringLiteral("Report Type:"), this), "Label6"), Combo1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Label3);
    layout->addWidget(Label5);
    layout->addLayout(common::buttonRow({Command3, Command2}));
    // Loaded before the buttons are connected, so run() finds the names in place. If the load
    // throws, the array keeps its thirteen null strings and the window still opens.
    trapErrors(session.interaction(), [this] { m_categoryNames = ohioCategoryNames(m_session.mainDb()); });
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { run(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

void frmSpecialReportsOH::run()
{
    // The date boxes go over as typed text, with no check here. The callback holds Label5 as a
    // plain pointer, which stays good because the label lives as long as this dialog.
    runOhioReport(m_session, Text1->text(), Text2->text(), m_categoryNames, stateShowIn(Label5));
}

} // namespace kx::filings
