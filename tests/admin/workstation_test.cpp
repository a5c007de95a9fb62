/*
 * Checks the workstation window against the LocalControl row and the Workstation_Options table of
 * the control database, and against the settings of the running session. The tests follow the ways
 * a change can go: leaving by the button stores the fields, Escape drops them, the reset writes
 * the row but leaves the session's printer alone, and options are stored one by one. The row and
 * the settings are checked apart, since they don't always change together.
 */
#include "admin/ui/workstation.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx {
namespace {

// Reads the row afresh at each call and returns it by value, so a row fetched before a change
// won't show it. The result is dereferenced unchecked: LocalControl must hold a row.
db::Row localControl(const test::TestWorld& w) { return *w.control()->first(QStringLiteral("SELECT * FROM LocalControl")); }

TEST(WorkstationWindow, PrintersAndFieldsAreStoredOnExit)
{
    test::TestWorld w;
    admin::workstation window(*w.session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Workstation Setup"));
    EXPECT_EQ(window.Text1->text(), w.dataFolder());
    EXPECT_EQ(window.List1->count(), 3);
    EXPECT_EQ(window.Label13->text(), QStringLiteral("Office Laser"));
    EXPECT_TRUE(window.Text2->isReadOnly());

    window.List1->setCurrentRow(2);
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    // The box takes the position in the list as the printer's number, so row 2 gives 2, and its
    // name goes in the box beside it.
    EXPECT_EQ(window.Text2->text(), QStringLiteral("2"));
    EXPECT_EQ(window.Text4->text(), QStringLiteral("Warehouse Label"));
    window.Text6->setText(QStringLiteral("x"));
    // The window isn't shown in this test, so the box has no real focus to lose and the event is
    // sent by hand. Leaving the box turns the "x", which is no number, into 0.
    QFocusEvent leave(QEvent::FocusOut); // leaving the wand port box
    QApplication::sendEvent(window.Text6, &leave);
    EXPECT_EQ(window.Text6->text(), QStringLiteral("0"));
    QTest::keyClicks(window.Text12, QStringLiteral("7"));
    window.Check1->setChecked(true);
    QTest::mouseClick(window.command1, Qt::LeftButton);

    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("You must exit and restart the application for changes to take effect."));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Change Settings"));
    // The invoice printer reaches the running session as well as the row, even though the message
    // asks for a restart.
    EXPECT_EQ(w.session->settings.invoicePrinterIndex, 2);
    EXPECT_EQ(w.session->settings.invoicePrinterName, QStringLiteral("Warehouse Label"));
    const db::Row row = localControl(w);
    EXPECT_EQ(row.value(QStringLiteral("InvoicePrinter")).toInt(), 2);
    EXPECT_EQ(row.value(QStringLiteral("Printer_01")).toString(), QStringLiteral("Warehouse Label"));
    EXPECT_EQ(row.value(QStringLiteral("Workstation_ID")).toInt(), 7);
    EXPECT_EQ(row.value(QStringLiteral("wandPort")).toInt(), 0);
    // Any value but 0 counts as on, so the check doesn't depend on which one is stored.
    EXPECT_NE(row.value(QStringLiteral("POS_Flag")).toInt(), 0);
    // A picture is saved only if the variable names a folder; the test passes without one.
    const QString shot = qEnvironmentVariable("KX_SCREENSHOTS");
    if (!shot.isEmpty()) window.grab().save(shot + QStringLiteral("/workstation.png"));
}

// Escape never stores: untouched, the window closes with no message; with a changed box it asks, "No"
// keeps the window and the change, "Yes" closes and the row stays as it was.
TEST(WorkstationWindow, EscapeClosesWithoutStoringAndAsksOnlyWhenABoxWasChanged)
{
    const QString question = QStringLiteral("Close without saving your changes ?");
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        test::TestWorld w;
        const QString wandBefore = localControl(w).value(QStringLiteral("wandPort")).toString();
        admin::workstation window(*w.session);
        window.show();
        if (changed) {
            window.Text6->setFocus();
            // The old text is selected so that the 3 replaces it instead of being added to it. The
            // key is typed because setText would leave the box's modified flag off.
            window.Text6->selectAll();
            QTest::keyClicks(window.Text6, QStringLiteral("3"));
            w.ui.answer(Answer::No);
            // Sent to the box that has the focus: a line edit doesn't use Escape itself and passes
            // it on to the window.
            QTest::keyClick(window.Text6, Qt::Key_Escape);
            ASSERT_EQ(w.ui.messages().size(), 1u);
            EXPECT_EQ(w.ui.messages()[0].text, question);
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Workstation Setup"));
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(window.Text6->text(), QStringLiteral("3"));
            w.ui.answer(Answer::Yes);
        }
        QTest::keyClick(changed ? static_cast<QWidget*>(window.Text6) : &window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
        // A changed box gives two messages, the question answered with No and the one answered
        // with Yes; an untouched window gives none.
        EXPECT_EQ(w.ui.messages().size(), changed ? 2u : 0u); // no restart message either way
        EXPECT_EQ(localControl(w).value(QStringLiteral("wandPort")).toString(), wandBefore);
        EXPECT_EQ(w.session->settings.wandComPort, 0);
    }
}

TEST(WorkstationWindow, ResetAllPrintersStoresNaAndKeepsTheRunningPrinters)
{
    test::TestWorld w;
    w.control()->execute(QStringLiteral("UPDATE LocalControl SET InvoicePrinter = 1, Printer_01 = 'Office Laser'"));
    // The row was changed after the session was made, so the name is set here by hand to agree
    // with it.
    w.session->settings.invoicePrinterName = QStringLiteral("Office Laser");
    admin::workstation window(*w.session);
    window.mnuReset->trigger();
    EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Change Settings"));
    const db::Row row = localControl(w);
    for (const char* f : {"Printer_01", "Printer_02", "Printer_03", "Printer_04"})
        EXPECT_EQ(row.value(QString::fromLatin1(f)).toString(), QStringLiteral("N/A"));
    // The printer's number goes back to 0 along with its name.
    EXPECT_EQ(row.value(QStringLiteral("InvoicePrinter")).toInt(), 0);
    // The session keeps the printer it had, so printing in the running program isn't affected by
    // the reset.
    EXPECT_EQ(w.session->settings.invoicePrinterName, QStringLiteral("Office Laser"));
}

TEST(WorkstationWindow, AddOptionUsesDefaultsOnlyForNewRows)
{
    test::TestWorld w;
    admin::workstation window(*w.session);
    window.mnuOpt->trigger();
    window.Command8->click();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Please select an option"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Set Option"));

    // The steps build on one another. The first makes the row for option 5, and only there does an
    // empty box give METROLOGIC; the second finds the row and empties it. Typed values lose their
    // outer blanks and become capitals, so " usb" is stored as USB.
    const struct {
        int choice;
        const char* typed;
        const char* description;
        const char* stored;
    } steps[] = {
        {5, "", "HANDHELD TYPE", "METROLOGIC"}, // new row, empty box: the default
        {5, "", "HANDHELD TYPE", ""},           // existing row, empty box: empty
        {5, "opticon ", "HANDHELD TYPE", "OPTICON"},
        {3, " usb", "CASH DRAWER", "USB"},
    };
    for (const auto& s : steps) {
        window.Combo1->setCurrentIndex(s.choice);
        window.Text15->setText(QString::fromLatin1(s.typed));
        window.Command8->click();
        // The position in the choice list is also the ID_Number of the row, so one number serves
        // for both.
        const auto row = w.control()->first(QStringLiteral("SELECT * FROM Workstation_Options WHERE ID_Number = :id"),
                                            {{QStringLiteral(":id"), s.choice}});
        ASSERT_TRUE(row);
        EXPECT_EQ(row->value(QStringLiteral("Description")).toString(), QString::fromLatin1(s.description));
        EXPECT_EQ(row->value(QStringLiteral("Option_Value")).toString(), QString::fromLatin1(s.stored)) << s.typed;
    }
    // Four steps on two options leave two rows, one for each option. Option 3 comes first although
    // it was added last.
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    EXPECT_EQ(window.DBGrid1->item(0, 0)->text(), QStringLiteral("3"));
    // An edit in the list is stored at once, without the button.
    window.DBGrid1->item(0, 2)->setText(QStringLiteral("PRINTER"));
    EXPECT_EQ(w.control()->scalar(QStringLiteral("SELECT Option_Value FROM Workstation_Options WHERE ID_Number = 3")).toString(),
              QStringLiteral("PRINTER"));
}

} // namespace
} // namespace kx
