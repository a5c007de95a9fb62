/*
 * Drives the item maintenance window: it shows one item row in the boxes, applies field rules as
 * boxes lose the focus, and writes back the changed fields. m_bindings ties widgets to fields;
 * showRow() fills the screen through it and entries() reads it back, with m_shown as the baseline
 * that changedEntries() compares against. saveRecord() runs before showItem() moves to another
 * item and again in done(). When another workstation has changed the item, the write is refused
 * and showStoredUnderEdits() puts the newly stored row beneath what the user typed. m_loading
 * marks the times when code, not the user, fills the boxes.
 */
#include "items/ui/InvMaint.h"

#include "admin/permissions.h"
#include "admin/ui/form_permissions.h"
#include "common/text.h"
#include "common/ui/window_registry.h"
#include "items/avg_cost_override.h"
#include "items/item_deletion.h"
#include "items/item_record.h"
#include "items/pricing_labels.h"
#include "items/shelf_label.h"
#include "items/ui/InvMaintGeneralPage.h"
#include "items/ui/InvMaintPricingPage.h"
#include "items/ui/ItemAdd.h"
#include "items/ui/key_filter.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "platform/ui/typed_entry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace kx::items
{

namespace
{
enum Leave { NoRule, ZeroIfBlank, AtLeastOne, Upcharge, SpecialCode, ClassBox, PointsStart, PointsEnd };

const char* const dateFields[] = {"Points_StartDate", "Points_EndDate"};
// Characters a list of code descriptions shows closed: "050: " and a description of most lengths.
constexpr int kCodeListLength = 18;

bool isDateField(const QString& f)
{
    for (const char* d : dateFields)
        if (f == QLatin1String(d)) return true;
    return false;
}

// The first rule that fits decides the text: null is blank, dates use one format, a decimals count
// of 0 or more fixes the places, and number fields get their plain form. With decimals 2 the value
// 1.5 shows as "1.50"; a negative count fixes nothing. Text that is not a number passes through
// unchanged.
QString shownText(const QVariant& v, const QString& field, int decimals)
{
    if (v.isNull()) return {};
    if (isDateField(field)) {
        const auto d = value::toDate(v);
        // A value that cannot be read as a date is shown as it is stored, so the user can see it.
        return d ? d->toString(QStringLiteral("MM/dd/yyyy")) : v.toString();
    }
    if (decimals >= 0 && value::isNumeric(v)) return QString::number(value::toDouble(v), 'f', decimals);
    if (isNumberField(field) && value::isNumeric(v)) return value::numberText(value::toDouble(v));
    return v.toString();
}
} // namespace

void InvMaint::select(QComboBox* list, const std::vector<CodeEntry>& entries, int code)
{
    const auto at = entryOfCode(entries, code);
    // An index of -1 leaves the list without a selection, so an unknown code does not look like
    // the first entry.
    list->setCurrentIndex(at ? *at : -1);
}

int InvMaint::codeOf(const QLineEdit* box)
{
    return value::toLong(QVariant(box->text()), 0);
}

// A failure of the item's record while moving or storing it: the data source's own report, its
// number and response code, followed by its text.
void InvMaint::tellDataError(Interaction& ui, const Error& e)
{
    constexpr int displayResponse = 1; // the data source goes on to show its own text
    ui.message(QStringLiteral("Data error %1 Response %2").arg(e.number()).arg(displayResponse),
               programTitle(), Buttons::Ok, Icon::None);
    ui.message(e.description(), programTitle(), Buttons::Ok, Icon::None);
}

InvMaint::InvMaint(Session& session, const common::WindowRegistry* registry, QWidget* parent)
    : QDialog(parent), m_session(session), m_registry(registry)
{
    setObjectName(QStringLiteral("InvMaint"));
    ignoreEscape(*this); // no cancel button: Escape neither closes nor saves
    setWindowTitle(QStringLiteral("Inventory Information"));
    // The order matters: open() switches menu entries and relabels boxes straight away, so the
    // widgets and menus have to be built before it runs.
    build();
    buildMenus();
    connectRules();
    open();
    activate();
}

InvMaint::~InvMaint() = default;

void InvMaint::fillLists()
{
    m_lists = loadItemScreenLists(m_session.mainDb());
    cboCigTotal->clear();
    for (const CodeEntry& e : m_lists.cigTotals)
        cboCigTotal->addItem(e.text, e.code);
    cboCategory->clear();
    for (const CodeEntry& e : m_lists.categories)
        cboCategory->addItem(e.text, e.code);
    cboClass->clear();
    for (const CodeEntry& e : m_lists.classes)
        cboClass->addItem(e.text, e.code);
    cboSubclass->clear();
    cboSubclass2->clear();
    cboSubclass->addItems(m_lists.subclasses);
    cboSubclass2->addItems(m_lists.subclasses);
    cboSubclass->setEnabled(!m_lists.subclasses.isEmpty());
    cboOTP->clear();
    for (const CodeEntry& e : m_lists.otherTaxes)
        cboOTP->addItem(e.text, e.code);
    // A QComboBox selects its first entry when it is filled from empty. Resetting to -1 keeps that
    // entry from passing for the item's own code before a row is shown.
    for (QComboBox* c : {cboCigTotal, cboCategory, cboClass, cboSubclass, cboSubclass2, cboOTP})
        c->setCurrentIndex(-1);
    // The lists of code descriptions keep one width, whatever the descriptions hold, so that long ones
    // never widen the window; their open list shows each whole.
    for (QComboBox* c : {cboCigTotal, cboCategory, cboClass, cboOTP}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(kCodeListLength);
    }
}

// Fits the window to the settings first, then fills the lists, applies the permissions and shows
// the first item. The later steps depend on the earlier ones, so a new setting belongs above the
// call to fillLists().
void InvMaint::open()
{
    const Settings& s = m_session.settings;
    futurePricingFlag = false;
    m_session.settings.alphaPattern.clear();
    m_session.settings.alphaPatternPrevious.clear();
    if (s.lookupMode == 0) mnuRepeatAlpha->setEnabled(false);
    // The present state is part of the test, so this line can withdraw the menu entry but never
    // switch it back on. The file name has no folder and is therefore looked up in the working
    // directory.
    mnuShelfLabel->setEnabled(mnuShelfLabel->isEnabled() &&
                              QFile::exists(QStringLiteral("shelf_label_printer.inf")));
    // The file name is joined directly to dataFolder, which therefore has to end in a separator.
    cmdMsaLookup->setEnabled(hasRegistered(QStringLiteral("cmdMsaLookup")) &&
                             QFile::exists(s.dataFolder + QStringLiteral("ac_categories.txt")));
    mnuPricingLabels->setEnabled(mnuPricingLabels->isEnabled() && hasLabelsDatabase(s.dataFolder));
    mnuFormula->setEnabled(mnuFormula->isEnabled() && s.formulaPricingEnabled);
    cmdExtDeposit->setVisible(s.stateDeposits);
    check(QStringLiteral("I_NeverDiscount"))->setVisible(s.honourNeverDiscount);
    if (s.twoCostOption) {
        lblBaseCost->setText(QStringLiteral("COST 1"));
        lblNetCost->setText(QStringLiteral("COST 2"));
        for (QLabel* l : {lblBaseCost, lblNetCost}) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
    }
    // With two locations the cube label and the received_units box give way to the stock-to pair,
    // and the reorder label changes its wording.
    if (s.twoLocationInventory) {
        lblReorder->setText(QStringLiteral("Restock Level"));
        lblCube->hide();
        box(QStringLiteral("received_units"))->hide();
        lblStockTo->show();
        txtStockTo->show();
    }
    // Only the first two letters count, in either case. The labels lblPrice1 to lblPrice6 must
    // exist under exactly these names, as the result of findChild is used directly.
    if (s.settingsPricingOption.left(2).toUpper() == QLatin1String("MU"))
        for (int i = 1; i <= 6; ++i)
            findChild<QLabel*>(QStringLiteral("lblPrice%1").arg(i))
                ->setText(QStringLiteral("Markup %1:").arg(i));
    padString = QStringLiteral("111111");
    if (s.specialReportingCode.left(2).toUpper() == QLatin1String("MI")) {
        lblSection2->setText(QStringLiteral("NPM Code"));
        lblSpecialCode->setText(QStringLiteral("MI Prepaid Tax (1)"));
    }
    // The prepaid tax selection and the Taxable check box take each other's place; one setting
    // shows the first and hides the second.
    lblSalesTaxSelect->setVisible(s.miPrepaidTaxSelect);
    cboSalesTaxSelect->setVisible(s.miPrepaidTaxSelect);
    check(QStringLiteral("Taxable"))->setVisible(!s.miPrepaidTaxSelect);
    // A value of 0 keeps the list as it was built. 25 offers "20" and "25", and any other value
    // offers "20" alone.
    if (s.packListFixed != 0) {
        cboCigPack->clear();
        cboCigPack->addItem(QStringLiteral("20"));
        if (s.packListFixed == 25) cboCigPack->addItem(QStringLiteral("25"));
        cboCigPack->setCurrentIndex(-1);
    }

    // The lists must be filled before a row is shown, because showRow() looks up the text of a
    // fixed list among its entries.
    const bool read = trapErrors(m_session.interaction(), [this] { fillLists(); });
    if (read && admin::permissionsApply(s)) {
        admin::setFormPermissions(m_session, *this);
        // Comes after setFormPermissions, so that the key field lock has the last word on any box
        // that both of them touch.
        if (mnuKeyFields->isChecked()) keyFieldsOff();
    }
    if (!read) return;
    std::optional<db::Row> first;
    // An empty item table or a failed read shows no row, and the window opens without an item.
    if (trapErrors(m_session.interaction(), [&] { first = firstItem(m_session.mainDb()); }) && first)
        showRow(*first);
}

// Puts a row on the screen and makes it the baseline for later saves. Whatever is in the boxes is
// overwritten, so a caller has to save or set aside the user's edits first. The steps run in a
// fixed order: fill the widgets, take the baseline, drop pending edits, then run the rules that
// depend on the new values.
void InvMaint::showRow(const db::Row& row)
{
    m_loading = true;
    m_item = value::toLong(row.value(QStringLiteral("Item_Number")), 0);
    m_shown.clear();
    for (const Binding& b : m_bindings) {
        // A field the row does not hold is treated like a null and leaves its widget blank or
        // unticked.
        const QVariant v = row.contains(b.field) ? row.value(b.field) : QVariant();
        switch (b.kind) {
        case Binding::Box:
        case Binding::Display:
            static_cast<QLineEdit*>(b.widget)->setText(shownText(v, b.field, b.decimals));
            break;
        case Binding::Check:
            // Any number other than 0 ticks the box, so -1 and 1 both count as yes; null counts as
            // 0.
            static_cast<QCheckBox*>(b.widget)->setChecked(value::toNumber(v).value_or(0) != 0);
            break;
        case Binding::List: {
            auto* c = static_cast<QComboBox*>(b.widget);
            const QString t = shownText(v, b.field, -1);
            // An editable list takes any text. A fixed one can only show its own entries: for a
            // text it lacks, findText gives -1 and the list shows no selection.
            if (c->isEditable())
                c->setEditText(t);
            else
                c->setCurrentIndex(c->findText(t));
            break;
        }
        }
    }
    // Taken from the widgets and not from the row, so that formatting, or a text that a fixed list
    // could not show, does not count as an edit by the user.
    m_shown = entries();
    m_loading = false;

    // Both pending edits belong to the item shown before and must not be written to this one.
    // showStoredUnderEdits() moves them out before it calls here and puts them back afterwards.
    m_promotionEdit.reset();
    m_avgOverride.reset();
    std::optional<db::Row> promo;
    trapErrors(m_session.interaction(), [&] { promo = itemPromotion(m_session.mainDb(), *m_item); });
    lblPromotion->setText(promo ? value::toText(promo->value(QStringLiteral("Promotion"))) : QString());
    lblMsaPromoCode->setText(promo ? value::toText(promo->value(QStringLiteral("MSA_Promotion_Code")))
                                   : QString());
    chkMsaComponent->setChecked(
        promo && value::toNumber(promo->value(QStringLiteral("MSA_Component"))).value_or(0) != 0);

    // These rules run after the baseline is taken, so a bound box that one of them changes counts
    // as changed at the next save.
    headingChanged();
    generalPage->categoryChanged();
    generalPage->classChanged();
    pricingPage->cigGroupChanged();
    generalPage->otherTaxChanged();
    if (!box(QStringLiteral("Primary_Vendor"))->text().isEmpty()) generalPage->vendorChanged();
    const QVariant changed = row.value(QStringLiteral("Date_LastChange"));
    const auto changedOn = value::toDate(changed);
    lblLastPriceChange->setText(QStringLiteral("Last Price Chg: ") +
                                (changedOn ? changedOn->toString(QStringLiteral("MM/dd/yyyy")) : QString()));
    lblOnHand->setText(onHandText(row.value(QStringLiteral("Inventory_Onhand")),
                                  row.value(QStringLiteral("Inventory_UnitsOnhand"))));
    pricingRowShown(row);
}

// Reads the widgets in the form that is compared and stored: text for boxes and lists, true or
// false for check boxes. The baseline and the save both use it, so a change here affects both
// sides of the comparison.
QHash<QString, QVariant> InvMaint::entries() const
{
    QHash<QString, QVariant> out;
    for (const Binding& b : m_bindings) {
        switch (b.kind) {
        case Binding::Box:
            out.insert(b.field, static_cast<QLineEdit*>(b.widget)->text());
            break;
        case Binding::Check:
            out.insert(b.field, static_cast<QCheckBox*>(b.widget)->isChecked());
            break;
        case Binding::List: {
            QString t = static_cast<QComboBox*>(b.widget)->currentText();
            // The stored value is what projectIdentifierText makes of the shown entry, not the
            // whole text of the list.
            if (b.widget == cboProject) t = projectIdentifierText(t);
            out.insert(b.field, t);
            break;
        }
        // Display widgets are filled by showRow() but not read back, so they can never turn into a
        // change.
        case Binding::Display:
            break;
        }
    }
    out.remove(QStringLiteral("AvgCost")); // shown only; its own windows write it
    return out;
}

// Returns false only when the write was refused because the row changed elsewhere, in which case
// the user has already been told. Any other error leaves as an exception for the caller's
// trapErrors. Without an item there is nothing to store, and the answer is true so that the caller
// can go on.
bool InvMaint::saveRecord()
{
    if (!m_item) return true;
    QHash<QString, QVariant> now = entries();
    applySavingSteps(now, m_session.settings);
    // The steps' results show in the boxes, as they would once written.
    m_loading = true;
    // Only boxes whose text differs are set, so the others keep their cursor and send no change
    // signal.
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        if (QLineEdit* e = box(it.key()); e && e->text() != it.value().toString())
            e->setText(it.value().toString());
    m_loading = false;
    QHash<QString, QVariant> changed = changedEntries(now);
    // The change date is written only when a price stamp is pending, so other edits leave it
    // alone.
    if (m_priceStamp) changed.insert(QStringLiteral("Date_LastChange"), m_priceStamp->toString(Qt::ISODate));
    // entries() leaves AvgCost out, so an override is the only way this save can change the
    // average cost.
    if (m_avgOverride) changed.insert(QStringLiteral("AvgCost"), m_avgOverride->valueAfter);
    db::Database& main = m_session.mainDb();
    // Each box is written only over what this screen shows for it, and shows what was written once
    // committed: never a reading taken since, which holds other workstations' changes unseen.
    db::ShownRecord asShown = m_row;
    // The pending edits, m_shown and m_row are replaced only after this block. A failure inside it
    // leaves them as they were, and a later save tries the same changes again.
    try {
        // The overridden cost and its log row are saved together, or neither is.
        db::Transaction tx(main);
        saveItemFields(main, *m_item, changed, asShown);
        if (m_avgOverride)
            writeAvgCostOverride(main, *m_item, *m_avgOverride, m_session.settings.signedOnUserNumber,
                                 value::toLong(QVariant(text("Pack").trimmed()), 0));
        if (m_promotionEdit) saveItemPromotion(main, *m_item, *m_promotionEdit);
        tx.commit();
    } catch (const db::ChangedElsewhere& e) {
        // Lets done() tell a refusal, which keeps the window open, from a failure that does not.
        m_changedElsewhere = true;
        m_session.interaction().message(
            e.told(QStringLiteral("this item"), [this](const QString& field) { return boxCaption(field); }) +
                (e.gone() ? QString() : QStringLiteral("\r\nWhat you typed is still in its box.")),
            db::ChangedElsewhere::title(), Buttons::Ok, Icon::Exclamation);
        showStoredUnderEdits(e, now);
        return false;
    }
    m_promotionEdit.reset();
    m_avgOverride.reset();
    // The boxes now hold what was stored and become the new baseline, so a second save without
    // further typing finds no changed field.
    m_shown = entries();
    m_priceStamp.reset();
    m_row = std::move(asShown); // the stored prices tell the next change of a price level
    return true;
}

QHash<QString, QVariant> InvMaint::changedEntries(const QHash<QString, QVariant>& now) const
{
    // What the boxes showed, put through the same steps: a box the user left alone is no change, even
    // where the steps write its number in another form ("1.50" as 1.5).
    QHash<QString, QVariant> shown = m_shown;
    applySavingSteps(shown, m_session.settings);
    QHash<QString, QVariant> changed;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
        if (shown.value(it.key()) != it.value()) changed.insert(it.key(), it.value());
    return changed;
}

// Finds the words the user sees beside a field, for use in messages. It tries the label one column
// to the left in the same grid row, then the text of the check box itself, and in the end falls
// back on the field name. A box moved to another column of the grid may lose its caption.
QString InvMaint::boxCaption(const QString& field) const
{
    for (const Binding& b : m_bindings) {
        if (b.field.compare(field, Qt::CaseInsensitive) != 0) continue;
        // The label placed before the box on its row of the frame.
        QWidget* frame = b.widget->parentWidget();
        auto* grid = frame ? qobject_cast<QGridLayout*>(frame->layout()) : nullptr;
        const int index = grid ? grid->indexOf(b.widget) : -1;
        if (index >= 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            if (column > 0)
                if (QLayoutItem* item = grid->itemAtPosition(row, column - 1))
                    if (auto* label = qobject_cast<QLabel*>(item->widget())) {
                        // Strips the shortcut mark and the closing colon, so "&Pack:" is told as
                        // "Pack".
                        QString text = label->text().remove(QLatin1Char('&')).trimmed();
                        if (text.endsWith(QLatin1Char(':'))) text.chop(1);
                        if (!text.isEmpty()) return text;
                    }
        }
        if (auto* check = qobject_cast<QCheckBox*>(b.widget); check && !check->text().isEmpty())
            return check->text().remove(QLatin1Char('&'));
    }
    return field;
}

// Rebuilds the screen after a refused save. The stored row becomes the new baseline and the user's
// own changes are laid over it. If the user typed a new Size while someone else changed Price1,
// the screen then shows the other's Price1 and the typed Size, and the next save sends only the
// Size.
void InvMaint::showStoredUnderEdits(const db::ChangedElsewhere& refusal,
                                    const QHash<QString, QVariant>& entries)
{
    std::optional<db::Row> fresh;
    // A row that is gone is not read again. Whenever no row comes back, m_item is cleared below,
    // and saveRecord() then has nothing to write.
    if (!refusal.gone())
        trapErrors(m_session.interaction(), [&] { fresh = loadItem(m_session.mainDb(), *m_item); });
    if (!fresh) {
        // Nothing is left to store the boxes into; they stay as typed for the user to read.
        m_item.reset();
        return;
    }
    // Has to be worked out before showRow(), which replaces the baseline that these changes are
    // measured against.
    const QHash<QString, QVariant> typed = changedEntries(entries);
    // Moved aside because showRow() clears both pending edits, although here the item stays the
    // same.
    auto promotion = std::move(m_promotionEdit);
    auto avgOverride = std::move(m_avgOverride);
    showRow(*fresh);
    m_promotionEdit = std::move(promotion);
    m_avgOverride = std::move(avgOverride);
    // The typed values go in without taking a new baseline, so they still differ from m_shown and
    // stay waiting to be saved. m_loading keeps the focus rules from treating them as the user's
    // typing.
    m_loading = true;
    for (const Binding& b : m_bindings) {
        const auto entry = typed.constFind(b.field);
        if (entry == typed.constEnd()) continue;
        switch (b.kind) {
        case Binding::Box:
            static_cast<QLineEdit*>(b.widget)->setText(entry->toString());
            break;
        case Binding::Check:
            static_cast<QCheckBox*>(b.widget)->setChecked(entry->toBool());
            break;
        case Binding::List: {
            auto* c = static_cast<QComboBox*>(b.widget);
            if (c->isEditable())
                c->setEditText(entry->toString());
            else
                c->setCurrentIndex(c->findText(entry->toString()));
            break;
        }
        case Binding::Display:
            break;
        }
    }
    m_loading = false;
}

// Stores the current item and then moves to another. The answer is true only when the new row is
// on the screen: a refused save, an unknown number or a trapped error gives false, and the caller
// must not assume that the screen has moved.
bool InvMaint::showItem(std::int32_t itemNumber)
{
    bool moved = false;
    Interaction& ui = m_session.interaction();
    trapErrors(
        ui,
        [&] {
            // After a refused save the screen stays on the item, because moving on would overwrite
            // the entries that were just kept.
            if (!saveRecord()) return;
            const auto row = loadItem(m_session.mainDb(), itemNumber);
            if (!row) return;
            showRow(*row);
            moved = true;
        },
        [&ui](const Error& e) { tellDataError(ui, e); });
    return moved;
}

void InvMaint::done(int result)
{
    // A failed write is told and the window closes all the same, but for edits refused because another
    // workstation changed the item meanwhile: they stay on the screen, to be looked at and stored again.
    // A server that could not be reached is no fault of the entries, and the user may stay with them to
    // store them once it is back.
    bool stay = false;
    // Once the window has begun to close, a further call does not save again, and without an item
    // there is nothing to store.
    if (!m_closing && m_item) {
        m_changedElsewhere = false;
        // Starts as true because an exception skips the assignment. It becomes false only through
        // a refused save, so other failures are told and the window still closes.
        bool saved = true;
        trapErrors(
            m_session.interaction(), [this, &saved] { saved = saveRecord(); },
            [this, &stay](const Error& e) {
                if (e.number() == err::DbFileNotFound) {
                    stay =
                        m_session.interaction().message(
                            e.description() +
                                QStringLiteral("\r\n\r\nWhat was typed is still on the screen. Stay in this "
                                               "window to store it once the server is back?"),
                            QStringLiteral("Error: %1").arg(e.number()), Buttons::YesNo,
                            Icon::None) == Answer::Yes;
                    return;
                }
                m_session.interaction().message(
                    QStringLiteral("The current record was not updated due to an invalid entry."),
                    QStringLiteral("%1 : %2").arg(e.number()).arg(e.description()), Buttons::Ok, Icon::None);
            });
        // Returning without QDialog::done keeps the window open. If the item was deleted, m_item
        // is now empty, so the next attempt to close skips the save and goes through.
        if (!saved && m_changedElsewhere) return;
    }
    if (stay) return;
    m_closing = true;
    formulas.formulaSheet.reset();
    QDialog::done(result);
}

// ---- Field rules

void InvMaint::headingChanged()
{
    const QString d = box(QStringLiteral("Description"))->text();
    const QString s = box(QStringLiteral("Size"))->text();
    lblHeadDesc->setText(d.isEmpty() ? QStringLiteral(" ") : d);
    lblHeadSize->setText(s.isEmpty() ? QStringLiteral(" ") : s);
    lblHeadItem->setText(QStringLiteral("Item: ") + (m_item ? QString::number(*m_item) : QString()));
}

// Shows the heading on page 1 only and places the focus. While the key fields are locked the focus
// goes to Vendor_ItemNumber or Upc_Number in place of Price1 or Description. A disabled frame is
// not given the focus.
void InvMaint::pageChanged(int page)
{
    const bool locked = keyFieldsLocked();
    if (page == 1) {
        fraHeading->show();
        pricingPage->cigGroupChanged();
        if (fraPricing->isEnabled())
            (locked ? box(QStringLiteral("Vendor_ItemNumber")) : box(QStringLiteral("Price1")))->setFocus();
    } else {
        fraHeading->hide();
        if (fraBasic->isEnabled())
            (locked ? box(QStringLiteral("Upc_Number")) : box(QStringLiteral("Description")))->setFocus();
    }
}

// Gives typed text the form showRow() would give it, so the two can be compared: with decimals 2,
// a typed "3" becomes "3.00". A box without a binding returns its text unchanged.
QString InvMaint::shownAsLoaded(const QLineEdit* box, const QString& typed) const
{
    for (const Binding& b : m_bindings)
        if (b.widget == box) return shownText(typed, b.field, b.decimals);
    return typed;
}

// Holds the rules for leaving, entering and clicking the watched widgets. Fields are recognised by
// object name, so renaming a box silently drops its rule. Returning true ends the handling of an
// event; the rest goes on to QDialog.
bool InvMaint::eventFilter(QObject* watched, QEvent* event)
{
    pricingEvent(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    // While m_loading is set the boxes are being filled by code, and no leaving rule may rewrite
    // them or open a message.
    if (event->type() == QEvent::FocusOut && w && !m_loading) {
        if (w == cboSubclass2) {
            generalPage->subclass2Left();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QString f = e->objectName();
            static const QStringList zeroIfBlank = {
                QStringLiteral("Upc_Number"),     QStringLiteral("CaseUPC"),
                QStringLiteral("RetailUPC"),      QStringLiteral("CaseWeight"),
                QStringLiteral("Primary_Vendor"), QStringLiteral("Location"),
                QStringLiteral("Manufacturer"),   QStringLiteral("Cig_Sticks"),
                QStringLiteral("Points"),         QStringLiteral("SpecialTaxUnits"),
                QStringLiteral("I_field03"),      QStringLiteral("CaseDiscount_Pct"),
                QStringLiteral("DepositAmount")};
            // The first matching branch wins, so a field gets at most one leaving rule. A field
            // added to this list no longer reaches a branch further down.
            if (zeroIfBlank.contains(f))
                e->setText(zeroIfBlankText(e->text()));
            else if (f == QLatin1String("Pack") || f == QLatin1String("CaseCount"))
                e->setText(atLeastOneText(e->text()));
            else if (f == QLatin1String("Unit_Upcharge"))
                e->setText(unitUpchargeText(e->text()));
            else if (f == QLatin1String("Vendor_ItemNumber") && !value::isNumeric(e->text()))
                e->setText(QStringLiteral("0"));
            else if (f == QLatin1String("Price_Class"))
                e->setText(classBoxText(e->text()));
            else if (f == QLatin1String("Points_StartDate") || f == QLatin1String("Points_EndDate")) {
                // A readable date is rewritten in the form pointsDateText returns. Otherwise the
                // text stays, and the box takes the focus back after the message so that it can be
                // corrected in place.
                if (const auto d = pointsDateText(e->text(), QDate::currentDate())) {
                    e->setText(*d);
                } else {
                    const bool start = f == QLatin1String("Points_StartDate");
                    m_session.interaction().message(start ? QStringLiteral("Invalid Points Start Date")
                                                          : QStringLiteral("Invalid Points End Date"),
                                                    QStringLiteral("Invalid Date"), Buttons::Ok, Icon::None);
                    e->setFocus();
                }
            }
        }
    } else if (event->type() == QEvent::FocusIn && w) {
        // Selecting the whole number lets the next typed UPC replace the old one instead of being
        // added to it.
        if (w == box(QStringLiteral("Upc_Number"))) box(QStringLiteral("Upc_Number"))->selectAll();
        // Brings the first tab forward whenever the project list receives the focus.
        if (w == cboProject) SSTab1->setCurrentIndex(0);
    } else if (event->type() == QEvent::MouseButtonDblClick && w) {
        const QString f = w->objectName();
        Interaction& ui = m_session.interaction();
        if (f == QLatin1String("MSA_Description")) {
            if (ui.message(QStringLiteral("Copy from Description ?"), QStringLiteral("Set MSA Description"),
                           Buttons::YesNo, Icon::None) == Answer::Yes)
                box(f)->setText(box(QStringLiteral("Description"))->text());
            // Ends the event whatever the answer was, so the double-click does not also select a
            // word in the box.
            return true;
        }
        if (f == QLatin1String("Brand_Family")) {
            if (ui.message(QStringLiteral("Copy from Description ?"),
                           QStringLiteral("Set Brand Family From Description"), Buttons::YesNo,
                           Icon::None) == Answer::Yes)
                box(f)->setText(brandFamilyFrom(box(QStringLiteral("Description"))->text()));
            return true;
        }
        if (f == QLatin1String("NACS")) {
            // Cleared first, so that a NACS window closed without a choice leaves it empty and the
            // box keeps its text.
            nacsCode.clear();
            openRegistered(QStringLiteral("NACS"));
            if (!nacsCode.isEmpty()) box(f)->setText(nacsCode);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && w == lblProjectHelp) {
        // A QLabel has no clicked signal, so the press is caught here.
        generalPage->showProjectHelp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::items
