#pragma once

#include "customers/customer_reports.h"

#include <QDialog>
#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace kx
{
class Session;
}
namespace kx::common
{
class WindowRegistry;
}
namespace kx::reports
{
class frmDataSel;
class frmDataSel_new;
class SelectionScreen;
} // namespace kx::reports

namespace kx::customers
{

// "Customer Reports": the user picks a report with a radio button (and a type beside it), may narrow
// the records through the record-selection screen, and prints through the report layer.
class frmCustRept : public QDialog
{
    Q_OBJECT
public:
    // The record-selection screens open their pickers and dialogs through `windows`.
    explicit frmCustRept(Session& session, QWidget* parent = nullptr,
                         const common::WindowRegistry* windows = nullptr);
    ~frmCustRept() override;

    QGroupBox* OptionFrame = nullptr;
    std::array<QRadioButton*, 13> Option{}; // Option[1] .. Option[12]
    QComboBox *cboList, *Combo2, *Combo3, *Combo1, *Combo4, *cboRank, *cboCustom;
    QCheckBox *Check1, *Check2, *Check3;
    QLineEdit* Text1 = nullptr;
    QLabel* Label8 = nullptr;
    QTextEdit* txtDesc = nullptr;
    QPushButton *cmdDataSelect, *cmdPrintReport, *cmdCancel;
    QAction* mnuExit = nullptr;

    reports::frmDataSel* classicScreen() const { return m_classic; }
    reports::frmDataSel_new* newerScreen() const { return m_newer; }
    const QString& reportFile() const { return m_reportFile; }

    void selectRecords();
    void printReport();

private:
    struct ListRow {
        QString title, file, description;
    };
    void open();
    void optionClicked(int n);
    void showDescription(const QString& text);
    bool positionByTitle(const QString& title);
    void showCurrentDescription();
    CustomerReport chosenReport() const;

    Session& m_session;
    const common::WindowRegistry* m_windows;
    reports::frmDataSel* m_classic = nullptr;
    reports::frmDataSel_new* m_newer = nullptr;
    QString m_reportFile;
    std::vector<ListRow> m_list; // the report list (Data1)
    int m_current = -1;          // Data1's current row
    std::array<QString, 25> m_customFiles;
    std::array<QString, 13> m_categoryDescriptions;
};

} // namespace kx::customers
