// Damaged and empty files through the import window's layouts: what no line can carry is refused
// whole, naming file, line and field, and the database stays as it was.
#include "import_fixture.h"

#include <QFile>

namespace kx::maintenance
{
namespace
{

// One text layout of the import window. The file's content is a function of the quantity, so the
// same damage can be tried on each layout without knowing how its lines are built.
struct DamageCase {
    // The text handed to run() to choose the layout.
    const char* entry;
    const char* file;
    std::function<QByteArray(const QString& quantity)> lines; // a good line, then one with the quantity
    int line;                                                 // where the quantity stands
};

// Item in columns 1 to 6, padded with zeros, and quantity right-aligned in columns 7 to 16.
// rightJustified pads but does not cut, so a quantity longer than ten characters runs on past
// column 16, which the tests with too-wide values rely on.
QByteArray pminvLine(const QString& item, const QString& qty)
{
    return (item.rightJustified(6, QLatin1Char('0')) + qty.rightJustified(10)).toLatin1() + "\r\n";
}
// Item in columns 1 to 7, fifteen filler characters, then the quantity in columns 23 to 32. As
// above, a longer quantity makes the line longer.
QByteArray drennanLine(const QString& item, const QString& qty)
{
    return (item.rightJustified(7) + QString(15, QLatin1Char('x')) + qty.rightJustified(10)).toLatin1() +
           "\r\n";
}

// The order matters: tests below take pmxfer, pminv and Drennan by the indexes 2, 3 and 4. Add new
// layouts at the end.
std::vector<DamageCase> textLayouts()
{
    return {
        {"Sales: (rawdata.dat)", "rawdata.dat",
         [](const QString& q) { return "7,x,1,5\r\n7,x,2," + q.toLatin1() + "\r\n"; }, 2},
        {"Inventory: (invent.dat)", "invent.dat",
         [](const QString& q) { return "1,5\r\n2," + q.toLatin1() + "\r\n"; }, 2},
        {"Sales: (pmxfer.txt)", "pmxfer.txt",
         [](const QString& q) {
             return ellsgate(QStringLiteral("12345"), QStringLiteral("100"), QStringLiteral("3"),
                             QStringLiteral("12/14/26")) +
                    ellsgate(QStringLiteral("22345"), QStringLiteral("100"), q, QStringLiteral("12/14/26"));
         },
         2},
        {"Inventory: (pminv.txt)", "pminv.txt",
         [](const QString& q) {
             return pminvLine(QStringLiteral("1"), QStringLiteral("3")) + pminvLine(QStringLiteral("2"), q);
         },
         2},
        {"Inventory: Drennan (wcsceb.dat)", "wcsceb.dat",
         [](const QString& q) {
             return drennanLine(QStringLiteral("1"), QStringLiteral("3")) +
                    drennanLine(QStringLiteral("2"), q);
         },
         2},
        {"Inventory: Oakhurl (item.csv)", "item.csv",
         [](const QString& q) { return "1,ONE,3,x\r\n2,TWO," + q.toLatin1() + ",x\r\n"; }, 2},
    };
}

class ImportDamageTest : public ImportTest
{
protected:
    // Checks what a refused import must leave alone: nothing tracked, the starting stock of 30 and
    // 40, the file still in its place and no row in Import_Log. Item 1234 is checked although
    // textLayouts() does not list it, because an inventory import that goes through also sets
    // items missing from the file to 0. The why text tells the rounds of a loop apart.
    void expectNothingChanged(const DamageCase& c, const QString& why)
    {
        EXPECT_EQ(tracked(), 0) << c.entry << " " << why.toStdString();
        for (int i : {1, 2, 1234})
            EXPECT_EQ(stock(i), std::make_pair(30.0, 40.0)) << c.entry << " " << why.toStdString();
        EXPECT_TRUE(there(QString::fromLatin1(c.file))) << c.entry << " " << why.toStdString();
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Import_Log")).toInt(), 0) << c.entry;
    }
    // No question was asked: every box shown has only an OK button.
    bool askedNothing() const
    {
        // An empty transcript passes too, so callers first make sure that a box was shown.
        for (const auto& m : w.ui.transcript())
            if (m.buttons != Buttons::Ok) return false;
        return true;
    }
};

TEST_F(ImportDamageTest, AQuantityNoLineCanCarryRefusesTheFileNamingFileLineAndField)
{
    // Twenty nines exceed a 64-bit integer and -99999999999 lies below the 32-bit range. 1E+20 and
    // 1E+308 are both valid doubles that fit into ten columns, so neither parsing nor width alone
    // would stop them.
    for (const DamageCase& c : textLayouts())
        for (const char* q : {"99999999999999999999", "-99999999999", "1E+20", "1E+308"}) {
            // Forgets the boxes of the round before, so that front() below is the first box of
            // this one. The stock needs no reset, since a refusal leaves it at its starting
            // values.
            w.ui.clear();
            place(QString::fromLatin1(c.file), c.lines(QString::fromLatin1(q)));
            run(c.entry);
            ASSERT_FALSE(w.ui.transcript().empty()) << c.entry << " " << q;
            const auto& box = w.ui.transcript().front();
            EXPECT_EQ(box.icon, Icon::Critical) << c.entry << " " << q;
            EXPECT_TRUE(box.text.contains(QStringLiteral("%1, line %2, Quantity").arg(c.file).arg(c.line)))
                << c.entry << " " << q << ": " << box.text.toStdString();
            EXPECT_TRUE(askedNothing()) << c.entry << " " << q;
            expectNothingChanged(c, QString::fromLatin1(q));
        }
}

TEST_F(ImportDamageTest, AFixedColumnQuantityWiderThanItsColumnsIsRefusedNotCut)
{
    // Twenty digits from the quantity's first column on: the columns hold ten of them.
    const QString wide(20, QLatin1Char('1'));
    const struct {
        DamageCase c;
        // Written out by hand, with item 1 on a single line. Cutting at the column edge would turn
        // twenty ones into 1111111111. In the last case it would leave a plausible 9, because the
        // tenth column holds the 9 and the other four digits follow it.
        QByteArray bytes;
    } cases[] = {
        {textLayouts()[3], "000001" + wide.toLatin1() + "\r\n"},
        {textLayouts()[4], "      1" + QByteArray(15, 'x') + wide.toLatin1() + "\r\n"},
        {textLayouts()[4], "      1" + QByteArray(15, 'x') + "         9" + "9999\r\n"},
    };
    for (const auto& k : cases) {
        w.ui.clear();
        place(QString::fromLatin1(k.c.file), k.bytes);
        run(k.c.entry);
        ASSERT_FALSE(w.ui.transcript().empty()) << k.c.entry;
        EXPECT_TRUE(
            w.ui.transcript().front().text.contains(QStringLiteral("%1, line 1, Quantity").arg(k.c.file)))
            << w.ui.transcript().front().text.toStdString();
        EXPECT_TRUE(askedNothing());
        expectNothingChanged(k.c, QStringLiteral("wide"));
    }
}

TEST_F(ImportDamageTest, AFixedColumnLineThatIsNotWhollyItsRecordIsRefusedWhole)
{
    const DamageCase pminv = textLayouts()[3], drennan = textLayouts()[4], pmxfer = textLayouts()[2];
    const QByteArray gap(15, 'x');
    // A pmxfer record that is valid apart from the quantity given. It brings its own line end,
    // which the case with the whole record chops off because the loop adds one.
    const auto sale = [](const QString& q) {
        return ellsgate(QStringLiteral("22345"), QStringLiteral("100"), q, QStringLiteral("12/14/26"));
    };
    // Line 2 of each file, after a good line 1, and the field its refusal names.
    const struct {
        DamageCase c;
        // Columns decide the outcome. In "000002", nine blanks and "2O", the 2 stands in column 16
        // and the O in 17, so the value runs on; with eight blanks both are inside the field and
        // it is no number. A leading blank pushes the item's last digit into column 7, so a plain
        // cut would read item 0 and quantity 2. A line ending at column 14 is refused although its
        // 3 is readable, since the field reaches to 16.
        QByteArray line;
        const char* field;
    } cases[] = {
        {pminv, "000002         1E+20", "Quantity \"1E+20\": the value runs on past the field's columns 7 to 16."},
        {pminv, "000002         1E+308", "Quantity \"1E+308\""},
        {pminv, "000002         2O", "Quantity \"2O\": the value runs on"},
        {pminv, "000002        2O", "Quantity \"2O\""},
        {pminv, "000002      1E+2", "Quantity \"1E+2\": the field's columns 7 to 16 hold no number."},
        {pminv, " 000002         3", "text after Quantity \"3\""}, // shifted by a leading blank
        {pminv, "000002       3", "Quantity: the line ends at column 14"},
        {pminv, "000002         3  x", "text after Quantity \"x\""},
        {pminv, "00 002         3", "SKU number \"00 002\""},
        {pminv, "0000+2         3", "SKU number \"0000+2\""},
        {pminv, "  2.5          3", "SKU number \"2.5\""},
        {drennan, "      2" + gap + "         1E+20", "Quantity \"1E+20\": the value runs on"},
        {drennan, "      2" + gap + "         2O", "Quantity \"2O\": the value runs on"},
        {drennan, "      2" + gap + "      1E+2", "Quantity \"1E+2\""},
        {drennan, " " + QByteArray("      2") + gap + "         3", "text after Quantity \"3\""},
        {drennan, "      2" + gap + "   3", "Quantity: the line ends at column 26"},
        {drennan, "     2O" + gap + "         3", "Item number \"2O\""},
        {drennan, "      2" + gap + "         3 7", "text after Quantity \"7\""},
        {pmxfer, sale(QStringLiteral("1E+2")).chopped(2), "Quantity \"1E+2\""},
        {pmxfer, sale(QStringLiteral("3")).left(70), "Quantity: the line ends at column 70"},
        {pmxfer, sale(QStringLiteral("3")).left(80), "Sale date: the line ends at column 80"},
    };
    for (const auto& k : cases) {
        w.ui.clear();
        const QByteArray good = k.c.lines(QStringLiteral("3"));
        place(QString::fromLatin1(k.c.file), good.left(good.indexOf('\n') + 1) + k.line + "\r\n");
        run(k.c.entry);
        ASSERT_FALSE(w.ui.transcript().empty()) << k.line.constData();
        const auto& box = w.ui.transcript().front();
        EXPECT_EQ(box.icon, Icon::Critical) << k.line.constData();
        EXPECT_TRUE(box.text.contains(QStringLiteral("%1, line 2, %2").arg(k.c.file, k.field)))
            << k.line.constData() << ": " << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("Nothing was imported."))) << box.text.toStdString();
        EXPECT_TRUE(askedNothing()) << k.line.constData();
        expectNothingChanged(k.c, QString::fromLatin1(k.line));
    }

