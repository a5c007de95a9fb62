#pragma once

#include "orderimport/input_screens.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::orderimport
{

// "Input Screen": the 40 lines of one screen in three columns (lines 0 to 14, 15 to 29, 30 to 39), a
// quantity box and the item's description each. OK adds a plain line for every line with a quantity,
// in line order; Cancel adds nothing.
class InputScreen : public QDialog
{
    Q_OBJECT
public:
    InputScreen(Session& session, const InputScreenInput& input, QWidget* parent = nullptr);

    std::array<QLineEdit*, kInputScreenLines> Qty{};
    std::array<QLabel*, kInputScreenLines> Itm{};
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

    int linesAdded() const { return m_added; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void Command1_Click();

    Session& m_session;
    InputScreenInput m_in;
    int m_added = 0;
};

} // namespace kx::orderimport
