/*
 * Checks the distributor window, its extended form, the main window block they feed and the About
 * window, by typing and clicking and then reading the database, the labels or the written file.
 * Distributor edits reach the table when the window closes, while an extended value is stored as
 * soon as its grid cell changes. The extended form works on families of rows in Distributor_Other,
 * created from a fixed set of elements when a family is first chosen. Windows opened from a menu
 * or button are driven inside a handler that must be registered before the trigger.
 */
#include "admin/distributor_info.h"
#include "admin/ui/About.h"
#include "admin/ui/Distrib.h"
#include "admin/ui/DistribExtended.h"
#include "app/startup.h"
#include "app/ui/MainMenu.h"
#include "platform/files.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx
{
namespace
{

db::Row distributorRow(test::TestWorld& w)
{
    // Needs a row in the table, because the result is dereferenced directly.
    return *w.main().first(QStringLiteral("SELECT * FROM Distributor"));
}

QString field(const db::Row& r, const char* name)
{
    // A null column also reads as an empty string here, so a test that must tell the two apart
    // asks the row with isNull.
    return r.value(QString::fromLatin1(name)).toString();
}

void shoot(QWidget& window, const char* name)
{
    // Pictures are saved only when KX_SCREENSHOTS names a folder; an ordinary run leaves no files.
    const QString dir = qEnvironmentVariable("KX_SCREENSHOTS");
    if (!dir.isEmpty())
        window.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

void retype(QLineEdit* box, const QString& text)
{
    // Keys are inserted at the cursor, so the old text has to go first. Real key events are used
    // because setText would bypass a validator and the signals sent for user edits.
    box->clear();
    QTest::keyClicks(box, text);
}

TEST(DistribWindow, EditsAreStoredHoweverTheWindowCloses)
{
    const struct {
        const char* way;
        std::function<void(admin::Distrib&)> close;
    } ways[] = {{"OK", [](admin::Distrib& d) { QTest::mouseClick(d.Command1, Qt::LeftButton); }},
                {"the close box", [](admin::Distrib& d) { d.close(); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        test::TestWorld w;
        const QString startName = w.session->settings.distributorName;
        admin::Distrib window(*w.session);
        window.show();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Distributor Information"));
        EXPECT_EQ(window.D_NAME->text(), QStringLiteral("Velmora Distributing"));
        EXPECT_EQ(window.Command2->text(), QStringLiteral("Extended Distributor Info"));
        // This name has 39 characters and is cut to 32 when stored, ILL is cut to IL, and the
        // phone keeps its ten digits without the punctuation. None of these adjustments shows a
        // message.
        retype(window.D_NAME, QStringLiteral("Harbor Wholesale Grocery and Tobacco Co"));
        retype(window.D_Phone, QStringLiteral("(555) 123-4567"));
        retype(window.D_State, QStringLiteral("ILL"));
        retype(window.PMid, QStringLiteral("D1234567"));
        retype(window.D_Fcontact, QStringLiteral("Ann"));
        retype(window.Text1, QStringLiteral("logo.png"));
        shoot(window, "Distrib");
        // Escape is no way out of a window without a cancel button, and stores nothing.
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(field(distributorRow(w), "D_Name"), QStringLiteral("Velmora Distributing"));
        way.close(window);
        EXPECT_FALSE(window.isVisible());

        const db::Row r = distributorRow(w);
        EXPECT_EQ(field(r, "D_Name"), QStringLiteral("Harbor Wholesale Grocery and Tob")); // 32 kept
        EXPECT_EQ(field(r, "D_Phone"), QStringLiteral("5551234567"));
        EXPECT_EQ(field(r, "D_State"), QStringLiteral("IL"));
        EXPECT_EQ(field(r, "PM_ID"), QStringLiteral("D1234567"));
        EXPECT_EQ(field(r, "D_Fcontact"), QStringLiteral("Ann"));
        EXPECT_EQ(field(r, "D_Logo"), QStringLiteral("logo.png"));
        // A box that was never filled leaves its column null instead of turning it into an empty
        // string.
        EXPECT_TRUE(r.isNull(QStringLiteral("D_Lcontact")));
        // Captions and reports keep the start-up name until the program starts again.
        EXPECT_EQ(w.session->settings.distributorName, startName);
        EXPECT_TRUE(w.ui.messages().empty());
    }
}

TEST(DistribWindow, APhoneKeepsItsDigitsAndOneWithTooManyIsTold)
{
    const QString tooMany = QStringLiteral("Phone: enter at most 10 digits, such as 5185550142.");
    // Punctuation, spaces and letters are dropped without a word, and a message appears only when
    // an eleventh digit arrives. In the last case the ten digits fill the box, the letters of ext
    // are ignored and the 7 is the digit too many.
    const struct {
        const char* typed;
        const char* stored;
        int told;
    } cases[] = {
        {"(518) 555-0142", "5185550142", 0},
        {"518.555.0142", "5185550142", 0},
        {"1-518-555-0142", "1518555014", 1}, // the eleventh digit is refused, and said
        {"5185550142 ext 7", "5185550142", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        test::TestWorld w;
        {
            admin::Distrib window(*w.session);
            window.show();
            retype(window.D_Phone, QString::fromLatin1(c.typed));
            EXPECT_EQ(window.D_Phone->text(), QString::fromLatin1(c.stored));
            QTest::mouseClick(window.Command1, Qt::LeftButton);
        }
        EXPECT_EQ(field(distributorRow(w), "D_Phone"), QString::fromLatin1(c.stored));
        // The message belongs to the typing, and pressing OK afterwards must not repeat it, so the
        // total is compared and not just the first entry.
        ASSERT_EQ(static_cast<int>(w.ui.messages().size()), c.told);
        if (c.told) {
            EXPECT_EQ(w.ui.messages()[0].text, tooMany);
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
        }
    }
}

TEST(DistribWindow, ATableWithoutItsRowGetsOneOnClose)
{
    test::TestWorld w;
    // The window has to open blank without a row, and closing must then insert one where it would
    // otherwise update.
    w.main().execute(QStringLiteral("DELETE FROM Distributor"));
    admin::Distrib window(*w.session);
    EXPECT_TRUE(window.D_NAME->text().isEmpty());
    QTest::keyClicks(window.D_NAME, QStringLiteral("Harbor Wholesale"));
    window.Command1->click();
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Distributor")).toInt(), 1);
    EXPECT_EQ(field(distributorRow(w), "D_Name"), QStringLiteral("Harbor Wholesale"));
}

TEST(DistribWindow, OpensExtendedInfoAndStaysOpenBehindIt)
{
    test::TestWorld w;
    admin::Distrib window(*w.session);
    window.show();
    QString opened;
    // The handler stands in for the extended window: it notes the object name and returns at once,
    // which lets the click below finish.
    w.ui.onDialog([&](QObject& d) {
        opened = d.objectName();
        return 0;
    });
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("DistribExtended"));
    EXPECT_TRUE(window.isVisible());
}

TEST(DistribWindow, ClosingRefreshesTheMainWindowBlock)
{
    test::TestWorld w;
    // A real picture is needed in the data folder, since the first step expects the main window to
    // load it by file name.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(w.dataFolder() + QStringLiteral("logo.png")));
    app::MainMenu menu(*w.session, w.root());
    const QString startName = w.session->settings.distributorName;

    // Each step: what the user types into the window, and what the main window shows after.
    const struct {
        const char* name;
        const char* phone;
        const char* logo;
        const char* label6;
        const char* label10;
        // The steps build on each other. Step 1 loads logo.png; step 2 names a file that does not
        // exist and the earlier picture stays; step 3 clears the name and the picture goes. In
        // step 2 the empty name and the nine-digit phone both show as a single space.
        bool picture;
    } steps[] = {{"Harbor Wholesale", "5551234567", "logo.png", "Harbor Wholesale", "(555) 123-4567", true},
                 {"", "555123456", "missing.png", " ", " ", true},
                 {"Harbor", "5551234567", "", "Harbor", "(555) 123-4567", false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Registered anew in each pass so that it types the current step. The click on Command1
        // inside it stores the edits before the menu trigger returns, and the labels are read
        // after that.
        w.ui.onDialog([&](QObject& d) {
            auto& window = static_cast<admin::Distrib&>(d);
            retype(window.D_NAME, QString::fromLatin1(step.name));
            retype(window.D_Addr1, QStringLiteral("12 Dock Road"));
            window.D_Addr2->clear();
            retype(window.D_City, QStringLiteral("Springfield"));
            retype(window.D_State, QStringLiteral("IL"));
            retype(window.D_Zip, QStringLiteral("62701"));
            retype(window.D_Phone, QString::fromLatin1(step.phone));
            retype(window.Text1, QString::fromLatin1(step.logo));
            window.Command1->click();
            return 1;
        });
        menu.entry(QStringLiteral("mnuSetupDist"))->trigger();
        EXPECT_EQ(menu.Label6->text(), QString::fromLatin1(step.label6));
        EXPECT_EQ(menu.Text1->text(), QString::fromLatin1(step.label6));
        EXPECT_EQ(menu.Label7->text(), QStringLiteral("12 Dock Road"));
        EXPECT_EQ(menu.Label8->text(), QStringLiteral(" "));
        EXPECT_EQ(menu.Label9->text(), QStringLiteral("Springfield  IL  62701"));
        EXPECT_EQ(menu.Label10->text(), QString::fromLatin1(step.label10));
        EXPECT_EQ(!menu.Image1->pixmap().isNull(), step.picture);
    }
    // Three entries for three steps: each step opened the window, and neither the missing picture
    // nor the short phone number added a message.
    EXPECT_EQ(w.ui.transcript().size(), 3u);
    EXPECT_EQ(w.session->settings.distributorName, startName);
}

// A plain struct built inside each test body. The window is declared after w because it is
// constructed from the session in w.
struct ExtendedFixture {
    test::TestWorld w;
    admin::DistribExtended window{*w.session};

    // The text must match an entry exactly: findText gives -1 for an unknown family, and setting
    // that index would leave nothing chosen.
    void choose(const QString& family) { window.Combo1->setCurrentIndex(window.Combo1->findText(family)); }
    // Reads the table and not the grid, so a check on it shows what was stored.
    std::vector<admin::OtherRow> rows(int id) { return admin::otherRows(w.main(), id); }
    int count() { return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Distributor_Other")).toInt(); }
    // Looks for the element name in column 1 and gives -1 when it is not listed, which is how a
    // deletion is confirmed.
    int gridRowOf(const QString& element)
    {
        for (int r = 0; r < window.DBGrid1->rowCount(); ++r)
            if (window.DBGrid1->item(r, 1)->text() == element) return r;
        return -1;
    }
};

TEST(DistribExtendedWindow, ChoosingAFamilyCreatesItsRowsOnce)
{
    ExtendedFixture f;
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral("Extended / Form Specific Distributor Info"));
    // One prompt and eleven families. The item data carries the family id, which is the key for
    // the rows in the table.
    ASSERT_EQ(f.window.Combo1->count(), 12);
    EXPECT_EQ(f.window.Combo1->itemText(0), QStringLiteral("Select an Option"));
    EXPECT_EQ(f.window.Combo1->itemText(4), QStringLiteral("Tenessee Retail Accountability"));
    EXPECT_EQ(f.window.Combo1->itemData(11).toInt(), 11);
    EXPECT_TRUE(f.window.Frame3->isHidden());

    f.choose(QStringLiteral("OKLAHOMA Tobacco Reporting"));
    EXPECT_FALSE(f.window.Frame3->isHidden());
    auto rows = f.rows(9);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].description, QStringLiteral("01. Cigarette Permit Field"));
    EXPECT_EQ(rows[0].title, QStringLiteral("OKLAHOMA Tobacco Reporting"));
    EXPECT_EQ(rows[0].value, QStringLiteral("SALES TAX #"));
    EXPECT_EQ(rows[1].value, QStringLiteral("SALES TAX #"));
    // Only the first two elements of this family have a default, so the other five must start
    // empty.
    for (size_t i = 2; i < rows.size(); ++i)
        EXPECT_TRUE(rows[i].value.isEmpty());
    EXPECT_EQ(f.window.DBGrid1->rowCount(), 7);
    EXPECT_EQ(f.window.DBGrid1->item(0, 2)->text(), QStringLiteral("SALES TAX #"));
    shoot(f.window, "DistribExtended");

    // Leaving the family and returning must find the seven existing rows. A second creation would
    // raise the count to 14.
    f.choose(QStringLiteral("Select an Option"));
    EXPECT_TRUE(f.window.Frame3->isHidden());
    f.choose(QStringLiteral("OKLAHOMA Tobacco Reporting"));
    EXPECT_EQ(f.count(), 7);

    f.choose(QStringLiteral("EDI Distributor ID"));
    rows = f.rows(6);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].description, QStringLiteral("EDI Format=6 ID"));
    f.choose(QStringLiteral("South Carolina PACT ACT"));
    EXPECT_EQ(f.rows(8).size(), 8u);
}

TEST(DistributorOther, EveryFamilyCreatesItsElementsWithTheirDefaults)
{
    test::TestWorld w;
    // Gives the family id, the number of elements and the last description. All families are
    // opened in one database, so a size that matches also shows that rows of other ids are not
    // mixed in.
    const struct {
        int id;
        size_t elements;
        const char* last;
    } families[] = {{1, 10, "10. 1st Quarter Start Month"},
                    {2, 12, "12. Transmission Type"},
                    {3, 10, "10. Warehouse ID"},
                    {4, 3, "03. Little Cigar NACS Code"},
                    {5, 7, "07. TAX CODES to Report"},
                    {6, 2, "EDI Format=6 ID"},
                    {7, 11, "11. Account Number"},
                    {8, 8, "08. CHEW Identifier"},
                    {9, 7, "07. CLASS C CIGARS (6) ID"},
                    {10, 4, "04. TAX CODES to Report"},
                    {11, 1, "01. RYO ID"}};
    for (const auto& f : families) {
        SCOPED_TRACE(f.id);
        const auto rows = admin::openOtherFamily(w.main(), f.id);
        ASSERT_EQ(rows.size(), f.elements);
        EXPECT_EQ(rows.back().description, QString::fromLatin1(f.last));
        EXPECT_EQ(rows.front().title, admin::findOtherFamily(f.id)->title);
    }
    // Read back from the table after the other families were opened, to show that the defaults
    // were stored. The leading zeros of 020001 are kept because values are text.
    const auto tennessee = admin::otherRows(w.main(), 4);
    EXPECT_EQ(tennessee[1].value, QStringLiteral("ALL"));
    EXPECT_EQ(tennessee[2].value, QStringLiteral("020001"));
}

TEST(DistribExtendedWindow, TypedValuesAreStoredAndClearResetsThem)
{
    ExtendedFixture f;
    f.choose(QStringLiteral("NEVADA Cigarette Reporting"));
    // Setting the cell is enough to store it; the rows are read from the table straight after,
    // with no button pressed.
    f.window.DBGrid1->item(f.gridRowOf(QStringLiteral("01. TID")), 2)->setText(QStringLiteral("T-77"));
    f.window.DBGrid1->item(f.gridRowOf(QStringLiteral("02. LOC")), 2)->setText(QStringLiteral("009"));
    EXPECT_EQ(f.rows(10)[0].value, QStringLiteral("T-77"));
    EXPECT_EQ(f.rows(10)[1].value, QStringLiteral("009"));
    EXPECT_FALSE(f.window.DBGrid1->item(0, 1)->flags() & Qt::ItemIsEditable);

    // Clearing resets values without removing rows: T-77 goes back to empty and 009 to the default
    // 002. Both the table and the grid must show it, and no question is asked.
    f.window.mnuClear->trigger();
    const auto rows = f.rows(10);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].value.isEmpty());
    EXPECT_EQ(rows[1].value, QStringLiteral("002"));
    EXPECT_EQ(f.window.DBGrid1->item(1, 2)->text(), QStringLiteral("002"));
    EXPECT_TRUE(f.w.ui.transcript().empty());
}

