/*
 * Drives the New York and Jenkins Act windows as a user would, from the period arithmetic behind
 * the date boxes to the menu entry that decides which window opens. Rows and settings are put in
 * place before a window is built, because its lists, labels and locked boxes are filled from them.
 * The menu tests store options in the database, let the main menu's start-up read them, and answer
 * the dialogs through handlers registered beforehand. Written files are compared as bytes, so the
 * windows are held to the same output as the direct calls.
 */
#include "app/ui/MainMenu.h"
#include "app/ui/state_report_chooser.h"
#include "filings/newyork/newyork_window_data.h"
#include "filings/ui/jenkins_act_window.h"
#include "filings/ui/newyork_state_window.h"
#include "ny_world.h"
#include "support/file_bytes.h"
#include "support/screenshots.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace kx
{
namespace
{

TEST(NyWindowData, PeriodsToDateRanges)
{
    // Positions 2, 4 and 12 are calendar months and 13 to 16 the four quarters. With start month
    // 12 the first quarter begins in the year before: 2009 gives 12/01/2008 to 02/28/2009, and the
    // fourth ends on 11/30/2009. A start month of 7 leaves position 15 at July to September.
    // Position 0 or a year that is not a number gives no range.
    const struct {
        int position;
        const char* year;
        int firstQuarterMonth;
        const char* from; // nullptr: the boxes stay
        const char* to;
    } cases[] = {
        {2, "2008", 1, "02/01/2008", "02/29/2008"},   {2, "2009", 1, "02/01/2009", "02/28/2009"},
        {4, "2009", 1, "04/01/2009", "04/30/2009"},   {12, "2009", 1, "12/01/2009", "12/31/2009"},
        {13, "2009", 12, "12/01/2008", "02/28/2009"}, {13, "2008", 12, "12/01/2007", "02/29/2008"},
        {16, "2009", 12, "09/01/2009", "11/30/2009"}, {13, "2009", 1, "01/01/2009", "03/31/2009"},
        {15, "2009", 7, "07/01/2009", "09/30/2009"},  {0, "2009", 1, nullptr, nullptr},
        {13, "20x9", 12, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto range =
            filings::nyPeriodRange(c.position, QString::fromLatin1(c.year), c.firstQuarterMonth);
        ASSERT_EQ(range.has_value(), c.from != nullptr) << c.position << " " << c.year;
        // The rows without a range hold null texts, so there is nothing to compare for them.
        if (!range) continue;
        EXPECT_EQ(range->from, QString::fromLatin1(c.from)) << c.position << " " << c.year;
        EXPECT_EQ(range->to, QString::fromLatin1(c.to)) << c.position << " " << c.year;
    }
    // January still belongs to the year before, and the change comes on February 1.
    EXPECT_EQ(filings::nyReportingYear(QDate(2009, 1, 31)), 2008);
    EXPECT_EQ(filings::nyReportingYear(QDate(2009, 2, 1)), 2009);
    // The prefix is the name up to its first space, cut to 12 characters, so NORTHEASTERNWHOLESALE
    // becomes NORTHEASTERN. A name that begins with a space gives an empty prefix.
    for (const auto& [name, prefix] : {std::pair{"ACME DISTRIBUTORS", "ACME"},
                                       {"NORTHEASTERNWHOLESALE", "NORTHEASTERN"},
                                       {" LEADING", ""},
                                       {"SHORT", "SHORT"}})
        EXPECT_EQ(filings::jenkinsFilePrefix(QString::fromLatin1(name)), QString::fromLatin1(prefix));
}

TEST(NyWindows, ReportPanelListsUserReportsAndQuarters)
{
    test::NyWorld ny;
    ny.w.session->settings.dataFolder = ny.w.dataFolder();
    // The quotes keep the comma of the first title inside its field; without them the line would
    // split into four fields instead of three.
    ny.w.touch(
        QStringLiteral("SpecialRept.txt"),
        QStringLiteral("\"Sales, by route\",route.rpt,SD\r\nTaxes,taxes.rpt,S\r\nCredits,credits.rpt,s\r\n"));
    // The stored value has spaces around it, and the window must still read it as month 12.
    ny.w.main().insert(QStringLiteral("Distributor_Other"),
                       {{QStringLiteral("ID"), 1},
                        {QStringLiteral("Description"), QStringLiteral("10. 1st Quarter Start Month")},
                        {QStringLiteral("Value"), QStringLiteral(" 12 ")}});
    ny.w.main().execute(QStringLiteral("UPDATE Inventory SET Section2 = 'A1' WHERE Item_Number = 1"));
    // A section of blanks must not become a choice, so Combo6 ends up with its first entry and A1.
    ny.w.main().execute(QStringLiteral("UPDATE Inventory SET Section2 = '  ' WHERE Item_Number = 2"));
    filings::frmSpecialReportsNYS window(*ny.w.session);
    EXPECT_FALSE(window.Command1->isEnabled()); // the opener enables it
    // Qt ignores clicks on a disabled button, so the test has to do the opener's part first.
    window.Command1->setEnabled(true);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_FALSE(window.Command3->isEnabled());
    EXPECT_FALSE(window.Frame5->isHidden());

    // One heading, 11 built-in reports and the three from the text file. The user's reports
    // therefore begin at index 12, while userReports() counts from 0.
    ASSERT_EQ(window.Combo1->count(), 15);
    EXPECT_EQ(window.Combo1->itemText(11), QStringLiteral("Create NYC Schedule F File"));
    EXPECT_EQ(window.Combo1->itemText(12), QStringLiteral("Sales, by route"));
    EXPECT_EQ(window.Combo1->itemText(14), QStringLiteral("Credits"));
    EXPECT_EQ(window.userReports()[1].file, QStringLiteral("taxes.rpt"));
    EXPECT_EQ(window.userReports()[0].type, QStringLiteral("SD"));
    EXPECT_EQ(window.Combo2->currentText(), QStringLiteral("01 : CIGARETTES"));
    EXPECT_EQ(window.Combo3->currentText(), QStringLiteral("All Price Classes"));
    EXPECT_EQ(window.Combo5->itemText(3), QStringLiteral("07: SCHENECTADY"));
    // The code is stored as the item's data: entry 3 stands for tax code 7, so the index must not
    // be used as the code.
    EXPECT_EQ(window.Combo5->itemData(3).toInt(), 7);
    EXPECT_EQ(window.Combo6->count(), 2);
    EXPECT_EQ(window.Combo6->itemText(1), QStringLiteral("A1"));

    window.show(); // the user chooses in the open window
    window.Combo1->setCurrentIndex(11);
    // Setting the index does not emit activated, so the signal is sent by hand to make the window
    // adapt to Schedule F.
    emit window.Combo1->activated(11);
    EXPECT_EQ(window.Command4->text(), QStringLiteral("Create File"));
    EXPECT_FALSE(window.Combo3->isEnabled());
    EXPECT_FALSE(window.Frame8->isHidden());
    EXPECT_EQ(window.scheduleFInfo().firstQuarterMonth, 12);
    EXPECT_EQ(window.scheduleFInfo().element[7], QStringLiteral("CW-999999999 "));
    EXPECT_EQ(window.scheduleFInfo().element[1], QStringLiteral("ACME DISTRIBUTORS"));
    // The year has to be in its box before the period is activated, as the two date boxes are
    // filled from both.
    window.Text3->setText(QStringLiteral("2009"));
    window.Combo7->setCurrentIndex(13);
    emit window.Combo7->activated(13);
    EXPECT_EQ(window.Text5->text(), QStringLiteral("12/01/2008"));
    EXPECT_EQ(window.Text6->text(), QStringLiteral("02/28/2009"));
    // Lets pending layout and paint events finish, so the picture shows the panel in its new
    // state.
    QCoreApplication::processEvents();
    test::saveShot(window, QStringLiteral("frmSpecialReportsNYS_report"));

    // Going back to an ordinary report must undo what Schedule F changed: the button text, the
    // disabled price class list and the extra frame.
    window.Combo1->setCurrentIndex(3);
    emit window.Combo1->activated(3);
    EXPECT_EQ(window.Command4->text(), QStringLiteral("Print Report"));
    EXPECT_TRUE(window.Combo3->isEnabled());
    EXPECT_TRUE(window.Frame8->isHidden());
    // Choosing another tax level changes the caption and fills the code list again, so an earlier
    // choice in Combo5 does not carry over.
    QTest::mouseClick(window.Option5, Qt::LeftButton);
    EXPECT_EQ(window.Label1[1]->text(), QStringLiteral("County Tax Code:"));
    EXPECT_EQ(window.Combo5->itemText(0), QStringLiteral("All County Tax Codes"));
}

TEST(NyWindows, FilePanelWritesOnlyTheChosenTaxCode)
{
    test::NyWorld ny;
    test::addCustomer(ny.w.main(), 103, QStringLiteral("SCHENECTADY CIGAR"),
                      {{QStringLiteral("C_SalesTaxCode"), 7}});
    ny.sale(103, 1, 4, 40, QDate(2009, 3, 9));
    filings::frmSpecialReportsNYS window(*ny.w.session);
    EXPECT_TRUE(window.Dir1->isHidden());
    EXPECT_EQ(window.Label3->text(), ny.out);
    EXPECT_TRUE(window.Label2->isHidden());
    EXPECT_EQ(window.Combo4->itemText(3), QStringLiteral("07: SCHENECTADY"));
    test::saveShot(window, QStringLiteral("frmSpecialReportsNYS_file"));
    window.Text1->setText(QStringLiteral("03/01/2009"));
    window.Text2->setText(QStringLiteral("03/31/2009"));
    window.Combo4->setCurrentIndex(3);
    // Without the check mark the plain layout is written, and the name loses its "J".
    window.Check1->setChecked(false);
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    // The plain layout starts with the customer and splits the period into 2009 and 03. The amount
    // is 4 x 40 = 160, and sales to customers with other codes are left out.
    EXPECT_EQ(test::fileBytes(ny.out + QStringLiteral("NYS_20090331.txt")),
              QByteArray("N/A~SCHENECTADY CIGAR~~~~~2009~03~4~160~0~0\r\n"));
    EXPECT_EQ(window.Label5->text(), QStringLiteral("Processing customer: 103"));
    EXPECT_FALSE(window.Label5->isHidden());

    // Both settings must change before the next window is built. Preset codes show the note and
    // lock the tax code list, and an empty path brings up the folder list that the first window
    // kept hidden.
    ny.w.session->settings.specialReportId = QStringLiteral("3.");
    ny.w.session->settings.specialReportPath.clear();
    filings::frmSpecialReportsJENKINS jenkins(*ny.w.session);
    EXPECT_FALSE(jenkins.Label2->isHidden());
    EXPECT_FALSE(jenkins.Combo4->isEnabled());
    EXPECT_FALSE(jenkins.Dir1->isHidden());
    // The Jenkins window has a single layout, so its box is checked and cannot be changed.
    EXPECT_TRUE(jenkins.Check1->isChecked());
    EXPECT_FALSE(jenkins.Check1->isEnabled());
    EXPECT_EQ(jenkins.Text3->text(), QStringLiteral("ACME"));
    test::saveShot(jenkins, QStringLiteral("frmSpecialReportsJENKINS"));
}

void addOption(test::TestWorld& w, int id, const QString& value)
{
    w.main().execute(
        QStringLiteral("INSERT INTO Options_Other (ID_Number, Description, Option_Value, Protected)"
                       " VALUES (:id, 'x', :v, 0)"),
        {{QStringLiteral(":id"), id}, {QStringLiteral(":v"), value}});
}

// A world whose start-up reads option 100, the output folder and, with a choice, the chooser switch.
struct MenuWorld {
    // Holds the world together with the names of the dialogs opened, in order. The watcher keeps a
    // pointer to this object, so it must stay where it is for as long as the world is in use.
    test::NyWorld ny;
    QStringList opened;

    explicit MenuWorld(const QString& code, bool chooser)
    {
        addOption(ny.w, 100, code);
        addOption(ny.w, 101, ny.out);
        if (chooser) addOption(ny.w, 113, QStringLiteral("Y"));
        ny.w.setOnlyRow(QStringLiteral("Distributor"),
                        {{QStringLiteral("D_Name"), QStringLiteral("ACME DISTRIBUTORS")}});
        // Reached last, after the options and the distributor row are stored; the menu is built
        // later, in run().
        ny.w.ui.watchDialogs([this](QObject& d) { opened << d.objectName(); });
    }
    void run()
    {
        // The menu is built here and not in the constructor, so that its start-up sees the stored
        // options and a test can register handlers first. A failed ASSERT leaves run() but not the
        // calling test.
        app::MainMenu menu(*ny.w.session, ny.w.root());
        ASSERT_TRUE(menu.entry(QStringLiteral("mnuSpec"))->isEnabled());
        menu.entry(QStringLiteral("mnuSpec"))->trigger();
    }
    void choose(int entry)
    {
        // Handles the chooser, so it has to be registered before the handler for the window that
        // follows. The entry is captured by value because the handler runs after choose() has
        // returned.
        ny.w.ui.onDialog([entry](QObject& d) {
            auto& chooser = dynamic_cast<app::frmSpecialReportsPrompt&>(d);
            if (entry == 0) {
                // OK on the heading shows a message and leaves the chooser open, which is why Exit
                // is still needed to close it.
                QTest::mouseClick(chooser.Command1, Qt::LeftButton); // still on the heading
                QTest::mouseClick(chooser.Command2, Qt::LeftButton);
                return 0;
            }
            chooser.Combo1->setCurrentIndex(entry);
            QTest::mouseClick(chooser.Command1, Qt::LeftButton);
            return 1;
        });
    }
};

TEST(NySpecialReporting, ChooserAndCodeOpenTheirWindows)
{
    // Leaving the chooser with Exit, or having none, lets the start of the code decide: "JA" in
    // either case opens the Jenkins window and "NY" the state window. Entry 7 opens the Jenkins
    // window even under an NY code.
    const struct {
        const char* code;
        int entry; // -1: no chooser; 0: OK on the heading, then Exit
        const char* window;
    } cases[] = {
        {"JA<77>2.3.", 0, "frmSpecialReportsJENKINS"}, {"NY<77>2.3.", 0, "frmSpecialReportsNYS"},
        {"NY<77>2.3.", 7, "frmSpecialReportsJENKINS"}, {"NY<77>2.3.", -1, "frmSpecialReportsNYS"},
        {"ja", -1, "frmSpecialReportsJENKINS"},
    };
    for (const auto& c : cases) {
        MenuWorld m(QString::fromLatin1(c.code), c.entry >= 0);
        if (c.entry >= 0) m.choose(c.entry);
        m.ny.w.ui.onDialog([](QObject& d) {
            // The cast gives null for the Jenkins window, so the button is checked just where the
            // menu has to enable it.
            if (auto* nys = qobject_cast<filings::frmSpecialReportsNYS*>(&d)) {
                EXPECT_TRUE(nys->Command1->isEnabled());
            }
            return 0;
        });
        m.run();
        // The chooser is recorded as well when it appears, so the window under test is the last
        // name in the list.
        EXPECT_EQ(m.opened.last(), QString::fromLatin1(c.window)) << c.code << " " << c.entry;
        if (c.entry == 0) {
            const auto messages = m.ny.w.ui.messages();
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.front().text, QStringLiteral("Please select an option"));
            EXPECT_EQ(messages.front().title, QStringLiteral("Special Reporting Select"));
        }
        // Opening a window, even the Jenkins one under an NY code, must leave the stored code as
        // it was.
        EXPECT_EQ(m.ny.w.session->settings.specialReportingCode, QString::fromLatin1(c.code));
    }
}

TEST(NySpecialReporting, TheChosenJenkinsWindowReadsOption100)
{
    MenuWorld m(QStringLiteral("JA<77>2.3."), true);
    m.choose(7);
    QString codeWhileOpen;
    m.ny.w.ui.onDialog([&](QObject& d) {
        auto& window = dynamic_cast<filings::frmSpecialReportsJENKINS&>(d);
        // Read while the window is open, because that is when the file is made. If the handler did
        // not run, the text would stay empty and the comparison below would fail.
        codeWhileOpen = m.ny.w.session->settings.specialReportingCode;
        window.Text1->setText(QStringLiteral("02/01/2009"));
        window.Text2->setText(QStringLiteral("03/31/2009"));
        QTest::mouseClick(window.Command3, Qt::LeftButton);
        return 0;
    });
    m.run();
    EXPECT_EQ(codeWhileOpen, QStringLiteral("JA<77>2.3."));
    // The same expected file serves the direct call with the range 02/01/2009 to 03/31/2009, so
    // going through the menu, chooser and window must not alter a byte.
    EXPECT_EQ(test::fileBytes(m.ny.out + QStringLiteral("ACME_20090331J.txt")),
              test::fileBytes(QStringLiteral(KX_FILINGS_NY_GOLDEN "ACME_20090331J.txt")));
}

} // namespace
} // namespace kx
