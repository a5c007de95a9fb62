/*
 * Collects the limits of a report in a dialog and hands them over as a ReportSelection. ranges()
 * is the shared table of the from and to boxes: the two modes use it to enable and reset them, and
 * selection() to read them. "All Records" puts the widest values into the boxes and locks them, so
 * selection() reads the boxes in the same way in either mode. Pickers found through the window
 * registry write straight into the boxes. An event filter on the boxes refuses keys that are not
 * digits in the number boxes and checks the dates when the focus leaves.
 */
#include "reports/ui/frmDataSel.h"

#include "common/ui/window_registry.h"
#include "platform/interaction.h"
#include "reports/ui/code_combo.h"
#include "platform/ui/named.h"
#include "session/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace kx::reports
{


// The boxes must exist before ranges() is first called, because it copies the member pointers;
// hence the filters and allRecords() come after the layout.
frmDataSel::frmDataSel(Session& session, QWidget* parent, const common::WindowRegistry* windows)
    : SelectionScreen(parent), beep([] { QApplication::beep(); }), m_session(session), m_windows(windows)
{
    setObjectName(QStringLiteral("frmDataSel"));
    setWindowTitle(QStringLiteral("Data Selection"));
    auto* v = new QVBoxLayout(this);
    auto* modes = new QHBoxLayout;
    OptAllRecords = named(new QRadioButton(QStringLiteral("All Records"), this), "OptAllRecords");
    optSelect = named(new QRadioButton(QStringLiteral("Select Specific Records"), this), "optSelect");
    OptAllRecords->setChecked(true);
    modes->addWidget(OptAllRecords);
    modes->addWidget(optSelect);
    v->addLayout(modes);
    auto* criteria = new QGroupBox(QStringLiteral("Data Selection Criteria"), this);
    v->addWidget(criteria);
    auto* g = new QGridLayout(criteria);
    int row = 0;
    // Adds one line of the grid and moves on to the next. The box and button members are passed by
    // reference or address, so the call itself sets them; a null button, as for the dates, leaves
    // the last column empty.
    auto pair = [&](const char* fromLabel, QLineEdit*& from, const char* fromName, int fromMax, QLineEdit*& to,
                    const char* toName, int toMax, QPushButton** button, const char* buttonText,
                    const char* buttonName) {
        from = named(new QLineEdit(criteria), fromName);
        to = named(new QLineEdit(criteria), toName);
        from->setMaxLength(fromMax);
        to->setMaxLength(toMax);
        g->addWidget(new QLabel(QString::fromLatin1(fromLabel), criteria), row, 0);
        g->addWidget(from, row, 1);
        g->addWidget(new QLabel(QStringLiteral("To"), criteria), row, 2);
        g->addWidget(to, row, 3);
        if (button) {
            *button = named(new QPushButton(QString::fromLatin1(buttonText), criteria), buttonName);
            g->addWidget(*button, row, 4);
        }
        ++row;
    };
    pair("From Customer", txtFromCust, "txtFromCust", 7, txtToCust, "txtToCust", 6, &cmdCust, "Lookup Customer",
         "cmdCust");
    pair("From Salesman", txtFromSales, "txtFromSales", 2, txtToSales, "txtToSales", 2, &cmdSales,
         "Lookup Salesperson", "cmdSales");
    pair("From Category", txtFromCat, "txtFromCat", 2, txtToCat, "txtToCat", 2, &cmdCat, "Lookup Category", "cmdCat");
    pair("From Class", txtFromClass, "txtFromClass", 3, txtToClass, "txtToClass", 3, &cmdClass, "Lookup Class",
         "cmdClass");
    pair("From Vendor", txtFromVend, "txtFromVend", 6, txtToVend, "txtToVend", 6, &cmdVend, "Lookup Vendor", "cmdVend");
    pair("From Sort #", txtFromSeq, "txtFromSeq", 6, txtToSeq, "txtToSeq", 7, &cmdSeq, "Lookup Sort #", "cmdSeq");
    pair("From Date", txtFromDate, "txtFromDate", 10, txtToDate, "txtToDate", 10, nullptr, nullptr, nullptr);

    Combo1 = named(new QComboBox(criteria), "Combo1");
    Combo2 = named(new QComboBox(criteria), "Combo2");
    g->addWidget(new QLabel(QStringLiteral("Customer State"), criteria), row, 0);
    g->addWidget(Combo1, row++, 1);
    g->addWidget(new QLabel(QStringLiteral("Customer Tax Code"), criteria), row, 0);
    // The row is not advanced here: the State, County and City buttons go on the same line, and
    // adding them moves it on.
    g->addWidget(Combo2, row, 1);
    auto* kinds = new QGroupBox(criteria);
    kinds->setObjectName(QStringLiteral("Frame1"));
    auto* k = new QHBoxLayout(kinds);
    Option1 = named(new QRadioButton(QStringLiteral("State"), kinds), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("County"), kinds), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("City"), kinds), "Option3");
    Option1->setChecked(true);
    k->addWidget(Option1);
    k->addWidget(Option2);
    k->addWidget(Option3);
    g->addWidget(kinds, row++, 2, 1, 3);
    Check1 = named(new QCheckBox(QStringLiteral("Web Items Only"), criteria), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Include 'Inactive' Items'"), criteria), "Check2");
    // Disabled and hidden for good on this screen; selection() reports inactive items as excluded
    // without reading it.
    Check2->setEnabled(false);
    Check2->hide();
    g->addWidget(Check1, row, 0, 1, 2);
    g->addWidget(Check2, row++, 2, 1, 2);
    auto* note = new QLabel(QStringLiteral("NOTE:"), this);
    note->setObjectName(QStringLiteral("Note"));
    auto* notes = new QLabel(
        QStringLiteral("ONLY select records that apply to the type of report you are printing. All other "
                       "selections will be ignored. (Ex: A vendor selection has nothing to do with a customer "
                       "listing report, so any vendor selections made will be ignored)"),
        this);
    notes->setObjectName(QStringLiteral("Notes"));
    notes->setWordWrap(true);
    v->addWidget(note);
    v->addWidget(notes);
    cmdReturn = named(new QPushButton(QStringLiteral("Return Using Selected Criteria"), this), "cmdReturn");
    cmdReturn->setDefault(true);
    v->addWidget(cmdReturn);

    // Load step: today's date, the states of states.txt, the tax codes 00 to 99.
    Combo1->addItem(QStringLiteral("All"));
    Combo1->addItems(statesOfFile(m_session.settings.dataFolder));
    Combo2->addItem(QStringLiteral("All"));
    // Codes are padded to two digits, so 7 is listed as "07". With "All" in front, a code stands
    // at its value plus one.
    for (int code = 0; code <= 99; ++code)
        Combo2->addItem(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')));
    for (const Range& r : ranges()) {
        r.from->installEventFilter(this);
        r.to->installEventFilter(this);
    }
    allRecords();

    connect(OptAllRecords, &QRadioButton::clicked, this, &frmDataSel::allRecords);
    connect(optSelect, &QRadioButton::clicked, this, &frmDataSel::selectSpecific);
    const std::pair<QPushButton*, const char*> pickers[] = {{cmdCust, "CustSel"}, {cmdSales, "SalesSel"},
                                                            {cmdCat, "CatSel"},   {cmdClass, "ClassSel"},
                                                            {cmdVend, "VendSel"}, {cmdSeq, "SeqSel"}};
    for (const auto& [button, picker] : pickers) {
        // Registration is tested once, while the screen is built. The buttons are left alone by
        // the mode switch, since lookup() changes to specific records by itself.
        button->setEnabled(m_windows && m_windows->handler(QString::fromLatin1(picker)));
        // The picker name is copied into a capture of its own, because capturing a structured
        // binding directly is not allowed before C++20.
        connect(button, &QPushButton::clicked, this, [this, picker = picker] { lookup(picker); });
    }
    connect(cmdReturn, &QPushButton::clicked, this, &QDialog::accept);
}

// The order is relied on: selection() reaches the number ranges by positions 0 to 5, and the dates
// come last. A new pair put in between would shift those positions.
std::vector<frmDataSel::Range> frmDataSel::ranges() const
{
    return {{txtFromCust, txtToCust, "From Customer", "To Customer", "0", "999999"},
            {txtFromSales, txtToSales, "From Salesman", "To Salesman", "0", "99"},
            {txtFromCat, txtToCat, "From Category", "To Category", "1", "12"},
            {txtFromClass, txtToClass, "From Class", "To Class", "1", "999"},
            {txtFromVend, txtToVend, "From Vendor", "To Vendor", "0", "999999"},
            {txtFromSeq, txtToSeq, "From Sort #", "To Sort #", "0", "9999999"},
            {txtFromDate, txtToDate, "From Date", "To Date", "01/01/1900", nullptr}};
}

// Restores the opening values as well as locking the boxes, so anything typed under "Select
// Specific Records" is lost on the way back.
void frmDataSel::allRecords()
{
    OptAllRecords->setChecked(true);
    for (const Range& r : ranges()) {
        r.from->setEnabled(false);
        r.to->setEnabled(false);
        r.from->setText(QString::fromLatin1(r.fromValue));
        // A null upper value occurs in the date range alone and stands for today, worked out at
        // each call.
        r.to->setText(r.toValue ? QString::fromLatin1(r.toValue) : todayText());
    }
    for (QComboBox* c : {Combo1, Combo2}) {
        c->setCurrentIndex(0);
        c->setEnabled(false);
    }
    Check1->setChecked(false);
    Check1->setEnabled(false);
}

// Unlocks the boxes but leaves their contents, so the user starts from the widest ranges and
// narrows them. Boxes tagged off stay locked.
void frmDataSel::selectSpecific()
{
    optSelect->setChecked(true);
    for (const Range& r : ranges()) {
        r.from->setEnabled(!tagOff(r.from));
        r.to->setEnabled(!tagOff(r.to));
    }
    for (QComboBox* c : {Combo1, Combo2})
        c->setEnabled(!tagOff(c));
    Check1->setEnabled(true);
}

void frmDataSel::lookup(const char* picker)
{
    // Comes before the picker opens: in the "All Records" mode the boxes it fills would be locked.
    selectSpecific();
    if (const auto open = m_windows ? m_windows->handler(QString::fromLatin1(picker)) : nullptr) open(this, m_session);
}

// Borrows the From Vendor box of an unshown screen as the place where the picker leaves its
// answer. With no picker registered the result is the opening value, "0".
QString frmDataSel::pickVendor(Session& session, QWidget* parent, const common::WindowRegistry* windows)
{
    frmDataSel screen(session, nullptr, windows);
    const auto open = windows ? windows->handler(QStringLiteral("VendSel")) : nullptr;
    if (!open) return screen.txtFromVend->text();
    screen.selectSpecific();
    // The picker opens over the cross-reference screen and writes into this screen's boxes.
    screen.setParent(parent, Qt::Dialog);
    open(&screen, session);
    return screen.txtFromVend->text();
}

bool frmDataSel::checkDate(QLineEdit* box)
{
    // boxDate() wants a selection to work on; this one is thrown away, so checking a box leaves no
    // trace in the result of selection().
    ReportSelection scratch;
    const QDate d = boxDate(scratch, QString(), box->text(), false);
    if (d.isValid()) {
        // Rewrites an accepted date in one form, so 5 March 2024 ends up as 03/05/2024.
        box->setText(d.toString(QStringLiteral("MM/dd/yyyy")));
        return true;
    }
    m_session.interaction().message(box == txtFromDate
                                        ? QStringLiteral("Starting date entered is not a valid date! Please re-enter")
                                        : QStringLiteral("Ending date entered is not a valid date! Please re-enter"),
                                    QStringLiteral("Invalid Date Entered"), Buttons::Ok);
    // The focus is still moving when this runs inside the focus-out event, so it is taken back
    // once that has finished. Naming the box as context drops the call if the box is gone by then.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
    return false;
}

bool frmDataSel::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return SelectionScreen::eventFilter(watched, event);
    const bool date = box == txtFromDate || box == txtToDate;
    if (event->type() == QEvent::FocusIn) {
        // Deferred, because the mouse click that gives the focus would otherwise place the cursor
        // and undo the selection.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::FocusOut && date) {
        checkDate(box);
    } else if (event->type() == QEvent::KeyPress && !date) {
        // Typed keys only: text put in by a picker or pasted is read as a number when a report uses it.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Refuses a single printable character that is not a digit: "a" and "-" are stopped, while
        // Tab, Backspace and Ctrl+V pass.
        if (text.size() == 1 && key->key() != Qt::Key_Backspace && text[0].unicode() >= 32 &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            !(text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))) {
            if (beep) beep();
            // Returning true ends the event here, so the character does not reach the box.
            return true;
        }
    }
    return SelectionScreen::eventFilter(watched, event);
}

