#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::counter
{

// The tender screen's prompt before an amount: a check's number (transaction_type 2), a card's
// authorization (3), another medium's reference (4) or the house-charge password (5, shown as "*").
struct PosPromptInput {
    int transaction_type = 2;
};

class POS_Prompt : public QDialog
{
    Q_OBJECT
public:
    // The trimmed text after OK; nullopt after Cancel. OK on an empty or blank box keeps the prompt open.
    static std::optional<QString> ask(Interaction& ui, const PosPromptInput& input,
                                      QWidget* parent = nullptr);

    explicit POS_Prompt(const PosPromptInput& input, QWidget* parent = nullptr);
    const std::optional<QString>& result() const { return m_result; }

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void ok();
    std::optional<QString> m_result;
};

} // namespace kx::counter
