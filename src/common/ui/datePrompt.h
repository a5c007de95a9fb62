#pragma once

#include "common/date_prompts.h"

#include <QDialog>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::common
{

// Asks for the cut-off date of a purge or of the future-price update.
class datePrompt : public QDialog
{
    Q_OBJECT
public:
    // nullopt when the prompt was cancelled or closed.
    static std::optional<CutoffDate> ask(Interaction& ui, const CutoffRequest& request);

    explicit datePrompt(Interaction& ui, QWidget* parent = nullptr);
    const std::optional<CutoffDate>& answer() const { return m_answer; }

    QString fromWhere;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void okClicked();

    Interaction& m_ui;
    std::optional<CutoffDate> m_answer;
};

} // namespace kx::common
