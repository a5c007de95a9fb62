#pragma once

#include "session/session.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::receivables
{

// "Process Finance Charges": the rate, the last run and today; OK charges every customer with finance
// charges on. The window stays open after a run; a second OK reads the last run afresh.
class financeCharges : public QDialog
{
    Q_OBJECT
public:
    financeCharges(Session& session, QWidget* parent = nullptr);
    void run();

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QFrame* Frame2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void showLastRun();
    QString financePath() const;
    Session& m_session;
};

// "Finance Charge Override": a new accumulated finance charge for the receivables screen's customer.
struct OverrideInput {
    std::int32_t customer = 0;
    Currency current; // as the screen shows it
};
class financeChargeOverride : public QDialog
{
    Q_OBJECT
public:
    financeChargeOverride(Session& session, const OverrideInput& input, QWidget* parent = nullptr);
    // The new figure once stored; nothing when the window was left without one.
    static std::optional<Currency> ask(Session& session, const OverrideInput& input,
                                       QWidget* parent = nullptr);
    void ok();

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    std::optional<Currency> stored;

private:
    Session& m_session;
    OverrideInput m_in;
};

} // namespace kx::receivables
