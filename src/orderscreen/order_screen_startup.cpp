/*
 * Decides how the order screen looks and what it allows, at start-up and whenever an order is
 * shown or cleared. The results are plain data: an OrderScreenLayout keyed by element name, and
 * the choices and rights in the OrderContext. startOrderScreen() makes one Startup object whose
 * run() walks the numbered steps, and in each step the configuration loader does its part before
 * the screen does. Later steps overwrite the entries of earlier ones, so the step order is part of
 * the result and the permissions come last. A step that throws ends the walk, and what was
 * gathered until then is still returned.
 */
#include "orderscreen/order_screen_startup.h"

#include "admin/permissions.h"
#include "orderscreen/order_screen_menu.h"
#include "platform/files.h"
#include "platform/format.h"
#include "session/session.h"

namespace kx::orderscreen
{

using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

QString name(const char* n)
{
    return QString::fromLatin1(n);
}

} // namespace

// A name without an entry counts as enabled and visible but not checked, so the three readers give
// the usual design state for elements that nothing has set.
bool OrderScreenLayout::isEnabled(const QString& name) const
{
    return enabled.value(name, true);
}
bool OrderScreenLayout::isChecked(const QString& name) const
{
    return checked.value(name, false);
}
bool OrderScreenLayout::isVisible(const QString& name) const
{
    return visible.value(name, true);
}

// Records only where the design differs from the readers' defaults: without these entries mnuOpen
// would read as enabled and the listed labels and frames as visible.
OrderScreenLayout designLayout()
{
    OrderScreenLayout l;
    l.enable(name("mnuOpen"), false);
    // Shown only when start-up or an order asks for them.
    for (const char* hidden : {"Label1_5", "Label9", "lblAutoScan", "lblPricePrompt", "lblMinimum",
                               "lblARCaption", "lblARBalance", "FrameNoChanges", "lblPicklist",
                               "lblConfirmation", "FrameConfirm", "FrameRemote", "lblDebug", "FrameButtons"})
        l.show(name(hidden), false);
    // Column 3 starts hidden; gridColumns() brings it back in exchange for column 4 when
    // useMsaDescription is set.
    l.hiddenColumns.insert(3);
    return l;
}

// This list must agree with displayMark() and setDisplayMark(). permissions() asks here whether a
// check belongs to the display or to the layout, so a mark missing from the list would be set in
// the layout, where displayMark() does not look.
bool isDisplayMark(const QString& n)
{
    static const QStringList marks = {
        name("mnuViewAll"), name("mnuViewC"),   name("mnuViewU"), name("mnuSortLine"),  name("mnuSortCat"),
        name("mnuPPH"),     name("mnuAutoScan"), name("mnuForce"), name("mnuLastP"),     name("mnuPrev"),
        name("mnuPrevPick"), name("mnuBalDetail"), name("mnuBalSum")};
    return marks.contains(n);
}

namespace
{
// The yes/no choices behind their marks; Display is OrderDisplay, const or not.
template <typename Display> auto flagOf(Display& d, const QString& n) -> decltype(&d.pricePrompt)
{
    // The pointer's constness follows the display's: displayMark() gets a const bool* to read and
    // setDisplayMark() a bool* to write through. A new yes/no mark needs a line here and its name
    // in isDisplayMark().
    if (n == QLatin1String("mnuPPH")) return &d.pricePrompt;
    if (n == QLatin1String("mnuAutoScan")) return &d.autoScan;
    if (n == QLatin1String("mnuForce")) return &d.forceDescription;
    if (n == QLatin1String("mnuLastP")) return &d.lastPrice;
    if (n == QLatin1String("mnuPrev")) return &d.previewInvoices;
    if (n == QLatin1String("mnuPrevPick")) return &d.previewPickLists;
    // Null tells both callers that the name is no flag; one then reports it unchecked and the
    // other changes nothing.
    return nullptr;
}
} // namespace

