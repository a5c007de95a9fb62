#pragma once

#include "admin/option_editor.h"
#include "session/session.h"

#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

namespace kx::admin
{

// "Options": the company's settings row and its numbered option rows in the main database. Fields
// are stored when the window closes, grid cells as they are edited; there is no cancel.
class frmOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmOptions(Session& session, QWidget* parent = nullptr);
    ~frmOptions() override;

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr, *Text10 = nullptr,
              *Text11 = nullptr, *Text12 = nullptr, *Text13 = nullptr, *Text14 = nullptr, *Text15 = nullptr,
              *Text16 = nullptr, *Text17 = nullptr, *Text18 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QCheckBox *PageBreak = nullptr, *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr,
              *Check4 = nullptr, *Check5 = nullptr, *Check6 = nullptr, *Check7 = nullptr, *Check8 = nullptr,
              *Check9 = nullptr, *Check10 = nullptr, *Check11 = nullptr;
    QLabel *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr;
    QGroupBox *Frame2 = nullptr, *Frame5 = nullptr, *Frame6 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* lblExtra = nullptr;   // the caption of File1
    QListWidget* File1 = nullptr; // the data folder's flag files
    QMenuBar* menuBar = nullptr;
    QAction *mnuCheckLocked = nullptr, *mnuOptionsList = nullptr, *mnuCounters = nullptr, *mnuCost = nullptr,
            *mnuExtra = nullptr;
    QAction* mnuInstallationCodes = nullptr; // a super administrator's, when signed on

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Binding;
    void build();
    void load();
    void store();
    void activated();
    void applyLock();
    void refreshOptions();
    OptionView view() const;
    OptionRow gridRow(int row) const;
    void cellChanged(QTableWidgetItem* item);
    void deleteCurrentRow();
    void printOptionsList();
    void selectDefinitions();
    void refreshFlagFiles();
    void switchFlagFile(QListWidgetItem* item);
    void restoreDefaults();
    void changeInstallationCode();
    void trapped(const std::function<void()>& body);

    Session& m_session;
    std::vector<Binding> m_bindings;
    bool m_loaded = false;
    bool m_stored = false;
    bool m_loadingGrid = false;
};

} // namespace kx::admin