    // Blanks past the record, and whatever the other system keeps in the columns no field reads, pass.
    w.ui.clear();
    place(QStringLiteral("pminv.txt"), "000001         3   \r\n  1234      12.5\r\n");
    // Queued before run(), because the import asks its question while it is running.
    w.ui.answer(Answer::Yes);
    run("Inventory: (pminv.txt)");
    // An inventory import sets both numbers of the pair to the counted quantity.
    EXPECT_EQ(stock(1234), std::make_pair(12.5, 12.5));
    EXPECT_EQ(stock(1).first, 3);
}

TEST_F(ImportDamageTest, ANulCharacterRefusesTheFileWhole)
{
    for (const DamageCase& c : textLayouts()) {
        w.ui.clear();
        QByteArray bytes = c.lines(QStringLiteral("4"));
        bytes.insert(bytes.indexOf('\n') + 2, '\0');
        place(QString::fromLatin1(c.file), bytes);
        run(c.entry);
        // One box means that the import stopped before its question and gave no further findings.
        ASSERT_EQ(w.ui.transcript().size(), 1u) << c.entry;
        EXPECT_EQ(w.ui.transcript()[0].text,
                  QStringLiteral(
                      "%1, line 2: the file holds a NUL character, so it is damaged. Nothing was imported.")
                      .arg(c.file));
        EXPECT_EQ(w.ui.transcript()[0].icon, Icon::Critical);
        expectNothingChanged(c, QStringLiteral("NUL"));
    }
}

