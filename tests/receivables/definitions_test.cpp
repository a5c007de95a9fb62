/*
 * Drives the window that defines references for receivable entries and checks what it stores. The
 * tests fill the boxes and click the buttons, then read the ADJ_Definitions table back; where rows
 * must exist beforehand they are added directly, before the window opens. The chosen option sets
 * the kind, which is stored as a letter and decides which boxes show, which rows the grid lists
 * and whether loadEntryReferences returns the reference. Refusals are read from the messages
 * recorded by the test session.
 */
#include "items/ui/InvGL.h"
#include "receivables/reference_definitions.h"
#include "receivables/ui/ADJ_Defs.h"
#include "receivables_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace kx::receivables
{
namespace
{

class DefinitionsTest : public ReceivablesTest
{
protected:
    // Gives the whole table as one sorted list, so that a single comparison also catches rows that
    // should not be there. NULL and empty text look the same in it.
    QStringList stored()
    {
        QStringList out;
        for (const db::Row& r : w.main().rows(QStringLiteral(
                 "SELECT AR_Ref, GL_AccountName, AR_Type FROM ADJ_Definitions ORDER BY AR_Ref")))
            out << r.value(QStringLiteral("AR_Ref")).toString() + QLatin1Char('|') +
                       r.value(QStringLiteral("GL_AccountName")).toString() + QLatin1Char('|') +
                       r.value(QStringLiteral("AR_Type")).toString();
        return out;
    }
    // Adds under whichever option is chosen at the moment, so the option has to be clicked first.
    // Text1 is filled even while it is hidden.
    static void add(ADJ_Defs& window, const QString& code, const QString& ref, const QString& account)
    {
        window.Text1->setText(code);
        window.Text3->setText(ref);
        window.Text4->setText(account);
        window.Command3->click();
    }
};

TEST_F(DefinitionsTest, EachKindStoresItsReferenceAndLetter)
{
    struct Case {
        int option;
        const char *code, *ref, *account, *stored;
    };
    // Reference and account lose their outer blanks. The batch kind puts its code and a colon in
    // front, so "1" and "CASH" are stored as "1:CASH".
    const Case cases[] = {
        {1, "", " WRITE OFF ", "Bad Debts ", "WRITE OFF|Bad Debts|A"},
        {2, "", "CHECK", "", "CHECK||C"},
        {3, "1", "CASH", "Undeposited Funds", "1:CASH|Undeposited Funds|B"},
    };
    ADJ_Defs window(*w.session);
    QStringList expected;
    for (const Case& c : cases) {
        QRadioButton* option = window.findChild<QRadioButton*>(QStringLiteral("Option%1").arg(c.option));
        option->click();
        // A batch reference may have 8 characters because the code and the colon take two more,
        // which again makes 10 in the stored text.
        EXPECT_EQ(window.Text3->maxLength(), c.option == 3 ? 8 : 10);
        EXPECT_EQ(window.Text1->isHidden(), c.option != 3);
        add(window, QString::fromLatin1(c.code), QString::fromLatin1(c.ref), QString::fromLatin1(c.account));
        expected << QString::fromLatin1(c.stored);
        // The table grows with each case but the grid stays at one row, since it lists only the
        // chosen kind.
        EXPECT_EQ(window.DBGrid1->rowCount(), 1) << c.stored;
        EXPECT_TRUE(window.Text3->text().isEmpty());
        EXPECT_TRUE(window.Text4->text().isEmpty());
        EXPECT_EQ(window.Text1->text(), QString::fromLatin1(c.code)); // the batch code stays
    }
    // The cases stand in the order of the options, while stored() sorts by reference and puts
    // "1:CASH" first.
    expected.sort();
    EXPECT_EQ(stored(), expected);
    EXPECT_TRUE(w.ui.messages().empty());
    // The screen's lists take the adjustment and payment references, never the batches.
    const EntryReferences refs = loadEntryReferences(w.main());
    EXPECT_EQ(refs.adjustmentRefs, QStringList{QStringLiteral("WRITE OFF")});
    EXPECT_EQ(refs.paymentRefs, QStringList{QStringLiteral("CHECK")});
}

TEST_F(DefinitionsTest, RefusesEmptyBoxesAndAReferenceOfAnotherKind)
{
    addReferenceDefinition(w.main(), {DefinitionKind::Payment, {}, QStringLiteral("CASH"), {}});
    ADJ_Defs window(*w.session);
    // Three attempts, each refused for another reason: a reference of blanks only, a batch code of
    // blanks only, and "cash", which clashes with the stored payment "CASH". A reference is
    // therefore unique across the kinds and without regard to case.
    add(window, {}, QStringLiteral("   "), {});
    window.Option3->click();
    add(window, QStringLiteral(" "), QStringLiteral("CASH"), {});
    window.Option1->click();
    add(window, {}, QStringLiteral("cash"), QStringLiteral("Sales"));
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Please enter unique reference text"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Please enter a single character code."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Invalid Entry"));
    EXPECT_EQ(shown[2].title, QStringLiteral("Error: 3022"));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("CASH||C")});
    EXPECT_EQ(window.Text3->text(), QStringLiteral("cash")); // left as typed
}

