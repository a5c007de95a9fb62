/*
 * Shows the reference definitions of one kind in a grid and adds new ones from a line of entry
 * boxes. The checked radio button is the only record of the current kind; kind() reads it whenever
 * it is needed, and a click on a button runs reLoad(), which adapts the boxes and refills the
 * grid. lookup() only fills the account box, while addNew() checks the entry, stores it and reads
 * the grid again. Database work runs inside trapErrors, so an error is caught there and does not
 * leave the slot.
 */
#include "receivables/ui/ADJ_Defs.h"

#include "common/ui/dialog_support.h"
#include "items/ui/InvGL.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/trap_errors.h"
#include "receivables/ui/text_grid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::receivables
{

using common::named;

ADJ_Defs::ADJ_Defs(Session& session, const common::WindowRegistry* registry, QWidget* parent)
    : QDialog(parent), m_session(session), m_registry(registry)
{
    setObjectName(QStringLiteral("ADJ_Defs"));
    setWindowTitle(QStringLiteral("Accounts Receivable ADJ / Payment Definitions"));
    Option1 = named(new QRadioButton(QStringLiteral("ADJ Definitions")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Payment Definitions")), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Batch Definitions")), "Option3");
    // Checked before reLoad() runs at the end of the constructor, so the window opens on the
    // adjustment definitions.
    Option1->setChecked(true);
    Label1 = named(new QLabel(QStringLiteral("Batch Code:")), "Label1");
    Text1 = named(new QLineEdit, "Text1");
    Text1->setMaxLength(1);
    Text3 = named(new QLineEdit, "Text3");
    Text4 = named(new QLineEdit, "Text4");
    Text4->setMaxLength(100);
    DBGrid1 = textGrid("DBGrid1", {QStringLiteral("AR Reference"), QStringLiteral("GL Account Name (QB)"),
                                   QStringLiteral("Type")});
    Command1 = named(new QPushButton(QStringLiteral("&Exit")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Lookup")), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Add New")), "Command3");

    auto* kinds = new QHBoxLayout;
    for (QRadioButton* o : {Option1, Option2, Option3})
        kinds->addWidget(o);
    auto* boxes = new QGridLayout;
    boxes->addWidget(Label1, 0, 0);
    boxes->addWidget(Text1, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Reference:")), 1, 0);
    boxes->addWidget(Text3, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("GL Account Name:")), 2, 0);
    boxes->addWidget(Text4, 2, 1);
    boxes->addWidget(Command2, 2, 2);
    // The widgets were created without a parent; adding the filled layouts to this one hands them
    // to the dialog, which then deletes them.
    auto* top = new QVBoxLayout(this);
    top->addLayout(kinds);
    top->addLayout(boxes);
    top->addWidget(DBGrid1);
    top->addLayout(common::buttonRow({Command3, Command1}));

    // clicked comes from the user's choice and not from setChecked, so the constructor has to make
    // the first reLoad() call itself.
    for (QRadioButton* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::clicked, this, &ADJ_Defs::reLoad);
    connect(Command1, &QPushButton::clicked, this,
            [this] { exitAskingWhileUnsaved(*this, m_session.interaction()); });
    // What the add line holds is stored only by its button: Escape asks before it drops it.
    askEscapeWhileUnsaved(*this, m_session.interaction(), {Text1, Text3, Text4});
    connect(Command2, &QPushButton::clicked, this, &ADJ_Defs::lookup);
    connect(Command3, &QPushButton::clicked, this, &ADJ_Defs::addNew);
    reLoad();
}

// Adjustment is the fallback, so Option1 is never tested. A further kind needs its own test here,
// or it would be taken for an adjustment.
DefinitionKind ADJ_Defs::kind() const
{
    if (Option2->isChecked()) return DefinitionKind::Payment;
    if (Option3->isChecked()) return DefinitionKind::Batch;
    return DefinitionKind::Adjustment;
}

// Makes the entry boxes and the grid fit the chosen kind. The account name in Text4 is left alone,
// so it survives a change of kind.
void ADJ_Defs::reLoad()
{
    const DefinitionKind k = kind();
    Text3->clear();
    // The permitted length of a reference depends on the kind, so it is set again at each change.
    Text3->setMaxLength(referenceLength(k));
    Label1->setVisible(k == DefinitionKind::Batch);
    Text1->setVisible(k == DefinitionKind::Batch);
    // Emptied even when hidden, because addNew() passes this box on for every kind; a batch code
    // typed earlier must not travel with a payment definition.
    Text1->clear();
    // The list is read before anything is filled, so when the read fails the grid and the "Add
    // New" button stay as they were. The error number becomes the title of the message.
    trapErrors(
        m_session.interaction(),
        [&] {
            const auto defs = referenceDefinitions(m_session.mainDb(), k);
            std::vector<QStringList> rows;
            for (const ReferenceDefinition& d : defs)
                rows.push_back({d.ref, d.accountName, d.type});
            fillTextGrid(DBGrid1, rows);
            // Decided here only: adding does not close the kind again until it is reloaded.
            Command3->setEnabled(static_cast<int>(defs.size()) < kMaxDefinitionsPerKind);
        },
        [&](const Error& e) {
            m_session.interaction().message(e.description(), QString::number(e.number()));
        });
}

void ADJ_Defs::lookup()
{
    Interaction& ui = m_session.interaction();
    // The account list is a file in the data folder, so its absence is reported here, before the
    // account window is asked for.
    if (!files::fileExists(m_session.settings.dataFolder, glListFileName())) {
        ui.message(QStringLiteral("Please load (or reload) GL Account List From Quick Books"),
                   QStringLiteral("Account Assign"));
        return;
    }
    const auto picker =
        m_registry ? m_registry->dialog<items::GlSelectInput, QString>(QStringLiteral("GL_Select")) : nullptr;
    // Without a registry, or when it has no such window, the button does nothing.
    if (!picker) return;
    std::optional<QString> chosen;
    trapErrors(ui, [&] { chosen = picker(this, m_session, items::GlSelectInput{QStringLiteral("ADJ")}); });
    // An empty answer keeps what was already typed. QLineEdit cuts a longer name at the 100
    // characters set in the constructor.
    if (chosen && !chosen->isEmpty()) Text4->setText(*chosen);
}

void ADJ_Defs::addNew()
{
    Interaction& ui = m_session.interaction();
    // One copy of the entry serves the check, the insert and the later re-read, so all three work
    // on the same kind and texts.
    const DefinitionDraft draft{kind(), Text1->text(), Text3->text(), Text4->text()};
    if (const auto refusal = definitionRefusal(draft)) {
        // The focus goes to the box at fault: the reference box for a refused reference, the batch
        // code box for anything else. Nothing is cleared, so the user can correct the entry.
        ui.message(refusal->text, QStringLiteral("Invalid Entry"));
        (refusal->field == DefinitionField::Reference ? Text3 : Text1)->setFocus();
        return;
    }
    // On an error the typed texts stay, ready for another attempt. After a success only the
    // reference and account are cleared; the batch code remains for the next entry.
    if (!trapErrors(ui, [&] { addReferenceDefinition(m_session.mainDb(), draft); })) return;
    Text3->clear();
    Text4->clear();
    // A separate trap, because the definition is already stored by now: an error here concerns
    // only the refreshed display and does not undo the insert.
    trapErrors(ui, [&] {
        std::vector<QStringList> rows;
        for (const ReferenceDefinition& d : referenceDefinitions(m_session.mainDb(), draft.kind))
            rows.push_back({d.ref, d.accountName, d.type});
        fillTextGrid(DBGrid1, rows);
    });
}

} // namespace kx::receivables
