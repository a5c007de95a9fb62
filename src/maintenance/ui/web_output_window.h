#pragma once

#include "maintenance/web_update.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
}

namespace kx::maintenance
{

// "Create Special Output Files": the web update's items file of the chosen sales categories and, when
// asked, its customers file, written into the web update folder.
class frmSpecialOutput : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialOutput(Session& session, QWidget* parent = nullptr);

    const std::optional<WebUpdateResult>& lastRun() const { return m_last; }

    QListWidget* List1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void run();

    Session& m_session;
    std::optional<WebUpdateResult> m_last;
};

} // namespace kx::maintenance
