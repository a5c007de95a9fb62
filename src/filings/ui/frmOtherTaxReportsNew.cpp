/*
 * Runs the expanded other-tax dialog, where types are ticked in a list and the tax codes narrow
 * from state to county and city. The constructor builds the controls, loads the lists and calls
 * stateChosen() once before it connects the signals. From then on stateChosen() keeps the county
 * and city lists in step with the state, and their enabled flag tells choice() whether their codes
 * count. OK passes choice() to planExpandedReport() and either shows the refusal or prints the
 * plan.
 */
#include "filings/ui/frmOtherTaxReportsNew.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "filings/newyork/newyork_window_data.h"
#include "filings/pact/other_tax_reports.h"
#include "filings/ui/code_lists.h"
#include "platform/error.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::filings
{

// The lists are filled and set to their first entries before the connections are made, so no
// handler runs on a half-loaded window.
frmOtherTaxReportsNew::frmOtherTaxReportsNew(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_report(common::reportControl(session))
{
    setObjectName(QStringLiteral("frmOtherTaxReportsNew"));
    setWindowTitle(QStringLiteral("Other Tax Reporting (Expanded OTP)"));
    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("Options")), "mnuOptions");
    mnuSelectAll = named(mnuOptions->addAction(QStringLiteral("Select All OTP Types")), "mnuSelectAll");
    mnuClear = named(mnuOptions->addAction(QStringLiteral("Clear All Selections")), "mnuClear");

    Label1 = named(new QLabel(QStringLiteral("Report:"), this), "Label1");
    Combo3 = named(new QComboBox(this), "Combo3");
    Combo3->setMinimumWidth(320);
    Text1 = named(new QLineEdit(this), "Text1");
    Text2 = named(new QLineEdit(this), "Text2");
    for (QLineEdit* t : {Text1, Text2})
        t->setMaxLength(10);
    auto* detail = new QGroupBox(this);
    Option4 = named(new QRadioButton(QStringLiteral("Summary"), detail), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("Detail"), detail), "Option5");
    Option5->setChecked(true);
    auto* dl = new QHBoxLayout(detail);
    dl->addWidget(Option4);
    dl->addWidget(Option5);
    Check1 = named(new QCheckBox(QStringLiteral("Credits Only"), this), "Check1");
    Combo2 = named(new QComboBox(this), "Combo2");
    Frame1 = named(new QGroupBox(QStringLiteral("OTP Type: "), this), "Frame1");
    List1 = named(new QListWidget(Frame1), "List1");
    (new QVBoxLayout(Frame1))->addWidget(List1);
    Frame2 = named(new QGroupBox(QStringLiteral("Sales Category: "), this), "Frame2");
    Combo5 = named(new QComboBox(Frame2), "Combo5");
    (new QVBoxLayout(Frame2))->addWidget(Combo5);
    Combo9 = named(new QComboBox(this), "Combo9");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo6 = named(new QComboBox(this), "Combo6");
    Combo7 = named(new QComboBox(this), "Combo7");
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");

    auto* grid = new QGridLayout;
    int row = 0;
    // Captures row by reference, so these lines can be mixed with direct addWidget() calls.
    // Caption and control share one row, and row moves on after the control.
    const auto line = [&](const QString& caption, QWidget* w) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(w, row++, 1);
    };
    grid->addWidget(Label1, row, 0);
    grid->addWidget(Combo3, row++, 1);
    line(QStringLiteral("Starting Date:"), Text1);
    line(QStringLiteral("Ending Date:"), Text2);
    grid->addWidget(detail, row, 0);
    grid->addWidget(Check1, row++, 1);
    grid->addWidget(Combo2, row++, 1);
    grid->addWidget(Frame1, row++, 0, 1, 2);
    grid->addWidget(Frame2, row++, 0, 1, 2);
    line(QStringLiteral("Customer Class of Trade:"), Combo9);
    line(QStringLiteral("STATE:"), Combo1);
    line(QStringLiteral("COUNTY:"), Combo6);
    line(QStringLiteral("CITY:"), Combo7);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(bar);
    outer->addLayout(grid);
    outer->addLayout(common::buttonRow({Command1, Command2}));

    // Loading.
    db::Database& db = session.mainDb();
    const QString today = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    Text1->setText(today);
    Text2->setText(today);
    Combo3->addItems(loadOtherTaxLists(db).reports);
    for (const common::CodeEntry& e : expandedOtpTypes(db)) {
        auto* item = new QListWidgetItem(e.text, List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The tick, not the highlighted row, is what choice() reads. Qt draws a check box for an
        // item only once a check state has been set, so the flag alone would not show one.
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, static_cast<qlonglong>(e.code));
    }
    fillCodes(Combo5, nySalesCategories(db));
    Combo5->setCurrentIndex(0);
    Combo9->addItems(classOfTradeEntries(db));
    Combo9->setCurrentIndex(0);
    Combo3->setCurrentIndex(0);
    // The order is fixed by choice(), which maps index 1 to Regular and 2 to Prepaid; a new entry
    // has to go after these or change that mapping.
    Combo2->addItems({QStringLiteral("All Items"), QStringLiteral("MI: Regular Items"),
                      QStringLiteral("MI: Prepaid (1) Items")});
    Combo2->setCurrentIndex(0);
    // Only the first two characters count, in either case: a setting beginning with "mi" shows the
    // list as "MI" does. While it is hidden the index stays 0, so choice() yields ItemKind::All.
    Combo2->setVisible(session.settings.specialReportingCode.left(2).toUpper() == QLatin1String("MI"));
    fillCodes(Combo1, expandedStates(db));
    Combo1->setCurrentIndex(0);
    // activated reports only a choice made by the user, so the starting state has to be applied by
    // hand.
    stateChosen();

    connect(Combo1, &QComboBox::activated, this, [this] { stateChosen(); });
    connect(mnuSelectAll, &QAction::triggered, this, [this] {
        // Entry 0 is unticked even if it was ticked before. With four entries, 1 to 3 end up
        // ticked and 0 does not.
        for (int i = 0; i < List1->count(); ++i)
            List1->item(i)->setCheckState(i == 0 ? Qt::Unchecked : Qt::Checked);
    });
    connect(mnuClear, &QAction::triggered, this, [this] {
        for (int i = 0; i < List1->count(); ++i)
            List1->item(i)->setCheckState(Qt::Unchecked);
        // Clearing also resets the sales category, but leaves the report, dates, class of trade
        // and tax codes as they are.
        Combo5->setCurrentIndex(0);
    });
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { ok(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// Brings the county and city lists in line with Combo1. It needs Combo1 to be filled, since the
// state's code is read from the current entry.
void frmOtherTaxReportsNew::stateChosen()
{
    // Covers both the first entry, which stands for no particular state here, and index -1 when
    // nothing is current.
    if (Combo1->currentIndex() <= 0) {
        // The county and city lists keep their entries, show none and wait for a state.
        Combo6->setCurrentIndex(-1);
        Combo7->setCurrentIndex(-1);
        // The disabled flag also makes choice() report 0 for county and city, so codes of an
        // earlier state cannot reach the plan.
        Combo6->setEnabled(false);
        Combo7->setEnabled(false);
        return;
    }
    const long state = Combo1->currentData().toLongLong();
    fillCodes(Combo6, expandedCounties(m_session.mainDb(), state));
    fillCodes(Combo7, expandedCities(m_session.mainDb(), state));
    Combo6->setCurrentIndex(0);
    Combo7->setCurrentIndex(0);
    Combo6->setEnabled(true);
    Combo7->setEnabled(true);
}

ExpandedChoice frmOtherTaxReportsNew::choice() const
{
    ExpandedChoice c;
    // Without a state past the first entry, c.state keeps the default that ExpandedChoice gives
    // it.
    if (Combo1->currentIndex() > 0) c.state = Combo1->currentData().toLongLong();
    c.stateText = Combo1->currentText();
    // Unlike the state, entry 0 is accepted here and hands over its own code; 0 is used only when
    // the list is disabled or has no current entry. The city follows the same rule.
    c.county = Combo6->isEnabled() && Combo6->currentIndex() >= 0 ? Combo6->currentData().toLongLong() : 0;
    c.city = Combo7->isEnabled() && Combo7->currentIndex() >= 0 ? Combo7->currentData().toLongLong() : 0;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked)
            c.types.push_back(List1->item(i)->data(Qt::UserRole).toLongLong());
    c.fromText = Text1->text();
    c.toText = Text2->text();
    c.report = Combo3->currentText();
    c.reportChosen = Combo3->currentIndex() > 0;
    // The first entry gives -1, not 0, so the absence of a category differs from the value used
    // for a missing county or city.
    c.category = Combo5->currentIndex() > 0 ? Combo5->currentData().toLongLong() : -1;
    // The class of trade goes by its text because the entries were added without codes.
    if (Combo9->currentIndex() > 0) c.classOfTrade = Combo9->currentText();
    c.summary = Option4->isChecked();
    c.creditsOnly = Check1->isChecked();
    // Any index other than 1 or 2, including -1, means all items.
    c.itemKind = Combo2->currentIndex() == 1   ? ItemKind::Regular
                 : Combo2->currentIndex() == 2 ? ItemKind::Prepaid
                                               : ItemKind::All;
    return c;
}

// Reads the controls once, through choice(), and prints only when the plan holds no refusal.
void frmOtherTaxReportsNew::ok()
{
    Interaction& ui = m_session.interaction();
    const ExpandedPlan plan = planExpandedReport(m_session.mainDb(), choice());
    if (!plan.refusal.isEmpty()) {
        ui.message(plan.refusal, QStringLiteral("Other Tax Reports"));
        if (plan.resetCategory) Combo5->setCurrentIndex(0);
        // A focus value that is neither of the two dates leaves the focus where it is.
        if (plan.focus == OtherTaxFocus::StartDate) Text1->setFocus();
        if (plan.focus == OtherTaxFocus::EndDate) Text2->setFocus();
        return;
    }
    printAndTell(m_report, ui, m_session.settings.dataFolder, m_session.settings.reportNameDisplay, m_runner,
                 plan.print, PrintErrorStyle::OtherTax);
}

} // namespace kx::filings