TEST(DistribExtendedWindow, AddDeleteModeOffersTheElementsAndCreatesNothing)
{
    ExtendedFixture f;
    // The prompt is still selected, so there is no family to edit: the mode is refused with a
    // message and the menu entry stays unchecked.
    f.window.mnuA->trigger();
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    EXPECT_EQ(f.w.ui.messages()[0].text, QStringLiteral("Please make a selection"));
    EXPECT_EQ(f.w.ui.messages()[0].title, QStringLiteral("Allow Add/Delete"));
    EXPECT_FALSE(f.window.mnuA->isChecked());

    // Switched on for another family first: choosing NYC still creates its rows and leaves the mode.
    f.choose(QStringLiteral("ALABAMA Tobacco Reporting"));
    f.window.mnuA->trigger();
    EXPECT_TRUE(f.window.mnuA->isChecked());
    f.choose(QStringLiteral("NYC Schedule F Info"));
    EXPECT_FALSE(f.window.mnuA->isChecked());
    EXPECT_TRUE(f.window.Frame4->isHidden());
    EXPECT_EQ(f.rows(1).size(), 10u);

    // Switched on, off and on again, the element list must hold the prompt and ten elements both
    // times, so it is rebuilt and not added to. The mode is left on for the ADD press below.
    for (int round = 0; round < 2; ++round) {
        f.window.mnuA->trigger(); // on
        EXPECT_TRUE(f.window.mnuA->isChecked());
        EXPECT_FALSE(f.window.Frame4->isHidden());
        ASSERT_EQ(f.window.Combo2->count(), 11);
        EXPECT_EQ(f.window.Combo2->itemText(0), QStringLiteral("Select an Element to Add"));
        EXPECT_EQ(f.window.Combo2->itemText(10), QStringLiteral("10. 1st Quarter Start Month"));
        if (round == 0) f.window.mnuA->trigger(); // off
    }
    // Ten rows of the NYC family and the one row of the ALABAMA family. Switching the mode created
    // none.
    EXPECT_EQ(f.count(), 11);

    // The list's prompt is no element: ADD on it writes nothing.
    QTest::mouseClick(f.window.Command2, Qt::LeftButton);
    EXPECT_EQ(f.count(), 11);
    EXPECT_EQ(f.w.ui.messages().size(), 1u);
}