// Marks are worked out from the display's state, so those of one group cannot contradict each
// other: with the view at Confirmed, mnuViewC is on while mnuViewAll and mnuViewU are off.
bool displayMark(const OrderDisplay& d, const QString& n)
{
    using Balance = OrderDisplay::BalancePrint;
    if (n == QLatin1String("mnuViewAll")) return d.view == LineView::All;
    if (n == QLatin1String("mnuViewC")) return d.view == LineView::Confirmed;
    if (n == QLatin1String("mnuViewU")) return d.view == LineView::Unconfirmed;
    if (n == QLatin1String("mnuSortLine")) return d.sortByLine;
    if (n == QLatin1String("mnuSortCat")) return !d.sortByLine;
    if (n == QLatin1String("mnuBalDetail")) return d.balancePrint == Balance::Detail;
    if (n == QLatin1String("mnuBalSum")) return d.balancePrint == Balance::Summary;
    const bool* flag = flagOf(d, n);
    return flag && *flag;
}

void setDisplayMark(OrderDisplay& d, const QString& n, bool on)
{
    using Balance = OrderDisplay::BalancePrint;
    // Setting a mark selects its value, but clearing it matters only while that value is the
    // current one. With the view at Confirmed, clearing mnuViewU changes nothing, whereas clearing
    // mnuViewC falls back to All.
    const auto radio = [on](auto& field, auto value, auto otherwise) {
        if (on) field = value;
        else if (field == value) field = otherwise;
    };
    // All is its own fallback, so clearing this mark leaves the view where it was; there is no
    // state without a view.
    if (n == QLatin1String("mnuViewAll")) return radio(d.view, LineView::All, LineView::All);
    if (n == QLatin1String("mnuViewC")) return radio(d.view, LineView::Confirmed, LineView::All);
    if (n == QLatin1String("mnuViewU")) return radio(d.view, LineView::Unconfirmed, LineView::All);
    if (n == QLatin1String("mnuSortLine")) return void(d.sortByLine = on);
    // Both sort marks share one flag, so clearing one selects the other: mnuSortCat off gives
    // sortByLine true.
    if (n == QLatin1String("mnuSortCat")) return void(d.sortByLine = !on);
    // Unlike the views, both balance marks can be off; clearing the current one gives None.
    if (n == QLatin1String("mnuBalDetail")) return radio(d.balancePrint, Balance::Detail, Balance::None);
    if (n == QLatin1String("mnuBalSum")) return radio(d.balancePrint, Balance::Summary, Balance::None);
    if (bool* flag = flagOf(d, n)) *flag = on;
}

void showOrderHeader(OrderScreenLayout& l, OrderDisplay& display, const NewOrderScreen& shown)
{
    // An entry without a value leaves the earlier caption standing; one with a value replaces it,
    // even by an empty text.
    for (std::size_t i = 0; i < shown.CLabel.size(); ++i)
        if (shown.CLabel[i]) l.captions.insert(QStringLiteral("CLabel_%1").arg(i), *shown.CLabel[i]);
    // Without a pricing basis Label1_2 keeps both its text and its visibility.
    if (shown.pricingBasis) {
        l.captions.insert(name("Label1_2"), *shown.pricingBasis);
        l.show(name("Label1_2"), true);
    }
    l.captions.insert(name("Label1_3"), shown.salesmanLine);
    l.show(name("Label1_3"), true);
    l.captions.insert(name("Label1_6"), shown.orderTypeText);
    l.show(name("Label1_6"), true);
    // A missing minimum price, by contrast, empties and hides the label, so the previous order's
    // minimum cannot stay on the screen.
    l.captions.insert(name("lblMinimum"), shown.minimumPrice.value_or(QString()));
    l.show(name("lblMinimum"), shown.minimumPrice.has_value());
    // Three cases: true selects Summary and shows Label9, false selects None and hides it, and no
    // value leaves the print choice and the label as they are.
    if (shown.balanceSummary) {
        display.balancePrint =
            *shown.balanceSummary ? OrderDisplay::BalancePrint::Summary : OrderDisplay::BalancePrint::None;
        l.show(name("Label9"), *shown.balanceSummary);
    }
}

// Both labels are hidden by designLayout() and again by showNoOrder(), so each call has to show
// them as well as fill in the amount.
void showReceivableBalance(OrderScreenLayout& l, Currency balance)
{
    l.captions.insert(name("lblARBalance"), value::formatNumber(balance, QStringLiteral("$###,###.00")));
    l.show(name("lblARBalance"), true);
    l.show(name("lblARCaption"), true);
}

