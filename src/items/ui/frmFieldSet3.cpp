/*
 * Builds the screen that sets non-price item fields, driven by one table that gives each row its
 * caption and kind of control. The constructor makes the controls and calls load(), which fills
 * the code lists, shows one of two Taxable lists and takes the hold on the item file. setRun()
 * turns the ticked rows into typed values, using the same table and the same lists. OK checks that
 * run, shows the selection, releases the hold, asks, and then updates. Two rule maps keep
 * condition boxes and value boxes apart, because they are tidied differently when left.
 */
#include "items/ui/frmFieldSet3.h"

#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "items/field_dup_rollback.h"
#include "items/ui/frmFieldSetDisplay.h"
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
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::items
{

namespace
{

// Chooses the control and how setRun() reads it: Box is typed text, Flag a True/False list, Codes
// a list whose position leads to a code. A Codes row needs an entry in m_codes, where load() puts
// it and setRun() looks it up.
enum class MiscValue { Box, Flag, Codes };
// maxLength and initial are used for Box rows only; the other rows carry 0 and nullptr, which are
// never read.
struct MiscControl {
    MiscRow row;
    const char* caption;
    MiscValue control;
    int maxLength;
    const char* initial;
};
// In MiscRow order; the screen shows them top to bottom in the same order.
constexpr MiscControl kMiscControls[miscRowCount] = {
    {MiscRow::Pack, "Pack:", MiscValue::Box, 4, "1"},
    {MiscRow::Size, "Size:", MiscValue::Box, 8, "EACH"},
    {MiscRow::CaseCount, "Case Count:", MiscValue::Box, 4, "1"},
    {MiscRow::SalesCategory, "Sales Category:", MiscValue::Codes, 0, nullptr},
    {MiscRow::PriceClass, "Price Class:", MiscValue::Codes, 0, nullptr},
    {MiscRow::TaxableAtRegister, "Taxable at Register:", MiscValue::Flag, 0, nullptr},
    {MiscRow::WebItem, "Web Item:", MiscValue::Flag, 0, nullptr},
    {MiscRow::Section, "Section:", MiscValue::Box, 6, ""},
    {MiscRow::Location, "Location:", MiscValue::Box, 4, "0"},
    {MiscRow::Taxable, "Taxable:", MiscValue::Flag, 0, nullptr},
    {MiscRow::OtherTax, "Other Tax Level:", MiscValue::Codes, 0, nullptr},
    {MiscRow::CigTotal, "Cigt Invoice Total:", MiscValue::Codes, 0, nullptr},
    {MiscRow::AltSection, "ALT Section:", MiscValue::Box, 6, ""},
    {MiscRow::Breakable, "Breakable:", MiscValue::Flag, 0, nullptr},
    {MiscRow::BrandFamily, "Brand Family:", MiscValue::Box, 20, ""},
    {MiscRow::Vendor, "Vendor:", MiscValue::Codes, 0, nullptr},
    {MiscRow::ItemMessage, "Item Msg:", MiscValue::Box, 28, ""},
    {MiscRow::PricebookInclude, "Pricebook Include:", MiscValue::Flag, 0, nullptr},
};

// The screen shows "Taxable:" where "Taxable at Register:" stands in the assignment order, and the
// other way round.
int screenRow(MiscRow row)
{
    // Only the grid position is swapped. Check1, value and the object names keep MiscRow order, so
    // code that indexes those arrays must not go through this function.
    if (row == MiscRow::Taxable) return static_cast<int>(MiscRow::TaxableAtRegister);
    if (row == MiscRow::TaxableAtRegister) return static_cast<int>(MiscRow::Taxable);
    return static_cast<int>(row);
}

// Both ends are included: numbered(1, 12, 2) gives twelve entries, from code 1 to code 12, each
// text padded to two places. With from greater than to the list is empty.
common::CodeList numbered(int from, int to, int width)
{
    common::CodeList out;
    for (int n = from; n <= to; ++n)
        out.push_back({common::zeroPadLeft(n, width), n});
    return out;
}

// Keeps the order of the codes, so a list position is also an index into the CodeList; setRun()
// depends on that. It appends without clearing, so a second call on the same list would double the
// entries.
void fillList(QComboBox* list, const common::CodeList& codes)
{
    for (const common::CodeEntry& e : codes)
        list->addItem(e.text);
}

} // namespace

frmFieldSet3::frmFieldSet3(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmFieldSet3"));
    setWindowTitle(QStringLiteral("Inventory Field Duplication - Miscellaneous"));
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    mnuRestore =
        named(menus->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("Restore from 'Roll Back'")),
              "mnuRestore");

    auto* body = new QHBoxLayout;
    layout->addLayout(body);
    auto* fields = named(new QGroupBox(QStringLiteral("Set These Fields"), this), "Frame1");
    auto* rows = new QGridLayout(fields);
    // The index serves as table position and MiscRow value at once, which is why kMiscControls has
    // to stay in enum order.
    for (int i = 0; i < miscRowCount; ++i) {
        const MiscControl& c = kMiscControls[i];
        Check1[i] =
            named(new QCheckBox(QString::fromLatin1(c.caption), fields), QStringLiteral("Check1_%1").arg(i));
        rows->addWidget(Check1[i], screenRow(c.row), 0);
        if (c.control == MiscValue::Box) {
            auto* box = named(new QLineEdit(QString::fromLatin1(c.initial), fields),
                              QStringLiteral("Value_%1").arg(i));
            box->setMaxLength(c.maxLength);
            // Kept apart from m_leaveRules: these boxes go through miscValueLeave(), which can
            // also return a message.
            m_valueRules[box] = c.row;
            value[i] = box;
        } else {
            auto* list = named(new QComboBox(fields), QStringLiteral("Value_%1").arg(i));
            // setRun() compares the chosen text with "True", so the wording here and there must
            // stay the same.
            if (c.control == MiscValue::Flag)
                list->addItems({QStringLiteral("True"), QStringLiteral("False")});
            value[i] = list;
        }
        rows->addWidget(value[i], screenRow(c.row), 1);
    }
    const int taxable = static_cast<int>(MiscRow::Taxable);
    // The cast holds because Taxable is a Flag row in the table and so has a combo box. Combo8 is
    // a second name for that list, not another widget.
    Combo8 = static_cast<QComboBox*>(value[taxable]);
    Combo12 = named(new QComboBox(fields), "Combo12");
    Combo12->addItems({QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("N")});
    // Shares the grid cell with Combo8; load() makes just one of the two visible.
    rows->addWidget(Combo12, screenRow(MiscRow::Taxable), 1);
    const QString hint = QStringLiteral("Category 1 Must be Cigarettes ");
    Check1[static_cast<int>(MiscRow::SalesCategory)]->setToolTip(hint);
    value[static_cast<int>(MiscRow::SalesCategory)]->setToolTip(hint);
    Label40 = named(new QLabel(QStringLiteral("?"), fields), "Label40");
    // QLabel has no double-click signal, so the help is opened from eventFilter().
    Label40->installEventFilter(this);
    rows->addWidget(Label40, static_cast<int>(MiscRow::AltSection), 2);
    body->addWidget(fields);

    conditions = makeConditionFrame(this, true, m_leaveRules, false);
    // Relies on the condition frame being laid out with a QFormLayout. The two boxes made here are
    // appended to it, and since the shared condition code does not know them, setRun() reads them
    // itself.
    auto* form = static_cast<QFormLayout*>(conditions.frame->layout());
    Text7 = named(new QLineEdit(QStringLiteral("All"), conditions.frame), "Text7");
    Text7->setMaxLength(6);
    txtLocation = named(new QLineEdit(QStringLiteral("All"), conditions.frame), "txtLocation");
    txtLocation->setMaxLength(4);
    form->addRow(QStringLiteral("Section = "), Text7);
    form->addRow(QStringLiteral("Location = "), txtLocation);
    // Only txtLocation gets a leave rule. Text7 is in neither map, so its text reaches setRun() as
    // typed.
    m_leaveRules[txtLocation] = DupBox::Location;
    auto* right = new QVBoxLayout;
    right->addWidget(conditions.frame);
    right->addStretch();
    body->addLayout(right);

    const RunProgressLine progress = addRunProgressLine(this, layout);
    Label4 = progress.text;
    Label5 = progress.count;
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Display"), this), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command3");
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    layout->addLayout(common::buttonRow({Command1, Command2, Command3}));
    for (const auto& [box, rule] : m_leaveRules)
        box->installEventFilter(this);
    // A second loop is needed because the value boxes are not in m_leaveRules. No box is in both
    // maps, so none gets the filter twice.
    for (const auto& [box, row] : m_valueRules)
        box->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { okClicked(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { displaySelections(); }); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuRestore, &QAction::triggered, this, [this] {
        frmFieldSetRestore::Input input;
        input.fromWhere = QStringLiteral("M");
        // Hands over the address of the member, so the restore dialog works with the hold this
        // screen took and not with a copy.
        input.openerHold = &m_hold;
        frmFieldSetRestore::run(m_session, this, std::move(input));
    });
    load();
}

