// Every store of the boxes a user changed, at two workstations on one data folder: a store never takes
// back the other workstation's change of the same box unseen, and changes of different boxes are both
// kept. (The Database View's grid is bound as a whole row: any change of the row shown since it was read
// refuses its edit, 3197, as its own tests show.)

#include "customers/customer_record.h"
#include "customers/quick_customer_grid.h"
#include "customers/ui/CustMain.h"
#include "customers/ui/cust_exclusion.h"
#include "customers/ui/customer_windows.h"
#include "items/item_record.h"
#include "items/quick_grid.h"
#include "items/ui/InvMaint.h"
#include "items/ui/item_windows.h"
#include "maintenance/table_grid.h"
#include "pricelists/ui/price_list_windows.h"
#include "session/session.h"
#include "support/builders.h"
#include "support/test_world.h"
#include "vendors/ui/VendMain.h"
#include "vendors/ui/vendor_windows.h"
#include "vendors/vendor_record.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kx
{
namespace
{

using db::Row;

// What one store met: 0 when it stored, 3260 when another workstation had changed the box since it was
// read, 3167 when the record was gone; with the words that told it.
struct Outcome {
    int refusal = 0;
    QString told;
};
// A store of one typed box into the record as this workstation read it.
using Store = std::function<Outcome(const QString& field, const QString& typed)>;

Outcome refusalOf(const std::function<void()>& store)
{
    try {
        store();
    } catch (const db::ChangedElsewhere& e) {
        return {e.number(), e.told(QStringLiteral("this record"), {})};
    }
    return {};
}

// A grid tells a refusal itself: its box names the column, and says "deleted" for a record gone.
Outcome toldByGrid(bool stored, Session& s)
{
    if (stored) return {};
    const auto& shown = dynamic_cast<test::ScriptedInteraction&>(s.interaction()).messages();
    if (shown.empty() || shown.back().title != db::ChangedElsewhere::title()) return {-1, {}};
    const QString& text = shown.back().text;
    return {text.startsWith(QStringLiteral("Another workstation deleted")) ? db::ChangedElsewhere::kDeleted
                                                                           : 3260,
            text};
}

int gridColumn(const QAbstractItemModel& model, const QString& caption)
{
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal).toString().trimmed() == caption) return c;
    return -1;
}

// One way of storing a record's changed boxes: the record read as its window reads it (open), then a
// store of one typed box over what was read.
struct Site {
    const char* name;
    const char* table;
    const char* keyField;
    const char* field;      // the box both workstations change
    const char* otherField; // a box only the second changes
    const char* boxWord;    // how the refusal names the box
    std::function<void(db::Database&)> add;
    std::function<Store(Session&)> open;
};

void addCustomer(db::Database& db)
{
    test::addCustomer(db, 1, QStringLiteral("GRAND MARKET"));
}
void addItem(db::Database& db)
{
    // A category and class that the item grids list.
    test::addItem(db, 1, QStringLiteral("COLA"),
                  {{QStringLiteral("Sales_Category"), 2}, {QStringLiteral("Price_Class"), 1}});
}