// Takes back what showOrderHeader() and showReceivableBalance() put on the screen. Of the display
// choices only the view is reset; the sort, the previews and the balance print stay as they are
// for the next order.
void showNoOrder(OrderScreenLayout& l, OrderDisplay& display, const Settings& s)
{
    l.captions.insert(name("lblMinimum"), QString());
    for (const char* hidden :
         {"lblMinimum", "lblARBalance", "lblARCaption", "FrameNoChanges", "Label1_2", "Label1_6", "Label1_3",
          "lblPicklist", "lblConfirmation", "FrameConfirm", "FrameInput"})
        l.show(name(hidden), false);
    // Turned on here but never off: without orderConfirmation the entry keeps the disabled state
    // that screenSwitches() gave it.
    if (s.orderConfirmation) l.enable(name("mnuRecallConfirm"), true);
    // Empties CLabel_0 to CLabel_11. showOrderHeader() skips entries without a value, so the last
    // customer's text could otherwise show up under the next order.
    for (int i = 0; i <= 11; ++i)
        l.captions.insert(QStringLiteral("CLabel_%1").arg(i), QString());
    for (const char* off :
         {"mnuCreateX", "mnuInvoice", "Command8", "mnuOrderInfo", "mnuPick", "mnuReceiveConfirm",
          "mnuOLabels", "mnuProdLabels", "mnuRMA", "mnuPay", "mnuSubT", "mnuChangeLine"})
        l.enable(name(off), false);
    l.enable(name("mnuOpenPromo"), false); // a line's open-stock promotion waits for an order, as its change
    display.view = LineView::All;
    for (const char* off : {"mnuViewAll", "mnuViewC", "mnuViewU", "mnuLineDetail", "mnuOrderMessage",
                            "mnuSort", "mnuDeleteLine", "Command6", "mnuDelete", "mnuCustInfo", "mnuQuick",
                            "mnuFkey", "mnuSectionLabelsCO"})
        l.enable(name(off), false);
    // The number is padded to two digits: 1 gives mnu01 and 10 gives mnu10.
    for (int i = 1; i <= 10; ++i)
        l.enable(QStringLiteral("mnu%1").arg(i, 2, 10, QLatin1Char('0')), false);
    // designLayout() hides this frame, and without the setting it stays hidden.
    if (s.orderButtonBar) {
        l.show(name("FrameButtons"), true);
        l.enable(name("Command8"), false);
    }
}

// Each value is assigned whether it is on or off, so the call also takes back an earlier state of
// these elements and of the pick-list preview.
void applyMainMenuOpener(OrderScreenLayout& l, OrderDisplay& display, const Settings& s)
{
    l.enable(name("mnuLabels"), s.retailLabelMode != 0);
    l.enable(name("mnuPPH"), s.pricePromptHistory);
    display.previewPickLists = s.pickPreview;
}

// Only the idle seconds are padded, and the limit's ":00" is fixed text: 0 minutes, 5 seconds and
// a limit of 15 give "Timeout Clock: 0:05 / 15:00".
QString idleClockText(int idleMinutes, int idleSeconds, int timeoutMinutes)
{
    return QStringLiteral("Timeout Clock: %1:%2 / %3:00")
        .arg(idleMinutes)
        .arg(idleSeconds, 2, 10, QLatin1Char('0'))
        .arg(timeoutMinutes);
}

std::optional<PolePort> poleDisplayPort(const Settings& s, const QString& currentFolder)
{
    // A filled setting wins: poledisplay.inf is then not looked for at all.
    if (!s.workstationPoleDisplay.isEmpty()) {
        const QChar first = s.workstationPoleDisplay.front();
        // Only the first character counts, so "2" opens port 2 while "COM2" throws. Start-up meets
        // the error in step 12, shows it and goes no further.
        if (!first.isDigit())
            throw Error(err::TypeMismatch,
                        QStringLiteral("Type mismatch: pole display \"%1\"").arg(s.workstationPoleDisplay));
        return PolePort{PolePort::DisplayWindow, first.digitValue()};
    }
    if (files::fileExists(currentFolder, QStringLiteral("poledisplay.inf")))
        return PolePort{PolePort::OwnPort, s.wandComPort};
    // No port is an ordinary result; step 12 then opens nothing.
    return std::nullopt;
}

