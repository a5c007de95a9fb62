#pragma once

#include "app/self_update.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx::app
{

// "Update to Latest Remote Version": where the update package should unpack to. OK puts the
// destination on the clipboard so that the user can paste it into the package's own dialog; Cancel
// and the close box give up.
class vistaSelect : public QDialog
{
    Q_OBJECT
public:
    vistaSelect(const UpdatePromptSetup& setup, QWidget* parent = nullptr);
    const UpdatePromptResult& result() const { return m_result; }

    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void accepted();
    bool eventFilter(QObject* watched, QEvent* event) override;

    UpdatePromptResult m_result;
};

// Shows the prompt modal through the session's Interaction and gives its answer.
UpdatePromptResult showUpdatePrompt(QWidget* parent, Session& session, const UpdatePromptSetup& setup);

} // namespace kx::app
