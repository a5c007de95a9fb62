#pragma once

#include "common/ui/window_registry.h"
#include "data/patch_runner.h"
#include "session/session.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;

namespace kx::app {

// "DATABASE MASTER PATCH ": the support person picks the start patch (the end patch in the DBFIX mode),
// ticks "Auto Run" and presses GO; each step's outcome is listed as it comes and written to the run log.
// The counter and duplicate-user tools and the GL summary reload work on the same database. While the
// window is open it holds the database for its sole use from the first GO or tool on.
class PATCH_MASTER : public QDialog {
    Q_OBJECT
public:
    PATCH_MASTER(Session& session, QWidget* parent = nullptr, const std::vector<data::Patch>* patches = nullptr);
    ~PATCH_MASTER() override;

    data::PatchMaster& master() { return m_master; }

    QMenuBar* menuBar = nullptr;
    QAction* mnuForce = nullptr;
    QAction* mnuReset = nullptr;
    QAction* mnuVerify = nullptr;
    QAction* mnuDB = nullptr;
    QAction* mnuDGL = nullptr;
    QGroupBox* Frame2 = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* List2 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void go();
    void switchDbfix();
    void runTool(const std::function<void()>& tool);
    void enableButtons(bool on);

    Session& m_session;
    data::PatchMaster m_master;
};

// The support utilities' "NEW VERSION PATCH MASTER": the window, with this workstation's own open of the
// main database let go while it is open.
void registerPatchMaster(common::WindowRegistry& registry);

} // namespace kx::app
