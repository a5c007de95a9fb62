/*
 * Runs the batch jobs on listed items, namely deletion, markdown writing and shelf label printing,
 * against a database filled by the test, then compares the rows, bytes and messages that result. A
 * test inserts its rows, queues the answers it wants given, calls the job and only then reads the
 * recorded messages, because the job asks its questions while it runs. Answers are used up in
 * queue order, so a test has to know which items raise a question and when. Failing writes are
 * provoked through test::failWrites to show how much of a job survives one.
 */
#include "items/item_deletion.h"
#include "items/quick_grid_jobs.h"
#include "items_fixture.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace kx
{
namespace
{

// Handed to the deletion as its current day in place of the clock, so a special's end can be set
// exactly relative to it: addDays(-1) gives 9 June 2024 and addDays(0) the day itself.
const QDate kToday(2024, 6, 10);
const char* const kConfirm = "Confirm Item Delete";
const char* const kRefused = "Item Delete Not Allowed";

// Counts an item's rows in one table. SQL cannot bind a table name, so that is put into the text
// with arg while the item number is bound; the table must have an Item_Number column.
int rowsOf(test::TestWorld& w, const char* table, std::int32_t item)
{
    return w.main()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Item_Number = :i").arg(QLatin1String(table)),
                {{QStringLiteral(":i"), item}})
        .toInt();
}

// ---- Deleting listed items

struct DeleteCase {
    // Becomes the last part of the generated test's name, so it must be unique in the suite and
    // hold only characters GoogleTest accepts there.
    const char* name;
    // Adds rows on top of item 17 and its history row, which the test has already inserted when
    // this runs.
    std::function<void(test::TestWorld&)> setup;
    // One entry for each question expected, in the order they come up. A refusal takes no entry:
    // "YtdYesThenComponentRefusal" shows two messages but queues one answer.
    std::vector<Answer> answers;
    // The whole list in order, so a missing or additional message fails the case just as a wrong
    // text does.
    std::vector<std::pair<const char*, const char*>> shown; // title, text
    bool deleted;
};
class GridItemDeletion : public ::testing::TestWithParam<DeleteCase>
{
};

// Runs one deletion of item 17 per case in a fresh world. The messages prove which checks were
// reached and in which order, and the row counts prove the outcome.
TEST_P(GridItemDeletion, ChecksInOrderNamingTheItem)
{
    const DeleteCase& c = GetParam();
    test::TestWorld w;
    test::addItem(w.main(), 17, QStringLiteral("COLA"));
    // Gives the deletion a second table to clear, and gives withYtd a row to update; without it
    // that UPDATE would match nothing and no sales question would come up.
    w.main().insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), 17}});
    if (c.setup) c.setup(w);
    for (Answer a : c.answers)
        w.ui.answer(a);
    const auto done = items::deleteListedItems(w.main(), w.ui, {17}, kToday);
    EXPECT_EQ(done.deleted.size(), c.deleted ? 1u : 0u);
    const auto shown = w.ui.messages();
    // Must stop the test on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(shown.size(), c.shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].title, QString::fromLatin1(c.shown[i].first)) << i;
        EXPECT_EQ(shown[i].text, QString::fromLatin1(c.shown[i].second)) << i;
        // Questions must preselect No, so that confirming without reading keeps the item. Refusals
        // have other buttons and are left out of this check.
        if (shown[i].buttons == Buttons::YesNo) {
            EXPECT_EQ(shown[i].defaultAnswer, Answer::No);
        }
    }
    // Item row and history row share one fate: both are gone after a deletion, and both are still
    // there after a refusal or a No.
    EXPECT_EQ(rowsOf(w, "Inventory", 17), c.deleted ? 0 : 1);
    EXPECT_EQ(rowsOf(w, "Inventory_History", 17), c.deleted ? 0 : 1);
    // Catches a question that came up without a queued answer.
    EXPECT_EQ(w.ui.unscripted(), 0);
}

