#pragma once

#include "reports/report_definitions.h"
#include "session/session.h"

#include <QDialog>
#include <set>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx::reports
{

// "Customized Report Definitions": the report versions of one report type at a time, changed and
// deleted in the grid, added below it. The grid follows the type list only on "Refresh", and "Add"
// adds to the type the grid shows.
class customReports : public QDialog
{
    Q_OBJECT
public:
    explicit customReports(Session& session, QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr;
    QPushButton* Command2 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QPushButton *Command3 = nullptr, *Command1 = nullptr;

    // The type whose rows the grid shows; -1 when none is shown.
    int shownType() const { return m_shownType; }
    void refreshData();

private:
    void reread();
    void add();
    void cellChanged(int row, int column);
    void removeSelected(const std::set<int>& rows);

    Session& m_session;
    int m_shownType = -1;
    std::vector<ReportDefinition> m_rows; // one per grid row, as read
    bool m_filling = false;
};

// "Buyers Guide Report Definitions": every buyer's guide version in a grid, changed, deleted and added
// in place (a row typed into the last, empty line is added).
class buyersGuideReports : public QDialog
{
    Q_OBJECT
public:
    explicit buyersGuideReports(Session& session, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void reread();
    void cellChanged(int row, int column);
    void removeSelected(const std::set<int>& rows);

    Session& m_session;
    std::vector<BuyersGuideDefinition> m_rows;
    bool m_filling = false;
};

} // namespace kx::reports
