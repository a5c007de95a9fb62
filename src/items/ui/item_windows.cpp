/*
 * Joins the item windows to the window registry, so that menus and other windows can open them by
 * name. registerItemWindows files one handler per name, and several names may share the same work.
 * A handler gets the opener and the session, runs its window and puts the answer back on the
 * opener: as a member when the opener is the item screen, otherwise as text in a named box or as a
 * dynamic property. The opener's "fromWhere" property tells some pickers who is asking. Handlers
 * here return AfterWindow::Nothing, so callers look at the opener for an answer.
 */
#include "items/ui/item_windows.h"

#include "common/ui/alphaPrompt.h"
#include "items/ui/CatSel.h"
#include "items/ui/InvLookup.h"
#include "items/ui/InvLookupItem.h"
#include "items/ui/InvLookupn.h"
#include "items/ui/InvMaint.h"
#include "items/ui/InvGL.h"
#include "items/ui/InvMessageX.h"
#include "items/ui/InvSubstitutes.h"
#include "items/ui/Item_Import.h"
#include "items/ui/ItemAdd.h"
#include "items/ui/Q_InvMaint.h"
#include "items/ui/Q_InvMaintMSA.h"
#include "items/ui/Q_InvQtyMaint.h"
#include "items/ui/variant_grid.h"
#include "items/ui/frmInventoryOverride.h"
#include "items/ui/SeqSel.h"
#include "items/ui/importData.h"
#include "items/ui/SubclassSel.h"
#include "items/ui/frmFieldSet2.h"
#include "items/ui/frmFieldSet2X.h"
#include "items/ui/frmFieldSet3.h"
#include "items/ui/frmFieldSetC.h"
#include "items/ui/frmFieldSetMU.h"
#include "items/ui/itemInput.h"
#include "items/ui/itemPrompt.h"
#include "items/ui/msaCatLookup.h"
#include "items/ui/numReassign.h"
#include "items/ui/promo_lookup.h"
#include "items/ui/upcAliasAdd.h"

#include <QLineEdit>
#include <QTabWidget>