void withYtd(test::TestWorld& w)
{
    w.main().execute(QStringLiteral("UPDATE Inventory_History SET Sales_YTD = 3 WHERE Item_Number = 17"));
}
// Sets up two obstacles at once, one that asks and one that refuses, so a case can show that the
// question about sales comes before the refusal. Item 17 is the component and item 40 the item
// containing it.
void ytdAndComponent(test::TestWorld& w)
{
    withYtd(w);
    w.main().insert(QStringLiteral("Inventory_Components"),
                    {{QStringLiteral("Item_Number"), 40}, {QStringLiteral("Component_Number"), 17}});
}
// Builds a setup step for a special whose end lies the given number of days from kToday. The
// number is captured by value because the returned function runs long after this call has ended.
std::function<void(test::TestWorld&)> specialEnding(int daysFromToday)
{
    return [daysFromToday](test::TestWorld& w) {
        w.main().insert(QStringLiteral("Inventory_Specials"),
                        {{QStringLiteral("Item_Number"), 17},
                         {QStringLiteral("End_Date"), kToday.addDays(daysFromToday)}});
    };
}

// Expected texts are compared character by character, so the \r\n between the two sentences and
// the missing full stop in the component text below are part of the check.
const char* const kYtd = "Item #17 has YTD sales activity.\r\nDo you still want to delete this item?";
const char* const kComponent = "Item #17 is a component of item #40\r\nThis item can not be deleted!";
const char* const kSpecial =
    "Item #17 is part of a current special.\r\nDo you still want to delete this item?";

// Covers the order of the checks and the edges of each. With an order line, sales, a component
// link and a current special all present, only the order refusal appears, so it comes first and
// ends the run. Yes to the sales question leads on to the component refusal, whereas No ends the
// run with no further message. A special ending today still counts as current and asks; one that
// ended yesterday is passed over and the item goes without a message.
INSTANTIATE_TEST_SUITE_P(
    Steps, GridItemDeletion,
    ::testing::Values(
        DeleteCase{
            "OrderLineAlone",
            [](test::TestWorld& w) {
                // The order line is joined by the other obstacles on purpose: a deletion that
                // looked at them first would show a second message or a different one.
                test::addOrderLine(w.main(), 1, 1, 17, 1);
                ytdAndComponent(w);
                specialEnding(0)(w);
            },
            {},
            {{kRefused, "There are orders pending which contain item #17\r\nItem can not be deleted!"}},
            false},
        DeleteCase{"PendingRouteTransferStays",
                   [](test::TestWorld& w) {
                       w.main().insert(QStringLiteral("Route_Transfers"),
                                       {{QStringLiteral("Item_Number"), 17},
                                        {QStringLiteral("Transfer_Salesman"), 2},
                                        {QStringLiteral("Qty"), 3.0}});
                   },
                   {},
                   {{kRefused,
                     "There are route transfers pending which contain item #17\r\nItem can not be deleted!"}},
                   false},
        DeleteCase{"YtdYesThenComponentRefusal",
                   ytdAndComponent,
                   {Answer::Yes},
                   {{kConfirm, kYtd}, {kRefused, kComponent}},
                   false},
        DeleteCase{"YtdNoKeepsWithoutRefusal", ytdAndComponent, {Answer::No}, {{kConfirm, kYtd}}, false},
        DeleteCase{"SpecialEndingTodayAsks", specialEnding(0), {Answer::Yes}, {{kConfirm, kSpecial}}, true},
        DeleteCase{
            "SpecialEndingTodayNoKeeps", specialEnding(0), {Answer::No}, {{kConfirm, kSpecial}}, false},
        DeleteCase{"SpecialEndedYesterdayAsksNothing", specialEnding(-1), {}, {}, true}),
    [](const ::testing::TestParamInfo<DeleteCase>& i) { return std::string(i.param.name); });