TEST(DistribExtendedWindow, DeletedElementComesBackEmptyAndIsAddedOnlyOnce)
{
    ExtendedFixture f;
    f.choose(QStringLiteral("NEVADA Cigarette Reporting"));
    const int loc = f.gridRowOf(QStringLiteral("02. LOC"));
    // Delete acts on the current row, so the cell is set again before the second key press, once
    // the mode is on.
    f.window.DBGrid1->setCurrentCell(loc, 0);
    QTest::keyClick(f.window.DBGrid1, Qt::Key_Delete); // not in add/delete mode: nothing happens
    EXPECT_EQ(f.rows(10).size(), 4u);

    f.window.mnuA->trigger();
    f.window.DBGrid1->setCurrentCell(loc, 0);
    QTest::keyClick(f.window.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(f.rows(10).size(), 3u);
    EXPECT_EQ(f.gridRowOf(QStringLiteral("02. LOC")), -1);

    // An element added by hand comes back without its default: the value is empty here, where
    // creating the family gives 002. It also returns to its place as the second row.
    f.window.Combo2->setCurrentIndex(f.window.Combo2->findText(QStringLiteral("02. LOC")));
    QTest::mouseClick(f.window.Command2, Qt::LeftButton);
    auto rows = f.rows(10);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].description, QStringLiteral("02. LOC"));
    EXPECT_EQ(rows[1].title, QStringLiteral("NEVADA Cigarette Reporting"));
    EXPECT_TRUE(rows[1].value.isEmpty());
    EXPECT_NE(f.gridRowOf(QStringLiteral("02. LOC")), -1);
    EXPECT_TRUE(f.w.ui.messages().empty());

    // The list still stands on the same element, so a second press finds the row already there,
    // reports it and leaves the count at 4.
    QTest::mouseClick(f.window.Command2, Qt::LeftButton);
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    EXPECT_EQ(f.w.ui.messages()[0].text, QStringLiteral("Existing Element Found"));
    EXPECT_EQ(f.w.ui.messages()[0].title, QStringLiteral("Add Element"));
    EXPECT_EQ(f.rows(10).size(), 4u);
}

