/*
 * Shows one piece of equipment at a time from a list read into memory, and lets the user move,
 * edit, assign, add and delete. reload reads the rows and picks one, showRow copies it into the
 * boxes, and saveRow writes the boxes back to the database and to the row in memory. Edits live
 * only in the boxes until saveRow runs, so moving, adding, reports, the maintenance grid and
 * closing all call it first. A changed customer or supplier number is looked up at once.
 */
#include "customers/ui/EquipMain.h"

#include "common/text.h"
#include "customers/equipment.h"
#include "customers/ui/CustSelEQ.h"
#include "customers/ui/customer_file_hold.h"
#include "customers/ui/Q_EquipMaint.h"
#include "customers/ui/equipLookup.h"
#include "platform/convert.h"
#include "platform/interaction.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kx::customers
{

namespace
{
// Reads only the first ten characters as an ISO date, so a time behind it is dropped: yyyy-03-07
// shows as 03/07/yyyy. Text that is not a date is shown as it is stored.
QString shownDate(const QVariant& stored)
{
    const QDate d = QDate::fromString(value::toText(stored).left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : value::toText(stored);
}

// Takes month and day with or without leading zeros: 03/07/yyyy and 3/7/yyyy both become
// yyyy-03-07. Anything else gives an invalid QVariant, which saveRow tests for.
QVariant storedDate(const QString& shown)
{
    for (const char* f : {"MM/dd/yyyy", "M/d/yyyy"}) {
        const QDate d = QDate::fromString(shown.trimmed(), QString::fromLatin1(f));
        if (d.isValid()) return d.toString(Qt::ISODate);
    }
    return {};
}

// Accepts whole numbers only, with an optional minus sign and blanks around them: " 42 " and "-5"
// pass, while "4.5", "12a" and empty text do not. The callers trim the text before converting it.
bool numeric(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*-?\\d+\\s*$"));
    return number.match(text).hasMatch();
}
} // namespace

EquipMain::EquipMain(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("EquipMain"));
    ignoreEscape(*this); // no cancel button: Escape neither closes nor saves
    setWindowTitle(QStringLiteral("Equipment Information"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    auto* file = bar->addMenu(QStringLiteral("&File"));
    auto* edit = bar->addMenu(QStringLiteral("&Edit"));
    auto* reports = bar->addMenu(QStringLiteral("&Reports"));
    auto* utilities = bar->addMenu(QStringLiteral("&Utilities"));
    named(file->addAction(QStringLiteral("&Main Menu")), "mnuMainMenu");
    mnuLookupEquip = named(edit->addAction(QStringLiteral("Lookup Equipment")), "mnuLookupEquip");
    mnuLookupEquip->setShortcut(Qt::Key_F12);
    mnuLookupCust = named(edit->addAction(QStringLiteral("Lookup Customer (for equipment assignment)")), "mnuLookupCust");
    mnuLookupCust->setShortcut(Qt::Key_F11);
    mnuAdd = named(edit->addAction(QStringLiteral("Add New Equipment")), "mnuAdd");
    mnuAdd->setShortcut(Qt::Key_F2);
    mnuDelete = named(edit->addAction(QStringLiteral("Delete This Equipment")), "mnuDelete");
    mnuUnassign = named(edit->addAction(QStringLiteral("Set Customer Number = 0 (Unassigned)")), "mnuUnassign");
    // A report's place in equipmentReports() is also its place in mnuReport and the number handed
    // to printEquipmentReport below, so the three must keep one order.
    for (size_t i = 0; i < equipmentReports().size(); ++i)
        mnuReport.push_back(named(reports->addAction(equipmentReports()[i].caption), QStringLiteral("mnuReport%1").arg(i)));
    mnuQuick = named(utilities->addAction(QStringLiteral("Quick Equipment Maintenance")), "mnuQuick");
    outer->setMenuBar(bar);

    auto* g = new QGridLayout;
    int row = 0;
    // Adds a captioned box on the next grid row and moves row on, so right after a call the new
    // box is on row - 1. That is how Text1 ends up beside Supplier on row 3 and the status
    // controls beside txtStatus on row 4.
    auto box = [&](const char* caption, const char* name, int col = 0) {
        auto* e = named(new QLineEdit(this), name);
        g->addWidget(new QLabel(QString::fromLatin1(caption), this), row, col);
        g->addWidget(e, row++, col + 1);
        return e;
    };
    SerialNum = box("Serial Number:", "SerialNum");
    PropTag = box("Property Tag:", "PropTag");
    Model = box("Model:", "Model");
    Supplier = box("Supplier:", "Supplier");
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setReadOnly(true);
    g->addWidget(Text1, row - 1, 2);
    txtStatus = box("Status:", "txtStatus");
    txtStatus->setReadOnly(true);
    Command3 = named(new QPushButton(QStringLiteral("Edit"), this), "Command3");
    Combo1 = named(new QComboBox(this), "Combo1");
    Command4 = named(new QPushButton(QStringLiteral("Set"), this), "Command4");
    auto* status = new QHBoxLayout;
    status->addWidget(Command3);
    status->addWidget(Combo1);
    status->addWidget(Command4);
    g->addLayout(status, row - 1, 2);
    Label6 = named(new QLabel(this), "Label6");
    g->addWidget(Label6, row++, 1);
    outer->addLayout(g);

    auto* frame = new QGroupBox(QStringLiteral("Assigned To "), this);
    auto* fg = new QGridLayout(frame);
    C_Number = named(new QLineEdit(frame), "C_Number");
    fg->addWidget(new QLabel(QStringLiteral("Customer Number:"), frame), 0, 0);
    fg->addWidget(C_Number, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("F11 - Lookup"), frame), 0, 2);
    int r = 1;
    // The order here is the order on screen: name, address, city line and phone line, as
    // customerChanged fills them.
    for (auto [edit, name] : {std::pair{&Text3, "Text3"}, {&Text2, "Text2"}, {&Text5, "Text5"}, {&Text6, "Text6"}}) {
        *edit = named(new QLineEdit(frame), name);
        (*edit)->setReadOnly(true);
        fg->addWidget(*edit, r++, 1, 1, 2);
    }
    outer->addWidget(frame);
    auto* g2 = new QGridLayout;
    Text7 = named(new QLineEdit(this), "Text7");
    Text7->setReadOnly(true);
    Command2 = named(new QPushButton(QStringLiteral("Edit"), this), "Command2");
    g2->addWidget(new QLabel(QStringLiteral("Placement Date:"), this), 0, 0);
    g2->addWidget(Text7, 0, 1);
    g2->addWidget(Command2, 0, 2);
    Text4 = named(new QLineEdit(this), "Text4");
    Text4->setMaxLength(100);
    g2->addWidget(new QLabel(QStringLiteral("Notes:"), this), 1, 0);
    g2->addWidget(Text4, 1, 1, 1, 2);
    outer->addLayout(g2);
    for (QLineEdit* e : {SerialNum, PropTag, Model})
        e->setMaxLength(30);

    // The record source's move buttons.
    auto* nav = new QHBoxLayout;
    cmdFirst = named(new QPushButton(QStringLiteral("|<"), this), "cmdFirst");
    cmdPrevious = named(new QPushButton(QStringLiteral("<"), this), "cmdPrevious");
    cmdNext = named(new QPushButton(QStringLiteral(">"), this), "cmdNext");
    cmdLast = named(new QPushButton(QStringLiteral(">|"), this), "cmdLast");
    Command1 = named(new QPushButton(QStringLiteral("&Main Menu"), this), "Command1");
    for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        nav->addWidget(b);
    nav->addStretch();
    nav->addWidget(Command1);
    outer->addLayout(nav);

    Combo1->addItems({QStringLiteral("Select"), QStringLiteral("P"), QStringLiteral("W"), QStringLiteral("X"),
                      QStringLiteral("R")});
    Combo1->setCurrentIndex(0);
    // The status picker starts hidden; the Edit button beside the status shows it, and setStatus
    // hides it again.
    Combo1->hide();
    Command4->hide();
    Label6->setText(QStringLiteral("P = Placed\nW = In Warehouse\nX = Lost / Stolen\nR = Returned to Quarvel"));

    // The targets are not checked here: for an index before the first row or past the last, move
    // does nothing.
    connect(cmdFirst, &QPushButton::clicked, this, [this] { move(0); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { move(m_index - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { move(m_index + 1); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { move(int(m_rows.size()) - 1); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(bar->findChild<QAction*>(QStringLiteral("mnuMainMenu")), &QAction::triggered, this, &QDialog::accept);
    // Unlocks the placement date for typing. Code such as setStatus can change it without this,
    // since setText works on a read-only box.
    connect(Command2, &QPushButton::clicked, this, [this] { Text7->setReadOnly(false); });
    connect(Command3, &QPushButton::clicked, this, [this] {
        Combo1->show();
        Command4->show();
    });
    connect(Command4, &QPushButton::clicked, this, &EquipMain::setStatus);
    // textChanged fires for setText as well as for typing, so code that puts a new number in
    // either box gets the lookup without asking for it.
    connect(C_Number, &QLineEdit::textChanged, this, &EquipMain::customerChanged);
    connect(Supplier, &QLineEdit::textChanged, this, &EquipMain::supplierChanged);
    // supplierChanged leaves an empty box alone, so the text goes through zeroIfNull when the user
    // leaves the box, as it does in saveRow.
    connect(Supplier, &QLineEdit::editingFinished, this,
            [this] { Supplier->setText(value::toText(common::zeroIfNull(Supplier->text()))); });
    connect(mnuLookupEquip, &QAction::triggered, this, &EquipMain::lookupEquipment);
    connect(mnuLookupCust, &QAction::triggered, this, &EquipMain::lookupCustomer);
    connect(mnuAdd, &QAction::triggered, this, &EquipMain::addEquipment);
    connect(mnuDelete, &QAction::triggered, this, &EquipMain::deleteEquipment);
    connect(mnuUnassign, &QAction::triggered, this, &EquipMain::unassign);
    for (size_t i = 0; i < mnuReport.size(); ++i)
        connect(mnuReport[i], &QAction::triggered, this, [this, i] {
            // Saved first, so that the stored record matches the screen when the report is made; a
            // failed save cancels the report.
            if (saveRow()) printEquipmentReport(m_session, int(i));
        });
    connect(mnuQuick, &QAction::triggered, this, [this] {
        // Saved before the other window opens and read again after it closes. The ID is kept
        // rather than the index, since positions may differ after the new read.
        if (!saveRow()) return;
        const auto id = currentId();
        Q_EquipMaint grid(m_session, this);
        m_session.interaction().exec(grid);
        reload(id);
    });

    // The screen shows the assigned customer's record: a route is not renumbered under it while it is
    // open.
    holdCustomerFileWhileOpen(*this, m_session);
    // Comes last because it fills the boxes, which must all exist by then.
    reload(std::nullopt);
}

EquipMain::~EquipMain() = default;

// Empty when no row is shown, as after reading an empty table or after a failed read.
std::optional<long long> EquipMain::currentId() const
{
    if (m_index < 0 || m_index >= int(m_rows.size())) return std::nullopt;
    return m_rows[size_t(m_index)].value(QStringLiteral("Equipment_ID")).toLongLong();
}

// Reads all rows anew and shows the one with the given ID, or the first when no ID is given or it
// is not found. The list is cleared before the read, so a failure leaves m_index at -1 instead of
// showing old rows. Whatever is in the boxes is overwritten, so a caller that wants to keep edits
// must call saveRow first.
void EquipMain::reload(std::optional<long long> show)
{
    m_rows.clear();
    trapErrors(m_session.interaction(), [this] { m_rows = equipmentRows(m_session.mainDb()); });
    m_index = m_rows.empty() ? -1 : 0;
    if (show)
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].value(QStringLiteral("Equipment_ID")).toLongLong() == *show) m_index = int(i);
    showRow();
}

void EquipMain::showRow()
{
    // Mutes customerChanged and supplierChanged while the boxes are filled; each then runs once
    // below. Those direct calls are needed because textChanged does not fire when the next row
    // holds the same number.
    m_showing = true;
    const bool any = m_index >= 0;
    const db::Row row = any ? m_rows[size_t(m_index)] : db::Row{};
    auto text = [&](const char* f) { return any ? value::toText(row.value(QString::fromLatin1(f))) : QString(); };
    SerialNum->setText(text("Serial_Number"));
    PropTag->setText(text("Property_Tag"));
    Model->setText(text("Model"));
    Supplier->setText(text("Primary_Vendor"));
    txtStatus->setText(text("Status"));
    C_Number->setText(text("C_Number"));
    Text7->setText(any ? shownDate(row.value(QStringLiteral("Placement_Date"))) : QString());
    Text4->setText(text("Notes"));
    m_showing = false;
    customerChanged();
    supplierChanged();
}

// Writes the boxes, changed or not, to the record of the shown row. With no row it returns true,
// so that addEquipment can go on from an empty list. False means the write failed, and move,
// addEquipment and the menu actions then stop.
bool EquipMain::saveRow()
{
    const auto id = currentId();
    if (!id) return true;
    db::Row values{{QStringLiteral("Serial_Number"), SerialNum->text()},
                   {QStringLiteral("Property_Tag"), PropTag->text()},
                   {QStringLiteral("Model"), Model->text()},
                   {QStringLiteral("Primary_Vendor"), common::zeroIfNull(Supplier->text()).toLongLong()},
                   {QStringLiteral("Status"), txtStatus->text().left(1)},
                   {QStringLiteral("C_Number"), static_cast<qlonglong>(customerNumber())},
                   {QStringLiteral("Notes"), Text4->text()}};
    // A placement date that does not read as a date keeps the stored one.
    const QVariant date = storedDate(Text7->text());
    if (date.isValid()) values.set(QStringLiteral("Placement_Date"), date);
    const bool ok = trapErrors(m_session.interaction(), [&] { saveEquipment(m_session.mainDb(), *id, values); });
    // Brings the row in memory up to what was just stored, so moving away and back shows it
    // without another read. After a failure the row keeps its old values.
    if (ok) {
        db::Row& stored = m_rows[size_t(m_index)];
        for (int i = 0; i < values.size(); ++i)
            stored.set(values.names().at(i), values.values().at(i));
    }
    return ok;
}

void EquipMain::move(int index)
{
    // Also returns for the row already shown, so nothing is saved in that case.
    if (m_rows.empty() || index < 0 || index >= int(m_rows.size()) || index == m_index) return;
    // If the save fails, the user stays on this row with the edits still in the boxes.
    if (!saveRow()) return;
    m_index = index;
    showRow();
}

// An ID that is not in the list leaves the shown row as it is; otherwise move does the work,
// including the save.
void EquipMain::moveTo(long long id)
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].value(QStringLiteral("Equipment_ID")).toLongLong() == id) move(int(i));
}

// The number now in the box, which may not be stored yet.
long EquipMain::customerNumber() const
{
    return static_cast<long>(common::zeroIfNull(C_Number->text()).toLongLong());
}

// Runs on each change of the box, so the details follow the typing: entering 125 looks up 1, then
// 12, then 125.
void EquipMain::customerChanged()
{
    if (m_showing) return;
    const QString t = C_Number->text();
    if (t.isEmpty()) return; // the details stay as they were
    if (!numeric(t)) {
        m_session.interaction().message(QStringLiteral("Please enter numeric data only."), QStringLiteral("Invalid Data"));
        // Clearing fires textChanged again, but that nested call stops at the empty test above, so
        // the message appears once.
        C_Number->clear();
        return;
    }
    trapErrors(m_session.interaction(), [&] {
        if (const auto d = customerDetails(m_session.mainDb(), t.trimmed().toLong())) {
            Text3->setText(d->name);
            Text2->setText(d->address);
            Text5->setText(d->cityLine);
            Text6->setText(d->phoneLine);
        } else {
            // The number itself stays in the box; the name box says that it has no record, and the
            // other details are emptied so they cannot be taken for this customer's.
            Text3->setText(QStringLiteral("Customer not on file"));
            Text2->clear();
            Text5->clear();
            Text6->clear();
        }
    });
}

// Follows the same steps as customerChanged, with one result: the vendor's name in Text1 beside
// the number.
void EquipMain::supplierChanged()
{
    if (m_showing) return;
    const QString t = Supplier->text();
    if (t.isEmpty()) return;
    if (!numeric(t)) {
        m_session.interaction().message(QStringLiteral("Please enter numeric data only."), QStringLiteral("Invalid Data"));
        Supplier->clear();
        return;
    }
    trapErrors(m_session.interaction(), [&] {
        Text1->setText(vendorName(m_session.mainDb(), t.trimmed().toLong()).value_or(QStringLiteral("Vendor not on file")));
    });
}

void EquipMain::lookupEquipment()
{
    equipLookup lookup(m_session, this);
    if (m_session.interaction().exec(lookup) != QDialog::Accepted || !lookup.found()) return;
    // Searches the rows already in memory, and saves the shown one before leaving it.
    moveTo(*lookup.found());
}

// Passing "equip" makes the picker ask for confirmation, so nothing more is asked here. Setting
// the box brings up the customer's details through customerChanged; the assignment is stored by
// the next saveRow.
void EquipMain::lookupCustomer()
{
    CustSelEQ pick(m_session, QStringLiteral("equip"), customerNumber(), this);
    if (m_session.interaction().exec(pick) != QDialog::Accepted || !pick.chosen()) return;
    C_Number->setText(QString::number(*pick.chosen()));
}

// Saves the shown row, inserts a new record and reloads with that record shown. If the insert
// fails, the list and the shown row stay as they were.
void EquipMain::addEquipment()
{
    if (!saveRow()) return;
    long long id = 0;
    // The customers:: prefix is needed: inside the class, the plain name finds the member
    // function.
    if (!trapErrors(m_session.interaction(), [&] { id = customers::addEquipment(m_session.mainDb(), QDate::currentDate()); }))
        return;
    reload(id);
}

// Edits in the boxes are not saved first, as the record is about to go. After a Yes the list is
// read again even if the delete failed, and the first row is shown.
void EquipMain::deleteEquipment()
{
    const auto id = currentId();
    if (!id) return;
    if (m_session.interaction().message(QStringLiteral("Are you sure that you want to delete this equipment ?"),
                                        QStringLiteral("Confirm Equipment Delete"), Buttons::YesNo) != Answer::Yes)
        return;
    trapErrors(m_session.interaction(), [&] { customers::deleteEquipment(m_session.mainDb(), *id); });
    reload(std::nullopt);
}

void EquipMain::setStatus()
{
    const StatusChange c = askStatusChange(m_session.interaction(), Combo1->currentText(), customerNumber());
    // A choice that is not a valid status leaves the picker open for another try. A valid one that
    // led to no change closes it without touching the boxes.
    if (!c.changed && !validEquipmentStatus(Combo1->currentText())) return; // the choice stays shown
    // These writes reach only the boxes, and saveRow stores them later. A customer number changed
    // to 0 also goes through customerChanged.
    if (c.changed) {
        txtStatus->setText(c.status);
        if (c.updateDate) Text7->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        if (c.unassign) C_Number->setText(QStringLiteral("0"));
    }
    Combo1->hide();
    Command4->hide();
}

// The two answers are applied separately, so either the customer or the date can change without
// the other. Both wait in the boxes for saveRow.
void EquipMain::unassign()
{
    const Unassign u = askUnassign(m_session.interaction());
    if (u.unassign) C_Number->setText(QStringLiteral("0"));
    if (u.updateDate) Text7->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
}

// The Main Menu button and menu item both close through accept and so end here, where the shown
// row is saved before the window goes.
void EquipMain::done(int r)
{
    saveRow();
    QDialog::done(r);
}

} // namespace kx::customers
