/*
 * Follows a UPC file from its text to the Inventory table: the text is split into records, each
 * code is checked and brought to a plain form, and the run writes the codes to the items found.
 * The parsing tests need no database; the others share a fixture that holds three items, writes
 * the file into the data folder, imports it and reads the codes back. Answers to the run's
 * questions are queued before it starts, in the order the questions come. The last test takes the
 * same path through the import window.
 */
#include "items/ui/importData.h"
#include "items/upc_csv_update.h"
#include "items_fixture.h"
#include "platform/files.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

// Each line is one record of four fields; a blank line is none. A line of fewer fields (or of more,
// with something in them) is named by its number, and the records stop there.
TEST(UpcFields, EachLineIsOneRecordOfFourFields)
{
    struct Case {
        const char* text;
        std::vector<std::vector<const char*>> records;
        qsizetype badLine;
        qsizetype badFields;
    };
    const Case cases[] = {
        {"A,B,C,D\r\n1,\"1,2\",3,4\r\n", {{"1", "1,2", "3", "4"}}, 0, 0},
        {"A,B,C,D\r\n1,2,3\r\n4,5,6,7\r\n", {}, 2, 3},
        {"A,B,C,D\r\n1,2,3,4\r\n\r\n", {{"1", "2", "3", "4"}}, 0, 0},
        {"A,B,C,D\r\n1,2,3,4\r\n\r\n5,6,7,8", {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}, 0, 0},
        {"A,B,C,D\n 5 , ,,\n", {{"5", "", "", ""}}, 0, 0},
        {"A,B,C,D\r\n1,2,3,4,\r\n", {{"1", "2", "3", "4"}}, 0, 0},
        {"A,B,C,D\r\n1,2,3,4,5\r\n", {}, 2, 5},
        {"A,B,C,D\r7,8,9,10\r11\r", {{"7", "8", "9", "10"}}, 3, 1},
        {"A,B,C,D", {}, 0, 0},
    };
    for (const Case& c : cases) {
        const items::UpcFile f = items::readUpcFields(QString::fromLatin1(c.text));
        EXPECT_EQ(f.titles, (QStringList{"A", "B", "C", "D"})) << c.text;
        // The sizes must agree before the loop, which indexes the parsed records by the expected
        // count and would otherwise read past their end.
        ASSERT_EQ(f.records.size(), c.records.size()) << c.text;
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            const items::UpcRecord& r = f.records[i];
            EXPECT_EQ((QStringList{r.item, r.upc, r.packUpc, r.caseUpc}),
                      (QStringList{c.records[i][0], c.records[i][1], c.records[i][2], c.records[i][3]}))
                << c.text;
        }
        EXPECT_EQ(f.badLine, c.badLine) << c.text;
        EXPECT_EQ(f.badFields, c.badFields) << c.text;
    }
    const items::UpcFile titles = items::readUpcFields(QStringLiteral("A,B,C\r\n1,2,3,4\r\n"));
    EXPECT_EQ(titles.badLine, 1);
}

TEST(UpcFields, AUpcIsKeptAsItsDigitsWithoutLeadingZeros)
{
    // No value comes back both for an empty field and for one that is no UPC, so a caller that
    // treats them differently has to look at the field itself.
    struct Case {
        const char* field;
        std::optional<QString> stored;
    };
    // The field is read as a whole number: " 12.0 " loses its spaces and its zero fraction and
    // becomes 12, while 1.5 has a real fraction and is refused. A lone 0 stays 0 and is not
    // stripped to nothing. A number of 16 digits is refused.
    for (const Case& c :
         {Case{"000123", QStringLiteral("123")}, Case{" 12.0 ", QStringLiteral("12")},
          Case{"0", QStringLiteral("0")}, Case{"", std::nullopt}, Case{"12a", std::nullopt},
          Case{"1.5", std::nullopt}, Case{"-3", std::nullopt}, Case{"1234567890123456", std::nullopt}})
        EXPECT_EQ(items::upcFromField(QString::fromLatin1(c.field)), c.stored) << c.field;
}

