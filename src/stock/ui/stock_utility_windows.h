#pragma once

#include "stock/stamped_restore.h"
#include "stock/stock_utilities.h"

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::stock
{

// "Purge Item Tracking History": the posted lines of one item, of one customer or all, purged all
// or as selected, each statement logged first.
class itemHistoryPurge : public QDialog
{
    Q_OBJECT
public:
    itemHistoryPurge(Session& session, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr; // "Item Number:"
    QLineEdit* Text2 = nullptr; // "Customer Number:"
    QPushButton* cmdGo = nullptr;
    QLabel* lblItem = nullptr;
    QLabel* lblCustomer = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* cmdPurgeAll = nullptr;
    QPushButton* cmdPurgeSelected = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void go();
    void showLines();
    void purgeSelected();
    void purgeEverything();
    void log(const QString& statement);

    Session& m_session;
    std::optional<PurgeSelection> m_selection; // what the last GO listed
    std::vector<TrackingLine> m_lines;
};

// "Resequence Inventory" and "Set Sort Numbers": every item numbered anew under sole use.
class SortNumbersWindow : public QDialog
{
    Q_OBJECT
public:
    QLabel* lblItem = nullptr;    // "Processing Item ..."
    QLabel* lblRecords = nullptr; // "Records processed ..."

protected:
    SortNumbersWindow(Session& session, QWidget* parent) : QDialog(parent), m_session(session) {}
    // Runs the renumbering with the database to this workstation alone; true when it ran.
    bool run(SortKey key, const QString& completeTitle);
    void addStatusLines(class QVBoxLayout* outer);

    Session& m_session;
};

class frmReseq : public SortNumbersWindow
{
    Q_OBJECT
public:
    frmReseq(Session& session, QWidget* parent = nullptr);
    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;
};

class frmResort : public SortNumbersWindow
{
    Q_OBJECT
public:
    frmResort(Session& session, QWidget* parent = nullptr);
    std::array<QRadioButton*, 7> Option1{}; // the seven keys, in SortKey order from 1
    QPushButton* cmdContinue = nullptr;
    QPushButton* cmdExit = nullptr;
    SortKey chosen() const;
};

// "Stamped Inventory Maintenance": the stamped stock of each item per state.
class stampedInventory : public QDialog
{
    Q_OBJECT
public:
    stampedInventory(Session& session, QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr; // "State =", item data the tax code (0: all states)
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdAdjust = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdList = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdExit = nullptr;
    QGroupBox* Frame2 = nullptr; // the entry panel
    QLabel* lblPrompt = nullptr;
    QLabel* lblItem = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void reject() override; // Esc: "Reset" while adjusting, else "E&xit"

private:
    void loadData();
    void add();
    void adjust();
    void ok();
    void deleteItem();
    void list();
    void closePanel();
    std::optional<std::int32_t> chosenState() const;

    Session& m_session;
    std::vector<StampedRow> m_rows;
    bool m_adding = false;
    bool m_escapeResets = false;
    std::int32_t m_item = 0;
};

// "Restore Backup MSA Inventory": stock back from a manufacturer run's listing of the data folder.
class quarterRestore : public QDialog
{
    Q_OBJECT
public:
    quarterRestore(Session& session, QWidget* parent = nullptr);

    QListWidget* File1 = nullptr;
    std::array<QRadioButton*, 5> optKind{};   // the file kinds, in restoreKinds() order
    std::array<QRadioButton*, 3> optTarget{}; // "Quarter Ending", "Counted", "Current On Hand"
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdEnable = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void listFiles();
    std::optional<QString> chosenFile();
    void process();
    void view();
    int kindIndex() const;

    Session& m_session;
};

} // namespace kx::stock
