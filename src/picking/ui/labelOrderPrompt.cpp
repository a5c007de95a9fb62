/*
 * Asks how many labels to print and, for the item screen, which price label definition to use. The
 * static ask is the whole path: it builds the dialog, lets activate fill the definition list, runs
 * it, and returns the result that okClicked stored. The row chosen in the list is used as an index
 * into the input's definitions, so both must keep the same order.
 */
#include "picking/ui/labelOrderPrompt.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::picking
{

labelOrderPrompt::labelOrderPrompt(Interaction& ui, const LabelPromptInput& input, QWidget* parent)
    : QDialog(parent), fromWhere(input.fromWhere), m_ui(ui), m_input(input)
{
    setObjectName(QStringLiteral("labelOrderPrompt"));
    setWindowTitle(input.caption.isEmpty() ? QStringLiteral("Order Labels") : input.caption);
    auto* count = new QGroupBox(this);
    Text1 = named(new QLineEdit(count), "Text1");
    // Limits the length only, to values such as 999; labelCount still decides whether the text is
    // a valid count.
    Text1->setMaxLength(3);
    Text1->setAlignment(Qt::AlignRight);
    auto* countRow = new QHBoxLayout(count);
    countRow->addWidget(new QLabel(QStringLiteral("Labels to Print: "), count));
    countRow->addWidget(Text1);
    Frame2 = named(new QGroupBox(this), "Frame2");
    Combo1 = named(new QComboBox(Frame2), "Combo1");
    (new QVBoxLayout(Frame2))->addWidget(Combo1);
    Frame2->hide();
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    // Keeps Cancel from becoming the default button when it gets the focus.
    Command2->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(count);
    layout->addWidget(Frame2);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &labelOrderPrompt::okClicked);
    connect(Command2, &QPushButton::clicked, this, &labelOrderPrompt::reject);
}

// Has to run before the dialog is shown, as the constructor leaves Frame2 hidden. Without
// definitions OK and the count are disabled, so only cancelling remains.
void labelOrderPrompt::activate()
{
    if (!forItemScreen(m_input)) return;
    Combo1->clear();
    if (m_input.definitions.empty()) {
        m_ui.message(QStringLiteral("No price label definitions were found."), QStringLiteral("Price Labels"),
                     Buttons::Ok);
        Command1->setEnabled(false);
        Text1->setEnabled(false);
        return;
    }
    // Every definition is listed, however many the report list holds.
    for (const LabelDefinition& d : m_input.definitions)
        Combo1->addItem(d.title);
    Combo1->setCurrentIndex(0);
    Frame2->show();
}

void labelOrderPrompt::okClicked()
{
    // A refused count keeps the dialog open and stores no result.
    const LabelCount typed = labelCount(Text1->text());
    if (!typed.count) {
        m_ui.message(typed.refusal, QStringLiteral("Invalid Entry"), Buttons::Ok);
        Text1->setFocus();
        return;
    }
    LabelPromptResult result{*typed.count, std::nullopt};
    // The index is -1 when nothing is selected, so it is checked against both ends before use.
    // Outside the item screen pricingReport stays empty.
    const int chosen = Combo1->currentIndex();
    if (forItemScreen(m_input) && chosen >= 0 && chosen < static_cast<int>(m_input.definitions.size()))
        result.pricingReport = pricingReportOf(m_input.definitions[static_cast<std::size_t>(chosen)]);
    m_result = result;
    accept();
}

std::optional<LabelPromptResult> labelOrderPrompt::ask(Interaction& ui, const LabelPromptInput& input)
{
    labelOrderPrompt dialog(ui, input);
    dialog.activate();
    ui.exec(dialog);
    return dialog.result();
}

} // namespace kx::picking
