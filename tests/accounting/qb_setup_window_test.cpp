/*
 * Drives the account setup window and the vendor add window with menu triggers and clicks, then
 * checks the database, the recorded messages and the accounts list. A shared script object answers
 * for QuickBooks, so replies are queued in it before the press that sends a request. Modal windows
 * are answered by a handler registered beforehand, which is why pick() comes ahead of the trigger
 * that opens the picker. Recorded messages pile up until cleared, so the tests clear them between
 * steps to count those of one step.
 */
#include "accounting/gl_codes.h"
#include "accounting/qb_lists.h"
#include "accounting/ui/GL_Select.h"
#include "accounting/ui/QB_AddVendors.h"
#include "accounting/ui/QB_GL_Setup.h"
#include "accounting/ui/accounting_windows.h"
#include "common/ui/window_registry.h"
#include "items/ui/InvGL.h"
#include "support/screenshots.h"
#include "support/scripted_processor.h"
#include "support/test_world.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace kx::accounting
{
namespace
{

class QbSetupWindowTest : public ::testing::Test
{
protected:
    test::TestWorld w;
    // Shared with the processors that open() hands to the window, so an answer queued after the
    // window is built still reaches it.
    std::shared_ptr<test::ProcessorScript> script = std::make_shared<test::ProcessorScript>();

    std::unique_ptr<QB_GL_Setup> open()
    {
        return std::make_unique<QB_GL_Setup>(*w.session, nullptr, test::scriptedProcessors(script));
    }
    int rowOfCode(QB_GL_Setup& window, int code)
    {
        for (int row = 0; row < window.DBGrid1->rowCount(); ++row)
            if (window.codeOfRow(row) == code) return row;
        return -1;
    }
    QString accountOf(int code)
    {
        return w.main()
            .scalar(QStringLiteral("SELECT GL_AccountName FROM GL_Summary WHERE GL_Code = :c"),
                    {{QStringLiteral(":c"), code}})
            .toString();
    }
    // The picker as the user answers it: the entry chosen, or nullopt for Cancel.
    void pick(std::optional<QString> entry, QStringList* listed = nullptr)
    {
        // The handler runs later, when a window opens. It copies entry but keeps listed as a bare
        // pointer, so the caller's list must outlive the trigger that opens the picker.
        w.ui.onDialog([this, entry, listed](QObject& dialog) {
            auto& picker = dynamic_cast<GL_Select&>(dialog);
            if (listed)
                for (int i = 0; i < picker.List1->count(); ++i)
                    *listed << picker.List1->item(i)->text();
            // Cancel leaves before the first press of Command1, so a cancelled picker adds no
            // message of its own.
            if (!entry) return int(QDialog::Rejected);
            QTest::mouseClick(picker.Command1, Qt::LeftButton); // nothing chosen yet
            const auto found = picker.List1->findItems(*entry, Qt::MatchExactly);
            if (found.isEmpty()) return int(QDialog::Rejected);
            picker.List1->setCurrentItem(found[0]);
            test::saveShot(picker, QStringLiteral("GL_Select"));
            QTest::mouseClick(picker.Command1, Qt::LeftButton);
            return picker.result();
        });
    }
};

TEST_F(QbSetupWindowTest, OpeningAddsTheMissingRowsAndListsTheAccounts)
{
    // Empties the range before the window is built. The bounds are exclusive, leaving codes
    // 9000101 to 9000148, so the 48 rows counted below can come only from opening the window.
    w.main().execute(QStringLiteral("DELETE FROM GL_Summary WHERE GL_Code > 9000100 AND GL_Code < 9000149"));
    auto window = open();
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QB Account Maintenance"));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM GL_Summary WHERE GL_Code > 9000100 AND "
                                             "GL_Code < 9000149"))
                  .toInt(),
              48);
    EXPECT_FALSE(window->mnuDel->isEnabled());
    EXPECT_GE(rowOfCode(*window, gl::inventoryAdjustment(1)), 0);
    EXPECT_LT(rowOfCode(*window, gl::categoryBlockStart + 2), 0) << "second grouping 3 is not listed";
    const int row = rowOfCode(*window, gl::salesTax);
    EXPECT_FALSE(window->DBGrid1->item(row, 1)->flags() & Qt::ItemIsEditable);
    window->mnuAllow->trigger();
    EXPECT_TRUE(window->DBGrid1->item(row, 1)->flags() & Qt::ItemIsEditable);
    // No save step follows: changing the cell in column 2 has to reach GL_Summary by itself.
    window->DBGrid1->item(row, 2)->setText(QStringLiteral("Liabilities:Sales Tax"));
    EXPECT_EQ(accountOf(gl::salesTax), QStringLiteral("Liabilities:Sales Tax"));
    test::saveShot(*window, QStringLiteral("QB_GL_Setup"));
}

