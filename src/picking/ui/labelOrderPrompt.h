#pragma once

#include "picking/label_prompt.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::picking
{

// "Order Labels": how many labels to print, for the order screen's bundle labels and the item screen's
// pricing labels; for the item screen also which price-label definition prints them.
class labelOrderPrompt : public QDialog
{
    Q_OBJECT
public:
    // The count and, for the item screen, the chosen definition; nullopt after Cancel.
    static std::optional<LabelPromptResult> ask(Interaction& ui, const LabelPromptInput& input);

    labelOrderPrompt(Interaction& ui, const LabelPromptInput& input, QWidget* parent = nullptr);
    // What the dialog does when it becomes active: the item screen's definitions into the list, or,
    // without any, the message and only Cancel left.
    void activate();
    void okClicked();
    const std::optional<LabelPromptResult>& result() const { return m_result; }

    QString fromWhere;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    Interaction& m_ui;
    LabelPromptInput m_input;
    std::optional<LabelPromptResult> m_result;
};

} // namespace kx::picking
