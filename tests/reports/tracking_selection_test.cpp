/*
 * Checks the parts of the tracking reports that work without a window: cleaning of typed boxes,
 * the condition and formula texts built from selections, the saved selection files, and the
 * invoice comparison file. The text builders are called with literal values and compared with
 * exact strings, because spacing, quotes and letter case are part of what they hand on. The file
 * tests work in the data folder of a test world that each test gets afresh from its fixture, so a
 * test must first make the stored-numbers folder itself. There settings are written, read back and
 * turned into conditions, while the comparison tests add sales and posted invoices to a database
 * and read the resulting file line by line.
 */
#include "db/db.h"
#include "platform/error.h"
#include "reports/saved_selections.h"
#include "reports/tracking_compare.h"
#include "reports/tracking_selection.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/planted_files.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace kx::reports
{
namespace
{

using common::MultipleKind;

TEST(TrackingFields, BoxesLeftKeepWhatTheyMayHoldAndTakeTheirDefaultOtherwise)
{
    struct Case {
        QString text, expected;
    };
    // The whole text has to qualify: "12ab" begins with digits but still falls back to "All". A
    // typed "ALL" is kept as typed, so code that reads the box must not depend on the letter case
    // of the word.
    const Case customer[] = {{"all", "all"}, {"ALL", "ALL"}, {"1234", "1234"}, {"12ab", "All"},
                             {"", "All"},   {"list.txt", "All"}};
    for (const Case& c : customer)
        EXPECT_EQ(allOrNumberBox(c.text), c.expected) << c.text.toStdString();
    // The second argument is the box's own default, which is why an empty upper limit becomes
    // 9999999 while a bad lower limit becomes 0.
    EXPECT_EQ(numberBox(QString(), QStringLiteral("9999999")), QStringLiteral("9999999"));
    EXPECT_EQ(numberBox(QStringLiteral("x1"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(numberBox(QStringLiteral("420"), QStringLiteral("0")), QStringLiteral("420"));
}

TEST(TrackingFields, DatesAreRewrittenWithTwoDigitsOrRefused)
{
    EXPECT_EQ(dateBox(QStringLiteral("3/5/2024")), QStringLiteral("03/05/2024"));
    EXPECT_EQ(dateBox(QStringLiteral("12/31/2024")), QStringLiteral("12/31/2024"));
    // Being shaped like a date is not enough: February has no 30th day, so the answer is no value,
    // the same as for a word.
    EXPECT_EQ(dateBox(QStringLiteral("2/30/2024")), std::nullopt);
    EXPECT_EQ(dateBox(QStringLiteral("soon")), std::nullopt);
    // This form leaves out the leading zeros that dateBox adds, so the two texts for one day
    // differ and can't be compared with each other.
    EXPECT_EQ(refusedDateText(QDate(2024, 3, 5)), QStringLiteral("3/5/2024"));
}

TEST(TrackingBuilders, MultipleSelectionsBecomeAlternativesOfTheirField)
{
    struct Case {
        MultipleKind kind;
        common::CodeSet codes;
        QString condition;
        bool pending;
    };
    // An empty set gives a comparison with -1, not an empty text, and pending is false. Code 13
    // ends the same way, although 12 is accepted, so a code past the category range is dropped and
    // leaves nothing to select. A single code keeps its brackets, and 999 for classes and 255 for
    // tax levels are still taken.
    const Case cases[] = {
        {MultipleKind::Categories, {1, 3},
         "({inventory.sales_category}=1 OR {inventory.sales_category}=3)", true},
        {MultipleKind::Categories, {}, "{inventory.sales_category}=-1", false},
        {MultipleKind::Categories, {12}, "({inventory.sales_category}=12)", true},
        {MultipleKind::Categories, {13}, "{inventory.sales_category}=-1", false},
        {MultipleKind::Classes, {999}, "({inventory.price_class}=999)", true},
        {MultipleKind::TaxLevels, {255}, "({inventory.i_field02}=255)", true},
        {MultipleKind::TaxLevels, {}, "{inventory.i_field02}=-1", false},
    };
    for (const Case& c : cases) {
        const MultipleCondition m = buildMultiple(c.kind, c.codes);
        EXPECT_EQ(m.condition, c.condition);
        EXPECT_EQ(m.pending, c.pending) << c.condition.toStdString();
    }
}

TEST(TrackingBuilders, SubclassAndCustomerClassConditions)
{
    // With nothing narrowed the condition is empty and adds no restriction, yet the slot still
    // carries a text that names both parts as All.
    SubclassChoice all;
    const SubclassCondition none = checkSubclass(all);
    EXPECT_EQ(none.recordSelect, QString());
    EXPECT_EQ(none.slot, QStringLiteral("subclassText='Item Subclass: All   Customer Class: All'"));

    SubclassChoice two;
    two.classes.fill(false);
    // The position in classes is the customer class itself, so setting 0 and 9 gives exactly those
    // two numbers. The condition starts with " And " because it is meant to follow another one.
    two.classes[0] = two.classes[9] = true;
    const SubclassCondition c = checkSubclass(two);
    EXPECT_EQ(c.recordSelect, QStringLiteral(" And ({Customer.C_class}=0 Or {Customer.C_class}=9)"));
    EXPECT_TRUE(c.slot.endsWith(QStringLiteral("Customer Class: 0, 9'"))) << c.slot.toStdString();

    SubclassChoice premium;
    premium.allSubclasses = false;
    premium.entry = QStringLiteral("05 : Premium");
    EXPECT_EQ(checkSubclass(premium).recordSelect, QStringLiteral(" And {Inventory.Price_Subclass}='05'"));
    // The code is the part of the entry before " : ", here O'K. Its quote is doubled in both the
    // condition and the slot, since a single one would end the quoted text early. With no customer
    // class ticked the condition compares with -1, and the slot's class list stays blank.
    premium.entry = QStringLiteral("O'K : Odd");
    premium.classes.fill(false);
    const SubclassCondition odd = checkSubclass(premium);
    EXPECT_EQ(odd.recordSelect,
              QStringLiteral(" And {Inventory.Price_Subclass}='O''K' And {Customer.C_class}=-1"));
    EXPECT_EQ(odd.slot, QStringLiteral("subclassText='Item Subclass: O''K   Customer Class: '"));
}

TEST(TrackingBuilders, StoredFormulasNameTheListsUnlessASelectionIsLoaded)
{
    const LoadedSelection none;
    StoredFormulas f = setStoredFormulas(none, none, QStringLiteral("03 : Candy"), QStringLiteral("All Price Classes"));
    EXPECT_EQ(f.formulas[0], QStringLiteral("newSelectionsSC='Sales Category:  03 : Candy'"));
    EXPECT_EQ(f.formulas[1], QStringLiteral("newSelectionsPC='Price Class:  All Price Classes'"));

    // A loaded selection takes over from the list: its own display text is used and "007 : Cigars"
    // is ignored. The quote in Joe's is doubled for the same reason as in the subclass texts.
    const LoadedSelection loaded{QStringLiteral("north"), QStringLiteral("({Inventory.Price_Class}=7)"),
                                 QStringLiteral(" Joe's")};
    f = setStoredFormulas(none, loaded, QStringLiteral("All Sales Categories"), QStringLiteral("007 : Cigars"));
    EXPECT_EQ(f.formulas[1], QStringLiteral("newSelectionsPC=' Joe''s'"));

    const QString longText(300, QLatin1Char('x'));
    const LoadedSelection big{QStringLiteral("big"), QStringLiteral("({Inventory.Sales_Category}=1)"), longText};
    f = setStoredFormulas(big, none, QString(), QString());
    // The displayed text is an asterisk and the first 253 characters of the loaded one, so 300
    // characters come out as 1 + 253 = 254.
    EXPECT_EQ(f.displaySC, QLatin1Char('*') + longText.left(253));
    EXPECT_EQ(f.displaySC.size(), 254);
}

// Gives each test its own world and derives the folder path from that world's data folder. The
// path is only computed here: nothing creates the folder, which lets a test choose between a
// missing folder, a real one, a link and a plain file.
class StoredFolderTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    QString folder() const { return storedNumbersFolder(w.dataFolder()); }
};

// The saved settings are files of the data folder's stored-numbers folder, walked from the data folder:
// with that folder a link to an outside folder, nothing there is listed, read, replaced or made.
TEST_F(StoredFolderTest, SavedSettingsOfAStoredFolderLinkedOutTouchNothingOutside)
{
    test::PlantedFolders f(w.dataFolder());
    f.plant(test::Planted::FolderLinkOut, QStringLiteral("storedNumbers"), QStringLiteral("north.sc"));
    const QString data = w.dataFolder();
    const QString north = folder() + QStringLiteral("/north.sc");
    // Listing answers an empty list and doesn't throw, unlike the four calls below, which name a
    // file and have to fail with an error.
    EXPECT_TRUE(savedSettingFiles(folder(), MultipleKind::Categories, data).isEmpty());
    const std::function<void()> calls[] = {
        [&] { readSavedSetting(north, data); },
        [&] { loadSavedSetting(north, MultipleKind::Categories, data); },
        [&] { writeSavedSetting(north, {QStringLiteral("01: Candy")}, data); },
        [&] { createSavedSetting(folder() + QStringLiteral("/made.sc"), data); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Reached when the call returned without throwing. The failure is recorded and the
            // loop goes on, so one run reports on all four operations.
            ADD_FAILURE() << "a file outside was reached";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFileName) << e.description().toStdString();
        }
    }
    // Has to come last, because it judges what the calls above left behind.
    f.expectOutsideUntouched();
}

// A new saved setting is made empty, for the group; a setting of that name keeps its lines.
TEST_F(StoredFolderTest, CreatingASavedSettingNeverEmptiesOne)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString path = folder() + QStringLiteral("/candy.sc");
    EXPECT_TRUE(createSavedSetting(path, w.dataFolder()));
    EXPECT_EQ(test::fileBytes(path), QByteArray());
    // Masks out the bits for other users and expects none of them, whatever the owner and group
    // bits are.
    EXPECT_EQ(QFile(path).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
    writeSavedSetting(path, {QStringLiteral("01: Candy")}, w.dataFolder());
    // The second call answers false and leaves the line in place, so the caller can tell a new
    // file from one that was already there.
    EXPECT_FALSE(createSavedSetting(path, w.dataFolder()));
    EXPECT_EQ(readSavedSetting(path, w.dataFolder()), QStringList{QStringLiteral("01: Candy")});
}

TEST_F(StoredFolderTest, MissingEmptyListedOrUnreachable)
{
    EXPECT_EQ(checkStoredFolder(w.dataFolder()).state, StoredFolder::State::Missing);
    ASSERT_TRUE(QDir().mkpath(folder()));
    StoredFolder f = checkStoredFolder(w.dataFolder());
    EXPECT_EQ(f.state, StoredFolder::State::Present);
    EXPECT_TRUE(f.lists.isEmpty());
    // The files are made out of order and with mixed case on purpose: the list must come back
    // sorted, must accept .TXT as well as .txt, and must leave out the .sc file.
    for (const char* name : {"north.txt", "East.TXT", "saved.sc"}) {
        QFile file(folder() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(checkStoredFolder(w.dataFolder()).lists, QStringList({"East.TXT", "north.txt"}));

    ASSERT_TRUE(QDir(folder()).removeRecursively());
    // A plain file now stands at the folder's path, so something exists there but it can't be
    // listed. This has to be told apart from Missing, and it carries an error title and a text
    // ending in the path.
    QFile plain(folder());
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    f = checkStoredFolder(w.dataFolder());
    EXPECT_EQ(f.state, StoredFolder::State::Unreachable);
    EXPECT_EQ(f.errorTitle, QStringLiteral("76"));
    EXPECT_EQ(f.errorText, QStringLiteral("Stored Numbers: Path not found or path contains invalid characters.\r\n\r\n") +
                               folder());
}

TEST_F(StoredFolderTest, SavedSettingsAreWrittenAsQuotedLinesAndLoadAsConditions)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Outer blanks are trimmed while the inner one stays, so the file is "candy gum.sc". The
    // result is optional, hence the assertion before it is dereferenced.
    const auto path = savedSettingPath(folder(), QStringLiteral("  candy gum "), MultipleKind::Categories);
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, folder() + QStringLiteral("/candy gum.sc"));
    writeSavedSetting(*path, {QStringLiteral("01: Candy"), QString::fromUtf8("03: Gum \u2013 Mint")},
                      w.dataFolder());
    // Compared byte by byte because the dash is not ASCII, and a change of encoding could go
    // unnoticed if the text were merely written and read by the same code. The macro must be a
    // string literal, as the compiler joins it to the file name.
    EXPECT_EQ(test::fileBytes(*path), test::fileBytes(QStringLiteral(KX_REPORTS_GOLDEN "candy_gum.sc")));
    EXPECT_EQ(savedSettingFiles(folder(), MultipleKind::Categories, w.dataFolder()),
              QStringList({"candy gum.sc"}));

    const LoadedSelection l = loadSavedSetting(*path, MultipleKind::Categories, w.dataFolder());
    EXPECT_EQ(l.fileName, QStringLiteral("candy gum"));
    // "01" and "03" lose their leading zeros in the condition. The display keeps what follows each
    // colon, blank included, and joins the parts with " | ", which explains the two blanks before
    // Gum.
    EXPECT_EQ(l.condition, QStringLiteral("({Inventory.Sales_Category}=1 OR {Inventory.Sales_Category}=3)"));
    EXPECT_EQ(l.display, QString::fromUtf8(" Candy |  Gum \u2013 Mint"));

    // A saved file is replaced whole: a line removed is gone.
    writeSavedSetting(*path, {QStringLiteral("01: Candy")}, w.dataFolder());
    EXPECT_EQ(test::fileBytes(*path), QByteArray("\"01: Candy\"\r\n"));
}

TEST_F(StoredFolderTest, LoadingReadsCodesUpToTheColonAndSummariesInPlaceOfDescriptions)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    struct Case {
        MultipleKind kind;
        QStringList lines;
        QString classField;
        QString condition, display;
    };
    // Lines starting with ## replace the descriptions and are joined as they stand, so "##North"
    // and "## Route" give "North Route". An apostrophe is dropped from a description, and a line
    // without a colon or with a code like x1 counts for neither text. A given classField replaces
    // the usual field, and a file with no usable code selects -1.
    const Case cases[] = {
        {MultipleKind::TaxLevels, {"2: Snuff", "12: Cig'ars"}, {},
         "({Inventory.I_Field02}=2 OR {Inventory.I_Field02}=12)", " Snuff |  Cigars"},
        {MultipleKind::Classes, {"007: Cigars", "##North", "## Route"}, {},
         "({Inventory.Price_Class}=7)", "North Route"},
        {MultipleKind::Classes, {"007: Cigars"}, "{cust_pricing.price_class}=",
         "({cust_pricing.price_class}=7)", " Cigars"},
        {MultipleKind::Categories, {"##Only a summary"}, {}, "{Inventory.Sales_Category}=-1", "Only a summary"},
        {MultipleKind::Categories, {}, {}, "{Inventory.Sales_Category}=-1", ""},
        {MultipleKind::Categories, {"no code here", "x1: Odd", "01: Candy"}, {},
         "({Inventory.Sales_Category}=1)", " Candy"},
    };
    for (const Case& c : cases) {
        // Cases of one kind share a path, so each write must replace the previous lines completely
        // or the next case would load them too.
        const QString path = folder() + QStringLiteral("/case.") + savedExtension(c.kind);
        writeSavedSetting(path, c.lines, w.dataFolder());
        const LoadedSelection l = loadSavedSetting(path, c.kind, w.dataFolder(), c.classField);
        EXPECT_EQ(l.condition, c.condition);
        EXPECT_EQ(l.display, c.display) << c.condition.toStdString();
    }
}

TEST(SavedSettingNames, ANameNeverLeavesItsFolder)
{
    // Blank names are refused along with those holding a separator, a colon or "..". Only a path
    // is built here, so the folder needn't exist.
    for (const char* name : {"", "   ", "../x", "a/b", "a\\b", "c:x", ".."})
        EXPECT_EQ(savedSettingPath(QStringLiteral("/data/storedNumbers"), QLatin1String(name),
                                   MultipleKind::TaxLevels),
                  std::nullopt)
            << name;
    EXPECT_EQ(savedSettingPath(QStringLiteral("/data/storedNumbers"), QStringLiteral("west"), MultipleKind::TaxLevels),
              QStringLiteral("/data/storedNumbers/west.ot"));
}

TEST(SavedSettingLines, CodeLinesOfEachKind)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // The updates rely on category 1 and class 7 being in the test world already, whereas the tax
    // level has to be inserted.
    db.execute(QStringLiteral("UPDATE Sales_Categories SET Category_Desc = 'Candy' WHERE Sales_Category = 1"));
    db.execute(QStringLiteral("UPDATE Price_Classes SET Class_Desc = 'Cigars' WHERE Price_Class = 7"));
    db.insert(QStringLiteral("OtherTaxes"), {{"OT_Number", 12}, {"OT_Description", "Snuff"}});
    const QStringList sc = codeLines(db, MultipleKind::Categories);
    ASSERT_EQ(sc.size(), 12);
    EXPECT_EQ(sc.front(), QStringLiteral("01: Candy"));
    // Classes are padded to three digits and the other two kinds to two. Index 6 is class 7, as
    // the lines follow the codes from 1.
    EXPECT_EQ(codeLines(db, MultipleKind::Classes).at(6), QStringLiteral("007: Cigars"));
    EXPECT_EQ(codeLines(db, MultipleKind::TaxLevels), QStringList({"12: Snuff"}));
}

// Supplies sales lines, posted invoices and a fixed start time. The time goes into the file name,
// so a constant one lets the tests predict the path.
class CompareFileTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    const QDateTime started{QDate(2024, 3, 6), QTime(15, 45, 2)};
    void line(int invoice, const QDate& date, int customer, double shipped, double price)
    {
        test::addTrackedSale(w.main(), 1, shipped, date,
                             {{"Invoice_Number", invoice}, {"C_Number", customer}, {"Price", price}});
    }
    void posted(int invoice, double total, double tax)
    {
        w.main().insert(QStringLiteral("Invoices_Updated"),
                        {{"Invoice_Number", invoice}, {"Invoice_Total", total}, {"Invoice_SalesTax", tax},
                         {"Invoice_Deposit", 0}, {"Delivery_Charge", 0}, {"Other_Charge", 0}});
    }
    QStringList lines(const QDate& from, const QDate& to)
    {
        const QString path = writeCompareFile(w.main(), w.dataFolder(), from, to, started);
        EXPECT_EQ(path, w.dataFolder() + QStringLiteral("iCompare20240306154502.txt"));
        QString text = QString::fromLatin1(test::fileBytes(path));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // The last line ends with a line break too. Without removing it, the split would add an
        // empty entry at the end.
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }
};

