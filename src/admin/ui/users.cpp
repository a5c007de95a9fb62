/*
 * Lets an administrator list, add, change and delete users, and tick, screen by screen, the
 * elements withheld from one of them. The constructor builds the widgets and connections first and
 * then fills the grid and the screen list. Handlers that touch the database run through trapped().
 * The m_loading flag separates the program's own writes to the grid from cells edited by hand,
 * since Qt signals both alike. The permission panel remembers its user, form name and boxes in
 * members between loading and saving, so a save does not depend on what the grid or the list shows
 * by then.
 */
#include "admin/ui/users.h"

#include "platform/convert.h"
#include "common/ui/dialog_support.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::admin
{

using common::named;

// Written by showUser and compared in cellChanged. Both must use this one text, or a mask merely
// shown in the cell would be taken for a new PIN.
const QString users::pinMask = QStringLiteral("****");

namespace
{
// Makes one of the new-user boxes, with its object name and its limit on typed characters. The
// parent owns the result.
QLineEdit* field(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = named(new QLineEdit(parent), QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}
} // namespace

// build() has to come first, as every later step works on the widgets it makes.
users::users(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("users"));
    setWindowTitle(QStringLiteral("User Information"));
    build();
    // Escape closes the window as "Exit" does, asking first while the new-user boxes hold entries.
    askEscapeWhileUnsaved(*this, m_session.interaction(), {Text3, Text1, Text4, Text2, Text5});
    clearNewUser();
    // One body for both reads: if the user list cannot be read, the screens are not read either,
    // and the constructor still goes on to the permission checks below.
    trapped([&] {
        loadList();
        loadScreens();
    });
    const Settings& s = m_session.settings;
    // Below the super administrator, with security on, the list is only to be looked at.
    if (permissionsApply(s)) {
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        DBGrid1->setColumnHidden(ColPassword, true);
        DBGrid1->setColumnHidden(ColSecurity, true);
        DBGrid1->setColumnHidden(ColPin, true);
        // A disabled grid takes no keyboard focus, so neither cell editing nor the Delete key
        // handled in eventFilter gets through.
        DBGrid1->setEnabled(false);
    }
    // The menu's only entry passes this path straight to the file writer, so with no path set the
    // whole menu is greyed on the bar.
    if (s.ePickPath.isEmpty()) mnuOptions->menuAction()->setEnabled(false);
}

// Creates the widgets and connects them but reads no data. The order within it matters where a
// step uses widgets made earlier, as resetPanel does.
void users::build()
{
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    outer->setMenuBar(bar);
    mnuOptions = named(bar->addMenu(QStringLiteral("Options")), QStringLiteral("mnuOptions"));
    mnuOptions->menuAction()->setObjectName(QStringLiteral("mnuOptions"));
    mnuEP = named(mnuOptions->addAction(QStringLiteral("Create ePick User File")), QStringLiteral("mnuEP"));

    auto* top = new QHBoxLayout;
    DBGrid1 = named(new QTableWidget(0, ColumnCount, this), QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("User ID"), QStringLiteral("User Name"),
                                        QStringLiteral("Password"), QStringLiteral("Security"),
                                        QStringLiteral("User Number"), QStringLiteral("Device PIN")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    // ColName is left out because it is set to stretch below and takes whatever width the others
    // leave.
    for (const auto& [column, width] :
         {std::pair{ColId, 70}, {ColPassword, 80}, {ColSecurity, 70}, {ColNumber, 95}, {ColPin, 80}})
        DBGrid1->setColumnWidth(column, width);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    DBGrid1->setMinimumSize(540, 220);
    // The filter sees the grid's key presses before the grid does, which is how Delete comes to
    // remove a user.
    DBGrid1->installEventFilter(this);
    top->addWidget(DBGrid1, 1);

    auto* fields = new QGridLayout;
    // The boxes are made in the order of the rows they are laid out in, which is also Qt's default
    // tab order.
    Text3 = field(this, "Text3", 5);
    Text1 = field(this, "Text1", 5);
    Text1->setEchoMode(QLineEdit::Password);
    Text4 = field(this, "Text4", 50);
    Text2 = field(this, "Text2", 5);
    Text5 = field(this, "Text5", 5);
    const struct {
        const char* label;
        QLineEdit* edit;
    } rows[] = {{"User ID (max=5):", Text3},
                {"Password (max=5):", Text1},
                {"User Name:", Text4},
                {"User Number (Unique):", Text2},
                {"Security (-2 to 99):", Text5}};
    int r = 0;
    for (const auto& row : rows) {
        auto* label = new QLabel(QString::fromLatin1(row.label), this);
        label->setBuddy(row.edit);
        fields->addWidget(label, r, 0);
        fields->addWidget(row.edit, r, 1);
        ++r;
    }
    Text4->setMinimumWidth(180);
    // The counter runs on from the loop: five boxes fill rows 0 to 4, so this note lands in row 5,
    // the button in row 6, and row 7 takes the spare height.
    fields->addWidget(new QLabel(QStringLiteral("Super Administrator (999)"), this), r++, 1);
    Command3 = named(new QPushButton(QStringLiteral("Add New User"), this), QStringLiteral("Command3"));
    fields->addWidget(Command3, r++, 1);
    fields->setRowStretch(r, 1);
    top->addLayout(fields);
    outer->addLayout(top);

    auto* buttons = new QHBoxLayout;
    Command2 = named(new QPushButton(QStringLiteral("Set Custom User Permissions"), this),
                     QStringLiteral("Command2"));
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), QStringLiteral("Command1"));
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1);
    outer->addLayout(buttons);

    Frame3 = named(new QGroupBox(this), QStringLiteral("Frame3"));
    auto* panel = new QVBoxLayout(Frame3);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("User:"), Frame3));
    Label6 = named(new QLabel(Frame3), QStringLiteral("Label6"));
    head->addWidget(Label6, 1);
    head->addWidget(new QLabel(QStringLiteral("Permissions:"), Frame3));
    Combo1 = named(new QComboBox(Frame3), QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(200);
    head->addWidget(Combo1);
    Command4 = named(new QPushButton(QStringLiteral("GO"), Frame3), QStringLiteral("Command4"));
    head->addWidget(Command4);
    panel->addLayout(head);
    auto* boxes = new QGridLayout;
    // Box 0 only fills the array slot, so that an index equals the element number, counted from 1.
    // It stays hidden, and the loops over the boxes start at 1.
    chkElement[0] =
        named(new QCheckBox(QStringLiteral("Zero Index not used"), Frame3), QStringLiteral("chkElement_0"));
    chkElement[0]->hide();
    for (int n = 1; n <= permissionBoxCount; ++n) {
        chkElement[n] = named(new QCheckBox(Frame3), QStringLiteral("chkElement_%1").arg(n));
        // Fills columns of ten from the top: box 1 goes to row 0, column 0, box 10 to row 9,
        // column 0, box 11 to row 0, column 1, and box 30 to row 9, column 2.
        boxes->addWidget(chkElement[n], (n - 1) % 10, (n - 1) / 10);
    }
    panel->addLayout(boxes);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch();
    Command5 = named(new QPushButton(QStringLiteral("Save"), Frame3), QStringLiteral("Command5"));
    Command6 = named(new QPushButton(QStringLiteral("Cancel"), Frame3), QStringLiteral("Command6"));
    panelButtons->addWidget(Command5);
    panelButtons->addWidget(Command6);
    panel->addLayout(panelButtons);
    outer->addWidget(Frame3);
    // Must follow the creation of Combo1, the tick boxes and Command5, all of which it uses.
    resetPanel();
    Frame3->hide();

    connect(Command3, &QPushButton::clicked, this, [this] { trapped([this] { addNewUser(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { openPermissions(); });
    // The activated signal comes only from a choice made by the person at the window. The
    // setCurrentIndex calls in loadScreens and resetPanel therefore do not run chooseScreen.
    connect(Combo1, &QComboBox::activated, this,
            [this](int index) { trapped([=, this] { chooseScreen(index); }); });
    connect(Command4, &QPushButton::clicked, this, [this] {
        trapped([this] {
            // Index 0 is the prompt and -1 means an empty list, so neither names a screen. For a
            // real one the boxes are read again, and ticks changed since the last read are
            // replaced by the stored ones.
            if (Combo1->currentIndex() <= 0) {
                m_session.interaction().message(QStringLiteral("Please select a Permission Form"),
                                                QStringLiteral("Selection Form"), Buttons::Ok, Icon::None);
                return;
            }
            loadElements(Combo1->currentIndex());
        });
    });
    connect(Command5, &QPushButton::clicked, this, [this] { trapped([this] { savePermissions(); }); });
    // Cancel writes nothing. Clearing the mode makes chooseScreen do nothing until openPermissions
    // picks a user again.
    connect(Command6, &QPushButton::clicked, this, [this] {
        m_permissionMode = false;
        resetPanel();
        Frame3->hide();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { exitWindow(); });
    connect(DBGrid1, &QTableWidget::cellChanged, this,
            [this](int row, int column) { cellChanged(row, column); });
    connect(mnuEP, &QAction::triggered, this, [this] { trapped([this] { createEPickFile(); }); });
}

// Keeps errors thrown by the body from leaving a Qt slot or event handler. Steps after the failing
// one are skipped, so each body is ordered with that in mind.
void users::trapped(const std::function<void()>& body)
{
    trapErrors(m_session.interaction(), body);
}

// The record key travels with the ID cell as hidden data, put there by showUser. It still
// identifies the record after the visible ID has been edited. A row without an ID item gives 0.
qint64 users::keyOf(int row) const
{
    const QTableWidgetItem* item = DBGrid1->item(row, ColId);
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void users::showUser(int row, const User& user)
{
    // The earlier value is put back at the end instead of plain false. Within loadList the flag is
    // already on, and switching it off after the first row would make the next row's texts look
    // like edits.
    const bool loading = m_loading;
    m_loading = true;
    // The order must follow the Column enum. The password cell is always blank, and the PIN cell
    // tells only whether there is one.
    const QString texts[] = {user.id, user.name, QString(), value::toText(user.security),
                             value::toText(user.number), user.devicePin.isEmpty() ? QString() : pinMask};
    for (int c = 0; c < ColumnCount; ++c) {
        QTableWidgetItem* item = DBGrid1->item(row, c);
        if (!item) DBGrid1->setItem(row, c, item = new QTableWidgetItem);
        item->setText(texts[c]);
    }
    // Setting the key also signals a cell change, so it has to happen before the flag is restored.
    DBGrid1->item(row, ColId)->setData(Qt::UserRole, user.key);
    m_loading = loading;
}

void users::loadList()
{
    // Read before the grid is touched: if this throws, the old rows stay and m_loading has not
    // been switched on.
    const auto list = listUsers(m_session.mainDb());
    m_loading = true;
    DBGrid1->clearContents();
    DBGrid1->setRowCount(static_cast<int>(list.size()));
    for (int row = 0; row < static_cast<int>(list.size()); ++row)
        showUser(row, list[row]);
    m_loading = false;
}

// Security starts at 0 and not empty, so a new user gets that level unless another is typed.
void users::clearNewUser()
{
    for (QLineEdit* e : {Text3, Text1, Text4, Text2})
        e->clear();
    Text5->setText(QStringLiteral("0"));
}

// The prompt takes index 0, so the first screen in m_screens stands at index 1. Each entry carries
// its form name as item data, which loadElements reads back.
void users::loadScreens()
{
    m_screens = permissionScreens(m_session.mainDb());
    Combo1->clear();
    Combo1->addItem(QStringLiteral("Select a Permission Form"));
    for (const PermissionScreen& screen : m_screens)
        Combo1->addItem(screen.description, screen.formName);
    Combo1->setCurrentIndex(0);
}

// addUser gets the texts as typed and answers with the field to correct. For UserField::Number,
// say, the cursor goes to Text2 and all entries stay for another try. Only None reloads the list
// and empties the boxes.
void users::addNewUser()
{
    const NewUser user{Text3->text(), Text1->text(), Text4->text(), Text2->text(), Text5->text()};
    QLineEdit* cursor = nullptr;
    switch (addUser(m_session.mainDb(), m_session.interaction(), user)) {
    case UserField::None:
        break;
    case UserField::Id:
        cursor = Text3;
        break;
    case UserField::Password:
        cursor = Text1;
        break;
    case UserField::Name:
        cursor = Text4;
        break;
    case UserField::Number:
        cursor = Text2;
        break;
    case UserField::Security:
        cursor = Text5;
        break;
    }
    if (cursor) {
        cursor->setFocus();
        return;
    }
    loadList();
    clearNewUser();
}

// Fixes the user the panel works for: selecting another row later changes nothing until this runs
// again. The boxes stay hidden because no screen has been read for this user yet.
void users::openPermissions()
{
    const auto selected = DBGrid1->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        m_session.interaction().message(QStringLiteral("Please select a User"),
                                        QStringLiteral("No Selection"), Buttons::Ok, Icon::None);
        return;
    }
    const int row = selected.first().row();
    const QString number = DBGrid1->item(row, ColNumber)->text();
    m_permissionMode = true;
    m_userNumber = value::toLong(QVariant(number), 0);
    for (int n = 1; n <= permissionBoxCount; ++n) {
        chkElement[n]->setChecked(false);
        chkElement[n]->hide();
    }
    Label6->setText(number + QStringLiteral(": ") + DBGrid1->item(row, ColName)->text());
    Frame3->show();
}

void users::chooseScreen(int index)
{
    if (!m_permissionMode) return;
    if (index <= 0) {
        for (int n = 1; n <= permissionBoxCount; ++n) {
            chkElement[n]->setChecked(false);
            chkElement[n]->hide();
        }
        return;
    }
    // If the read throws, the line that enables Save again is never reached, so a screen that
    // failed to load cannot be saved from here.
    Command5->setEnabled(false);
    loadElements(index);
    Command5->setEnabled(true);
}

void users::loadElements(int index)
{
    // Until the screen's boxes are read there is nothing of it to save: boxes left over from another
    // screen would otherwise be written under this screen's name.
    for (int n = 1; n <= permissionBoxCount; ++n) {
        chkElement[n]->setChecked(false);
        chkElement[n]->hide();
    }
    m_boxes = PermissionBoxes();
    m_formName = Combo1->itemData(index).toString();
    m_boxes = loadPermissionBoxes(m_session.mainDb(), m_formName, m_userNumber);
    for (int n = 1; n <= permissionBoxCount; ++n) {
        chkElement[n]->setText(m_boxes.captions[n]);
        chkElement[n]->setChecked(m_boxes.ticked[n]);
        // With a count of 12, boxes 1 to 12 show and 13 to 30 stay hidden.
        chkElement[n]->setVisible(n <= m_boxes.count);
    }
}

// Writes under the form name and user number remembered from loading. Any answer but Yes drops the
// ticks. The panel is cleared either way but stays open in permission mode, so another screen can
// be chosen for the same user. If the save throws, the clearing is skipped and the ticks remain.
void users::savePermissions()
{
    if (m_session.interaction().message(QStringLiteral("OK to save new permissions ?"),
                                        QStringLiteral("Save Permissions"), Buttons::YesNo,
                                        Icon::Question) == Answer::Yes) {
        for (int n = 1; n <= m_boxes.count; ++n)
            m_boxes.ticked[n] = chkElement[n]->isChecked();
        savePermissionBoxes(m_session.mainDb(), m_formName, m_userNumber, m_boxes);
    }
    resetPanel();
}

// Returns the panel to the state with no screen chosen. Showing or hiding Frame3 and ending the
// permission mode are left to the caller.
void users::resetPanel()
{
    for (int n = 1; n <= permissionBoxCount; ++n) {
        chkElement[n]->setChecked(false);
        chkElement[n]->hide();
    }
    Combo1->setCurrentIndex(0);
    Command5->setEnabled(false);
}

void users::exitWindow()
{
    // An open panel is enough to bring up the question, whether or not a tick was changed.
    if (!Frame3->isHidden() &&
        m_session.interaction().message(
            QStringLiteral("OK to exit Users ?  Make sure to save changes first."),
            QStringLiteral("Exit Users"), Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    // done() is called directly because reject() is overridden to come back here and would
    // recurse.
    done(QDialog::Accepted);
}

// QDialog's close handling calls this and keeps the window open if it is still visible afterwards,
// so a refused exit needs nothing more than returning.
void users::reject()
{
    exitWindow();
}

void users::cellChanged(int row, int column)
{
    // Text set by showUser raises the same signal. Without this test, redrawing a row would store
    // it again and call this method in a loop.
    if (m_loading) return;
    trapped([&] {
        const qint64 key = keyOf(row);
        const QString typed = DBGrid1->item(row, column)->text();
        // Indexed by grid column, so it must keep the order of the Column enum: an edit in
        // ColNumber, column 4, picks UserColumn::Number.
        const UserColumn which[] = {UserColumn::Id,     UserColumn::Name,  UserColumn::Password,
                                    UserColumn::Security, UserColumn::Number, UserColumn::DevicePin};
        // The mask left as it was, or typed back, keeps the PIN.
        if (column != ColPin || typed != pinMask)
            changeUser(m_session.mainDb(), m_session.interaction(), key, which[column], typed);
        // The row shows what is stored, a refused entry undone and a new password not shown.
        if (const auto user = findUserByKey(m_session.mainDb(), key)) showUser(row, *user);
    });
}

// Returning true consumes the key, so the grid does not handle it as well. Other events go on to
// the base class.
bool users::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        trapped([this] { deleteSelected(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void users::deleteSelected()
{
    const auto selected = DBGrid1->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const int row = selected.first().row();
    if (m_session.interaction().message(
            QStringLiteral("Delete User %1 ?").arg(DBGrid1->item(row, ColId)->text()),
            QStringLiteral("Delete User"), Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    // The row leaves the grid only when deleteUser reports success. The record is found by its
    // hidden key, while the question shows the ID text.
    if (deleteUser(m_session.mainDb(), m_session.interaction(), keyOf(row))) DBGrid1->removeRow(row);
}

void users::createEPickFile()
{
    writeEPickUserFile(m_session.mainDb(), m_session.interaction(), m_session.settings.ePickPath);
}

} // namespace kx::admin
