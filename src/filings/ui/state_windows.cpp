#include "filings/ui/state_windows.h"

#include "common/ui/dialog_support.h"
#include "filings/massachusetts_files.h"
#include "filings/ohio_report.h"
#include "filings/state_file_format.h"
#include "filings/texas_report.h"
#include "platform/files.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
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

namespace
{
QLineEdit* stateDateBox(QWidget* parent, const char* name)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(10);
    e->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    return e;
}

QLabel* stateProgressLine(QWidget* parent, const char* name)
{
    auto* l = named(new QLabel(parent), name);
    l->setMinimumWidth(320);
    l->hide();
    return l;
}

std::function<void(const QString&)> stateShowIn(QLabel* label)
{
    return [label](const QString& text) {
        label->setText(text);
        label->show();
        label->repaint();
    };
}
} // namespace

frmSpecialReportsTX::frmSpecialReportsTX(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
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
    trapErrors(session.interaction(), [this] {
        permitNumber = texasPermit(configuredReportingCode(m_session));
        Label4->setText(permitNumber);
    });
    connect(Command3, &QPushButton::clicked, this, [this] { trapErrors(m_session.interaction(), [this] { run(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

void frmSpecialReportsTX::run()
{
    TexasRequest request;
    request.startText = Text1->text();
    request.endText = Text2->text();
    request.report = Combo1->currentIndex() == 1 ? TexasReport::Brand : TexasReport::Tobacco;
    request.detailLog = mnuDetail->isChecked();
    runTexasReport(m_session, request, stateShowIn(Label5));
}

frmSpecialReportsOH::frmSpecialReportsOH(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReportsOH"));
    setWindowTitle(QStringLiteral("Special Reporting - OHIO"));
    Text1 = stateDateBox(this, "Text1");
    Text2 = stateDateBox(this, "Text2");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItem(QStringLiteral("Annual Customer Sales Report"));
    Combo1->setCurrentIndex(0);
    Label3 = named(new QLabel(QStringLiteral("OUTPUT PATH: ") + stateReportFolder(session.settings), this), "Label3");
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
    trapErrors(session.interaction(), [this] { m_categoryNames = ohioCategoryNames(m_session.mainDb()); });
    connect(Command3, &QPushButton::clicked, this, [this] { trapErrors(m_session.interaction(), [this] { run(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

void frmSpecialReportsOH::run()
{
    runOhioReport(m_session, Text1->text(), Text2->text(), m_categoryNames, stateShowIn(Label5));
}

frmSpecialReportsMA::frmSpecialReportsMA(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSpecialReportsMA"));
    setWindowTitle(QStringLiteral("Create MA Tax Files"));
    const int lastYear = QDate::currentDate().year() - 1;
    Text1 = named(new QLineEdit(QStringLiteral("01/01/%1").arg(lastYear), this), "Text1");
    Text2 = named(new QLineEdit(QStringLiteral("12/31/%1").arg(lastYear), this), "Text2");
    // The folder the files go to, with its "/" added when it is typed without one.
    Text3 = named(new QLineEdit(stateReportFolder(session.settings), this), "Text3");
    Text3->setMinimumWidth(320);
    Text4 = named(new QLineEdit(QStringLiteral("MA"), this), "Text4");
    Label6 = named(new QLabel(QStringLiteral("File: ") + session.settings.mainDbPath, this), "Label6");
    Frame2 = named(new QGroupBox(this), "Frame2");
    Label4 = named(new QLabel(Frame2), "Label4");
    Label4->setMinimumWidth(320);
    (new QVBoxLayout(Frame2))->addWidget(Label4);
    Command1 = named(new QPushButton(QStringLiteral("&Create Files"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("E&xit"), this), "Command2");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Start Date:"), Text1);
    form->addRow(QStringLiteral("End Date:"), Text2);
    form->addRow(QStringLiteral("Output Folder:"), Text3);
    form->addRow(QStringLiteral("File Prefix:"), Text4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Label6);
    layout->addWidget(Frame2);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, [this] { trapErrors(m_session.interaction(), [this] { run(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

void frmSpecialReportsMA::run()
{
    MassachusettsRequest request;
    request.startText = Text1->text();
    request.endText = Text2->text();
    request.folder = files::withSlash(Text3->text().trimmed());
    request.prefix = Text4->text();
    runMassachusettsFiles(m_session, request, [this](const QString& text) {
        Label4->setText(text);
        Label4->repaint();
    });
}

} // namespace kx::filings