const std::vector<Site>& sites()
{
    static const std::vector<Site> all = {
        {"the customer screen", "Customer", "C_Number", "C_Address", "C_City", "C_Address", addCustomer,
         [](Session& s) -> Store {
             const Row read = *customers::loadCustomer(s.mainDb(), 1);
             return [&s, read](const QString& field, const QString& typed) {
                 return refusalOf([&] {
                     customers::saveCustomerChanges(s.mainDb(), read, Row{{field, typed}});
                 });
             };
         }},
        {"the customers' address list", "Customer", "C_Number", "C_Address", "C_City", "C_Address",
         addCustomer,
         [](Session& s) -> Store {
             const Row read = *customers::loadCustomer(s.mainDb(), 1);
             return [&s, read](const QString& field, const QString& typed) {
                 return refusalOf([&] {
                     customers::saveShownCustomerField(s.mainDb(), 1, field,
                                                       customers::fieldText(read, field), typed);
                 });
             };
         }},
        {"the quick customer grid", "Customer", "C_Number", "C_Address", "C_City", "Address", addCustomer,
         [](Session& s) -> Store {
             auto model = std::make_shared<customers::QuickCustomerModel>(s.mainDb(), s.interaction());
             model->load(customers::CustomerView::All, QStringLiteral("C_Name"));
             return [&s, model](const QString& field, const QString& typed) {
                 const QString caption =
                     field == QLatin1String("C_Address") ? QStringLiteral("Address") : QStringLiteral("City");
                 return toldByGrid(model->setData(model->index(0, gridColumn(*model, caption)), typed), s);
             };
         }},
        {"the item screen", "Inventory", "Item_Number", "Description", "AltDesc", "Description", addItem,
         [](Session& s) -> Store {
             const Row read = *items::loadItem(s.mainDb(), 1);
             return [&s, read](const QString& field, const QString& typed) {
                 return refusalOf([&] { items::saveItemFields(s.mainDb(), 1, {{field, typed}}, &read); });
             };
         }},
        {"the quick item grid", "Inventory", "Item_Number", "Description", "Size", "Description", addItem,
         [](Session& s) -> Store {
             auto model = std::make_shared<items::QuickGridModel>(s.mainDb(), s.interaction());
             model->load(items::QuickGridSelection{},
                         items::quickGridOrder(items::QuickGridSort::Alphabetic, std::nullopt));
             model->fetchAll();
             return [&s, model](const QString& field, const QString& typed) {
                 return toldByGrid(model->setData(model->index(0, gridColumn(*model, field)), typed), s);
             };
         }},
        {"the table grid of database maintenance", "Customer", "C_Number", "C_Address", "C_City", "C_Address",
         addCustomer,
         [](Session& s) -> Store {
             auto model = std::make_shared<maintenance::TableGridModel>(s.mainDb());
             model->load(QStringLiteral("Customer"), QStringLiteral("SELECT * FROM Customer"), {});
             model->setEditable(true);
             return [model](const QString& field, const QString& typed) {
                 return refusalOf(
                     [&] { model->writeCell(0, static_cast<int>(model->fields().indexOf(field)), typed); });
             };
         }},
        {"the vendor screen", "Vendor", "Primary_Vendor", "V_Addr1", "V_City", "V_Addr1",
         [](db::Database& db) { test::addVendor(db, 1, QStringLiteral("ACME")); },
         [](Session& s) -> Store {
             const Row read = *vendors::loadVendor(s, 1);
             return [&s, read](const QString& field, const QString& typed) {
                 const Row shown{{field, read.value(field).toString()}};
                 return refusalOf([&] {
                     vendors::saveVendorChanges(s, 1, read, shown, Row{{field, typed}});
                 });
             };
         }},
    };
    return all;
}

struct TwoWorkstations {
    test::TestWorld w;
    test::ScriptedInteraction otherUi;
    Session other{w.programFolder(), otherUi, w.printers};
    const char* table;
    const char* keyField;
    TwoWorkstations(const char* tableName, const char* key, const std::function<void(db::Database&)>& add)
        : table(tableName), keyField(key)
    {
        other.settings = w.session->settings;
        add(w.main());
    }
    explicit TwoWorkstations(const Site& s) : TwoWorkstations(s.table, s.keyField, s.add) {}

    // The first workstation stores a box as any of its windows would, past this test's site.
    void firstStores(const char* field, const QString& value)
    {
        w.main().update(QString::fromLatin1(table), Row{{QString::fromLatin1(keyField), 1}},
                        Row{{QString::fromLatin1(field), value}});
    }
    QString stored(const char* field)
    {
        return w.main()
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1")
                        .arg(QString::fromLatin1(field), QString::fromLatin1(table),
                             QString::fromLatin1(keyField)))
            .toString();
    }
};

