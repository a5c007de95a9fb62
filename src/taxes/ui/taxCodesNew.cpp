/*
 * Manages tax rates for a state, or for one county or city in it, with further areas for the code
 * lists and the New York prepaid tax. The areas are frames in one layout that are shown and hidden
 * in turn. The choice in the three lists becomes m_sel when the rates are opened, and loading,
 * adding and deleting rates work on that copy. m_lines and m_codeLines hold the rows behind the
 * two grids, so a cell edit finds its record by row number and can be undone from it. Changes the
 * window makes itself run under Quiet, which sets m_loading so that the signal handlers return at
 * once.
 */
#include "taxes/ui/taxCodesNew.h"

#include "common/typed_numbers.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/after_edit.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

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

#include <algorithm>
#include <set>

namespace kx::taxes
{

namespace
{
// Takes away only the edit flag: the cell can still be selected, which choosing rows for deletion
// depends on.
QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QString amountText(Currency c)
{
    return value::numberText(c.toDouble());
}

// Runs a step while the lists are filled or set by the window itself, so their change signals,
// which stand for the user's choice, stay quiet.
class Quiet
{
public:
    // Remembers the earlier value so that these objects can be nested. The constructor holds one
    // while fillList() makes another; the inner one puts back true, not false, and the outer quiet
    // period goes on. The destructor also runs when a database call throws, so the flag cannot
    // stay set by accident.
    explicit Quiet(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Quiet() { m_flag = m_was; }

private:
    bool& m_flag;
    bool m_was;
};
} // namespace

taxCodesNew::taxCodesNew(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("taxCodesNew"));
    setWindowTitle(QStringLiteral("Tax Rate Management"));
    build();
    trapped([this] {
        loadState();
        Quiet quiet(m_loading);
        fillList(Combo4, classificationEntries(m_session.mainDb()));
        Combo4->setCurrentIndex(0);
        Combo5->addItems(otpOptionTexts());
        Combo5->setCurrentIndex(0);
    });
    Frame2->hide();
    Frame3->hide();
    Frame4->hide();
    Frame5->hide();
    Label4->hide();
    // Rates can be opened only once a state is chosen; stateChosen() switches this button on.
    Command1->setEnabled(false);
    mnuDelete->setEnabled(false);
    // The window opens as wide as its widest area, so that showing the rates, the list or the New York
    // area never widens it off the screen.
    int widest = 0;
    // Hidden widgets do not count in the layout's own size hint, so each area is asked for its
    // width separately.
    for (QWidget* area : {Frame1, Frame3, Frame4, Frame5})
        widest = std::max(widest, area->sizeHint().width());
    // An area's hint leaves out the border of the dialog. With a widest area of 880 and margins of
    // 9 on either side, the window needs at least 898.
    const QMargins margins = layout()->contentsMargins();
    resize(std::max(sizeHint().width(), widest + margins.left() + margins.right()), sizeHint().height());
}

void taxCodesNew::buildMenus(QVBoxLayout* outer)
{
    auto* bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    auto action = [](QMenu* menu, const char* caption, const char* name) {
        return named(menu->addAction(QString::fromUtf8(caption)), name);
    };
    QMenu* file = named(bar->addMenu(QStringLiteral("File")), "mnuFile");
    mnuExit = action(file, "Exit", "mnuExit");
    mnuReports = named(bar->addMenu(QStringLiteral("Reports")), "mnuReports");
    QMenu* otpList = named(mnuReports->addMenu(QStringLiteral("OTP Taxes -  List")), "mnuOTPList");
    mnuCurrent = action(otpList, "Current Selection", "mnuCurrent");
    QMenu* all = named(otpList->addMenu(QStringLiteral("All Tax Codes")), "mnuAllCodes");
    mnuAllState = action(all, "State", "mnuAllState");
    mnuAllCounty = action(all, "County", "mnuAllCounty");
    mnuAllCity = action(all, "City", "mnuAllCity");
    QMenu* sales = named(mnuReports->addMenu(QStringLiteral("Sales Tax Rate List")), "mnuSalesList");
    mnuSalesState = action(sales, "State", "mnuSalesState");
    mnuSalesCounty = action(sales, "County", "mnuSalesCounty");
    mnuSalesCity = action(sales, "City", "mnuSalesCity");
    // These three have nothing to print; shown, as the menu has always had them, but not offered.
    for (QAction* idle : {mnuAllCity, mnuSalesState, mnuSalesCounty})
        idle->setEnabled(false);
    mnuOptions = named(bar->addMenu(QStringLiteral("Options")), "mnuOptions");
    mnuDelete = action(mnuOptions, "Delete Selected Tax Record", "mnuDelete");
    mnuEditDesc = action(mnuOptions, "Edit Tax Descriptions / Sales Tax Rates", "mnuEditDesc");
    mnuNYS = action(mnuOptions, "NYS Prepaid Sales Tax", "mnuNYS");

    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);
    connect(mnuCurrent, &QAction::triggered, this, [this] { printCurrent(); });
    connect(mnuAllState, &QAction::triggered, this, [this] { print(allCodesList(Level::State)); });
    connect(mnuAllCounty, &QAction::triggered, this, [this] { print(allCodesList(Level::County)); });
    connect(mnuSalesCity, &QAction::triggered, this, [this] { print(allCodesList(Level::City)); });
    connect(mnuDelete, &QAction::triggered, this, [this] { deleteSelected(); });
    connect(mnuEditDesc, &QAction::triggered, this, [this] { showListArea(); });
    connect(mnuNYS, &QAction::triggered, this, [this] { showNewYorkArea(); });
}

