#include "db/db.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace kx
{
namespace
{

using db::Database;
using db::FieldType;
using db::Row;

// Two workstations on one data folder (on a server run, one server database): each its own connection.
class ChangedElsewhereTest : public ::testing::Test
{
protected:
    test::ServerDatabase server;
    QTemporaryDir dir;
    std::unique_ptr<Database> here;
    std::unique_ptr<Database> there;

    ChangedElsewhereTest()
    {
        server.useEmpty(dir.path());
        const QString path = dir.path() + QStringLiteral("/Kestrix.mdb");
        auto made = Database::create(path);
        made->createTable(db::TableDef{QStringLiteral("Rec"),
                                       {{QStringLiteral("K"), FieldType::Long},
                                        {QStringLiteral("T"), FieldType::Text, 40},
                                        {QStringLiteral("M"), FieldType::Memo},
                                        {QStringLiteral("C"), FieldType::Currency},
                                        {QStringLiteral("D"), FieldType::Double},
                                        {QStringLiteral("S"), FieldType::Single},
                                        {QStringLiteral("Dt"), FieldType::Date},
                                        {QStringLiteral("Y"), FieldType::YesNo},
                                        {QStringLiteral("L"), FieldType::Long}},
                                       {{QStringLiteral("PrimaryKey"), {QStringLiteral("K")}, true, true}}});
        // A database being made is its maker's alone until it is closed.
        made.reset();
        here = Database::open(path);
        there = Database::open(path);
    }
    static Row key() { return Row{{QStringLiteral("K"), 1}}; }
    Row read(Database& db) const { return *db.first(QStringLiteral("SELECT * FROM Rec WHERE K = 1")); }
    QVariant stored(const QString& field) const { return read(*here).value(field); }
};

// What one workstation read for a field, what the other stored meanwhile (nothing when it stored
// nothing), and whether a store over what was read is refused then. Values read back from the engine
// compare as it holds them (a currency of the server's four places, a double's own bits); a text is
// another value when only its case changed, though text compares without regard to case elsewhere;
// Null is a value of its own.
struct Case {
    const char* what;
    const char* field;
    QVariant first;
    std::optional<QVariant> otherStores;
    QVariant thisStores;
    bool refused;
    std::optional<QVariant> readAs = std::nullopt; // what the screen kept of what it read, when not that
};

TEST_F(ChangedElsewhereTest, AFieldIsWrittenOnlyWhileItHoldsWhatWasReadForIt)
{
    const std::vector<Case> cases = {
        {"text untouched", "T", QStringLiteral("Smith"), std::nullopt, QStringLiteral("Smyth"), false},
        {"text changed there", "T", QStringLiteral("Smith"), QStringLiteral("Smithe"),
         QStringLiteral("Smyth"), true},
        {"text's case changed there", "T", QStringLiteral("Smith"), QStringLiteral("SMITH"),
         QStringLiteral("Smyth"), true},
        {"text's case changed here", "T", QStringLiteral("Smith"), std::nullopt, QStringLiteral("SMITH"),
         false},
        {"text filled in there", "T", QVariant(), QStringLiteral("x"), QStringLiteral("y"), true},
        {"memo changed there", "M", QStringLiteral("note"), QStringLiteral("Note"), QStringLiteral("n"),
         true},
        {"currency untouched", "C", 1.52, std::nullopt, 2.0, false},
        {"currency of more places untouched", "C", 1.5199619999999998, std::nullopt, 2.0, false},
        {"currency whole untouched", "C", 5.0, std::nullopt, 2.5, false},
        {"currency changed there", "C", 1.52, 1.53, 2.0, true},
        {"currency read to its four places", "C", 1.5199619999999998, std::nullopt, 2.0, false, 1.52},
        {"currency a ten-thousandth apart", "C", 1.52, 1.5201, 2.0, true},
        {"double untouched", "D", 0.1 + 0.2, std::nullopt, 1.0, false},
        {"double changed there", "D", 0.1 + 0.2, 0.3, 1.0, true},
        {"single untouched", "S", 1.1, std::nullopt, 2.0, false},
        {"date untouched", "Dt", QStringLiteral("2026-03-01"), std::nullopt, QStringLiteral("2026-04-01"),
         false},
        {"date and time untouched", "Dt", QStringLiteral("2026-03-01 10:11:12"), std::nullopt,
         QStringLiteral("2026-04-01"), false},
        {"date changed there", "Dt", QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"),
         QStringLiteral("2026-04-01"), true},
        {"yes/no changed there", "Y", -1, 0, -1, true},
        {"null number untouched", "L", QVariant(), std::nullopt, 7, false},
        {"null number filled in there", "L", QVariant(), 5, 7, true},
        {"number emptied there", "L", 4, QVariant(), 7, true},
        {"stored back as it was there", "L", 4, 4, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString field = QString::fromLatin1(c.field);
        here->execute(QStringLiteral("DELETE FROM Rec"));
        here->insert(QStringLiteral("Rec"), Row{{QStringLiteral("K"), 1}, {field, c.first}});
        Row asRead = read(*here);
        if (c.readAs) asRead.set(field, *c.readAs);
        if (c.otherStores) there->update(QStringLiteral("Rec"), key(), Row{{field, *c.otherStores}});
        const QVariant before = stored(field);
        try {
            here->updateAsRead(QStringLiteral("Rec"), key(), asRead, Row{{field, c.thisStores}});
            EXPECT_FALSE(c.refused) << "stored over the other's change";
            EXPECT_NE(stored(field), before);
        } catch (const db::ChangedElsewhere& e) {
            EXPECT_TRUE(c.refused) << e.description().toStdString();
            EXPECT_EQ(e.number(), 3260);
            ASSERT_EQ(e.fields().size(), 1u);
            EXPECT_EQ(e.fields()[0].name, field);
            EXPECT_EQ(stored(field), before) << "the other's change is kept";
        }
    }
}

TEST_F(ChangedElsewhereTest, ARefusedStoreWritesNothingAndOtherFieldsChangedThereAreKept)
{
    here->insert(QStringLiteral("Rec"), Row{{QStringLiteral("K"), 1},
                                            {QStringLiteral("T"), QStringLiteral("12 GRAND RIVER")},
                                            {QStringLiteral("L"), 1},
                                            {QStringLiteral("C"), 10.0}});
    const Row asRead = read(*here);
    there->update(QStringLiteral("Rec"), key(),
                  Row{{QStringLiteral("T"), QStringLiteral("12 GRAND RIVER STE 2")}});
    // The same box and another: refused whole, naming the box changed there and what it holds now.
    try {
        here->updateAsRead(
            QStringLiteral("Rec"), key(), asRead,
            Row{{QStringLiteral("T"), QStringLiteral("12 GRAND RIVER STE 3")}, {QStringLiteral("L"), 2}});
        ADD_FAILURE() << "stored over the other's change";
    } catch (const db::ChangedElsewhere& e) {
        ASSERT_EQ(e.fields().size(), 1u);
        EXPECT_EQ(e.fields()[0].now.toString(), QStringLiteral("12 GRAND RIVER STE 2"));
        EXPECT_EQ(
            e.told(QStringLiteral("this customer"), [](const QString&) { return QStringLiteral("Address"); }),
            QStringLiteral("Another workstation changed this customer after it was read here, so nothing "
                           "was stored.\r\nAddress now holds \"12 GRAND RIVER STE 2\".\r\n\r\nLook at the "
                           "record again, then change it."));
    }
    EXPECT_EQ(stored(QStringLiteral("L")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("T")).toString(), QStringLiteral("12 GRAND RIVER STE 2"));

    // Another box alone: written beside the other's change. A field not read (a stamp) is written as it is.
    here->updateAsRead(QStringLiteral("Rec"), key(), asRead,
                       Row{{QStringLiteral("L"), 2}, {QStringLiteral("Dt"), QStringLiteral("2026-05-01")}});
    EXPECT_EQ(stored(QStringLiteral("L")).toInt(), 2);
    EXPECT_EQ(stored(QStringLiteral("Dt")).toString(), QStringLiteral("2026-05-01"));
    EXPECT_EQ(stored(QStringLiteral("T")).toString(), QStringLiteral("12 GRAND RIVER STE 2"));

    // Deleted there meanwhile: told in its own words.
    there->remove(QStringLiteral("Rec"), key());
    try {
        here->updateAsRead(QStringLiteral("Rec"), key(), asRead, Row{{QStringLiteral("L"), 3}});
        ADD_FAILURE() << "a deleted record took a store";
    } catch (const db::ChangedElsewhere& e) {
        EXPECT_TRUE(e.gone());
        EXPECT_EQ(e.number(), 3167);
        EXPECT_EQ(
            e.told(QStringLiteral("this customer"), {}),
            QStringLiteral("Another workstation deleted this customer after it was read here, so nothing "
                           "was stored.\r\n\r\nIf it is still needed, add it again."));
    }
}

TEST_F(ChangedElsewhereTest, InsideAJobsTransactionARefusalLeavesTheTransactionUsable)
{
    here->insert(QStringLiteral("Rec"), Row{{QStringLiteral("K"), 1}, {QStringLiteral("L"), 1}});
    here->insert(QStringLiteral("Rec"), Row{{QStringLiteral("K"), 2}, {QStringLiteral("L"), 1}});
    const Row asRead = read(*here);
    there->update(QStringLiteral("Rec"), key(), Row{{QStringLiteral("L"), 5}});
    db::Transaction tx(*here);
    EXPECT_THROW(here->updateAsRead(QStringLiteral("Rec"), key(), asRead, Row{{QStringLiteral("L"), 9}}),
                 db::ChangedElsewhere);
    here->update(QStringLiteral("Rec"), Row{{QStringLiteral("K"), 2}}, Row{{QStringLiteral("L"), 7}});
    tx.commit();
    EXPECT_EQ(there->scalar(QStringLiteral("SELECT L FROM Rec WHERE K = 2")).toInt(), 7);
    EXPECT_EQ(there->scalar(QStringLiteral("SELECT L FROM Rec WHERE K = 1")).toInt(), 5);
}

} // namespace
} // namespace kx
