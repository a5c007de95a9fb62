#pragma once

#include "common/date_prompts.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Interaction;
}

namespace kx::common
{

// Asks for a starting and an ending date, with the salesperson, vendor and customer lists, the
// "ALL DATES" switch or the sort choice that the opener shows.
class dateRangeSelect : public QDialog
{
    Q_OBJECT
public:
    // The answer of the mode that the request's `fromWhere` names; nullopt when the prompt was
    // cancelled or closed, or when `fromWhere` names no opener.
    static std::optional<DateRangeAnswer> ask(Interaction& ui, const DateRangeRequest& request);

    explicit dateRangeSelect(Interaction& ui, QWidget* parent = nullptr);
    // Caption, dates, lists, note and choices as the request gives them.
    void setUp(const DateRangeRequest& request);
    const std::optional<DateRangeAnswer>& answer() const { return m_answer; }

    QString fromWhere;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* Combo3 = nullptr;
    QFrame* Frame4 = nullptr;
    QLabel* Label7 = nullptr;
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label6 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void okClicked();

    Interaction& m_ui;
    std::optional<DateRangeAnswer> m_answer;
};

} // namespace kx::common
