/*
 * Takes an entry in the item box to a selected item and then to an accepted quantity. OK works in
 * two steps, told apart by itemSelect in the line draft: without a selected item it runs the
 * description search or the item lookup, with one it accepts the quantity. The pickers end in the
 * same lookup as a typed number, and the outcome is read back from the draft that the screen's
 * context shares between these functions. connectInputArea ties this to the buttons and menu
 * entries, so the widgets and entries must exist before it is called.
 */
#include "orderscreen/ui/input_area.h"

#include "common/ui/warningScreen.h"
#include "counter/running_total.h"
#include "items/ui/itemInput.h"
#include "orders/item_entry.h"
#include "orders/item_selection.h"
#include "orders/line/price_prompt.h"
#include "orders/line/quantity_entry.h"
#include "orders/ui/OrderLookupItem.h"
#include "orders/ui/frmPricePromptOverride.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/interaction.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kx::orderscreen
{

using namespace kx::counter;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

namespace
{

// Checks the draft's item number against the current order, so it belongs after a lookup that has
// selected an item. The warning window's answer is passed back to duplicateItemCheck.
void warnIfOnOrder(frmOrderEntry& screen)
{
    Session& session = screen.session();
    duplicateItemCheck(
        session.mainDb(),
        [&session](const QString& text, bool highlight) {
            return common::warningScreen::ask(session.interaction(), text, highlight);
        },
        screen.context().order.currentOrder, screen.context().lineDraft.itemNumber);
}

// A picker's answer goes into the item box and is looked up as if it had been typed.
void lookUpChosen(frmOrderEntry& screen, std::int32_t itemNumber)
{
    // The mark is set before lookUpItem so that it is in place while the lookup runs. The search
    // functions clear it before they open a picker, so a cancelled pick leaves it false.
    screen.context().lineDraft.alphaItem = true;
    screen.controls().OInput->setText(QString::number(itemNumber));
    screen.lookUpItem();
}

// The selection window the search names, over the items found; the item chosen or nothing.
std::optional<std::int32_t> chooseItem(frmOrderEntry& screen, SelectionWindow window,
                                       std::vector<SelectionItem> items)
{
    // Both windows get the same pricing option. A window value other than OrderLookupItemQB opens
    // the plain OrderLookupItem.
    const QString& option = screen.config().pricingOption2;
    if (window == SelectionWindow::OrderLookupItemQB) {
        OrderLookupItemQB dialog(screen.session(), &screen);
        return dialog.choose(std::move(items), option);
    }
    OrderLookupItem dialog(screen.session(), &screen);
    return dialog.choose(std::move(items), option);
}

// The description search; true when it took the entry (whatever came of it), false when the entry
// is left to the item lookup.
bool descriptionSearch(frmOrderEntry& screen)
{
    Session& session = screen.session();
    const Settings& s = session.settings;
    LineDraft& draft = screen.context().lineDraft;
    const QString text = screen.controls().OInput->text().trimmed();
    // A blank entry counts as taken when blanks are not allowed: OK then ends quietly, with no
    // search and no lookup.
    if (text.isEmpty() && !s.allowBlankItemEntry) return true;
    // Text that is empty or contains an apostrophe skips the alternate number search and goes on
    // as a description search.
    if (s.altItemNumbers && !text.isEmpty() && !text.contains(QLatin1Char('\''))) {
        const AltFind alt = GetAltItem(session.mainDb(), s, text);
        draft.altAlphaSearch = alt.altAlphaSearch;
        // An alternate number that resolves to item 1234, say, puts "1234" in the box and returns
        // false, so that inputAreaOk carries on with the normal lookup. Without a match the typed
        // text stays in the box for that lookup.
        if (!alt.altAlphaSearch) {
            if (alt.itemNumber) screen.controls().OInput->setText(QString::number(*alt.itemNumber));
            return false;
        }
    } else {
        draft.altAlphaSearch = true;
    }
    // No search to run still counts as taken, so the entry does not go on to the item lookup.
    const auto search = itemSearchFor(text, s, screen.context().display.forceDescription, session.interaction());
    if (!search) return true;
    draft.alphaItem = false;
    std::vector<SelectionItem> items = findSelectionItems(session.mainDb(), *search);
    if (items.empty()) {
        session.interaction().message(QStringLiteral("No items were found matching your criteria."),
                                      QStringLiteral("No Items Found"));
        return true;
    }
    const auto chosen = chooseItem(screen, search->window, std::move(items));
    if (!chosen) return true;
    // The lookup has already run here, so returning true keeps inputAreaOk from repeating it. The
    // quantity of a picked item waits for the next OK.
    lookUpChosen(screen, *chosen);
    if (screen.context().lineDraft.itemSelect && s.duplicateItemWarning) warnIfOnOrder(screen);
    return true;
}

// Flips the stored mark and records the matching visibility in the layout under the widget's
// object name; the closing applyLayout call puts it on the screen. mnuForce has no widget of its
// own and changes the item caption instead.
void toggle(frmOrderEntry& screen, const char* entry, QWidget* shown)
{
    OrderScreenLayout& l = screen.layout();
    const QString name = QString::fromLatin1(entry);
    OrderDisplay& display = screen.context().display;
    const bool on = !displayMark(display, name);
    setDisplayMark(display, name, on);
    if (shown) l.show(shown->objectName(), on);
    // Every entry goes to the description search while the item box says so.
    if (name == QLatin1String("mnuForce"))
        l.captions.insert(QStringLiteral("Label2"),
                          on ? QStringLiteral("Enter Item *A*") : QStringLiteral("Enter Item"));
    screen.applyLayout();
}

void fKeyItemLookup(frmOrderEntry& screen)
{
    screen.context().lineDraft.alphaItem = false;
    // The list stays with the screen between uses and keeps its place.
    auto* picker =
        screen.findChild<items::itemInput*>(QStringLiteral("itemInput"), Qt::FindDirectChildrenOnly);
    // A picker is made only when the screen has no direct child named itemInput, so reuse depends
    // on that object name. The search text is cleared on each use.
    if (!picker) picker = new items::itemInput(screen.session(), &screen);
    picker->Text1->clear();
    if (const auto chosen = picker->choose()) lookUpChosen(screen, *chosen);
}

} // namespace

// Handles both steps of an entry. The order inside matters: a quantity for a selected item comes
// first, then the plus split, the description search and finally the item lookup.
void inputAreaOk(frmOrderEntry& screen)
{
    Session& session = screen.session();
    const Settings& s = session.settings;
    trapErrors(session.interaction(), [&] {
        if (s.orderIdleTimeout != 0) screen.recordKeystroke();
        LineDraft& draft = screen.context().lineDraft;
        if (draft.itemSelect) {
            screen.acceptQuantity();
            return;
        }
        // The split runs before the search test so that the test and the lookup see the entry
        // without its quantity part, which is kept in the draft.
        if (s.plusQuantityEntry) {
            const PlusQuantity split = splitPlusQuantity(screen.controls().OInput->text());
            screen.controls().OInput->setText(split.entry);
            draft.itemQuantity = split.itemQuantity;
        }
        // descriptionSearch is called only if the entry qualifies. When it returns false it may
        // have put another number in the box, so the text is read from the box again below.
        if (goesToDescriptionSearch(screen.controls().OInput->text(), s, screen.context().display.forceDescription) &&
            descriptionSearch(screen))
            return;
        screen.controls().OInput->setText(lookupEntry(screen.controls().OInput->text()));
        screen.lookUpItem();
        const LineDraft& found = screen.context().lineDraft;
        if (found.itemSelect && s.duplicateItemWarning && !screen.context().order.ORDER_CONFIRMATION_MODE)
            warnIfOnOrder(screen);
        // Accepts the quantity without a second OK in two cases: auto scan is on and the item is
        // not flagged temporary, or a plus entry gave a quantity. A plus quantity of 12 is
        // accepted at once; with 0 and auto scan off, the screen waits for the next OK.
        if (found.itemSelect && ((screen.context().display.autoScan && !found.tempItemFlag) ||
                                 (s.plusQuantityEntry && found.itemQuantity != 0)))
            screen.acceptQuantity();
    });
}

void inputAreaCancel(frmOrderEntry& screen)
{
    screen.ClearInputArea();
    screen.controls().OInput->setFocus();
}

// Offers all selection items without a search text and always in the plain lookup window. A
// cancelled pick leaves the item box untouched.
void letterKeyLookup(frmOrderEntry& screen)
{
    Session& session = screen.session();
    trapErrors(session.interaction(), [&] {
        screen.context().lineDraft.alphaItem = false;
        const auto chosen =
            chooseItem(screen, SelectionWindow::OrderLookupItem, allSelectionItems(session.mainDb()));
        if (!chosen) return;
        lookUpChosen(screen, *chosen);
        if (screen.context().lineDraft.itemSelect && session.settings.duplicateItemWarning)
            warnIfOnOrder(screen);
    });
}

void connectInputArea(frmOrderEntry& screen)
{
    // The screen is the context object of each connection, so Qt drops them when it is destroyed
    // and the captured reference is not used afterwards.
    QObject::connect(screen.controls().Command5, &QPushButton::clicked, &screen, [&screen] { inputAreaOk(screen); });
    QObject::connect(screen.controls().Command1, &QPushButton::clicked, &screen, [&screen] { inputAreaCancel(screen); });
    const std::pair<const char*, QWidget*> toggles[] = {{"mnuAutoScan", screen.controls().lblAutoScan},
                                                        {"mnuPPH", screen.controls().lblPricePrompt},
                                                        {"mnuForce", nullptr},
                                                        {"mnuLastP", screen.controls().List2}};
    // The lambda copies entry and shown because it outlives the loop that names them.
    for (const auto& [entry, shown] : toggles)
        QObject::connect(screen.entry(QString::fromLatin1(entry)), &QAction::triggered, &screen,
                         [&screen, entry = entry, shown = shown] { toggle(screen, entry, shown); });
    QObject::connect(screen.entry(QStringLiteral("mnuFkey")), &QAction::triggered, &screen, [&screen] {
        trapErrors(screen.session().interaction(), [&screen] { fKeyItemLookup(screen); });
    });

    Session& session = screen.session();
    // The mark is read through a lambda at the time of use, so switching mnuPPH takes effect
    // without installing the stage again.
    screen.order().lineStages().pricePrompt = pricePromptStage(
        session.mainDb(), [&screen] { return screen.context().display.pricePrompt; },
        [&screen](const PricePromptInput& in) {
            // A prompt closed without an answer counts as 0.
            return frmPricePromptOverride::ask(screen.session().interaction(), in, &screen).value_or(0);
        });
    // The stage is given pointers to the screen's config and pole, so both have to outlive it.
    screen.order().lineStages().refreshRunningTotal =
        runningTotalStage(session.mainDb(), session.settings, &screen.config(), &screen.pole());
}

} // namespace kx::orderscreen
