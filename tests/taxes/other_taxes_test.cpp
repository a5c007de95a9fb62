/*
 * Drives two windows through their widgets, one for OtherTaxes types and one for report
 * definitions, and reads the outcome back through the data functions and plain SQL. Each test
 * builds its own TestWorld, whose session the window is constructed on, and compares the messages
 * recorded in w.ui. Adding a type runs from the text boxes through either a refusal or a
 * confirmation to the table and the grid, so an answer has to be queued before the button is
 * clicked. Grid edits take a shorter path: changing a cell writes the row at once and shows no
 * message.
 */
#include "support/screenshots.h"
#include "support/test_world.h"
#include "taxes/other_taxes.h"
#include "taxes/ui/otherTaxes.h"
#include "taxes/ui/otherTaxesReports.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace kx::taxes
{
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of OtherTaxReport. Without it a failed comparison of report vectors would print raw bytes
// instead of the two texts.
void PrintTo(const OtherTaxReport& r, std::ostream* os)
{
    *os << "{" << r.description.toStdString() << ", " << r.fileName.toStdString() << "}";
}
} // namespace kx::taxes

namespace kx
{
namespace
{

// Keeps the order in which otherTaxTypes returns the rows, so comparing with a fixed vector checks
// the order as well as the numbers.
std::vector<int> typeNumbers(db::Database& db)
{
    std::vector<int> out;
    for (const auto& t : taxes::otherTaxTypes(db))
        out.push_back(t.number);
    return out;
}

TEST(OtherTaxesWindow, IdsAreCheckedInOrderAndTheWholePartIsStored)
{
    test::TestWorld w;
    // The model is set before the window is built. Under model 0 the window hides Frame1, as the
    // test of the legacy model below shows.
    w.session->settings.otpTaxModel = 2;
    taxes::otherTaxes window(*w.session);
    const struct {
        const char* id;
        const char* description;
        const char* refusal; // nullptr: asked and added
    } cases[] = {
        {"  ", "CIGARS", "Please enter an 'Other Tax Level ID'"},
        {"0", "CIGARS", "ID must be a unique numeric value from 1 to 255"},
        {"256", "CIGARS", "ID must be a unique numeric value from 1 to 255"},
        {"abc", "CIGARS", "ID must be a unique numeric value from 1 to 255"},
        {"6", "CIGARS", "ID '6' is reserved for cigarette tracking. Please select another ID"},
        {"6.7", "CIGARS", "ID '6' is reserved for cigarette tracking. Please select another ID"},
        {"12", "   ", "Please enter a description"},
        {"255", "SNUFF", nullptr},
        {"5.9", "  LITTLE CIGARS ", nullptr},
    };
    // The checks run on the whole part of the number: 6.7 becomes 6 and is refused as reserved,
    // while 5.9 becomes 5 and is added. The accepted cases come last, and 5.9 is the final one
    // because the checks after the loop read its message.
    for (const auto& c : cases) {
        w.ui.clear();
        window.Text1->setText(QString::fromLatin1(c.id));
        window.Text2->setText(QString::fromLatin1(c.description));
        // Only an entry that passes the checks reaches the question, so a refused case queues no
        // answer.
        if (!c.refusal) w.ui.answer(Answer::Ok);
        window.Command1->click();
        // A fatal check, because the lines below index the first message and would read past the
        // end of an empty list.
        ASSERT_EQ(w.ui.messages().size(), 1u) << c.id;
        if (c.refusal) {
            EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.refusal)) << c.id;
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Invalid Entry")) << c.id;
            EXPECT_EQ(window.Text1->text(), QString::fromLatin1(c.id)); // the boxes keep their text
        } else {
            EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Add Other Tax ID"));
            EXPECT_TRUE(window.Text1->text().isEmpty());
        }
    }
    // The messages are cleared at the start of a round, so the question of the last case is still
    // here. It shows the number cut to 5 and the description without its outer blanks.
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("OK to add 5 : LITTLE CIGARS\r\n\r\nNote: Other Tax IDs cannot be deleted"));
    // 255 was added before 5, so this also proves that the types come back in number order.
    EXPECT_EQ(typeNumbers(w.main()), (std::vector<int>{5, 255}));
    const auto row = w.main().first(QStringLiteral("SELECT * FROM OtherTaxes WHERE OT_Number = 5"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("OT_Description")).toString(), QStringLiteral("LITTLE CIGARS"));
    // Both link columns receive the whole number too, not the typed 5.9.
    EXPECT_EQ(row->value(QStringLiteral("OT_Number_ReportLink")).toDouble(), 5.0);
    EXPECT_EQ(row->value(QStringLiteral("OT_Number_ReportLinkByte")).toInt(), 5);
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    EXPECT_EQ(window.DBGrid1->item(0, 1)->text(), QStringLiteral("LITTLE CIGARS"));
    test::saveShot(window, QStringLiteral("otherTaxes"));
}

