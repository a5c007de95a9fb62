/*
 * Lets the user set chosen fields on every customer that meets the conditions. The constructor
 * builds the controls and then calls load(), which fills the lists, checks for roll-back and takes
 * the hold on the customer file. OK gathers the controls into a CustomerSetRun through setRun(),
 * has it checked and confirmed, gives up the hold and starts the run. The code lists kept as
 * members must stay in step with the combo boxes, because a chosen position is turned back into a
 * code by its index.
 */
#include "items/ui/frmFieldSetC.h"

#include "items/field_dup.h"
#include "items/field_dup_rollback.h"
#include "items/ui/field_dup_screen.h"
#include "items/ui/frmFieldSetRestore.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

namespace
{

// How a row's value is entered, which also decides what setRun() stores for it: NoYes gives a
// bool, Letter and Box give text, and StateCode gives a number looked up in m_taxCodes.
enum class CustomerValue { NoYes, Letter, Box, StateCode };
struct CustomerControlRow {
    const char* caption;
    CustomerValue control;
    int maxLength;
};
// Read by position with a CustomerRow cast to int, so the order must match that enum. The length
// is used for Box rows only; the 0 of the other rows is not read.
constexpr CustomerControlRow kCustomerControls[customerRowCount] = {
    {"Delivery Charge:", CustomerValue::NoYes, 0},  {"Finance Charge:", CustomerValue::NoYes, 0},
    {"Case Discounts:", CustomerValue::NoYes, 0},   {"Password", CustomerValue::Box, 10},
    {"Sales Tax Status", CustomerValue::Letter, 0}, {"State Tax Code", CustomerValue::StateCode, 0},
    {"Customer Status", CustomerValue::Box, 3},     {"Delivery Amount:", CustomerValue::Box, 6},
    {"Service Charge:", CustomerValue::NoYes, 0},
};

// Entry i of the list is entry i of codes, and chosenCode() depends on that. A filled list starts
// on its first entry, an empty one has no selection.
void fillCodes(QComboBox* list, const common::CodeList& codes)
{
    list->clear();
    for (const common::CodeEntry& e : codes)
        list->addItem(e.text);
    list->setCurrentIndex(codes.empty() ? -1 : 0);
}

// The code of the chosen entry; nothing on the list's first entry ("All ...").
std::optional<long> chosenCode(const QComboBox* list, const common::CodeList& codes)
{
    // The test catches both -1 (no selection) and 0 (the first entry). With five codes, index 3
    // returns codes[3].code, while index 0 returns nothing.
    const int at = list->currentIndex();
    if (at <= 0 || at >= static_cast<int>(codes.size())) return std::nullopt;
    return codes[at].code;
}

} // namespace

