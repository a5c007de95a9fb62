/*
 * Lays out the California filing dialog, reads its setup once from the main database and hands the
 * controls to wireRetailWindow() together with run() as the action. run() passes the typed dates
 * and the stored setup to processCA(), keeps the outcome in m_last and lists its notes.
 */
#include "filings/ui/california_window.h"

#include "common/ui/dialog_support.h"
#include "filings/tennessee_report.h"
#include "session/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::filings
{

frmSpecialReportsCA::frmSpecialReportsCA(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReportsCA"));
    setWindowTitle(QStringLiteral("Cigarette Tax Electronic Filing - State of California"));
    // Both date fields start at today, so an untouched dialog covers a single day.
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Label3 = named(new QLabel(QStringLiteral("Filing Indicator:"), this), "Label3");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems({QStringLiteral("P: Production Data"), QStringLiteral("T: Test Data")});
    Combo1->setCurrentIndex(0);
    Label1 = named(new QLabel(QStringLiteral("Starting Date:"), this), "Label1");
    Text2 = named(new QLineEdit(today, this), "Text2");
    Label4 = named(new QLabel(QStringLiteral("Ending Date:"), this), "Label4");
    Text3 = named(new QLineEdit(today, this), "Text3");
    Label8 = named(new QLabel(this), "Label8");
    Label8->hide();
    Frame1 = named(new QGroupBox(QStringLiteral("Status Window"), this), "Frame1");
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text1->setReadOnly(true);
    Text1->setMinimumWidth(380);
    Label2 = named(new QLabel(QStringLiteral("0"), Frame1), "Label2");
    Label2->hide();
    auto* status = new QVBoxLayout(Frame1);
    status->addWidget(Text1);
    status->addWidget(Label2);
    Frame1->hide();
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    Command1->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(Text3, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Label8);
    layout->addWidget(Frame1);
    layout->addLayout(common::buttonRow({Command1, Command2}));

    // Read once here; later runs in the same window reuse this setup even if the database has
    // changed since.
    m_setup = pact::californiaSetup(session.mainDb(), session.settings.specialReportingCode);
    // Built only now because it needs Frame1 and Text1 to exist. It must be in place before run()
    // can be called, since run() dereferences it without a test.
    m_status.emplace(Frame1, Text1);
    pact::wireRetailWindow(*this, session, Label8, Text2, Text3, Command1, Command2, [this] { run(); });
}

void frmSpecialReportsCA::run()
{
    // A named object, so it lives until run() ends, also when an exception leaves early. Without a
    // name it would be destroyed at the end of this statement, before processCA() starts.
    const pact::StatusFrame::Shown shown(*m_status);
    // The dates go on as typed, with no check here. If processCA() throws, m_last keeps the
    // outcome of the previous run.
    m_last = pact::processCA(m_session, m_setup, {Text2->text(), Text3->text()}, m_status->text());
    pact::listNotes(m_session, m_last.notes);
}

} // namespace kx::filings
