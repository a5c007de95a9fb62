#pragma once

#include "reportengine/report.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Unfair Trade State Formulas": the unfair-trade parameters of the states that have them, edited in
// place, and the minimum of every such state for a test cost, shown and printed.
class unfairTrade : public QDialog
{
    Q_OBJECT
public:
    explicit unfairTrade(Session& session, QWidget* parent = nullptr);
    ~unfairTrade() override;

    QTableWidget* DBGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    report::ReportControl& CrystalReport1();

private:
    void reload();
    void cellChanged(int row, int column);
    void displayMinimums();
    bool runRecalc();
    void printMinimums();

    Session& m_session;
    std::unique_ptr<report::ReportControl> m_report;
    bool m_filling = false;
};

} // namespace kx::pricing