frmFieldSetC::frmFieldSetC(Session& session, const common::WindowRegistry* registry, QWidget* parent)
    : QDialog(parent), m_session(session), m_registry(registry)
{
    setObjectName(QStringLiteral("frmFieldSetC"));
    setWindowTitle(QStringLiteral("Customer Field Duplication"));
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    mnuRestore =
        named(menus->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Restore from 'Roll Back'")),
              "mnuRestore");
    mnuTax = named(
        menus->addMenu(QStringLiteral("Options"))->addAction(QStringLiteral("Modify Customer Tax Codes")),
        "mnuTax");

    auto* body = new QHBoxLayout;
    layout->addLayout(body);
    auto* fields = named(new QGroupBox(QStringLiteral("Set These Fields"), this), "Frame1");
    auto* rows = new QGridLayout(fields);
    for (int i = 0; i < customerRowCount; ++i) {
        const CustomerControlRow& c = kCustomerControls[i];
        Check1[i] =
            named(new QCheckBox(QString::fromLatin1(c.caption), fields), QStringLiteral("Check1_%1").arg(i));
        if (c.control == CustomerValue::Box) {
            auto* box = named(new QLineEdit(fields), QStringLiteral("Value_%1").arg(i));
            box->setMaxLength(c.maxLength);
            value[i] = box;
        } else {
            auto* list = named(new QComboBox(fields), QStringLiteral("Value_%1").arg(i));
            // A StateCode list matches neither test and stays empty here; load() fills it from
            // m_taxCodes.
            if (c.control == CustomerValue::NoYes)
                list->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
            if (c.control == CustomerValue::Letter)
                list->addItems({QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("N")});
            value[i] = list;
        }
        rows->addWidget(Check1[i], i, 0);
        rows->addWidget(value[i], i, 1);
    }
    body->addWidget(fields);

    auto* right = new QVBoxLayout;
    body->addLayout(right);
    auto* where = named(new QGroupBox(QStringLiteral("Where These Conditions Are Met"), this), "Frame2");
    auto* form = new QFormLayout(where);
    Combo1 = named(new QComboBox(where), "Combo1");
    Combo2 = named(new QComboBox(where), "Combo2");
    Combo3 = named(new QComboBox(where), "Combo3");
    Combo4 = named(new QComboBox(where), "Combo4");
    Text2 = named(new QLineEdit(QStringLiteral("*"), where), "Text2");
    Text2->setMaxLength(2);
    Text4 = named(new QLineEdit(QStringLiteral("*"), where), "Text4");
    Text4->setMaxLength(10);
    form->addRow(QStringLiteral("Salesman ="), Combo1);
    form->addRow(QStringLiteral("State Tax Code  ="), Combo2);
    form->addRow(QStringLiteral("County Tax Code  ="), Combo3);
    form->addRow(QStringLiteral("City Tax Code  ="), Combo4);
    for (auto [label, box] : {std::pair{"State Abbreviation  =", Text2}, std::pair{"Zip Code  =", Text4}}) {
        auto* line = new QHBoxLayout;
        line->addWidget(box);
        line->addWidget(new QLabel(QStringLiteral("* ( All )"), where));
        form->addRow(QString::fromLatin1(label), line);
    }
    right->addWidget(where);
    auto* Frame3 = named(new QGroupBox(this), "Frame3");
    auto* bottom = new QVBoxLayout(Frame3);
    Label4 = named(new QLabel(Frame3), "Label4");
    Label5 = named(new QLabel(Frame3), "Label5");
    Command1 = named(new QPushButton(QStringLiteral("O&K"), Frame3), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("&Cancel"), Frame3), "Command3");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command3}) {
        // Push buttons in a dialog are auto-default unless told otherwise, so without this Enter
        // in a text box could press OK and start the checks.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    bottom->addLayout(buttons);
    bottom->addWidget(Label4);
    bottom->addWidget(Label5);
    right->addWidget(Frame3);
    right->addStretch();

    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { okClicked(); }); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    // activated comes from a choice by the user and not from setCurrentIndex(), so filling or
    // resetting the list in code does not call stateChosen().
    connect(Combo2, &QComboBox::activated, this,
            [this] { trapErrors(m_session.interaction(), [this] { stateChosen(); }); });
    connect(mnuRestore, &QAction::triggered, this, [this] {
        frmFieldSetRestore::Input input;
        input.fromWhere = QStringLiteral("C");
        // A pointer to this dialog's own hold, not a second lock: the restore screen gets the same
        // object that okClicked() releases.
        input.openerHold = &m_hold;
        frmFieldSetRestore::run(m_session, this, std::move(input));
    });
    connect(mnuTax, &QAction::triggered, this, [this] {
        // The registry is used without a null test because the entry is disabled below when there
        // is no registry or no handler, and a disabled action is not triggered.
        if (const auto open = m_registry->handler(QStringLiteral("customerSet"))) open(this, m_session);
    });
    mnuTax->setEnabled(m_registry && m_registry->handler(QStringLiteral("customerSet")));
    // Comes last because it fills and disables controls that must exist by now.
    load();
}

void frmFieldSetC::load()
{
    db::Database& main = m_session.mainDb();
    // Set before the lists are read, since both local code reads below take it.
    m_byState = m_session.settings.otpTaxModel == 2;
    // The lists are read in order, so when one read fails, it and those after it stay empty.
    // fillCodes() then leaves them without a selection, and chosenCode() reports no code for them.
    trapErrors(m_session.interaction(), [&] {
        m_salespeople = salesmanEntries(main);
        m_states = stateCodeEntries(main, QStringLiteral("All State Codes"));
        // Read by the same call as m_states but with another first entry: there it means no
        // condition on the state, here it is a value to set, which setRun() stores as 0.
        m_taxCodes = stateCodeEntries(main, QStringLiteral("00: No Tax Code"));
        m_counties = localCodeEntries(main, common::LocalTax::County, m_byState, 0);
        m_cities = localCodeEntries(main, common::LocalTax::City, m_byState, 0);
    });
    fillCodes(Combo1, m_salespeople);
    fillCodes(Combo2, m_states);
    fillCodes(static_cast<QComboBox*>(value[static_cast<int>(CustomerRow::StateTaxCode)]), m_taxCodes);
    fillCodes(Combo3, m_counties);
    fillCodes(Combo4, m_cities);
    // With tax tables by state, the county and city lists stay locked until a state has been
    // chosen.
    if (m_byState) resetCombo();
    // Without a schedule the row is hidden. Its check box starts unticked and cannot be reached,
    // so setRun() leaves the field out.
    const bool serviceCharge = !m_session.settings.serviceChargeSchedule.isEmpty();
    Check1[static_cast<int>(CustomerRow::ServiceCharge)]->setVisible(serviceCharge);
    value[static_cast<int>(CustomerRow::ServiceCharge)]->setVisible(serviceCharge);

    m_rollbackOn = rollbackInstalled(m_session.settings.dataFolder);
    if (!m_rollbackOn) m_session.interaction().message(rollbackMissingText(), rollbackMissingTitle());
    mnuRestore->setEnabled(m_rollbackOn);
    m_hold = holdFile(m_session, QStringLiteral("Customer"), QStringLiteral("Customer"));
    // When the hold was not obtained the dialog still opens, but neither a run nor a restore can
    // be started from it.
    if (!m_hold.held()) {
        Command1->setEnabled(false);
        mnuRestore->setEnabled(false);
    }
}

