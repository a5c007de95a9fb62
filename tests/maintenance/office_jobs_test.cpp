/*
 * Runs the future price update, the receivables purge and the picture flag job over small
 * hand-built tables, and compares rows, counts and message texts with expected values. Answers are
 * queued on w.ui before a call, because the job asks its question while it runs. The purge tests
 * read two databases, since an entry that leaves the main one has to turn up in the archive. The
 * last tests kill a job in a second process and check what it left on disk.
 */
#include "maintenance/office_jobs.h"
#include "maintenance/ui/frmFieldSetImage.h"
#include "office_jobs_fixture.h"
#include "support/screenshots.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

namespace kx
{
namespace
{

using test::OfficeWorld;

// The helper process has the same date written into its main(), so rows dated with this constant
// fall within a stopped run's cut-off only while the two agree.
const QDate kJobCutoff(2024, 6, 30);
// Differs from the cut-off, so a job that stamped rows with the cut-off instead of the run date
// would be noticed.
const QDate kJobToday(2024, 7, 2);

// Gives an empty text when nothing was shown, so a missing message fails the comparison instead of
// reading back() of an empty list.
QString jobLastText(OfficeWorld& w)
{
    const auto shown = w.ui.messages();
    return shown.empty() ? QString() : shown.back().text;
}

// ---- Future prices

TEST(FuturePrices, PendingRowsUpToTheCutoffGoIntoTheirItemsTheLaterEffectiveLast)
{
    OfficeWorld w;
    db::Database& db = w.main();
    for (int item : {1, 2, 3})
        test::addItem(db, item, QStringLiteral("ITEM"),
                      {{QStringLiteral("Price1"), 1.0}, {QStringLiteral("Price7"), 7.0}});
    // Item 1 gets its later row first on purpose. Applied in order of insertion the price would
    // end at 4.0; applied by effective date it ends at 5.5.
    w.future(1, kJobCutoff, 5.5);            // on the cut-off: applies, and last
    w.future(1, kJobCutoff.addDays(-9), 4.0); // earlier: applies first
    w.future(2, kJobCutoff.addDays(1), 9.0);  // the next day: stays pending
    w.future(3, kJobCutoff.addDays(-1), 8.0, true); // implemented already
    w.future(99, kJobCutoff.addDays(-2), 3.0);      // its item is gone: counted and marked
    w.ui.answer(Answer::Yes);
    // The count is of price rows, not items: two for item 1 and one for the missing item 99 make
    // 3.
    EXPECT_EQ(maintenance::futurePricingUpdate(*w.session, kJobCutoff, kJobToday), 3);

    const auto item = [&](int n, const char* f) {
        return w.field(QStringLiteral("SELECT %1 FROM Inventory WHERE Item_Number = :n").arg(QLatin1String(f)),
                       {{QStringLiteral(":n"), n}});
    };
    for (const char* f : {"Price1", "Price6", "Retail3", "BaseCost", "NetCost", "Invoice_Cost"})
        EXPECT_EQ(item(1, f), 5.5) << f;
    // Price7 has no counterpart in the rows that future() adds, so it has to keep its starting
    // value.
    EXPECT_EQ(item(1, "Price7"), 7.0);
    EXPECT_EQ(item(2, "Price1"), 1.0);
    EXPECT_EQ(item(3, "Price1"), 1.0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Date_LastChange FROM Inventory WHERE Item_Number = 1")).toDate(), kJobToday);
    // An item without an applied change must not get a change date. This goes through scalar()
    // because field() would turn the NULL into 0.
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT Date_LastChange FROM Inventory WHERE Item_Number = 2")).isNull());
    // Item 3's row is also marked implemented, but it was added without a Date_Implemented, so the
    // date condition keeps it out and the count is 3, not 4.
    EXPECT_EQ(w.field(QStringLiteral("SELECT COUNT(*) FROM Inventory_Futures WHERE Implemented <> 0 AND "
                                     "Date_Implemented = :d"),
                      {{QStringLiteral(":d"), kJobToday}}),
              3);
    EXPECT_EQ(w.field(QStringLiteral("SELECT Implemented FROM Inventory_Futures WHERE Item_Number = 2")), 0);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("This will update any pending price changes through: 06/30/2024. Are you sure ?"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Process complete.  Items updated: 3"));
    EXPECT_EQ(shown[1].title, QStringLiteral("Future Pricing Update"));
}

TEST(FuturePrices, NoChangesNothing)
{
    OfficeWorld w;
    test::addItem(w.main(), 1, QStringLiteral("ITEM"), {{QStringLiteral("Price1"), 1.0}});
    w.future(1, kJobCutoff, 5.5);
    w.ui.answer(Answer::No);
    EXPECT_FALSE(maintenance::futurePricingUpdate(*w.session, kJobCutoff, kJobToday));
    EXPECT_EQ(w.field(QStringLiteral("SELECT Price1 FROM Inventory")), 1.0);
    // Only the question was shown; after a No there is no closing message.
    EXPECT_EQ(w.ui.messages().size(), 1u);
}

TEST(FuturePrices, TheListingSelections)
{
    using maintenance::FutureListing;
    EXPECT_EQ(maintenance::futureListingSelection(FutureListing::All), QString());
    EXPECT_EQ(maintenance::futureListingSelection(FutureListing::Pending),
              QStringLiteral("{inventory_futures.Implemented} = False"));
    EXPECT_EQ(maintenance::futureListingSelection(FutureListing::Implemented),
              QStringLiteral("{inventory_futures.Implemented} = True"));
}

// ---- Purge

struct PurgeWorld : OfficeWorld {
    // A payment that is used up itself still depends on what it paid. Entry 5 is applied in full
    // at -30, but its target, entry 4, has only 20 of 50 applied, so 5 stays. Entry 6 went to
    // entry 1, which is settled at 50 of 50, so both move.
    PurgeWorld()
    {
        entry(1, "I", 101, 50, 50, kJobCutoff);             // posted invoice on the cut-off: moves
        entry(2, "I", 102, 50, 50, kJobCutoff);             // invoice still in Invoices: stays
        entry(3, "I", 103, 50, 50, kJobCutoff.addDays(1));  // after the cut-off: not selected
        entry(4, "I", 104, 50, 20, kJobCutoff);             // open: never selected
        entry(5, "C", 0, -30, -30, kJobCutoff);             // applied to the open entry 4: stays
        entry(6, "C", 0, -50, -50, kJobCutoff);             // applied to entry 1 (settled): moves
        entry(7, "A", 0, 10, 10, kJobCutoff);               // adjustment: moves
        entry(8, "C", 0, -5, -5, kJobCutoff);               // no applications: moves
        // This row alone tells entry 2 from entry 1: an invoice still found in Invoices counts as
        // not yet posted and holds its entry back.
        test::addInvoice(main(), 102, kJobCutoff);
        application(5, 4, 104);
        application(6, 1, 101);
    }
};

TEST(Purge, SettledEntriesMoveToTheArchiveAndTiedOnesStay)
{
    PurgeWorld w;
    w.ui.answer(Answer::Yes);
    EXPECT_EQ(maintenance::purgeAppliedReceivables(*w.session, kJobCutoff), 4);
    EXPECT_EQ(w.numbers(w.main(), QStringLiteral("SELECT P_Number FROM Cust_Receivables ORDER BY P_Number")),
              (QList<int>{2, 3, 4, 5}));
    EXPECT_EQ(w.numbers(*w.archive(), QStringLiteral("SELECT P_Number FROM cust_receivables ORDER BY P_Number")),
              (QList<int>{1, 6, 7, 8}));
    // Checks that the archive row carries its values over, not just its number.
    EXPECT_EQ(w.archive()->scalar(QStringLiteral("SELECT Amount FROM cust_receivables WHERE P_Number = 7")).toDouble(), 10);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("This will delete fully applied transactions in the accounts receivable file\r\n"
                                            "for all customers prior to (and including) 06/30/2024.\r\n\r\n"
                                            "NOTE: This may take a few minutes ... be patient.\r\n\r\nAre you sure ?"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Valid applied receivables have been purged."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Purge Applied Receivables"));
}

// The same cases in blocks of eight entries, more entries and ties than one read of them takes: each
// block's entries move or stay as the block alone would have them.
TEST(Purge, ManyEntriesEachMoveOrStayByTheirOwnTies)
{
    OfficeWorld w;
    // 300 blocks of 8 give 2400 entries. Three cases of each block move, so 900 go to the archive
    // and 1500 stay.
    constexpr int kBlocks = 300;
    const struct {
        const char* type;
        int invoice; // 0: none; else the block's invoice
        double amount, applied;
        int dayAfter;
        int appliedTo; // the entry of the block a payment went to, 0 none
        bool moves;
    } cases[] = {
        {"I", 1, 50, 50, 0, 0, true},    {"I", 2, 50, 50, 0, 0, false},  // 2: not yet posted
        {"I", 3, 50, 50, 1, 0, false},   {"I", 4, 50, 20, 0, 0, false},  // after the cut-off; open
        {"C", 0, -30, -30, 0, 4, false}, {"C", 0, -50, -50, 0, 1, true}, // tied to the open 4; to 1
        {"A", 0, 10, 10, 0, 0, true},    {"C", 0, -5, -5, 0, 2, false},  // tied to unposted invoice 2
    };
    constexpr int kEach = int(std::size(cases));
    std::vector<QVariantList> entries, applications, invoices;
    // Entry numbers rise through both loops, so the two lists come out ascending and match the
    // ORDER BY of the queries below.
    QList<int> stays, moves;
    for (int b = 0; b < kBlocks; ++b)
        for (int c = 0; c < kEach; ++c) {
            const auto& k = cases[c];
            // Entries are numbered from 1 without gaps, invoices by tens per block so that blocks
            // never share one. With b = 2 and c = 5 the entry is 2 * 8 + 5 + 1 = 22; it paid entry
            // 2 * 8 + 1 = 17, whose invoice is 2 * 10 + 1 = 21.
            const int p = b * kEach + c + 1, invoice = k.invoice ? b * 10 + k.invoice : 0;
            entries.push_back({p, 5, QString::fromLatin1(k.type), invoice, k.amount, k.applied,
                               kJobCutoff.addDays(k.dayAfter)});
            if (k.appliedTo) {
                const int to = b * kEach + k.appliedTo;
                // appliedTo counts from 1 and the array from 0, hence the - 1 when looking up the
                // target's invoice.
                applications.push_back({p, to, b * 10 + cases[k.appliedTo - 1].invoice});
            }
            // Invoice 2 of each block stays unposted. That holds back its own entry and also the
            // block's last payment, which was applied to it.
            if (k.invoice == 2) invoices.push_back({invoice, 5});
            (k.moves ? moves : stays) << p;
        }
    {
        // The braces end this transaction before the purge starts its own work on the same
        // database.
        db::Transaction tx(w.main());
        w.main().insertMany(QStringLiteral("Cust_Receivables"),
                            {QStringLiteral("P_Number"), QStringLiteral("C_Number"),
                             QStringLiteral("AR_Type"), QStringLiteral("Invoice_Number"),
                             QStringLiteral("Amount"), QStringLiteral("Applied"), QStringLiteral("AR_Date")},
                            entries);
        w.main().insertMany(QStringLiteral("Invoices"),
                            {QStringLiteral("Invoice_Number"), QStringLiteral("C_Number")}, invoices);
        tx.commit();
    }
    {
        // The handle lives only inside these braces, so the test has no archive connection of its
        // own open during the purge.
        auto archive = w.archive();
        db::Transaction tx(*archive);
        archive->insertMany(QStringLiteral("AR_Details"),
                            {QStringLiteral("P_Number"), QStringLiteral("Applied_To_PNumber"),
                             QStringLiteral("Applied_To_Invoice")},
                            applications);
        tx.commit();
    }
    w.ui.answer(Answer::Yes);
    EXPECT_EQ(maintenance::purgeAppliedReceivables(*w.session, kJobCutoff), moves.size());
    EXPECT_EQ(w.numbers(w.main(), QStringLiteral("SELECT P_Number FROM Cust_Receivables ORDER BY P_Number")),
              stays);
    EXPECT_EQ(
        w.numbers(*w.archive(), QStringLiteral("SELECT P_Number FROM cust_receivables ORDER BY P_Number")),
        moves);
}

TEST(Purge, AnEmptySelectionSaysSo)
{
    OfficeWorld w;
    // The only entry is settled but dated a day after the cut-off, so the selection is empty
    // although the question was answered with Yes.
    w.entry(1, "I", 101, 50, 50, kJobCutoff.addDays(1));
    w.ui.answer(Answer::Yes);
    EXPECT_FALSE(maintenance::purgeAppliedReceivables(*w.session, kJobCutoff));
    EXPECT_EQ(jobLastText(w), QStringLiteral("No records were found to purge."));
}

TEST(Purge, AnotherProcessInTheDatabaseStopsItBeforeAnythingMoves)
{
    PurgeWorld w;
    // Taken before the other process starts, so the later comparison covers everything that
    // happens while both are in the file.
    const QStringList before = w.contents(w.main(), {QStringLiteral("Cust_Receivables")});
    auto other = test::otherWorkstation(w.mainDbPath());
    w.ui.answer(Answer::Yes);
    EXPECT_FALSE(maintenance::purgeAppliedReceivables(*w.session, kJobCutoff));
    // The other process has to go before the checks below read the database again.
    test::stop(*other);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Sharing violation - file in use"));
    EXPECT_EQ(w.contents(w.main(), {QStringLiteral("Cust_Receivables")}), before);
    // An entry copied to the archive before the refusal would leave the main table unchanged and
    // show up only here.
    EXPECT_EQ(w.archive()->scalar(QStringLiteral("SELECT COUNT(*) FROM cust_receivables")).toInt(), 0);
}

TEST(Purge, AMissingArchiveIsRefused)
{
    OfficeWorld w;
    // Only the setting is changed, so the refusal shows that the check follows the configured path
    // and not the data folder.
    w.session->settings.arArchiveDbPath = w.dataFolder() + QStringLiteral("nowhere.mdb");
    EXPECT_FALSE(maintenance::purgeArchivePresent(*w.session));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("File not found - Operation not allowed"));
}

// ---- Image flags

struct ImageWorld : OfficeWorld {
    // Item 789 starts flagged but has just a .png, so its flag has to be cleared. 123.jpg and
    // 0123.jpg both name item 123, and 999999.jpg names an item that does not exist.
    ImageWorld()
    {
        for (int item : {123, 456, 789})
            test::addItem(main(), item, QStringLiteral("ITEM"), {{QStringLiteral("Image"), item == 789 ? -1 : 0}});
        QDir().mkpath(dataFolder() + QStringLiteral("IMG"));
        for (const char* name : {"123.jpg", "0123.jpg", "456.JPG", "photo.jpg", "999999.jpg", "123a.jpg", "789.png"})
            touch(QStringLiteral("IMG/") + QString::fromLatin1(name));
    }
    QList<int> flagged()
    {
        return numbers(main(), QStringLiteral("SELECT Item_Number FROM Inventory WHERE Image <> 0 ORDER BY Item_Number"));
    }
};

TEST(ImageFlags, EachFileThatNamesAnItemSetsItsFlagAndEveryOtherFlagIsCleared)
{
    ImageWorld w;
    // Counts files that found an item, not items: 123.jpg, 0123.jpg and 456.JPG make 3, while only
    // two items end up flagged.
    EXPECT_EQ(maintenance::setImageFlags(*w.session), 3);
    EXPECT_EQ(w.flagged(), (QList<int>{123, 456}));
    EXPECT_EQ(jobLastText(w), QStringLiteral("Processing complete. Items updated =3"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Set Image Flag"));
}

TEST(ImageFlags, PictureNames)
{
    // The whole name before .jpg has to be digits. Leading zeros are dropped and the case of the
    // extension does not matter, but a sign, a point, a letter, an empty name or .jpeg gives no
    // item.
    const struct {
        const char* name;
        long long item; // -1: none
    } cases[] = {{"123.jpg", 123}, {"0123.JPG", 123}, {"photo.jpg", -1}, {"12a.jpg", -1},
                 {"-5.jpg", -1},   {"1.5.jpg", -1},   {".jpg", -1},      {"7.jpeg", -1}};
    for (const auto& c : cases) {
        const auto item = maintenance::pictureItem(QString::fromLatin1(c.name));
        // -1 can stand for "none" because a name with a minus sign is refused, so no real result
        // can equal it.
        EXPECT_EQ(item.value_or(-1), c.item) << c.name;
    }
}

TEST(ImageFlags, TheWindowListsThePicturesAndNoLeavesEveryFlag)
{
    ImageWorld w;
    maintenance::frmFieldSetImage window(*w.session);
    // Six of the seven files: the .png is left out, while names that match no item, such as
    // photo.jpg, are listed too.
    EXPECT_EQ(window.File1->count(), 6);
    test::saveShot(window, QStringLiteral("frmFieldSetImage"));
    EXPECT_TRUE(window.Command1->isEnabled());
    w.ui.answer(Answer::No);
    window.Command1->click();
    // Item 789 is still flagged, so a No comes before the clearing of old flags and not just
    // before the setting of new ones.
    EXPECT_EQ(w.flagged(), (QList<int>{789}));
    EXPECT_EQ(jobLastText(w), QStringLiteral("Processing complete. Items updated =0"));
    // The same window is used again, and each click takes one answer, so a No leaves the button
    // usable.
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    EXPECT_EQ(w.flagged(), (QList<int>{123, 456}));
}

TEST(ImageFlags, WithoutThePictureFolderTheWindowOffersOnlyExit)
{
    // The plain OfficeWorld is used because ImageWorld would create the IMG folder.
    OfficeWorld w;
    maintenance::frmFieldSetImage window(*w.session);
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("ERROR: 76"));
}

// ---- Stopped runs

TEST(StoppedJobs, AKilledFuturePriceUpdateOrPurgeLeavesEveryTableAsItWas)
{
    {
        OfficeWorld w;
        for (int item = 1; item <= 3; ++item) {
            test::addItem(w.main(), item, QStringLiteral("ITEM"), {{QStringLiteral("Price1"), 1.0}});
            w.future(item, kJobCutoff, 2.0 + item);
        }
        const QStringList tables{QStringLiteral("Inventory"), QStringLiteral("Inventory_Futures")};
        const QStringList before = w.contents(w.main(), tables);
        // The 3 is the third progress call, which three pending rows are enough to reach. Checking
        // for "halfway" proves that the job was under way when it was killed.
        EXPECT_EQ(w.runStopped(QStringLiteral("future"), QStringLiteral("3")), QByteArray("halfway"));
        EXPECT_EQ(w.contents(w.main(), tables), before);
    }
    {
        PurgeWorld w;
        // Adds 250 settled adjustments, numbered above the eight entries already there, so that
        // the purge is long enough to reach its third progress call.
        for (int p = 100; p < 350; ++p)
            w.entry(p, "A", 0, 1, 1, kJobCutoff);
        const QStringList before = w.contents(w.main(), {QStringLiteral("Cust_Receivables")});
        // Stopped once the first hundred entries are visited.
        EXPECT_EQ(w.runStopped(QStringLiteral("purge"), QStringLiteral("3")), QByteArray("halfway"));
        EXPECT_EQ(w.contents(w.main(), {QStringLiteral("Cust_Receivables")}), before);
        // Both files are checked, since a purge that had already written to the archive could
        // still leave the main table whole.
        EXPECT_EQ(w.archive()->scalar(QStringLiteral("SELECT COUNT(*) FROM cust_receivables")).toInt(), 0);
    }
}

TEST(StoppedJobs, APurgeKilledBetweenItsTwoFilesNeitherLosesNorDoublesAnEntry)
{
    PurgeWorld w;
    // The stop lies between the writes to two files. On a server both belong to one transaction,
    // so there is no such moment to stop at.
    if (db::serverOf(w.dataFolder())) GTEST_SKIP() << "one transaction on a server";
    // The helper stops just before the first write into a side .mdb, when the archive has not yet
    // received its rows.
    EXPECT_EQ(w.runStopped(QStringLiteral("purge"), QStringLiteral("side")), QByteArray("side"));
    // The next open of the main database brings in what the stopped run left waiting.
    w.restart();
    w.main();
    // These are the same two lists as after an undisturbed purge. A lost entry would be missing
    // from both, and a doubled one would be in both or twice in the archive.
    EXPECT_EQ(w.numbers(w.main(), QStringLiteral("SELECT P_Number FROM Cust_Receivables ORDER BY P_Number")),
              (QList<int>{2, 3, 4, 5}));
    EXPECT_EQ(w.numbers(*w.archive(), QStringLiteral("SELECT P_Number FROM cust_receivables ORDER BY P_Number")),
              (QList<int>{1, 6, 7, 8}));
}

} // namespace
} // namespace kx
