#pragma once

#include <QWidget>

namespace kx::customers
{

class CustMain;

// The customer screen's "Billing/Delivery Information" page: terms and tax codes, the route and
// stop, pricing, invoice format and the other billing and delivery fields. The screen keeps the
// pointers to its widgets.
class CustMainBillingPage : public QWidget
{
public:
    CustMainBillingPage(CustMain& screen, QWidget* parent);
    void build();

private:
    CustMain& m_screen;
};

} // namespace kx::customers