const QString kHeader = QStringLiteral(
    "Invoice Number~Invoice Date~Customer~Updated Invoice Total~Product Only Total~Velocity Total~Variance");

TEST_F(CompareFileTest, GroupsOfAnInvoiceBesideItsPostedTotals)
{
    const QDate d(2024, 3, 5);
    line(1234, d, 56, 2, 1.25);
    line(1234, d, 56, 1, 3.10);
    posted(1234, 6.00, 0.40);
    line(1300, d, 7, -1, 0.25); // no posted invoice
    line(1234, d.addDays(1), 56, 1, 1.00);
    line(999, d.addDays(2), 8, 1, 1.00); // after the range
    posted(1300 + 1, 1.00, 0);
    // On 03/05 invoice 1234 sold 2 x 1.25 + 1 x 3.10 = 5.60, and its posted 6.00 less 0.40 tax is
    // also 5.60, so the variance is .00. The next day's group has 1.00 sold against the same
    // posted figures, leaving 4.60. Invoice 1300 has no posted row, so three columns stay empty,
    // and 1301 has no sales and gets no line. Both end dates are included, and date comes before
    // invoice number in the order.
    EXPECT_EQ(lines(d, d.addDays(1)), QStringList({kHeader, "001234~03/05/2024~000056~6.00~5.60~5.60~.00",
                                                   "001300~03/05/2024~000007~~~-.25~",
                                                   "001234~03/06/2024~000056~6.00~5.60~1.00~4.60"}));
}

TEST_F(CompareFileTest, AnEmptyRangeGivesTheHeaderAlone)
{
    line(1234, QDate(2024, 3, 5), 56, 2, 1.25);
    EXPECT_EQ(lines(QDate(2024, 4, 1), QDate(2024, 4, 30)), QStringList({kHeader}));
}

} // namespace
} // namespace kx::reports
