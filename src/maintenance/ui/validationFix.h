#pragma once

#include "maintenance/validation_fix.h"

#include <QDialog>
#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kx
{
class Session;
}

namespace kx::maintenance
{

class TableGridModel;

// "Fix Validation Errors Utility": the rows of one of seven tables picked by customer, date, invoice and
// order, edited in place once "Enable Edit" allows it, and the stray invoice or receivable deleted under
// the rules, each deletion written to this opening's log first. "View Logs" shows the logs there are.
class validationFix : public QDialog
{
    Q_OBJECT
public:
    explicit validationFix(Session& session, QWidget* parent = nullptr, QDateTime opened = QDateTime::currentDateTime());
    ~validationFix() override;

    QRadioButton* Option1 = nullptr; // "Invoices"
    QRadioButton* Option2 = nullptr; // "Receivables"
    QRadioButton* Option3 = nullptr; // "Order Header"
    QRadioButton* Option4 = nullptr; // "Item Tracking"
    QRadioButton* Option5 = nullptr; // "Order Deletes"
    QRadioButton* Option6 = nullptr; // "Invoices Updated"
    QRadioButton* Option7 = nullptr; // "Order Detail"
    QLineEdit* Text1 = nullptr;      // "Customer #:"
    QLineEdit* Text2 = nullptr;      // "Date:"
    QLineEdit* Text3 = nullptr;      // "Invoice Number:"
    QLineEdit* Text4 = nullptr;      // "Order Number:"
    QPushButton* Command1 = nullptr; // "Refresh"
    QPushButton* Command2 = nullptr; // "Delete"
    QPushButton* Command3 = nullptr; // "Exit"
    QPushButton* Command4 = nullptr; // "Hide"
    QPushButton* Command5 = nullptr; // "All"
    QTableView* DBGrid1 = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuEn = nullptr;
    QAction* mnuLog = nullptr;
    QAction* mnuDefs = nullptr;
    QAction* mnuInst = nullptr;
    QGroupBox* Frame4 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* Command6 = nullptr; // "View Log"
    QPlainTextEdit* Text5 = nullptr;

    TableGridModel& grid() { return *m_grid; }
    const FixLog& log() const { return m_log; }
    FixTable selectedTable() const;

private:
    void refresh();
    void deleteRow();
    void hideColumns(bool all);
    void viewLog();
    void showBreakingRows();

    Session& m_session;
    FixLog m_log;
    TableGridModel* m_grid = nullptr;
};

} // namespace kx::maintenance