void taxCodesNew::build()
{
    auto* outer = new QVBoxLayout(this);
    buildMenus(outer);

    // Selection area.
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* sel = new QGridLayout(Frame1);
    // Takes the member pointer by reference, so the new list ends up in Combo1, Combo2 or Combo3
    // itself.
    auto list = [&](QComboBox*& box, const char* name, const char* caption, int row) {
        box = named(new QComboBox(Frame1), name);
        box->setMinimumWidth(300);
        sel->addWidget(new QLabel(QString::fromLatin1(caption), Frame1), row, 0, Qt::AlignRight);
        sel->addWidget(box, row, 1);
    };
    list(Combo1, "Combo1", "STATE:", 0);
    list(Combo2, "Combo2", "COUNTY:", 1);
    list(Combo3, "Combo3", "CITY:", 2);
    Command1 = named(new QPushButton(QStringLiteral("Edit Tax Rates"), Frame1), "Command1");
    sel->addWidget(Command1, 0, 2);
    Frame2 = named(new QGroupBox(Frame1), "Frame2");
    auto* adding = new QFormLayout(Frame2);
    Text1 = named(new QLineEdit(Frame2), "Text1");
    Text1->setMaximumWidth(80);
    Text2 = named(new QLineEdit(Frame2), "Text2");
    Text2->setMaxLength(50);
    Command2 = named(new QPushButton(QStringLiteral("Add"), Frame2), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Cancel"), Frame2), "Command3");
    adding->addRow(QStringLiteral("Tax Code:"), Text1);
    adding->addRow(QStringLiteral("Tax Code Description:"), Text2);
    adding->addRow(QString(), common::buttonRow({Command2, Command3}));
    sel->addWidget(Frame2, 1, 2, 2, 1);
    outer->addWidget(Frame1);

    Label4 = named(new QLabel(this), "Label4");
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    outer->addWidget(Label4);

    // Rate area.
    Frame3 = named(new QGroupBox(this), "Frame3");
    auto* rates = new QVBoxLayout(Frame3);
    DBGrid1 = named(new QTableWidget(0, RateColumns, Frame3), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("OTP Ref"), QStringLiteral("Description"), QStringLiteral("Rate"),
         QStringLiteral("Option"), QStringLiteral("PCT"), QStringLiteral("State"), QStringLiteral("County"),
         QStringLiteral("City"), QStringLiteral("Special Rule"), QStringLiteral("Break Point"),
         QStringLiteral("Rate 2")});
    // The column is still filled by getRates(); hiding it keeps the other column indexes in line
    // with the enum.
    DBGrid1->setColumnHidden(ColSpecialRule, true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setColumnWidth(ColRef, 60);
    DBGrid1->setColumnWidth(ColDescription, 200);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    for (int c : {ColOption, ColPct, ColState, ColCounty, ColCity})
        DBGrid1->setColumnWidth(c, 55);
    DBGrid1->setMinimumSize(860, 180);
    rates->addWidget(DBGrid1);
    auto* addLine = new QHBoxLayout;
    Combo4 = named(new QComboBox(Frame3), "Combo4");
    Combo4->setMinimumWidth(220);
    Text3 = named(new QLineEdit(Frame3), "Text3");
    Text3->setMaximumWidth(90);
    Combo5 = named(new QComboBox(Frame3), "Combo5");
    Command4 = named(new QPushButton(QStringLiteral("Add"), Frame3), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("Cancel"), Frame3), "Command5");
    auto captioned = [&](const char* caption, QWidget* w) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(QString::fromLatin1(caption), Frame3));
        box->addWidget(w);
        addLine->addLayout(box);
    };
    captioned("Classification", Combo4);
    captioned("Rate ( .10 = 10%)", Text3);
    captioned("Option", Combo5);
    addLine->addWidget(Command4, 0, Qt::AlignBottom);
    addLine->addWidget(Command5, 0, Qt::AlignBottom);
    addLine->addStretch();
    rates->addLayout(addLine);
    outer->addWidget(Frame3);

    // List area.
    Frame4 = named(new QGroupBox(this), "Frame4");
    auto* lists = new QVBoxLayout(Frame4);
    auto* choices = new QHBoxLayout;
    Option1 = named(new QRadioButton(QStringLiteral("STATE"), Frame4), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("COUNTY"), Frame4), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("CITY"), Frame4), "Option3");
    for (QRadioButton* o : {Option1, Option2, Option3})
        choices->addWidget(o);
    choices->addStretch();
    lists->addLayout(choices);
    DBGrid2 = named(new QTableWidget(0, 5, Frame4), "DBGrid2");
    DBGrid2->setHorizontalHeaderLabels(
        {QStringLiteral("State"), QStringLiteral("Tax Code"), QStringLiteral("Tax Description"),
         QStringLiteral("Sales Tax Rate\n") + common::rateHint(), QStringLiteral("Unfair Trade")});
    DBGrid2->setColumnWidth(2, 260);
    DBGrid2->verticalHeader()->hide();
    DBGrid2->setMinimumSize(640, 240);
    lists->addWidget(DBGrid2);
    Command6 = named(new QPushButton(QStringLiteral("Exit"), Frame4), "Command6");
    lists->addLayout(common::buttonRow({Command6}));
    outer->addWidget(Frame4);

    // New York area.
    Frame5 = named(new QGroupBox(QStringLiteral("New York State Pre-Paid Sales Tax"), this), "Frame5");
    auto* ny = new QGridLayout(Frame5);
    ny->addWidget(new QLabel(QStringLiteral("Description"), Frame5), 0, 1);
    ny->addWidget(new QLabel(QStringLiteral("Tax"), Frame5), 0, 2);
    // The first three entries are the description boxes and the last three the tax boxes, in the
    // same pack order. The layout loop below depends on this: i = 1 puts Text5 and Text8 in the
    // row for packs of 20.
    QLineEdit** boxes[] = {&Text4, &Text5, &Text6, &Text7, &Text8, &Text9};
    const char* names[] = {"Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};
    for (int i = 0; i < 6; ++i)
        *boxes[i] = named(new QLineEdit(Frame5), names[i]);
    for (QLineEdit* amount : {Text7, Text8, Text9})
        amount->setMaximumWidth(100);
    const char* packs[] = {"Packs of 10:", "Packs of 20:", "Packs of 25:"};
    for (int i = 0; i < 3; ++i) {
        ny->addWidget(new QLabel(QString::fromLatin1(packs[i]), Frame5), i + 1, 0);
        ny->addWidget(*boxes[i], i + 1, 1);
        ny->addWidget(*boxes[i + 3], i + 1, 2);
    }
    Command7 = named(new QPushButton(QStringLiteral("Exit"), Frame5), "Command7");
    ny->addWidget(Command7, 4, 2, Qt::AlignRight);
    outer->addWidget(Frame5);
    outer->addStretch();

    // Connects a list to its handler. m_loading is tested when the signal arrives, not when the
    // connection is made, so fills and resets under Quiet do not count as a choice by the user.
    auto chosen = [this](QComboBox* box, void (taxCodesNew::*step)()) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, step] {
            if (!m_loading) trapped([this, step] { (this->*step)(); });
        });
    };
    chosen(Combo1, &taxCodesNew::stateChosen);
    chosen(Combo2, &taxCodesNew::countyChosen);
    chosen(Combo3, &taxCodesNew::cityChosen);
    connect(Command1, &QPushButton::clicked, this, [this] { trapped([this] { editRates(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { trapped([this] { addNewTaxCode(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { addRestore(); });
    connect(Command4, &QPushButton::clicked, this, [this] { trapped([this] { addNewSelection(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { resetRateWindow(); });
    connect(DBGrid1, &QTableWidget::itemChanged, this, &taxCodesNew::rateCellChanged);
    connect(DBGrid2, &QTableWidget::itemChanged, this, &taxCodesNew::codeListCellChanged);
    // clicked, unlike toggled, comes only from the user; code that sets a radio button has to call
    // setTaxList() itself.
    connect(Option1, &QRadioButton::clicked, this, [this] { trapped([this] { setTaxList(Level::State); }); });
    connect(Option2, &QRadioButton::clicked, this,
            [this] { trapped([this] { setTaxList(Level::County); }); });
    connect(Option3, &QRadioButton::clicked, this, [this] { trapped([this] { setTaxList(Level::City); }); });
    connect(Command6, &QPushButton::clicked, this, [this] { trapped([this] { backToSelection(); }); });
    // The area closes only after a successful save. If saving fails, the six fields stay on screen
    // with what was typed.
    connect(Command7, &QPushButton::clicked, this, [this] {
        if (trapErrors(m_session.interaction(), [this] { saveNewYork(); }))
            trapped([this] { backToSelection(); });
    });
}

void taxCodesNew::trapped(const std::function<void()>& body)
{
    trapErrors(m_session.interaction(), body);
}

// Reads the code stored with the current entry. An empty or cleared list gives 0, the same as an
// entry without a choice; -1 is the entry for adding a new code, and other values name an existing
// one.
int taxCodesNew::codeOf(const QComboBox* list)
{
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

// Adding the first item to an empty list moves its index from -1 to 0 and emits a change signal,
// so the refill has to be quiet.
void taxCodesNew::fillList(QComboBox* list, const std::vector<CodeEntry>& entries)
{
    Quiet quiet(m_loading);
    list->clear();
    for (const CodeEntry& e : entries)
        list->addItem(e.text, e.code);
}

// Puts the window back to no state chosen. The county and city lists are disabled here by hand
// because the quiet index change does not run stateChosen().
void taxCodesNew::loadState()
{
    fillList(Combo1, stateEntries(m_session.mainDb()));
    Quiet quiet(m_loading);
    Combo1->setCurrentIndex(0);
    Combo2->setEnabled(false);
    Combo3->setEnabled(false);
}

// Fills the counties of the state now chosen in Combo1, so that list must already be on the right
// state. The list comes out enabled and on its first entry.
void taxCodesNew::loadCounty()
{
    fillList(Combo2, localEntries(m_session.mainDb(), Level::County, codeOf(Combo1)));
    Quiet quiet(m_loading);
    Combo2->setCurrentIndex(0);
    Combo2->setEnabled(true);
}

void taxCodesNew::loadCity()
{
    fillList(Combo3, localEntries(m_session.mainDb(), Level::City, codeOf(Combo1)));
    Quiet quiet(m_loading);
    Combo3->setCurrentIndex(0);
    Combo3->setEnabled(true);
}

// Used when no state is chosen. Index -1 leaves the two lists blank, and codeOf() then reports 0
// for both.
void taxCodesNew::resetCombo()
{
    Quiet quiet(m_loading);
    Combo2->setCurrentIndex(-1);
    Combo3->setCurrentIndex(-1);
    Combo2->setEnabled(false);
    Combo3->setEnabled(false);
    Command1->setEnabled(false);
}

// 0 means the county list, anything else the city list. The list goes back to its first entry
// before it is disabled, so a code chosen earlier cannot slip into the next selection.
void taxCodesNew::disableCombo(int which)
{
    Quiet quiet(m_loading);
    QComboBox* list = which == 0 ? Combo2 : Combo3;
    list->setCurrentIndex(0);
    list->setEnabled(false);
}

void taxCodesNew::resetRateWindow()
{
    Frame3->hide();
    Label4->hide();
}

// Any rates on display belong to the earlier choice, so they are hidden first. Without a state the
// dependent lists are blanked; with one, both are loaded again because their entries depend on it.
void taxCodesNew::stateChosen()
{
    resetRateWindow();
    if (codeOf(Combo1) == 0) {
        resetCombo();
        return;
    }
    loadCounty();
    loadCity();
    Command1->setEnabled(true);
}

// Keeps county and city exclusive: choosing a county resets and locks the city list, and going
// back to the entry with code 0 unlocks it. Code -1 opens the frame for adding a county.
// cityChosen() does the same the other way round.
void taxCodesNew::countyChosen()
{
    resetRateWindow();
    const int code = codeOf(Combo2);
    if (code == -1) {
        Frame2->setTitle(QStringLiteral("ADD NEW COUNTY CODE"));
        // Has to come before addSetup(): it clears the city choice, while addSetup() only disables
        // the lists.
        disableCombo(1);
        addSetup(Level::County);
    } else if (code == 0) {
        Combo3->setEnabled(true);
    } else {
        disableCombo(1);
    }
}

void taxCodesNew::cityChosen()
{
    resetRateWindow();
    const int code = codeOf(Combo3);
    if (code == -1) {
        Frame2->setTitle(QStringLiteral("ADD NEW CITY CODE"));
        disableCombo(0);
        addSetup(Level::City);
    } else if (code == 0) {
        // With no city chosen, a county may be picked again.
        Combo2->setEnabled(true);
    } else {
        disableCombo(0);
    }
}

void taxCodesNew::editRates()
{
    if (codeOf(Combo1) == 0) return;
    // Takes a copy of the choice for later use. max() turns the -1 of the add entry into 0, so
    // only real codes get through: state 5 with county 12 and no city gives {5, 12, 0}.
    m_sel = Selection{codeOf(Combo1), std::max(codeOf(Combo2), 0), std::max(codeOf(Combo3), 0)};
    getRates();
    Frame3->show();
    mnuDelete->setEnabled(true);
    QString caption = QStringLiteral("STATE: ") + Combo1->currentText();
    // At most one of county and city is set, as the lists lock each other, so the caption names
    // one of them or the state alone.
    if (m_sel.county != 0)
        caption += QStringLiteral("  County: ") + Combo2->currentText();
    else if (m_sel.city != 0)
        caption += QStringLiteral("  City: ") + Combo3->currentText();
    Label4->setText(caption);
    Label4->show();
}

// Keeps m_lines and the grid row for row alike, which editing and deleting rely on. The database
// is read before the grid is touched, so a failed read leaves the old lines in both.
void taxCodesNew::getRates()
{
    m_lines = rateLines(m_session.mainDb(), m_sel);
    Quiet quiet(m_loading);
    // A selection left from before would stay on its row numbers and mark different records after
    // the refill.
    DBGrid1->clearSelection();
    DBGrid1->setRowCount(static_cast<int>(m_lines.size()));
    for (int i = 0; i < DBGrid1->rowCount(); ++i) {
        const OtpRate& r = m_lines[i].rate;
        DBGrid1->setItem(i, ColRef, fixedItem(QString::number(r.otpNumber)));
        DBGrid1->setItem(i, ColDescription, fixedItem(m_lines[i].description));
        DBGrid1->setItem(i, ColRate, new QTableWidgetItem(amountText(r.rate)));
        DBGrid1->setItem(i, ColOption, new QTableWidgetItem(QString::number(r.option)));
        // Derived from the option rather than stored, hence read-only; rateCellChanged() has to
        // refresh it when the option changes.
        DBGrid1->setItem(i, ColPct,
                         fixedItem(isPercentOption(r.option) ? QStringLiteral("Yes") : QStringLiteral("No")));
        DBGrid1->setItem(i, ColState, fixedItem(QString::number(r.state)));
        DBGrid1->setItem(i, ColCounty, fixedItem(QString::number(r.county)));
        DBGrid1->setItem(i, ColCity, fixedItem(QString::number(r.city)));
        DBGrid1->setItem(i, ColSpecialRule, fixedItem(QString::number(r.specialRule)));
        DBGrid1->setItem(i, ColBreakPoint, new QTableWidgetItem(amountText(r.breakPoint)));
        DBGrid1->setItem(i, ColRate2, new QTableWidgetItem(amountText(r.rate2)));
    }
}

// Handles one edited rate cell: check the text, save a changed copy of the record, and only then
// accept it into m_lines. When the check or the save fails, the cell gets back its text from
// m_lines, which still holds the last stored values.
void taxCodesNew::rateCellChanged(QTableWidgetItem* item)
{
    if (m_loading) return;
    const int row = item->row();
    if (row < 0 || row >= static_cast<int>(m_lines.size())) return;
    OtpRate changed = m_lines[row].rate;
    const QString text = item->text();
    std::optional<Notice> refused;
    // Only the option and the rate are checked beforehand. Break point and second rate go straight
    // to the conversion below, which runs inside trapErrors so that an error there is handled like
    // a failed save.
    if (item->column() == ColOption)
        refused = checkOptionCell(text);
    else if (item->column() == ColRate)
        refused = checkRateCell(text);
    // Setting the text emits itemChanged again, so this runs under Quiet; otherwise the restored
    // value would be saved as a new edit.
    const auto restore = [&] {
        Quiet quiet(m_loading);
        const OtpRate& was = m_lines[row].rate;
        switch (item->column()) {
        case ColRate:
            item->setText(amountText(was.rate));
            break;
        case ColOption:
            item->setText(QString::number(was.option));
            break;
        case ColBreakPoint:
            item->setText(amountText(was.breakPoint));
            break;
        case ColRate2:
            item->setText(amountText(was.rate2));
            break;
        default:
            break;
        }
    };
    Interaction& ui = m_session.interaction();
    if (refused) {
        restore();
        // The message is handed to afterEdit instead of being shown from inside the cell's change
        // signal. The notice is copied into the lambda because refused is gone once this method
        // returns.
        afterEdit(this, [&ui, notice = *refused] { ui.message(notice.text, notice.title, Buttons::Ok); });
        return;
    }
    const bool saved = trapErrors(
        ui,
        [&] {
            switch (item->column()) {
            case ColRate:
                changed.rate = value::toCurrency(text);
                break;
            case ColOption:
                changed.option = value::toLong(text);
                break;
            case ColBreakPoint:
                changed.breakPoint = value::toCurrency(text);
                break;
            case ColRate2:
                changed.rate2 = value::toCurrency(text);
                break;
            default:
                return;
            }
            saveRateLine(m_session.mainDb(), changed);
        },
        [this, &ui](const Error& e) { afterEdit(this, [&ui, e] { showErrorBox(ui, e); }); });
    if (!saved) {
        restore();
        return;
    }
    // From here on the new record is the one that a later refused edit falls back to.
    m_lines[row].rate = changed;
    Quiet quiet(m_loading);
    DBGrid1->item(row, ColPct)
        ->setText(isPercentOption(changed.option) ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// Adds a rate to the selection opened by editRates(). The check comes first, then the question,
// and the database is written only on Yes.
void taxCodesNew::addNewSelection()
{
    Interaction& ui = m_session.interaction();
    const int type = codeOf(Combo4);
    if (const auto refused = checkNewRate(m_session.mainDb(), m_sel, type, Text3->text())) {
        ui.message(refused->text, refused->title, Buttons::Ok);
        // The cursor goes to the rate field only if its text is no number; after other refusals
        // the focus stays where it is.
        if (!value::isNumeric(Text3->text())) Text3->setFocus();
        return;
    }
    // The names come from the lists while the codes come from m_sel. The two agree because a new
    // choice in the lists hides the rate area together with this Add button.
    const QString question =
        addRateQuestion(Combo1->currentText(), m_sel.county != 0 ? Combo2->currentText() : QString(),
                        m_sel.city != 0 ? Combo3->currentText() : QString(), Combo4->currentText(),
                        Text3->text(), Combo5->currentText());
    // The position in Combo5 is the option number itself: the third entry, index 2, is stored as
    // option 2. The texts from otpOptionTexts() must therefore stay in option order. An index of
    // -1 becomes 0.
    if (ui.message(question, QStringLiteral("Add Tax Record"), Buttons::YesNo) == Answer::Yes)
        addRate(m_session.mainDb(), m_sel, type, Text3->text(), std::max(Combo5->currentIndex(), 0));
    getRates();
}

void taxCodesNew::deleteSelected()
{
    Interaction& ui = m_session.interaction();
    // The set sorts the rows, so the question receives the records in the order the grid shows
    // them.
    std::set<int> rows;
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (const auto refused = checkDelete(DBGrid1->rowCount(), static_cast<int>(rows.size()))) {
        ui.message(refused->text, refused->title, Buttons::Ok);
        return;
    }
    // Whole records are copied, so the question and the deletion work on the same lines whatever
    // happens to the grid meanwhile.
    std::vector<RateLine> going;
    for (int row : rows)
        if (row < static_cast<int>(m_lines.size())) going.push_back(m_lines[row]);
    if (ui.message(deleteQuestion(going), QStringLiteral("Delete Tax Record"), Buttons::YesNo) != Answer::Yes)
        return;
    // Deletion and reload are trapped separately: after a failed deletion the grid is still read
    // again and shows what is stored.
    trapped([&] { deleteRates(m_session.mainDb(), m_sel, going); });
    trapped([this] { getRates(); });
}

// Starts the entry of a new county or city code. The lists, the rate button and two menus are
// disabled until addRestore(), so the state in Combo1 cannot change between opening the frame and
// pressing Add.
void taxCodesNew::addSetup(Level level)
{
    // Kept because addNewTaxCode() runs later from a button that does not know which list opened
    // the frame.
    m_adding = level;
    for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2),
                       static_cast<QWidget*>(Combo3), static_cast<QWidget*>(Command1)})
        w->setEnabled(false);
    Text1->clear();
    Text2->clear();
    Frame2->show();
    mnuReports->menuAction()->setEnabled(false);
    mnuOptions->menuAction()->setEnabled(false);
    Text1->setFocus();
}

// Ends the entry of a new code, after Cancel as well as after a successful Add.
void taxCodesNew::addRestore()
{
    {
        Quiet quiet(m_loading);
        // Moves both lists off the add entry. A list left on it would send no change signal when
        // the same entry is picked again, and the frame would not open a second time.
        Combo2->setCurrentIndex(0);
        Combo3->setCurrentIndex(0);
    }
    // Enabling everything is right here, because the frame can be opened only from a county or
    // city list, and those are enabled only while a state is chosen.
    for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2),
                       static_cast<QWidget*>(Combo3), static_cast<QWidget*>(Command1)})
        w->setEnabled(true);
    Frame2->hide();
    mnuReports->menuAction()->setEnabled(true);
    mnuOptions->menuAction()->setEnabled(true);
}

void taxCodesNew::addNewTaxCode()
{
    Interaction& ui = m_session.interaction();
    // A refusal names the box it concerns, and the focus goes there with the typed text left in
    // place.
    if (const auto refused = checkNewCode(Text1->text(), Text2->text())) {
        ui.message(refused->notice.text, refused->notice.title, Buttons::Ok);
        (refused->box == CodeBox::Code ? Text1 : Text2)->setFocus();
        return;
    }
    // Combo1 is disabled at this point but still holds the state the new code belongs to.
    const AddCodeResult result =
        addTaxCode(m_session.mainDb(), m_adding, codeOf(Combo1), Text1->text(), Text2->text());
    ui.message(result.notice.text, result.notice.title, Buttons::Ok);
    // The notice is shown for either outcome; without a new code the frame stays open with its
    // entries for another attempt.
    if (!result.created) return;
    // Both lists are read again so that the new code turns up, and addRestore() then unlocks the
    // rest of the selection area.
    loadCounty();
    loadCity();
    addRestore();
}

// Loads the codes of one level into the second grid. m_listLevel goes along with each later save,
// since a line alone does not say whether it is a state, a county or a city.
void taxCodesNew::setTaxList(Level level)
{
    m_listLevel = level;
    m_codeLines = codeList(m_session.mainDb(), level);
    Quiet quiet(m_loading);
    // Unfair Trade is shown for states only. Its cells are created for the other levels too, just
    // in a hidden column.
    DBGrid2->setColumnHidden(4, level != Level::State);
    DBGrid2->setRowCount(static_cast<int>(m_codeLines.size()));
    for (int i = 0; i < DBGrid2->rowCount(); ++i) {
        const CodeListLine& l = m_codeLines[i];
        DBGrid2->setItem(i, 0, fixedItem(QString::number(l.state)));
        DBGrid2->setItem(i, 1, fixedItem(QString::number(l.code)));
        DBGrid2->setItem(i, 2, new QTableWidgetItem(l.description));
        DBGrid2->setItem(i, 3, new QTableWidgetItem(value::numberText(l.salesTaxRate)));
        auto* unfair = new QTableWidgetItem;
        // Without the edit flag the cell takes clicks on its check box but no typing.
        unfair->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        unfair->setCheckState(l.unfairTrade ? Qt::Checked : Qt::Unchecked);
        DBGrid2->setItem(i, 4, unfair);
    }
}

// Saves one edited cell of the code list in the same pattern as rateCellChanged(): change a copy,
// save it, and keep it in m_codeLines only after success.
void taxCodesNew::codeListCellChanged(QTableWidgetItem* item)
{
    if (m_loading) return;
    const int row = item->row();
    if (row < 0 || row >= static_cast<int>(m_codeLines.size())) return;
    CodeListLine changed = m_codeLines[row];
    Interaction& ui = m_session.interaction();
    // The text is read as a rate whatever column was edited, but the result counts only for column
    // 3. A new description such as North gives no usable rate, and that is ignored.
    const common::TypedNumber rate = common::typedRate(item->text(), QStringLiteral("Sales Tax Rate"));
    const auto tell = [this, &ui](const Error& e) { afterEdit(this, [&ui, e] { showErrorBox(ui, e); }); };
    // The first condition short-circuits: a refused rate makes saved false without a database
    // call, so dereferencing rate.value in case 3 happens only when there is a value.
    const bool saved = !(item->column() == 3 && !rate.value) &&
                       trapErrors(
                           ui,
                           [&] {
                               switch (item->column()) {
                               case 2:
                                   changed.description = item->text();
                                   break;
                               case 3:
                                   changed.salesTaxRate = *rate.value;
                                   break;
                               case 4:
                                   changed.unfairTrade = item->checkState() == Qt::Checked;
                                   break;
                               default:
                                   return;
                               }
                               saveCodeListLine(m_session.mainDb(), m_listLevel, changed);
                           },
                           tell);
    // A refused rate never reached trapErrors, so tell was not called and the reason has to be
    // shown here.
    if (item->column() == 3 && !rate.value)
        afterEdit(this, [&ui, text = rate.refusal] {
            ui.message(text, QStringLiteral("Invalid Entry"), Buttons::Ok);
        });
    if (saved) {
        m_codeLines[row] = changed;
        return;
    }
    // Puts the cell back to the last stored value. It must be quiet, or the correction would
    // itself count as an edit.
    Quiet quiet(m_loading);
    const CodeListLine& was = m_codeLines[row];
    if (item->column() == 2) item->setText(was.description);
    if (item->column() == 3) item->setText(value::numberText(was.salesTaxRate));
    if (item->column() == 4) item->setCheckState(was.unfairTrade ? Qt::Checked : Qt::Unchecked);
}

void taxCodesNew::showListArea()
{
    Frame3->hide();
    Frame1->hide();
    Frame5->hide();
    Label4->hide();
    // setChecked does not emit clicked, so the state list is loaded by the explicit call on the
    // next line.
    Option1->setChecked(true);
    trapped([this] { setTaxList(Level::State); });
    Frame4->show();
}

void taxCodesNew::showNewYorkArea()
{
    Frame3->hide();
    Frame1->hide();
    Frame4->hide();
    Label4->hide();
    trapped([this] {
        // The row is read anew each time the area opens, so values typed earlier but not stored
        // are replaced.
        const NysSalesTax row = nysSalesTax(m_session.mainDb());
        Text4->setText(row.desc10);
        Text5->setText(row.desc20);
        Text6->setText(row.desc25);
        Text7->setText(amountText(row.tax10));
        Text8->setText(amountText(row.tax20));
        Text9->setText(amountText(row.tax25));
    });
    Frame5->show();
}

// Collects the six fields into one row. The three amounts are converted before the database call,
// so an error in any of them prevents the save as a whole and no part of the row is written.
void taxCodesNew::saveNewYork()
{
    NysSalesTax row;
    row.desc10 = Text4->text();
    row.desc20 = Text5->text();
    row.desc25 = Text6->text();
    row.tax10 = value::toCurrency(Text7->text());
    row.tax20 = value::toCurrency(Text8->text());
    row.tax25 = value::toCurrency(Text9->text());
    saveNysSalesTax(m_session.mainDb(), row);
}

void taxCodesNew::backToSelection()
{
    // An edit still open in the list is saved before the area goes.
    DBGrid2->setCurrentItem(nullptr);
    Frame4->hide();
    Frame5->hide();
    Frame1->show();
    // The order matters: the first two calls enable the county and city lists, and loadState()
    // then disables them again and moves the state list to its first entry. Were it called first,
    // both lists would stay open with no state chosen.
    loadCounty();
    loadCity();
    loadState();
}

void taxCodesNew::printCurrent()
{
    if (codeOf(Combo1) == 0) return;
    // Built from the lists as they stand now, not from m_sel, so a list can be printed without
    // opening the rates first. As in editRates(), the add entry's -1 becomes 0.
    const Selection sel{codeOf(Combo1), std::max(codeOf(Combo2), 0), std::max(codeOf(Combo3), 0)};
    print(currentSelectionList(sel, Combo1->currentText()));
}

void taxCodesNew::print(const RateListRun& run)
{
    printRateList(m_session, run);
}

} // namespace kx::taxes
