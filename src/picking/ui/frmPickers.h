#pragma once

#include "picking/pickers.h"

#include <QDialog>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::picking
{

// "Picker Information": the pickers of the picker log database, the picking errors of a posted
// invoice, and the pick-error report for a date range.
class frmPickers : public QDialog
{
public:
    frmPickers(Session& session, QWidget* parent = nullptr);
    ~frmPickers() override;

    void go();
    void update();
    void cancelEntry();
    void showMaintenance(bool on);
    void errorReport();
    // The grid written back to pickers, in one transaction.
    void savePickers();

    QGroupBox* FrameErrors = nullptr;
    QRadioButton* OptionInvoice = nullptr;
    QRadioButton* OptionOrder = nullptr;
    QLineEdit* Text1 = nullptr; // the number
    QPushButton* cmdGo = nullptr;
    QGroupBox* FrameEntry = nullptr;
    QLabel* Info[3] = {};
    QLineEdit* Text2 = nullptr; // "Picking Errors:"
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* FramePickers = nullptr;
    QTableWidget* Grid = nullptr; // "Number ", "Name"; the last row takes a new picker
    QAction* mnuPickers = nullptr;
    QAction* mnuErrors = nullptr;
    QAction* mnuReport = nullptr;

private:
    void loadPickers();

    Session& m_session;
    std::unique_ptr<db::Database> m_log;
    std::optional<PickLogEntry> m_entry;
};

} // namespace kx::picking
