/*
 * Collects a choice of customers, price class, action and values, has it checked, and runs it
 * against the main database in one go. The constructor builds the controls, fills the grid and the
 * three class lists, and only then connects the signals. After that the controls are the only
 * state: showBoxes() derives visibility from the radio buttons, and choice() takes a snapshot of
 * them when Process is pressed. process() passes that snapshot through verifySelections(), a
 * question to the user and runDuplication(), in that order, and reports the outcome in message
 * boxes.
 */
#include "pricing/ui/Q_CPMaint.h"

#include "common/ui/dialog_support.h"
#include "customers/ui/customer_file_hold.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

namespace
{
const QString kDuplicationTitle = QStringLiteral("Price Adjustment Duplication");

// The limit counts characters, not a numeric range, and no validator is set, so letters or an
// empty box are possible. The text goes into DuplicationChoice as typed and is judged by
// verifySelections().
QLineEdit* valueBox(QWidget* parent, const char* name, const char* text, int limit)
{
    auto* box = named(new QLineEdit(QString::fromLatin1(text), parent), name);
    box->setMaxLength(limit);
    box->setAlignment(Qt::AlignRight);
    return box;
}
} // namespace

Q_CPMaint::Q_CPMaint(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Q_CPMaint"));
    setWindowTitle(QStringLiteral("Customer Price Adjustment Duplication"));
    // Its grid lists every customer: a route's stops are not renumbered while it is open. It writes
    // price adjustments only, so it works on without the hold.
    customers::holdCustomerFileWhileOpen(*this, session);
    auto* bar = named(new QMenuBar(this), "menuBar");
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    mnuFileExit = named(file->addAction(QStringLiteral("E&xit")), "mnuFileExit");
    mnuFileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    DBGrid1 = named(new QTableWidget(0, 6, this), "DBGrid1");
    // The customer number has to stay in column 0, because choice() reads it back from the cell
    // text there.
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Cust"), QStringLiteral("Customer"),
                                        QStringLiteral("Address"), QStringLiteral("City"),
                                        QStringLiteral("State"), QStringLiteral("Zip")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a plain click toggles a row and leaves the others selected, so customers can be
    // gathered without holding a key.
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Command3 = named(new QPushButton(QStringLiteral("Select All"), this), "Command3");
    Command2 = named(new QPushButton(QStringLiteral("Clear All"), this), "Command2");
    Command1 = named(new QPushButton(QStringLiteral("Process"), this), "Command1");
    cmdOK = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdOK");

    frameAction = new QGroupBox(this);
    Combo3 = named(new QComboBox(frameAction), "Combo3");
    Option1 = named(new QRadioButton(QStringLiteral("Add Price Adjustment"), frameAction), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Change Price Adjustment"), frameAction), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Delete Price Adjustment"), frameAction), "Option3");
    Option1->setChecked(true);
    auto* actionLayout = new QVBoxLayout(frameAction);
    actionLayout->addWidget(new QLabel(QStringLiteral("Select Price Adjustment:"), frameAction));
    actionLayout->addWidget(Combo3);
    for (QRadioButton* o : {Option1, Option2, Option3})
        actionLayout->addWidget(o);

    // Option4 and Option5 exclude each other because they share this parent. Option1 to Option3
    // form a separate group in frameAction; moving a button to another parent would change which
    // ones it switches off.
    frameValues = new QGroupBox(this);
    Option4 =
        named(new QRadioButton(QStringLiteral("Use Values From Price Class ADJ = "), frameValues), "Option4");
    Combo2 = named(new QComboBox(frameValues), "Combo2");
    Option5 = named(new QRadioButton(QStringLiteral("Use These Values:"), frameValues), "Option5");
    Option4->setChecked(true);
    Text1 = valueBox(frameValues, "Text1", "1", 2);
    Text2 = valueBox(frameValues, "Text2", "0", 6);
    Combo4 = named(new QComboBox(frameValues), "Combo4");
    // The order matters: choice() takes index 1, "Yes", as a percentage adjustment.
    Combo4->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    Text3 = valueBox(frameValues, "Text3", "1", 3);
    Text4 = valueBox(frameValues, "Text4", "0", 6);
    // As a child of frameValues this box disappears with it, so Delete hides both even though
    // showBoxes() treats them separately.
    frameCompare = new QGroupBox(frameValues);
    Check1 =
        named(new QCheckBox(QStringLiteral("Where existing Price Class ADJ = "), frameCompare), "Check1");
    Check1->setChecked(true);
    Combo1 = named(new QComboBox(frameCompare), "Combo1");
    auto* compareLayout = new QHBoxLayout(frameCompare);
    compareLayout->addWidget(Check1);
    compareLayout->addWidget(Combo1);
    auto* values = new QGridLayout(frameValues);
    values->addWidget(Option4, 0, 0, 1, 3);
    values->addWidget(Combo2, 0, 3, 1, 2);
    values->addWidget(Option5, 1, 0, 1, 5);
    int column = 0;
    for (const char* caption : {"Price Level", "Adj", "%", "Retail", "Level    Amt"})
        values->addWidget(new QLabel(QString::fromLatin1(caption), frameValues), 2, column++);
    column = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Combo4, Text3, Text4})
        values->addWidget(w, 3, column++);
    values->addWidget(frameCompare, 4, 0, 1, 5);

    auto* side = new QVBoxLayout;
    side->addWidget(frameAction);
    side->addWidget(frameValues);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(DBGrid1, 3);
    body->addLayout(side, 2);
    auto* top = new QVBoxLayout(this);
    top->setMenuBar(bar);
    top->addLayout(body);
    top->addLayout(common::buttonRow({Command3, Command2, Command1, cmdOK}));

    // Customers are read before classes, so an error in the first read leaves the class lists
    // empty too. The window still opens, and a combo box without entries reports index -1.
    trapErrors(session.interaction(), [&] {
        const std::vector<QStringList> customers = duplicationCustomers(session.mainDb());
        DBGrid1->setRowCount(static_cast<int>(customers.size()));
        for (int r = 0; r < DBGrid1->rowCount(); ++r)
            for (int c = 0; c < 6; ++c)
                DBGrid1->setItem(r, c, new QTableWidgetItem(customers[static_cast<std::size_t>(r)][c]));
        const QStringList classes = duplicationClassList(session.mainDb());
        // All three lists get the same entries in the same order, so one index means the same
        // class in each. The index itself is used as the class number: the fourth entry is passed
        // on, and named in messages, as class 3. Sorting or filtering one list would break this.
        for (QComboBox* list : {Combo1, Combo2, Combo3})
            list->addItems(classes);
    });

    // Option5 needs no connection, since choosing it switches Option4 off and that emits toggled.
    // A change of action calls showBoxes() twice, once for each button that flips, which does no
    // harm because it only recomputes the state.
    connect(Option1, &QRadioButton::toggled, this, &Q_CPMaint::showBoxes);
    connect(Option2, &QRadioButton::toggled, this, &Q_CPMaint::showBoxes);
    connect(Option3, &QRadioButton::toggled, this, &Q_CPMaint::showBoxes);
    connect(Option4, &QRadioButton::toggled, this, &Q_CPMaint::showBoxes);
    // Picking the class to compare with also proposes it as the source of the values and switches
    // back to class values. The activated signal comes only from the user, so filling or setting
    // the list in code does not trigger this; Combo2 can still be changed afterwards.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        Combo2->setCurrentIndex(index);
        Option4->setChecked(true);
    });
    connect(Command3, &QPushButton::clicked, DBGrid1, &QTableWidget::selectAll);
    connect(Command2, &QPushButton::clicked, DBGrid1, &QTableWidget::clearSelection);
    connect(Command1, &QPushButton::clicked, this, &Q_CPMaint::process);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::accept);
    // The radio buttons were set before their signals were connected, so the first state has to be
    // applied here.
    showBoxes();
    resize(1000, 480);
}