namespace
{

// One run of start-up; each step is a member so that the order of the steps reads in run().
class Startup
{
public:
    // m_s refers to the session's own settings, not to a copy, so a setting changed in one step is
    // seen by the later ones. The session and the context must outlive this object.
    Startup(Session& session, OrderContext& context, const QString& currentFolder,
            OrderScreenServices services)
        : m_session(session), m_s(session.settings), m_context(context), m_folder(currentFolder),
          m_services(services), m_loader(session, currentFolder)
    {
    }

    OrderScreenStart run()
    {
        // Declared outside the try block so that the handlers can still read which step failed.
        int step = 1;
        try {
            for (; step <= 48; ++step) {
                // The loader goes first because runStep() reads its configuration, for instance
                // the invoice date in step 28.
                m_loader.runStep(step);
                runStep(step);
            }
        } catch (const Error& e) {
            fail(step, e);
        } catch (const std::exception& e) {
            // Other exceptions are wrapped in an Error with the general database number, so fail()
            // can show a number and a text for them too.
            fail(step, Error(err::DatabaseGeneric, QString::fromLocal8Bit(e.what())));
        }
        m_start.config = m_loader.take();
        // m_start is a member, so it would be copied without the explicit move. The move leaves it
        // used up, which is why a Startup object serves for one run.
        return std::move(m_start);
    }

private:
    void fail(int step, const Error& e)
    {
        m_start.failedStep = step;
        m_session.interaction().message(e.description(), QString::number(e.number()), Buttons::Ok);
        // A window that stays open always carries the user's restrictions.
        if (step > 38 && step < 48) {
            try {
                permissions();
            } catch (const Error& again) {
                // A second error is shown as well, but failedStep keeps the number of the step
                // that failed first.
                m_session.interaction().message(again.description(), QString::number(again.number()),
                                                Buttons::Ok);
            }
        }
    }