TEST(TwoWorkstationStores, TheSameBoxIsRefusedAndTheFirstChangeKept)
{
    for (const Site& site : sites()) {
        SCOPED_TRACE(site.name);
        TwoWorkstations two(site);
        const QString field = QString::fromLatin1(site.field);
        // The second still shows the old value when the first stores its change.
        const Store second = site.open(two.other);
        two.firstStores(site.field, QStringLiteral("12 GRAND RIVER STE 2"));
        const Outcome refused = second(field, QStringLiteral("12 GRAND RIVER STE 3"));
        EXPECT_EQ(refused.refusal, 3260);
        EXPECT_TRUE(refused.told.contains(QString::fromLatin1(site.boxWord))) << refused.told.toStdString();
        EXPECT_TRUE(refused.told.contains(QStringLiteral("12 GRAND RIVER STE 2")))
            << refused.told.toStdString();
        EXPECT_EQ(two.stored(site.field), QStringLiteral("12 GRAND RIVER STE 2"));
        // Once it has looked again, the second may change it.
        EXPECT_EQ(site.open(two.other)(field, QStringLiteral("12 GRAND RIVER STE 3")).refusal, 0);
        EXPECT_EQ(two.stored(site.field), QStringLiteral("12 GRAND RIVER STE 3"));
    }
}

// Text compares without regard to case, but what another workstation stored in other letters is its
// change all the same, and is not taken back unseen.
TEST(TwoWorkstationStores, ACaseChangeAtTheOtherWorkstationIsAChangeToo)
{
    for (const Site& site : sites()) {
        SCOPED_TRACE(site.name);
        TwoWorkstations two(site);
        two.firstStores(site.field, QStringLiteral("MAIN STREET"));
        const Store second = site.open(two.other);
        two.firstStores(site.field, QStringLiteral("Main Street"));
        EXPECT_EQ(second(QString::fromLatin1(site.field), QStringLiteral("MAIN ST")).refusal, 3260);
        EXPECT_EQ(two.stored(site.field), QStringLiteral("Main Street"));
    }
}

TEST(TwoWorkstationStores, DifferentBoxesAreBothKept)
{
    for (const Site& site : sites()) {
        SCOPED_TRACE(site.name);
        TwoWorkstations two(site);
        const Store second = site.open(two.other);
        two.firstStores(site.field, QStringLiteral("12 GRAND RIVER"));
        EXPECT_EQ(second(QString::fromLatin1(site.otherField), QStringLiteral("LANSING")).refusal, 0);
        EXPECT_EQ(two.stored(site.field), QStringLiteral("12 GRAND RIVER"));
        EXPECT_EQ(two.stored(site.otherField), QStringLiteral("LANSING"));
    }
}

TEST(TwoWorkstationStores, ARecordDeletedMeanwhileIsTold)
{
    for (const Site& site : sites()) {
        SCOPED_TRACE(site.name);
        TwoWorkstations two(site);
        const Store second = site.open(two.other);
        two.w.main().remove(QString::fromLatin1(site.table), Row{{QString::fromLatin1(site.keyField), 1}});
        const Outcome told = second(QString::fromLatin1(site.field), QStringLiteral("12 GRAND RIVER"));
        EXPECT_EQ(told.refusal, db::ChangedElsewhere::kDeleted);
        EXPECT_FALSE(two.w.main()
                         .first(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(site.table)))
                         .has_value());
    }
}

// ---------------------------------------------------------------- a store after a store that stays

// A record window at the second workstation, on record 1: its boxes by field, a step that stores what
// was typed and stays on the record, and leaving, which stores again.
struct Screen {
    std::shared_ptr<QDialog> window;
    std::function<QLineEdit*(const QString& field)> box;
    std::function<void()> step;
    std::function<void()> leave;
};

struct StayingPath {
    const char* name;
    const char* table;
    const char* keyField;
    const char* elsewhere; // the box the first workstation changes while this window shows the record
    const char* before;    // a box typed here before the step, stored by it
    const char* after;     // a box typed here after the step
    bool showsStored;      // after the step the window shows the record as stored
    std::function<void(db::Database&)> add;
    std::function<Screen(Session&, test::ScriptedInteraction&, common::WindowRegistry&)> open;
};

void addCustomerInLansing(db::Database& db)
{
    test::addCustomer(db, 1, QStringLiteral("GRAND MARKET"),
                      {{QStringLiteral("C_City"), QStringLiteral("LANSING")},
                       {QStringLiteral("C_Address"), QStringLiteral("12 GRAND RIVER")}});
}
void addItemWithSubclass(db::Database& db)
{
    db.insert(QStringLiteral("Inventory_SubClass"),
              {{QStringLiteral("Price_Subclass"), QStringLiteral("AB")}});
    test::addItem(db, 1, QStringLiteral("COLA"),
                  {{QStringLiteral("Sales_Category"), 2},
                   {QStringLiteral("Price_Class"), 1},
                   {QStringLiteral("Price_Subclass"), QStringLiteral("AB")}});
}