// Esc, like Enter, returns with the choices.
void frmDataSel::keyPressEvent(QKeyEvent* event)
{
    // Handled before the base class, since QDialog answers Escape by rejecting, which would close
    // the screen as cancelled.
    if (event->key() == Qt::Key_Escape) {
        cmdReturn->click();
        return;
    }
    SelectionScreen::keyPressEvent(event);
}

// Reads the boxes as they stand and needs no test of the mode: after allRecords() the customer
// range, for one, comes out as 0 to 999999.
ReportSelection frmDataSel::selection() const
{
    ReportSelection s;
    const std::pair<NumberRange*, int> numbers[] = {{&s.customers, 0}, {&s.salesmen, 1}, {&s.categories, 2},
                                                    {&s.classes, 3},   {&s.vendors, 4},  {&s.sortNumbers, 5}};
    const std::vector<Range> boxes = ranges();
    for (const auto& [range, i] : numbers) {
        const Range& b = boxes[size_t(i)];
        // The captions go along with the text, and the limit already in the range is passed in
        // with them.
        range->from = rangeNumber(s, QString::fromLatin1(b.fromCaption), b.from->text(), range->from);
        range->to = rangeNumber(s, QString::fromLatin1(b.toCaption), b.to->text(), range->to);
    }
    s.fromDate = boxDate(s, QStringLiteral("From Date"), txtFromDate->text(), false);
    s.toDate = boxDate(s, QStringLiteral("To Date"), txtToDate->text(), false);
    s.state = Combo1->currentIndex() > 0 ? Combo1->currentText() : QStringLiteral("All");
    s.webItemsOnly = Check1->isChecked();
    s.includeInactiveItems = false;
    return s;
}

} // namespace kx::reports
