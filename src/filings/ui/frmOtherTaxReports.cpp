/*
 * Builds the five-level other-tax dialog and its class-of-trade variant with one constructor, and
 * turns the controls into a printed report or an export file. The constructor creates and lays out
 * the controls, loads the lists from the main database and connects the buttons last. On OK,
 * choice() copies the controls into a plain value, planOtherTaxReport() answers with a refusal, an
 * export or a print job, and ok() carries out the one that comes back. An export reads choice()
 * again and adds m_lists and m_stateTaxCodeText, which the constructor has filled by then.
 */
#include "filings/ui/frmOtherTaxReports.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "filings/newyork/newyork_window_data.h"
#include "filings/pact/other_tax_expanded.h"
#include "filings/ui/code_lists.h"
#include "platform/error.h"
#include "platform/ui/label_progress.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::filings
{

namespace
{
const QString kTitle = QStringLiteral("Other Tax Reports");

// Adding a button to the box's layout reparents it from the dialog to the box. Radio buttons
// exclude each other among siblings, so this is what keeps the three groups apart; as children of
// the dialog all seven would form one group with a single choice.
QGroupBox* optionPair(QWidget* parent, std::initializer_list<QRadioButton*> options)
{
    auto* box = new QGroupBox(parent);
    auto* l = new QHBoxLayout(box);
    for (QRadioButton* o : options)
        l->addWidget(o);
    return box;
}
} // namespace

// Both variants run through the same steps and part only where variant is tested. Combo9 stays
// null in the five-level window, so code that touches it has to test the pointer first.
frmOtherTaxReports::frmOtherTaxReports(Session& session, QWidget* parent, Variant variant)
    : QDialog(parent), m_session(session), m_variant(variant), m_report(common::reportControl(session))
{
    const bool classOfTrade = variant == Variant::ClassOfTrade;
    setObjectName(QStringLiteral("frmOtherTaxReports"));
    setWindowTitle(QStringLiteral("Other Tax Reporting (Original - 5 OTP Levels)"));
    Label1 = named(new QLabel(QStringLiteral("Report:"), this), "Label1");
    Combo3 = named(new QComboBox(this), "Combo3");
    Combo3->setMinimumWidth(320);
    Label4 = named(new QLabel(QStringLiteral("Starting Date:"), this), "Label4");
    Text1 = named(new QLineEdit(this), "Text1");
    Label5 = named(new QLabel(QStringLiteral("Ending Date:"), this), "Label5");
    Text2 = named(new QLineEdit(this), "Text2");
    // Ten characters hold one date in the MM/dd/yyyy form that is filled in below, such as
    // 01/31/2024.
    for (QLineEdit* t : {Text1, Text2})
        t->setMaxLength(10);
    List1 = named(new QListWidget(this), "List1");
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Option1 = named(new QRadioButton(QStringLiteral("State"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("County"), this), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("City"), this), "Option3");
    // Under the five-level model the reports select by state code alone.
    Option2->setEnabled(false);
    Option3->setEnabled(false);
    Combo1 = named(new QComboBox(this), "Combo1");
    Option4 = named(new QRadioButton(QStringLiteral("Summary"), this), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("Detail"), this), "Option5");
    Option6 = named(new QRadioButton(QStringLiteral("Extend Ounces"), this), "Option6");
    Option7 = named(new QRadioButton(QStringLiteral("Extend Sticks"), this), "Option7");
    Check1 = named(new QCheckBox(QStringLiteral("Credits Only"), this), "Check1");
    Label2 = named(new QLabel(QStringLiteral("Sales Category:"), this), "Label2");
    Combo5 = named(new QComboBox(this), "Combo5");
    Combo5->setEnabled(false);
    Frame6 = named(new QGroupBox(this), "Frame6");
    auto* f6 = new QHBoxLayout(Frame6);
    // Label3 is created in both branches because exportFile() dereferences it for its progress
    // text. Here it is the caption of Combo9, in the other branch an empty label.
    if (classOfTrade) {
        Label3 = named(new QLabel(QStringLiteral("Customer Class of Trade:"), Frame6), "Label3");
        Combo9 = named(new QComboBox(Frame6), "Combo9");
        Combo9->setEnabled(false);
        f6->addWidget(Label3);
        f6->addWidget(Combo9);
    } else {
        Label3 = named(new QLabel(Frame6), "Label3");
        f6->addWidget(Label3);
    }
    // Stays out of sight until exportFile() shows it for the progress text.
    Frame6->hide();
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(Label1, row, 0);
    grid->addWidget(Combo3, row++, 1, 1, 2);
    grid->addWidget(Label4, row, 0);
    grid->addWidget(Text1, row++, 1);
    grid->addWidget(Label5, row, 0);
    grid->addWidget(Text2, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Other Tax Level (s):"), this), row, 0, Qt::AlignTop);
    grid->addWidget(List1, row++, 1, 1, 2);
    grid->addWidget(optionPair(this, {Option1, Option2, Option3}), row++, 1, 1, 2);
    grid->addWidget(Combo1, row++, 1, 1, 2);
    // row advances only with the last widget of a line: this box takes column 1 and leaves row as
    // it is, the next one takes column 2 of the same row and then moves on.
    grid->addWidget(optionPair(this, {Option4, Option5}), row, 1);
    grid->addWidget(optionPair(this, {Option6, Option7}), row++, 2);
    grid->addWidget(Check1, row++, 1);
    grid->addWidget(Label2, row, 0);
    grid->addWidget(Combo5, row++, 1, 1, 2);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addWidget(Frame6);
    outer->addLayout(common::buttonRow({Command1, Command2}));
    // Checked once each pair stands in its own box, where the options exclude each other.
    for (QRadioButton* o : {Option1, Option5, Option6})
        o->setChecked(true);

    // Loading.
    db::Database& db = session.mainDb();
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text1->setText(today);
    Text2->setText(today);
    m_lists = loadOtherTaxLists(db);
    Combo3->addItems(m_lists.reports);
    for (const common::CodeEntry& e : m_lists.levels) {
        auto* item = new QListWidgetItem(e.text, List1);
        // The code travels with the item, so choice() reads it back with toLongLong() and needs no
        // lookup by text.
        item->setData(Qt::UserRole, static_cast<qlonglong>(e.code));
    }
    fillCodes(Combo5, nySalesCategories(db));
    Combo5->setCurrentIndex(0);
    if (Combo9) {
        Combo9->addItems(classOfTradeEntries(db));
        Combo9->setCurrentIndex(0);
    }
    if (classOfTrade) {
        setObjectName(QStringLiteral("frmOtherTaxReports2"));
        setWindowTitle(QStringLiteral("Other Tax Reporting"));
        Check1->hide();
    }
    // Matches Option1, which is already checked. setChecked() does not emit clicked, so the first
    // load has to be made by hand; it also fills m_stateTaxCodeText for the export.
    loadTaxCodes(OtherTaxScope::State);
    Combo3->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated, hence the direct call. It works on the entries of
    // List1 and Combo1, so it must come after both are loaded.
    if (!classOfTrade) {
        reportChosen();
        connect(Combo3, &QComboBox::activated, this, [this] { reportChosen(); });
    }
    connect(Option1, &QRadioButton::clicked, this, [this] { loadTaxCodes(OtherTaxScope::State); });
    connect(Option2, &QRadioButton::clicked, this, [this] { loadTaxCodes(OtherTaxScope::County); });
    connect(Option3, &QRadioButton::clicked, this, [this] { loadTaxCodes(OtherTaxScope::City); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { ok(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// Refills Combo1 for one scope. The map of state texts is rebuilt only for the State scope, so
// loading counties or cities leaves the texts of the last State load in place.
void frmOtherTaxReports::loadTaxCodes(OtherTaxScope scope)
{
    Combo1->clear();
    if (scope == OtherTaxScope::State) m_stateTaxCodeText.clear();
    for (const common::CodeEntry& e : otherTaxCodes(m_session.mainDb(), scope)) {
        Combo1->addItem(e.text, static_cast<qlonglong>(e.code));
        // The entry is already added when the count is taken: it is 1 for the first entry, which
        // is left out, and 2 for the second, the first to be recorded. A code that comes twice
        // keeps the later text.
        if (scope == OtherTaxScope::State && Combo1->count() > 1) m_stateTaxCodeText[e.code] = e.text;
    }
    Combo1->setCurrentIndex(0);
}

// Applies the preset that belongs to the report's name. Levels picked by hand are dropped whenever
// a report is chosen, even the same one again, because activated is also emitted when the index
// does not change.
void frmOtherTaxReports::reportChosen()
{
    List1->clearSelection();
    const PactPreset preset = pactPreset(Combo3->currentText());
    if (preset == PactPreset::None) {
        Combo1->setEnabled(true);
        return;
    }
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem* item = List1->item(i);
        const bool cigarettes = item->text().startsWith(QLatin1Char('6'));
        // For Cigarettes the left side is true, so levels starting with 6 are selected. For a
        // preset that is neither AllLevels nor Cigarettes it is false, and false == false selects
        // the levels that do not start with 6.
        item->setSelected(preset == PactPreset::AllLevels ||
                          (preset == PactPreset::Cigarettes) == cigarettes);
    }
    // Going back to the first entry makes choice() report state code 0, and disabling the list
    // keeps it there while the preset applies.
    Combo1->setCurrentIndex(0);
    Combo1->setEnabled(false);
}

OtherTaxChoice frmOtherTaxReports::choice() const
{
    OtherTaxChoice c;
    // Levels are collected in list order, whatever the order they were clicked in.
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) c.levels.push_back(List1->item(i)->data(Qt::UserRole).toLongLong());
    c.fromText = Text1->text();
    c.toText = Text2->text();
    c.report = Combo3->currentText();
    c.reportChosen = Combo3->currentIndex() > 0;
    // The code is 0 unless State is checked and an entry after the first is chosen. An empty list
    // has index -1 and gives 0 as well.
    c.stateCode = Option1->isChecked() && Combo1->currentIndex() > 0 ? Combo1->currentData().toLongLong() : 0;
    c.taxCodeText = Combo1->currentText();
    c.summary = Option4->isChecked();
    c.ounces = Option6->isChecked();
    // Check1 is merely hidden in the class-of-trade variant, so its state is masked by the variant
    // here.
    c.creditsOnly = m_variant == Variant::FiveLevel && Check1->isChecked();
    c.exports = m_variant == Variant::FiveLevel;
    return c;
}

// The order of the tests matters: a refusal ends the run before the export or print part of the
// plan is looked at. The window stays open in each case.
void frmOtherTaxReports::ok()
{
    Interaction& ui = m_session.interaction();
    const OtherTaxPlan plan = planOtherTaxReport(m_session.mainDb(), choice(), m_lists.levelDescriptions);
    if (!plan.refusal.isEmpty()) {
        ui.message(plan.refusal, kTitle);
        if (plan.focus == OtherTaxFocus::StartDate) Text1->setFocus();
        if (plan.focus == OtherTaxFocus::EndDate) Text2->setFocus();
        return;
    }
    // An export plan never goes on to print: answering No returns just as a finished export does.
    if (plan.exportFile) {
        if (ui.message(plan.exportQuestion, plan.exportTitle, Buttons::YesNo) == Answer::Yes)
            exportFile(plan.exportFormat);
        return;
    }
    printAndTell(m_report, ui, m_session.settings.dataFolder, m_session.settings.reportNameDisplay, m_runner,
                 plan.print, PrintErrorStyle::OtherTax);
}

void frmOtherTaxReports::exportFile(const QString& format)
{
    const OtherTaxChoice c = choice();
    OtherTaxExportRequest r;
    r.format = format;
    r.levels = c.levels;
    r.fromText = c.fromText;
    r.toText = c.toText;
    r.stateCode = c.stateCode;
    r.priceClassOtpLevel = m_lists.priceClassOtpLevel;
    r.stateTaxCodeText = m_stateTaxCodeText;
    Interaction& ui = m_session.interaction();
    LabelProgress status(ui, *Label3);
    // Only Error is reported here, in the same style as a failed print. Other exceptions pass on
    // to the trapErrors() call around ok().
    try {
        Frame6->show();
        createExcelFile(m_session, r, status,
                        m_chooser ? m_chooser : ExportFileChooser([this] { return exportFileDialog(); }));
    } catch (const Error& e) {
        showPrintFailure(ui, e, PrintErrorStyle::OtherTax);
    }
}

std::optional<QString> frmOtherTaxReports::exportFileDialog()
{
    // Any name, new or existing, taken as typed.
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setFileMode(QFileDialog::AnyFile);
    // Open mode together with AnyFile accepts a name that does not exist yet, and it does not ask
    // about overwriting as the save mode would.
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("All Files (*.*)"), QStringLiteral("Text Files(*.txt)")});
    dialog.selectNameFilter(QStringLiteral("Text Files(*.txt)"));
    dialog.setDirectory(m_session.settings.dataFolder);
    // No value means that no file was chosen. The second test protects constFirst(), which must
    // not be called on an empty list.
    if (m_session.interaction().exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// Fixes the variant and nothing else; the base constructor also sets this window's own object name
// and title.
frmOtherTaxReports2::frmOtherTaxReports2(Session& session, QWidget* parent)
    : frmOtherTaxReports(session, parent, Variant::ClassOfTrade)
{
}

} // namespace kx::filings