TEST_F(DefinitionsTest, AddNewClosesAtFiftyOnlyWhenTheKindIsLoaded)
{
    // Stores ADJ00 to ADJ48, one below the limit, so the window opens with adding still allowed.
    for (int i = 0; i < 49; ++i)
        addReferenceDefinition(
            w.main(),
            {DefinitionKind::Adjustment, {}, QStringLiteral("ADJ%1").arg(i, 2, 10, QLatin1Char('0')), {}});
    ADJ_Defs window(*w.session);
    EXPECT_TRUE(window.Command3->isEnabled());
    // These make 51 rows, yet the button stays enabled because the limit is not applied after an
    // add. Going to another option and back loads the kind again, and only then is the button
    // disabled.
    add(window, {}, QStringLiteral("ADJ49"), {});
    add(window, {}, QStringLiteral("ADJ50"), {});
    EXPECT_TRUE(window.Command3->isEnabled());
    EXPECT_EQ(window.DBGrid1->rowCount(), 51);
    window.Option2->click();
    EXPECT_TRUE(window.Command3->isEnabled());
    window.Option1->click();
    EXPECT_FALSE(window.Command3->isEnabled());
    // The list for the entry screen ends at 50 although the table holds 51.
    EXPECT_EQ(loadEntryReferences(w.main()).adjustmentRefs.size(), 50);
}

TEST_F(DefinitionsTest, LookupNeedsTheAccountListAndTakesTheChosenAccount)
{
    // Declared before the window, which is given a pointer to it, so that it is destroyed after
    // the window.
    common::WindowRegistry registry;
    int opened = 0;
    QString answer = QStringLiteral("Sales:Tobacco");
    // The handler captures by reference, so changing answer later changes what the dialog returns.
    // An empty answer plays a cancelled dialog.
    registry.addDialog<items::GlSelectInput, QString>(
        QStringLiteral("GL_Select"), [&](QWidget*, Session&, const items::GlSelectInput& in) {
            ++opened;
            EXPECT_EQ(in.fromWhere, QStringLiteral("ADJ"));
            return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
        });
    ADJ_Defs window(*w.session, &registry);
    window.Text4->setText(QStringLiteral("typed by hand"));
    // There is no GL_LIST.TXT in the data folder yet, so the click ends in a message, the dialog
    // is not opened and the typed account stays.
    window.Command2->click();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text,
              QStringLiteral("Please load (or reload) GL Account List From Quick Books"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Account Assign"));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(window.Text4->text(), QStringLiteral("typed by hand"));

    // The window stays open while the file appears, which shows that the list is looked for at the
    // click and not just when the window opens.
    w.touch(QStringLiteral("GL_LIST.TXT"), QStringLiteral("Sales:Tobacco~Income\r\n"));
    window.Command2->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(window.Text4->text(), QStringLiteral("Sales:Tobacco"));
    answer.clear(); // cancelled: the box keeps what it had
    window.Command2->click();
    EXPECT_EQ(window.Text4->text(), QStringLiteral("Sales:Tobacco"));
}

} // namespace
} // namespace kx::receivables