// Each test gets a fresh fixture, so the codes one test writes are not seen by the next.
class UpcUpdate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The three codes of an item differ, so a value written to the wrong column shows up in
        // the comparison.
        for (int n : {12, 13, 14})
            test::addItem(w, n,
                          {{QStringLiteral("Upc_Number"), QStringLiteral("111")},
                           {QStringLiteral("RetailUPC"), QStringLiteral("222")},
                           {QStringLiteral("CaseUPC"), QStringLiteral("333")}});
    }
    items::UpcUpdateResult run(const QByteArray& records)
    {
        w.touch(QStringLiteral("upc.csv"), QString::fromLatin1("Item,UPC,Pack,Case\r\n" + records));
        return items::processUPC(w.main(), w.ui, w.dataFolder() + QStringLiteral("upc.csv"), w.dataFolder());
    }
    // Gives an item's codes in the order of the file's UPC, Pack and Case columns, so an expected
    // list reads like a line of the file.
    QStringList upcs(int item)
    {
        QStringList out;
        for (const char* f : {"Upc_Number", "RetailUPC", "CaseUPC"})
            out << test::itemField(w, item, f).toString();
        return out;
    }
    test::TestWorld w;
};

// A UPC file that is a link to a place out of the data folder is not read.
TEST_F(UpcUpdate, ALinkLeadingOutOfTheDataFolderIsNotRead)
{
    const QString outside = w.root() + QStringLiteral("/elsewhere.csv");
    // The target is a well-formed file that names an existing item, so the unchanged codes of item
    // 14 below show that its records were not taken.
    files::writeLinesAsNamed(outside, {QStringLiteral("Item,UPC,Pack,Case"), QStringLiteral("14,5,6,7")});
    // Without the link there would be no upc.csv at all, and the rest of the test would prove
    // nothing about links.
    ASSERT_TRUE(QFile::link(outside, w.dataFolder() + QStringLiteral("upc.csv")));
    items::processUPC(w.main(), w.ui, w.dataFolder() + QStringLiteral("upc.csv"), w.dataFolder());
    // The link is the single thing told: the question whether to proceed is not reached, so no
    // answer is queued.
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages().front().text.startsWith(QStringLiteral("File 'upc.csv' is a link to ")))
        << w.ui.messages().front().text.toStdString();
    EXPECT_EQ(upcs(14), (QStringList{"111", "222", "333"}));
}

TEST_F(UpcUpdate, FoundItemsTakeTheNumericFieldsAndTheRunIsSummed)
{
    // Yes goes to the question about the fields, Ok to the message about the missing item 99.
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Ok);
    // The item field is read as a number too, so "12.0" finds item 12. Its empty UPC and Case
    // fields leave 111 and 333 alone, while 000123 is stored as 123.
    const auto r = run("12.0,,000123,\r\n13,,,\r\n99,1,2,3\r\n14,5,6,7\r\n");
    EXPECT_EQ(upcs(12), (QStringList{"111", "123", "333"}));
    EXPECT_EQ(upcs(13), (QStringList{"111", "222", "333"}));
    EXPECT_EQ(upcs(14), (QStringList{"5", "6", "7"}));
    EXPECT_TRUE(r.completed);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Process fields:\r\n\r\nItem\r\nUPC = UPC Number\r\nPack = Pack UPC"
                             "\r\nCase = Case UPC\r\n\r\nOK to Proceed ?"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Item Not Found: 99"));
    // Item 13 counts as updated although its line holds no codes: 12, 13 and 14 make 3, and 99
    // makes the 1 not found.
    EXPECT_EQ(shown[2].text, QStringLiteral("Process complete. Items Updated=3  Not Found= 1"));
    EXPECT_EQ(shown[2].title, QStringLiteral("UPC Update"));
}

