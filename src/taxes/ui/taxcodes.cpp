/*
 * Edits the legacy tax codes of one level at a time (state, county or city) in a grid, with the
 * New York prepaid amounts and the cigarette-tax flags beside it. setLevel reads the level's rows
 * into m_rows and showRows draws them; an edit comes back through cellChanged, which checks the
 * value, saves it and only then updates m_rows and redraws the cell. Grid cells and New York
 * fields are written as they are edited, the check boxes only in exitWindow. m_loading keeps the
 * window's own drawing from being taken for an edit.
 */
#include "taxes/ui/taxcodes.h"

#include "common/text.h"
#include "common/typed_numbers.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/ui/after_edit.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"
#include "session/settings.h"
#include "taxes/tax_rules.h"
#include "taxes/ui/TaxRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::taxes
{

namespace
{
bool isYesNoColumn(int column)
{
    return column == LegacyUnfairTrade || isPctColumn(column);
}

// An invalid QVariant gives an empty cell, so a missing value looks different from a stored 0.
// Flags count as set when they are not zero, so a stored -1 shows "Yes".
QString cellText(int column, const QVariant& v)
{
    if (!v.isValid()) return {};
    if (isYesNoColumn(column)) return v.toInt() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (column == LegacyCigTax) return value::formatNumber(v.toDouble(), QStringLiteral("$#,##0.00"));
    if (column == LegacyDescription) return v.toString();
    return value::numberText(v.toDouble());
}

QStringList headings()
{
    QStringList h{QStringLiteral("Code"), QStringLiteral("Description"),
                  QStringLiteral("Sales Tax Rate\n") + common::rateHint(), QStringLiteral("Cigt Tax / 200")};
    // The labels are matched to the grid by position: four fixed ones, five groups of amount, PCT
    // and option, then two more, 21 in all. Their order has to follow the Legacy column constants,
    // and cellChanged also takes its refusal text from here.
    for (int n = 1; n <= 5; ++n)
        h << QStringLiteral("Other Tax: %1").arg(n) << QStringLiteral("PCT (%)")
          << QStringLiteral("Option: %1").arg(n);
    h << QStringLiteral("Unfair Trade") << QStringLiteral("State");
    return h;
}
} // namespace

taxcodes::taxcodes(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("taxcodes"));
    setWindowTitle(QStringLiteral("Sales Tax Codes/Rates"));
    build();
    trapped([this] {
        // Only the first two letters count and case does not matter, so "nyc" switches New York
        // on. Without a Settings row m_newYork is false and toggleLocked keeps Frame1 disabled.
        const auto s = m_session.mainDb().first(QStringLiteral("SELECT Pricing_Option FROM Settings"));
        m_newYork = s && s->value(QStringLiteral("Pricing_Option")).toString().left(2).toUpper() ==
                             QLatin1String("NY");
        loadNewYork();
        const LegacyTaxFlags f = openLegacyTaxFlags(m_session.mainDb());
        Check1->setChecked(f.cost);
        Check2->setChecked(f.price);
        Check3->setChecked(f.freeGoodsState);
        Check4->setChecked(f.freeGoodsCounty);
        Check5->setChecked(f.freeGoodsCity);
    });
    // It opens locked, on the state codes.
    mnuLocked->setChecked(true);
    // QAction::setChecked does not emit triggered, so toggleLocked has not run and the locked
    // state is applied here by hand.
    DBGrid1->setEnabled(false);
    Frame3->setEnabled(false);
    Frame1->setEnabled(false);
    cmdSetRule->setEnabled(false);
    Option1->setChecked(true);
    // Checking a radio button from code does not emit clicked, so the first level has to be loaded
    // explicitly.
    trapped([this] { setLevel(Level::State); });
}

