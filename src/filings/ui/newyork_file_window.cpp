/*
 * Builds the file panel in a New York or a Jenkins Act form and turns its controls into a request
 * for createNySalesFile(). The constructor creates the widgets first and then fills them from the
 * database and the session settings, because the presets hide or disable controls that must
 * already exist. request() only reads the controls, while createFile() passes that request on with
 * a progress object that reveals the status line, and keeps the outcome. The stored layouts let a
 * derived window insert its own panels and buttons.
 */
#include "filings/ui/newyork_file_window.h"

#include "common/ui/dialog_support.h"
#include "filings/newyork/newyork_window_data.h"
#include "filings/ui/code_lists.h"
#include "platform/files.h"
#include "platform/ui/label_progress.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kx::filings
{

NySalesFileWindow::NySalesFileWindow(Session& session, NySalesWindow which, QWidget* parent)
    : QDialog(parent), m_session(session), m_which(which)
{
    setWindowTitle(QStringLiteral("Special (Custom) Reports"));
    const bool jenkins = which == NySalesWindow::Jenkins;
    Frame1 = named(new QGroupBox(jenkins ? QStringLiteral("JENKINS ACT Tobacco Reporting")
                                         : QStringLiteral("NEW YORK Tobacco Reporting"),
                                 this),
                   "Frame1");
    m_frameLayout = new QVBoxLayout(Frame1);
    m_filePanels = new QWidget(Frame1);
    auto* panels = new QHBoxLayout(m_filePanels);
    panels->setContentsMargins(0, 0, 0, 0);

    Frame2 = named(new QGroupBox(m_filePanels), "Frame2");
    auto* f2 = new QGridLayout(Frame2);
    Label6 = named(new QLabel(QStringLiteral("Starting Date:"), Frame2), "Label6");
    Text1 = named(new QLineEdit(Frame2), "Text1");
    Label7 = named(new QLabel(QStringLiteral("Ending Date:"), Frame2), "Label7");
    Text2 = named(new QLineEdit(Frame2), "Text2");
    for (QLineEdit* t : {Text1, Text2})
        t->setMaxLength(10);
    Label1[0] = named(new QLabel(QStringLiteral("State Tax Code:"), Frame2), "Label1_0");
    Combo4 = named(new QComboBox(Frame2), "Combo4");
    Combo4->setMinimumWidth(200);
    Label2 = named(new QLabel(QStringLiteral("PRESET"), Frame2), "Label2");
    Label2->hide();
    f2->addWidget(Label6, 0, 0);
    f2->addWidget(Text1, 0, 1);
    f2->addWidget(Label7, 1, 0);
    f2->addWidget(Text2, 1, 1);
    f2->addWidget(Label1[0], 2, 0);
    f2->addWidget(Combo4, 2, 1);
    f2->addWidget(Label2, 2, 2);
    f2->setRowStretch(3, 1);

    Frame3 = named(new QGroupBox(QStringLiteral("License to Report"), m_filePanels), "Frame3");
    auto* f3 = new QVBoxLayout(Frame3);
    Option1 = named(new QRadioButton(QStringLiteral("Sales Tax #"), Frame3), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Cigt License #"), Frame3), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Other License # / EIN"), Frame3), "Option3");
    Option1->setChecked(true);
    Check1 = named(new QCheckBox(QStringLiteral("Jenkins Act Compliant Version"), Frame3), "Check1");
    Check1->setChecked(true);
    // The element type is spelled out because the list mixes radio buttons and a check box, from
    // which no common pointer type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Option3, Check1})
        f3->addWidget(w);
    if (jenkins) {
        // The Jenkins Act window always writes its own layout.
        Check1->setEnabled(false);
        auto* prefixRow = new QHBoxLayout;
        prefixRow->addWidget(named(new QLabel(QStringLiteral("File Prefix:"), Frame3), "Label4"));
        // Exists only in the Jenkins Act form. In the New York form the pointer stays null, so any
        // use outside a Jenkins branch has to test it first, as request() does.
        m_prefix = named(new QLineEdit(Frame3), "Text3");
        m_prefix->setMaxLength(12);
        prefixRow->addWidget(m_prefix);
        f3->addLayout(prefixRow);
    }
    f3->addStretch();

    Frame4 = named(new QGroupBox(QStringLiteral("File Location"), m_filePanels), "Frame4");
    auto* f4 = new QVBoxLayout(Frame4);
    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirs->setRootPath(QStringLiteral("/"));
    Dir1 = named(new QTreeView(Frame4), "Dir1");
    Dir1->setModel(m_dirs);
    // Column 0 holds the folder name; hiding size, type and date leaves a plain folder tree.
    for (int c = 1; c < m_dirs->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->setHeaderHidden(true);
    Dir1->setCurrentIndex(m_dirs->index(QDir::currentPath()));
    Dir1->setMinimumSize(220, 160);
    Label3 = named(new QLabel(QStringLiteral("PRESET"), Frame4), "Label3");
    Label3->setWordWrap(true);
    Label3->hide();
    f4->addWidget(Dir1);
    f4->addWidget(Label3);

    panels->addWidget(Frame2);
    panels->addWidget(Frame3);
    panels->addWidget(Frame4);
    m_frameLayout->addWidget(m_filePanels);
    Label5 = named(new QLabel(QStringLiteral("Status"), Frame1), "Label5");
    Label5->hide();
    m_frameLayout->addWidget(Label5);

    Command3 = named(new QPushButton(QStringLiteral("Create File"), this), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    m_buttons = common::buttonRow({Command3, Command2});
    outer->addLayout(m_buttons);

    // Loading: the state tax codes, today's date, and the presets of options 102 and 101.
    const Settings& s = session.settings;
    fillCodes(Combo4, nyStateTaxCodes(session.mainDb()));
    Combo4->setCurrentIndex(0);
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text1->setText(today);
    Text2->setText(today);
    // With a preset id the list is locked on entry 0, so request() sends no tax code of its own.
    if (!s.specialReportId.isEmpty()) {
        Label2->show();
        Combo4->setEnabled(false);
    }
    // The preset changes only what is displayed here. The hidden tree keeps its current folder,
    // and that is still what request() returns.
    if (!s.specialReportPath.isEmpty()) {
        Dir1->hide();
        Label3->setText(s.specialReportPath);
        Label3->show();
    }
    if (jenkins) m_prefix->setText(jenkinsFilePrefix(s.distributorName));

    // An exception must not escape from a slot into Qt's event loop, so the whole run is wrapped
    // in trapErrors().
    connect(Command3, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { createFile(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// Copies the controls as they stand, without checking them: the dates travel as typed text, so a
// malformed date is still passed on.
NySalesFileRequest NySalesFileWindow::request() const
{
    NySalesFileRequest r;
    r.window = m_which;
    r.startText = Text1->text();
    r.endText = Text2->text();
    const long code = Combo4->currentData().toLongLong();
    // Entry 0, no selection (-1) and the kAllCodes value all leave taxCode at its default. For
    // example, entry 3 carrying the code 12 gives taxCode 12, while entry 0 is ignored whatever
    // data it carries.
    if (Combo4->currentIndex() > 0 && code != kAllCodes) r.taxCode = static_cast<int>(code);
    r.licence = Option1->isChecked()   ? NyLicence::SalesTax
                : Option2->isChecked() ? NyLicence::Cigarette
                                       : NyLicence::Other;
    // The window kind decides first, so the Jenkins Act form keeps its layout whatever state the
    // disabled box is in.
    r.jenkinsLayout = m_which == NySalesWindow::Jenkins || Check1->isChecked();
    if (m_prefix) r.prefix = m_prefix->text();
    const QModelIndex folder = Dir1->currentIndex();
    // The model yields a path only for a valid index; without a current folder the process's
    // working folder is used.
    r.folder = folder.isValid() ? m_dirs->filePath(folder) : QDir::currentPath();
    return r;
}

namespace
{
// The status line comes into view with the first customer, so a refused entry leaves it hidden.
class StatusProgress : public LabelProgress
{
public:
    StatusProgress(Interaction& inner, QLabel& status) : LabelProgress(inner, status), m_label(status) {}
    void progress(const QString& text, long long value, long long maximum) override
    {
        // Shown before the text is passed on, so the first message already has a visible label.
        // Later calls find it visible and change nothing.
        m_label.show();
        LabelProgress::progress(text, value, maximum);
    }

private:
    QLabel& m_label;
};
} // namespace

// The progress object lives only for this call, but Label5 stays visible afterwards once it has
// been shown. m_last is assigned only when createNySalesFile() returns; if it throws, the outcome
// of the previous run remains there.
void NySalesFileWindow::createFile()
{
    StatusProgress ui(m_session.interaction(), *Label5);
    m_last = createNySalesFile(m_session, request(), ui);
}

} // namespace kx::filings