// A lone carriage return must count as a line end; otherwise the two records of each file would be
// read as one long line.
TEST_F(ImportDamageTest, CarriageReturnsAloneEndLines)
{
    const struct {
        const char* entry;
        QString file;
        QByteArray bytes;
    } cases[] = {
        {"Inventory: (pminv.txt)", QStringLiteral("pminv.txt"), "001234      12.5\r000001         3\r"},
        {"Inventory: Drennan (wcsceb.dat)", QStringLiteral("wcsceb.dat"),
         "   1234" + QByteArray(15, 'x') + "      12.5\r      1" + QByteArray(15, 'x') + "         3\r"},
        {"Inventory: Oakhurl (item.csv)", QStringLiteral("item.csv"), "1234,BIG,12.5,x\r1,ONE,3,x\r"},
    };
    for (const auto& c : cases) {
        w.ui.clear();
        place(c.file, c.bytes);
        w.ui.answer(Answer::Yes);
        run(c.entry);
        EXPECT_EQ(stock(1234), std::make_pair(12.5, 12.5)) << c.entry;
        EXPECT_EQ(stock(1).first, 3) << c.entry;
        // Item 2 is in none of these files, so the count sets it to 0.
        EXPECT_EQ(stock(2).first, 0) << c.entry;
        // The total is 12.5 plus 3. The first 40 characters reach just past this number, and the
        // rest of the sentence is left unchecked here.
        EXPECT_EQ(w.ui.transcript().back().text.left(40),
                  QStringLiteral("The import was successful.  15.5 total on-hand units updated").left(40))
            << c.entry;
    }
}