Screen customerScreen(Session& s, common::WindowRegistry& registry,
                      std::function<void(customers::CustMain&)> step)
{
    auto screen = std::make_shared<customers::CustMain>(s, &registry);
    customers::CustMain* c = screen.get();
    return {screen,
            [c](const QString& field) {
                return field == QLatin1String("C_City")      ? c->C_City
                       : field == QLatin1String("C_Address") ? c->C_Address
                                                             : c->C_Phone;
            },
            [c, step] { step(*c); }, [c] { c->mnuFileExit->trigger(); }};
}

const std::vector<StayingPath>& stayingPaths()
{
    static const std::vector<StayingPath> all = {
        {"the customer screen's Price List", "Customer", "C_Number", "C_City", "C_Phone", "C_Address", false,
         addCustomerInLansing,
         [](Session& s, test::ScriptedInteraction&, common::WindowRegistry& r) {
             return customerScreen(s, r, [](customers::CustMain& c) { c.mnuPriceList->trigger(); });
         }},
        {"the customer screen's Add, cancelled", "Customer", "C_Number", "C_City", "C_Phone", "C_Address",
         false, addCustomerInLansing,
         [](Session& s, test::ScriptedInteraction&, common::WindowRegistry& r) {
             return customerScreen(s, r, [](customers::CustMain& c) { c.mnuAdd->trigger(); });
         }},
        {"the customer screen's category exclusions", "Customer", "C_Number", "C_City", "C_Phone",
         "C_Address", true, addCustomerInLansing,
         [](Session& s, test::ScriptedInteraction& ui, common::WindowRegistry& r) {
             return customerScreen(s, r, [&ui](customers::CustMain& c) {
                 // The child stores its choice into the screen's box, a store of its own.
                 ui.onDialog([](QObject& d) {
                     auto& flags = dynamic_cast<customers::cust_exclusion&>(d);
                     flags.Check1[0]->setChecked(!flags.Check1[0]->isChecked());
                     flags.Command1->click();
                     return 1;
                 });
                 c.Command2->click();
             });
         }},
        {"the vendor screen's Add, cancelled", "Vendor", "Primary_Vendor", "V_City", "V_Phone", "V_Addr1",
         false, [](db::Database& db) { test::addVendor(db, 1, QStringLiteral("ACME")); },
         [](Session& s, test::ScriptedInteraction&, common::WindowRegistry& r) -> Screen {
             auto screen = std::make_shared<vendors::VendMain>(s, &r);
             vendors::VendMain* v = screen.get();
             return {screen, [v](const QString& field) { return v->box(field); },
                     [v] { v->mnuEditAdd->trigger(); }, [v] { v->Command1->click(); }};
         }},
        {"the item screen's emptied subclass", "Inventory", "Item_Number", "Description", "Size", "AltDesc",
         false, addItemWithSubclass,
         [](Session& s, test::ScriptedInteraction&, common::WindowRegistry& r) -> Screen {
             auto screen = std::make_shared<items::InvMaint>(s, &r);
             items::InvMaint* i = screen.get();
             return {screen, [i](const QString& field) { return i->box(field); },
                     [i] {
                         i->cboSubclass2->setEditText(QString());
                         QFocusEvent out(QEvent::FocusOut);
                         QApplication::sendEvent(i->cboSubclass2, &out);
                     },
                     [i] { i->reject(); }};
         }},
        {"the item screen's Add, cancelled", "Inventory", "Item_Number", "Description", "Size", "AltDesc",
         false, addItemWithSubclass,
         [](Session& s, test::ScriptedInteraction&, common::WindowRegistry& r) -> Screen {
             auto screen = std::make_shared<items::InvMaint>(s, &r);
             items::InvMaint* i = screen.get();
             return {screen, [i](const QString& field) { return i->box(field); },
                     [i] { i->mnuAddItem->trigger(); }, [i] { i->reject(); }};
         }},
    };
    return all;
}