    void runStep(int step)
    {
        OrderScreenLayout& l = m_start.layout;
        const OrderScreenConfig& c = m_loader.config();
        switch (step) {
        case 1:
            if (m_s.descColumnWidth != 0) l.descriptionColumnWidth = m_s.descColumnWidth;
            break;
        case 2:
            // With a timeout of zero the timer stays off and its label is left alone.
            if (m_s.orderIdleTimeout != 0) {
                l.idleTimerOn = true;
                l.captions.insert(name("lblTimer"), idleClockText(0, 0, m_s.orderIdleTimeout));
            }
            break;
        case 3: // the pick-list flags belong to the pick-list run, which starts with them cleared
            break;
        case 4:
            if (m_s.ePickPath.isEmpty()) l.enable(name("mnuEpick"), false);
            break;
        case 5:
            m_context.reportChoices = OrderReportChoices{};
            // Both ends are set to today, so the reports start out with a range of one day.
            m_context.reportChoices.startDate = m_context.reportChoices.endDate = QDate::currentDate();
            break;
        case 6:
            // The rights are reset first, because the reset would wipe out the payments right
            // taken from the settings. permissions() can later clear a right but does not give one
            // back.
            m_context.rights = OrderRights{};
            m_context.rights.allowPayments = m_s.paymentsAllowed;
            break;
        case 7:
            screenSwitches();
            break;
        case 8:
            gridColumns();
            break;
        case 9:
            m_session.mainDb(); // the screen works on the session's shared connection
            break;
        case 12:
            if (const auto port = poleDisplayPort(m_s, m_folder)) m_services.poleDisplay.open(*port);
            break;
        case 20:
            // The design leaves mnuOpen disabled, so one of two things has to enable it: the
            // pricing option "POS" in any letter case, or a cash drawer set for the workstation.
            if (c.pricingOption.toUpper() == QLatin1String("POS") || !m_s.workstationCashDrawer.isEmpty())
                l.enable(name("mnuOpen"), true);
            break;
        case 21: // the cash drawer's handle is the device service's, obtained at its first use
            break;
        case 24:
            l.enable(name("mnuBatch"), c.batchInvoicing);
            break;
        case 27: // the record sources are the repositories, opened on the session's connection
            break;
        case 28:
            m_context.order.invoiceDate = c.invoiceDate;
            l.captions.insert(name("Label8"), value::formatDate(c.invoiceDate, QStringLiteral("Long Date")));
            break;
        case 29: // the built-in invoice layouts keep their texts in their own run
            break;
        case 37:
            m_context.order.hasBeenInvoiced = false;
            m_context.order.currentCustomer = 0;
            break;
        case 38:
            // printerTest starts out false, so a failure in steps 1 to 37 leaves it false and the
            // window closes after it has been shown.
            m_start.printerTest = true;
            if (!m_services.printers.setPrinter(m_session, c)) m_start.printerTest = false;
            break;
        case 39:
            if (!m_s.eInvoicePath.isEmpty())
                m_services.eInvoice.EDI_Initialize(m_session, c);
            else
                l.enable(name("mnueinvoice"), false);
            break;
        case 40:
            balanceOnInvoice();
            break;
        case 43:
            if (m_s.autoScanDefault) {
                m_context.display.autoScan = true;
                l.show(name("lblAutoScan"), true);
            }
            break;
        case 44:
            if (m_s.alternateColors) l.gridColour = QStringLiteral("#ffffc0");
            break;
        case 45:
            // OrderSession opens no orders and adds no lines without these sets. They are stored
            // before the price reminder runs, so an error in the reminder does not lose them.
            m_start.lookups = LookupCache::load(m_session.mainDb());
            remindFuturePrices(m_session.mainDb(), m_session.interaction(), QDate::currentDate());
            break;
        case 46:
            m_context.clear();
            // Has to come before the permissions: the reset can enable mnuRecallConfirm, and a
            // user's restriction must be able to disable it again.
            showNoOrder(l, m_context.display, m_s);
            break;
        case 47:
            m_session.settings.quickAdd = QuickAddChoices{};
            break;
        case 48:
            permissions();
            break;
        // Numbers without a case, such as 10 and 11, need nothing from the screen; the loader is
        // still called for them.
        default:
            break;
        }
    }

    void screenSwitches()
    {
        OrderScreenLayout& l = m_start.layout;
        if (m_s.twoCostOption) l.caption = QStringLiteral("Order Entry - TWO COST OPTION");
        if (m_s.retailLabelMode != 0)
            l.captions.insert(name("mnuPicklist"), QStringLiteral("Print Retail Labels For Picking"));
        if (m_s.runningTotalMode != 0) l.show(name("Label1_5"), true);
        // A setting that is off leaves the display's present choice alone instead of clearing it.
        if (m_s.previewInvoices) m_context.display.previewInvoices = true;
        l.enable(name("mnuOffice"), !m_s.officeCopyReport.isEmpty());
        l.enable(name("mnuSection"), !m_s.sectionPicklistReport.isEmpty());
        l.enable(name("mnuSectionLabels"), !m_s.sectionLabelReport.isEmpty());
        l.enable(name("mnuDisc"), m_s.invoiceDiscrepancyCheck);
        l.enable(name("mnuDiscC"), m_s.invoiceDiscrepancyCheck);
        if (!m_s.orderConfirmation)
            for (const char* off : {"mnuRecallConfirm", "mnuViewAll", "mnuViewC", "mnuViewU"})
                l.enable(name(off), false);
        if (m_s.restrictOrderMenus != 0) l.enable(name("mnuReprint"), false);
    }