TEST_F(ImportDamageTest, AnEmptyFileIsToldSoAndChangesNothing)
{
    // A file of no bytes and one of blank lines alone must get the same answer: a single plain
    // message, with no question and nothing logged.
    for (const DamageCase& c : textLayouts())
        for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n\r\n")}) {
            w.ui.clear();
            place(QString::fromLatin1(c.file), bytes);
            run(c.entry);
            ASSERT_EQ(w.ui.transcript().size(), 1u) << c.entry;
            EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Data Import")) << c.entry;
            EXPECT_EQ(w.ui.transcript()[0].text,
                      QStringLiteral("%1 holds nothing to import. Nothing was imported.").arg(c.file))
                << c.entry;
            expectNothingChanged(c, QStringLiteral("empty"));
        }
}

TEST_F(ImportDamageTest, ALinkLeadingOutOfTheDataFolderIsNotFollowed)
{
    // Lies in the test world's root, beside the data folder and not in it. The content is a good
    // pminv line, so the link itself must be what gets the file refused.
    const QString outside = w.root() + QStringLiteral("elsewhere.txt");
    files::replaceFileAsNamed(outside, pminvLine(QStringLiteral("1"), QStringLiteral("3")));
    ASSERT_TRUE(QFile::link(outside, folder() + QStringLiteral("pminv.txt")));
    run("Inventory: (pminv.txt)");
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_EQ(w.ui.transcript()[0].icon, Icon::Critical);
    EXPECT_TRUE(w.ui.transcript()[0].text.contains(QStringLiteral("pminv.txt")));
    EXPECT_TRUE(w.ui.transcript()[0].text.contains(QStringLiteral("outside the data folder")));
    EXPECT_EQ(stock(1), std::make_pair(30.0, 40.0));

    // A link to a file inside the data folder is read as the file.
    w.ui.clear();
    // Removes the link, not the file it points to. QFile::link does not replace an existing name,
    // so the old link has to go before the new one is made.
    QFile::remove(folder() + QStringLiteral("pminv.txt"));
    files::replaceFileAsNamed(w.dataFolder() + QStringLiteral("counts.txt"),
                              pminvLine(QStringLiteral("1"), QStringLiteral("3")));
    ASSERT_TRUE(
        QFile::link(w.dataFolder() + QStringLiteral("counts.txt"), folder() + QStringLiteral("pminv.txt")));
    w.ui.answer(Answer::Yes);
    run("Inventory: (pminv.txt)");
    // The count of 3 comes from counts.txt, which shows that the link was followed.
    EXPECT_EQ(stock(1), std::make_pair(3.0, 3.0));
}

