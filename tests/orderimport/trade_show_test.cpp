/*
 * Runs the prebook and trade show features against a small in-memory-style test world: report
 * choices, the template editor, and turning typed quantities into prebooks. Dialogs are scripted,
 * so a test queues its answers before the call and afterwards compares the recorded messages by
 * position and count. ShowWorld supplies the show, vendors and items, and OrderWorld adds entries
 * and a separate work database on top. Orders flow from Trade_Show rows in the main database to
 * the work database, where quantities are typed, and back to the main database as
 * Inventory_Prebooks rows.
 */
#include "common/session_report.h"
#include "orderimport/prebook_reports.h"
#include "orderimport/trade_show.h"
#include "reportengine/report.h"
#include "db/row_values.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kx::orderimport
{

namespace rv = rowValue;
namespace
{

// Show 7 ("SPRING SHOW"), vendors 42 and 43, items COLA (11) and CHIPS (12) of vendor 42.
struct ShowWorld {
    test::TestWorld w;
    ShowWorld()
    {
        // The trailing blank in the description is deliberate test data: the list entry is
        // expected as "SPRING SHOW: 000007", without it.
        w.main().insert(
            QStringLiteral("Promotion_Definitions"),
            {{QStringLiteral("Promo_Number"), 7}, {QStringLiteral("Promo_Description"), "SPRING SHOW "}});
        test::addVendor(w.main(), 42, QStringLiteral("ACME"));
        test::addVendor(w.main(), 43, QStringLiteral("BETA"));
        for (const auto& [n, d] : {std::pair{11, "COLA"}, std::pair{12, "CHIPS"}})
            test::addItem(w.main(), n, QString::fromLatin1(d),
                          {{QStringLiteral("Primary_Vendor"), 42},
                           {QStringLiteral("Price_Class"), 1},
                           {QStringLiteral("Sales_Category"), 2}});
    }
    // Adds one Trade_Show row for show 7. The discount of 1.5 and the ship date of 1 September
    // 2025 are fixed here, and the order tests expect those same values in the prebooks, so change
    // them together.
    void entry(int vendor, int item, int option, double price = 0, const QString& message = {})
    {
        w.main().insert(QStringLiteral("Trade_Show"),
                        {{QStringLiteral("TradeShow_ID"), 7},
                         {QStringLiteral("TradeShow_Vendor"), vendor},
                         {QStringLiteral("TradeShow_Item_Number"), item},
                         {QStringLiteral("TradeShow_Option"), option},
                         {QStringLiteral("TradeShow_Price"), price},
                         {QStringLiteral("TradeShow_Discount"), 1.5},
                         {QStringLiteral("TradeShow_ShipDate"), QDate(2025, 9, 1)},
                         {QStringLiteral("TradeShow_Description"), message}});
    }
    // Counts rows over all vendors, so expected totals must include entries that a test adds for
    // vendor 43.
    int entries() { return rv::whole(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Trade_Show"))); }
};

TEST(PrebookReports, SelectionAndHeadingOfEachChoice)
{
    // A 0 for select or vendor leaves out that condition, and "AND" appears only when both are
    // present. For example, select 1 with vendor 42 joins two conditions, while select 0 with
    // vendor 42 gives the vendor condition alone. The strings are compared exactly, including the
    // missing blank in "=42".
    const struct {
        int select, sort, vendor;
        const char *file, *selection, *formula;
    } cases[] = {
        {0, 0, 0, "prebooks_I.rpt", "", "selectionText='Select: ALL  '"},
        {1, 1, 42, "prebooks_C.rpt",
         "{Inventory_Prebooks.order_number} = 0 AND {Inventory_Prebooks.vendor_number} =42",
         "selectionText='Select: PENDING PREBOOKS  '"},
        {0, 4, 42, "prebooks_salesman.rpt", "{Inventory_Prebooks.vendor_number} =42",
         "selectionText='Select: ALL  '"},
        {2, 2, 0, "prebooks_SD.rpt", "{Inventory_Prebooks.order_number} <> 0",
         "selectionText='Select: PROCESSED PREBOOKS  '"},
    };
    for (const auto& c : cases) {
        const ListReportRun run = prebookReportRun(c.select, c.sort, c.vendor);
        EXPECT_EQ(run.reportName, QString::fromLatin1(c.file));
        EXPECT_EQ(run.selection, QString::fromLatin1(c.selection));
        EXPECT_EQ(run.formula0, QString::fromLatin1(c.formula));
    }
    test::TestWorld w;
    test::addVendor(w.main(), 42, QStringLiteral(" ACME "));
    // The second argument is the width of the zero-padded vendor number, so 42 becomes "00042"
    // here. Reading the number back from an entry has to use the same width.
    EXPECT_EQ(vendorEntries(w.main(), 5), (QStringList{"All Vendors", "ACME : 00042"}));
    EXPECT_EQ(vendorOfEntry(QStringLiteral("ACME : 00042"), 5), 42);
}

TEST(PrebookReports, EveryDefinitionReadsItsRowsAndAMissingOneIsAPrintError)
{
    ShowWorld t;
    test::addCustomer(t.w.main(), 17, QStringLiteral("ALPHA"));
    // Of the two prebooks only this one can match the selection below, which asks for order number
    // 0 and vendor 42. The other has order number 1042, so a row count of 1 proves that the filter
    // was applied.
    test::addPrebook(t.w.main(), 17, 11, 2, {{QStringLiteral("Vendor_Number"), 42}});
    test::addPrebook(t.w.main(), 17, 12, 3, {{QStringLiteral("Order_Number"), 1042}});
    t.entry(42, 11, 0);
    // Goes through the five sort choices, each with its own report definition, so a definition
    // that cannot be loaded or names a wrong field shows up here.
    for (int sort = 0; sort < 5; ++sort) {
        const ListReportRun run = prebookReportRun(1, sort, 42);
        report::ReportControl control = common::reportControl(*t.w.session);
        // The file name is appended without a separator, so the data folder string has to end with
        // one.
        control.setReportFileName(t.w.dataFolder() + run.reportName);
        control.setFormula(0, run.formula0);
        control.setSelectionFormula(run.selection);
        const auto doc = control.prepare();
        EXPECT_EQ(doc->rowCount(), 1) << run.reportName.toStdString();
        // The heading travels as formula 0. Finding it in the page text shows that the definition
        // really prints the formula, not just that it accepts it.
        EXPECT_TRUE(
            doc->pageText(0).join(QLatin1Char('\n')).contains(QStringLiteral("Select: PENDING PREBOOKS")));
    }
    // Both the order form and the listing must find the single entry made for show 7.
    for (const bool form : {true, false}) {
        const ListReportRun run = tradeShowReportRun(form, 7, 0, {});
        report::ReportControl control = common::reportControl(*t.w.session);
        control.setReportFileName(t.w.dataFolder() + run.reportName);
        control.setSelectionFormula(run.selection);
        control.setFormula(0, run.formula0);
        EXPECT_EQ(control.prepare()->rowCount(), 1);
    }
    // Sort choice 1 uses this definition, so it may be removed only after the loop above has
    // prepared it.
    QFile::remove(t.w.dataFolder() + QStringLiteral("prebooks_C.rpt"));
    // A missing definition ends in a false result and one message to the user; no exception
    // reaches the caller.
    EXPECT_FALSE(printListReport(*t.w.session, prebookReportRun(0, 1, 0)));
    const auto shown = t.w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("An error occurred during printing."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Print Error: 20507"));
}

TEST(TradeShowTemplates, ReportsOfTheChoices)
{
    // A show or vendor of 0 means ALL in the heading and adds no condition to the selection. The
    // setting names the order form's file, and when it is empty the form falls back to
    // TradeShow_OrderForm.rpt.
    const struct {
        bool form;
        int show, vendor;
        const char *setting, *file, *selection, *formula;
    } cases[] = {
        {false, 0, 0, "", "TradeShow_Listing.rpt", "", "selectionText='Trade Show ID: ALL Vendor: ALL'"},
        {true, 7, 0, "SHOWFORM.rpt", "SHOWFORM.rpt", "{Trade_Show.TradeShow_ID} = 7",
         "selectionText='Trade Show ID: 7 Vendor: ALL'"},
        {true, 7, 42, "", "TradeShow_OrderForm.rpt",
         "{Trade_Show.TradeShow_ID} = 7 And {Trade_Show.TradeShow_Vendor} = 42",
         "selectionText='Trade Show ID: 7 Vendor: 42'"},
    };
    for (const auto& c : cases) {
        const ListReportRun run =
            tradeShowReportRun(c.form, c.show, c.vendor, QString::fromLatin1(c.setting));
        EXPECT_EQ(run.reportName, QString::fromLatin1(c.file));
        EXPECT_EQ(run.selection, QString::fromLatin1(c.selection));
        EXPECT_EQ(run.formula0, QString::fromLatin1(c.formula));
    }
}

TEST(TradeShowTemplates, ListsCarryTheirCodes)
{
    ShowWorld t;
    // The flag adds the "All Promotions / Trade Shows" entry. Without it two entries remain, the
    // prompt and the one show.
    EXPECT_EQ(tradeShowEntries(t.w.main(), true),
              (QStringList{"Select Promotion / Trade Show", "All Promotions / Trade Shows",
                           "SPRING SHOW: 000007"}));
    EXPECT_EQ(tradeShowEntries(t.w.main(), false).size(), 2);
    EXPECT_EQ(numberOfEntry(QStringLiteral("SPRING SHOW: 000007")), 7);
    // Vendor numbers are padded to six digits here, against five in the prebook list, so the width
    // has to be passed each time.
    EXPECT_EQ(vendorEntries(t.w.main(), 6).at(1), QStringLiteral("ACME : 000042"));
    // The option list's position maps to a code in hundreds: position 2 gives 200, and position 1
    // is stored as 100 in the next test.
    EXPECT_EQ(tradeShowOptionAt(2), 200);
}

TEST(TradeShowTemplates, AddSelectedAsksForAnExistingItem)
{
    // Yes overwrites; No then Yes adds a second; No and No writes nothing.
    const struct {
        // The replies given to the questions about the existing entry, in the order they are
        // asked.
        std::vector<Answer> answers;
        // The world starts with two entries. Overwriting reports 1 written and leaves 2, adding
        // another reports 1 and leaves 3, and declining both reports 0 and leaves 2.
        int written, entries;
    } cases[] = {{{Answer::Yes}, 1, 2}, {{Answer::No, Answer::Yes}, 1, 3}, {{Answer::No, Answer::No}, 0, 2}};
    for (const auto& c : cases) {
        // A new world for each case keeps the entry count and the message list from carrying over.
        ShowWorld t;
        t.entry(42, 11, 0);
        t.entry(43, 12, 0);
        // The boxes hold price, discount, ship date, description, group and option position, in
        // that order. The blank price and the padded description are there to show that they are
        // stored as 0 and as "10% OFF".
        const auto offer = verifyTradeShowOffer(t.w.ui, {" ", "", "09/15/2025", " 10% OFF ", "GRP", 1});
        // The result holds either a checked offer or the number of the box to return to, so the
        // type must be tested before std::get.
        ASSERT_TRUE(std::holds_alternative<TradeShowOffer>(offer));
        for (const Answer a : c.answers)
            t.w.ui.answer(a);
        // Answers the closing message with the count, which is shown even when nothing was
        // written. It has to be queued after the replies to the questions.
        t.w.ui.answer(Answer::Ok);
        EXPECT_EQ(addTradeShowItems(t.w.main(), t.w.ui, 7, 42, std::get<TradeShowOffer>(offer),
                                    {{11, "COLA"}}, QStringLiteral("CAP")),
                  c.written);
        EXPECT_EQ(t.entries(), c.entries);
        const auto shown = t.w.ui.messages();
        // One message for each question plus the closing count. The second question appears only
        // after a No to the first.
        ASSERT_EQ(shown.size(), c.answers.size() + 1);
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("A trade show entry is already set up for item: 11 / COLA\r\n\r\n"
                                 "Overwrite existing entry ?"));
        EXPECT_EQ(shown[0].title, QStringLiteral("Existing Trade Show Entry"));
        EXPECT_EQ(shown.back().text, QStringLiteral("CAP : Records added = %1").arg(c.written));
        if (c.answers.size() == 2) {
            EXPECT_EQ(shown[1].text,
                      QStringLiteral("Existing entry for item: 11 / COLA\r\n\r\nAdd as additional "
                                     "entry ?"));
        }
        // Nothing was written, so the newest row would be the old entry and the checks below would
        // not apply.
        if (c.written == 0) continue;
        // The highest entry ID picks the added row when the old one was kept. After an overwrite
        // there is just one row for vendor 42.
        const db::Row last = t.w.main()
                                 .rows(QStringLiteral("SELECT * FROM Trade_Show WHERE TradeShow_Vendor = 42 "
                                                      "ORDER BY TradeShow_Entry_ID DESC"))
                                 .at(0);
        EXPECT_EQ(rv::number(last, QStringLiteral("TradeShow_Price")), 0.0); // blank price
        EXPECT_EQ(rv::whole(last, QStringLiteral("TradeShow_Option")), 100);
        EXPECT_EQ(rv::text(last, QStringLiteral("TradeShow_Description")), QStringLiteral("10% OFF"));
        EXPECT_EQ(rv::text(last, QStringLiteral("TradeShow_ItemGroup")), QStringLiteral("GRP"));
        EXPECT_EQ(rv::date(last, QStringLiteral("TradeShow_ShipDate")), QDate(2025, 9, 15));
    }
    ShowWorld t; // the same item under another vendor is new
    t.entry(43, 12, 0);
    EXPECT_EQ(addTradeShowItems(t.w.main(), t.w.ui, 7, 42, {}, {{12, "CHIPS"}}, QStringLiteral("CAP")), 1);
    // The one message is the closing count: an entry for the same item under vendor 43 raises no
    // question for vendor 42.
    EXPECT_EQ(t.w.ui.messages().size(), 1u);
}

TEST(TradeShowTemplates, OfferFieldsAreCheckedFirst)
{
    test::TestWorld w;
    // Each row has one bad box. The focus numbers do not follow the order of the boxes: the ship
    // date is third in the braces but gives 0, while price gives 1 and discount gives 2.
    const struct {
        TradeShowOfferBoxes boxes;
        int focus;
        const char* text;
    } cases[] = {{{"1", "", "not a date", "", "", 0}, 0, "Invalid Ship Date"},
                 {{"1x", "", "09/15/2025", "", "", 0}, 1, "Price must be numeric or blank"},
                 {{"1", "y", "09/15/2025", "", "", 0}, 2, "Discount must be numeric or blank"}};
    for (const auto& c : cases) {
        // Empties the messages of the previous case, so that at(0) below is the message of this
        // one.
        w.ui.clear();
        const auto r = verifyTradeShowOffer(w.ui, c.boxes);
        // A rejected offer comes back as the int alternative, the focus number, instead of a
        // TradeShowOffer.
        ASSERT_TRUE(std::holds_alternative<int>(r));
        EXPECT_EQ(std::get<int>(r), c.focus);
        EXPECT_EQ(w.ui.messages().at(0).text, QString::fromLatin1(c.text));
        EXPECT_EQ(w.ui.messages().at(0).title, QStringLiteral("Trade Show"));
    }
}

TEST(TradeShowTemplates, ItemQueryAndGridEdits)
{
    ShowWorld t;
    // The apostrophe in the name tests that filter text is matched as data and does not end a
    // string inside the query. This item also has no primary vendor set, unlike the other two.
    test::addItem(t.w.main(), 13, QStringLiteral("O'HENRY BAR"),
                  {{QStringLiteral("Price_Class"), 3}, {QStringLiteral("Sales_Category"), 5}});
    // An empty filter sets no condition and lists all three items.
    EXPECT_EQ(tradeShowItems(t.w.main(), {}).size(), 3u);
    TradeShowItemFilter f;
    f.description = QStringLiteral("O'H");
    ASSERT_EQ(tradeShowItems(t.w.main(), f).size(), 1u);
    // Resets the filter, since otherwise the description "O'H" would still apply and item 12 would
    // not be found.
    f = {};
    f.vendor = 42;
    // The item box is free text, so the blanks around the number must not prevent a match.
    f.item = QStringLiteral(" 12 ");
    EXPECT_EQ(tradeShowItems(t.w.main(), f).size(), 1u);
    t.entry(42, 11, 0);
    // Cell edits and deletion address a row by its entry ID, which is read back here because the
    // insert did not set it.
    const QVariant key =
        tradeShowTemplate(t.w.main(), 7, 0).at(0).value(QStringLiteral("TradeShow_Entry_ID"));
    saveTradeShowCell(t.w.main(), key, QStringLiteral("TradeShow_Price"), 2.5);
    // Reads through the other filter, any show with vendor 42, so the new price is seen in the
    // stored row and not in a copy held by the test.
    EXPECT_EQ(rv::number(tradeShowTemplate(t.w.main(), 0, 42).at(0), QStringLiteral("TradeShow_Price")), 2.5);
    deleteTradeShowEntry(t.w.main(), key);
    EXPECT_EQ(t.entries(), 0);
    // An entry written without a ship date ships on the day it was made.
    t.w.main().insert(QStringLiteral("Trade_Show"), {{QStringLiteral("TradeShow_Item_Number"), 12}});
    // With both filters 0 the row is listed even though it was inserted without a show or vendor.
    EXPECT_EQ(rv::date(tradeShowTemplate(t.w.main(), 0, 0).at(0), QStringLiteral("TradeShow_ShipDate")),
              QDate::currentDate());
}

// Adds a COLA entry with option 300 and a CHIPS entry with option 100, a difference that decides
// whether a "U" quantity is accepted. As a member of the derived struct, the work database is
// destroyed before the session in the base that it was opened from.
struct OrderWorld : ShowWorld {
    std::unique_ptr<db::Database> work;
    OrderWorld()
    {
        // The message is longer than the 28 characters a prebook keeps, so the result must be cut
        // to "A SHOW MESSAGE LONGER THAN T".
        entry(42, 11, 300, 9.99, QStringLiteral("A SHOW MESSAGE LONGER THAN TWENTY-EIGHT"));
        entry(42, 12, 100, 4.5);
        work = openTradeShowWork(*w.session);
        // The entries must already be in the main database at this point, because this call fills
        // the work database from them for show 7 and any vendor.
        loadTradeShowWork(w.main(), *work, 7, 0);
    }
    // Enters a quantity as the user would, as raw text, so that input such as "5u" is judged later
    // by the order processing. The row is found by item number but updated by entry ID. An item
    // without a row changes nothing and raises no error.
    void type(int item, const QString& text)
    {
        for (const db::Row& r : tradeShowWorkRows(*work, 3))
            if (rv::whole(r, QStringLiteral("TradeShow_Item_Number")) == item)
                setTradeShowQuantity(*work, r.value(QStringLiteral("TradeShow_Entry_ID")), text);
    }
};

TEST(TradeShowOrders, QuantitiesBecomePrebooks)
{
    // "5u" gives quantity 5 with code "U" for COLA, but for CHIPS the "U" is dropped with a notice
    // and 5 is kept. A lone "U" leaves no quantity and the item is skipped; for CHIPS that takes
    // two notices. An empty text is skipped silently, while "0" counts as a quantity and adds a
    // prebook of 0. A value of -1 marks an item that gets no prebook, so it is never compared.
    const struct {
        const char *cola, *chips;
        std::vector<const char*> notices;
        int added;
        double colaQty;
        const char* colaCode;
        double chipsQty;
    } cases[] = {
        {"5u", "5u", {"Item: CHIPS  - Broken Unit Pricing ('U') Not Allowed"}, 2, 5, "U", 5},
        {"U", "0", {"Item: COLA  - Invalid quantity (Item will be skipped)"}, 1, -1, "", 0},
        {"",
         "U",
         {"Item: CHIPS  - Broken Unit Pricing ('U') Not Allowed",
          "Item: CHIPS  - Invalid quantity (Item will be skipped)"},
         0,
         -1,
         "",
         -1},
    };
    for (const auto& c : cases) {
        OrderWorld t;
        t.type(11, QString::fromLatin1(c.cola));
        t.type(12, QString::fromLatin1(c.chips));
        ShowOrder o;
        o.customerName = QStringLiteral("ALPHA");
        o.caption = QStringLiteral("SPRING SHOW: 000007  |  All Vendors");
        o.promptAtOrder = false;
        // Replies to the confirmation, the one question asked in this run. The notices that follow
        // have no reply queued.
        t.w.ui.answer(Answer::Yes);
        EXPECT_EQ(processTradeShowOrders(t.w.main(), *t.work, t.w.ui, 17, o), c.added);
        const auto shown = t.w.ui.messages();
        // The confirmation, the notices and the closing count make up the total. With two notices
        // that is four messages, so an extra or missing one fails here before the indexing below.
        ASSERT_EQ(shown.size(), c.notices.size() + 2);
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("Add Trade Show pre-book for selected customer. Are you sure ?"));
        for (std::size_t i = 0; i < c.notices.size(); ++i)
            EXPECT_EQ(shown[i + 1].text, QString::fromLatin1(c.notices[i]));
        EXPECT_EQ(shown.back().text,
                  QStringLiteral("SPRING SHOW: 000007  |  All Vendors\r\nCustomer: 17 ALPHA\r\n\r\n"
                                 "Prebooks Added = %1")
                      .arg(c.added));
        // When no prebook was added the body does not run, and the returned count above is what
        // proves that case.
        for (const db::Row& r : t.w.main().rows(QStringLiteral("SELECT * FROM Inventory_Prebooks"))) {
            const bool cola = rv::whole(r, QStringLiteral("Item_Number")) == 11;
            EXPECT_EQ(rv::number(r, QStringLiteral("PB_Qty")), cola ? c.colaQty : c.chipsQty);
            // The code is stored in upper case although "u" was typed, and CHIPS has an empty code
            // even when its "U" was typed.
            EXPECT_EQ(rv::text(r, QStringLiteral("PB_DeliveryCode")),
                      cola ? QString::fromLatin1(c.colaCode) : "");
            EXPECT_EQ(rv::whole(r, QStringLiteral("Promotion_Number")), 7);
            EXPECT_EQ(rv::whole(r, QStringLiteral("Vendor_Number")), 42);
            // Option, price and discount are carried over unchanged from the show entry, so these
            // numbers repeat the ones set up in OrderWorld and entry().
            EXPECT_EQ(rv::whole(r, QStringLiteral("PB_Option")), cola ? 300 : 100);
            EXPECT_EQ(rv::number(r, QStringLiteral("PB_Price")), cola ? 9.99 : 4.5);
            EXPECT_EQ(rv::number(r, QStringLiteral("PB_Discount")), 1.5);
            EXPECT_EQ(rv::text(r, QStringLiteral("PB_Message")),
                      cola ? QStringLiteral("A SHOW MESSAGE LONGER THAN T") : QString());
            // No override was requested, so the ship date of the show entry is kept.
            EXPECT_EQ(rv::date(r, QStringLiteral("PB_Ship_Date")), QDate(2025, 9, 1));
            // The prompt flag was switched off in the order above. The flag for a new order was
            // not touched, so its true value comes from the default.
            EXPECT_FALSE(rv::flag(r, QStringLiteral("PB_PromptAtOrder")));
            EXPECT_TRUE(rv::flag(r, QStringLiteral("PB_AddAsNewOrder")));
        }
    }
}

TEST(TradeShowOrders, ChecksBeforeTheQuestion)
{
    OrderWorld t;
    ShowOrder o;
    o.overrideShipDate = true;
    // The override date is checked only as text, so an impossible date has to be caught before
    // anything is written. A valid customer is passed, which leaves the date as the reason for the
    // refusal.
    o.overrideDate = QStringLiteral("99/99");
    EXPECT_FALSE(processTradeShowOrders(t.w.main(), *t.work, t.w.ui, 17, o));
    o.overrideDate = QStringLiteral("10/01/2025");
    // With the date now valid, the missing customer is what stops the run.
    EXPECT_FALSE(processTradeShowOrders(t.w.main(), *t.work, t.w.ui, std::nullopt, o));
    t.type(11, QStringLiteral("3"));
    // The reply is queued only now because the two refused calls end before the confirmation is
    // asked.
    t.w.ui.answer(Answer::Yes);
    EXPECT_EQ(processTradeShowOrders(t.w.main(), *t.work, t.w.ui, 17, o), 1);
    const auto shown = t.w.ui.messages();
    // The first two messages belong to the refused calls, which shows that neither of them asked
    // for confirmation first.
    EXPECT_EQ(shown[0].text, QStringLiteral("Invalid Override Ship Date."));
    EXPECT_EQ(shown[1].text, QStringLiteral("No customer selected."));
    EXPECT_EQ(shown[1].title, QStringLiteral("Invalid Entry"));
    // The override of 1 October replaces the entry's own date of 1 September.
    EXPECT_EQ(rv::date(t.w.main().rows(QStringLiteral("SELECT PB_Ship_Date FROM Inventory_Prebooks")).at(0),
                       QStringLiteral("PB_Ship_Date")),
              QDate(2025, 10, 1));
    // Empties the work copy only. The main database still has its entries, so the refusal below
    // shows that processing reads the work database.
    t.work->execute(QStringLiteral("DELETE FROM Trade_Show"));
    EXPECT_FALSE(processTradeShowOrders(t.w.main(), *t.work, t.w.ui, 17, o));
    // The messages are fetched again because the list taken above was filled before this last
    // call.
    EXPECT_EQ(t.w.ui.messages().back().text, QStringLiteral("No selections."));
}

} // namespace
} // namespace kx::orderimport
