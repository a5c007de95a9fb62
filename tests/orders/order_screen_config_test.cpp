/*
 * Checks how the order screen's configuration is put together from option texts, small files, the
 * Settings row and several tables. The first test feeds single parsers a text and looks at the
 * fields they fill. The others run the complete load on a prepared TestWorld: broken texts must
 * stop it with a numbered error, except for the service-charge schedule, which is reported and
 * switched off. The last test fills most sources at once and then loads again with changed ones to
 * show which source wins.
 */
#include "admin/receipt_lines.h"
#include "orders/order_screen_config.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>

namespace kx::orders
{
namespace
{

TEST(OrderScreenConfig, FileAndOptionTextsAreParsedByTheirLayouts)
{
    // Each call starts from a default configuration, so a field the text does not mention shows
    // its default and nothing from an earlier parse.
    const auto parsed = [](auto parse, const QString& text) {
        OrderScreenConfig c;
        parse(text, c);
        return c;
    };
    {
        // Two digits of category come first, then the item: "0145" puts item 45 in category 1.
        // Neither the entry for category 13, beyond the last index 12, nor "1A" leaves anything in
        // the array.
        const OrderScreenConfig c = parsed(parseTempItems, QStringLiteral("0145, 1345,1A\r\n"));
        std::array<std::int32_t, 13> expected{};
        expected[1] = 45;
        EXPECT_EQ(c.tempItemByCategory, expected);
    }
    {
        // Names and values are read in either case. The entry for host 05 clears only that slot,
        // since 1 and 4 stay true without being named, and an option with nothing after its equals
        // sign counts as off.
        const OrderScreenConfig c =
            parsed(parseRemoteOptions, QStringLiteral("allowfree=y,ALLOWNOCHARGE=Y,"
                                                      "hostoverride05=n,USESALESMAN="));
        EXPECT_TRUE(c.remote_allowFree);
        EXPECT_TRUE(c.remote_allowNoCharge);
        EXPECT_FALSE(c.remote_use_sman);
        EXPECT_FALSE(c.remoteHostOverride[5]);
        EXPECT_TRUE(c.remoteHostOverride[1]);
        EXPECT_TRUE(c.remoteHostOverride[4]);
        EXPECT_FALSE(parsed(parseRemoteOptions, QStringLiteral("ALLOWFREE=N")).remote_allowFree);
        EXPECT_FALSE(parsed(parseRemoteOptions, QStringLiteral("ALLOWNOCHARGE=N")).remote_allowNoCharge);
    }
    {
        // The number before the colon picks the copy, so entries may come in whatever order. The
        // bare "2:" does not keep the filled one from setting copy 2, blanks around the text are
        // dropped, and number 4 has no field to go to.
        const OrderScreenConfig c = parsed(parseCopyTexts, QStringLiteral("2:\r\n 2:COPY ,1:OFFICE,4:NO"));
        EXPECT_EQ(c.copyText1, QStringLiteral("OFFICE"));
        EXPECT_EQ(c.copyText2, QStringLiteral("COPY"));
        EXPECT_EQ(c.copyText3, QString());
        EXPECT_EQ(parsed(parseCopyTexts, QStringLiteral("2:")).copyText2, QString());
    }
    {
        // A tier is limit, amount and active mark, and the colon closes it: "250,5,1:" charges 5
        // at limit 250.
        const OrderScreenConfig two = parsed(parseServiceChargeTiers, QStringLiteral("250,5,1:500,3,1:"));
        EXPECT_EQ(two.serviceChargeLimit[0], Currency::fromDouble(250));
        EXPECT_EQ(two.serviceChargeAmount[0], Currency::fromDouble(5));
        EXPECT_EQ(two.serviceChargeActive[0], 1);
        EXPECT_EQ(two.serviceChargeLimit[1], Currency::fromDouble(500));
        EXPECT_EQ(two.serviceChargeAmount[1], Currency::fromDouble(3));
        EXPECT_EQ(two.serviceChargeLimit[2], Currency());
        // Without its closing colon the tier is not taken at all, and both limit and mark stay at
        // zero.
        const OrderScreenConfig none = parsed(parseServiceChargeTiers, QStringLiteral("100,5,1"));
        EXPECT_EQ(none.serviceChargeLimit[0], Currency());
        EXPECT_EQ(none.serviceChargeActive[0], 0);
        // Six tiers fit, at indexes 0 to 5. The seventh must be passed over without disturbing the
        // sixth.
        const OrderScreenConfig seven =
            parsed(parseServiceChargeTiers, QStringLiteral("1,1,1:2,2,1:3,3,1:4,4,1:5,5,1:6,6,1:7,7,1:"));
        EXPECT_EQ(seven.serviceChargeLimit[5], Currency::fromDouble(6));
    }
    // A period closes each category, so "3.7" lists only 3 while "3.7." lists 3 and 7. The values
    // 0 and 12 are the two ends of the array.
    const struct {
        QString text;
        std::vector<int> listed;
    } lists[] = {{QStringLiteral("2."), {2}},
                 {QStringLiteral("3.7"), {3}},
                 {QStringLiteral("3.7."), {3, 7}},
                 {QStringLiteral("0.12."), {0, 12}},
                 {QString(), {}}};
    for (const auto& l : lists) {
        std::array<std::int32_t, 13> got{}, expected{};
        for (int c : l.listed)
            expected[c] = 1;
        parseCategoryList(l.text, got);
        EXPECT_EQ(got, expected) << l.text.toStdString();
    }
    // The text reads like the first field of a comma-separated line: it stops at the first comma
    // unless it stands in quotes, and the quotes and the line end are dropped.
    EXPECT_EQ(parseMainMessage(QStringLiteral("Closed Monday, back Tuesday\r\n")),
              QStringLiteral("Closed Monday"));
    EXPECT_EQ(parseMainMessage(QStringLiteral("\"Closed Monday, back Tuesday\"\r\n")),
              QStringLiteral("Closed Monday, back Tuesday"));
    EXPECT_EQ(parseCashDrawer(QStringLiteral("FONTNAME=Control~DRAWTEXT=A\r\n")),
              std::pair(QStringLiteral("Control"), QStringLiteral("A")));
    // A text without the expected markers gives no drawer and raises nothing.
    EXPECT_EQ(parseCashDrawer(QStringLiteral("no drawer here")), std::nullopt);
}

TEST(OrderScreenConfig, ATextThatBreaksItsLayoutStopsTheLoad)
{
    // Each case spoils one source in a new world before the load, so the error can come only from
    // that source. The number tells a text that is no number from an index outside the array.
    const struct {
        const char* what;
        std::function<void(Settings&, test::TestWorld&)> set;
        int number;
    } cases[] = {
        {"empty category", [](Settings& s, auto&) { s.categoryLabelText = QStringLiteral("3.."); },
         err::TypeMismatch},
        {"category 13", [](Settings& s, auto&) { s.categoryLabelText = QStringLiteral("13."); },
         err::SubscriptOutOfRange},
        {"stax letters",
         [](Settings& s, auto&) {
             s.categorySalesTaxEnabled = true;
             // The entry is properly closed by its period, so it is the letter that raises the
             // mismatch.
             s.categorySalesTaxList = QStringLiteral("A.");
         },
         err::TypeMismatch},
        {"short drawer prefix",
         [](Settings& s, test::TestWorld& w) {
             // This text does have a tilde and DRAWTEXT, but its first part is shorter than
             // "FONTNAME=". Unlike the text with no markers above, it raises an error.
             s.workstationPricingOption = QStringLiteral("POS");
             w.touch(QStringLiteral("cashdrawer.inf"), QStringLiteral("FONT=X~DRAWTEXT=A"));
         },
         err::InvalidArgument},
        {"sales category 14",
         [](Settings&, test::TestWorld& w) {
             w.main().execute(QStringLiteral("INSERT INTO Sales_Categories (Sales_Category) VALUES (14)"));
         },
         err::SubscriptOutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestWorld w;
        c.set(w.session->settings, w);
        try {
            loadOrderScreenConfig(*w.session, w.root());
            // Reached only when the load returns normally; the configuration itself is of no
            // interest here.
            ADD_FAILURE() << "loaded";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
}

// A service-charge schedule with an empty or non-numeric place is told once, naming the option and its
// value; the screen still opens, without service charges.
TEST(OrderScreenConfig, AnUnreadableServiceChargeScheduleIsToldAndTurnsServiceChargesOff)
{
    // The bad place is in turn an empty amount, a limit in the second tier and an active mark. In
    // the second text the first tier is sound, yet its charge is dropped as well.
    for (const char* text : {"100,,1:", "250,5,1:abc,3,1:", "100,5,x:"}) {
        SCOPED_TRACE(text);
        test::TestWorld w;
        w.session->settings.serviceChargeSchedule = QString::fromLatin1(text);
        const OrderScreenConfig c = loadOrderScreenConfig(*w.session, w.root());
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("option 5123")));
        EXPECT_TRUE(shown[0].text.contains(QString::fromLatin1(text)));
        // The session's own setting is emptied too, so code that reads it after this load no
        // longer meets the bad text.
        EXPECT_TRUE(w.session->settings.serviceChargeSchedule.isEmpty());
        for (int t = 0; t < 6; ++t) EXPECT_EQ(c.serviceChargeActive[t], 0);
    }
}

TEST(OrderScreenConfig, LoadsTheSettingsRowFilesAndTables)
{
    test::TestWorld w;
    // A reference into the session: changes made through it further down reach the later loads as
    // well.
    Settings& s = w.session->settings;
    w.setOnlyRow(QStringLiteral("Settings"),
                 {{QStringLiteral("Pricing_Option"), QStringLiteral("LPA")},
                  {QStringLiteral("Invoice_FileName"), QStringLiteral("inv.rpt")},
                  {QStringLiteral("Picklist_FileName"), QStringLiteral("pick.rpt")},
                  {QStringLiteral("Invoice_Copies"), 2},
                  {QStringLiteral("Bundle_Flag"), -1},
                  {QStringLiteral("Text01"), QStringLiteral("01")},
                  {QStringLiteral("taxFreeGoods_County"), -1}});
    auto& m = w.main();
    m.execute(QStringLiteral("DELETE FROM NYS_SalesTax")); // the empty row a new database has
    m.execute(QStringLiteral("INSERT INTO NYS_SalesTax (Desc10, Tax10, Desc20, Tax20) VALUES "
                             "('NY 10', 0.85, 'NY 20', 1.7)"));
    m.execute(QStringLiteral("DELETE FROM Sales_Categories")); // the twelve a new database has
    m.execute(QStringLiteral("INSERT INTO Sales_Categories (Sales_Category, Category_Desc, Category_TaxRate) "
                             "VALUES (1, 'CIGARETTES', 0), (2, '  ', 0.07)"));
    // Only group 8 counts, and the leading digit of the title picks the slot. "3 Wide Format"
    // names slot 3, "Plain" has no digit to go by, and "4 Other" belongs to group 3, so slot 4
    // keeps its default text.
    m.execute(
        QStringLiteral("INSERT INTO report (Report_Name, Report_Title, Group_ID) VALUES "
                       "('a.rpt', '3 Wide Format', 8), ('b.rpt', 'Plain', 8), ('c.rpt', '4 Other', 3)"));
    for (const char* line : {"No returns ", "after 30 days.", "Thank you"})
        admin::addReceiptLine(m, QString::fromLatin1(line), false);
    admin::addReceiptLine(m, QStringLiteral("Top"), true);
    // With this on, the New York descriptions are still loaded but the rates stay at zero until a
    // New York pricing option is in force.
    s.nyRatesOnlyForNy = true;
    s.fixedInvoiceFormat = true;
    s.workstationInvoiceFormat = QStringLiteral("station.rpt");
    s.paymentsAllowed = true;
    s.defaultInvoiceDate = QDate(2026, 12, 18);
    // A folder of its own, passed as the second argument of the load, so the override file in it
    // is not found by the later loads from the root folder.
    const QString cwd = w.root() + QStringLiteral("cwd/");
    QDir().mkpath(cwd);
    // The file is empty; its name carries the choice. What stands between "InvoiceOverride_" and
    // ".inf" is the report, here special.rpt.
    QFile(cwd + QStringLiteral("InvoiceOverride_special.rpt.inf")).open(QIODevice::WriteOnly);
    w.touch(QStringLiteral("msg.txt"), QStringLiteral("Closed Friday, all day"));
    w.touch(QStringLiteral("cashdrawer.inf"), QStringLiteral("FONTNAME=Control~DRAWTEXT=A"));
    w.touch(QStringLiteral("ITEMDUPTEST.INF"));
    w.touch(QStringLiteral("invoice_copy_text.txt"), QStringLiteral("1:CUSTOMER COPY"));

    const OrderScreenConfig c = loadOrderScreenConfig(*w.session, cwd);
    EXPECT_EQ(c.pricingOption, QStringLiteral("POS"));
    EXPECT_EQ(c.pricingOption2, QStringLiteral("LPA"));
    // Three sources name an invoice report: the row says inv.rpt, the workstation station.rpt, and
    // the override file wins over both.
    EXPECT_EQ(c.invoiceReport, QStringLiteral("special.rpt"));
    EXPECT_EQ(c.pickReport, QStringLiteral("pick.rpt"));
    EXPECT_EQ(c.invoiceCopies, 2);
    EXPECT_FALSE(c.bundleFlag); // counter sales bundle nothing
    EXPECT_TRUE(c.allowCash);
    EXPECT_FALSE(c.addTaxCost);
    EXPECT_TRUE(c.addTaxPrice);
    EXPECT_TRUE(c.taxFreeCounty);
    EXPECT_FALSE(c.taxFreeState);
    EXPECT_EQ(c.MAIN_MESSAGE, QStringLiteral("Closed Friday"));
    EXPECT_EQ(c.cashDrawerFont, QStringLiteral("Control"));
    EXPECT_EQ(c.cashDrawerText, QStringLiteral("A"));
    EXPECT_TRUE(c.duplicateItemWarning);
    EXPECT_FALSE(c.categoryTaxEnabled);
    EXPECT_EQ(c.NYSDesc10, QStringLiteral("NY 10"));
    EXPECT_EQ(c.NYSRate10, Currency()); // New York rates only under a New York pricing option
    // Three stored lines give two texts. The first two are joined as they stand, so the blank at
    // the end of "No returns " keeps the words apart.
    EXPECT_EQ(c.disclaim1, QStringLiteral("No returns after 30 days."));
    EXPECT_EQ(c.disclaim2, QStringLiteral("Thank you"));
    EXPECT_EQ(c.categoryDescriptions[1], QStringLiteral("CIGARETTES"));
    // The description in the table is only blanks, which reads as MISC, while its rate of 0.07 is
    // still used.
    EXPECT_EQ(c.categoryDescriptions[2], QStringLiteral("MISC"));
    EXPECT_DOUBLE_EQ(c.categoryTaxRate[2], 0.07);
    EXPECT_EQ(c.invoiceFormatReports[3], QStringLiteral("Wide Format"));
    EXPECT_EQ(c.invoiceFormatReports[4], QStringLiteral("Format: 4"));
    EXPECT_FALSE(c.Delivery_Break_Points);
    EXPECT_TRUE(c.copyText);
    EXPECT_EQ(c.copyText1, QStringLiteral("CUSTOMER COPY"));
    EXPECT_EQ(c.invoiceDate, QDate(2026, 12, 18));
    EXPECT_TRUE(c.allowPayments);

    // Without override files the workstation decides; "CTL" reads as "OKL"; New York keeps its rates.
    w.setOnlyRow(QStringLiteral("Settings"), {{QStringLiteral("Pricing_Option"), QStringLiteral("CTL")}});
    // One row in this table is enough to turn Delivery_Break_Points on; the first load ran without
    // it.
    m.execute(QStringLiteral("INSERT INTO delivery_charge (Del_Level, Del_Amount) VALUES (100, 5)"));
    const OrderScreenConfig plain = loadOrderScreenConfig(*w.session, w.root());
    EXPECT_EQ(plain.pricingOption, QStringLiteral("OKL"));
    EXPECT_EQ(plain.invoiceReport, QStringLiteral("station.rpt"));
    EXPECT_EQ(plain.cashDrawerFont, QStringLiteral("NONE"));
    EXPECT_TRUE(plain.Delivery_Break_Points);
    // The workstation's option goes before the CTL in the row, and being a New York one it lets
    // the rate of 1.7 through.
    s.workstationPricingOption = QStringLiteral("NYC");
    EXPECT_EQ(loadOrderScreenConfig(*w.session, w.root()).NYSRate20, Currency::fromDouble(1.7));
}

} // namespace
} // namespace kx::orders