TEST_F(ImportDamageTest, AnOakhurlLineCutAfterItsDescriptionRefusesTheFile)
{
    place(QStringLiteral("item.csv"), "1,ONE,3,x\r\n1234,BIG\r\n");
    run("Inventory: Oakhurl (item.csv)");
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_TRUE(w.ui.transcript()[0].text.contains(QStringLiteral("item.csv, line 2")));
    EXPECT_EQ(w.ui.transcript()[0].icon, Icon::Critical);
    EXPECT_EQ(stock(1234), std::make_pair(30.0, 40.0));
    EXPECT_EQ(stock(1), std::make_pair(30.0, 40.0));
}

TEST_F(ImportDamageTest, OakhurlItemNumbersAreTakenAsWrittenAndItsWarningsCanBeViewed)
{
    // A line of one field and an item that is not found give warnings and do not stop the import.
    // This differs from the line above that breaks off after its description, which refuses the
    // file.
    place(QStringLiteral("item.csv"), "1234\r\n1.5,HALF,4,x\r\n1,ONE,3,x\r\n");
    w.ui.answer(Answer::Yes); // go on despite the warnings
    w.ui.answer(Answer::Yes); // view them
    run("Inventory: Oakhurl (item.csv)");
    // The first message is skipped; the findings follow it in the order of the file's lines.
    EXPECT_EQ(messages.lines().mid(1), (QStringList{QStringLiteral("NON-NUMERIC ITEM NUMBER:   "),
                                                    QStringLiteral("ITEM NOT FOUND: 1.5  HALF")}));
    EXPECT_EQ(stock(1), std::make_pair(3.0, 3.0));
    EXPECT_EQ(stock(2), std::make_pair(0.0, 0.0)); // not rounded to item 2
    // The boxes are the question before the import, the question about the warnings and the
    // result. The two queued answers go to the first two in that order.
    ASSERT_EQ(w.ui.transcript().size(), 3u);
    EXPECT_EQ(w.ui.transcript()[1].text, QStringLiteral("Some errors/warnings were found. View warnings ?"));
    EXPECT_EQ(w.ui.transcript()[1].title, QStringLiteral("Errors Encountered"));
    EXPECT_EQ(w.ui.transcript()[1].buttons, Buttons::YesNo);
    EXPECT_EQ(viewedText,
              QStringList{QStringLiteral("NON-NUMERIC ITEM NUMBER:   \r\nITEM NOT FOUND: 1.5  HALF\r\n")});
    // Only item 1 counts towards the totals: the 4 units of the unknown item 1.5 are left out.
    EXPECT_EQ(w.ui.transcript()[2].text,
              QStringLiteral("The import was successful.  3 total on-hand units updated. Total items: 1"));

    // Answered No, nothing is shown; without findings nothing is asked.
    w.ui.clear();
    // Emptied separately, so that the text viewed in the first run cannot be taken for a view in
    // the second.
    viewedText.clear();
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::No);
    run("Inventory: Oakhurl (item.csv)");
    EXPECT_TRUE(viewedText.isEmpty());
    w.ui.clear();
    place(QStringLiteral("item.csv"), "1,ONE,3,x\r\n");
    w.ui.answer(Answer::Yes);
    run("Inventory: Oakhurl (item.csv)");
    // Without findings the question about warnings falls away, so the result follows directly as
    // the second box and one queued answer is enough.
    ASSERT_EQ(w.ui.transcript().size(), 2u);
    EXPECT_EQ(w.ui.transcript()[1].title, QStringLiteral("Import Successful"));
}

} // namespace
} // namespace kx::maintenance