TEST_F(QbSetupWindowTest, AssignNeedsRowsAndTheListAndChangesNothingWhenCancelled)
{
    auto window = open();
    // No list file exists yet either, so this also fixes the order of the checks: the missing
    // selection is reported before the missing list.
    window->mnuSelect->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please select an account"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Account Assign"));

    w.ui.clear();
    window->DBGrid1->selectRow(rowOfCode(*window, gl::salesTax));
    window->mnuSelect->trigger();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Please load (or reload) GL Account List From Quick Books"));

    // A line of the list file is an account name, a tilde and the account type. The picker shows
    // the part before the tilde, so this line gives the single entry Liabilities:Tax.
    w.touch(QStringLiteral("GL_List.txt"), QStringLiteral("Liabilities:Tax~Other Current Liability\r\n"));
    w.ui.clear();
    pick(std::nullopt);
    window->mnuSelect->trigger();
    EXPECT_EQ(accountOf(gl::salesTax), QString());
    EXPECT_EQ(window->selectedCodes(), QList<int>{gl::salesTax});

    QStringList listed;
    pick(QStringLiteral("Liabilities:Tax"), &listed);
    // Adds the deposits row to the sales tax row, which is still selected after the cancel. One
    // pick then has to fill both codes.
    window->DBGrid1->selectionModel()->select(window->DBGrid1->model()->index(rowOfCode(*window, gl::deposits), 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window->mnuSelect->trigger();
    EXPECT_EQ(listed, QStringList{QStringLiteral("Liabilities:Tax")});
    // The one message comes from pick() pressing Command1 before an entry is chosen. Its title,
    // Account Selection, tells it from the setup window's own Account Assign.
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Please select an account"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Account Selection"));
    EXPECT_EQ(accountOf(gl::salesTax), QStringLiteral("Liabilities:Tax"));
    EXPECT_EQ(accountOf(gl::deposits), QStringLiteral("Liabilities:Tax"));
}

TEST_F(QbSetupWindowTest, LoadingTheAccountsWritesTheListTheOpenersRead)
{
    auto window = open();
    script->answers.push_back(test::qbResponseWith(
        QStringLiteral("AccountQueryRs"),
        QStringLiteral("<AccountRet><FullName>Assets:Bank</FullName><AccountType>Bank</AccountType></AccountRet>")));
    window->mnuLoad->trigger();
    const QString path = listFilePath(w.dataFolder(), QbList::Accounts);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Load GL Accounts Complete. File=") + path);

    // The item GL screen's picker now offers the account and answers it.
    common::WindowRegistry registry;
    // The picker is fetched by window name, so the check below covers the registration as well as
    // the file that the load has just written.
    registerAccountingWindows(registry);
    const auto picker = registry.dialog<items::GlSelectInput, QString>(QStringLiteral("GL_Select"));
    ASSERT_TRUE(picker);
    pick(QStringLiteral("Assets:Bank"));
    EXPECT_EQ(picker(nullptr, *w.session, {QStringLiteral("INV")}), QStringLiteral("Assets:Bank"));
}

