#pragma once

#include <QWidget>

namespace kx::items
{

class InvMaint;

// The item screen's "Pricing and Promotional" page: the pricing, markup, cigarette, promotion, price
// formula and NACS frames. The screen keeps the record, its bindings and the pointers to the page's
// widgets; the pricing rules are the screen's (item_pricing_page.cpp).
class InvMaintPricingPage : public QWidget
{
public:
    explicit InvMaintPricingPage(InvMaint& screen);
    // Makes the page's frames (children of the screen until the page's grid takes them).
    void build();
    void cigGroupChanged();

private:
    InvMaint& m_screen;
};

} // namespace kx::items
