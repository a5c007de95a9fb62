#pragma once

#include "session/session.h"

#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace kx::receivables
{

// "TRANSFER / CONSOLIDATE ACCOUNTS RECEIVABLE": moves every receivable row of the receivables screen's
// customer to the customer chosen in the list. The window stays open after a move.
class ARLookupXfer : public QDialog
{
    Q_OBJECT
public:
    ARLookupXfer(Session& session, std::int32_t currentCustomer, QWidget* parent = nullptr);
    // Whether a move took place (the screen then shows the source without entries).
    static bool ask(Session& session, std::int32_t currentCustomer, QWidget* parent = nullptr);

    void showCustomerDetails();
    void ok();

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr;
    QListWidget* DBList1 = nullptr;
    QFrame *Frame1 = nullptr, *Frame3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    std::int32_t destinationCustomer = 0;
    bool moved = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void processTransfer();
    Session& m_session;
    std::int32_t m_source;
};

} // namespace kx::receivables
