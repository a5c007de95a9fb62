#pragma once

#include "receivables/history.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kx::receivables
{

// The read-only history windows the screen fills before it shows them: AR_PaymentHistory,
// AR_InvoiceHistory and AR_LineItemHistory, each a heading over one grid (the window's name is its
// object name).
class HistoryWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Kind { PaymentHistory, InvoiceHistory, LineItemHistory };
    HistoryWindow(Kind kind, const QString& heading, const HistoryTable& rows, QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;
};

// "Deleted Payment / Adjustment History": the customer's deleted entries above; the history of each
// one the user moves to below.
class AR_PaymentHistoryDeleted : public QDialog
{
    Q_OBJECT
public:
    using Details = std::function<HistoryTable(std::int32_t pNumber)>;
    AR_PaymentHistoryDeleted(const HistoryTable& deleted, Details details, QWidget* parent = nullptr);

    QTableWidget *DBGrid2 = nullptr, *DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void rowChanged(int row);

    std::vector<std::int32_t> m_keys;
    Details m_details;
};

} // namespace kx::receivables