    void gridColumns()
    {
        OrderScreenLayout& l = m_start.layout;
        // Columns that are not named keep their state. In mode 0, for example, 10, 11 and 14 are
        // hidden while 8, 9, 12 and 13 stay as designed.
        auto show = [&](std::initializer_list<int> columns, bool on) {
            for (int c : columns)
                on ? (void)l.hiddenColumns.remove(c) : (void)l.hiddenColumns.insert(c);
        };
        if (m_s.invoiceChangeMode == 1) {
            show({7, 10, 11, 14}, true);
            show({8, 9, 12, 13}, false);
        } else {
            // Modes other than 1 hide the same columns; only mode 2 also limits editing to the
            // prices.
            l.gridPricesOnly = m_s.invoiceChangeMode == 2;
            show({10, 11, 14}, false);
        }
        // Compares the first two letters in any case: "ny1" keeps column 18 and "NJ" hides it.
        if (m_s.settingsPricingOption.left(2).toUpper() != QLatin1String("NY")) show({18}, false);
        if (m_s.useMsaDescription) {
            show({3}, true);
            show({4}, false);
        }
    }

    void balanceOnInvoice()
    {
        OrderScreenLayout& l = m_start.layout;
        const QString label = name("Label9");
        l.enable(name("mnuPrintBal"), m_s.printBalanceOnInvoice);
        // The switch outranks the stored mode: with printing off, a mode of 2 counts as 0, which
        // gives None and hides Label9.
        const int mode = m_s.printBalanceOnInvoice ? m_s.invoiceBalanceMode : 0;
        m_context.display.balancePrint = mode == 1   ? OrderDisplay::BalancePrint::Detail
                                         : mode == 2 ? OrderDisplay::BalancePrint::Summary
                                                     : OrderDisplay::BalancePrint::None;
        l.show(label, mode == 1 || mode == 2);
        if (mode == 1) l.captions.insert(label, QStringLiteral("PRINT-Detail"));
        if (mode == 2) l.captions.insert(label, QStringLiteral("PRINT-Summary"));
    }

    void permissions()
    {
        OrderScreenLayout& l = m_start.layout;
        OrderRights& rights = m_context.rights;
        if (admin::permissionsApply(m_s)) {
            std::vector<admin::FormControl> controls;
            // The controls come from the menu and button tables, so an entry added there is
            // offered to the permissions without a change here.
            for (const OrderMenuEntry& e : orderMenuEntries())
                if (e.kind != OrderMenuEntry::Separator)
                    controls.push_back({e.name, admin::ControlKind::MenuEntry, e.caption, e.parent});
            for (const OrderButton& b : orderButtons())
                controls.push_back({b.name, admin::ControlKind::Button, b.caption});
            // The pointers lead into the context's rights, so clearing a flag through this table
            // takes effect there at once.
            const QHash<QString, bool*> flags = {
                {name("allowOrderDelete"), &rights.allowOrderDelete},
                {name("allowChangeLine"), &rights.allowChangeLine},
                {name("allowDeleteLine"), &rights.allowDeleteLine},
                {name("allowChangePrice"), &rights.allowChangePrice},
                {name("allowPayments"), &rights.allowPayments},
                {name("allowInvoiceRegister"), &rights.allowInvoiceRegister},
            };
            for (const admin::PermissionEffect& e :
                 admin::setFormPermissions(m_session, QStringLiteral("frmOrderEntry"), controls)) {
                switch (e.kind) {
                case admin::PermissionEffect::Disable:
                    l.enable(e.name, false);
                    break;
                case admin::PermissionEffect::Check:
                    if (isDisplayMark(e.name)) setDisplayMark(m_context.display, e.name, true);
                    else l.check(e.name, true);
                    break;
                case admin::PermissionEffect::ClearFlag:
                    // A flag name that is not in the table yields a null pointer and is passed
                    // over.
                    if (bool* flag = flags.value(e.name)) *flag = false;
                    break;
                }
            }
        }
        // Stands outside the block so that the right also counts when no permissions apply, and
        // after it because an effect may just have cleared the right.
        if (!rights.allowInvoiceRegister) l.enable(name("mnuInvoiceRegister"), false);
    }

    Session& m_session;
    const Settings& m_s;
    OrderContext& m_context;
    QString m_folder;
    OrderScreenServices m_services;
    OrderScreenConfigLoader m_loader;
    OrderScreenStart m_start;
};

} // namespace

OrderScreenStart startOrderScreen(Session& session, OrderContext& context, const QString& currentFolder,
                                  OrderScreenServices services)
{
    return Startup(session, context, currentFolder, services).run();
}

} // namespace kx::orderscreen
