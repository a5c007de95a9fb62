#pragma once

#include "session/session.h"

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kx::customers
{

// "Customer Information": one customer's contact and licence data, credit limit and open balance
// aged into five buckets. Read-only. `fromWhere` is "ORDERS" (order entry) or "AR" (receivables);
// any other opener sees no balance.
class custInfo : public QDialog
{
    Q_OBJECT
public:
    custInfo(Session& session, long cNumber, const QString& fromWhere, QWidget* parent = nullptr);

    // The activation steps: the customer and its sums read afresh.
    void refresh();

    std::array<QLineEdit*, 12> Text1{};
    QPlainTextEdit* Text4 = nullptr;
    QLineEdit *Text2 = nullptr, *Text3 = nullptr;
    std::array<QLabel*, 5> Label9{}, Label8{};
    QLabel* Label10 = nullptr;
    QFrame* Shape2 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    void build();

    Session& m_session;
    long m_number;
    QString m_fromWhere;
};

// Shows the pop-up for a customer over its opener.
void showCustomerInformation(QWidget* parent, Session& session, long cNumber, const QString& fromWhere);

} // namespace kx::customers
