#pragma once

#include "stock/stock_utilities.h"

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

class QLabel;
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

} // namespace kx::stock
