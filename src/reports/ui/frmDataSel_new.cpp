/*
 * Gathers report limits mostly from lists of codes, with typed boxes for the dates and sort
 * numbers. Construction builds the widgets, fills the lists from the database and settings, and
 * then puts the screen in its "All Records" state. Several categories, classes or tax levels can
 * be picked in a separate dialog, which keeps them in selectionFlags, or a saved condition can be
 * loaded, which replaces the list on screen with a label. Leaving goes through returnSelected(),
 * which stores the tax and vendor group choices in m_settings before accepting. selection() copies
 * those settings, so a caller should ask for it after the dialog has closed.
 */
#include "reports/ui/frmDataSel_new.h"

#include "common/ui/window_registry.h"
#include "platform/files.h"
#include "reports/tracking_selection.h"
#include "platform/interaction.h"
#include "reports/ui/code_combo.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace kx::reports
{

namespace
{

// The text-code counterpart of the number lists: the code is kept as item data and read back as a
// string in selection(). An empty list is left with no current entry.
void fillTexts(QComboBox* box, const TextCodeList& entries)
{
    box->clear();
    for (const TextCode& e : entries)
        box->addItem(e.text, e.code);
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

} // namespace

// Order matters at the end: fill() has to load the lists before allRecords() can set them to their
// first entry and lock them.
frmDataSel_new::frmDataSel_new(Session& session, QWidget* parent, const common::WindowRegistry* windows)
    : SelectionScreen(parent), m_session(session), m_windows(windows)
{
    setObjectName(QStringLiteral("frmDataSel_new"));
    setWindowTitle(QStringLiteral("Data Selection"));
    auto* top = new QHBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    top->setMenuBar(menuBar);
    mnuOptions = named(menuBar->addMenu(QStringLiteral("Options")), "mnuOptions");
    mnuScat = named(mnuOptions->addAction(QStringLiteral("Saved Sales Category Settings")), "mnuScat");
    mnuPCat = named(mnuOptions->addAction(QStringLiteral("Saved Price Class Settings")), "mnuPCat");
    mnuOT = named(mnuOptions->addAction(QStringLiteral("Saved OTP Settings")), "mnuOT");

    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    top->addLayout(left);
    top->addLayout(right);
    int row = 0;
    OptAllRecords = named(new QRadioButton(QStringLiteral("All Records"), this), "OptAllRecords");
    optSelect = named(new QRadioButton(QStringLiteral("Select Specific Records"), this), "optSelect");
    Check2 = named(new QCheckBox(QStringLiteral("Include 'Inactive'"), this), "Check2");
    OptAllRecords->setChecked(true);
    left->addWidget(OptAllRecords, row, 0);
    left->addWidget(optSelect, row, 1);
    left->addWidget(Check2, row++, 2);
    txtFromDate = named(new QLineEdit(QStringLiteral("Earliest"), this), "txtFromDate");
    txtToDate = named(new QLineEdit(todayText(), this), "txtToDate");
    for (QLineEdit* box : {txtFromDate, txtToDate}) {
        box->setMaxLength(10);
        // Eleven characters are measured for a box that takes ten, which leaves a little room
        // beside a full date.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")));
    }
    Combo11 = named(new QComboBox(this), "Combo11");
    left->addWidget(new QLabel(QStringLiteral("From Date"), this), row, 0);
    left->addWidget(txtFromDate, row, 1);
    left->addWidget(new QLabel(QStringLiteral("To"), this), row, 2);
    left->addWidget(txtToDate, row, 3);
    left->addWidget(Combo11, row++, 4);
    // Does not advance the row, because selectable() puts a label and a button on the same line;
    // the callers move on themselves.
    auto leftList = [&](const char* caption, const char* name) {
        auto* c = named(new QComboBox(this), name);
        left->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        left->addWidget(c, row, 1, 1, 3);
        return c;
    };
    Combo3 = leftList("Vendor:", "Combo3");
    ++row;
    // The group box is also the parent of its three radio buttons, which keeps them exclusive
    // among themselves and apart from the two mode buttons above.
    Frame4 = named(new QGroupBox(this), "Frame4");
    auto* groups = new QHBoxLayout(Frame4);
    Option4 = named(new QRadioButton(QStringLiteral("No Group"), Frame4), "Option4");
    Option5 = named(new QRadioButton(QStringLiteral("Group ="), Frame4), "Option5");
    Option6 = named(new QRadioButton(QStringLiteral("Exclude Group ="), Frame4), "Option6");
    Combo15 = named(new QComboBox(Frame4), "Combo15");
    // The element type is spelled out because the list mixes radio buttons and a combo box, from
    // which no common pointer type is deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Option4, Option5, Option6, Combo15})
        groups->addWidget(w);
    Option4->setChecked(true);
    left->addWidget(Frame4, row++, 0, 1, 4);
    Combo7 = leftList("Customer:", "Combo7");
    ++row;
    Combo4 = leftList("Salesman:", "Combo4");
    ++row;
    // Label and list share the same grid cells. The label starts hidden, and savedSettings() shows
    // one and hides the other.
    auto selectable = [&](const char* caption, const char* name, QPushButton*& button, const char* buttonName,
                          QLabel*& label, const char* labelName, const char* labelText) {
        QComboBox* c = leftList(caption, name);
        button = named(new QPushButton(QStringLiteral("Select"), this), buttonName);
        label = named(new QLabel(QString::fromLatin1(labelText), this), labelName);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->hide();
        left->addWidget(label, row, 1, 1, 3);
        left->addWidget(button, row++, 4);
        return c;
    };
    Combo5 = selectable("Sales Category:", "Combo5", Command1, "Command1", Label18, "Label18",
                        "Category Loaded Settings");
    Combo6 = selectable("Price Class:", "Combo6", Command2, "Command2", Label17, "Label17",
                        "Price Class Loaded Settings");
    Combo10 = selectable("Other Tax Level:", "Combo10", Command3, "Command3", Label6, "Label6",
                         "OTP Loaded Settings");
    txtFromSeq = named(new QLineEdit(QStringLiteral("0"), this), "txtFromSeq");
    txtToSeq = named(new QLineEdit(QStringLiteral("9999999"), this), "txtToSeq");
    txtFromSeq->setMaxLength(6);
    txtToSeq->setMaxLength(7);
    txtToSeq->setMinimumWidth(txtToSeq->fontMetrics().horizontalAdvance(QStringLiteral("000000000")));
    cmdSeq = named(new QPushButton(QStringLiteral("Lookup"), this), "cmdSeq");
    left->addWidget(new QLabel(QStringLiteral("From Sort #"), this), row, 0);
    left->addWidget(txtFromSeq, row, 1);
    left->addWidget(new QLabel(QStringLiteral("To"), this), row, 2);
    left->addWidget(txtToSeq, row, 3);
    left->addWidget(cmdSeq, row++, 4);
    Check1 = named(new QCheckBox(QStringLiteral("'Short Order Form' / 'Web Items' Only"), this), "Check1");
    left->addWidget(Check1, row++, 0, 1, 4);

    // The helper below captures row by reference, so resetting it starts the right-hand column at
    // its top.
    row = 0;
    auto rightList = [&](const char* caption, const char* name, QLabel** label = nullptr) {
        auto* c = named(new QComboBox(this), name);
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        if (label) *label = l;
        right->addWidget(l, row++, 0);
        right->addWidget(c, row++, 0);
        return c;
    };
    Combo9 = rightList("Customer Trade Class", "Combo9");
    Combo1 = rightList("Customer State", "Combo1");
    Combo8 = rightList("Customer Route", "Combo8", &Label3);
    Label3->setObjectName(QStringLiteral("Label3"));
    Combo12 = rightList("State Tax Code", "Combo12");
    Combo13 = rightList("County Tax Code", "Combo13");
    Combo14 = rightList("City Tax Code", "Combo14");
    cmdReturn = named(new QPushButton(QStringLiteral("Return Using Selected Criteria"), this), "cmdReturn");
    cmdReturn->setDefault(true);
    cmdReturn->setAutoDefault(true);
    right->addWidget(cmdReturn, row++, 0);
    // The row after the last widget takes the spare height, which keeps the right-hand lists
    // together at the top.
    right->setRowStretch(row, 1);

    // These start out hidden. showEvent() may bring Frame4 back; the code here does not show the
    // other three again.
    Combo11->hide();
    Label3->hide();
    Combo8->hide();
    Frame4->hide();

    for (QLineEdit* box : {txtFromDate, txtToDate, txtFromSeq, txtToSeq})
        box->installEventFilter(this);
    fill();
    allRecords();

    connect(OptAllRecords, &QRadioButton::clicked, this, &frmDataSel_new::allRecords);
    connect(optSelect, &QRadioButton::clicked, this, &frmDataSel_new::selectSpecific);
    // activated is raised by the user's choice and not by setCurrentIndex(), so filling and
    // resetting the lists does not start a reload of the local tax codes.
    connect(Combo12, &QComboBox::activated, this, [this] { taxCodeChosen(); });
    connect(Command1, &QPushButton::clicked, this, [this] { multiple(Combo5, common::MultipleKind::Categories); });
    connect(Command2, &QPushButton::clicked, this, [this] { multiple(Combo6, common::MultipleKind::Classes); });
    connect(Command3, &QPushButton::clicked, this, [this] { multiple(Combo10, common::MultipleKind::TaxLevels); });
    // The numbers 0, 1 and 2 index the parallel arrays in savedSettings() and are cast there to a
    // MultipleKind.
    connect(mnuScat, &QAction::triggered, this, [this] { savedSettings(0); });
    connect(mnuPCat, &QAction::triggered, this, [this] { savedSettings(1); });
    connect(mnuOT, &QAction::triggered, this, [this] { savedSettings(2); });
    connect(cmdSeq, &QPushButton::clicked, this, [this] {
        if (const auto open = m_windows ? m_windows->handler(QStringLiteral("SeqSel")) : nullptr)
            open(this, m_session);
    });
    connect(cmdReturn, &QPushButton::clicked, this, &frmDataSel_new::returnSelected);
}

bool frmDataSel_new::hasWindow(const char* name) const
{
    return m_windows && static_cast<bool>(m_windows->handler(QString::fromLatin1(name)));
}

// Clears earlier picks and then loads the lists. The loading runs under one trap, so an error part
// way leaves the remaining lists unfilled.
void frmDataSel_new::fill()
{
    common::clearTrackingArrays(selectionFlags);
    vendorGroupOK = false;
    for (QString* t : {&loadScat, &loadPcat, &loadOTP, &loadDisplaySC, &loadDisplayPC, &loadDisplayOTP})
        t->clear();
    if (m_session.settings.storedSelectionBypass) {
        for (QAction* a : {mnuPCat, mnuScat, mnuOT})
            a->setEnabled(false);
    } else {
        checkStoredFolder();
    }
    trapErrors(m_session.interaction(), [this] {
        const SelectionLists l = loadSelectionLists(m_session.mainDb(), m_session.settings.dataFolder);
        Combo1->addItems(l.states);
        Combo1->setCurrentIndex(0);
        fillCodes(Combo12, l.stateTaxCodes);
        // Under this model the county and city lists depend on the state code, so Combo12 is
        // filled first. Both lists are loaded once and then locked by resetCombo() until a state
        // code is chosen.
        if (m_session.settings.otpTaxModel == 2) {
            loadLocal(true);
            loadLocal(false);
            resetCombo();
        } else {
            fillCodes(Combo13, localTaxCodes(m_session.mainDb(), common::LocalTax::County, 0, false));
            fillCodes(Combo14, localTaxCodes(m_session.mainDb(), common::LocalTax::City, 0, false));
        }
        fillCodes(Combo5, l.categories);
        fillCodes(Combo6, l.priceClasses);
        fillCodes(Combo10, l.taxLevels);
        // selection() passes on the position in this list and not the code, so the entries have to
        // stay in the order of their codes.
        fillCodes(Combo11, {{QStringLiteral("All Entries"), 0},
                            {QStringLiteral("Manual ADJ"), 1},
                            {QStringLiteral("PO Posted"), 2},
                            {QStringLiteral("Transfers"), 3}});
        fillCodes(Combo3, l.vendors);
        fillCodes(Combo15, l.vendorGroups);
        fillCodes(Combo4, l.salesmen);
        fillCodes(Combo7, l.customers);
        fillTexts(Combo8, l.routes);
        fillTexts(Combo9, l.tradeClasses);
    });
}

// The saved-settings menus want the saved-settings window and at least one saved file.
void frmDataSel_new::checkStoredFolder()
{
    // Its regular files only, the folder reached from the data folder following no link out of it.
    const QString& data = m_session.settings.dataFolder;
    const bool any = !files::regularFiles(storedNumbersFolder(data), {}, data).isEmpty();
    for (QAction* a : {mnuPCat, mnuScat, mnuOT})
        a->setEnabled(any && savedSettingsDialog());
}

// Reloads one of the two local lists for the state code now chosen in Combo12 and unlocks it,
// undoing resetCombo().
void frmDataSel_new::loadLocal(bool county)
{
    QComboBox* box = county ? Combo13 : Combo14;
    fillCodes(box, localTaxCodes(m_session.mainDb(), county ? common::LocalTax::County : common::LocalTax::City,
                                 codeOf(Combo12), true));
    box->setEnabled(true);
}

void frmDataSel_new::resetCombo()
{
    for (QComboBox* box : {Combo13, Combo14}) {
        if (box->count() > 0) box->setCurrentIndex(0);
        box->setEnabled(false);
    }
}

// Applies to model 2 alone; under the others the local lists were loaded without regard to the
// state.
void frmDataSel_new::taxCodeChosen()
{
    if (m_session.settings.otpTaxModel != 2) return;
    trapErrors(m_session.interaction(), [this] {
        // Positions -1, 0 and 1 count as no particular state, so the county and city go back to
        // their first entry and are locked. From position 2 on, both lists are reloaded for that
        // state.
        if (Combo12->currentIndex() <= 1) {
            resetCombo();
        } else {
            loadLocal(true);
            loadLocal(false);
        }
    });
}

void frmDataSel_new::selectSpecific()
{
    optSelect->setChecked(true);
    Check1->setEnabled(true);
    for (QLineEdit* box : {txtFromDate, txtToDate, txtFromSeq, txtToSeq})
        box->setEnabled(!tagOff(box));
    for (QComboBox* box : {Combo11, Combo3, Combo7, Combo4, Combo5, Combo6, Combo10, Combo9, Combo1, Combo8, Combo12,
                           Combo13, Combo14})
        box->setEnabled(true);
    // The lookup follows the tag of the From box, so it is not offered when that box is locked.
    cmdSeq->setEnabled(hasWindow("SeqSel") && !tagOff(txtFromSeq));
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setEnabled(static_cast<bool>(multipleDialog()));
    // isHidden() tells whether the frame itself was hidden. isVisible() would also be false while
    // the screen has not been shown yet.
    if (!Frame4->isHidden()) {
        Option4->setChecked(true);
        Frame4->setEnabled(true);
    }
}

// Besides locking the fields, this drops the flagged codes and the loaded conditions, which would
// otherwise go on limiting a report meant to cover all records. Check2 is left as it is, so
// inactive records can be included in either mode.
void frmDataSel_new::allRecords()
{
    OptAllRecords->setChecked(true);
    common::clearTrackingArrays(selectionFlags);
    for (QString* t : {&loadScat, &loadPcat, &loadOTP, &loadDisplaySC, &loadDisplayPC, &loadDisplayOTP})
        t->clear();
    // Undoes the swap made by savedSettings(): the lists come back and the "Loaded from" labels
    // go.
    for (QComboBox* box : {Combo5, Combo6, Combo10})
        box->show();
    for (QLabel* label : {Label18, Label17, Label6})
        label->hide();
    for (QLineEdit* box : {txtFromDate, txtToDate, txtFromSeq, txtToSeq})
        box->setEnabled(false);
    for (QComboBox* box : {Combo11, Combo3, Combo7, Combo4, Combo5, Combo6, Combo10, Combo9, Combo1, Combo8, Combo12,
                           Combo13, Combo14}) {
        // An empty list has no entry 0 to go to; it keeps its state without a current entry.
        if (box->count() > 0) box->setCurrentIndex(0);
        box->setEnabled(false);
    }
    for (QPushButton* b : {cmdSeq, Command1, Command2, Command3})
        b->setEnabled(false);
    txtFromDate->setText(QStringLiteral("Earliest"));
    txtToDate->setText(todayText());
    txtFromSeq->setText(QStringLiteral("0"));
    // The range the screen opens with: a shorter one would drop the highest sort numbers.
    txtToSeq->setText(QStringLiteral("9999999"));
    Check1->setChecked(false);
    Check1->setEnabled(false);
    // With "No Group" checked, returnSelected() stores 0 for both vendor group settings, whatever
    // Combo15 still shows.
    Option4->setChecked(true);
    Frame4->setEnabled(false);
}

bool frmDataSel_new::checkDate(QLineEdit* box)
{
    const bool from = box == txtFromDate;
    const QString text = box->text().trimmed();
    // The word is accepted in the starting box alone and in any mix of capitals; it is left as
    // typed, not turned into a date.
    if (from && text.compare(QLatin1String("Earliest"), Qt::CaseInsensitive) == 0) return true;
    ReportSelection scratch;
    // Works on a scratch selection, so a check while the user is still editing does not affect
    // what selection() returns later.
    const QDate d = boxDate(scratch, QString(), text, false);
    if (d.isValid()) {
        box->setText(d.toString(QStringLiteral("MM/dd/yyyy")));
        return true;
    }
    m_session.interaction().message(from ? QStringLiteral("Starting date entered is not a valid date! Please re-enter")
                                         : QStringLiteral("Ending date entered is not a valid date! Please re-enter"),
                                    QStringLiteral("Invalid Date Entered"), Buttons::Ok);
    // Waits until the focus change in progress is over; setting the focus at once would be
    // overridden by it.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
    return false;
}

// Selects the text on entry, checks dates on leaving and limits the sort number boxes to digits.
// The date boxes take other characters, which they need for slashes and the word "Earliest".
bool frmDataSel_new::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return SelectionScreen::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::FocusOut && (box == txtFromDate || box == txtToDate)) {
        checkDate(box);
    } else if (event->type() == QEvent::KeyPress && (box == txtFromSeq || box == txtToSeq)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Control characters and Ctrl or Alt combinations pass, so Tab and Ctrl+V keep working,
        // while "x" or a space is refused with a beep.
        if (text.size() == 1 && key->key() != Qt::Key_Backspace && text[0].unicode() >= 32 &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !(text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))) {
            QApplication::beep();
            return true;
        }
    }
    return SelectionScreen::eventFilter(watched, event);
}

