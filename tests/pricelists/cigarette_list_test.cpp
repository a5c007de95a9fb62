/*
 * Checks the cigarette list from its text file to the printer. Item numbers and headings in
 * ccig.txt are read into ten column slots, the slots give a heading line, and cigaretteList uses
 * the same slots to price each customer into a paged text document. The first two tests call these
 * steps directly on a small test database. The last one goes through the customer screen's menu,
 * where a question comes first and a bad file ends in a message instead of a print job.
 */
#include "common/ui/window_registry.h"
#include "customers/ui/CustMain.h"
#include "pricelists/cigarette_list.h"
#include "pricelists/ui/price_list_windows.h"
#include "session/session.h"
#include "support/builders.h"
#include "support/test_world.h"

namespace kx::pricelists
{

using namespace kx::pricing;
namespace
{

// Filler for one unused slot: 8 blanks, without the separating blank that a filled slot puts
// before its price.
const QString blanks8(8, QLatin1Char(' '));

TEST(CigaretteList, TheFileGivesTheHeadingsAndEachCustomerALineOfFixedColumns)
{
    test::TestWorld w;
    auto& m = w.main();
    // The comma inside the quotes belongs to the heading and must not end the field. Each heading
    // is cut or right-aligned to 8 characters and followed by a blank, so the two slots give
    // "WINSTON," and "    KOOL". Item 102 is never added to the inventory, which makes it the
    // unpriced column.
    w.touch(QStringLiteral("ccig.txt"), QStringLiteral("101,\"WINSTON, KS\",102,KOOL\r\n"));
    test::addItem(m, 101, QStringLiteral("WINSTON KS"),
                  {{QStringLiteral("Price1"), 45.5},
                   {QStringLiteral("Price2"), 44},
                   {QStringLiteral("Price_Class"), 5}});
    test::addCustomer(m, 1234, QStringLiteral("SMITH MARKET"));
    // Listed first by name, and priced by its own adjustment row.
    test::addCustomer(m, 77, QStringLiteral("ABLE FOODS"));
    // Level 2 for price class 5 moves this customer from Price1 to Price2, 44.00 instead of 45.50.
    m.insert(QStringLiteral("Cust_Pricing"), {{QStringLiteral("C_Number"), 77},
                                              {QStringLiteral("Price_Class"), 5},
                                              {QStringLiteral("Price_Level"), 2}});
    const CigListSlots columns = readCigList(w.dataFolder() + QStringLiteral("ccig.txt"), w.dataFolder());
    EXPECT_EQ(cigListHeading(columns), QString(39, QLatin1Char(' ')) + QStringLiteral("WINSTON,     KOOL "));

    const print::TextDocument doc = cigaretteList(m, w.session->settings, {}, columns);
    EXPECT_EQ(doc.fontFamily(), QStringLiteral("Courier"));
    EXPECT_EQ(doc.fontSize(), 8);
    const QStringList lines = doc.pageLines(0);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[4].mid(0, 20), QStringLiteral("000077  ABLE FOODS  "));
    EXPECT_EQ(lines[4].mid(39, 8), QStringLiteral("   44.00"));
    EXPECT_EQ(lines[0], QStringLiteral(" "));
    EXPECT_EQ(lines[3], QStringLiteral(" "));
    // Name part of 38 characters, two prices of 9 (a blank and 8 digits, right-aligned) and 8
    // unused slots of 8 blanks, 120 characters in all. The item that is not in the inventory
    // prints 0.00, not blanks.
    QString expected = QStringLiteral("001234  SMITH MARKET").leftJustified(38, QLatin1Char(' ')) +
                       QStringLiteral("    45.50     0.00");
    for (int k = 0; k < 8; ++k)
        expected += blanks8;
    EXPECT_EQ(lines[5], expected);
    EXPECT_EQ(lines[5].mid(39, 8), QStringLiteral("   45.50"));
    EXPECT_EQ(lines[5].mid(48, 8), QStringLiteral("    0.00"));
}

TEST(CigaretteList, ElevenRecordsGiveTenColumnsAndLongListsRepeatTheHeading)
{
    test::TestWorld w;
    auto& m = w.main();
    QString file;
    for (int k = 1; k <= 11; ++k)
        file += QStringLiteral("%1,LONGHEADING%1\n").arg(k);
    w.touch(QStringLiteral("ccig.txt"), file);
    const CigListSlots columns = readCigList(w.dataFolder() + QStringLiteral("ccig.txt"), w.dataFolder());
    // The slots count from 0, so the last one holds the tenth record; the eleventh has no column.
    EXPECT_EQ(columns[9].item, 10);
    EXPECT_EQ(columns[0].heading, QStringLiteral("LONGHEAD"));
    EXPECT_EQ(cigListHeading(columns).size(), 39 + 10 * 9);

    for (int c = 1; c <= 70; ++c)
        test::addCustomer(m, c, QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0')));
    const print::TextDocument doc = cigaretteList(m, w.session->settings, {}, columns);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pageLines(0).size(), 4 + 65); // the line that passes 13579 twips ends the page
    const QStringList second = doc.pageLines(1);
    EXPECT_EQ(second[2], cigListHeading(columns));
    // Page one holds 4 heading lines and 65 customers, so customer 66 opens page two, again below
    // 4 heading lines.
    EXPECT_TRUE(second[4].startsWith(QStringLiteral("000066  C066")));
}

TEST(CigaretteList, TheCommandPrintsTheWholeListOrShowsTheErrorAndPrintsNothing)
{
    test::TestWorld w;
    test::addCustomer(w.main(), 1, QStringLiteral("A"));
    common::WindowRegistry registry;
    registerPriceListWindows(registry);
    w.touch(QStringLiteral("ccig.txt"), QStringLiteral("101,WINSTON\n"));
    customers::CustMain screen(*w.session, &registry);
    ASSERT_TRUE(screen.mnuCigt->isEnabled());

    // The question has no queued answer here, which counts as No, so nothing may reach the
    // printer.
    screen.mnuCigt->trigger(); // unanswered: No
    EXPECT_TRUE(w.printers.jobs().empty());
    w.ui.answer(Answer::Yes);
    screen.mnuCigt->trigger();
    ASSERT_EQ(w.printers.jobs().size(), 1u);
    EXPECT_EQ(w.printers.jobs()[0].deviceName, QStringLiteral("Office Laser"));

    // The first record is good and the second has letters for an item number. One bad record stops
    // the whole list, so the job count stays at the 1 from the run before.
    w.touch(QStringLiteral("ccig.txt"), QStringLiteral("101,WINSTON\nABC,KOOL\n"));
    w.ui.clear();
    w.ui.answer(Answer::Yes);
    screen.mnuCigt->trigger();
    EXPECT_EQ(w.printers.jobs().size(), 1u);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              QStringLiteral("Print prices for select items for all customers ?\r(No Preview)"));
    EXPECT_EQ(shown[0].title, QStringLiteral("Customer (All) Cigarette List"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Error: 13"));
}

} // namespace
} // namespace kx::pricelists