void frmFieldSet3::load()
{
    fillConditions(m_session, conditions);
    db::Database& main = m_session.mainDb();
    m_codes[MiscRow::SalesCategory] = numbered(1, 12, 2);
    m_codes[MiscRow::PriceClass] = numbered(1, 999, 3);
    // These lists come from the database, and load() runs inside the constructor. The trap keeps a
    // read error from escaping it, so the dialog can still be built.
    trapErrors(m_session.interaction(), [&] {
        m_codes[MiscRow::OtherTax] = otherTaxEntries(main);
        m_codes[MiscRow::CigTotal] = cigTotalEntries(main);
        m_codes[MiscRow::Vendor] = miscVendorEntries(main);
    });
    for (const auto& [row, codes] : m_codes)
        fillList(static_cast<QComboBox*>(value[static_cast<int>(row)]), codes);
    // Position 11 is the twelfth entry, code 12. It has to follow the filling loop, because an
    // index beyond the end of a combo box selects nothing.
    static_cast<QComboBox*>(value[static_cast<int>(MiscRow::SalesCategory)])->setCurrentIndex(11);
    // setRun() tests the same setting, so the list the user sees is the one whose value is taken.
    const bool prepaid = m_session.settings.miPrepaidTaxSelect;
    Combo12->setVisible(prepaid);
    Combo8->setVisible(!prepaid);

    m_rollbackOn = rollbackInstalled(m_session.settings.dataFolder);
    if (!m_rollbackOn) m_session.interaction().message(rollbackMissingText(), rollbackMissingTitle());
    mnuRestore->setEnabled(m_rollbackOn);
    m_hold = holdItemFile(m_session);
    // Last, because a missing hold must also override the enabling of mnuRestore above. Display
    // and Cancel remain usable.
    if (!m_hold.held()) {
        Command1->setEnabled(false);
        mnuRestore->setEnabled(false);
    }
}