// Creates the widgets and connects them but reads no data. It has to run before the constructor
// fills the check boxes and New York fields, whose pointers are set here.
void taxcodes::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* security = bar->addMenu(QStringLiteral("Security"));
    mnuLocked = named(security->addAction(QStringLiteral("Selections Locked")), "mnuLocked");
    mnuLocked->setCheckable(true);
    QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
    mnuOtherTaxSel = named(tools->addAction(QStringLiteral("Other Customer Tax Codes")), "mnuOtherTaxSel");
    QMenu* help = bar->addMenu(QStringLiteral("HELP"));
    mnuOTPOptions = named(help->addAction(QStringLiteral("View OTP Option Definitions")), "mnuOTPOptions");
    outer->setMenuBar(bar);

    auto* buttons = new QHBoxLayout;
    cmdPrint = named(new QPushButton(QStringLiteral("&Print Tax Codes"), this), "cmdPrint");
    cmdPrintRules = named(new QPushButton(QStringLiteral("Print &Rules"), this), "cmdPrintRules");
    cmdSetRule = named(new QPushButton(QStringLiteral("Set Rule"), this), "cmdSetRule");
    cmdExit = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit");
    for (QPushButton* b : {cmdPrint, cmdPrintRules, cmdSetRule, cmdExit}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in a New York field
        // could also press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    Frame1 = named(new QGroupBox(QStringLiteral("New York State Pre-Paid Sales Tax"), this), "Frame1");
    auto* ny = new QGridLayout(Frame1);
    const char* packs[] = {"Packs of 10:", "Packs of 20:", "Packs of 25:"};
    for (int i = 0; i < 6; ++i)
        Text1[i] = named(new QLineEdit(Frame1), QStringLiteral("Text1_%1").arg(i));
    for (int i = 0; i < 3; ++i) {
        ny->addWidget(new QLabel(QString::fromLatin1(packs[i]), Frame1), i, 0);
        ny->addWidget(Text1[i], i, 1);
        // Text1 holds the three descriptions at 0 to 2 and their amounts at 3 to 5, so row i pairs
        // i with i + 3: "Packs of 20:" is Text1[1] and Text1[4]. loadNewYork and saveNewYork rely
        // on the same layout.
        ny->addWidget(Text1[i + 3], i, 2);
        Text1[i + 3]->setMaximumWidth(100);
    }
    auto* top = new QHBoxLayout;
    top->addLayout(buttons, 1);
    top->addWidget(Frame1);
    outer->addLayout(top);

    Frame2 = named(new QGroupBox(QStringLiteral("Tax Rate Information"), this), "Frame2");
    auto* rates = new QVBoxLayout(Frame2);
    DBGrid1 = named(new QTableWidget(0, LegacyColumnCount, Frame2), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(headings());
    DBGrid1->setColumnWidth(LegacyCode, 50);
    DBGrid1->setColumnWidth(LegacyDescription, 180);
    for (int c = LegacyOtherFirst; c < LegacyUnfairTrade; ++c)
        if (isPctColumn(c) || isOptionColumn(c)) DBGrid1->setColumnWidth(c, 65);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(900, 300);
    rates->addWidget(DBGrid1);
    Frame3 = named(new QGroupBox(Frame2), "Frame3");
    auto* inner = new QGridLayout(Frame3);
    Option1 = named(new QRadioButton(QStringLiteral("STATE"), Frame3), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("COUNTY"), Frame3), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("CITY"), Frame3), "Option3");
    inner->addWidget(Option1, 0, 0);
    inner->addWidget(Option2, 0, 1);
    inner->addWidget(Option3, 0, 2);
    inner->addWidget(new QLabel(QStringLiteral("Add Cigarette Tax (and 'Other' Tax) to:"), Frame3), 1, 0, 1,
                     2);
    Check1 = named(new QCheckBox(QStringLiteral("Cost"), Frame3), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Price"), Frame3), "Check2");
    inner->addWidget(Check1, 1, 2);
    inner->addWidget(Check2, 1, 3);
    Check3 = named(new QCheckBox(QStringLiteral("Apply CIGT tax to free goods (State)"), Frame3), "Check3");
    Check4 = named(new QCheckBox(QStringLiteral("Apply CIGT tax to free goods (County)"), Frame3), "Check4");
    Check5 = named(new QCheckBox(QStringLiteral("Apply CIGT tax to free goods (City)"), Frame3), "Check5");
    inner->addWidget(Check3, 2, 0, 1, 2);
    inner->addWidget(Check4, 2, 2, 1, 2);
    inner->addWidget(Check5, 2, 4, 1, 2);
    rates->addWidget(Frame3);
    outer->addWidget(Frame2);

    connect(mnuLocked, &QAction::triggered, this, [this] { toggleLocked(); });
    connect(mnuOTPOptions, &QAction::triggered, this, [this] {
        m_session.interaction().message(otpOptionDefinitions(), QStringLiteral("OTP Options"), Buttons::Ok);
    });
    connect(mnuOtherTaxSel, &QAction::triggered, this, [this] {
        otherTaxSel window(this);
        m_session.interaction().exec(window);
    });
    connect(Option1, &QRadioButton::clicked, this, [this] { trapped([this] { setLevel(Level::State); }); });
    connect(Option2, &QRadioButton::clicked, this, [this] { trapped([this] { setLevel(Level::County); }); });
    connect(Option3, &QRadioButton::clicked, this, [this] { trapped([this] { setLevel(Level::City); }); });
    // itemChanged is also emitted when code replaces an item, which is why showCell raises
    // m_loading around setItem.
    connect(DBGrid1, &QTableWidget::itemChanged, this, &taxcodes::cellChanged);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this,
            [this] { cmdSetRule->setEnabled(!DBGrid1->selectionModel()->selectedRows().isEmpty()); });
    connect(cmdSetRule, &QPushButton::clicked, this, [this] { trapped([this] { setRule(); }); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        // m_level is read at the moment of the click, so the report follows the level then on
        // show.
        printRateList(m_session, RateListRun{legacyCodeListReport(m_level), {}, {}});
    });
    connect(cmdPrintRules, &QPushButton::clicked, this, [this] {
        printRateList(m_session, RateListRun{legacyRulesReport(m_level), {}, {}});
    });
    for (int i = 0; i < 6; ++i)
        connect(Text1[i], &QLineEdit::editingFinished, this, [this, i] {
            // Only the amounts are normalized, and before the save, because saveNewYork reads the
            // text back from the fields. Descriptions stay as typed.
            if (i >= 3) Text1[i]->setText(common::zeroIfNull(Text1[i]->text()).toString());
            trapped([this] { saveNewYork(); });
        });
    connect(cmdExit, &QPushButton::clicked, this, [this] { exitWindow(); });
}