// Each item is deleted as a unit of its own: a failure rolls back that item alone, and the run
// goes on to the next one.
TEST(GridItemDeletionRun, AFailingItemStaysWholeAndTheOthersGo)
{
    test::TestWorld w;
    // Rows in three tables per item make a half-finished deletion visible, whichever table it
    // stopped at.
    for (int n : {5, 6, 7}) {
        test::addItem(w.main(), n, QStringLiteral("ITEM"));
        w.main().insert(QStringLiteral("Inventory_History"), {{QStringLiteral("Item_Number"), n}});
        w.main().insert(QStringLiteral("Inventory_Message"), {{QStringLiteral("Item_Number"), n}});
    }
    // Item 6's message row cannot be deleted, after its history and item row already were.
    test::failWrites(w.main(), QStringLiteral("Inventory_Message"), QStringLiteral("DELETE"),
                     QStringLiteral("OLD.Item_Number = 6"));
    // No answers are queued, as none of these items has sales, orders, components or specials that
    // would raise a question.
    const auto done = items::deleteListedItems(w.main(), w.ui, {5, 6, 7}, kToday);
    EXPECT_EQ(done.deleted, (std::vector<std::int32_t>{5, 7}));
    EXPECT_EQ(done.kept, (std::vector<std::int32_t>{6}));
    // Item 6 must be back in the tables it had already been removed from. For 5 and 7 the two
    // counts are added, and since a count is never negative a sum of 0 means both are gone.
    for (const char* t : {"Inventory", "Inventory_History", "Inventory_Message"}) {
        EXPECT_EQ(rowsOf(w, t, 6), 1) << t;
        EXPECT_EQ(rowsOf(w, t, 5) + rowsOf(w, t, 7), 0) << t;
    }
    const auto shown = w.ui.messages();
    // One message for the one failed item; the two deleted items report nothing.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].title.startsWith(QStringLiteral("Error: "))) << shown[0].title.toStdString();
}

// No answer is queued, yet the call has to return false, and the recorded question has to carry No
// as its default.
TEST(GridItemDeletionRun, TheOneQuestionDefaultsToNo)
{
    test::TestWorld w;
    EXPECT_FALSE(items::confirmItemsDeletion(w.ui));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Are you sure that you want to delete these selected items?"));
    EXPECT_EQ(shown[0].title, QString::fromLatin1(kConfirm));
    EXPECT_EQ(shown[0].defaultAnswer, Answer::No);
}

// ---- Markdowns

items::MarkdownTerms terms()
{
    // Leaves the quantity limit and the promotion at their defaults; the check of Promo_Money
    // against 0 further down depends on that.
    items::MarkdownTerms t;
    t.startDate = QDate(2027, 1, 5);
    t.endDate = QDate(2027, 1, 31);
    t.spPrice = 1.5;
    t.spMess = QStringLiteral("WINTER");
    return t;
}

// Reads the item's row with the lowest Special_ID, which is the one writeMarkdowns offers to
// overwrite. The result is dereferenced directly, so the item must have at least one row.
db::Row specialRow(test::TestWorld& w, std::int32_t item)
{
    return *w.main().first(QStringLiteral("SELECT * FROM Inventory_Specials WHERE Item_Number = :i "
                                          "ORDER BY Special_ID"),
                           {{QStringLiteral(":i"), item}});
}