// What a window told of its stores: the refusals and failed stores, not a report's own notices.
std::vector<test::ScriptedInteraction::Shown> toldOfStores(const test::ScriptedInteraction& ui)
{
    std::vector<test::ScriptedInteraction::Shown> told;
    for (const auto& m : ui.messages())
        if (m.title == db::ChangedElsewhere::title() || m.text.contains(QStringLiteral("not updated")) ||
            m.text.contains(QStringLiteral("nothing was stored")))
            told.push_back(m);
    return told;
}

// The windows' registry as the main menu fills it, for the windows these paths open.
struct Windows {
    common::WindowRegistry registry;
    Windows()
    {
        customers::registerCustomerWindows(registry);
        pricelists::registerPriceListWindows(registry);
        vendors::registerVendorWindows(registry);
        items::registerItemWindows(registry);
    }
};

// The record shown at the second workstation; the first stores the box meanwhile; here a box is typed
// and the step stores it and stays on the record.
struct AfterAStoreThatStays {
    const StayingPath& path;
    TwoWorkstations two{path.table, path.keyField, path.add};
    Windows windows;
    Screen screen = path.open(two.other, two.otherUi, windows.registry);
    explicit AfterAStoreThatStays(const StayingPath& p) : path(p)
    {
        two.firstStores(path.elsewhere, QStringLiteral("DETROIT"));
        screen.box(QString::fromLatin1(path.before))->setText(QStringLiteral("5550100"));
        screen.step();
        EXPECT_EQ(two.stored(path.before), QStringLiteral("5550100"));
    }
};

// Another box typed after the step and the window left: the first workstation's change stands, as it
// does without the step.
TEST(TwoWorkstationStores, AStoreAfterAStoreThatStaysKeepsABoxChangedElsewhere)
{
    for (const StayingPath& path : stayingPaths()) {
        SCOPED_TRACE(path.name);
        AfterAStoreThatStays here(path);
        here.screen.box(QString::fromLatin1(path.after))->setText(QStringLiteral("40 OAK ST"));
        here.screen.leave();
        for (const auto& m : toldOfStores(here.two.otherUi))
            ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
        EXPECT_EQ(here.two.stored(path.elsewhere), QStringLiteral("DETROIT"));
        EXPECT_EQ(here.two.stored(path.after), QStringLiteral("40 OAK ST"));
        EXPECT_EQ(here.two.stored(path.before), QStringLiteral("5550100"));
    }
}

// The same box typed after the step: refused in words, as without the step, and the first
// workstation's change kept; where the step showed the record as stored, the box showed the other's
// change, and what is typed over it is stored.
TEST(TwoWorkstationStores, AStoreAfterAStoreThatStaysIsRefusedForTheSameBox)
{
    for (const StayingPath& path : stayingPaths()) {
        SCOPED_TRACE(path.name);
        AfterAStoreThatStays here(path);
        QLineEdit* box = here.screen.box(QString::fromLatin1(path.elsewhere));
        EXPECT_EQ(box->text() == QStringLiteral("DETROIT"), path.showsStored) << box->text().toStdString();
        box->setText(QStringLiteral("FLINT"));
        here.screen.leave();
        const auto told = toldOfStores(here.two.otherUi);
        if (path.showsStored) {
            EXPECT_TRUE(told.empty());
            EXPECT_EQ(here.two.stored(path.elsewhere), QStringLiteral("FLINT"));
            continue;
        }
        EXPECT_EQ(told.size(), 1u);
        if (told.empty()) continue;
        EXPECT_EQ(told[0].title, db::ChangedElsewhere::title());
        EXPECT_TRUE(told[0].text.startsWith(QStringLiteral("Another workstation changed this ")))
            << told[0].text.toStdString();
        EXPECT_TRUE(told[0].text.contains(QStringLiteral("now holds \"DETROIT\"")))
            << told[0].text.toStdString();
        EXPECT_EQ(here.two.stored(path.elsewhere), QStringLiteral("DETROIT"));
        EXPECT_EQ(box->text(), QStringLiteral("FLINT")) << "what was typed stays in its box";
    }
}

} // namespace
} // namespace kx