// Narrows the county and city lists to the chosen state. When the tables are not kept by state,
// the lists filled in load() serve for all states and nothing changes here.
void frmFieldSetC::stateChosen()
{
    if (!m_byState) return;
    const std::optional<long> state = chosenCode(Combo2, m_states);
    // The first entry, "All State Codes", yields no code, so the county and city conditions are
    // dropped as well.
    if (!state) {
        resetCombo();
        return;
    }
    db::Database& main = m_session.mainDb();
    m_counties = localCodeEntries(main, common::LocalTax::County, true, *state);
    m_cities = localCodeEntries(main, common::LocalTax::City, true, *state);
    // Refilling puts both lists back on their first entry, so a county or city picked for the
    // previous state does not carry over.
    fillCodes(Combo3, m_counties);
    fillCodes(Combo4, m_cities);
    Combo3->setEnabled(true);
    Combo4->setEnabled(true);
}

// Index 0 makes chosenCode() return nothing, so no county or city condition reaches the run, and
// disabling the lists keeps it that way. The entries themselves stay until stateChosen() reads new
// ones.
void frmFieldSetC::resetCombo()
{
    for (QComboBox* list : {Combo3, Combo4}) {
        if (list->count() > 0) list->setCurrentIndex(0);
        list->setEnabled(false);
    }
}

// Takes a snapshot of the controls without changing them. Only ticked rows enter run.ticked;
// whatever stands in the value control of an unticked row is ignored.
CustomerSetRun frmFieldSetC::setRun() const
{
    CustomerSetRun run;
    run.selection.salesman = chosenCode(Combo1, m_salespeople);
    run.selection.stateCode = chosenCode(Combo2, m_states);
    run.selection.county = chosenCode(Combo3, m_counties);
    run.selection.city = chosenCode(Combo4, m_cities);
    run.selection.state = Text2->text();
    run.selection.zip = Text4->text();
    for (int i = 0; i < customerRowCount; ++i) {
        if (!Check1[i]->isChecked()) continue;
        const auto row = static_cast<CustomerRow>(i);
        // Box rows are the ones built with a QLineEdit, so the cast tells them from the lists.
        // They end here, which makes the static_cast below valid and leaves the Box case with
        // nothing to do.
        if (auto* box = qobject_cast<QLineEdit*>(value[i])) {
            run.ticked[row] = box->text();
            continue;
        }
        const auto* list = static_cast<QComboBox*>(value[i]);
        switch (kCustomerControls[i].control) {
        case CustomerValue::NoYes:
            run.ticked[row] = list->currentText() == QLatin1String("Yes");
            break;
        case CustomerValue::Letter:
            run.ticked[row] = list->currentText();
            break;
        case CustomerValue::StateCode:
            // The first entry, "00: No Tax Code", gives no code and so becomes 0; a later entry
            // gives its own stored code.
            run.ticked[row] = static_cast<qlonglong>(chosenCode(list, m_taxCodes).value_or(0));
            break;
        case CustomerValue::Box:
            break;
        }
    }
    return run;
}

void frmFieldSetC::showProgress(const QString& text, long long count)
{
    showRunProgress({Label4, Label5}, text, count);
}

// The same snapshot is checked, described in the question and run, so the user confirms exactly
// what will be written.
void frmFieldSetC::okClicked()
{
    Interaction& ui = m_session.interaction();
    const CustomerSetRun run = setRun();
    const QString refused = customerRefusal(run);
    if (!refused.isEmpty()) {
        ui.message(refused, dupCheckTitle());
        if (run.ticked.count(CustomerRow::DeliveryAmount))
            value[static_cast<int>(CustomerRow::DeliveryAmount)]->setFocus();
        return;
    }
    // Cancel is the preset answer. Leaving here changes nothing and keeps the hold, so the user
    // can correct the fields and press OK again.
    if (ui.message(customerQuestion(run.selection), dupCheckTitle(), Buttons::OkCancel, Icon::Question,
                   Answer::Cancel) != Answer::Ok)
        return;
    // The hold is given up just before the run and is not taken again afterwards, so a second OK
    // arrives here with it already released.
    m_hold.release();
    // Both buttons are off while the run works, so it can be neither started twice nor cancelled
    // halfway through these buttons.
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    showProgress(processingDataText(), 0);
    // The run reports through this callback. An empty text means no special step, and the line
    // then falls back to the general processing text instead of going blank.
    const DupRunContext context =
        runContext(m_session, m_rollbackOn, [this](const QString& text, long long count) {
            showProgress(text.isEmpty() ? processingDataText() : text, count);
        });
    const bool ran = trapErrors(
        ui, [&] { runCustomerSet(m_session.mainDb(), run, context); },
        [&ui](const Error& e) { showRunFailure(ui, e); });
    showProgress(QString(), 0);
    Command3->setEnabled(true);
    // After a failure OK stays disabled and only Cancel comes back, so another attempt needs the
    // dialog to be opened again.
    if (ran) {
        ui.message(processingCompleteText(), customerDuplicationTitle());
        Command1->setEnabled(true);
    }
}

} // namespace kx::items