// Walks the three outcomes in one call: item 1 has no row and is added without a question, item 2
// is answered Yes and overwritten, item 3 is answered No and kept. Only the first two count as
// written, hence 2.
TEST(Markdowns, NewOverwrittenAndDeclinedCountTwo)
{
    test::TestWorld w;
    for (int n : {2, 3})
        w.main().insert(QStringLiteral("Inventory_Specials"),
                        {{QStringLiteral("Item_Number"), n},
                         {QStringLiteral("End_Date"), QDate(2023, 3, 1)},
                         {QStringLiteral("Price"), 9.0},
                         {QStringLiteral("ImageName"), QStringLiteral("KEEP")}});
    // Item 2's second row is not the one offered.
    w.main().insert(QStringLiteral("Inventory_Specials"),
                    {{QStringLiteral("Item_Number"), 2}, {QStringLiteral("Price"), 7.0}});
    // The first answer goes to item 2 and the second to item 3, because item 1 asks nothing.
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::No);
    using items::MarkdownOutcome;
    const auto outcomes = items::writeMarkdowns(w.main(), w.ui, {1, 2, 3}, terms());
    EXPECT_EQ(outcomes, (std::vector<MarkdownOutcome>{MarkdownOutcome::Added, MarkdownOutcome::Overwritten,
                                                      MarkdownOutcome::Kept}));
    EXPECT_EQ(items::markdownsWritten(outcomes), 2);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    // This text separates its lines with a lone \r, unlike the \r\n of the deletion messages.
    EXPECT_EQ(shown[0].text,
              QStringLiteral("A markdown is already set up for item: 2\rDo you wish to over-write with this "
                             "new markdown ?"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Existing Markdown"));
    EXPECT_EQ(shown[0].defaultAnswer, Answer::No);
    EXPECT_EQ(specialRow(w, 1).value(QStringLiteral("Price")).toDouble(), 1.5);
    EXPECT_EQ(specialRow(w, 1).value(QStringLiteral("Promo_Money")).toInt(), 0) << "no promotion chosen";
    // Overwriting updates the existing row in place: price and message come from the terms, while
    // ImageName, which the terms do not supply, keeps its old value.
    const db::Row over = specialRow(w, 2);
    EXPECT_EQ(over.value(QStringLiteral("Price")).toDouble(), 1.5);
    EXPECT_EQ(over.value(QStringLiteral("Special_Message")).toString(), QStringLiteral("WINTER"));
    EXPECT_EQ(over.value(QStringLiteral("ImageName")).toString(), QStringLiteral("KEEP"));
    // Still two rows for item 2, and the one priced 7 is untouched, so neither an insert nor an
    // update of both rows has taken place.
    EXPECT_EQ(rowsOf(w, "Inventory_Specials", 2), 2);
    EXPECT_EQ(
        w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Specials WHERE Price = 7")).toInt(),
        1);
    EXPECT_EQ(specialRow(w, 3).value(QStringLiteral("Price")).toDouble(), 9.0);
    // Month and day appear without leading zeros and the price without padding. The count is
    // passed in by the caller rather than worked out from the terms.
    EXPECT_EQ(items::markdownSummary(terms(), 2),
              QStringLiteral("1/5/2027 thru 1/31/2027 : 1.5: Records added or modified = 2"));
}

TEST(Markdowns, QuantityLimitAsTheTermsSayIt)
{
    struct Case {
        bool unlimited;
        std::int32_t qty;
    };
    // A new world for each case means item 1 has no earlier row, so no question comes up and the
    // row read back is the one just inserted.
    for (const Case c : {Case{true, 0}, Case{false, 24}}) {
        test::TestWorld w;
        items::MarkdownTerms t = terms();
        t.unlimitedQ = c.unlimited;
        t.spQty = c.qty;
        t.spPromo = 7;
        items::writeMarkdowns(w.main(), w.ui, {1}, t);
        const db::Row r = specialRow(w, 1);
        EXPECT_EQ(r.value(QStringLiteral("Unlimited")).toBool(), c.unlimited);
        EXPECT_EQ(r.value(QStringLiteral("Units_Limit")).toInt(), c.qty);
        EXPECT_EQ(r.value(QStringLiteral("Promo_Money")).toInt(), 7);
    }
}

// More items than a statement reads or writes: each is asked about, and written, as alone.
TEST(Markdowns, ManyItemsAreEachAskedAboutAndWrittenByTheirOwnFirstRow)
{
    test::TestWorld w;
    // Large enough to force the work into several statements, where an off-by-one at a batch edge
    // would pair an item with the wrong row or answer.
    const int n = 1300;
    std::vector<std::int32_t> items;
    for (int i = 1; i <= n; ++i) items.push_back(i);
    // Every third item gets an existing row at 9.0, which makes 433 questions for 1300 items. The
    // odd ones among them, such as 3 and 9, get a second row at 7.0.
    for (int i = 3; i <= n; i += 3) {
        w.main().insert(QStringLiteral("Inventory_Specials"),
                        {{QStringLiteral("Item_Number"), i}, {QStringLiteral("Price"), 9.0}});
        if (i % 2) // a second row, never the one offered
            w.main().insert(QStringLiteral("Inventory_Specials"),
                            {{QStringLiteral("Item_Number"), i}, {QStringLiteral("Price"), 7.0}});
    }
    // Yes to every other question.
    for (int i = 3, k = 0; i <= n; i += 3, ++k) w.ui.answer(k % 2 ? Answer::No : Answer::Yes);
    using items::MarkdownOutcome;
    const auto outcomes = items::writeMarkdowns(w.main(), w.ui, items, terms());
    ASSERT_EQ(outcomes.size(), items.size());
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), size_t(n / 3));
    // The second question must be about item 6, the second multiple of 3, which shows that
    // questions follow the order of the item list.
    EXPECT_EQ(shown[1].text, QStringLiteral("A markdown is already set up for item: 6\rDo you wish to "
                                            "over-write with this new markdown ?"));
    // Here k numbers the questions, not the items, so it may advance only for multiples of 3; the
    // continue below keeps the others away from it.
    for (int i = 1, k = 0; i <= n; ++i) {
        // Fetches the lowest or highest Special_ID of the item. The aggregate's name goes in
        // through arg because a function name cannot be bound.
        const auto idOf = [&](const char* which) {
            return w.main()
                .scalar(QStringLiteral("SELECT %1(Special_ID) FROM Inventory_Specials WHERE Item_Number = :i")
                            .arg(QLatin1String(which)),
                        {{QStringLiteral(":i"), i}})
                .toInt();
        };
        const double first = specialRow(w, i).value(QStringLiteral("Price")).toDouble();
        // Items without an earlier row: added, at the new price, with exactly one row. ASSERT ends
        // the test at the first wrong item instead of reporting hundreds.
        if (i % 3) {
            ASSERT_EQ(outcomes[size_t(i - 1)], MarkdownOutcome::Added) << i;
            ASSERT_EQ(first, 1.5) << i;
            ASSERT_EQ(rowsOf(w, "Inventory_Specials", i), 1) << i;
            continue;
        }
        // Repeats the pattern of the queued answers. Item 9 is the third question, k is 2, so the
        // answer was Yes: overwritten, first row at 1.5, and two rows because 9 is odd.
        const bool yes = k++ % 2 == 0;
        ASSERT_EQ(outcomes[size_t(i - 1)], yes ? MarkdownOutcome::Overwritten : MarkdownOutcome::Kept) << i;
        ASSERT_EQ(first, yes ? 1.5 : 9.0) << i;
        ASSERT_EQ(rowsOf(w, "Inventory_Specials", i), i % 2 ? 2 : 1) << i;
        // The row with the highest Special_ID is the second one inserted, and it has to stay at
        // 7.0 whether the answer was Yes or No.
        if (i % 2) {
            ASSERT_EQ(w.main()
                          .scalar(QStringLiteral("SELECT Price FROM Inventory_Specials WHERE Special_ID = :s"),
                                  {{QStringLiteral(":s"), idOf("MAX")}})
                          .toDouble(),
                      7.0)
                << i;
        }
    }
}

