#pragma once

#include "items/item_pricing.h"
#include "pricing/future_prices.h"

#include <QDialog>
#include <array>
#include <optional>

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

// "Inventory Future Pricing": the item's future price, added with the remembered effective date,
// edited while pending, deleted, or reset to pending once implemented. Leaving it (by "Exit" or the
// close box) checks the fields and stores them.
class invFuture : public QDialog
{
    Q_OBJECT
public:
    invFuture(Session& session, const items::InvFutureInput& input, QWidget* parent = nullptr);
    static std::optional<items::InvFutureResult> run(QWidget* parent, Session& session,
                                                     const items::InvFutureInput& input);
    const items::InvFutureResult& result() const { return m_result; }

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtDate = nullptr;
    // By futureFields: txtPrice1 .. txtPrice6, txtBaseCost, txtNetCost, txtMfgCost, txtRetail1 .. 3.
    std::array<QLineEdit*, 12> money{};
    QLabel *Label2 = nullptr, *Label3 = nullptr;
    QPushButton *cmdAddNew = nullptr, *cmdDelete = nullptr, *cmdReset = nullptr, *Command1 = nullptr;
    bool pricingRecordExists = false;

protected:
    void done(int r) override;

private:
    void reload();
    void addPricing();
    void deletePricing();
    void resetPricing();
    bool exitChecks();

    Session& m_session;
    items::InvFutureInput m_in;
    items::InvFutureResult m_result;
    bool m_leaving = false;
};

} // namespace kx::pricing
