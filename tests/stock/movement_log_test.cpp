/*
 * Checks the rows that stock movements leave in Receiving_Updated and Receiving_Log. One test
 * fixes the posted table's columns, types, defaults, stamps and indexes, and requires it to hold
 * every column of the log. Another checks the insertion time the database adds. The main test
 * calls the append functions one by one, each on a fresh database, and compares the single row
 * written with a list of expected fields through expectFields. The last covers the cost of a
 * broken unit, which the broken-unit entries rely on.
 */
#include "stock/stock_movements.h"
#include "stock_fixture.h"

#include <QDateTime>
#include <functional>

#include <gtest/gtest.h>

namespace kx::stock
{
namespace
{

// Each expected field against the row: numbers as numbers, an invalid QVariant as empty, else text.
void expectFields(const db::Row& row, const db::Row& expected, const std::string& where)
{
    // Walks the expected names only: a field of the row that a case does not list is not compared.
    for (const QString& name : expected.names()) {
        const QVariant want = expected.value(name);
        const QVariant got = row.value(name);
        const std::string what = where + ": " + name.toStdString();
        // Tested first, because null and 0 both read as 0 once converted to a number. An invalid
        // QVariant in a case therefore demands a field left unset, not one holding zero.
        if (!want.isValid())
            EXPECT_TRUE(got.isNull()) << what << " holds " << got.toString().toStdString();
        else if (want.typeId() == QMetaType::QString)
            EXPECT_EQ(got.toString(), want.toString()) << what;
        else
            EXPECT_NEAR(got.toDouble(), want.toDouble(), 1e-9) << what;
    }
}

TEST(MovementLog, PostedTableHasEveryFieldWithItsTypeAndDefault)
{
    test::TestWorld w;
    using T = db::FieldType;
    // Listed in the table's column order, since the loop below compares by position; a new column
    // has to be entered at its own place. An empty QVariant means the column has no default, which
    // is different from a default of 0.
    const struct {
        const char* name;
        T type;
        QVariant def;
    } expected[] = {{"Item_Number", T::Long, {}},        {"Date_Received", T::Date, {}},
                    {"Reference", T::Text, {}},          {"Units_Received", T::Double, {}},
                    {"BrokenUnitsRecd", T::Double, 0},   {"Entered_As_Units", T::YesNo, 0},
                    {"Receiving_Code", T::Text, {}},     {"CountedFlag", T::YesNo, 0},
                    {"PO_Number", T::Long, {}},          {"PO_Unit_Cost", T::Currency, {}},
                    {"BaseCost", T::Currency, 0},        {"NetCost", T::Currency, 0},
                    {"AvgCost", T::Currency, 0},         {"QB_Transfer", T::YesNo, 0},
                    {"QB_TransferDate", T::Date, {}},    {"GL_Special", T::Long, 0},
                    {"UserNumber", T::Long, 0},          {"Control_Date", T::Date, {}},
                    {"Control_Time", T::Date, {}},       {"Current_AvgCost", T::Currency, 0},
                    {"OnHand_At_AvgCost", T::Double, 0}, {"Pending_At_AvgCost", T::Double, 0},
                    {"New_AVG_Cost", T::Currency, 0},    {"Invoice_Cost", T::Double, 0},
                    {"PrePaid_Taxes", T::Currency, 0},   {"Movement_ID", T::Counter, {}}};
    const auto fields = w.main().fields(QStringLiteral("Receiving_Updated"));
    // Stops on a mismatch, because the loop indexes both lists with the same counter.
    ASSERT_EQ(fields.size(), std::size(expected));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(fields[i].name.toLower(), QString::fromLatin1(expected[i].name).toLower());
        EXPECT_EQ(fields[i].type, expected[i].type);
        // Whether there is a default at all is compared before its value, as a missing one would
        // also convert to 0.
        EXPECT_EQ(fields[i].defaultValue.isNull(), expected[i].def.isNull());
        if (!expected[i].def.isNull()) {
            EXPECT_EQ(fields[i].defaultValue.toInt(), expected[i].def.toInt());
        }
    }
    // Positions 17 and 18 are Control_Date and Control_Time. Both are of type Date, and only the
    // stamp tells them apart: the first is filled with the day, the second with day and time.
    EXPECT_EQ(fields[17].stamp, db::Stamp::Date);
    EXPECT_EQ(fields[18].stamp, db::Stamp::DateTime);