bool frmFieldSet3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label40 && event->type() == QEvent::MouseButtonDblClick) {
        m_session.interaction().message(altSectionHelpText(), altSectionHelpTitle());
        // Consumes the double click, as the label has nothing more to do with it.
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && m_leaveRules.count(box)) {
        // Selecting is put off until the box has finished with the event, since a mouse click
        // would otherwise clear the selection again.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
        if (event->type() == QEvent::FocusOut)
            box->setText(leaveText(DupScreen::Misc, m_leaveRules.at(box), box->text()));
    }
    if (box && m_valueRules.count(box) && event->type() == QEvent::FocusOut) {
        const ValueLeave left = miscValueLeave(m_valueRules.at(box), box->text());
        // The corrected text is in place before the message opens, so the user sees the result
        // behind it. An empty message means there is nothing to report.
        box->setText(left.text);
        if (!left.message.isEmpty()) m_session.interaction().message(left.message, invalidEntryTitle());
    }
    return QDialog::eventFilter(watched, event);
}

MiscSetRun frmFieldSet3::setRun() const
{
    MiscSetRun run;
    ItemSelection s = conditionSelection(conditions);
    // Section and location are outside the shared condition frame. They go through selectionOf()
    // in an otherwise untouched ConditionEntries, and just those two results are copied, so the
    // conditions already read from the frame are not overwritten.
    ConditionEntries e;
    e.section = Text7->text();
    e.location = txtLocation->text();
    const ItemSelection own = selectionOf(e);
    s.section = own.section;
    s.location = own.location;
    run.selection = s;
    run.prepaidTax = m_session.settings.miPrepaidTaxSelect;
    for (int i = 0; i < miscRowCount; ++i) {
        if (!Check1[i]->isChecked()) continue;
        const MiscRow row = kMiscControls[i].row;
        // Must come before the Flag case: Taxable is a Flag row, and the value would otherwise be
        // read from the hidden Combo8. Here the run gets the text S, A or N in place of a
        // true/false value.
        if (row == MiscRow::Taxable && run.prepaidTax) {
            run.ticked[row] = Combo12->currentText();
        } else if (auto* box = qobject_cast<QLineEdit*>(value[i])) {
            run.ticked[row] = box->text();
        } else if (kMiscControls[i].control == MiscValue::Flag) {
            run.ticked[row] = static_cast<QComboBox*>(value[i])->currentText() == QLatin1String("True");
        } else {
            const common::CodeList& codes = m_codes.at(row);
            const int at = static_cast<QComboBox*>(value[i])->currentIndex();
            // Translates the list position into its code: the price class at position 41 gives 42.
            // With nothing selected the index is -1 and the value becomes 0.
            run.ticked[row] = at >= 0 && at < static_cast<int>(codes.size())
                                  ? QVariant(static_cast<qlonglong>(codes[at].code))
                                  : QVariant(0);
        }
    }
    return run;
}

