#pragma once

#include "items/item_pricing.h"
#include "pricing/price_pad.h"

#include <QDialog>
#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Item Pricing", the older pad: the ADJ cost and four prices from the net cost, the freight and
// percentages; the ticked results go back to the item screen, or all are stored as its future price.
// The ticks go back as the item screen's padString however the pad closes.
class padPricing : public QDialog
{
    Q_OBJECT
public:
    padPricing(Session& session, const items::PadPricingInput& input, QWidget* parent = nullptr);
    static std::optional<items::PadPricingResult> run(QWidget* parent, Session& session,
                                                      const items::PadPricingInput& input);
    // What it answers as it closes (the ticks as they are at that moment).
    items::PadPricingResult result() const;

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    std::array<QLabel*, 5> Label3{}; // ADJ cost, prices 1 to 4
    QLabel *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QCheckBox *Check1 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr, *Check6 = nullptr,
              *Check7 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QAction *mnuApplyPricing = nullptr, *mnuFuture = nullptr;

private:
    std::array<QLineEdit*, 7> boxes() const;
    std::array<QCheckBox*, 6> checks() const;
    void refresh();
    void apply();
    void addFuture();

    Session& m_session;
    items::PadPricingInput m_in;
    std::optional<PadFigures> m_figures; // of the last Refresh
    std::array<std::optional<double>, 6> m_applied;
    std::optional<QDate> m_stored;
};

} // namespace kx::pricing
