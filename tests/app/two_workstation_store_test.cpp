// Every store of the boxes a user changed, at two workstations on one data folder: a store never takes
// back the other workstation's change of the same box unseen, and changes of different boxes are both
// kept.

#include "customers/customer_record.h"
#include "items/item_record.h"
#include "session/session.h"
#include "support/builders.h"
#include "support/test_world.h"
#include "vendors/vendor_record.h"

#include <gtest/gtest.h>

#include <functional>

namespace kx
{
namespace
{

using db::Row;

// One way of storing a record's changed boxes: its record as the screen reads it, and a store of one
// typed box over what was read.
struct Site {
    const char* name;
    const char* table;
    const char* keyField;
    const char* field;      // the box both workstations change
    const char* otherField; // a box only the second changes
    std::function<void(db::Database&)> add;
    std::function<Row(Session&)> read;
    std::function<void(Session&, const Row& read, const QString& field, const QString& typed)> store;
};

const std::vector<Site>& sites()
{
    static const std::vector<Site> all = {
        {"the customer screen", "Customer", "C_Number", "C_Address", "C_City",
         [](db::Database& db) { test::addCustomer(db, 1, QStringLiteral("GRAND MARKET")); },
         [](Session& s) { return *customers::loadCustomer(s.mainDb(), 1); },
         [](Session& s, const Row& read, const QString& field, const QString& typed) {
             customers::saveCustomerChanges(s.mainDb(), read, Row{{field, typed}});
         }},
        {"the customers' address list", "Customer", "C_Number", "C_Address", "C_City",
         [](db::Database& db) { test::addCustomer(db, 1, QStringLiteral("GRAND MARKET")); },
         [](Session& s) { return *customers::loadCustomer(s.mainDb(), 1); },
         [](Session& s, const Row& read, const QString& field, const QString& typed) {
             customers::saveShownCustomerField(s.mainDb(), 1, field, customers::fieldText(read, field),
                                               typed);
         }},
        {"the item screen", "Inventory", "Item_Number", "Description", "AltDesc",
         [](db::Database& db) { test::addItem(db, 1, QStringLiteral("COLA")); },
         [](Session& s) { return *items::loadItem(s.mainDb(), 1); },
         [](Session& s, const Row& read, const QString& field, const QString& typed) {
             items::saveItemFields(s.mainDb(), 1, {{field, typed}}, &read);
         }},
        {"the vendor screen", "Vendor", "Primary_Vendor", "V_Addr1", "V_City",
         [](db::Database& db) { test::addVendor(db, 1, QStringLiteral("ACME")); },
         [](Session& s) { return *vendors::loadVendor(s, 1); },
         [](Session& s, const Row& read, const QString& field, const QString& typed) {
             const Row shown{{field, read.value(field).toString()}};
             vendors::saveVendorChanges(s, 1, read, shown, Row{{field, typed}});
         }},
    };
    return all;
}

struct TwoWorkstations {
    test::TestWorld w;
    test::ScriptedInteraction otherUi;
    Session other{w.programFolder(), otherUi, w.printers};
    TwoWorkstations() { other.settings = w.session->settings; }

    QString stored(const Site& site, const char* field)
    {
        return w.main()
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1")
                        .arg(QString::fromLatin1(field), QString::fromLatin1(site.table),
                             QString::fromLatin1(site.keyField)))
            .toString();
    }
};

// The refusal a store met, or 0 when it stored.
int refusalOf(const std::function<void()>& store, QString* fieldNamed = nullptr)
{
    try {
        store();
    } catch (const db::ChangedElsewhere& e) {
        if (fieldNamed && !e.fields().empty()) *fieldNamed = e.fields().front().name;
        return e.number();
    }
    return 0;
}

TEST(TwoWorkstationStores, TheSameBoxIsRefusedAndTheFirstChangeKept)
{
    for (const Site& site : sites()) {
        SCOPED_TRACE(site.name);
        TwoWorkstations two;
        site.add(two.w.main());
        const QString field = QString::fromLatin1(site.field);
        // Both show the record; the first stores its change, the second still shows the old value.
        const Row first = site.read(*two.w.session);
        const Row second = site.read(two.other);
        site.store(*two.w.session, first, field, QStringLiteral("12 GRAND RIVER STE 2"));
        QString named;
        EXPECT_EQ(
            refusalOf([&] { site.store(two.other, second, field, QStringLiteral("12 GRAND RIVER STE 3")); },
                      &named),
            3260);
        EXPECT_EQ(named.toLower(), field.toLower());
        EXPECT_EQ(two.stored(site, site.field), QStringLiteral("12 GRAND RIVER STE 2"));
        // Once it has looked again, the second may change it.
        const Row again = site.read(two.other);
        site.store(two.other, again, field, QStringLiteral("12 GRAND RIVER STE 3"));
        EXPECT_EQ(two.stored(site, site.field), QStringLiteral("12 GRAND RIVER STE 3"));
    }
}

TEST(TwoWorkstationStores, ACaseChangeAtTheOtherWorkstationIsAChangeToo)
{
    for (const Site& site : sites()) {
        SCOPED_TRACE(site.name);
        TwoWorkstations two;
        site.add(two.w.main());
        const QString field = QString::fromLatin1(site.field);
        site.store(*two.w.session, site.read(*two.w.session), field, QStringLiteral("main street"));
        const Row second = site.read(two.other);
        site.store(*two.w.session, site.read(*two.w.session), field, QStringLiteral("MAIN STREET"));
        EXPECT_EQ(refusalOf([&] { site.store(two.other, second, field, QStringLiteral("Main St")); }), 3260);
        EXPECT_EQ(two.stored(site, site.field), QStringLiteral("MAIN STREET"));
    }
}

TEST(TwoWorkstationStores, DifferentBoxesAreBothKept)
{
    for (const Site& site : sites()) {
        SCOPED_TRACE(site.name);
        TwoWorkstations two;
        site.add(two.w.main());
        const Row first = site.read(*two.w.session);
        const Row second = site.read(two.other);
        site.store(*two.w.session, first, QString::fromLatin1(site.field), QStringLiteral("12 GRAND RIVER"));
        EXPECT_EQ(refusalOf([&] {
                      site.store(two.other, second, QString::fromLatin1(site.otherField),
                                 QStringLiteral("LANSING"));
                  }),
                  0);
        EXPECT_EQ(two.stored(site, site.field), QStringLiteral("12 GRAND RIVER"));
        EXPECT_EQ(two.stored(site, site.otherField), QStringLiteral("LANSING"));
    }
}

TEST(TwoWorkstationStores, ARecordDeletedMeanwhileIsTold)
{
    for (const Site& site : sites()) {
        SCOPED_TRACE(site.name);
        TwoWorkstations two;
        site.add(two.w.main());
        const Row second = site.read(two.other);
        two.w.main().remove(QString::fromLatin1(site.table), Row{{QString::fromLatin1(site.keyField), 1}});
        EXPECT_EQ(refusalOf([&] {
                      site.store(two.other, second, QString::fromLatin1(site.field),
                                 QStringLiteral("12 GRAND RIVER"));
                  }),
                  db::ChangedElsewhere::kDeleted);
        EXPECT_FALSE(two.w.main()
                         .first(QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(site.table)))
                         .has_value());
    }
}

} // namespace
} // namespace kx