TEST_F(QbSetupWindowTest, DescriptionReloadAsksThenShowsEveryRow)
{
    auto window = open();
    const int listed = window->DBGrid1->rowCount();
    window->mnuLoadCat->trigger(); // unanswered: Cancel
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Description Assign"));
    EXPECT_EQ(window->DBGrid1->rowCount(), listed);

    w.ui.clear();
    w.ui.answer(Answer::Ok);
    window->mnuLoadCat->trigger();
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("Reload Complete"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Description Reload"));
    // The reload has to add exactly 24 rows to the first listing, and categoryBlockStart + 3 must
    // then have a row whose description ends in N/A.
    EXPECT_EQ(window->DBGrid1->rowCount(), listed + 24);
    const int row = rowOfCode(*window, gl::categoryBlockStart + 3);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(window->DBGrid1->item(row, 1)->text().endsWith(QStringLiteral(" : N/A")));
}

// Adds three vendors to the inherited world. They are inserted in SetUp, before the test body
// builds its window, so the window finds them when it fills its grid.
class AddVendorsWindowTest : public QbSetupWindowTest
{
protected:
    void SetUp() override
    {
        for (const auto& [n, name] : {std::pair{1, "Alpha"}, std::pair{2, "Beta"}, std::pair{3, "Gamma"}})
            w.main().insert(QStringLiteral("Vendor"), {{QStringLiteral("Primary_Vendor"), n},
                                                       {QStringLiteral("V_Description"), QString::fromLatin1(name)}});
    }
};

TEST_F(AddVendorsWindowTest, SelectedVendorsGoInTheOrderChosen)
{
    QB_AddVendors window(*w.session, nullptr, test::scriptedProcessors(script));
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("QB - Add Selected Vendors"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No Vendors Have Been Selected"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("No Selections"));

    // Rows 2, 0 and 1 hold vendors 3, 1 and 2. The order of choosing must be kept, because the
    // requests follow it and the queued answers are matched by position.
    window.DBGrid1->selectRow(2);
    window.DBGrid1->selectRow(0);
    window.DBGrid1->selectRow(1);
    EXPECT_EQ(window.selection(), (QList<int>{3, 1, 2}));
    test::saveShot(window, QStringLiteral("QB_AddVendors"));
    w.ui.clear();
    w.ui.answer(Answer::No);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_TRUE(script->requests.isEmpty());
    EXPECT_EQ(window.selection(), (QList<int>{3, 1, 2}));
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    // Taken in the order 3, 1, 2: Gamma is accepted, Alpha is refused with 3100 and Beta is
    // accepted. That makes the count 2 and leaves Alpha as the one unassigned row.
    script->answers.push_back(test::qbResponse(QStringLiteral("VendorAddRs"), "0", "Info"));
    script->answers.push_back(test::qbResponse(QStringLiteral("VendorAddRs"), "3100", "Error", "Exists"));
    script->answers.push_back(test::qbResponse(QStringLiteral("VendorAddRs"), "0", "Info"));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("QB Vendors Added = 2"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("QB VENDOR ADD"));
    EXPECT_EQ(window.DBGrid1->rowCount(), 1) << "the unassigned view keeps only the refused vendor";
    EXPECT_EQ(window.DBGrid1->item(0, 1)->text(), QStringLiteral("Alpha"));
    EXPECT_TRUE(window.selection().isEmpty());

    // Option3 also lists vendors that already have a QuickBooks name, so all three are back.
    // Command3 selects them in list order and Command4 drops the selection.
    window.Option3->click();
    ASSERT_EQ(window.DBGrid1->rowCount(), 3);
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(window.selection(), (QList<int>{1, 2, 3}));
    QTest::mouseClick(window.Command4, Qt::LeftButton);
    EXPECT_TRUE(window.selection().isEmpty());
}

} // namespace
} // namespace kx::accounting
