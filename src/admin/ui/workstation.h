/*
 * Declares a dialog that edits one WorkstationRecord, with its printer slots, paths and flags,
 * beside a grid of numbered options. The widgets are public pointers that start null, while the
 * working state is private. That state keeps the record as it was loaded, and record() gives one
 * of the same type, so the two can be compared with the type's equality operator.
 */
#pragma once

#include "admin/workstation_setup.h"
#include "session/session.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QAction;
class QPushButton;
class QTableWidget;
class QTreeView;
class QFileSystemModel;

namespace kx::admin {

// "Workstation Setup": this workstation's record and options in its control database.
class workstation : public QDialog {
    Q_OBJECT
public:
    explicit workstation(Session& session, QWidget* parent = nullptr);
    ~workstation() override;

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr,
              *Text11 = nullptr, *Text12 = nullptr, *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr,
                *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr, *command1 = nullptr;
    QLabel *Label8 = nullptr, *Label12 = nullptr, *Label13 = nullptr;
    QGroupBox *Frame3 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr;
    QTreeView* Dir1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction *mnuReset = nullptr, *mnuDir = nullptr, *mnuOpt = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void load();
    void loadGrid();
    WorkstationRecord record() const;
    static WorkstationRecord normalized(WorkstationRecord r);
    void store();
    // A slot is a position and a name kept in two parallel arrays of WorkstationRecord, so both
    // boxes of the slot are handed over together.
    void setPrinter(QLineEdit* index, QLineEdit* name);
    void exitWithRestartMessage(bool applyPrinters);
    void trapped(const std::function<void()>& body);

    // Held by reference, so the session must outlive the dialog.
    Session& m_session;
    std::unique_ptr<db::Database> m_control;
    QFileSystemModel* m_dirs = nullptr;
    bool m_loadingGrid = false;
    bool m_loaded = false;
    // Equality is by text, member by member, so "1" and "01" in a number box make two records
    // differ.
    WorkstationRecord m_shown; // what the boxes held when the row was loaded
    bool m_stored = false;
};

} // namespace kx::admin
