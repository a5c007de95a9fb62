#pragma once

#include "reports/quick_select.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
}

namespace kx::reports
{

// "Record Selection": narrows an item list or an order report by sales category, price class, vendor,
// salesman and description, with the options of one opener. The opener names itself in `fromWhere`
// and shows its frames (showFramesOf does it as each opener does); OK answers the mode's typed
// selection. There is no Cancel: a window closed otherwise answers nothing.
class QuickSelect : public QDialog
{
    Q_OBJECT
public:
    explicit QuickSelect(Session& session, QWidget* parent = nullptr);

    QString fromWhere;

    QComboBox *Combo1, *Combo2, *Combo3, *Combo5, *Combo4, *Combo6;
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6;
    QLineEdit *Text2, *Text1;
    QLabel *Label1_1, *Label1_9, *Label2, *Label3;
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6;
    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5;
    QPushButton* Command1 = nullptr;

    // Makes visible what the opener of that mode shows before it opens the window.
    void showFramesOf(QuickSelectMode mode);
    // The answer of OK; nullopt until OK is pressed.
    const std::optional<QuickSelection>& result() const { return m_result; }
    // Shows the window modally for its opener and answers what OK handed back.
    std::optional<QuickSelection> run(const QString& mode);

private:
    void ok();
    QuickSelectChoice choice() const;

    Session& m_session;
    std::optional<QuickSelection> m_result;
};

} // namespace kx::reports
