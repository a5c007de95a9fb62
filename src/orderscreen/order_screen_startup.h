#pragma once

#include "orders/lookup_cache.h"
#include "orders/order_context.h"
#include "orders/new_order_screen.h"
#include "orders/order_screen_config.h"
#include "orders/order_screen_services.h"
#include "platform/error.h"
#include "platform/pole_display.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kx
{
class Session;
struct Settings;
} // namespace kx

namespace kx::orderscreen
{

using devices::NotedPoleDisplay;
using devices::PoleDisplay;
using devices::PolePort;

// What start-up and the screen's procedures decide about the order screen's elements, by element
// name (menu entries, buttons, labels, frames). The window applies it; tests read it without one.
// An element not named here keeps its design state.
struct OrderScreenLayout {
    QString caption = QStringLiteral("Order Entry");
    QHash<QString, bool> enabled;
    QHash<QString, bool> checked;
    QHash<QString, bool> visible;
    QHash<QString, QString> captions;
    // Line grid: column 4's width (0 = as designed), the hidden columns, only prices editable, colour.
    int descriptionColumnWidth = 0;
    QSet<int> hiddenColumns;
    bool gridPricesOnly = false;
    QString gridColour; // "#rrggbb", empty = as designed
    bool idleTimerOn = false;

    void enable(const QString& name, bool on) { enabled.insert(name, on); }
    void check(const QString& name, bool on) { checked.insert(name, on); }
    void show(const QString& name, bool on) { visible.insert(name, on); }
    bool isEnabled(const QString& name) const;
    bool isChecked(const QString& name) const;
    bool isVisible(const QString& name) const;
};

// The window as designed, before start-up changes anything.
OrderScreenLayout designLayout();

// The check marks that show the order's display choices (OrderDisplay): the views, the sorts, the
// price prompt, the automatic scan, the description search, the last price calculation, the previews
// and the balance print. Their state is the display's, never the layout's.
bool isDisplayMark(const QString& name);
bool displayMark(const orders::OrderDisplay& display, const QString& name);
void setDisplayMark(orders::OrderDisplay& display, const QString& name, bool on);

// The order header's labels from what the new-order or recall rules worked out: the customer block,
// the pricing basis, the salesperson, the order type, the minimum price and the balance print choice.
void showOrderHeader(OrderScreenLayout& layout, orders::OrderDisplay& display, const orders::NewOrderScreen& shown);
// The customer's open receivable balance beside "AR BAL".
void showReceivableBalance(OrderScreenLayout& layout, Currency balance);

// The screen half of the reset to "no order": labels emptied, the order's menus disabled, all lines
// shown.
void showNoOrder(OrderScreenLayout& layout, orders::OrderDisplay& display, const Settings& s);

// What the main menu's opener sets before it shows the screen.
void applyMainMenuOpener(OrderScreenLayout& layout, orders::OrderDisplay& display, const Settings& s);

// "Timeout Clock: 3:30 / 15:00".
QString idleClockText(int idleMinutes, int idleSeconds, int timeoutMinutes);

// ---- Devices and services start-up calls, injected so that tests replace them.

// Which port start-up opens: the workstation's pole-display setting (its first character is the port
// number, 13 when it is no digit), else the handheld port when "poledisplay.inf" is in the current
// folder, else none.
std::optional<PolePort> poleDisplayPort(const Settings& s, const QString& currentFolder);

struct OrderScreenServices {
    PoleDisplay& poleDisplay;
    orders::OrderPrinterSetup& printers;
    orders::EInvoicePreparation& eInvoice;
};

// ---- Start-up

// What start-up leaves for the window besides the context it fills.
struct OrderScreenStart {
    orders::OrderScreenConfig config;
    OrderScreenLayout layout = designLayout();
    std::optional<orders::LookupCache> lookups;
    bool printerTest = false; // False: the window closes once it has been shown
    int failedStep = 0;       // 0 when every step ran
};

// The order screen's start-up: its 48 steps in order, filling the context, the configuration, the
// layout and the lookup sets and opening the pole-display port. A failing step shows the error's
// description titled with its number and ends start-up; after step 38 the permissions are still
// applied.
OrderScreenStart startOrderScreen(Session& session, orders::OrderContext& context,
                                  const QString& currentFolder, OrderScreenServices services);

} // namespace kx::orderscreen
