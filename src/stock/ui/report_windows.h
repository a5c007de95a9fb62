#pragma once

#include "common/ui/window_registry.h"
#include "stock/count_reports.h"

#include <QDialog>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
}

namespace kx::stock
{

// A report entry of a count grid: the options dialog ("CPList" through the registry), then the report
// it chose. unitGrid: the grid in full and broken units, whose valuation and labels keep to their own
// files.
void printCountReport(QWidget* parent, Session& session, const common::WindowRegistry* registry,
                      CountReport report, bool unitGrid);
// A count grid's report entries, each wired to its report; they stay disabled while the options dialog
// is not there, and the exception report also without counted stock (option 204).
struct CountReportEntry {
    QAction* action = nullptr;
    CountReport report;
};
void wireCountReports(QWidget* window, Session& session, const common::WindowRegistry* registry,
                      const std::vector<CountReportEntry>& entries, bool unitGrid);

// "Inventory Rollback Report": a saved weekly or monthly snapshot of the stock, valued at a cost.
class i_rollback : public QDialog
{
    Q_OBJECT
public:
    // fromWhere "2LOC": the two-location report.
    i_rollback(Session& session, const QString& fromWhere, QWidget* parent = nullptr);

    QRadioButton* optWeekly = nullptr;
    QRadioButton* optMonthly = nullptr;
    QComboBox* cboDates = nullptr;
    QComboBox* cboCost = nullptr;
    QRadioButton* optStored = nullptr;
    QRadioButton* optCalculated = nullptr;
    QLineEdit* txtRollBackDate = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void loadDates();
    void print();

    Session& m_session;
    QString m_fromWhere;
    std::vector<QDate> m_dates;
};

// "Inventory Status - Record Selection": the status rows of the chosen items built afresh for this
// workstation, then printed.
class QuickSelectIstatus : public QDialog
{
    Q_OBJECT
public:
    QuickSelectIstatus(Session& session, const QString& statusFile, QWidget* parent = nullptr);

    QGroupBox* Frame4 = nullptr;
    QLineEdit* Text1 = nullptr;            // roll-back date
    QLineEdit* Text2 = nullptr;            // ending date, hidden
    std::array<QRadioButton*, 4> Option{}; // MFG, Net, Base, AVG
    QComboBox* Combo1 = nullptr;           // categories; item data the code, none for all
    QComboBox* Combo2 = nullptr;           // classes
    QComboBox* Combo3 = nullptr;           // vendors
    QGroupBox* Frame1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void ok();

    Session& m_session;
    QString m_statusFile;
};

} // namespace kx::stock
