#pragma once

#include "common/prompts.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::common
{

// Asks for a line number of the order or purchase order on screen.
class MyInputBox : public QDialog
{
    Q_OBJECT
public:
    // The line typed, for the screen that `fromWhere` names. Only O&K with a number gives a line;
    // Cancel, Esc and the close box give none, never the number of an earlier prompt.
    struct Result {
        LineNumberOpener opener = LineNumberOpener::OrderEntry;
        std::optional<std::int32_t> lineRef;
    };

    // Shows the prompt with the opener's caption and prompt ("Line Number To Change:" and the like).
    static Result ask(Interaction& ui, const QString& caption, const QString& prompt,
                      const QString& fromWhere);

    explicit MyInputBox(Interaction& ui, QWidget* parent = nullptr);
    Result answer() const { return {lineNumberOpener(fromWhere), m_lineRef}; }

    QString fromWhere;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

public Q_SLOTS:
    // Cancel, Esc and the close box all answer no line.
    void reject() override;

private:
    void okClicked();

    Interaction& m_ui;
    std::optional<std::int32_t> m_lineRef;
};

} // namespace kx::common
