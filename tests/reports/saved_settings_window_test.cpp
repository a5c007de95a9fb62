/*
 * Checks the item tracking screen, the saved-settings dialog that it and the data selection screen
 * open, and the window that writes a compare file. Lists of stored numbers and saved settings
 * share one folder under the data folder, and a screen looks at that folder when it is built, so
 * tests prepare the files first. A menu entry opens the dialog, which hands back a record
 * condition and a display text for the opener to use in place of its own list. Handlers and
 * answers must be queued before the click or trigger that needs them.
 */
#include "common/ui/window_registry.h"
#include "items/ui/SubclassSel.h"
#include "db/db.h"
#include "reports/saved_selections.h"
#include "reports/ui/ItemTracking.h"
#include "reports/ui/compareIT.h"
#include "reports/ui/frmDataSel_new.h"
#include "reports/ui/report_windows.h"
#include "reports/ui/trackSave.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kx::reports
{
namespace
{

// Registers the report windows once so that screens given this registry can open them from their
// menu entries.
struct ReportArea {
    common::WindowRegistry registry;
    ReportArea() { registerReportWindows(registry); }
};

// Setting text doesn't move the focus, so the event is sent by hand. sendEvent is synchronous,
// which means the box has finished its check when this returns.
void leave(QLineEdit* box, const QString& text)
{
    box->setText(text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
}

// The last message shown, as "title: text".
QString lastMessage(const test::TestWorld& w)
{
    // With no message yet this gives a fixed text, so a comparison fails readably instead of
    // reading an empty list.
    const auto shown = w.ui.messages();
    if (shown.empty()) return QStringLiteral("(none)");
    return shown.back().title + QStringLiteral(": ") + shown.back().text;
}

// Leaves an empty file at the path; an existing file would be emptied. A failed ASSERT returns
// from this helper only, and the test goes on.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(TrackingFieldsWindow, BoxesCheckThemselvesWhenLeft)
{
    test::TestWorld w;
    ItemTracking screen(*w.session);
    struct Case {
        QLineEdit* box;
        QString typed, kept;
    };
    // Number boxes correct themselves silently. Text that is neither a number nor "all" turns into
    // "All", an empty Text3 becomes 0 and an empty Text4 becomes 9999999, the two ends of a range.
    // A valid date is padded, so 3/5/2024 becomes 03/05/2024.
    const Case cases[] = {
        {screen.Text1, "all", "all"},     {screen.Text1, "12ab", "All"},    {screen.Text1, "1234", "1234"},
        {screen.Text2, "v12", "All"},     {screen.Text3, "", "0"},          {screen.Text4, "", "9999999"},
        {screen.Text4, "420", "420"},     {screen.Text5, "3/5/2024", "03/05/2024"},
        {screen.Text6, "12/31/2024", "12/31/2024"},
    };
    for (const Case& c : cases) {
        leave(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.kept) << c.box->objectName().toStdString() << " " << c.typed.toStdString();
    }
    EXPECT_TRUE(w.ui.messages().empty());

    // The label is filled by hand, so what counts is only that a number leaves it showing, while
    // an emptied box becomes 0 and hides it.
    screen.Label9->setText(QStringLiteral("Cola"));
    screen.Label9->show();
    leave(screen.Text7, QStringLiteral("15"));
    EXPECT_FALSE(screen.Label9->isHidden());
    leave(screen.Text7, QString());
    EXPECT_EQ(screen.Text7->text(), QStringLiteral("0"));
    EXPECT_TRUE(screen.Label9->isHidden());

    const QString today = QDate::currentDate().toString(QStringLiteral("M/d/yyyy"));
    // Dates differ from the number boxes: a bad one brings a message, and the box is then set to
    // today in the unpadded form.
    leave(screen.Text5, QStringLiteral("2/30/2024"));
    EXPECT_EQ(lastMessage(w), QStringLiteral("Invalid Date: Invalid Starting Date"));
    EXPECT_EQ(screen.Text5->text(), today);
    // A box coming up over the screen does not leave the box.
    screen.Text6->setText(QStringLiteral("later"));
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(screen.Text6, &away);
    EXPECT_EQ(screen.Text6->text(), QStringLiteral("later"));
    // The same text is now left for an ordinary reason and is refused, which shows that the focus
    // reason alone made the difference above.
    leave(screen.Text6, QStringLiteral("later"));
    EXPECT_EQ(lastMessage(w), QStringLiteral("Invalid Date: Invalid Ending Date"));
    EXPECT_EQ(screen.Text6->text(), today);
}

TEST(TrackingFieldsWindow, TheSubclassOptionsKeptWithTheScreenGoIntoTheSelection)
{
    test::TestWorld w;
    w.main().insert(QStringLiteral("Inventory_Subclass"),
                    {{"Price_Subclass", "05"}, {"Subclass_Description", "Premium"}});
    ItemTracking screen(*w.session);
    // No options window hangs on the screen yet, so the subclass part adds no condition.
    EXPECT_EQ(checkSubclass(screen.selection().subclass).recordSelect, QString()); // not shown yet: all
    // As the subclass options' window keeps itself with its opener.
    auto* options = new items::SubclassSel(*w.session, &screen);
    // The options window is a child of the screen, which finds it there and, as its Qt parent,
    // also deletes it. Entry 1 is the subclass inserted above.
    options->Combo1->setCurrentIndex(1);
    // Ticking boxes 0 and 9 gives customer classes 0 and 9. They are joined with Or inside one
    // pair of parentheses, so that the And before them covers both.
    for (std::size_t n = 0; n < options->Check1.size(); ++n)
        options->Check1[n]->setChecked(n == 0 || n == 9);
    EXPECT_EQ(checkSubclass(screen.selection().subclass).recordSelect,
              QStringLiteral(" And {Inventory.Price_Subclass}='05' And ({Customer.C_class}=0 Or {Customer.C_class}=9)"));
}

// Builds a world and a registry for each test. The folder itself is not created here, because its
// absence is one of the cases.
class StoredNumbersWindow : public ::testing::Test
{
protected:
    test::TestWorld w;
    ReportArea windows;
    QString folder() const { return storedNumbersFolder(w.dataFolder()); }
    std::vector<QAction*> entries(ItemTracking& s) { return {s.mnuScat, s.mnuPCat, s.mnuOT}; }
};

TEST_F(StoredNumbersWindow, FolderMissingEmptyListedOrUnreachable)
{
    {
        // Each state of the folder gets a new screen in its own block, since the enabled state is
        // settled while the screen is built.
        ItemTracking screen(*w.session, &windows.registry);
        EXPECT_FALSE(screen.File1->isEnabled());
        EXPECT_FALSE(screen.Command7->isEnabled());
        for (QAction* a : entries(screen))
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    }
    ASSERT_TRUE(QDir().mkpath(folder()));
    // A .sc file is a saved setting and not a list of numbers, so the folder counts as empty for
    // File1 while the menu entries still open up.
    touch(folder() + QStringLiteral("/saved.sc"));
    {
        ItemTracking screen(*w.session, &windows.registry);
        EXPECT_TRUE(screen.File1->isHidden());
        EXPECT_FALSE(screen.storedNums());
        for (QAction* a : entries(screen))
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }
    touch(folder() + QStringLiteral("/north.txt"));
    {
        ItemTracking screen(*w.session, &windows.registry);
        EXPECT_TRUE(screen.storedNums());
        ASSERT_TRUE(screen.Command7->isEnabled());
        // Nothing is selected in the list yet, so the click must only complain and leave "All" in
        // the box.
        screen.Command7->click();
        EXPECT_EQ(lastMessage(w), QStringLiteral("File Selection: You must select a file from the list."));
        EXPECT_EQ(screen.Text1->text(), QStringLiteral("All"));
        screen.File1->setCurrentRow(0);
        screen.Command7->click();
        // The file's name itself goes into the customer box and is passed on in the selection; the
        // numbers inside the file are not copied there.
        EXPECT_EQ(screen.Text1->text(), QStringLiteral("north.txt"));
        EXPECT_EQ(screen.selection().customers, QStringLiteral("north.txt"));
        // Stored numbers apply to customers, so the button goes off for the item kind and has to
        // come back on afterwards.
        screen.setKind(TrackingKind::Item);
        EXPECT_FALSE(screen.Command7->isEnabled());
        screen.setKind(TrackingKind::Customer);
        EXPECT_TRUE(screen.Command7->isEnabled());
    }
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    // A plain file now takes the folder's name, so the path exists but can't be listed. The screen
    // must report it and stay usable otherwise, as the last check on Combo1 shows.
    touch(folder());
    ItemTracking screen(*w.session, &windows.registry);
    EXPECT_FALSE(screen.Label15->isHidden());
    EXPECT_FALSE(screen.File1->isEnabled());
    EXPECT_EQ(lastMessage(w), QStringLiteral("76: Stored Numbers: Path not found or path contains invalid "
                                             "characters.\r\n\r\n") + folder());
    EXPECT_TRUE(screen.Combo1->isEnabled());
}

// Runs `steps` against the saved-settings dialog the next menu entry opens.
void onSavedSettings(test::TestWorld& w, std::function<int(trackSave&)> steps)
{
    // The steps are captured by value because the handler runs later, after this function has
    // returned. Whatever they return becomes the dialog's result.
    w.ui.onDialog([steps](QObject& d) {
        auto& dialog = dynamic_cast<trackSave&>(d);
        test::saveShot(dialog, QStringLiteral("track_save"));
        return steps(dialog);
    });
}

void selectRow(QListWidget* list, const QString& text)
{
    // The match must be exact and unique, or the test would act on the wrong row.
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->setCurrentItem(found.front());
    // Being current and being selected are separate states, so the row is selected explicitly as
    // well.
    found.front()->setSelected(true);
}

TEST_F(StoredNumbersWindow, SavedSettingsAreCreatedEditedAndLoadedIntoTheScreen)
{
    // The names are set here because the list texts, the saved file and the display text below are
    // all built from them.
    w.main().execute(QStringLiteral("UPDATE Sales_Categories SET Category_Desc = 'Candy' WHERE Sales_Category = 1"));
    w.main().execute(QStringLiteral("UPDATE Sales_Categories SET Category_Desc = 'Gum' WHERE Sales_Category = 3"));
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Built after the folder exists, since the menu entry would otherwise stay disabled and the
    // trigger would do nothing.
    ItemTracking screen(*w.session, &windows.registry);

    // This whole block runs inside the trigger further down. Its references stay valid because the
    // test function is still active then.
    onSavedSettings(w, [&](trackSave& d) {
        EXPECT_FALSE(d.Command2->isEnabled()); // no saved setting yet
        // A name that contains a path is refused, with the same text that asks for a file name.
        d.Text1->setText(QStringLiteral("../x"));
        d.Command6->click();
        EXPECT_EQ(lastMessage(w), QStringLiteral("Invalid File: Please enter a file name."));
        // The window adds the .sc ending itself, and the new setting appears in File1 at once.
        d.Text1->setText(QStringLiteral("candy"));
        d.Command6->click();
        selectRow(d.File1, QStringLiteral("candy.sc"));
        d.Command2->click();
        // A setting is open now, but nothing is picked in List1 or typed in Text2, so there is
        // nothing to add.
        d.Command3->click();
        EXPECT_EQ(lastMessage(w), QStringLiteral("Invalid Selection: No selections were made."));
        // Gum is picked first on purpose: the entries are added in the order of the list, not of
        // the picking.
        selectRow(d.List1, QStringLiteral("03: Gum"));
        selectRow(d.List1, QStringLiteral("01: Candy"));
        d.Command3->click();
        EXPECT_EQ(d.List2->count(), 2);
        EXPECT_EQ(d.List2->item(0)->text(), QStringLiteral("01: Candy")); // in list order
        // Saving asks first, so the answer is queued before the click.
        w.ui.answer(Answer::Yes);
        d.Command7->click();
        EXPECT_FALSE(d.Command7->isEnabled());
        // The file has one quoted entry per line, each ended by CR LF, with no heading line.
        EXPECT_EQ(test::fileBytes(folder() + QStringLiteral("/candy.sc")),
                  QByteArray("\"01: Candy\"\r\n\"03: Gum\"\r\n"));

        d.Command2->click();
        d.Text2->setText(QStringLiteral("Sweets"));
        d.Command3->click();
        // Answering No drops the added text, and the file must still hold the two entries saved
        // before.
        w.ui.answer(Answer::No);
        d.Command7->click();
        EXPECT_EQ(lastMessage(w), QStringLiteral("CANCELCHANGES: Changes were cancelled"));
        EXPECT_EQ(readSavedSetting(folder() + QStringLiteral("/candy.sc"), w.dataFolder()).size(), 2);

        w.ui.answer(Answer::Yes);
        d.Command5->click();
        EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Load Settings"));
        return d.result();
    });
    // trigger returns only after the dialog has closed, so the loaded state can be read straight
    // away.
    screen.mnuScat->trigger();
    EXPECT_TRUE(screen.Combo1->isHidden());
    EXPECT_EQ(screen.Label18->text(), QStringLiteral("Loaded from: candy"));
    const TrackingSelection s = screen.selection();
    // The number before the colon goes into the condition without its leading zero: "01: Candy"
    // and "03: Gum" become 1 and 3, joined with OR.
    EXPECT_EQ(s.loadedCategories.condition,
              QStringLiteral("({Inventory.Sales_Category}=1 OR {Inventory.Sales_Category}=3)"));
    // The display takes the text after the colon, including its blank. " Candy" and " Gum" joined
    // by " | " give the double blank before Gum.
    EXPECT_EQ(s.loadedCategories.display, QStringLiteral(" Candy |  Gum"));
    // Only categories were loaded, so the price class formula must still come from the screen's
    // own entry.
    EXPECT_EQ(setStoredFormulas(s.loadedCategories, s.loadedClasses, s.categoryEntry, s.classEntry).formulas[1],
              QStringLiteral("newSelectionsPC='Price Class:  All Price Classes'"));

    // Command1 drops the loaded setting. The screen's own list must return, and the label naming
    // the file must go.
    onSavedSettings(w, [](trackSave& d) {
        d.Command1->click();
        return d.result();
    });
    screen.mnuScat->trigger();
    EXPECT_FALSE(screen.Combo1->isHidden());
    EXPECT_TRUE(screen.Label18->isHidden());
    EXPECT_FALSE(screen.selection().loadedCategories.loaded());
}

TEST_F(StoredNumbersWindow, DisplayAndLoadWantAFileAndAnOpenEditBlocksAnother)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    writeSavedSetting(folder() + QStringLiteral("/north.pc"),
                      {QStringLiteral("007: Cigars"), QStringLiteral("##North")}, w.dataFolder());
    // The dialog is built directly and never run, so its buttons are clicked without a handler.
    // Command2 is enabled at once because a class setting already exists.
    trackSave d(*w.session, {common::MultipleKind::Classes, QString()});
    EXPECT_TRUE(d.Command2->isEnabled());
    for (QPushButton* b : {d.Command2, d.Command5}) {
        b->click();
        EXPECT_EQ(lastMessage(w), QStringLiteral("Invalid Selection: Please select a file."));
    }
    // Enabled by hand to reach the check behind the button while nothing is selected.
    d.Command4->setEnabled(true);
    d.Command4->click();
    EXPECT_EQ(lastMessage(w), QStringLiteral("Invalid Delete Selection: No selections were made."));
    selectRow(d.File1, QStringLiteral("north.pc"));
    d.Command2->click();
    EXPECT_EQ(d.List2->count(), 2);
    // The file is still selected, so this message comes from the edit already being open and not
    // from a missing choice.
    d.Command2->click();
    EXPECT_EQ(lastMessage(w), QStringLiteral("File Is Open: Please save currently open file or exit."));
    selectRow(d.List2, QStringLiteral("##North"));
    d.Command4->click();
    EXPECT_EQ(d.List2->count(), 1);
    // Refusing the question must leave loaded() empty, so an opener sees no change.
    w.ui.answer(Answer::No);
    d.Command5->click();
    EXPECT_FALSE(d.loaded());
    w.ui.answer(Answer::Yes);
    d.Command5->click();
    ASSERT_TRUE(d.loaded());
    // The heading was removed from the open list but not saved, and it still shows here: loading
    // reads the file, not the unsaved edit. A line starting with ## replaces the class names in
    // the display and adds nothing to the condition, where 007 becomes 7.
    EXPECT_EQ(d.loaded()->display, QStringLiteral("North"));
    EXPECT_EQ(d.loaded()->condition, QStringLiteral("({Inventory.Price_Class}=7)"));
}

TEST_F(StoredNumbersWindow, TheDataSelectionScreenTakesTheLoadedSettingAsItsOwn)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    writeSavedSetting(folder() + QStringLiteral("/north.pc"), {QStringLiteral("007: Cigars")},
                      w.dataFolder());
    frmDataSel_new screen(*w.session, nullptr, &windows.registry);
    ASSERT_TRUE(screen.mnuPCat->isEnabled());
    // Shows that the same dialog serves a second opener, which keeps the result in its own members
    // instead of a tracking selection.
    onSavedSettings(w, [&](trackSave& d) {
        selectRow(d.File1, QStringLiteral("north.pc"));
        w.ui.answer(Answer::Yes);
        d.Command5->click();
        return d.result();
    });
    screen.mnuPCat->trigger();
    EXPECT_EQ(screen.loadPcat, QStringLiteral("({Inventory.Price_Class}=7)"));
    // With no ## line in the file the display falls back to the class name, with the blank that
    // follows the colon.
    EXPECT_EQ(screen.loadDisplayPC, QStringLiteral(" Cigars"));
    EXPECT_EQ(screen.loadFileName, QStringLiteral("north"));
    EXPECT_EQ(screen.Label17->text(), QStringLiteral("Loaded from: north"));
    EXPECT_TRUE(screen.Combo6->isHidden());
}

TEST(CompareWindow, WritesTheFileOrRefusesABadDate)
{
    test::TestWorld w;
    test::addTrackedSale(w.main(), 1, 2, QDate(2024, 3, 5), {{"Invoice_Number", 1234}, {"C_Number", 56}, {"Price", 1.25}});
    compareIT screen(*w.session);
    test::saveShot(screen, QStringLiteral("compare_it"));
    // The clock is fixed because the file name is made from it: March 6, 2024 at 9:00:00 gives
    // 20240306090000.
    screen.now = [] { return QDateTime(QDate(2024, 3, 6), QTime(9, 0, 0)); };
    const QString path = w.dataFolder() + QStringLiteral("iCompare20240306090000.txt");
    screen.Text1->setText(QStringLiteral("2/30/2024"));
    // A bad date gives an empty path, and no file may be left behind.
    EXPECT_EQ(screen.createFile(), QString());
    EXPECT_EQ(lastMessage(w), QStringLiteral("Invalid Date: Please enter a valid date."));
    EXPECT_FALSE(QFile::exists(path));
    // Both ways of writing a date are accepted, with and without leading zeros.
    screen.Text1->setText(QStringLiteral("3/1/2024"));
    screen.Text2->setText(QStringLiteral("03/31/2024"));
    EXPECT_EQ(screen.createFile(), path);
    // This message has no title, so the helper's text begins with the colon.
    EXPECT_EQ(lastMessage(w), QStringLiteral(": Created compare file: ") + path);
    // Numbers are padded to six digits, so 1234 becomes 001234 and 56 becomes 000056. The amount
    // 2.50 is twice the price of 1.25.
    EXPECT_TRUE(QString::fromLatin1(test::fileBytes(path)).contains(QStringLiteral("001234~03/05/2024~000056~~~2.50~")));
    EXPECT_EQ(screen.Label3->text(), QStringLiteral("03/05/2024 001234"));
}

} // namespace
} // namespace kx::reports