// Runs body under trapErrors with the session's interaction and drops the result. Callers that
// must know whether the work succeeded, such as cellChanged and exitWindow, call trapErrors
// themselves.
void taxcodes::trapped(const std::function<void()>& body)
{
    trapErrors(m_session.interaction(), body);
}

// m_level is set before the rows are drawn because showCell decides by it which columns are
// locked. Saves, rules and reports use the same field, so a change of level has to go through
// here.
void taxcodes::setLevel(Level level)
{
    m_level = level;
    QRadioButton* chosen = level == Level::State ? Option1 : level == Level::County ? Option2 : Option3;
    for (QRadioButton* o : {Option1, Option2, Option3}) {
        QFont f = o->font();
        f.setBold(o == chosen);
        o->setFont(f);
    }
    m_rows = legacyRateRows(m_session.mainDb(), level);
    showRows();
}

// Redraws the whole grid from m_rows. Grid row r is always m_rows[r]; cellChanged and setRule
// index by it, so the grid must not be sorted or filtered on its own.
void taxcodes::showRows()
{
    // The former value is restored at the end rather than false, so nested calls work: showCell
    // puts back true while this loop is still running.
    const bool was = m_loading;
    m_loading = true;
    DBGrid1->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        for (int c = 0; c < LegacyColumnCount; ++c)
            showCell(r, c);
    DBGrid1->clearSelection();
    cmdSetRule->setEnabled(false);
    m_loading = was;
}

