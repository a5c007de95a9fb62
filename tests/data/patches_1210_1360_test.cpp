/*
 * Runs patches from 1210 to 1360 and checks what they log, what they ask the user and what they
 * leave in the tables. Most of it concerns PATCH 1210, which moves the receivable details from the
 * main database into an archive file beside it: when it may run, what happens without the archive,
 * with refused rows or after a break, and how much memory it takes. For these tests a shared
 * fixture sets up both databases and the recorded version that decides whether the move happens.
 * The remaining tests cover a shutdown on a narrow field, a missing bills database and the cost
 * comparison of order lines.
 */
#include "data/patch_runner.h"
#include "db/schema_ops.h"
#include "support/patch_samples.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace kx {
namespace {

QString joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

// The receivable details of a main database before they moved, and the archive beside it.
struct DetailsWorld {
    // Must stay declared before the archive: members are built in this order, and the archive's
    // path comes from this world's data folder. Destruction runs the other way, so the archive
    // closes first.
    test::TestWorld w;
    std::unique_ptr<db::Database> archive = db::Database::open(w.dataFolder() + QStringLiteral("ar_archive.mdb"));

    DetailsWorld()
    {
        db::Database& db = w.main();
        // The table is replaced by a plain one of three fields and no index, so each test knows
        // its layout and adds the indexes it needs.
        if (db::tableNamed(db, QStringLiteral("AR_Details"))) db::dropTableChecked(db, QStringLiteral("AR_Details"));
        db.createTable(db::TableDef{QStringLiteral("AR_Details"),
                                    {db::FieldDef{QStringLiteral("P_Number"), db::FieldType::Long, 0, {}},
                                     db::FieldDef{QStringLiteral("P_Ref"), db::FieldType::Text, 50, {}},
                                     db::FieldDef{QStringLiteral("P_Amount"), db::FieldType::Currency, 0, {}}},
                                    {}});
        archive->execute(QStringLiteral("DELETE FROM AR_Details"));
        // With 12.0 recorded the move is due, so a test that does not set a version of its own
        // gets a patch that does its work.
        recordVersion(QStringLiteral("12.0"));
    }
    // Numbers run from first upwards, and the reference and amount follow from the number: add(db,
    // 2, 2) stores 2 with R2 and 3.0, then 3 with R3 and 4.5. Adding overlapping ranges to both
    // databases therefore gives equal references.
    void add(db::Database& db, int first, int count, const char* ref = "R")
    {
        for (int p = first; p < first + count; ++p)
            db.insert(QStringLiteral("AR_Details"), db::Row{{QStringLiteral("P_Number"), p},
                                                            {QStringLiteral("P_Ref"), QStringLiteral("%1%2").arg(QLatin1String(ref)).arg(p)},
                                                            {QStringLiteral("P_Amount"), p * 1.5}});
    }
    int inMain() { return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Details")).toInt(); }
    int inArchive() { return archive->scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Details")).toInt(); }
    void recordVersion(const QString& v)
    {
        // The old record goes first, so at most one stays under this number. An empty version
        // stores nothing and stands for a database without a recorded version.
        w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 9999"));
        if (!v.isEmpty())
            w.main().insert(QStringLiteral("Options_Other"),
                            db::Row{{QStringLiteral("ID_Number"), 9999}, {QStringLiteral("Option_Value"), v}});
    }
};

TEST(Patch1210, TheVersionGateReadsTheDatabaseUnderPatch)
{
    // 12.1 and above skip the move. Blanks around the version do not matter, and 9.9 counts as
    // lower than 12.1, which a comparison as text would get wrong. With no recorded version the
    // move also runs.
    const struct {
        const char* version;
        bool moves;
    } cases[] = {{"12.1", false}, {"14.9", false}, {" 12.0 ", true}, {"9.9", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // A new pair of databases for each case, since a move changes both the rows and what a
        // later run would do.
        DetailsWorld d;
        d.recordVersion(QString::fromLatin1(c.version));
        d.add(d.w.main(), 1, 5);
        d.add(*d.archive, 100, 3);
        test::PatchLines r(d.w, data::patchList());
        r.run({QStringLiteral("PATCH 1210")});
        if (!c.moves) {
            EXPECT_EQ(r.lines, (QStringList{"PATCH 1210::", "PATCH 1210::AR_DETAILS Export OK - CONTINUE NEXT PATCH"}));
            EXPECT_EQ(d.inMain(), 5);
            EXPECT_EQ(d.inArchive(), 3);
            continue;
        }
        EXPECT_EQ(r.lines, (QStringList{"PATCH 1210::", "PATCH 1210::OK", "PATCH 1210:AR_ARCHIVE.MDB Test:OK",
                                        "PATCH 1210:AR_DETAILS Export:OK", "PATCH 1210:AR_DETAILS Purge:OK",
                                        "PATCH 1210:COMPLETE:"}));
        EXPECT_EQ(d.inMain(), 0);
        // The 3 rows the archive held and the 5 moved ones. Since the numbers add up, no message
        // box appears, as the next line checks.
        EXPECT_EQ(d.inArchive(), 8);
        EXPECT_TRUE(d.w.ui.messages().empty());
        // Done once: a second run leaves the archive alone.
        d.add(d.w.main(), 1, 1);
        // The test does not record a version between the two runs, yet this one logs the skip line
        // and the newly added row stays out of the archive.
        test::PatchLines again(d.w, data::patchList());
        again.run({QStringLiteral("PATCH 1210")});
        EXPECT_EQ(again.lines.value(1), QStringLiteral("PATCH 1210::AR_DETAILS Export OK - CONTINUE NEXT PATCH"));
        EXPECT_EQ(d.inArchive(), 8);
    }
}

TEST(Patch1210, WithoutTheArchiveTheRunShutsDown)
{
    DetailsWorld d;
    d.add(d.w.main(), 1, 2);
    // The fixture has an archive in its own folder, so the runner is pointed at this empty one to
    // miss it.
    QTemporaryDir empty;
    data::PatchRunState state;
    QStringList lines;
    // Built by hand in order to pass the other folder. The state and the line list are declared
    // before the runner, which refers to them, and so outlive it.
    data::PatchRunner runner(d.w.main(), state, data::patchList(), d.w.ui, [&](const QString& l) { lines << l; },
                             empty.path() + QStringLiteral("/"), QDate(2014, 1, 31), QStringLiteral("20140131.093015"));
    QStringList captions;
    runner.onCaption = [&](const QString& c) { captions << c; };
    runner.ensureRecord();
    runner.runPatch(QStringLiteral("PATCH 1210"));
    runner.runPatch(QStringLiteral("PATCH 1300"));
    // After the first two lines exactly one is left, so PATCH 1300, asked for after the shutdown,
    // logged nothing.
    EXPECT_EQ(lines.mid(2), (QStringList{"PATCH 1210:AR_ARCHIVE.MDB Test:NO AR_ARCHIVE.MDB for export - SHUT DOWN"}));
    EXPECT_TRUE(state.patchShutDown);
    EXPECT_EQ(state.shutDownMessage, QStringLiteral("V1210 SHUTDOWN: ar_archive.mdb not found for export"));
    EXPECT_TRUE(captions.isEmpty());
    // The shutdown comes before any row is touched: both details are still in the main table.
    EXPECT_EQ(d.inMain(), 2);
    EXPECT_TRUE(d.w.ui.messages().back().text.startsWith(QStringLiteral("Additional patches cannot be run")));
}

TEST(Patch1210, RowsTheArchiveRefusesStayInTheMainTable)
{
    for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
        DetailsWorld d;
        // Makes the archive refuse a reference it already holds, whatever the row's number is.
        db::createIndexChecked(*d.archive, QStringLiteral("AR_Details"),
                               db::IndexDef{QStringLiteral("Unique_Ref"), {QStringLiteral("P_Ref")}, true, false});
        d.add(*d.archive, 1, 3);
        d.add(d.w.main(), 2, 2);    // R2 and R3 the archive holds already, with other numbers
        // Done before the next rows are added, so R2 and R3 become numbers 52 and 53 while 10 to
        // 12 keep theirs. The refused rows can then be told from the archive's own 2 and 3.
        d.w.main().execute(QStringLiteral("UPDATE AR_Details SET P_Number = P_Number + 50"));
        d.add(d.w.main(), 10, 3);
        // The answer has to be waiting before the run, because the patch asks its question in the
        // middle of the move.
        d.w.ui.answer(answer);
        test::PatchLines r(d.w, data::patchList());
        r.run({QStringLiteral("PATCH 1210")});
        const auto box = d.w.ui.messages().front();
        EXPECT_EQ(box.title, QStringLiteral("Patch 12.1.0"));
        // The archive starts with 3 rows and is offered 5. R2 and R3 are refused, so it ends with
        // 6 and not 8, and that difference brings up the question.
        EXPECT_EQ(box.text, QStringLiteral("AR Details Descrepancy\r\n\r\nStarting records =3\r\nAdded records =5\r\n\r\n"
                                           "Total records after export =6\r\n\r\nContinue Processing ?"));
        EXPECT_EQ(box.buttons, Buttons::OkCancel);
        if (answer == Answer::Cancel) {
            EXPECT_EQ(r.lines.back(), QStringLiteral("PATCH 1210:AR_DETAILS Export:AR DETAILS Descrepancy - ** SHUT DOWN **"));
            EXPECT_EQ(r.state.shutDownMessage, QStringLiteral("V1210 SHUTDOWN/Cancel: AR_Details Descrepancy"));
            // Cancel takes back the rows already exported: both tables have the counts they
            // started with.
            EXPECT_EQ(d.inMain(), 5);
            EXPECT_EQ(d.inArchive(), 3);
        } else {
            EXPECT_EQ(r.lines.back(), QStringLiteral("PATCH 1210:COMPLETE:"));
            EXPECT_EQ(d.inArchive(), 6);
            // The sum shows which rows stayed, where a count would only show how many: 52 + 53 are
            // the two refused ones, and the three accepted rows were purged.
            EXPECT_EQ(d.w.main().scalar(QStringLiteral("SELECT SUM(P_Number) FROM AR_Details")).toInt(), 52 + 53);
        }
    }
}

TEST(Patch1210, AMoveStoppedHalfwayIsDoneOnceWhenRunAgain)
{
    DetailsWorld d;
    d.add(d.w.main(), 1, 4);
    d.add(*d.archive, 100, 1);
    {
        test::PatchLines stopped(d.w, data::patchList());
        // Throws just before a step of the move is committed, standing in for a program that dies
        // at that point. The exception must come out of the run, and the block around it ends that
        // runner before the next one starts.
        stopped.runner.beforeStepCommit = [](const QString& patch, int step) {
            if (patch == QLatin1String("PATCH 1210") && step == 2) throw std::runtime_error("stopped");
        };
        EXPECT_THROW(stopped.run({QStringLiteral("PATCH 1210")}), std::runtime_error);
    }
    // The broken run left nothing behind on either side; rows already written to the archive would
    // be moved twice by the next run.
    EXPECT_EQ(d.inMain(), 4);
    EXPECT_EQ(d.inArchive(), 1);
    test::PatchLines r(d.w, data::patchList());
    r.run({QStringLiteral("PATCH 1210")});
    EXPECT_EQ(r.lines.back(), QStringLiteral("PATCH 1210:COMPLETE:"));
    EXPECT_EQ(d.inMain(), 0);
    // Four moved numbers and the one already there. The distinct count shows that none is missing,
    // and the plain count of 5 after it shows that none is doubled.
    EXPECT_EQ(d.archive->scalar(QStringLiteral("SELECT COUNT(DISTINCT P_Number) FROM AR_Details")).toInt(), 5);
    EXPECT_EQ(d.inArchive(), 5);
}

TEST(Patch1300, ANarrowDescriptionShutsTheRunDown)
{
    // A width of 40 lets the run go on to PATCH 1310; a width of 30 ends it. The blank at the end
    // of the shutdown line is part of the logged text and must stay.
    const struct {
        int width;
        QStringList lines;
    } cases[] = {{40, {"PATCH 1300::", "PATCH 1300:DESC - FIELD LENGTH TEST:OK", "PATCH 1300:COMPLETE:", "PATCH 1310::"}},
                 {30, {"PATCH 1300::", "PATCH 1300:DESC - FIELD LENGTH TEST:Desc Length = 30 - ** SHUT DOWN ** "}}};
    for (const auto& c : cases) {
        test::TestWorld w;
        db::Database& db = w.main();
        db::dropTableChecked(db, QStringLiteral("Inventory"));
        // The table and field names are in lower case here, so the length test has to find them
        // whatever their case.
        db.createTable(db::TableDef{QStringLiteral("inventory"),
                                    {db::FieldDef{QStringLiteral("Item_Number"), db::FieldType::Long, 0, {}},
                                     db::FieldDef{QStringLiteral("description"), db::FieldType::Text, c.width, {}}},
                                    {}});
        test::PatchLines r(w, data::patchList());
        r.run({QStringLiteral("PATCH 1300"), QStringLiteral("PATCH 1310")});
        // Only as many lines as the case lists are compared, because PATCH 1310 may log more after
        // its first one. For the narrow field the total of 2 lines is checked below.
        EXPECT_EQ(r.lines.mid(0, c.lines.size()), c.lines) << joined(r.lines).toStdString();
        EXPECT_EQ(r.state.patchShutDown, c.width == 30);
        if (c.width == 30) {
            EXPECT_EQ(r.lines.size(), 2);
            EXPECT_TRUE(w.ui.messages().back().text.endsWith(QStringLiteral("V1300 SHUTDOWN/Cancel: Desc = 30")));
        }
    }
}

TEST(Patch1350, WithoutTheBillsDatabaseTheRestStillRuns)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // With the field gone, PATCH 1350 has real work left after the missing file, and its RECEIVING
    // steps can report OK.
    test::dropFields(db, {{"Receiving_Updated", "PrePaid_Taxes"}});
    const QString missing = QStringLiteral("QB_BILLS.MDB - NEW FIELDS:QB_BILLS.MDB (FILE NOT FOUND) - CONTINUE NEXT PATCH");
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 1320"), QStringLiteral("PATCH 1350")});
    // A missing file is not a shutdown: PATCH 1320 still reaches COMPLETE and the next patch
    // starts.
    EXPECT_EQ(r.lines.mid(0, 3), (QStringList{"PATCH 1320::", "PATCH 1320:" + missing, "PATCH 1320:COMPLETE:"}));
    EXPECT_EQ(r.lines.mid(r.lines.size() - 4),
              (QStringList{"PATCH 1350:" + missing, "PATCH 1350:RECEIVING:OK", "PATCH 1350:RECEIVING UPDT:OK", "PATCH 1350:COMPLETE:"}))
        << joined(r.lines).toStdString();
    // The delivered empty database leaves the bills alone.
    test::PatchLines dbfix(w, data::patchList(), true, true);
    // The bills file is as absent as before, but with both flags set the step is logged as skipped
    // instead of file not found.
    dbfix.run({QStringLiteral("PATCH 1320")});
    EXPECT_TRUE(dbfix.lines.contains(QStringLiteral("PATCH 1320:QB_BILLS.MDB - NEW FIELDS (VEZED SKIP):OK")));
}

TEST(Patch1360, UnitLinesCompareWithTheirItemsAverageCost)
{
    test::TestWorld w;
    db::Database& db = w.main();
    test::dropFields(db, {{"Order_Detail", "AvgCostCompare"}, {"Inventory_History", "InventoryH_Onhand"},
                    {"Inventory_History", "InventoryH_UnitsOnhand"}, {"Inventory_History", "AvgCostH"}});
    db::dropTableChecked(db, QStringLiteral("Inventory_Override"));
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1001}, {QStringLiteral("AvgCost"), 2.5}});
    db.insert(QStringLiteral("Inventory_History"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    // Only the line with a capital U and an item in Inventory takes the item's average cost, 2.5
    // in place of its own 1.0. The small u, the unknown item 77, the null code and the code C each
    // keep the line's own cost.
    const struct {
        int line;
        int item;
        QVariant code;
        double own;
        double compare;
    } lines[] = {{1, 1001, "U", 1.0, 2.5}, {2, 1001, "u", 1.0, 1.0}, {3, 77, "U", 3.0, 3.0}, {4, 1001, QVariant(), 4.0, 4.0},
                 {5, 1001, "C", 5.0, 5.0}};
    for (const auto& l : lines)
        db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), l.line},
                                                          {QStringLiteral("Item_Number"), l.item}, {QStringLiteral("Delivery_Code"), l.code},
                                                          {QStringLiteral("AvgCost"), l.own}});
    test::PatchLines r(w, data::patchList());
    QStringList details;
    // Set before the run, since the texts arrive while the step is working.
    r.runner.onDetail = [&](const QString& text) { details << text; };
    r.run({QStringLiteral("PATCH 1340"), QStringLiteral("PATCH 1360")});
    EXPECT_EQ(r.state.unexpectedErrors, 0) << joined(r.lines).toStdString();
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 1360:ORDER DETAIL UPDT:OK")));
    // The step says which item it is at, in item order.
    EXPECT_EQ(details, (QStringList{QStringLiteral("Updating order detail item: 77"),
                                    QStringLiteral("Updating order detail item: 1001")}));
    for (const auto& l : lines)
        EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT AvgCostCompare FROM Order_Detail WHERE Line_Number = :l"),
                                   {{QStringLiteral(":l"), l.line}}).toDouble(), l.compare) << l.line;
    // This history row was stored before the fields existed, and the patch adds them without
    // filling them in.
    const auto history = db.first(QStringLiteral("SELECT InventoryH_Onhand, InventoryH_UnitsOnhand, AvgCostH FROM Inventory_History"));
    for (const char* f : {"InventoryH_Onhand", "InventoryH_UnitsOnhand", "AvgCostH"})
        EXPECT_TRUE(history->isNull(QString::fromLatin1(f))) << f;
    // Gives just the item number, so the date, time and code read back below come from the
    // defaults of the newly made table.
    db.insert(QStringLiteral("Inventory_Override"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    const auto over = db.first(QStringLiteral("SELECT Control_Date, Control_Time, Code FROM Inventory_Override"));
    EXPECT_EQ(over->value(QStringLiteral("Control_Date")).toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_FALSE(over->isNull(QStringLiteral("Control_Time")));
    EXPECT_EQ(over->value(QStringLiteral("Code")).toInt(), 0);

    // Forced again: every item's image flag is off again.
    db.execute(QStringLiteral("UPDATE Inventory SET Image = -1"));
    test::PatchLines forced(w, data::patchList());
    forced.state.forceUpdate = true;
    forced.run({QStringLiteral("PATCH 1360")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory WHERE Image <> 0")).toInt(), 0);
}

// The most heap memory (KiB) that patch 1210 run alone in a process of its own took beside what the
// process held before, over that many details.
long peakOfMove(int rows)
{
    DetailsWorld d;
    {
        db::Database& db = d.w.main();
        db::Transaction tx(db);
        // The index cannot be a unique one, because three rows share each number.
        db.createIndex(QStringLiteral("AR_Details"), db::IndexDef{QStringLiteral("P_Number"), {QStringLiteral("P_Number")}});
        // Rows 0 to 2 get number 1, rows 3 to 5 number 2, so 6000 rows end at number 2000.
        // References differ from row to row, and amounts start again at 0 after 977 rows.
        std::vector<QVariantList> values;
        // Entries of three rows each, so that pages end inside an entry's rows.
        for (int r = 0; r < rows; ++r) values.push_back({1 + r / 3, QStringLiteral("REF %1").arg(r), r % 977 * 1.25});
        db.insertMany(QStringLiteral("AR_Details"), {QStringLiteral("P_Number"), QStringLiteral("P_Ref"), QStringLiteral("P_Amount")},
                      values);
        tx.commit();
    }
    // Both databases are closed here before the helper process opens them. From this point the
    // fixture's archive pointer is null, so its inArchive() must not be called; the count below
    // opens the file anew.
    d.archive.reset();
    d.w.session->closeMainDb();
    QProcess helper;
    helper.start(test::helperProgram(), {QStringLiteral("patch-1210"), d.w.dataFolder()});
    // Waits up to five minutes; the call returns false when the helper takes longer, and the test
    // then fails.
    EXPECT_TRUE(helper.waitForFinished(300000));
    const QStringList said = QString::fromUtf8(helper.readAllStandardOutput()).split(QLatin1Char('\n'));
    EXPECT_EQ(said.value(1), QStringLiteral("PATCH 1210:COMPLETE:")) << said.join(QLatin1Char('\n')).toStdString();
    auto archive = db::Database::open(d.w.dataFolder() + QStringLiteral("ar_archive.mdb"));
    EXPECT_EQ(archive->scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Details")).toInt(), rows);
    EXPECT_EQ(d.w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM AR_Details")).toInt(), 0);
    // The helper's first line is a word, a blank and a number; the part after the first blank is
    // the peak.
    return said.value(0).section(QLatin1Char(' '), 1).toLong();
}

TEST(Patch1210, TheMoveHoldsAPageOfDetailsAtATimeWhateverTheTablesSize)
{
    const long small = peakOfMove(6000);
    const long large = peakOfMove(120000);
    // The second table has 20 times the rows, but its peak may be at most 6 MiB higher. Taking the
    // difference cancels what both runs need in any case, so the limit concerns growth and not the
    // total.
    EXPECT_LT(large - small, 6 * 1024) << small << " KiB against " << large << " KiB";
}

} // namespace
} // namespace kx
