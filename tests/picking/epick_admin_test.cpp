/*
 * Checks the administration of e-pick files: details read out of file names, deletion, the
 * definition files written for the devices, the administrator window, and the history and pick
 * error reports. The fixture gives a test its own TestWorld and an e-pick folder on disk. Windows
 * take the folder from the session settings, so a test sets ePickPath before it builds one. What
 * the user is told is read back from w.ui, where messages pile up and back() is the latest, and
 * print jobs from w.printers.
 */
#include "app/workstation_init.h"
#include "common/session_report.h"
#include "data/catalogue.h"
#include "picking/epick_admin.h"
#include "picking/pickers.h"
#include "picking/ui/epickAdmin.h"
#include "db/db.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace kx::picking
{
namespace
{

// Members are initialised in the order declared, so w has to stand before folder, which is built
// from w.root(). File names are simply appended to folder, so it ends in a slash.
struct AdminFixture : ::testing::Test {
    test::TestWorld w;
    QString folder = w.root() + QStringLiteral("epick/");
    AdminFixture() { QDir().mkpath(folder); }
    void touch(const QString& name) { files::writeLinesAsNamed(folder + name, {QStringLiteral("x")}); }
};

// The files named here are not created: the details come from the name alone, plus the Users table
// for the picker of a PND file.
TEST_F(AdminFixture, DetailsReadTheOrderFromTheName)
{
    w.main().execute(QStringLiteral("DELETE FROM Users"));
    w.main().insert(QStringLiteral("Users"), {{QStringLiteral("UserNumber"), 7},
                                              {QStringLiteral("UserID"), QStringLiteral("PK")},
                                              {QStringLiteral("UserName"), QStringLiteral("Pat")}});
    // Between the dots stand route, stop, customer, line count, order number, date and a 1 or 0
    // for cigarettes. Route "12___" is shown as 12 and stop "0005" as 5, while the order number
    // and line count keep their leading zeros.
    const QString base = QStringLiteral("12___.0005.CORNER_STO.0012.001234.20240105.1.");
    // With the cigarette mark at 1 the ending decides the third line: ORD gives "COMPLETE", OR1
    // the plain mark and RTN none. A PND name starts with the user number: 7 is found as Pat, 9
    // has no user and shows N/A. Files that belong to no order still give three lines, the last
    // two empty.
    const struct {
        QString name;
        QStringList lines;
    } cases[] = {
        {base + QStringLiteral("ORD"),
         {QStringLiteral("Order: 001234 Customer: CORNER_STO"),
          QStringLiteral("Date 01/05/2024  Lines: 0012"),
          QStringLiteral("Route: 12 Stop:5  *CIGARETTES COMPLETE*")}},
        {base + QStringLiteral("OR1"),
         {QStringLiteral("Order: 001234 Customer: CORNER_STO"),
          QStringLiteral("Date 01/05/2024  Lines: 0012"), QStringLiteral("Route: 12 Stop:5  *CIGARETTES*")}},
        {base + QStringLiteral("RTN"),
         {QStringLiteral("Order: 001234 Customer: CORNER_STO"),
          QStringLiteral("Date 01/05/2024  Lines: 0012"), QStringLiteral("Route: 12 Stop:5 ")}},
        {QStringLiteral("PND_00007_RTE00.0005.A_________.0012.001234.20240105.0.PND"),
         {QStringLiteral("Order: 001234  Customer: A"), QStringLiteral("Date: 01/05/2024  Lines: 0012"),
          QStringLiteral("Route: RTE00  Stop:5  USER: 7 Pat")}},
        {QStringLiteral("PND_00009_RTE00.0005.A_________.0012.001234.20240105.0.PND"),
         {QStringLiteral("Order: 001234  Customer: A"), QStringLiteral("Date: 01/05/2024  Lines: 0012"),
          QStringLiteral("Route: RTE00  Stop:5  USER: 9 N/A")}},
        {base + QStringLiteral("idx"), {QStringLiteral("UPC / ITEM INDEX FILE"), {}, {}}},
        {QStringLiteral("eu.dat"), {QStringLiteral("USER / CATEGORY DEFINITION FILE"), {}, {}}},
        {QStringLiteral("PICK.EXE"), {QStringLiteral("Latest Version Update File"), {}, {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ePickFileDetails(w.main(), c.name), c.lines) << c.name.toStdString();
}

// The index shares its base name with the order file and the return. It goes with an OR1 or ORD
// file, but a deleted return must leave it for the order file still there.
TEST_F(AdminFixture, DeletingAPendingFileTakesItsIndexAlongAndAReturnKeepsIt)
{
    const QString base = QStringLiteral("12___.0005.CORNER_STO.0012.001234.20240105.1.");
    for (const char* ending : {"OR1", "IDX", "RTN"})
        touch(base + QString::fromLatin1(ending));
    // The return goes first: after the OR1 file the index would be gone, and nothing would show
    // that a return spares it.
    deleteEPickFile(folder + base + QStringLiteral("RTN"));
    EXPECT_TRUE(QFile::exists(folder + base + QStringLiteral("IDX")));
    deleteEPickFile(folder + base + QStringLiteral("OR1"));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    // No index is put back this time, so the deletion also has to cope without one.
    touch(base + QStringLiteral("ORD"));
    deleteEPickFile(folder + base + QStringLiteral("ORD"));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

// A line of eu.dat holds UserID, UserName, Device_PIN and UserNumber, joined by ~. The devices'
// account can read this file, so UserPassword must never get into it.
TEST_F(AdminFixture, DefinitionFilesHoldTheCategoriesAndNoSignOnPassword)
{
    w.main().execute(QStringLiteral("DELETE FROM Users"));
    // Inserted as 3, 1, 2, so the expected text matches only if the writer sorts by UserNumber.
    for (int n : {3, 1, 2})
        w.main().insert(QStringLiteral("Users"),
                        {{QStringLiteral("UserNumber"), n},
                         {QStringLiteral("UserID"), QStringLiteral("U%1").arg(n)},
                         {QStringLiteral("UserName"), QStringLiteral("User %1").arg(n)},
                         {QStringLiteral("UserPassword"), QStringLiteral("SECRET%1").arg(n)}});
    // Users 1 and 3 stay without a PIN and show that it leaves an empty field, as in U1~User 1~~1.
    w.main().execute(QStringLiteral("UPDATE Users SET Device_PIN = '4321' WHERE UserNumber = 2"));
    writeEPickDefinitionFiles(w.main(), folder, QStringLiteral("01"));
    const QStringList scats =
        files::readTextAsNamed(folder + QStringLiteral("scats.dat")).split(QStringLiteral("\r\n"));
    // The \r\n after the last line adds an empty piece to the split, hence 14. ASSERT stops a
    // shorter list before at(12) runs out of range.
    ASSERT_EQ(scats.size(), 14); // 13 lines, each ended
    EXPECT_EQ(scats.at(12), QStringLiteral("Settings: 01"));
    const QString eu = files::readTextAsNamed(folder + QStringLiteral("eu.dat"));
    EXPECT_EQ(eu, QStringLiteral("U1~User 1~~1\r\nU2~User 2~4321~2\r\nU3~User 3~~3\r\n"));
    EXPECT_FALSE(eu.contains(QStringLiteral("SECRET")));
    // The owner reads and writes it, the program's group (the devices' account) only reads it.
    const auto mode = QFile(folder + QStringLiteral("eu.dat")).permissions() &
                      (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
                       QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    // The mask leaves out Qt's separate User flags, which describe the account running the test.
    // The comparison is exact, so one extra right, such as reading by others, fails it.
    EXPECT_EQ(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

TEST_F(AdminFixture, TheAdministratorListsPendingFilesAndDeletesOneWithItsIndex)
{
    w.session->settings.ePickPath = folder;
    const QString base = QStringLiteral("12___.0005.CORNER_STO.0012.001234.20240105.1.");
    for (const char* ending : {"ORD", "IDX", "RTN"})
        touch(base + QString::fromLatin1(ending));
    epickAdmin window(*w.session);
    test::saveShot(window, QStringLiteral("epickAdmin"));
    // Of the three files only the ORD file is listed, since the window opens on the pending
    // orders. Its details show although the test has selected nothing.
    ASSERT_EQ(window.File1->count(), 1);
    EXPECT_EQ(window.Detail[2]->text(), QStringLiteral("Route: 12 Stop:5  *CIGARETTES COMPLETE*"));
    // The answer has to be given before the trigger, because the question is asked and answered
    // inside trigger().
    w.ui.answer(Answer::Yes);
    window.mnuDelete->trigger();
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("OK to delete selected file (and related IDX file) ?\r\n\r\nFile: ") + folder +
                  base + QStringLiteral("ORD"));
    EXPECT_EQ(window.File1->count(), 0);
    // isVisibleTo tells whether the frame would show if the window did, so the check does not
    // depend on the window being on screen.
    EXPECT_FALSE(window.FrameDetail->isVisibleTo(&window));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{base + QStringLiteral("RTN")});
    // The one entry listed now is the return, the only file left in the folder; this view does not
    // allow deletion.
    window.Option[3]->click();
    EXPECT_FALSE(window.mnuDelete->isEnabled());
    EXPECT_EQ(window.File1->count(), 1);

    // A folder that is not there: told, the files hidden and the tasks disabled.
    w.session->settings.ePickPath = w.root() + QStringLiteral("nowhere/");
    epickAdmin missing(*w.session);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("ePick Admin Error 76"));
    EXPECT_FALSE(missing.FrameFiles->isVisibleTo(&missing));
    EXPECT_FALSE(missing.mnuTasks->isEnabled());

    // QPlainTextEdit returns its line breaks as \n, so the \r\n passed in reads as a single break.
    ePickExceptions exceptions(*w.session, QStringLiteral("Order: 1\r\nLine 3"));
    EXPECT_EQ(exceptions.windowTitle(), QStringLiteral("EPick - Process RTN File"));
    EXPECT_EQ(exceptions.Text1->toPlainText(), QStringLiteral("Order: 1\nLine 3"));
}

// A side database of the data folder as a new one is made, with the default report definitions.
std::unique_ptr<db::Database> newSideDatabase(test::TestWorld& w, const QString& fileName)
{
    // The name has to match a side of the catalogue, letter case aside; without a match nothing is
    // created before the open below. The definitions of all catalogue reports are written, not
    // only those of this database, and a definition file already there is kept.
    for (const data::SideDatabase& side : app::catalogue().sides)
        if (side.fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            data::createSideDatabase(side, w.dataFolder() + fileName);
    for (const data::DefaultReport& r : app::catalogue().reports)
        if (!QFile::exists(w.dataFolder() + r.fileName))
            files::replaceFileAsNamed(w.dataFolder() + r.fileName, r.text);
    return db::Database::open(w.dataFolder() + fileName);
}

TEST_F(AdminFixture, TheHistoryReportsPrintWithTheirDefaultDefinitions)
{
    w.session->settings.ePickPath = folder;
    const auto log = newSideDatabase(w, ePickLogFileName());
    // Two users, 7 and 8 with orders 1237 and 1238, give the grouping by user two groups. The rows
    // are dated today because the test leaves the window's date range as it opens.
    for (const int user : {7, 8})
        log->insert(QStringLiteral("ePick_Orders"), {{QStringLiteral("Order_Number"), 1230 + user},
                                                     {QStringLiteral("Pick_Date"), QDate::currentDate()},
                                                     {QStringLiteral("C_Name"), QStringLiteral("CORNER")},
                                                     {QStringLiteral("Section"), QStringLiteral("01")},
                                                     {QStringLiteral("User_Number"), user},
                                                     {QStringLiteral("Lines"), 12},
                                                     {QStringLiteral("totalMinutes"), 14.75}});
    epickAdmin window(*w.session);
    EXPECT_EQ(window.ComboReport->currentText(), QStringLiteral("Sort/Group by User"));
    // The button is looked up by its object name below the report frame. After a renaming this is
    // null, and the ASSERT stops the test before the click.
    auto* print = window.FrameReport->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
    ASSERT_TRUE(print);
    for (int report : {0, 1}) {
        for (bool summary : {false, true}) {
            SCOPED_TRACE(report * 2 + summary);
            window.ComboReport->setCurrentIndex(report);
            window.OptionSummary->setChecked(summary);
            // Jobs of the pass before would break the count of one below.
            w.printers.clearJobs();
            print->click();
            // The streamed part is evaluated only when the check fails, so back() is not called on
            // an empty list.
            EXPECT_TRUE(w.ui.messages().empty()) << w.ui.messages().back().title.toStdString();
            ASSERT_EQ(w.printers.jobs().size(), 1u);
            EXPECT_EQ(w.printers.jobs()[0].kind, QStringLiteral("preview"));
            EXPECT_GE(w.printers.jobs()[0].pages, 1);
        }
    }
}

// Runs the report control directly, without a window. The range text and the selection are built
// from the same two dates, and the invoice of 5 March lies between them.
TEST_F(AdminFixture, ThePickErrorReportPrintsWithItsDefaultDefinition)
{
    const auto log = newSideDatabase(w, pickLogDbName());
    log->insert(QStringLiteral("pickers"),
                {{QStringLiteral("Picker_ID"), 4}, {QStringLiteral("Picker_Name"), QStringLiteral("Lee")}});
    log->insert(QStringLiteral("Pick_Log"), {{QStringLiteral("Picker_ID"), 4},
                                             {QStringLiteral("Invoice_Number"), 5001},
                                             {QStringLiteral("Invoice_Date"), QDate(2024, 3, 5)},
                                             {QStringLiteral("Lines_Picked"), 12},
                                             {QStringLiteral("Pick_Errors"), 2}});
    report::ReportControl control = common::reportControl(*w.session, *log);
    control.setReportFileName(w.dataFolder() + QStringLiteral("pickErrors.rpt"));
    control.setFormula(0, pickErrorRangeText(QDate(2024, 3, 1), QDate(2024, 3, 31)));
    control.setSelectionFormula(pickErrorSelection(QDate(2024, 3, 1), QDate(2024, 3, 31)));
    EXPECT_NO_THROW(control.run());
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_GE(w.printers.jobs()[0].pages, 1);
}

// Months and days have two digits, so 5 March is 2024,03,05 in a selection and 03/05/2024 in the
// text. Both ends are included, so a range from 5 March to 5 March covers that day. User -1 adds
// no user condition, while 7 adds one at the end.
TEST(EPickAdminReports, SelectionsOfTheDateRanges)
{
    EXPECT_EQ(pickErrorSelection(QDate(2024, 3, 5), QDate(2024, 3, 31)),
              QStringLiteral("{pick_Log.Invoice_Date}>= Date(2024,03,05) And {pick_Log.Invoice_Date}<= "
                             "Date(2024,03,31)"));
    EXPECT_EQ(pickErrorRangeText(QDate(2024, 3, 5), QDate(2024, 3, 31)),
              QStringLiteral("selectText='Date Range: 03/05/2024 to 03/31/2024'"));
    EXPECT_EQ(ePickHistorySelection(QDate(2024, 3, 5), QDate(2024, 3, 31), -1),
              QStringLiteral("{ePick_Orders.Pick_Date}>= Date(2024,03,05) And {ePick_Orders.Pick_Date}<= "
                             "Date(2024,03,31)"));
    EXPECT_EQ(ePickHistorySelection(QDate(2024, 3, 5), QDate(2024, 3, 5), 7),
              QStringLiteral("{ePick_Orders.Pick_Date}>= Date(2024,03,05) And {ePick_Orders.Pick_Date}<= "
                             "Date(2024,03,05) And {ePick_Orders.User_Number}= 7"));
}

TEST_F(AdminFixture, PickErrorsUpToTheLinesPicked)
{
    const QString path = w.dataFolder() + pickLogDbName();
    // The pickers table is created but stays empty, so the entry found later shows picker 4 by
    // number only.
    data::SideDatabase side{pickLogDbName(), {pickersTableDef()}, true};
    side.tables.push_back(db::TableDef{QStringLiteral("Pick_Log"),
                                       {data::typedField("Picker_ID", db::FieldType::Long),
                                        data::typedField("Order_Number", db::FieldType::Long),
                                        data::typedField("Order_Date", db::FieldType::Date),
                                        data::typedField("C_Number", db::FieldType::Long),
                                        data::typedField("Invoice_Number", db::FieldType::Long),
                                        data::typedField("Invoice_Date", db::FieldType::Date),
                                        data::typedField("Lines_Picked", db::FieldType::Long, 0),
                                        data::typedField("Pick_Errors", db::FieldType::Long, 0)},
                                       {}});
    data::createSideDatabase(side, path);
    const auto log = db::Database::open(path);
    log->insert(QStringLiteral("Pick_Log"), {{QStringLiteral("Picker_ID"), 4},
                                             {QStringLiteral("Order_Number"), 1234},
                                             {QStringLiteral("Order_Date"), QDate(2024, 3, 4)},
                                             {QStringLiteral("C_Number"), 100},
                                             {QStringLiteral("Invoice_Number"), 5001},
                                             {QStringLiteral("Invoice_Date"), QDate(2024, 3, 5)},
                                             {QStringLiteral("Lines_Picked"), 12},
                                             {QStringLiteral("Pick_Errors"), 0}});
    // The last argument chooses the number searched: true means invoice, false means order. So
    // 1234 is not found at first, but is found as an order below.
    EXPECT_FALSE(findPickLog(*log, w.main(), w.ui, QStringLiteral("x"), true));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid Invoice or Order Number."));
    EXPECT_FALSE(findPickLog(*log, w.main(), w.ui, QStringLiteral("1234"), true));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invoice or Order Number Not Found."));
    const auto entry = findPickLog(*log, w.main(), w.ui, QStringLiteral("1234"), false);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->info, (QStringList{QStringLiteral("Invoice: 5001  03-05-2024 : 4"),
                                        QStringLiteral("Order: 1234  03-04-2024  Lines: 12"),
                                        QStringLiteral("Customer: 100  Customer Not On File")}));
    // A stored count of 0 is shown as an empty entry.
    EXPECT_EQ(entry->errors, QString());

    // The limit is the 12 lines picked: 13 is refused, 12 is the largest count accepted. An empty
    // entry is refused as non-numeric, not taken as 0.
    EXPECT_FALSE(storePickErrors(*log, w.ui, *entry, QStringLiteral("13")));
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("Invalid 'Errors' entry - Errors exceeds lines picked."));
    EXPECT_FALSE(storePickErrors(*log, w.ui, *entry, QString()));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Invalid 'Errors' entry - Non-numeric Entry."));
    EXPECT_TRUE(storePickErrors(*log, w.ui, *entry, QStringLiteral("12")));
    EXPECT_EQ(w.ui.messages().back().text,
              QStringLiteral("Invoice: 5001 - Errors: 12\r\n\r\nUpdate Complete"));
    EXPECT_EQ(findPickLog(*log, w.main(), w.ui, QStringLiteral("5001"), true)->errors, QStringLiteral("12"));
}

} // namespace
} // namespace kx::picking