// Builds a fresh item from m_rows, which also makes it the way to undo a refused edit. setItem
// deletes the item it replaces, so a caller must not touch its old item pointer afterwards.
void taxcodes::showCell(int row, int column)
{
    const QVariant& v = m_rows[row].values[column];
    auto* item = new QTableWidgetItem(cellText(column, v));
    // The code and the percent flags are not typed; states have no state, counties and cities no
    // unfair-trade flag.
    const bool locked = column == LegacyCode || isPctColumn(column) ||
                        (column == LegacyState && m_level == Level::State) ||
                        (column == LegacyUnfairTrade && m_level != Level::State);
    if (locked) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (column == LegacyUnfairTrade && !locked) {
        // The flag is changed by its check box and not by typing, so the item is checkable but not
        // editable. Ticking it reaches cellChanged as an ordinary item change.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(v.toInt() != 0 ? Qt::Checked : Qt::Unchecked);
    }
    const bool was = m_loading;
    m_loading = true;
    DBGrid1->setItem(row, column, item);
    m_loading = was;
}

// Handles one edit from check to save. Each branch turns the cell into the value to store or
// leaves through refuse; the code after the branches is shared by all columns.
void taxcodes::cellChanged(QTableWidgetItem* item)
{
    if (m_loading) return;
    // Position and text are copied first, because showCell later replaces the item they come from.
    const int row = item->row(), column = item->column();
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
    const QString text = item->text().trimmed();
    Interaction& ui = m_session.interaction();
    // The cell gets its stored value back at once; the box comes once the edit is over.
    const auto refuse = [&](const QString& message, const QString& title = QStringLiteral("Invalid Entry")) {
        showCell(row, column);
        // The message and title are captured by copy, since the deferred call may run after this
        // function has returned. The interaction can be held by reference because it belongs to
        // the session.
        afterEdit(this, [&ui, message, title] { ui.message(message, title, Buttons::Ok); });
    };
    QVariant stored;
    if (isOptionColumn(column)) {
        // The check yields either a Notice, whose text and title are shown, or an AcceptedOption,
        // whose option is stored instead of the typed text.
        const auto checked = checkLegacyOption(text);
        if (const auto* refused = std::get_if<Notice>(&checked)) return refuse(refused->text, refused->title);
        stored = std::get<AcceptedOption>(checked).option;
    } else if (column == LegacyUnfairTrade) {
        // True is stored as -1, the same form the percent flags take below.
        stored = item->checkState() == Qt::Checked ? -1 : 0;
    } else if (column == LegacyDescription) {
        // Taken from the item again because text has been trimmed; a description keeps its outer
        // spaces.
        stored = item->text();
    } else if (column == LegacySalesTax) {
        const common::TypedNumber rate = common::typedRate(text, QStringLiteral("Sales Tax Rate"));
        if (!rate.value) return refuse(rate.refusal);
        stored = *rate.value;
    } else {
        bool ok = true;
        // A blank cell means 0 and is not refused. Text such as "abc" leaves ok false, and the
        // message names the column by its heading.
        const double number = text.isEmpty() ? 0 : text.toDouble(&ok);
        if (!ok) return refuse(headings()[column] + QStringLiteral(": enter a number."));
        stored = number;
    }
    // A copy of the row as it stood before the edit goes to the save. m_rows changes only once the
    // save has succeeded, so on failure showCell brings the old value back.
    const LegacyRateRow before = m_rows[row];
    if (!trapErrors(
            ui, [&] { saveLegacyCell(m_session.mainDb(), m_level, before, column, stored); },
            [this, &ui](const Error& e) { afterEdit(this, [&ui, e] { showErrorBox(ui, e); }); })) {
        showCell(row, column);
        return;
    }
    m_rows[row].values[column] = stored;
    // The row keeps state and description in fields of their own besides values, so both copies
    // have to be updated together.
    if (column == LegacyState) m_rows[row].state = stored.toInt();
    if (isOptionColumn(column)) {
        const int option = stored.toInt();
        // The percent flag sits just left of its option and is derived from it: options 2 to 5
        // give -1, shown as "Yes", and others give 0. Typing 3 in "Option: 1" therefore turns the
        // PCT cell beside it to "Yes".
        m_rows[row].values[column - 1] = option >= 2 && option <= 5 ? -1 : 0;
        showCell(row, column - 1);
    }
    if (column == LegacyDescription) m_rows[row].description = stored.toString();
    showCell(row, column);
}