    // Collects the fields of every index into one list, so a column counts as indexed also when it
    // is one part of an index over several columns.
    QStringList indexed;
    for (const auto& ix : w.main().indexes(QStringLiteral("Receiving_Updated")))
        indexed << ix.fields;
    for (const char* field : {"Item_Number", "Date_Received", "Receiving_Code", "PO_Number"})
        EXPECT_TRUE(indexed.contains(QString::fromLatin1(field), Qt::CaseInsensitive)) << field;

    // The daily update copies the log by field name.
    QStringList posted;
    for (const auto& f : fields)
        posted << f.name;
    const auto log = w.main().fields(QStringLiteral("Receiving_Log"));
    // Keeps the loop below from passing on an empty or nearly empty field list.
    EXPECT_GE(log.size(), 7u);
    // Checked in one direction only: the posted table may have columns the log lacks, but not the
    // reverse.
    for (const auto& f : log)
        EXPECT_TRUE(posted.contains(f.name, Qt::CaseInsensitive)) << f.name.toStdString();
}

TEST(MovementLog, DatabaseStampsTheDayAndTimeOfInsertion)
{
    test::TestWorld w;
    // The stamp is read back in whole seconds, so it can lie up to a second before the true time.
    // The margins on both sides keep that from failing the test.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    appendHandheldUpdate(w.main(), 5, 1, QStringLiteral("WAND"), false, std::nullopt);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const auto rows = test::movements(w);
    ASSERT_EQ(rows.size(), 1u);
    const QString date = rows[0].value(QStringLiteral("Control_Date")).toString();
    const QDateTime time = QDateTime::fromString(rows[0].value(QStringLiteral("Control_Time")).toString(),
                                                 QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Either day is accepted, for a run that passes midnight between the two readings.
    EXPECT_TRUE(date == before.date().toString(Qt::ISODate) || date == after.date().toString(Qt::ISODate))
        << date.toStdString();
    // An unreadable stamp gives an invalid QDateTime, which would make the comparisons below
    // meaningless.
    ASSERT_TRUE(time.isValid());
    EXPECT_GE(time, before.addSecs(-1));
    EXPECT_LE(time, after);
}

// Each writer's line: the fields it sets, and what a field it leaves alone holds.
TEST(MovementLog, EachWriterSetsTheFieldsOfItsLine)
{
    const QDate day(2026, 3, 2);
    const QString iso = day.toString(Qt::ISODate);
    // Expected in Date_Received from the writers that are given no day, such as appendZeroed and
    // appendHandheldUpdate.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Base 20, net 10 and average 5 with a pack of 10. A full-unit entry records these as they
    // are; a broken-unit entry records a tenth of them: 2, 1 and 0.5.
    const MovedItem item{
        7, ItemCosts{Currency::fromNumber(20), Currency::fromNumber(10), Currency::fromNumber(5), 10}};
    using Writer = std::function<void(db::Database&)>;
    // Stands for a field that must be null in the row written.
    const QVariant none;
    const struct {
        const char* name;
        // Held as a function so that the loop can run it later, on the database made for that
        // case.
        Writer write;
        const char* table;
        // Only the fields that matter to the case; the item number is checked in the loop for all
        // of them.
        db::Row fields;
    } cases[] = {
        {"individual, full",
         [&](db::Database& db) { appendIndividualEntry(db, item, Unit::Full, 12, day, false, false, 4); },
         "Receiving_Updated",
         {{"Receiving_Code", "M"},
          {"Units_Received", 12},
          {"BrokenUnitsRecd", 0},
          {"Date_Received", iso},
          {"Reference", "Individual Entry"},
          {"Entered_As_Units", -1},
          {"CountedFlag", 0},
          {"BaseCost", 20},
          {"NetCost", 10},
          {"AvgCost", 5},
          {"UserNumber", 4},
          {"PO_Number", none}}},
        {"individual, full in unit mode, counted",
         [&](db::Database& db) { appendIndividualEntry(db, item, Unit::Full, 2, day, true, true, 4); },
         "Receiving_Updated",
         {{"Units_Received", 2}, {"Entered_As_Units", 0}, {"CountedFlag", -1}}},
        {"individual, broken",
         [&](db::Database& db) { appendIndividualEntry(db, item, Unit::Broken, 5, day, false, true, 4); },
         "Receiving_Updated",
         {{"Receiving_Code", "M"},
          {"Units_Received", none},
          {"BrokenUnitsRecd", 5},
          {"Reference", "Broken Unit Entry"},
          {"Entered_As_Units", -1},
          {"BaseCost", 2},
          {"NetCost", 1},
          {"AvgCost", 0.5}}},
        {"zeroed, full",
         [&](db::Database& db) { appendZeroed(db, item, Unit::Full, 5, 4); },
         "Receiving_Updated",
         {{"Receiving_Code", "Z"},
          {"Units_Received", -5},
          {"Date_Received", today},
          {"Reference", none},
          {"Entered_As_Units", 0},
          {"CountedFlag", 0},
          {"BaseCost", 20},
          {"UserNumber", 4}}},
        {"zeroed, broken",
         [&](db::Database& db) { appendZeroed(db, item, Unit::Broken, 3, 4); },
         "Receiving_Updated",
         {{"Receiving_Code", "Z"},
          {"BrokenUnitsRecd", -3},
          {"Units_Received", none},
          {"Entered_As_Units", -1},
          {"BaseCost", 2}}},
        {"count grid",
         [&](db::Database& db) {
             // A count in full units takes the item's full costs, so the base cost is 20, and the
             // reference is stored as handed in.
             appendCountEntry(db, item, 6, day, QStringLiteral("SHELF 4"), true, false, 4);
         },
         "Receiving_Updated",
         {{"Receiving_Code", "M"},
          {"Units_Received", 6},
          {"Reference", "SHELF 4"},
          {"CountedFlag", -1},
          {"Entered_As_Units", 0},
          {"BaseCost", 20},
          {"UserNumber", 4}}},
        {"unit count grid, broken",
         [&](db::Database& db) {
             // The base cost is that of one broken unit, 20 / 10 = 2. Units_Received is 0 here,
             // whereas an individual broken entry leaves it null, so the two writers are not
             // interchangeable for a reader that tests for null.
             appendUnitCountEntry(db, item, Unit::Broken, 4, day, QStringLiteral("R"), 4);
         },
         "Receiving_Updated",
         {{"Units_Received", 0},
          {"BrokenUnitsRecd", 4},
          {"Entered_As_Units", -1},
          {"CountedFlag", 0},
          {"BaseCost", 2}}},
        {"counted to on hand",
         [&](db::Database& db) { appendCountTransfer(db, 7, -2.5, day, QStringLiteral("COUNT")); },
         "Receiving_Log",
         {{"Receiving_Code", "T"},
          {"Units_Received", -2.5},
          {"Reference", "COUNT"},
          {"Entered_As_Units", -1},
          {"CountedFlag", 0},
          {"BaseCost", 0},
          {"UserNumber", 0}}},
        {"handheld",
         [&](db::Database& db) {
             // Gets an item number without costs, so the base cost is 0, and without a day, so the
             // row carries today's date.
             appendHandheldUpdate(db, 7, 3, QStringLiteral("WAND 1"), true, std::nullopt);
         },
         "Receiving_Updated",
         {{"Receiving_Code", "W"},
          {"Units_Received", 3},
          {"Date_Received", today},
          {"CountedFlag", -1},
          {"Entered_As_Units", -1},
          {"BaseCost", 0}}},
        {"purchase order posted",
         [&](db::Database& db) {
             // The 24 goes to the broken column and Units_Received stays null, yet the base cost
             // is the full 20 and not the 2 an individual broken entry would record. The average
             // cost before (4), the stock it applied to (10) and the new average (4.5) are written
             // as passed in, not calculated here.
             appendPurchaseReceipt(
                 db,
                 PurchaseReceipt{QStringLiteral("B"), 7, 24, true, day, QStringLiteral("INV 9"), 31,
                                 Currency::fromNumber(1.25), 3},
                 item.costs, 1.1,
                 Movement::AverageCost{Currency::fromNumber(4), 10, Currency::fromNumber(4.5)});
         },
         "Receiving_Updated",
         {{"Receiving_Code", "B"},
          {"BrokenUnitsRecd", 24},
          {"Units_Received", none},
          {"PO_Number", 31},
          {"PO_Unit_Cost", 1.25},
          {"GL_Special", 3},
          {"Invoice_Cost", 1.1},
          {"Current_AvgCost", 4},
          {"OnHand_At_AvgCost", 10},
          {"New_AVG_Cost", 4.5},
          {"BaseCost", 20},
          {"UserNumber", 0}}},
        {"received purchase order",
         [&](db::Database& db) {
             // The same receipt structure, but no item costs are passed, so BaseCost is 0. With
             // the broken flag false the 12 goes to Units_Received.
             appendReceivedPurchaseOrder(
                 db, PurchaseReceipt{
                         QStringLiteral("P"), 7, 12, false, day, QStringLiteral("31:03/02/2026"), 31, {}, 0});
         },
         "Receiving_Updated",
         {{"Receiving_Code", "P"},
          {"Units_Received", 12},
          {"Reference", "31:03/02/2026"},
          {"BaseCost", 0},
          {"Entered_As_Units", -1}}},
        {"unsaleable credit",
         [&](db::Database& db) { appendUnsaleableCredit(db, item, Unit::Full, -2, 1.5, 88, day, 4); },
         "Receiving_Updated",
         {{"Receiving_Code", "M"},
          {"Units_Received", -2},
          {"Reference", "RETURN: UNSALEABLE"},
          {"PO_Number", 88},
          {"Invoice_Cost", 1.5},
          {"BaseCost", 20},
          {"UserNumber", 4}}},
        {"route transfer",
         [&](db::Database& db) { appendRouteTransfer(db, 7, 2, 4, 3, day); },
         "Receiving_Updated",
         {{"Receiving_Code", "T"},
          {"Units_Received", 2},
          {"BrokenUnitsRecd", 4},
          {"Reference", "03:03/02/2026"},
          {"PO_Number", 0},
          {"Entered_As_Units", -1}}},
    };
    for (const auto& c : cases) {
        // A fresh database for each writer, so the one row found must be its own.
        test::TestWorld w;
        c.write(w.main());
        // The case names the table because the transfer of a count writes to Receiving_Log and the
        // other writers to Receiving_Updated.
        const auto rows = test::movements(w, c.table);
        // Exactly one row: a writer that adds none or two fails here, before rows[0] is read.
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0].value(QStringLiteral("Item_Number")).toInt(), 7) << c.name;
        expectFields(rows[0], c.fields, c.name);
    }
}

TEST(MovementLog, BrokenUnitCostsOfAnItemWithoutPackAreNone)
{
    // With a pack of 0 there is nothing to divide by, and the cost of a broken unit is zero
    // instead of a division error.
    const ItemCosts c{Currency::fromNumber(30), Currency::fromNumber(20), Currency::fromNumber(10), 0};
    EXPECT_EQ(c.perBrokenUnit().base, Currency());
    // 30 / 20 = 1.5. The extra parentheses are needed because the preprocessor would otherwise
    // split the braced list at its commas into several macro arguments.
    EXPECT_EQ((ItemCosts{Currency::fromNumber(30), {}, {}, 20}.perBrokenUnit().base),
              Currency::fromNumber(1.5));
}

} // namespace
} // namespace kx::stock