TEST(AboutWindow, ShowsTheVersionAndWritesTheDebugFile)
{
    test::TestWorld w;
    // Puts an older file in place under a lower-case name, so that the write has something to
    // replace.
    w.touch(QStringLiteral("tabtest.txt"), QStringLiteral("old"));
    app::MainMenu menu(*w.session, w.root());
    w.ui.onDialog([&](QObject& d) {
        auto& about = static_cast<admin::About&>(d);
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About the Velmora Package"));
        EXPECT_EQ(about.Label1->text(), QStringLiteral("Velmora Package for 32-bit Windows XP/Vista/7"));
        EXPECT_EQ(about.Label2->text(), versionText());
        EXPECT_EQ(about.Label11->text(), QStringLiteral("2015.02.10"));
        // The file is written while the window is open, and command1 then closes it; the checks on
        // the file come after the menu trigger has returned.
        QTest::mouseClick(about.Command2, Qt::LeftButton);
        shoot(about, "About");
        about.command1->click();
        return 1;
    });
    menu.entry(QStringLiteral("mnuAbout"))->trigger();
    // The existing file of another letter case is replaced, not joined by a second one.
    EXPECT_EQ(QDir(w.dataFolder()).entryList({QStringLiteral("tabtest.txt")}, QDir::Files).size(), 1);
    QFile file(*files::findFile(w.dataFolder(), QStringLiteral("TabTest.TXT")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old content must be gone and not extended: the file is one line of three fields,
    // separated by tabs and ended by a carriage return and line feed.
    EXPECT_EQ(file.readAll(), QByteArray("Field 1\tField 2\tfield 3\r\n"));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(AboutWindow, AnUnwritableDataFolderIsTold)
{
    test::TestWorld w;
    // The session is pointed at a folder that does not exist before the window is built, so the
    // write fails and must end in one message.
    w.session->settings.dataFolder = w.root() + QStringLiteral("no such folder/");
    admin::About about(*w.session);
    about.Command2->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_TRUE(w.ui.messages()[0].title.startsWith(QStringLiteral("Error: ")));
}

} // namespace
} // namespace kx
