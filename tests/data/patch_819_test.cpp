/*
 * Each test strips a fresh world's main database of the patch's fields and of GL_Summary, runs the
 * patch through Run819, then checks the reported lines and the ledger rows. The order matters:
 * before819 drops GL_Summary, so rows() can count only after a run has made the table again.
 * Second runs work on the same database, to show what the patch does when its table is already
 * there.
 */
#include "data/patch_runner.h"
#include "db/schema_ops.h"
#include "support/patch_samples.h"

namespace kx {
namespace {

// Patch 819 alone.
struct Run819 : test::PatchLines {
    // The patch runs inside the constructor, so the reported lines can be read as soon as the
    // object exists.
    Run819(test::TestWorld& w, bool autoRun, bool dbfix = false) : PatchLines(w, data::patchList(), autoRun, dbfix)
    {
        run({QStringLiteral("PATCH 819")});
    }
};

// Before the patch, with the sales categories 1 to count.
void before819(db::Database& db, int count)
{
    // One transaction covers the drops and the new category rows.
    db::Transaction tx(db);
    for (const auto& [table, field] : {std::pair{"PO_Detail", "Delivery_Code"}, std::pair{"PO_Detail", "Compare_Qty"},
                                       std::pair{"PO_Detail", "Compare_Option"}, std::pair{"Receiving_Updated", "BrokenUnitsRecd"},
                                       std::pair{"Inventory", "Taxable_Status"}, std::pair{"Inventory", "Breakable"}})
        db::dropFieldChecked(db, QString::fromLatin1(table), QString::fromLatin1(field));
    db::dropTableChecked(db, QStringLiteral("GL_Summary"));
    db.execute(QStringLiteral("DELETE FROM Sales_Categories"));
    for (int c = 1; c <= count; ++c)
        db.insert(QStringLiteral("Sales_Categories"),
                  db::Row{{QStringLiteral("Sales_Category"), c}, {QStringLiteral("Category_Desc"), QStringLiteral("CAT %1").arg(c)}});
    tx.commit();
}

// The condition goes into the SQL as written; the default counts the whole table.
int rows(db::Database& db, const QString& where = QStringLiteral("1 = 1"))
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GL_Summary WHERE ") + where).toInt();
}

TEST(Patch819, SeedsTheCodePlanAndKeepsWhatWasGivenToItsRows)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before819(db, 12);
    {
        Run819 r(w, true);
        EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 819:ADD GL RECORDS:OK")));
        EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 819:COMPLETE:")));
    }
    // Six codes for each of 12 categories make 72, and nine further rows make 81.
    EXPECT_EQ(rows(db), 81);
    // The code follows from category and group: 9000000 + (3 - 1) * 6 + 2 = 9000014.
    const auto cogs = db.first(QStringLiteral("SELECT * FROM GL_Summary WHERE GL_Code = 9000014"));
    ASSERT_TRUE(cogs);
    EXPECT_EQ(cogs->value(QStringLiteral("GL_Group1")).toInt(), 3);
    EXPECT_EQ(cogs->value(QStringLiteral("GL_Group2")).toInt(), 2);
    EXPECT_EQ(cogs->value(QStringLiteral("GL_Description")).toString(), QStringLiteral("CAT 3 : COGS"));
    EXPECT_EQ(rows(db, QStringLiteral("GL_Code BETWEEN 9000078 AND 9000089")), 0);

    // Again by hand: the names given stay, and so do rows outside the plan.
    db.execute(QStringLiteral("UPDATE GL_Summary SET GL_AccountName = 'Cost of goods 3' WHERE GL_Code = 9000014"));
    // Code 5000 lies outside the seeded range, so the second run must end at 81 + 1 = 82 rows.
    db.insert(QStringLiteral("GL_Summary"), db::Row{{QStringLiteral("GL_Code"), 5000}, {QStringLiteral("GL_Description"), QStringLiteral("MINE")}});
    {
        Run819 again(w, false);
        EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 819:GL SUMMARY TABLE:3010 OK - CONTINUE NEXT ELEMENT")));
        EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 819:ADD GL RECORDS:OK")));
    }
    EXPECT_EQ(rows(db), 82);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GL_AccountName FROM GL_Summary WHERE GL_Code = 9000014")).toString(),
              QStringLiteral("Cost of goods 3"));
}

TEST(Patch819, ElevenCategoriesLeaveTheirCodesFreeAndThirteenWriteNothing)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before819(db, 11);
    { Run819 r(w, true); }
    // 11 * 6 = 66 codes end at 9000066; 9000067 to 9000072 stay unused, and the nine other rows do
    // not move down.
    EXPECT_EQ(rows(db, QStringLiteral("GL_Code < 9000073")), 66);
    EXPECT_EQ(rows(db, QStringLiteral("GL_Code >= 9000073")), 9);

    // Emptied first, so that the final count of 0 shows that the failed seeding left no partial
    // rows.
    db.execute(QStringLiteral("DELETE FROM GL_Summary"));
    for (int c : {12, 13})
        db.insert(QStringLiteral("Sales_Categories"), db::Row{{QStringLiteral("Sales_Category"), c}, {QStringLiteral("Category_Desc"), QStringLiteral("X")}});
    Run819 again(w, false);
    // Category 13 would need 9000073 to 9000078, past the 72 category codes, and the step ends in
    // 3022, the duplicate key error.
    EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 819:ADD GL RECORDS:3022 OK - CONTINUE NEXT ELEMENT")));
    EXPECT_EQ(rows(db), 0);
}

TEST(Patch819, TheDeliveredDatabaseGetsNoGlRows)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before819(db, 3);
    Run819 r(w, true, true);
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 819:ADD GL RECORDS ((VEZED SKIP)):OK")));
    // The count also proves that the table itself was made; only its seeding is skipped.
    EXPECT_EQ(rows(db), 0);
}

} // namespace
} // namespace kx