void Q_CPMaint::showBoxes()
{
    // Add shows both boxes, Change hides only the comparison, and Delete hides all values because
    // it needs none.
    frameValues->setVisible(!Option3->isChecked());
    frameCompare->setVisible(Option1->isChecked());
    Combo2->setEnabled(Option4->isChecked());
}

// Hidden controls are read as well. With Change selected, compare is still true while Check1 is
// ticked, so the fields have to be read together with the action.
DuplicationChoice Q_CPMaint::choice() const
{
    DuplicationChoice c;
    // selectedRows() returns only rows selected across all columns, which the SelectRows behaviour
    // ensures. With nothing selected the customer list stays empty.
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        c.customers.push_back(DBGrid1->item(i.row(), 0)->text().toInt());
    c.target = Combo3->currentIndex();
    c.action = Option2->isChecked()   ? DuplicationAction::Change
               : Option3->isChecked() ? DuplicationAction::Delete
                                      : DuplicationAction::Add;
    c.compare = Check1->isChecked();
    c.compareClass = Combo1->currentIndex();
    c.useClassValues = Option4->isChecked();
    c.valuesClass = Combo2->currentIndex();
    c.level = Text1->text();
    c.adjustment = Text2->text();
    c.percent = Combo4->currentIndex() == 1;
    c.retailLevel = Text3->text();
    c.retailAmount = Text4->text();
    return c;
}