// Decides on the vendor group frame at the last moment. fill() sets vendorGroupOK to false during
// construction, so a screen that wants the frame has to set it between construction and showing.
void frmDataSel_new::showEvent(QShowEvent* event)
{
    if (Combo15->count() == 0) {
        Frame4->hide();
    } else if (vendorGroupOK) {
        Frame4->show();
        Combo15->setCurrentIndex(0);
    }
    SelectionScreen::showEvent(event);
}

// Esc, like Enter, returns with the choices.
void frmDataSel_new::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Goes through the button and so through returnSelected(); a bare accept() would close the
        // screen without storing the settings.
        cmdReturn->click();
        return;
    }
    SelectionScreen::keyPressEvent(event);
}

// Gives an empty dialog when there is no registry; callers test the result before use, and the
// Select buttons are enabled by the same test.
common::WindowRegistry::Dialog<common::MultipleSelectionRequest, common::CodeSet>
frmDataSel_new::multipleDialog() const
{
    if (!m_windows) return {};
    return m_windows->dialog<common::MultipleSelectionRequest, common::CodeSet>(
        QString::fromLatin1(common::multipleSelectionWindow));
}

void frmDataSel_new::multiple(QComboBox* list, common::MultipleKind kind)
{
    const auto dialog = multipleDialog();
    if (!dialog) return;
    // The codes flagged so far go in as the starting point, so reopening the dialog continues an
    // earlier pick.
    const auto chosen = dialog(this, m_session, {kind, common::flaggedCodes(selectionFlags, kind)});
    // No result leaves both the flags and the list as they were.
    if (!chosen) return;
    common::setFlaggedCodes(selectionFlags, kind, *chosen);
    // Moves the list to the entry that carries multipleCode, which is how selection() later
    // recognises a pick of several codes. The lookup is by code, so the entry's position does not
    // matter.
    list->setCurrentIndex(list->findData(static_cast<qlonglong>(multipleCode)));
}

