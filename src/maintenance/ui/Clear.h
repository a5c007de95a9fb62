#pragma once

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kx
{
class Session;
}
namespace kx::common
{
class WindowRegistry;
}

namespace kx::maintenance
{

// "Clearing/Update Programs": the daily update, with the copy to the alternate server before it, and
// the week, month, year and quarter runs, each in its own window.
class Clear : public QDialog
{
    Q_OBJECT
public:
    Clear(Session& session, const common::WindowRegistry* registry, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QPushButton* Command2 = nullptr; // "&Daily Update"
    QPushButton* Command3 = nullptr; // "&Week-End Update"
    QPushButton* Command4 = nullptr; // "&Month-End Update"
    QPushButton* Command5 = nullptr; // "&Year-End Update"
    QPushButton* Command6 = nullptr; // "&Quarterly Update"
    QPushButton* Command1 = nullptr; // "&Main Menu"
    QAction* mnuFileMenu = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr; // shown while the copy runs

    void disableAll();
    void enableAll();

private:
    void dailyUpdate();
    void openRegistered(const QString& window);

    Session& m_session;
    const common::WindowRegistry* m_registry;
};

} // namespace kx::maintenance