void Q_CPMaint::process()
{
    Interaction& ui = m_session.interaction();
    const DuplicationChoice c = choice();
    const auto checked = verifySelections(c);
    // The check answers either a refusal to show or the row built from the typed values. Nothing
    // has been written at this point, so returning leaves the window as it was.
    if (const auto* refusal = std::get_if<DuplicationRefusal>(&checked)) {
        ui.message(refusal->text, refusal->title);
        return;
    }
    const CustPricingRow& typed = std::get<CustPricingRow>(checked);
    // The boxes are rewritten with the numbers the check arrived at, so the user confirms what
    // will be used: a level typed as "01" and read as 1 shows as "1". A percentage adjustment
    // keeps its typed text. The snapshot c was taken earlier and is not affected.
    if (!c.useClassValues && c.action != DuplicationAction::Delete) {
        Text1->setText(QString::number(typed.Price_Level));
        Text3->setText(QString::number(typed.Retail_Level));
        Text4->setText(value::numberText(typed.RetailAmount.toDouble()));
        if (!typed.Price_Adj_Pct) Text2->setText(value::numberText(typed.Price_Adjustment.toDouble()));
    }
    if (ui.message(QStringLiteral("Are you sure ?"), kDuplicationTitle, Buttons::YesNo, Icon::None,
                   Answer::No) != Answer::Yes)
        return;
    DuplicationResult result;
    const bool done = trapErrors(
        ui, [&] { result = runDuplication(m_session.mainDb(), c, typed); },
        [&](const Error& e) {
            // A locked file gets its own explanation, since the run can succeed later without any
            // change to the choices. Other errors go to the general error box.
            if (e.number() == err::RecordLocked)
                ui.message(
                    QStringLiteral("This requires exclusive use of the Customer Pricing file.\rOperation "
                                   "cannot be performed at present."),
                    QStringLiteral("ERROR: %1").arg(e.number()));
            else
                showErrorBox(ui, e);
        });
    // After an error the selection is kept, so Process can be pressed again without choosing the
    // customers anew.
    if (!done) return;
    for (const std::int32_t customer : result.existing)
        ui.message(
            QStringLiteral("Existing record found fot customer: %1. Old record was preserved.").arg(customer),
            QStringLiteral("Price Class Duplication"));
    ui.message(duplicationCompleteText(c.action, result.count), kDuplicationTitle);
    // These customers are gathered into one message, unlike the existing records above, which are
    // told one box at a time.
    if (!result.noValues.empty()) {
        QStringList numbers;
        for (const std::int32_t customer : result.noValues)
            numbers << QString::number(customer);
        ui.message(
            QStringLiteral("These customers have no adjustment for price class %1 and were not changed: %2")
                .arg(c.valuesClass)
                .arg(numbers.join(QStringLiteral(", "))),
            kDuplicationTitle);
    }
    // Only a completed run clears the selection, so a second press does not repeat the action for
    // the same customers.
    DBGrid1->clearSelection();
}

} // namespace kx::pricing