QString frmFieldSet3::listRefusal() const
{
    // Passes true for "something is ticked" without looking, so the items can be displayed before
    // any field has been chosen.
    return dupRefusal(true, false, conditions.cboSalesCat->currentIndex(),
                      conditions.cboPriceClass->currentIndex());
}

bool frmFieldSet3::showSelection(bool displayOnly)
{
    frmFieldSetDisplay::Input input;
    input.screen = DupScreen::Misc;
    input.caption = QStringLiteral("Inventory Duplication - Items To SET");
    // Only the conditions of the run are used here; the ticked values have no influence on which
    // items are listed.
    input.rows = selectedItems(m_session.mainDb(), setRun().selection, DupScreen::Misc);
    input.displayOnly = displayOnly;
    return frmFieldSetDisplay::run(m_session, this, std::move(input)).has_value();
}

void frmFieldSet3::displaySelections()
{
    const QString refused = listRefusal();
    if (!refused.isEmpty()) {
        m_session.interaction().message(refused, dupCheckTitle());
        return;
    }
    showSelection(true);
}

void frmFieldSet3::showProgress(const QString& text, long long count)
{
    showRunProgress({Label4, Label5}, text, count);
}

void frmFieldSet3::okClicked()
{
    Interaction& ui = m_session.interaction();
    // This copy is what the update uses later, so it carries the entries as they were when OK was
    // pressed.
    const MiscSetRun run = setRun();
    const auto otherTax = run.ticked.find(MiscRow::OtherTax);
    // The first argument is true only when Other Tax Level is ticked with a code other than 0.
    // Ticked with code 3 it is true; ticked with 0, or not ticked, it is false.
    const QString refused =
        miscRefusal(otherTax != run.ticked.end() && otherTax->second.toLongLong() != 0, !run.ticked.empty(),
                    conditions.cboSalesCat->currentIndex(), conditions.cboPriceClass->currentIndex());
    if (!refused.isEmpty()) {
        ui.message(refused, dupCheckTitle());
        return;
    }
    if (!showSelection(false)) return;
    // From here the screen no longer holds the item file, whichever way the question is answered.
    m_hold.release();
    // Declining returns before the progress line is set and the buttons are disabled, so there is
    // nothing to put back.
    if (ui.message(QStringLiteral("You are about to modify item data. Do you wish to proceed ?"),
                   dupCheckTitle(), Buttons::OkCancel, Icon::Question, Answer::Cancel) != Answer::Ok)
        return;
    showProgress(processingDataText(), 0);
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    const DupRunContext context =
        runContext(m_session, m_rollbackOn, [this](const QString& text, long long count) {
            // The run may report a count without a text; the standard processing text then stays
            // on the line.
            showProgress(text.isEmpty() ? processingDataText() : text, count);
        });
    const bool ran = trapErrors(
        ui, [&] { runMiscSet(m_session.mainDb(), run, context); },
        [&ui](const Error& e) { showRunFailure(ui, e); });
    Command3->setEnabled(true);
    // OK is enabled again only after a run without error, while Cancel is restored above in both
    // cases so the dialog can be left.
    if (ran) {
        ui.message(processingCompleteText(), priceDuplicationTitle());
        Command1->setEnabled(true);
    }
    showProgress(QString(), 0);
}

} // namespace kx::items
