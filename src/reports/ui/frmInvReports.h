#pragma once

#include "reports/inventory_reports.h"
#include "reports/report_definitions.h"

#include <QDialog>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
namespace common
{
class WindowRegistry;
}
namespace report
{
class ReportControl;
}
} // namespace kx

namespace kx::reports
{

class frmDataSel;
class frmDataSel_new;
class SelectionScreen;

// "Inventory Reports": one option button per report, with the lists and boxes beside it; "Select
// Records" narrows the records through the record-selection screen the window keeps while it is
// open, and "&Print Report" prints the chosen report through the inventory print.
class frmInvReports : public QDialog
{
    Q_OBJECT
public:
    frmInvReports(Session& session, QWidget* parent = nullptr,
                  const common::WindowRegistry* windows = nullptr);
    ~frmInvReports() override;

    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option6, *Option7, *Option8, *Option9, *Option11,
        *Option12, *Option13, *Option15, *Option16, *Option17;
    QComboBox *Combo1, *Combo2, *Combo3, *Combo5, *Combo6, *Combo7, *Combo8, *Combo9, *Combo10, *Combo11,
        *cboIRank, *cboCustom;
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6;
    QLabel* Label10;
    QPlainTextEdit* txtDesc;
    QPushButton *cmdSelectRecd, *cmdPrintRept, *cmdCancel;
    QAction* mnuExit;
    QGroupBox* Frame2; // "Building Buyers Guide Records ...."

    // The record-selection screen in use: the old one when the data folder asks for it.
    frmDataSel* classicScreen() const { return m_classic; }
    frmDataSel_new* newerScreen() const { return m_newer; }
    const report::ReportControl& CrystalReport1() const { return *m_control; }
    // The screen's choices as the print reads them.
    InventoryScreenValues screenValues() const;

    void selectRecords();
    void printReport();

private:
    void fillLists();
    void connectControls();
    void optionChosen(QRadioButton* option);
    // Finds the report row by title and empties the box when there is none.
    std::optional<BuiltInReport> findDescription(const QString& title);
    void showDescriptionOf(const QString& title);
    void selectOption(QRadioButton* option);

    Session& m_session;
    const common::WindowRegistry* m_windows;
    frmDataSel* m_classic = nullptr;
    frmDataSel_new* m_newer = nullptr;
    std::unique_ptr<report::ReportControl> m_control;
    InventoryReportLists m_lists;
    QString m_descriptionFile; // File_Name of the report row the description was last found in
};

} // namespace kx::reports
