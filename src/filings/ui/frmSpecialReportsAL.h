#pragma once

#include "filings/alabama_report.h"
#include "filings/ui/pact_window_parts.h"

#include <QDialog>
#include <optional>

class QListWidget;

namespace kx
{
class Session;
}

namespace kx::filings
{

// The Alabama filings: the period, the report type and the state tax codes whose sales are reported;
// "Process File" writes the sales file, the receipts files or the Schedule D files.
class frmSpecialReportsAL : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsAL(Session& session, QWidget* parent = nullptr);

    // The codes of the selected entries, in list order.
    std::vector<int> selectedTaxCodes() const;
    const QString& ryoSelection() const { return m_ryoSelection; }

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOpt = nullptr;
    QAction* mnuClear = nullptr;
    QAction* mnuSelAll = nullptr;
    QAction* mnuDetail = nullptr;

private:
    void run();

    Session& m_session;
    QString m_ryoSelection;
    std::optional<StatusLabel> m_status;
};

} // namespace kx::filings
