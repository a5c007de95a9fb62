/*
 * Turns radio buttons, lists and check boxes into one OtherReportChoice and prints from it. The
 * constructor builds and connects the controls, then load() fills the lists and creates the hidden
 * record-selection screen. selectRecords() shows that screen, and printReport() pairs its
 * selection with choice(), stops on a warning, and otherwise composes the report and prints it
 * through m_control. The combo entries must stay in the order of the rows in m_lists, because
 * choice() turns a combo index back into a row's file.
 */
#include "reports/ui/frmOtherRept.h"

#include "common/session_report.h"
#include "platform/interaction.h"
#include "reportengine/report.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "reports/ui/frmDataSel.h"
#include "reports/ui/frmDataSel_new.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kx::reports
{

namespace
{
const char* const salesTaxDescription = "Sales Tax report.";
} // namespace

frmOtherRept::frmOtherRept(Session& session, QWidget* parent, const common::WindowRegistry* windows)
    : QDialog(parent), m_session(session), m_windows(windows),
      m_control(std::make_unique<report::ReportControl>(common::reportControl(session)))
{
    setObjectName(QStringLiteral("frmOtherRept"));
    setWindowTitle(QStringLiteral("Other Reports"));
    m_control->setWindowTitle(windowTitle());
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    mnuFile = named(bar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuExit = named(mnuFile->addAction(QStringLiteral("E&xit")), "mnuExit");
    mnuExit->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    mnuOptions = named(bar->addMenu(QStringLiteral("Options")), "mnuOptions");
    mnuSum = named(mnuOptions->addAction(QStringLiteral("Summary Version if Available")), "mnuSum");
    mnuSum->setCheckable(true);
    outer->setMenuBar(bar);

    auto* body = new QHBoxLayout;
    Frame1 = named(new QGroupBox(QStringLiteral("Please Select a Report"), this), "Frame1");
    auto* g = new QGridLayout(Frame1);
    // The shared grid cursor: option() places its button in column 0 without advancing, while
    // check() and the list lines fill column 1 and then advance. An option must therefore be
    // created before the control beside it. Option2 and Combo1 share row 0, Check1 takes row 1,
    // Check3 row 2 and Option1 row 3.
    int row = 0;
    // Every option button gets Frame1 as its parent, which is what makes Qt treat them as one
    // exclusive group. chosenReport() relies on at most one being checked.
    const auto option = [&](const char* name, const char* caption) {
        auto* o = named(new QRadioButton(QString::fromLatin1(caption), Frame1), name);
        g->addWidget(o, row, 0);
        return o;
    };
    const auto combo = [&](const char* name, QWidget* owner = nullptr) {
        return named(new QComboBox(owner ? owner : Frame1), name);
    };
    const auto check = [&](const char* name, const char* caption) {
        auto* c = named(new QCheckBox(QString::fromLatin1(caption), Frame1), name);
        g->addWidget(c, row++, 1);
        return c;
    };
    Option2 = option("Option2", "Sales Tax Report");
    Combo1 = combo("Combo1");
    g->addWidget(Combo1, row++, 1);
    Check1 = check("Check1", "Summary");
    Check3 = check("Check3", "Detail: Supress Invoices w/No Tax");
    Option1 = option("Option1", "Deposit Report");
    // Nothing stands beside this option, so the row is advanced by hand; otherwise Option4 would
    // land in the same cell.
    ++row;
    Option4 = option("Option4", "NYS Prepaid Cig Sales Tax");
    ++row;
    Option6 = option("Option6", "Cigt Tax Report");
    Combo3 = combo("Combo3");
    g->addWidget(Combo3, row++, 1);
    Option14 = option("Option14", "Updated Invoice History Report");
    Combo2 = combo("Combo2");
    g->addWidget(Combo2, row++, 1);
    Label10 = named(new QLabel(QStringLiteral("Special Versions:"), Frame1), "Label10");
    Combo11 = combo("Combo11");
    g->addWidget(Label10, row, 0, Qt::AlignRight);
    g->addWidget(Combo11, row++, 1);
    Frame2 = named(new QGroupBox(Frame1), "Frame2");
    auto* costs = new QHBoxLayout(Frame2);
    Label9 = named(new QLabel(QStringLiteral("Cost Select Version:"), Frame2), "Label9");
    Combo4 = combo("Combo4", Frame2);
    Combo5 = combo("Combo5", Frame2);
    costs->addWidget(Label9);
    costs->addWidget(Combo4);
    costs->addWidget(Combo5);
    // Spans both columns, since the frame carries its own label and two lists.
    g->addWidget(Frame2, row++, 0, 1, 2);
    Option7 = option("Option7", "Vendor Listing");
    Check4 = check("Check4", "by Vendor Group");
    Option11 = option("Option11", "Custom Reports");
    cboCustom = combo("cboCustom");
    g->addWidget(cboCustom, row++, 1);
    Option13 = option("Option13", "Delivery Charges");
    ++row;
    Option15 = option("Option15", "Other Charges");
    Label8 = named(new QLabel(QStringLiteral("CUSTOM REPORT"), Frame1), "Label8");
    g->addWidget(Label8, row++, 1);
    body->addWidget(Frame1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Instructions:"), this));
    const char* steps[] = {
        "Click one of the Radio Buttons on the left to select the report that you wish to run.",
        "Click the Select Records button below to determine the range of records that you wish to choose.",
        "Click the Print Report button below to preview and/or print the report."};
    // The bound must match the number of entries in steps. The index also gives the object names,
    // so i = 0 makes "Label1" with the text starting "1. ".
    for (int i = 0; i < 3; ++i) {
        auto* l = named(new QLabel(QStringLiteral("%1. ").arg(i + 1) + QString::fromLatin1(steps[i]), this),
                        QStringLiteral("Label%1").arg(i + 1));
        l->setWordWrap(true);
        right->addWidget(l);
    }
    lblDesc = named(new QLabel(QStringLiteral("Report Description"), this), "lblDesc");
    right->addWidget(lblDesc);
    txtDesc = named(new QTextEdit(this), "txtDesc");
    txtDesc->setReadOnly(true);
    txtDesc->setMinimumWidth(220);
    right->addWidget(txtDesc);
    cmdDataSelect = named(new QPushButton(QStringLiteral("Select Records"), this), "cmdDataSelect");
    cmdPrintRept = named(new QPushButton(QStringLiteral("Print Report"), this), "cmdPrintRept");
    cmdPrintRept->setDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    right->addWidget(cmdDataSelect);
    right->addWidget(cmdPrintRept);
    right->addWidget(cmdCancel);
    body->addLayout(right);
    outer->addLayout(body);

    // Only the pointer to the text is captured, so the text must outlive the window, as string
    // literals do. The clicked signal comes from the user and not from setChecked(), which is why
    // load() writes the first description itself.
    const auto describe = [this](QRadioButton* o, const char* text) {
        connect(o, &QRadioButton::clicked, this,
                [this, text] { txtDesc->setPlainText(QString::fromLatin1(text)); });
    };
    describe(Option2, salesTaxDescription);
    describe(Option1, "Deposit report.");
    describe(Option4, "New York State pre-paid cigarette sales tax report.");
    describe(Option6, "Cigarette Tax Report - Generated from updated invoices.");
    connect(Option11, &QRadioButton::clicked, this,
            [this] { txtDesc->setPlainText(cboCustom->currentText()); });
    // Checking Option11 from code sends no clicked signal, so the description has to be written
    // here as well.
    connect(cboCustom, &QComboBox::activated, this, [this] {
        Option11->setChecked(true);
        txtDesc->setPlainText(cboCustom->currentText());
    });
    // Disabling Check3 does not clear it: choice() still reports its check mark while Summary is
    // on.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check3->setEnabled(!Check1->isChecked()); });
    connect(Combo2, &QComboBox::activated, this, [this] { Option14->setChecked(true); });
    // Entry 0 is "Not Selected", so going back to it leaves the chosen report alone. The lock is
    // tested because setChecked() works on a disabled button too and would select the history
    // report regardless.
    connect(Combo4, &QComboBox::activated, this, [this] {
        if (Combo4->currentIndex() > 0 && !historyLocked()) Option14->setChecked(true);
    });
    // Combo2 is usable only while Combo11 stands on "Not Selected". The early return matters:
    // without it, going back to entry 0 would enable the Combo2 that securityCheck() disabled.
    connect(Combo11, &QComboBox::activated, this, [this] {
        if (historyLocked()) return;
        Combo2->setEnabled(Combo11->currentIndex() == 0);
        Option14->setChecked(true);
    });
    connect(cmdDataSelect, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { selectRecords(); }); });
    connect(cmdPrintRept, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { printReport(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);

    // Runs last because it fills and adjusts the controls created above.
    load();
}

frmOtherRept::~frmOtherRept() = default;

void frmOtherRept::load()
{
    const Settings& s = m_session.settings;
    Combo1->addItems(salesTaxTotalsEntries());
    Combo1->setCurrentIndex(0);
    Combo2->addItems(historyReportEntries());
    Combo2->setCurrentIndex(0);
    // The selection screen is loaded hidden with the window and kept, so its choices last between
    // prints; every screen starts from the "all" report-selection values.
    if (s.dataSelectOld) {
        m_selectionForm = new frmDataSel(m_session, this, m_windows);
    } else {
        // Held by its own type first, because the members adjusted here are those of this screen;
        // the classic one is taken as it is.
        auto* newer = new frmDataSel_new(m_session, this, m_windows);
        newer->mnuOptions->setEnabled(false);
        newer->Check2->hide();
        m_selectionForm = newer;
    }
    m_selectionForm->hide();
    // Sort numbers play no part in these reports.
    for (const char* box : {"txtFromSeq", "txtToSeq"})
        if (auto* w = m_selectionForm->findChild<QWidget*>(QString::fromLatin1(box)))
            w->setProperty("Tag", QStringLiteral("OFF"));

    // If the load throws, the assignment never happens and m_lists stays empty. The loops below
    // then add nothing, and the checks on the counts disable or hide the lists concerned.
    trapErrors(m_session.interaction(),
               [&] { m_lists = loadOtherReportLists(m_session.mainDb(), s.dataFolder); });
    // Entries go in without a placeholder, so combo index and row index are equal. Sorting the
    // combo or adding a leading entry would make choice() return another report's file.
    for (const ReportGroupRow& r : m_lists.custom)
        cboCustom->addItem(r.title);
    if (cboCustom->count() > 0) {
        cboCustom->setCurrentIndex(0);
    } else {
        Option11->setEnabled(false);
        cboCustom->setEnabled(false);
    }
    Option2->setChecked(true);
    for (const ReportGroupRow& r : m_lists.cigTaxVersions)
        Combo3->addItem(r.title);
    // An empty list has index -1, which choice() turns into an empty file name.
    Combo3->setCurrentIndex(Combo3->count() > 0 ? 0 : -1);
    Combo3->setVisible(Combo3->count() > 0);
    // The leading entry shifts the rows by one, which choice() undoes by subtracting 1. It also
    // means a count of 1 stands for no special versions, hence the tests for more than 1 below.
    Combo11->addItem(QStringLiteral("Not Selected"));
    for (const ReportGroupRow& r : m_lists.specialVersions)
        Combo11->addItem(r.title);
    Combo11->setCurrentIndex(0);
    Combo11->setVisible(Combo11->count() > 1);
    Label10->setVisible(Combo11->count() > 1);
    Combo4->addItems(
        {QStringLiteral("Not Selected"), QStringLiteral("Customer"), QStringLiteral("Salesperson")});
    Combo4->setCurrentIndex(0);
    Combo5->addItems(costBasisEntries());
    Combo5->setCurrentIndex(0);
    // Hiding the frame leaves Combo4 and Combo5 at entry 0, and choice() still reads them.
    Frame2->setVisible(s.invoiceCostsEnabled);
    Label8->setVisible(!s.otherChargesReport.isEmpty());
    Check1->setChecked(true);
    Check3->setChecked(true);
    // Set by hand to agree with the checked Check1, since the clicked handler that links the two
    // does not run for setChecked().
    Check3->setEnabled(false);
    txtDesc->setPlainText(QString::fromLatin1(salesTaxDescription));
    // Comes after the other set-up so that no later step can enable the history controls again.
    securityCheck();
}

// True only with security on and a level of zero or below: level 0 locks the history report, level
// 1 does not, and with security off the level is not looked at.
bool frmOtherRept::historyLocked() const
{
    return m_session.settings.securityOn && m_session.settings.signedOnSecurityLevel <= 0;
}

// Only Option14 and Combo2 are disabled. Combo4 and Combo11 stay usable, so their handlers test
// historyLocked() themselves before they check Option14.
void frmOtherRept::securityCheck()
{
    if (!historyLocked()) return;
    Option14->setEnabled(false);
    Combo2->setEnabled(false);
}

// How the screen was closed is not looked at here; printReport() asks it for its selection later.
// The cast gives null for the classic screen, which is then shown without changes.
void frmOtherRept::selectRecords()
{
    // Of the report windows only this one offers the route choice.
    if (auto* newer = qobject_cast<frmDataSel_new*>(m_selectionForm)) {
        newer->Label3->setVisible(true);
        newer->Combo8->setVisible(true);
    }
    m_session.interaction().exec(*m_selectionForm);
    m_selectionForm->hide();
}

// Returns the report of the first checked button. A new option needs a row here, or checking it
// would fall through to the sales tax report.
OtherReport frmOtherRept::chosenReport() const
{
    const std::pair<const QRadioButton*, OtherReport> options[] = {
        {Option1, OtherReport::Deposit},         {Option2, OtherReport::SalesTax},
        {Option14, OtherReport::InvoiceHistory}, {Option4, OtherReport::NysPrepaidCig},
        {Option6, OtherReport::CigTax},          {Option7, OtherReport::VendorListing},
        {Option11, OtherReport::Custom},         {Option13, OtherReport::DeliveryCharges},
        {Option15, OtherReport::OtherCharges}};
    for (const auto& [button, report] : options)
        if (button->isChecked()) return report;
    return OtherReport::SalesTax;
}

// Reads the controls whichever report is chosen, so values that belong to other reports are filled
// in too. The categories are left for printReport() to add.
OtherReportChoice frmOtherRept::choice() const
{
    const Settings& s = m_session.settings;
    OtherReportChoice c;
    c.report = chosenReport();
    c.salesTaxTotals = Combo1->currentIndex();
    c.summary = Check1->isChecked();
    c.suppressNoTax = Check3->isChecked();
    // An index outside the rows gives an empty name instead of reading past the vector; -1 from an
    // empty combo is the usual case.
    const auto fileAt = [](const std::vector<ReportGroupRow>& rows, int index) {
        return index >= 0 && index < int(rows.size()) ? rows[size_t(index)].file : QString();
    };
    c.cigTaxFile = fileAt(m_lists.cigTaxVersions, Combo3->currentIndex());
    c.byVendorGroup = Check4->isChecked();
    c.customChosen = !cboCustom->currentText().isEmpty();
    c.customFile = fileAt(m_lists.custom, cboCustom->currentIndex());
    c.historyEntry = Combo2->currentIndex();
    // Entry 0, "Not Selected", becomes -1 and so an empty name; entry 1 becomes row 0.
    c.specialVersionFile = fileAt(m_lists.specialVersions, Combo11->currentIndex() - 1);
    c.costSelect = Combo4->currentIndex();
    c.costBasis = Combo5->currentIndex();
    c.summaryVersion = mnuSum->isChecked();
    c.categoryNames = m_lists.categoryNames;
    c.invoiceHistoryProfitReport = s.invoiceHistoryProfitReport;
    c.otherChargesReport = s.otherChargesReport;
    return c;
}

// Selection and choice are read once at the start, so the warning check and the print work from
// the same values. A warning ends the call before m_control is touched.
void frmOtherRept::printReport()
{
    Interaction& ui = m_session.interaction();
    const ReportSelection selection = m_selectionForm->selection();
    OtherReportChoice c = choice();
    if (const auto warning = otherReportWarning(c, selection)) {
        ui.message(*warning, QString(), Buttons::Ok, Icon::Exclamation);
        return;
    }
    trapErrors(ui, [&] {
        // The category slots read the categories as they are at the print.
        if (c.report == OtherReport::InvoiceHistory) c.categories = salesCategoryNames(m_session.mainDb());
        // The report is composed before printOtherReport() is entered, so an error while composing
        // leaves nothing handed to the print. The categories must already be in c by then.
        printOtherReport(m_session, *m_control, composeOtherReport(c, selection));
    });
}

} // namespace kx::reports
