#pragma once

#include "app/distributor.h"
#include "app/menu_state.h"
#include "common/ui/window_registry.h"
#include "session/session.h"

#include <QMainWindow>
#include <QSet>

#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QAction;

namespace kx::common {
class SoundPlayer;
}

namespace kx::app {

// The program's first window. Its construction runs start-up; afterwards it dispatches its main
// buttons and menu entries to the other windows.
class MainMenu : public QMainWindow {
    Q_OBJECT
public:
    using WindowRegistrations = std::function<void(common::WindowRegistry&)>;
    // `moreWindows` registers windows beside those of the areas the main menu asks itself (a test
    // adds windows of its own).
    MainMenu(Session& session, const QString& workingFolder, QWidget* parent = nullptr,
             const WindowRegistrations& moreWindows = {});
    ~MainMenu() override;

    const MenuState& startupState() const { return m_state; }
    // The warning tone, when option 5 switches sound on; null otherwise.
    common::SoundPlayer* soundPlayer() const { return m_soundPlayer.get(); }
    Session& session() { return m_session; }
    // The distributor block (name, address lines, city line, phone, logo) from a distributor row.
    void showDistributorBlock(const DistributorRow& row);
    QAction* entry(const QString& name) const;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QFrame* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;

private:
    void buildControls();
    void buildMenus();
    void applyState();
    void connectHandlers();
    // Connects a menu entry or a button to what it does, trapping its failures, and notes it as wired.
    void wire(QObject* element, std::function<void()> body);
    // Every entry and button that nothing was wired to is disabled, so none is silently dead.
    void disableUnwired();
    // The daily-update test every main button runs first.
    bool passesUpdateTest();
    void afterWindow(common::AfterWindow what);
    // "Special Reporting": the chooser when it is on, then the window of the report family.
    void specialReporting();

    // Starts an update package; the program closes when one was started so its files can be replaced.
    void closeAfter(bool started);

    Session& m_session;
    MenuState m_state;
    // The windows the areas registered; kept for the main window's life, since handlers that open
    // further windows look them up here.
    common::WindowRegistry m_windows;
    QSet<QString> m_wired; // names of the entries and buttons that open or run something
    std::unique_ptr<common::SoundPlayer> m_soundPlayer;
};

} // namespace kx::app