namespace kx::items
{

using common::AfterWindow;
using Handler = common::WindowRegistry::Handler;

namespace
{

// An opener that has not set the property gives an empty string, the same as no opener at all.
QString fromWhereOf(const QWidget* opener)
{
    return opener ? opener->property("fromWhere").toString() : QString();
}

// Searches all levels of the opener's children for a line edit of that name. If there is none, the
// answer is dropped silently, so the names passed here must match the opener's object names
// exactly.
void setBox(QWidget* opener, const char* name, const QString& text)
{
    if (!opener) return;
    if (auto* box = opener->findChild<QLineEdit*>(QString::fromLatin1(name))) box->setText(text);
}

// The answer stays on the opener as a property until it is overwritten, and a cancelled picker
// does not clear it. An opener that must tell the two apart has to reset the property before it
// opens the picker.
void setAnswer(QWidget* opener, const char* name, const QVariant& value)
{
    if (opener) opener->setProperty(name, value);
}

// The item screen's alpha list; with `repeat` the last pattern again, without a prompt.
AfterWindow alphaLookup(QWidget* parent, Session& session, bool repeat)
{
    Settings& s = session.settings;
    if (repeat) {
        // With no earlier pattern there is nothing to repeat, and the list does not open.
        if (s.alphaPatternPrevious.isEmpty()) return AfterWindow::Nothing;
        s.alphaPattern = s.alphaPatternPrevious;
    } else if (s.lookupMode != 0) {
        // The pattern is emptied before the prompt asks for a new one. With lookupMode 0 this
        // branch is skipped and the list opens on the pattern already in the settings.
        s.alphaPattern.clear();
        if (!common::alphaPrompt::ask(session.interaction(), s)) return AfterWindow::Nothing;
    }
    auto* screen = qobject_cast<InvMaint*>(parent);
    InvLookup::Input input;
    // Another kind of opener still gets the list, but without a starting item or a way to show the
    // chosen one. The callback holds a bare pointer to the screen, so it must not be used after
    // the screen is gone.
    if (screen) {
        input.shownItem = screen->currentItem().value_or(0);
        input.showItem = [screen](std::int32_t item) { screen->showItem(item); };
    }
    InvLookup::run(session, parent, std::move(input));
    return AfterWindow::Nothing;
}

AfterWindow numericItemLookup(QWidget* parent, Session& session)
{
    auto* screen = qobject_cast<InvMaint*>(parent);
    if (screen && screen->SSTab1) screen->SSTab1->setCurrentIndex(0);
    const auto item = InvLookupn::run(session, parent);
    if (item && screen) screen->showItem(*item);
    return AfterWindow::Nothing;
}

AfterWindow itemSelection(QWidget* parent, Session& session)
{
    const QString from = fromWhereOf(parent);
    // For these openers Text1 is emptied before the list opens and filled from the choice
    // afterwards, so after a cancel it stays empty.
    const bool entryBox = InvLookupItem::emptiesOpenerEntry(from);
    if (entryBox) setBox(parent, "Text1", QString());
    const auto chosen = InvLookupItem::run(session, parent, {from});
    if (!chosen) return AfterWindow::Nothing;
    // These two answers go to any opener, whereas alphaItem is set just for those whose entry box
    // is filled.
    setAnswer(parent, "lookupNumber", chosen->itemNumber);
    setAnswer(parent, "strSub", chosen->strSub);
    if (entryBox) {
        setBox(parent, "Text1", QString::number(chosen->itemNumber));
        setAnswer(parent, "alphaItem", true);
    }
    return AfterWindow::Nothing;
}

// The F-key list stays with its opener between uses, so its list keeps its place.
AfterWindow fKeyList(QWidget* parent, Session& session)
{
    itemInput* list =
        parent ? parent->findChild<itemInput*>(QStringLiteral("itemInput"), Qt::FindDirectChildrenOnly)
               : nullptr;
    // With a parent, Qt's parent owns the list and the search above can find it next time. Without
    // one, nobody else would delete it, so this pointer takes it and frees it on return.
    std::unique_ptr<itemInput> own;
    if (!list) {
        list = new itemInput(session, parent);
        if (!parent) own.reset(list);
    }
    if (const auto item = list->choose()) {
        setBox(parent, "OInput", QString::number(*item));
        setAnswer(parent, "alphaItem", true);
    }
    return AfterWindow::Nothing;
}

AfterWindow msaCodes(QWidget* parent, Session& session)
{
    const QString from = fromWhereOf(parent);
    const auto code = msaCatLookup::run(session, parent, {from, {}});
    if (!code) return AfterWindow::Nothing;
    // The item screen reads its own msaCode member: msaLookup empties it before opening this
    // window and takes a text still empty as no choice. Other openers get a property, named
    // "qb_vendor" when they call themselves "vendor" and "msaCode" otherwise.
    if (auto* screen = qobject_cast<InvMaint*>(parent))
        screen->msaCode = *code;
    else
        setAnswer(parent, from == QLatin1String("vendor") ? "qb_vendor" : "msaCode", *code);
    return AfterWindow::Nothing;
}

AfterWindow nacsCodes(QWidget* parent, Session& session)
{
    const auto code = nacsLookup::run(session, parent);
    if (!code) return AfterWindow::Nothing;
    // As with the MSA codes, the item screen gets its member set and any other opener a property.
    if (auto* screen = qobject_cast<InvMaint*>(parent))
        screen->nacsCode = *code;
    else
        setAnswer(parent, "nacsCode", *code);
    return AfterWindow::Nothing;
}

// Makes a handler for a window that works on the item on screen. Window is named by the caller,
// while Input is deduced from the function that gathers the window's data.
template <typename Window, typename Input> Handler sideRecord(Input (*input)(InvMaint&))
{
    return [input](QWidget* parent, Session& session) {
        auto* screen = qobject_cast<InvMaint*>(parent);
        // The input functions dereference currentItem() without a test, so this check must come
        // before they are called.
        if (!screen || !screen->currentItem()) return AfterWindow::Nothing;
        Window window(session, input(*screen), parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    };
}

// Read from the box, so a description edited but not saved is the one the side window shows.
QString shownDescription(InvMaint& screen)
{
    return screen.box(QStringLiteral("Description"))->text();
}

// A main-menu window that takes nothing in and hands nothing back.
template <typename Window> AfterWindow shown(QWidget* parent, Session& session)
{
    Window window(session, parent);
    session.interaction().exec(window);
    return AfterWindow::Nothing;
}

// A quick grid of the main menu, which reaches the record selection through the registry.
template <typename Window> Handler quickGrid(const common::WindowRegistry& registry, bool fromMain)
{
    return [&registry, fromMain](QWidget* parent, Session& session) {
        Window window(session, parent);
        // The flag and the registry are set after construction but before exec, so the grid's
        // constructor cannot rely on either.
        window.fromMain = fromMain;
        window.setRegistry(&registry);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    };
}

} // namespace

void registerItemWindows(common::WindowRegistry& registry)
{
    // The registry outlives its handlers: the main window keeps it for as long as it runs.
    auto showItems = [&registry](QWidget* parent, Session& session) {
        // Each opening builds a new item screen on the stack, so nothing held in its members lasts
        // until the next opening.
        InvMaint window(session, &registry, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    };
    registry.add(QStringLiteral("InvMaint"), showItems);
    registry.addDialog<AvgCostOverrideInput, AvgCostOverrideResult>(avgCostOverrideWindow,
                                                                    &frmInventoryOverride::run);
    registry.add(QStringLiteral("mnuDupPrice"), common::showModal<frmFieldSet2>);
    // Each grid is filed under its window name and again under its menu entry's name; a change to
    // one of the pair should be made to both.
    registry.add(QStringLiteral("Q_InvMaint"), quickGrid<Q_InvMaint>(registry, true));
    registry.add(QStringLiteral("mnuQuick"), quickGrid<Q_InvMaint>(registry, true));
    registry.add(QStringLiteral("Q_InvMaintExpanded"), quickGrid<Q_InvMaintExpanded>(registry, true));
    registry.add(QStringLiteral("mnuQuickExpanded"), quickGrid<Q_InvMaintExpanded>(registry, true));
    registry.add(QStringLiteral("Q_InvMaintMSA"), quickGrid<Q_InvMaintMSA>(registry, true));
    registry.add(QStringLiteral("mnuQMSA"), quickGrid<Q_InvMaintMSA>(registry, true));
    // The markup grid's opener sets nothing.
    registry.add(QStringLiteral("Q_InvMaintMU"), quickGrid<Q_InvMaintMU>(registry, false));
    registry.add(QStringLiteral("mnuQuickMU"), quickGrid<Q_InvMaintMU>(registry, false));
    auto showOnHand = [](QWidget* parent, Session& session) {
        Q_InvQtyMaint window(session, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    };
    registry.add(QStringLiteral("Q_InvQtyMaint"), showOnHand);
    registry.add(QStringLiteral("mnuQonhand"), showOnHand);
    registry.add(QStringLiteral("mnuDupPriceX"), common::showModal<frmFieldSet2X>);
    registry.add(QStringLiteral("mnuMU"), common::showModal<frmFieldSetMU>);
    registry.add(QStringLiteral("mnuDupOther"), common::showModal<frmFieldSet3>);
    // Written out because this window's constructor also takes the registry, which the handler
    // holds by reference.
    registry.add(QStringLiteral("mnuGen"), [&registry](QWidget* parent, Session& session) {
        frmFieldSetC window(session, &registry, parent);
        session.interaction().exec(window);
        return common::AfterWindow::Nothing;
    });
    // Opened this way, the window's itemToShow and addFlag are not read. Moving the item screen to
    // the new item is done by addNewItem, which runs the window itself.
    registry.add(QStringLiteral("ItemAdd"), [](QWidget* parent, Session& session) {
        ItemAdd window(session, parent);
        session.interaction().exec(window);
        return AfterWindow::Nothing;
    });
    registerQuickAddWindows(registry);
    registry.add(QStringLiteral("mnuMod"), shown<numReassign>);
    registry.add(QStringLiteral("mnuImport"), shown<Item_Import>);
    registry.add(QStringLiteral("mnuCSV"), shown<importData>);

    // The item screen's lookups and side records.
    const Handler alpha = [](QWidget* parent, Session& session) {
        // A handler takes just the opener and the session, so the repeat choice is fixed here. The
        // same handler is filed again below as "InvLookup".
        return alphaLookup(parent, session, false);
    };
    registry.add(QStringLiteral("InvMaint/mnuAlpha"), alpha);
    registry.add(QStringLiteral("InvMaint/mnuRepeatAlpha"),
                 [](QWidget* parent, Session& session) { return alphaLookup(parent, session, true); });
    registry.add(QStringLiteral("InvMaint/mnuNumeric"), numericItemLookup);
    registry.add(QStringLiteral("InvMaint/cmdMsaLookup"), msaCodes);
    registry.add(QStringLiteral("InvMaint/NACS"), nacsCodes);
    // The plus sign turns the lambda into a plain function pointer. Without it the compiler could
    // not deduce the Input type of sideRecord.
    registry.add(QStringLiteral("InvMaint/mnuExtMessage"), sideRecord<InvMessageX>(+[](InvMaint& s) {
                     return InvMessageX::Input{*s.currentItem(), shownDescription(s)};
                 }));
    registry.add(QStringLiteral("InvMaint/mnuSubstitutes"), sideRecord<InvSubstitutes>(+[](InvMaint& s) {
                     return InvSubstitutes::Input{*s.currentItem(), shownDescription(s)};
                 }));
    // Does not use sideRecord because this window needs the registry and hands a code back.
    registry.add(QStringLiteral("InvMaint/mnuSpecialGL"), [&registry](QWidget* parent, Session& session) {
        auto* screen = qobject_cast<InvMaint*>(parent);
        if (!screen || !screen->currentItem()) return AfterWindow::Nothing;
        QLineEdit* code = screen->box(QStringLiteral("Vendor_ItemNumber"));
        const QString size = screen->box(QStringLiteral("Size"))->text();
        InvGL window(session, {*screen->currentItem(), shownDescription(*screen), size, code->text()}, &registry,
                     parent);
        session.interaction().exec(window);
        // The code goes into the box alone and is not saved here; without a special code the box
        // keeps its text.
        if (window.result().specialCode) code->setText(*window.result().specialCode);
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("InvMaint/cmdAddUpcs"),
                 sideRecord<upcAliasAdd>(+[](InvMaint& s) { return upcAliasAdd::Input{*s.currentItem()}; }));

    // The pickers by their window names, for openers that reach them through the registry.
    registry.add(QStringLiteral("InvLookup"), alpha);
    registry.add(QStringLiteral("InvLookupn"), numericItemLookup);
    registry.add(QStringLiteral("InvLookupItem"), itemSelection);
    registry.add(QStringLiteral("itemInput"), fKeyList);
    registry.add(QStringLiteral("itemPrompt"), [](QWidget* parent, Session& session) {
        // itemPrompt gives an item just to an opener whose fromWhere is "Contract Pricing"; for
        // others the property is left untouched.
        if (const auto item = itemPrompt::run(session, parent, {fromWhereOf(parent)}))
            setAnswer(parent, "itemSelect", *item);
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("msaCatLookup"), msaCodes);
    registry.add(QStringLiteral("nacsLookup"), nacsCodes);
    registry.add(QStringLiteral("promo_lookup"), [](QWidget* parent, Session& session) {
        if (const auto promo = promo_lookup::run(session, parent, {fromWhereOf(parent)})) {
            setBox(parent, "Text3", QString::number(promo->number));
            setBox(parent, "Text4", promo->description);
        }
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("CatSel"), [](QWidget* parent, Session& session) {
        if (const auto category = CatSel::run(session, parent)) {
            // One choice fills both ends of the range, so picking category 12 selects from 12 to
            // 12.
            setBox(parent, "txtFromCat", category->toString());
            setBox(parent, "txtToCat", category->toString());
        }
        return AfterWindow::Nothing;
    });
    registry.add(QStringLiteral("SeqSel"), [](QWidget* parent, Session& session) {
        // One picker serves both ends of the range: its ending flag decides whether the "to" or
        // the "from" box is filled, and the other keeps its text.
        if (const auto seq = SeqSel::run(session, parent))
            setBox(parent, seq->ending ? "txtToSeq" : "txtFromSeq", seq->sequence.toString());
        return AfterWindow::Nothing;
    });
    // Kept with its opener, which reads its choice (common::SubclassOptions) when it builds a report.
    registry.add(QStringLiteral("SubclassSel"), [](QWidget* parent, Session& session) {
        // Found by type with any name, among direct children alone, so a picker belonging to a
        // nested window is not taken by mistake. Reusing the object keeps the earlier choice.
        auto* picker = parent ? parent->findChild<SubclassSel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        std::unique_ptr<SubclassSel> own;
        if (!picker) {
            picker = new SubclassSel(session, parent);
            // Without an opener the picker is freed on return, and its choice goes with it.
            if (!parent) own.reset(picker);
        }
        session.interaction().exec(*picker);
        return AfterWindow::Nothing;
    });
}

} // namespace kx::items
