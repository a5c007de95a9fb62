#pragma once

#include "receivables/manual_invoices.h"
#include "receivables/receivables.h"
#include "session/session.h"

#include <QDialog>

class QAction;
class QFrame;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace kx::receivables
{

// "Manual AR Entry": open invoices entered by hand for a customer found by name, each an invoice item
// with its journal row under a new entry number. It also prints and clears the journal's manual
// entries.
class manualAR : public QDialog
{
    Q_OBJECT
public:
    explicit manualAR(Session& session, QWidget* parent = nullptr);

    void findByName();
    void addInvoice();
    void cancel();
    void report();
    void clear();
    const ManualEntryState& state() const { return m_state; }
    // Esc is the Cancel button's: it resets the entry and leaves the window open ("E&xit" closes it).
    void reject() override { cancel(); }

    QMenuBar* menuBar = nullptr;
    QAction *mnuExit = nullptr, *mnuName = nullptr, *mnuReset = nullptr, *mnuRef = nullptr,
            *mnuDelete = nullptr, *mnuReport = nullptr, *mnuClear = nullptr;
    QFrame *Frame1 = nullptr, *Frame4 = nullptr;
    QLineEdit* Text5[5] = {};
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void reset();
    void showFrames(bool on);
    void showCustomer(std::int32_t number);

    Session& m_session;
    ManualEntryState m_state;
    std::optional<AccountCustomer> m_customer;
};

} // namespace kx::receivables