TEST(OtherTaxesWindow, AnExistingNumberShowsTheDatabaseErrorAndAddsNothing)
{
    test::TestWorld w;
    w.session->settings.otpTaxModel = 1;
    taxes::addOtherTax(w.main(), {12, QStringLiteral("PIPE TOBACCO")});
    taxes::otherTaxes window(*w.session);
    window.Text1->setText(QStringLiteral("12"));
    window.Text2->setText(QStringLiteral("CHEWING TOBACCO"));
    w.ui.answer(Answer::Ok);
    window.Command1->click();
    // The window asks first and the duplicate shows up only when the row is written, so the
    // question is message 0 and the error is message 1.
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Error: 3022"));
    EXPECT_EQ(window.Text2->text(), QStringLiteral("CHEWING TOBACCO"));
    // The query needs no WHERE because exactly one row is expected; the row must still hold the
    // first description.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT OT_Description FROM OtherTaxes")).toString(),
              QStringLiteral("PIPE TOBACCO"));

    // Cancel on the question adds nothing and keeps the boxes.
    w.ui.clear();
    // Only the number is retyped: the failed add left the description in Text2, so this entry is
    // complete and gets as far as the question.
    window.Text1->setText(QStringLiteral("13"));
    w.ui.answer(Answer::Cancel);
    window.Command1->click();
    EXPECT_EQ(typeNumbers(w.main()), std::vector<int>{12});
    EXPECT_EQ(window.Text1->text(), QStringLiteral("13"));
}

TEST(OtherTaxesWindow, DescriptionsChangeInPlaceAndTheLegacyModelOnlyLists)
{
    test::TestWorld w;
    taxes::addOtherTax(w.main(), {3, QStringLiteral("CIGARS")});
    taxes::otherTaxes window(*w.session); // otpTaxModel 0
    window.show();
    EXPECT_TRUE(window.Frame1->isHidden());
    EXPECT_FALSE(window.DBGrid1->item(0, 0)->flags() & Qt::ItemIsEditable);
    // Setting the text of an item makes the table widget signal a change, and the window saves on
    // that signal. No editor has to be opened.
    window.DBGrid1->item(0, 1)->setText(QStringLiteral("PREMIUM CIGARS"));
    EXPECT_EQ(taxes::otherTaxTypes(w.main()).at(0).description, QStringLiteral("PREMIUM CIGARS"));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST(OtherTaxesReportsWindow, DefinitionsAreAddedChangedAndDeletedInTheGrid)
{
    test::TestWorld w;
    taxes::otherTaxesReports window(*w.session);
    ASSERT_EQ(window.DBGrid1->rowCount(), 1); // the empty line for a new definition
    window.DBGrid1->item(0, 0)->setText(QStringLiteral("Cigar Tax"));
    window.DBGrid1->item(0, 1)->setText(QStringLiteral("OT_Cigar.rpt"));
    // Once both cells of the empty line are filled, a new empty line follows it, which is why the
    // second definition goes into row 1.
    ASSERT_EQ(window.DBGrid1->rowCount(), 2);
    window.DBGrid1->item(1, 0)->setText(QStringLiteral("Excel Export"));
    window.DBGrid1->item(1, 1)->setText(QStringLiteral("OT_xxx01.xls"));
    using R = taxes::OtherTaxReport;
    EXPECT_EQ(taxes::otherTaxReports(w.main()),
              (std::vector<R>{{QStringLiteral("Cigar Tax"), QStringLiteral("OT_Cigar.rpt")},
                              {QStringLiteral("Excel Export"), QStringLiteral("OT_xxx01.xls")}}));

    window.DBGrid1->item(0, 1)->setText(QStringLiteral("OT_Cigar2.rpt"));
    // The Delete key acts on the selected row, so the selection has to come before the key event.
    window.DBGrid1->selectRow(1);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent delivers the key synchronously and leaves ownership with the caller, so an event
    // on the stack is fine and the deletion is done when the call returns.
    QApplication::sendEvent(window.DBGrid1, &del);
    EXPECT_EQ(taxes::otherTaxReports(w.main()),
              (std::vector<R>{{QStringLiteral("Cigar Tax"), QStringLiteral("OT_Cigar2.rpt")}}));
    // One remaining definition plus the empty line.
    EXPECT_EQ(window.DBGrid1->rowCount(), 2);
    EXPECT_TRUE(w.ui.messages().empty());
    test::saveShot(window, QStringLiteral("otherTaxesReports"));
}

} // namespace
} // namespace kx
