/*
 * Builds the Tennessee retail reporting dialog and turns its OK into one report run. The public
 * constructor passes the Tennessee name and caption to the protected one, which creates the
 * widgets, reads the setup and hands run() over as a callback. run() then reads the date boxes and
 * the menu tick afresh, and keeps the outcome for lastRun().
 */
#include "filings/ui/tennessee_window.h"

#include "common/ui/dialog_support.h"
#include "session/session.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::filings
{

frmSpecialReportsTenn::frmSpecialReportsTenn(Session& session, QWidget* parent)
    : frmSpecialReportsTenn(session, parent, QStringLiteral("frmSpecialReportsTenn"),
                            QStringLiteral("Retail Accountability Reporting - State of Tennessee"))
{
}

frmSpecialReportsTenn::frmSpecialReportsTenn(Session& session, QWidget* parent, const QString& name,
                                             const QString& caption)
    : QDialog(parent), m_session(session)
{
    setObjectName(name);
    setWindowTitle(caption);
    auto* bar = new QMenuBar(this);
    mnuOther = named(bar->addMenu(QStringLiteral("&Other Reports")), "mnuOther");
    mnuExport = named(mnuOther->addAction(QStringLiteral("Create &W2W Export File")), "mnuExport");
    // Choosing the entry only sets the tick; nothing is written until run() reads it through
    // isChecked().
    mnuExport->setCheckable(true);

    // Both boxes start on the current day, so 1 March 2024 shows as 03/01/2024. They stay free
    // text and run() passes them on unparsed.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Label1 = named(new QLabel(QStringLiteral("Starting Date:"), this), "Label1");
    Text2 = named(new QLineEdit(today, this), "Text2");
    Label2 = named(new QLabel(QStringLiteral("Ending Date:"), this), "Label2");
    Text3 = named(new QLineEdit(today, this), "Text3");
    Label7 = named(new QLabel(QStringLiteral("Create W2W Export File"), this), "Label7");
    Label7->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    Label7->hide();
    Label8 = named(new QLabel(this), "Label8");
    Label8->hide();
    Frame1 = named(new QGroupBox(QStringLiteral("Status Window"), this), "Frame1");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text1->setReadOnly(true);
    Text1->setMinimumWidth(380);
    (new QVBoxLayout(Frame1))->addWidget(Text1);
    Frame1->hide();
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    Command1->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text2, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text3, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(grid);
    layout->addWidget(Label7);
    layout->addWidget(Label8);
    layout->addWidget(Frame1);
    layout->addLayout(common::buttonRow({Command1, Command2}));

    m_setup = pact::getDist(session);
    // The status frame is built from Frame1 and Text1, so it sits in an optional that can be
    // filled only once both widgets exist.
    m_status.emplace(Frame1, Text1);
    // toggled carries the new check state, so the blue label follows the tick; it starts hidden to
    // match the unticked entry.
    connect(mnuExport, &QAction::toggled, Label7, &QLabel::setVisible);
    pact::wireRetailWindow(*this, session, Label8, Text2, Text3, Command1, Command2, [this] { run(); });
}

void frmSpecialReportsTenn::run()
{
    // This must be a named object: it then lives until run() is left, by return or exception, and
    // so spans both the report and the listing of its notes.
    const pact::StatusFrame::Shown shown(*m_status);
    // If tennesseeOk throws, the assignment is not reached and lastRun() still gives the outcome
    // of the run before.
    m_last = pact::tennesseeOk(m_session, m_setup, {Text2->text(), Text3->text()}, mnuExport->isChecked(),
                               m_status->text());
    pact::listNotes(m_session, m_last.notes);
}

} // namespace kx::filings
