#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::accounting
{

// "Payment Journal History": the journal entries of a date range through one of four versions, the
// last for the receivables screen's customer alone. Stays open after each print until Cancel.
class pjrnlhistory : public QDialog
{
    Q_OBJECT
public:
    // currentCustomer: the customer the receivables screen shows.
    pjrnlhistory(Session& session, std::int32_t currentCustomer, QWidget* parent = nullptr);

    QLineEdit *Text2 = nullptr, *Text3 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void ok();

    Session& m_session;
    std::int32_t m_customer;
};

} // namespace kx::accounting