// A field that holds something but no UPC is refused with its record: the item keeps its codes, and the
// summary counts it apart and lists it.
TEST_F(UpcUpdate, RefusedFieldsAreCountedApartAndListed)
{
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Ok);
    // One bad field holds back the good ones beside it: the 5 for item 12's pack code is not
    // stored because ABC stands in the same record.
    const auto r = run("12,ABC,5,\r\n13,1234567890123456,,-7\r\n14,5,6,7\r\n");
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.updated, 1);
    // This counts records, not fields. Item 13 has two bad fields and is listed twice in the
    // summary, but adds 1 here.
    EXPECT_EQ(r.refused, 2);
    EXPECT_EQ(upcs(12), (QStringList{"111", "222", "333"}));
    EXPECT_EQ(upcs(13), (QStringList{"111", "222", "333"}));
    EXPECT_EQ(upcs(14), (QStringList{"5", "6", "7"}));
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("Process complete. Items Updated=1  Not Found= 0  Not Updated= 2\r\n\r\n"
                             "Invalid UPC Number - Not Updated: 12  UPC Number: ABC\r\n"
                             "Invalid UPC Number - Not Updated: 13  UPC Number: 1234567890123456\r\n"
                             "Invalid UPC Number - Not Updated: 13  Case UPC: -7"));
}

// More lines than one statement takes, and items named by several lines: each item ends with what
// its lines, taken one after another, would leave it, an empty field keeping the code it had.
TEST_F(UpcUpdate, ManyLinesLeaveEachItemAsItsLinesInTurnWould)
{
    // These 700 items join the three of the fixture, so the file names items from both groups.
    std::vector<QVariantList> items;
    for (int n = 1000; n < 1700; ++n)
        items.push_back({n, QStringLiteral("ITEM %1").arg(n), QStringLiteral("111"), QStringLiteral("222"),
                         QStringLiteral("333")});
    w.main().insertMany(QStringLiteral("Inventory"),
                        {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                         QStringLiteral("Upc_Number"), QStringLiteral("RetailUPC"),
                         QStringLiteral("CaseUPC")},
                        items);
    // Items 12, 13, 1500 and 1501 come again at the end of the file, far from their first lines,
    // so an order lost between statements would show.
    QByteArray lines = "12,1,2,3\r\n13,5,,\r\n14,,,\r\n";
    for (int n = 1000; n < 1700; ++n)
        lines += QStringLiteral("%1,%2,,\r\n").arg(n).arg(n * 10).toLatin1();
    lines += "12,,9,\r\n13,6,7,\r\n1500,,,8\r\n1501,0,,\r\n";
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Ok);
    const auto r = run(lines);
    // Lines are counted, not items: 3 at the start, 700 in the middle and 4 at the end make 707,
    // though just 703 items are named.
    EXPECT_EQ(r.updated, 707);
    // Item 12 gets 1, 2, 3 and then a 9 for its pack code, which leaves 1, 9, 3. Item 1501 gets
    // 15010 and then 0, and ends with 0, because a zero is a code and not an empty field.
    const struct {
        int item;
        QStringList codes;
    } expected[] = {
        {12, {"1", "9", "3"}},           {13, {"6", "7", "333"}},       {14, {"111", "222", "333"}},
        {1000, {"10000", "222", "333"}}, {1500, {"15000", "222", "8"}}, {1501, {"0", "222", "333"}},
        {1699, {"16990", "222", "333"}},
    };
    for (const auto& e : expected)
        EXPECT_EQ(upcs(e.item), e.codes) << e.item;
}

