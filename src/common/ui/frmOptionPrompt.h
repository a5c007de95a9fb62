#pragma once

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kx
{
class Interaction;
}

namespace kx::common
{

// Lets the user pick one of up to four choices.
class frmOptionPrompt : public QDialog
{
    Q_OBJECT
public:
    // Shows the choices (at most four, in order) with `selected` (1 to 4) preselected. Returns
    // `optionPromptResult`: the position of the choice taken with OK, 0 when the prompt was closed
    // any other way.
    static int ask(Interaction& ui, const QStringList& choices, int selected = 1);

    explicit frmOptionPrompt(QWidget* parent = nullptr);
    int optionPromptResult() const { return m_result; }

    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void okClicked();

    int m_result = 0;
};

} // namespace kx::common