// The markdowns are written all or none, unlike the deletions: the insert for item 3 fails, and
// items 1 and 2 must not be left behind either.
TEST(Markdowns, AFailureWritesNoRow)
{
    test::TestWorld w;
    test::failWrites(w.main(), QStringLiteral("Inventory_Specials"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Item_Number = 3"));
    EXPECT_THROW(items::writeMarkdowns(w.main(), w.ui, {1, 2, 3}, terms()), Error);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Inventory_Specials")).toInt(), 0);
    // Progress is reported even in a run that ends with an exception.
    EXPECT_GT(w.ui.progressCalls(), 0);
}

// ---- Shelf labels

TEST(ShelfLabelPrompt, ChecksInOrder)
{
    // Entries list the restriction switch, customer, start date and end date. With the switch off,
    // the unreadable "x" values are accepted because the fields are not checked. With it on, the
    // first bad field decides the message: "12a" together with a bad start date still reports the
    // customer.
    struct Case {
        items::LabelPromptEntry entry;
        const char* refusal; // nullptr: accepted
        // Stays 0 both with the switch off and when "0" is typed. It is compared only for accepted
        // entries.
        std::int32_t customer;
    };
    const QString d = QStringLiteral("06/10/2024");
    for (const Case& c :
         {Case{{false, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")}, nullptr, 0},
          Case{{true, QStringLiteral("0"), d, d}, nullptr, 0},
          Case{{true, QStringLiteral("1234"), d, d}, nullptr, 1234},
          Case{{true, QStringLiteral("12a"), QStringLiteral("x"), d}, "Invalid Customer Number", 0},
          Case{{true, QString(), d, d}, "Invalid Customer Number", 0},
          Case{{true, QStringLiteral("5"), QStringLiteral("13/45/2024"), QStringLiteral("x")},
               "Invalid Starting Date",
               0},
          Case{{true, QStringLiteral("5"), d, QStringLiteral("soon")}, "Invalid Ending Date", 0}}) {
        // Returns either a refusal text or a restriction, so the alternative held is asserted
        // before std::get, which would throw on the other one.
        const auto r = items::checkLabelPrompt(c.entry);
        if (c.refusal) {
            ASSERT_TRUE(std::holds_alternative<QString>(r)) << c.refusal;
            EXPECT_EQ(std::get<QString>(r), QString::fromLatin1(c.refusal));
        } else {
            ASSERT_TRUE(std::holds_alternative<items::LabelRestriction>(r)) << c.entry.customer.toStdString();
            EXPECT_EQ(std::get<items::LabelRestriction>(r).customer, c.customer);
        }
    }
}

class ShelfLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The golden file was made for this layout, so both settings must be in place before a job
        // is built.
        w.session->settings.shelfLabelFormat = 2;
        w.session->settings.distributorName = QStringLiteral("Acme Foods");
    }
    // Records one purchase of an item. The default customer is the one the restriction asks for;
    // another number makes a purchase that must not count.
    void bought(std::int32_t item, const QDate& day, std::int32_t customer = 88)
    {
        w.main().insert(QStringLiteral("Item_Tracking"), {{QStringLiteral("Item_Number"), item},
                                                          {QStringLiteral("C_Number"), customer},
                                                          {QStringLiteral("Invoice_Date"), day}});
    }
    // Builds the job and hands back its raw bytes, checking on the way that it is addressed to the
    // LPT1 port.
    QByteArray labels(const items::LabelRestriction& r)
    {
        const auto job = items::shelfLabelsJob(w.main(), w.session->settings, m_items, r);
        EXPECT_EQ(job.port, QStringLiteral("LPT1"));
        return job.bytes;
    }
    test::TestWorld w;
    // The second description holds quotation marks, which also delimit text in the printer
    // language, so the golden file covers how they are written out.
    std::vector<items::ShelfLabelItem> m_items{
        {4711, QStringLiteral("COLA 12OZ"), QStringLiteral("24")},
        {4712, QStringLiteral("\"A\"B\"C\" TAIL"), QStringLiteral("6")}};
};

TEST_F(ShelfLabels, EveryItemWithoutARestrictionMatchesTheGoldenFile)
{
    // The path is joined from the macro and the file name as adjacent literals at compile time.
    // The comparison is byte for byte, line endings included.
    EXPECT_EQ(labels({}), test::fileBytes(QStringLiteral(KX_ITEMS_GOLDEN "grid_labels_layout2.epl")));
}

TEST_F(ShelfLabels, ARestrictionKeepsWhatTheCustomerBoughtInTheRangeBothDaysIncluded)
{
    const items::LabelRestriction june{88, QDate(2024, 6, 1), QDate(2024, 6, 10)};
    // Purchase on the last day of the range, which must count.
    bought(4711, QDate(2024, 6, 10));
    // Two near misses for item 4712: the right customer one day too late, and a day inside the
    // range by customer 89. Neither may bring its label in.
    bought(4712, QDate(2024, 6, 11));
    bought(4712, QDate(2024, 6, 5), 89);
    const QByteArray both = labels({});
    // Cuts the output after the first label. P1 is the EPL print command ending a label, and the 4
    // skips its characters P, 1, \r and \n.
    const QByteArray first = both.left(both.indexOf("P1\r\n") + 4);
    EXPECT_EQ(labels(june), first);
    // The first day of the range counts as well, so both labels are now printed, in the list's
    // order.
    bought(4712, QDate(2024, 6, 1));
    EXPECT_EQ(labels(june), both);
    // With no matching purchase the job has no bytes at all, not even printer setup.
    EXPECT_TRUE(labels({88, QDate(2025, 1, 1), QDate(2025, 1, 31)}).isEmpty());
}

} // namespace
} // namespace kx