TEST_F(UpcUpdate, CancelAtAMissingItemKeepsTheRecordsBeforeItWithoutASummary)
{
    w.ui.answer(Answer::Yes);
    // Cancel answers the message about item 99, the second thing shown.
    w.ui.answer(Answer::Cancel);
    const auto r = run("12,5,,\r\n99,1,2,3\r\n14,5,6,7\r\n");
    EXPECT_FALSE(r.completed);
    // Item 12 came before the missing item and keeps its new code; item 14 came after it and is
    // not reached.
    EXPECT_EQ(upcs(12).first(), QStringLiteral("5"));
    EXPECT_EQ(upcs(14).first(), QStringLiteral("111"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Item Not Found: 99"));
}

// A line of too few fields refuses the whole file by its number, before anything is asked: no item
// takes another line's fields, and none is changed. A blank line at the end is no record.
TEST_F(UpcUpdate, AShortLineRefusesTheFileByItsNumberAndABlankLineIsNone)
{
    const auto refused = run("12,5,,\r\n13,7\r\n14,5,6,7\r\n");
    EXPECT_FALSE(refused.completed);
    EXPECT_EQ(refused.updated, 0);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(
        w.ui.messages()[0].text,
        QStringLiteral("upc.csv, line 3: The line has 2 fields where a line of the UPC file has 4. The file "
                       "is damaged. Nothing was imported."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("UPC Update"));
    for (int item : {12, 13, 14})
        EXPECT_EQ(upcs(item), (QStringList{"111", "222", "333"})) << item;

    // The messages of the refused run are dropped, so the counts and indexes below start again
    // from the next run.
    w.ui.clear();
    // The length must be given: without it the array would end at the NUL, leaving "14,5", a line
    // with too few fields and another message. The first line takes 8 bytes and the second 11,
    // which makes 19.
    run(QByteArray("12,5,,\r\n14,5\0,6,7\r\n", 19));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("upc.csv, line 3: the file holds a NUL character, so it is "
                             "damaged. Nothing was imported."));
    EXPECT_EQ(upcs(12), (QStringList{"111", "222", "333"}));

    w.ui.clear();
    w.ui.answer(Answer::Yes);
    const auto blank = run("12,5,,\r\n14,5,6,7\r\n\r\n");
    EXPECT_TRUE(blank.completed);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Process complete. Items Updated=2  Not Found= 0"));
    EXPECT_EQ(upcs(14).first(), QStringLiteral("5"));
}

TEST_F(UpcUpdate, AFailingSaveLeavesEveryItemOfTheFile)
{
    // The update is made to fail at item 14, the last of the file, so that item 12 has its turn
    // before the failure.
    test::failWrites(w.main(), QStringLiteral("Inventory"), QStringLiteral("UPDATE"),
                     QStringLiteral("OLD.Item_Number = 14"));
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::Ok);
    const auto r = run("12,5,,\r\nabc,1,2,3\r\n14,5,6,7\r\n");
    // Unlike a Cancel, which keeps the earlier records, a failed save keeps none: the count is 0
    // and item 12 still has 111.
    EXPECT_EQ(r.updated, 0);
    EXPECT_EQ(upcs(12).first(), QStringLiteral("111"));
    const auto shown = w.ui.messages();
    // The question, the invalid item and the failed save. The bad item does not end the run, so
    // the save is still tried.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].text, QStringLiteral("Invalid item: abc"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Update UPC"));
}

TEST_F(UpcUpdate, TheWindowAsksForAFormatAndOffersNothingWithoutFiles)
{
    {
        // This window is gone before the files are written; the second one is built after them and
        // so has them in its list.
        items::importData window(*w.session);
        EXPECT_FALSE(window.Command1->isEnabled());
    }
    w.touch(QStringLiteral("B.CSV"), QStringLiteral("Item,UPC,Pack,Case\r\n12,9,,\r\n"));
    w.touch(QStringLiteral("a.csv"));
    items::importData window(*w.session);
    ASSERT_EQ(window.File1->count(), 2);
    // The list is ordered without regard to case: by character codes "B.CSV" would come before
    // "a.csv". The first file is selected from the start.
    EXPECT_EQ(window.File1->currentItem()->text(), QStringLiteral("a.csv"));
    // No format is chosen yet, so this click brings just the message and does not start the run.
    window.Command1->click();
    window.File1->setCurrentRow(1);
    window.Combo1->setCurrentIndex(1);
    w.ui.answer(Answer::Yes);
    window.Command1->click();
    const auto shown = w.ui.messages();
    // The format message from the first click, then the question and the summary from the second.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Please select a file format"));
    EXPECT_EQ(shown[0].title, QStringLiteral("File Format Selction"));
    EXPECT_EQ(shown[2].text, QStringLiteral("Process complete. Items Updated=1  Not Found= 0"));
    EXPECT_EQ(upcs(12).first(), QStringLiteral("9"));
    EXPECT_EQ(window.Label4->text(), QStringLiteral("12")); // the record it came to last
}

} // namespace
} // namespace kx