void taxcodes::toggleLocked()
{
    // The action has toggled its own check mark already.
    const bool locked = mnuLocked->isChecked();
    DBGrid1->setEnabled(!locked);
    Frame3->setEnabled(!locked);
    // Unlocking is not enough for the New York group; the pricing option read in the constructor
    // must be New York's as well.
    Frame1->setEnabled(!locked && m_newYork);
}

void taxcodes::setRule()
{
    const int row = DBGrid1->currentRow();
    // currentRow is -1 when the grid has no current cell, so this also covers an empty grid.
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
    const LegacyRateRow& code = m_rows[row];
    // A rule's owner is the pair of level and code, so the same code number at two levels has
    // separate owners.
    TaxRules window(
        m_session,
        {RuleOwner{static_cast<int>(m_level), code.code}, ruleHeading(m_level, code.code, code.description)},
        this);
    m_session.interaction().exec(window);
}

// The texts are listed in the order of Text1, descriptions first and then amounts. setText does
// not emit editingFinished, so filling the fields does not trigger a save.
void taxcodes::loadNewYork()
{
    const NysSalesTax row = nysSalesTax(m_session.mainDb());
    const QString texts[] = {row.desc10,
                             row.desc20,
                             row.desc25,
                             value::numberText(row.tax10.toDouble()),
                             value::numberText(row.tax20.toDouble()),
                             value::numberText(row.tax25.toDouble())};
    for (int i = 0; i < 6; ++i)
        Text1[i]->setText(texts[i]);
}

// Writes all six values together, whichever field was left, so the fields must already hold the
// stored row when the first edit ends.
void taxcodes::saveNewYork()
{
    NysSalesTax row;
    row.desc10 = Text1[0]->text();
    row.desc20 = Text1[1]->text();
    row.desc25 = Text1[2]->text();
    row.tax10 = value::toCurrency(Text1[3]->text());
    row.tax20 = value::toCurrency(Text1[4]->text());
    row.tax25 = value::toCurrency(Text1[5]->text());
    saveNysSalesTax(m_session.mainDb(), row);
}

void taxcodes::exitWindow()
{
    LegacyTaxFlags f;
    f.cost = Check1->isChecked();
    f.price = Check2->isChecked();
    f.freeGoodsState = Check3->isChecked();
    f.freeGoodsCounty = Check4->isChecked();
    f.freeGoodsCity = Check5->isChecked();
    // The window closes only when the flags were saved; after an error it stays open with the
    // check boxes as they were set.
    if (trapErrors(m_session.interaction(), [&] { saveLegacyTaxFlags(m_session.mainDb(), f); })) accept();
}

otherTaxSel::otherTaxSel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("otherTaxSel"));
    setWindowTitle(QStringLiteral("Other Customer Tax Codes"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Tax Code (County):"), named(new QComboBox(this), "Combo1"));
    form->addRow(QStringLiteral("Tax Code (City):"), named(new QComboBox(this), "Combo2"));
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    form->addRow(common::buttonRow({ok}));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace kx::taxes
