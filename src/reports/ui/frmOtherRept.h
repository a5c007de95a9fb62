#pragma once

#include "reports/other_reports.h"

#include <QDialog>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTextEdit;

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

class SelectionScreen;

// "Other Reports": the reports over the posted invoices (sales tax, deposits, cigarette taxes, the
// updated invoice history family, charges), the vendor listing and the user's own report files. The
// user picks one with a radio button (some with a list beside it), may narrow the records on the
// record-selection screen the window holds while it is open, and prints.
class frmOtherRept : public QDialog
{
    Q_OBJECT
public:
    // The record-selection screen opens its pickers and dialogs through `windows`.
    explicit frmOtherRept(Session& session, QWidget* parent = nullptr,
                          const common::WindowRegistry* windows = nullptr);
    ~frmOtherRept() override;

    QGroupBox *Frame1, *Frame2;
    QRadioButton *Option2, *Option1, *Option4, *Option6, *Option14, *Option7, *Option11, *Option13, *Option15;
    QComboBox *Combo1, *Combo3, *Combo2, *Combo11, *Combo4, *Combo5, *cboCustom;
    QCheckBox *Check1, *Check3, *Check4;
    QLabel *Label8, *Label9, *Label10, *lblDesc;
    QTextEdit* txtDesc;
    QPushButton *cmdDataSelect, *cmdPrintRept, *cmdCancel;
    QMenu *mnuFile, *mnuOptions;
    QAction *mnuExit, *mnuSum;

    SelectionScreen* selectionForm() const { return m_selectionForm; }
    // The report control of the window's prints, holding what the last print handed it.
    const report::ReportControl& control() const { return *m_control; }

    void selectRecords();
    void printReport();

private:
    void load();
    void securityCheck();
    bool historyLocked() const;
    OtherReport chosenReport() const;
    OtherReportChoice choice() const;

    Session& m_session;
    const common::WindowRegistry* m_windows;
    SelectionScreen* m_selectionForm = nullptr;
    std::unique_ptr<report::ReportControl> m_control;
    OtherReportLists m_lists;
};

} // namespace kx::reports