common::WindowRegistry::Dialog<SavedSettingsRequest, LoadedSelection> frmDataSel_new::savedSettingsDialog() const
{
    if (!m_windows) return {};
    return m_windows->dialog<SavedSettingsRequest, LoadedSelection>(QString::fromLatin1(savedSettingsWindow));
}

void frmDataSel_new::savedSettings(int kind)
{
    const auto dialog = savedSettingsDialog();
    if (!dialog) return;
    // The five arrays run in parallel: kind 1 means loadPcat, loadDisplayPC, Combo6, Label17 and
    // "pc". A change of order in one has to be made in the others.
    QString* conditions[] = {&loadScat, &loadPcat, &loadOTP};
    QString* displays[] = {&loadDisplaySC, &loadDisplayPC, &loadDisplayOTP};
    QComboBox* lists[] = {Combo5, Combo6, Combo10};
    QLabel* labels[] = {Label18, Label17, Label6};
    const char* kinds[] = {"sc", "pc", "ot"};
    // Cleared before the dialog opens, so closing it without a choice also removes a condition
    // loaded earlier and brings the list back.
    conditions[kind]->clear();
    displays[kind]->clear();
    fromWhere = QString::fromLatin1(kinds[kind]);
    if (const auto loaded =
            dialog(this, m_session, {static_cast<common::MultipleKind>(kind), trackingSelectionSql})) {
        *conditions[kind] = loaded->condition;
        *displays[kind] = loaded->display;
        // One file name serves the three kinds, so it holds the file loaded last.
        loadFileName = loaded->fileName;
    }
    // The condition decides, not the dialog's answer: a result with an empty condition counts as
    // nothing loaded.
    const bool loaded = !conditions[kind]->isEmpty();
    lists[kind]->setVisible(!loaded);
    labels[kind]->setVisible(loaded);
    if (loaded) {
        labels[kind]->setText(QStringLiteral("Loaded from: ") + loadFileName);
        // A loaded condition belongs to the specific mode; allRecords() would clear it again.
        selectSpecific();
    }
}

