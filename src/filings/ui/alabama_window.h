#pragma once

#include "filings/alabama_report.h"
#include "filings/ui/pact_window_parts.h"

class QListWidget;

namespace kx::filings
{

// The Alabama filings: the period, the report type and the state tax codes whose sales are reported;
// "Process File" writes the sales file, the receipts files or the Schedule D files.
class frmSpecialReportsAL : public pact::StateReportWindow
{
    Q_OBJECT
public:
    explicit frmSpecialReportsAL(Session& session, QWidget* parent = nullptr);

    // The codes of the selected entries, in list order.
    std::vector<int> selectedTaxCodes() const;
    const QString& ryoSelection() const { return m_ryoSelection; }

    QLabel* Label3 = nullptr;
    QListWidget* List1 = nullptr;
    QAction* mnuClear = nullptr;
    QAction* mnuSelAll = nullptr;

private:
    void run() override;

    QString m_ryoSelection;
};

} // namespace kx::filings
