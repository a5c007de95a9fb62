#pragma once

#include "orders/new_order.h"
#include "session/session.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kx::common
{
class WindowRegistry;
}

namespace kx::orders
{

class LookupCache;
struct OrderContext;
struct OrderScreenConfig;

// "New Order: Customer Selection": the clerk finds the customer in the list of active customers or
// by typing a number (or lookup code or phone), chooses order type, salesperson, pricing basis and
// minimum-price basis, and OK runs the new-order rules. The dialog stays with its opener between
// orders, so its lists and choices are kept until the next one.
class OrderLookup : public QDialog
{
    Q_OBJECT
    // The route confirmation window reads the customer's route here and leaves the chosen one.
    Q_PROPERTY(QString strRouteConfirm MEMBER strRouteConfirm)
public:
    explicit OrderLookup(Session& session, QWidget* parent = nullptr);

    // One showing: the pricing buttons and the mode are prepared from the configuration and the
    // settings, the list is loaded afresh, and the dialog is shown modally. Returns the open order
    // chosen instead, the order created, or nothing (Cancel, or a rule refused the order). The
    // context is only read; the opener applies the answer (applyCreated).
    std::optional<NewOrderResult> run(const OrderContext& context, const OrderScreenConfig& config,
                                      const LookupCache& cache, const common::WindowRegistry* registry);

    bool aLookup = true; // list mode; false: entry mode
    QString strRouteConfirm;

    QGroupBox* Frame3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QListWidget* DBList1 = nullptr;
    QLabel* Label9 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label10 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr;
    QLabel *Label6 = nullptr, *Label7 = nullptr, *Label11 = nullptr, *Label12 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QComboBox* Combo2 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QComboBox* Combo3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void prepare(const OrderScreenConfig& config);
    void activate();
    void listMode();
    void entryMode();
    void switchMode();
    void loadCustList();
    void showCustomerInfo();
    void checkMinimumPricing();
    void okClicked();
    void startNewOrder();
    void pressKey(int key);
    PricingButton pricingButton() const;
    void setPricingButton(PricingButton button);

    Session& m_session;
    const OrderContext* m_context = nullptr;
    const OrderScreenConfig* m_config = nullptr;
    const LookupCache* m_cache = nullptr;
    const common::WindowRegistry* m_registry = nullptr;
    std::vector<db::Row> m_customers;
    std::optional<std::size_t> m_shown; // the customer the panel shows
    bool m_minimumPrompted = false;
    bool m_minimumOffered = false;
    std::optional<NewOrderResult> m_result;
};

// What a window that starts orders lends the dialog when it opens it through the window registry
// under "OrderLookup": the order screen implements it, and is handed the dialog's answer.
class NewOrderHost
{
public:
    virtual ~NewOrderHost() = default;
    virtual const OrderContext& orderContext() const = 0;
    virtual const OrderScreenConfig& orderScreenConfig() const = 0;
    virtual const LookupCache& lookupCache() const = 0;
    virtual void newOrderAnswered(const std::optional<NewOrderResult>& answer) = 0;
};

// Registers "OrderLookup". Its handler runs the dialog over a parent that is a NewOrderHost (the
// dialog is kept as the parent's child between orders); over any other parent it does nothing.
void registerOrderLookup(common::WindowRegistry& registry);

} // namespace kx::orders