// Copies the choices into m_settings and accepts last, so the settings are complete when the
// caller gets control back.
void frmDataSel_new::returnSelected()
{
    m_settings.reportTaxCodeFilter = static_cast<int>(codeOf(Combo12));
    m_settings.reportField01Filter = static_cast<int>(codeOf(Combo13));
    m_settings.reportField02Filter = static_cast<int>(codeOf(Combo14));
    m_settings.reportSelectionMode = static_cast<int>(codeOf(Combo10, -2));
    const int group = Combo15->currentIndex() < 0 ? 0 : static_cast<int>(codeOf(Combo15));
    // At most one of the two settings is non-zero. With group 4 chosen, "Group =" stores 4 and 0,
    // "Exclude Group =" stores 0 and 4.
    m_settings.reportVendorGroup = Option5->isChecked() ? group : 0;
    m_settings.reportExcludeVendorGroup = Option6->isChecked() ? group : 0;
    accept();
}

// Builds the result from the widgets as they stand, except for the vendor group, which arrives
// through m_settings and is therefore current only after returnSelected().
ReportSelection frmDataSel_new::selection() const
{
    ReportSelection s;
    s.newerScreen = true;
    s.fromDate = boxDate(s, QStringLiteral("From Date"), txtFromDate->text(), true);
    s.toDate = boxDate(s, QStringLiteral("To Date"), txtToDate->text(), false);
    s.sortNumbers.from = rangeNumber(s, QStringLiteral("From Sort #"), txtFromSeq->text(), s.sortNumbers.from);
    s.sortNumbers.to = rangeNumber(s, QStringLiteral("To Sort #"), txtToSeq->text(), s.sortNumbers.to);
    // Each entry stands for the code it carries, wherever it stands in its list.
    const auto one = [](const QComboBox* box, NumberRange& range) {
        const long code = codeOf(box);
        // A single choice becomes a range of one: code 120 gives 120 to 120. The first entry and
        // negative codes leave the range at its default.
        if (box->currentIndex() > 0 && code >= 0) range = {code, code};
        return code == multipleCode;
    };
    one(Combo3, s.vendors);
    one(Combo4, s.salesmen);
    s.multipleCategories = one(Combo5, s.categories);
    s.multipleClasses = one(Combo6, s.classes);
    const int customer = Combo7->currentIndex();
    // The first three positions select by customer status, so position 1 sets customerStatus to 1.
    // From position 3 on the entry is one customer, and its code fills both ends of the range.
    if (customer >= 3) s.customers = {codeOf(Combo7), codeOf(Combo7)};
    else s.customerStatus = customer < 0 ? 0 : customer;
    s.multipleTaxLevels = codeOf(Combo10, -2) == multipleCode;
    s.entryType = Combo11->currentIndex() < 0 ? 0 : Combo11->currentIndex();
    // The first entry means no limit, so the route is left unset; the trade class below works the
    // same way.
    if (Combo8->currentIndex() > 0) s.route = Combo8->currentData().toString();
    if (Combo9->currentIndex() > 0) s.tradeClass = Combo9->currentData().toString();
    s.webItemsOnly = Check1->isChecked();
    s.includeInactiveItems = Check2->isChecked();
    s.state = Combo1->currentIndex() > 0 ? Combo1->currentText() : QStringLiteral("All");
    s.taxCodeFilter = static_cast<int>(codeOf(Combo12));
    s.field01Filter = static_cast<int>(codeOf(Combo13));
    s.field02Filter = static_cast<int>(codeOf(Combo14));
    // The loaded conditions travel beside the ranges and flags; they are empty unless saved
    // settings were loaded since the last reset.
    s.loadScat = loadScat;
    s.loadPcat = loadPcat;
    s.loadOTP = loadOTP;
    s.loadFileName = loadFileName;
    s.flags = selectionFlags;
    s.settings = m_settings;
    return s;
}

} // namespace kx::reports
