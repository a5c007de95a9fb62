/*
 * Follows a week's sales on their way into the INFOMETRICS file: single fields first, then the
 * work tables, the written file and the window that starts a run. InfoWorld owns the database and
 * the session, and its goldenWeek loads the data that the expected counts, names and bytes are
 * based on, so a change there moves the expectations of several tests. The extraction test calls
 * fillWorkTables directly, the file tests go through run, and the window tests work the boxes and
 * buttons through InfoWindow. A run asks the user to confirm the week, so the answer has to be
 * queued before the call or click that starts it.
 */
#include "common/dialog_test.h"
#include "manufacturers/extraction.h"
#include "manufacturers/infometrics_file.h"
#include "manufacturers/infometrics_run.h"
#include "manufacturers/ui/Tracking_Razezezu_INFOMETRICS.h"
#include "platform/error.h"
#include "platform/files.h"
#include "session/session.h"
#include "support/builders.h"
#include "support/file_bytes.h"
#include "support/test_world.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace kx::manufacturers
{
namespace
{

using common::click;
using kx::test::withFields;

const QDate kEnd{2013, 1, 19}; // a Saturday; the week starts Sunday 01/13/2013
// Handed to a run as today's date, two days after the week ended, so that a run of a past week
// doesn't depend on the day the tests are run.
const QDate kRunDay{2013, 1, 21};

// Counts columns from 1 with both ends included, as a record layout does, while mid counts from 0:
// columns 3 to 12 become mid(2, 10).
QString column(const QString& line, int first, int last)
{
    return line.mid(first - 1, last - first + 1);
}

// The week of the golden file: three active NACS items (one a shipper with a promotion), two left out,
// three stores (with a salesperson, without one, without a phone), receipts and an open order.
struct InfoWorld {
    kx::test::TestWorld w;
    // Goes up with each sale, so that no two sales share an invoice unless the caller passes a
    // number of its own.
    int nextInvoice = 7001;

    db::Database& db() { return w.main(); }
    // The session's own settings, not a copy: a change takes effect for whatever is run with that
    // session afterwards.
    Settings& settings() { return w.session->settings; }

    // Writes the sender's details as rows under ID 3, told apart by the number in front of the
    // description. Without the warehouse row the file's name and its first record have to do
    // without that number.
    void distributor(bool withWarehouse = true)
    {
        const std::pair<const char*, const char*> rows[] = {
            {"01. Name", "NORTHERN LIGHTS WHOLESALE DISTRIBUTORS X"},
            {"02. Street Address", "12 Dock Road"},
            {"03. City", "Albany"},
            {"04. State", "NY"},
            {"05. Zip Code", "12205-1234"},
            {"06. Contact", "Ann Moreau"},
            {"07. Phone Number", "(518) 555-0142"},
            {"08. Email Address", "orders@harbor.example"},
            {"09. Fax", "518-555-0143"},
            {"10. Warehouse ID", "1234"},
            {"11. Other", "ignored"}};
        for (const auto& [description, value] : rows) {
            // Only the description "10. Warehouse ID" begins with these two characters, so exactly
            // one row is skipped.
            if (!withWarehouse && QByteArray(description).startsWith("10")) continue;
            db().insert(QStringLiteral("Distributor_Other"), {{QStringLiteral("ID"), 3},
                                                              {QStringLiteral("Description"), description},
                                                              {QStringLiteral("Value"), value}});
        }
        // Another family's row with the same code is not read.
        db().insert(QStringLiteral("Distributor_Other"), {{QStringLiteral("ID"), 2},
                                                          {QStringLiteral("Description"), "10. Other"},
                                                          {QStringLiteral("Value"), "9999"}});
    }
    // Starts from an active item with a NACS code, no promotion code and a pack of 1, which
    // qualifies for the file. Fields in more replace these, which is how a test makes an item that
    // is left out.
    void item(int number, const char* description, const db::Row& more)
    {
        kx::test::addItem(db(), number, QString::fromLatin1(description),
                          withFields({{QStringLiteral("Project_Identifier"), QStringLiteral("FL")},
                                      {QStringLiteral("NACS"), QStringLiteral("070102")},
                                      {QStringLiteral("NACS_Unit"), QStringLiteral("E")},
                                      {QStringLiteral("Cig_Promo_Code"), 0},
                                      {QStringLiteral("I_Inactive"), 0},
                                      {QStringLiteral("Pack"), 1}},
                                     more));
    }
    // The customer, price and invoice are defaults that more may override or add to, for example
    // with a delivery code for a sale in units.
    void sale(int customer, int item, double quantity, double price, const QDate& date,
              const db::Row& more = {})
    {
        kx::test::addTrackedSale(db(), item, quantity, date,
                                 withFields({{QStringLiteral("C_Number"), customer},
                                             {QStringLiteral("Price"), price},
                                             {QStringLiteral("Invoice_Number"), nextInvoice++}},
                                            more));
    }
    // The code decides whether a receipt counts: the expected totals take in "P" but not "M".
    void receipt(int item, double units, double cost, const char* code, const QDate& date)
    {
        db().insert(QStringLiteral("Receiving_Updated"), {{QStringLiteral("Item_Number"), item},
                                                          {QStringLiteral("Units_Received"), units},
                                                          {QStringLiteral("PO_Unit_Cost"), cost},
                                                          {QStringLiteral("Receiving_Code"), code},
                                                          {QStringLiteral("Date_Received"), date}});
    }
    // Orders are entered in packs but reported in units, with the cost per unit: 3 packs of 24 at
    // 1.25 are 72 units and 90.00. The line number is fixed at 1, so a second line of one order
    // can't be added this way.
    void openOrder(int po, int item, double packs, int pack, double cost)
    {
        db().insert(QStringLiteral("PO_Detail"), {{QStringLiteral("PO_Number"), po},
                                                  {QStringLiteral("Line_Number"), 1},
                                                  {QStringLiteral("Item_Number"), item},
                                                  {QStringLiteral("Quantity_Ordered"), packs},
                                                  {QStringLiteral("Pack"), pack},
                                                  {QStringLiteral("Cost"), cost}});
    }

    // Loads one example of each situation the file has to deal with: returns, missing details,
    // items that don't qualify, and dates just outside the week. The golden file depends on these
    // exact values.
    void goldenWeek()
    {
        distributor();
        kx::test::addVendor(db(), 5, QStringLiteral("Cola Bottling Co"));
        kx::test::addVendor(db(), 6, QStringLiteral("Mint House"));
        // The ordinary item. Its stock of 30 is the base for the route stock test, where 4 more
        // make 34.
        item(4711, "Cola 12oz",
             {{QStringLiteral("Upc_Number"), QStringLiteral("012345678905")},
              {QStringLiteral("CaseUPC"), QStringLiteral("0")},
              {QStringLiteral("Size"), QStringLiteral("12OZ")},
              {QStringLiteral("Pack"), 24},
              {QStringLiteral("Inventory_Onhand"), 30},
              {QStringLiteral("Primary_Vendor"), 5}});
        // Collects the exceptions: negative stock, which is reported as 0, a vendor number that is
        // not among the two added above, a shipper's size and a promotion code. A NACS code of
        // zeros still counts as a code, so the item stays in.
        item(4712, "Chips Shipper",
             {{QStringLiteral("Upc_Number"), QStringLiteral("12345678901")},
              {QStringLiteral("CaseUPC"), QStringLiteral("10012345678902")},
              {QStringLiteral("MSA_Description"), QStringLiteral("CHIPS SHIPPER MSA")},
              {QStringLiteral("NACS"), QStringLiteral("000000")},
              {QStringLiteral("NACS_Unit"), QStringLiteral("U")},
              {QStringLiteral("Size"), QStringLiteral("Shipper*")},
              {QStringLiteral("Cig_Promo_Code"), 2},
              {QStringLiteral("Inventory_Onhand"), -5},
              {QStringLiteral("Primary_Vendor"), 99}});
        // The pack of 12 is what turns its sale in units into packs, and the letters in the NACS
        // code check that it is handled as text.
        item(4713, "Mints",
             {{QStringLiteral("Upc_Number"), QStringLiteral("123")},
              {QStringLiteral("CaseUPC"), QStringLiteral("0")},
              {QStringLiteral("NACS"), QStringLiteral("07ABCD")},
              {QStringLiteral("Pack"), 12},
              {QStringLiteral("Inventory_Onhand"), 7},
              {QStringLiteral("Primary_Vendor"), 6}});
        // This item and the next are both sold on the week's last day, so their absence from the
        // results comes from the inactive mark and the empty NACS code.
        item(4714, "Inactive Gum", {{QStringLiteral("I_Inactive"), -1}});
        item(4715, "No Code Candy", {{QStringLiteral("NACS"), QString()}});
        db().insert(QStringLiteral("Inventory_Promotion"),
                    {{QStringLiteral("Item_Number"), 4712},
                     {QStringLiteral("Promotion"), QStringLiteral("Buy two get one")},
                     {QStringLiteral("MSA_Promotion_Code"), QStringLiteral("PROMO42")}});
        // Promotion code 0: its row is not written.
        db().insert(QStringLiteral("Inventory_Promotion"),
                    {{QStringLiteral("Item_Number"), 4713},
                     {QStringLiteral("Promotion"), QStringLiteral("Mint deal")},
                     {QStringLiteral("MSA_Promotion_Code"), QStringLiteral("M1")}});

        kx::test::nameSalesperson(db(), 7, QStringLiteral("Pat Rivers"));
        // The complete customer: a nine-digit zip with its dash, a second name and a salesperson
        // who has a name.
        kx::test::addCustomer(db(), 101, QStringLiteral("Corner Store"),
                              {{QStringLiteral("C_Address"), QStringLiteral("1 Main St")},
                               {QStringLiteral("C_CoName"), QStringLiteral("Rear Door")},
                               {QStringLiteral("C_City"), QStringLiteral("Troy")},
                               {QStringLiteral("C_State"), QStringLiteral("NY")},
                               {QStringLiteral("C_Zip"), QStringLiteral("12345-6789")},
                               {QStringLiteral("C_Phone"), QStringLiteral("518-555-0100")},
                               {QStringLiteral("C_Salesman"), 7}});
        // Salesperson 0 stands for a store without one, and the zip has only five digits.
        kx::test::addCustomer(db(), 102, QStringLiteral("Lake Market"),
                              {{QStringLiteral("C_Address"), QStringLiteral("2 Lake Rd")},
                               {QStringLiteral("C_City"), QStringLiteral("Delmar")},
                               {QStringLiteral("C_State"), QStringLiteral("NY")},
                               {QStringLiteral("C_Zip"), QStringLiteral("12345")},
                               {QStringLiteral("C_Phone"), QStringLiteral("518-555-0200")},
                               {QStringLiteral("C_Salesman"), 0}});
        // The zip is an empty text and the phone is null, so both forms of a missing value go
        // through the run.
        kx::test::addCustomer(db(), 103, QStringLiteral("Hill Deli"),
                              {{QStringLiteral("C_Address"), QStringLiteral("3 Hill Ave")},
                               {QStringLiteral("C_City"), QStringLiteral("Colonie")},
                               {QStringLiteral("C_State"), QStringLiteral("NY")},
                               {QStringLiteral("C_Zip"), QString()},
                               {QStringLiteral("C_Phone"), QVariant()}});

        // The first day of the week, six days before the end, with a negative quantity: returns
        // are reported with their sign.
        sale(101, 4711, -2, 1.25, kEnd.addDays(-6));
        sale(101, 4711, 3, 1.25, kEnd);
        // 24 units at 0.50 with a pack of 12 become 2 packs at 6.00; the total of 12.00 is
        // unchanged.
        sale(102, 4713, 24, 0.50, kEnd.addDays(-4), {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
        // A fractional quantity, and the one sale in this week that carries a promotion number.
        sale(103, 4712, 12.5, 1.00, kEnd.addDays(-2), {{QStringLiteral("Promo_Number"), 4712}});
        sale(101, 4711, 50, 1.00, kEnd.addDays(1));  // the day after
        sale(101, 4711, 50, 1.00, kEnd.addDays(-7)); // the day before
        sale(101, 4714, 1, 1.00, kEnd);
        sale(101, 4715, 1, 1.00, kEnd);

        // The single receipt that counts: 10 units at 0.75, or 7.50. The three after it differ
        // from it in one condition or another.
        receipt(4713, 10, 0.75, "P", kEnd.addDays(-1));
        receipt(4713, 5, 0.75, "M", kEnd.addDays(-1)); // not a purchase receipt
        receipt(4713, 8, 0.75, "P", kEnd.addDays(-7)); // before the week
        receipt(4713, 0, 0.75, "P", kEnd);             // no units
        openOrder(900, 4713, 3, 24, 1.25);
        openOrder(901, 4713, 0, 24, 1.25); // nothing ordered
    }

    // Dates left out of the request are filled in with the golden week's, so a test names only the
    // options it is about. The confirmation is queued first, because the run asks for it before it
    // returns.
    InfometricsOutcome run(InfometricsRequest r = {})
    {
        if (!r.endDate.isValid()) r.endDate = kEnd;
        if (!r.today.isValid()) r.today = kRunDay;
        w.ui.answer(Answer::Ok); // the week
        return runInfometrics(*w.session, r, {}, {});
    }
    std::vector<kx::test::ScriptedInteraction::Shown> messages() const { return w.ui.messages(); }
    QStringList fileLines(const QString& path)
    {
        // The text ends with a line break, so splitting "a\r\nb\r\n" gives a third, empty part. It
        // is dropped to make the number of entries equal the number of records.
        QStringList out = files::readTextAsNamed(path).split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        return out;
    }
};

TEST(InfometricsFields, EachCodeKeepsItsWidthAndRefusesANumberThatDoesNotFit)
{
    // "A" trims and aligns to the right, "AL" to the left, cutting what is too long. "Z" drops the
    // dash and fills with zeros on the right, so 12345 becomes 123450000. "N" fills on the left
    // behind the sign, so -5 in four columns is -005. A number may lose leading zeros, as
    // -00012.50 does in eight columns, but not digits that count: 123456 in five columns is
    // refused.
    const struct {
        QVariant value;
        int width;
        const char* code;
        const char* expected; // nullptr: refused
    } fields[] = {
        {QStringLiteral(" abc "), 6, "A", "   abc"},
        {QStringLiteral("abcdefgh"), 6, "AL", "abcdef"},
        {QVariant(), 4, "AL", "    "},
        {QStringLiteral("12345-6789"), 9, "Z", "123456789"},
        {QStringLiteral("12345"), 9, "Z", "123450000"},
        {QVariant(), 9, "Z", "000000000"},
        {QStringLiteral("24"), 5, "N", "00024"},
        {QStringLiteral("-5"), 4, "N", "-005"},
        {QVariant(), 3, "N", "000"},
        {QStringLiteral("123456"), 5, "N", nullptr},
        {QStringLiteral("-00012.50"), 8, "N-", "-0012.50"},
        // A control character is a blank: the record keeps its columns on one line.
        {QStringLiteral("LINE\nFEED"), 10, "AL", "LINE FEED "},
        {QStringLiteral("A\tB\r\n") + QChar(0) + QStringLiteral("C"), 8, "A", " A B   C"},
    };
    for (const auto& f : fields) {
        // The first argument is the record's two-letter type, which opens its text; that is why
        // the comparison below starts at position 2.
        InfometricsRecord rec(QStringLiteral("XX"), QStringLiteral("item 1"));
        if (!f.expected) {
            EXPECT_THROW(rec.appendField(f.value, f.width, QString::fromLatin1(f.code), "F"), Error);
            continue;
        }
        rec.appendField(f.value, f.width, QString::fromLatin1(f.code), "F");
        EXPECT_EQ(rec.str().mid(2), QString::fromLatin1(f.expected)) << f.code << " " << f.expected;
    }
    // The mask gives the digits and decimals, and a minus sign takes the place of a leading zero:
    // -2 in "00000.00" is -0002.00. Rounding goes away from zero, so -12.345 ends in 12.35. 999999
    // still fits six digits and 1000000 does not; -12345 would need nine characters where eight
    // are allowed.
    const struct {
        double value;
        const char* mask;
        int width;
        const char* code;
        const char* expected;
    } masked[] = {
        {-2, "00000.00", 8, "N-", "-0002.00"},
        {3.75, "0000000.00", 10, "N-", "0000003.75"},
        {-5, "0000000000", 10, "AL", "-000000005"},
        {15.5, "000000000.00", 12, "A", "000000015.50"},
        {-12.345, "000000000.00", 12, "A", "-00000012.35"},
        {999999, "000000", 6, "A", "999999"},
        {1000000, "000000", 6, "A", nullptr},
        {-12345, "00000.00", 8, "N-", nullptr},
    };
    for (const auto& m : masked) {
        InfometricsRecord rec(QStringLiteral("CT"), QString());
        // One call shared by both branches, so that the refused and the accepted values are
        // written in exactly the same way.
        const auto append = [&] {
            rec.appendMasked(m.value, QString::fromLatin1(m.mask), m.width, QString::fromLatin1(m.code),
                             "CT_TtlPD");
        };
        if (!m.expected) {
            // The message has to name the record, the field and the value as formatted, since that
            // is what a user needs to find the item at fault.
            try {
                append();
                ADD_FAILURE() << m.value << " was written";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), err::Overflow);
                EXPECT_TRUE(e.description().contains(QStringLiteral("CT record")));
                EXPECT_TRUE(e.description().contains(QStringLiteral("CT_TtlPD")));
                // Picks the expected value by the length of the mask: six characters is the row
                // with 1000000, the other refused row is -12345. A further refused row would need
                // a choice of its own here.
                EXPECT_TRUE(e.description().contains(QString::fromLatin1(m.mask).size() == 6
                                                         ? QStringLiteral("1000000")
                                                         : QStringLiteral("-12345.00")));
            }
            continue;
        }
        append();
        EXPECT_EQ(rec.str().mid(2), QString::fromLatin1(m.expected)) << m.value;
    }
}

TEST(InfometricsExtraction, FillsTheWorkTablesWithTheWeeksNacsSalesAndEveryActiveNacsItem)
{
    InfoWorld world;
    world.goldenWeek();
    // In stock but not sold in the week, so it adds an item record and no sales line.
    world.item(4716, "Unsold Soda", {{QStringLiteral("Inventory_Onhand"), 2}});
    // A pack of 0 can't be used as a divisor. Its sale of 5 units therefore stays 5 at 0.10 and is
    // listed in noPackLines, so that someone can be told.
    world.item(4717, "Unit Candy", {{QStringLiteral("Pack"), 0}});
    world.sale(103, 4717, 5, 0.10, kEnd, {{QStringLiteral("Delivery_Code"), QStringLiteral("U")}});
    ExtractionRequest r;
    r.endDate = kEnd;
    r.startDate = kEnd.addDays(-3); // the week is seven days whatever the start shows
    const ExtractionResult result = fillWorkTables(world.db(), ExtractionChoices::infometrics(), r, {});
    // Two lines of 4711 and one each of 4712, 4713 and 4717. The sales of the inactive item, of
    // the item without a code and of the days outside the week are not counted.
    EXPECT_EQ(result.reportableLines, 5);
    EXPECT_EQ(result.outlets, 3);
    EXPECT_EQ(result.itemRecords, 5); // 4711, 4712, 4713, 4716, 4717: sold or not
    ASSERT_EQ(result.noPackLines.size(), 1u);
    EXPECT_EQ(result.noPackLines[0].item, 4717);

    // Asks the database again on each call, so it shows the tables as the latest run left them.
    const auto line = [&](int item, const char* extra = "") {
        return world.db().rows(
            QStringLiteral("SELECT SKU_Number, Quantity_Shipped, Price FROM PMExtractTable "
                           "WHERE Item_Number = :i %1 ORDER BY Line_ID")
                .arg(QString::fromLatin1(extra)),
            {{QStringLiteral(":i"), item}});
    };
    // The unit line of 24 at 0.50 in packs of 12: 2.00 at 6.00; without a pack it stays as sold.
    EXPECT_DOUBLE_EQ(line(4713)[0].value(QStringLiteral("Quantity_Shipped")).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(line(4713)[0].value(QStringLiteral("Price")).toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(line(4717)[0].value(QStringLiteral("Quantity_Shipped")).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(line(4717)[0].value(QStringLiteral("Price")).toDouble(), 0.10);
    // Both lines of 4711 are kept; the promotion number stays in the SKU.
    EXPECT_EQ(line(4711).size(), 2u);
    EXPECT_EQ(line(4711)[0].value(QStringLiteral("SKU_Number")).toString(), QStringLiteral("000000004711"));
    // The item's promotion code puts its number in both halves, whereas its item record is found
    // below under the plain number.
    EXPECT_EQ(line(4712)[0].value(QStringLiteral("SKU_Number")).toString(), QStringLiteral("004712004712"));

    // Pads the item's number with zeros to twelve digits, the form item records use: 4713 becomes
    // 000000004713.
    const auto uir = [&](int item) {
        return world.db()
            .rows(QStringLiteral("SELECT * FROM PMUirTable WHERE SKU_Number = :s"),
                  {{QStringLiteral(":s"), QStringLiteral("%1").arg(item, 12, 10, QLatin1Char('0'))}})
            .at(0);
    };
    EXPECT_DOUBLE_EQ(uir(4712).value(QStringLiteral("Inventory")).toDouble(), 0.0); // on hand -5
    EXPECT_EQ(uir(4712).value(QStringLiteral("Promo_Code")).toString(), QStringLiteral("2"));
    // Fourteen digits are still exact in a double, which holds whole numbers up to 2^53, about 9 x
    // 10^15.
    EXPECT_DOUBLE_EQ(uir(4712).value(QStringLiteral("CaseUPC")).toDouble(), 10012345678902.0);
    EXPECT_EQ(uir(4711).value(QStringLiteral("Pack")).toString(), QStringLiteral("0024"));
    const db::Row mints = uir(4713);
    // 10 units from the one receipt that qualifies, at 0.75 each.
    EXPECT_DOUBLE_EQ(mints.value(QStringLiteral("Recd_Units")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(mints.value(QStringLiteral("Recd_Dollars")).toDouble(), 7.50);
    // 3 packs of 24 on order, at 1.25 a unit; the order with nothing on it adds nothing.
    EXPECT_DOUBLE_EQ(mints.value(QStringLiteral("OnOrder_Units")).toDouble(), 72.0);
    EXPECT_DOUBLE_EQ(mints.value(QStringLiteral("OnOrder_Dollars")).toDouble(), 90.0);
    EXPECT_EQ(mints.value(QStringLiteral("NACS")).toString(), QStringLiteral("07ABCD"));
    EXPECT_EQ(
        world.db().scalar(QStringLiteral("SELECT C_Phone FROM PMRoiTable WHERE C_Number = 101")).toString(),
        QStringLiteral("518-555-0100"));
    // Stays empty even though the week has a sale of a shipper with a promotion: this extraction
    // does not split items into contents.
    EXPECT_EQ(world.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PMPromoTotal")).toInt(), 0);

    // Route stock is added into the work table; the item's counted stock is left alone.
    world.settings().routeInventoryEnabled = true;
    world.db().insert(QStringLiteral("Inventory_Salesman"), {{QStringLiteral("Item_Number"), 4711},
                                                             {QStringLiteral("S_Number"), 7},
                                                             {QStringLiteral("OnHand"), 4}});
    // Sets a count that matches no other figure here, so a run that wrote to the item would be
    // noticed.
    world.db().execute(
        QStringLiteral("UPDATE Inventory SET Inventory_Counted = 99 WHERE Item_Number = 4711"));
    r.routeStock = true;
    // Filling the tables a second time replaces the first result, so the stock is 30 on hand plus
    // 4 on the route and not a sum over both runs.
    fillWorkTables(world.db(), ExtractionChoices::infometrics(), r, {});
    EXPECT_DOUBLE_EQ(uir(4711).value(QStringLiteral("Inventory")).toDouble(), 34.0);
    EXPECT_EQ(world.db()
                  .scalar(QStringLiteral("SELECT Inventory_Counted FROM Inventory WHERE Item_Number = 4711"))
                  .toInt(),
              99);
}

TEST(InfometricsFile, TheGoldenWeekIsWrittenByteForByte)
{
    InfoWorld world;
    world.goldenWeek();
    const InfometricsOutcome outcome = world.run();
    ASSERT_EQ(outcome.end, InfometricsEnd::Written);
    // The warehouse number, an underscore and the ending date; the short name checked below is the
    // date part alone.
    const QString path = world.w.dataFolder() + QStringLiteral("1234_20130119.TXT");
    EXPECT_EQ(outcome.file.fileName, path);
    EXPECT_EQ(outcome.file.shortFileName, QStringLiteral("20130119.TXT"));
    // The macro is joined to the name as adjacent string literals, so it has to be defined as a
    // quoted folder that ends with a separator.
    QFile golden(QStringLiteral(KX_MANUFACTURERS_GOLDEN "1234_20130119.TXT"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Bytes are compared, not text, so the line ends, the padding and the character encoding all
    // have to match.
    EXPECT_EQ(kx::test::fileBytes(path), golden.readAll());
    EXPECT_EQ(
        infometricsSummary(outcome.file.counts),
        (std::array<QString, 5>{QStringLiteral("Total PD Records: 3"), QStringLiteral("Total IT Records: 3"),
                                QStringLiteral("Total CD Records: 1"), QStringLiteral("Total SD Records: 3"),
                                QStringLiteral("Total ST Records: 4")}));
    const auto shown = world.messages();
    // The question about the week is the one message of a successful run.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, QStringLiteral("Date Range To Process"));
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Processing  INFOMETRICS  data for the week: ")));
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("January 13, 2013 thru ")));
}

TEST(InfometricsFile, NameFolderAndMarksFollowTheOptions)
{
    // Between them the three rows cover a missing warehouse number, a folder from the settings,
    // the test mark and the resubmission mark.
    const struct {
        bool warehouse;
        const char* path; // infometricsPath below the world's root
        bool test;
        bool resubmit;
        const char* name;
    } cases[] = {{true, "", false, true, "1234_20130119.TXT"},
                 {false, "", false, false, "_20130119.TXT"},
                 {true, "info/", true, false, "TEST_1234_20130119.TXT"}};
    for (const auto& c : cases) {
        InfoWorld world;
        world.goldenWeek();
        // goldenWeek has already written the sender's rows with a warehouse number; they have to
        // go first, or the second case would still find it.
        world.db().execute(QStringLiteral("DELETE FROM Distributor_Other"));
        world.distributor(c.warehouse);
        QString folder = world.w.dataFolder();
        // An empty path leaves the setting alone, and the file is then expected in the data
        // folder.
        if (*c.path) {
            // The name is appended to the folder as it stands, so the path in the table ends with
            // a slash.
            folder = world.w.root() + QString::fromLatin1(c.path);
            QDir().mkpath(folder);
            world.settings().infometricsPath = folder;
        }
        InfometricsRequest r;
        r.testData = c.test;
        r.resubmit = c.resubmit;
        const auto outcome = world.run(r);
        ASSERT_EQ(outcome.end, InfometricsEnd::Written) << c.name;
        EXPECT_EQ(outcome.file.fileName, folder + QString::fromLatin1(c.name));
        const QStringList lines = world.fileLines(outcome.file.fileName);
        // Column 267 of the first record holds "R" for a resubmission and "N" otherwise.
        EXPECT_EQ(column(lines[0], 267, 267), c.resubmit ? QStringLiteral("R") : QStringLiteral("N"));
        // The number is padded to ten columns. Without one they are blank, so the columns after
        // them keep their place.
        EXPECT_EQ(column(lines[0], 3, 12),
                  c.warehouse ? QStringLiteral("1234      ") : QString(10, QLatin1Char(' ')));
    }
}

TEST(InfometricsFile, AnEmptyWeekOrAnOverflowLeavesNoFile)
{
    InfoWorld empty;
    empty.distributor();
    // An item that qualifies but has no sale: item records alone are not enough to write a file.
    empty.item(4711, "Cola", {});
    const auto none = empty.run();
    EXPECT_EQ(none.end, InfometricsEnd::NoData);
    // The question about the week comes first, then the message that nothing was found.
    ASSERT_EQ(empty.messages().size(), 2u);
    EXPECT_EQ(empty.messages()[1].title, QStringLiteral("No Records Found"));
    EXPECT_TRUE(empty.messages()[1].text.startsWith(QStringLiteral("No  INFOMETRICS data was found")));
    EXPECT_FALSE(QFile::exists(empty.w.dataFolder() + QStringLiteral("1234_20130119.TXT")));

    InfoWorld big;
    big.goldenWeek();
    // Six digits don't fit the field for the pack. The failure comes from a value in the middle of
    // an otherwise good week, with other records before and after it.
    big.db().execute(QStringLiteral("UPDATE Inventory SET Pack = 123456 WHERE Item_Number = 4713"));
    const auto failed = big.run();
    EXPECT_EQ(failed.end, InfometricsEnd::Failed);
    ASSERT_EQ(big.messages().size(), 2u);
    EXPECT_EQ(big.messages()[1].title, QStringLiteral("ERROR: 6"));
    // The message leads to the spot: the record's type, the item's number, the field and the value
    // that did not fit.
    EXPECT_TRUE(big.messages()[1].text.contains(QStringLiteral("PD record of item 4713")));
    EXPECT_TRUE(big.messages()[1].text.contains(QStringLiteral("P_CnsmrUnt 123456")));
    // A half-written file must not stay behind, since it could be mistaken for a finished one.
    EXPECT_FALSE(QFile::exists(big.w.dataFolder() + QStringLiteral("1234_20130119.TXT")));
}

struct InfoWindow : InfoWorld {
    // Setting the text by program does not move the focus, so the event for leaving the box is
    // sent by hand. sendEvent delivers it before returning; the window has reacted by the time the
    // next line runs.
    void type(QLineEdit* box, const char* text)
    {
        box->setText(QString::fromLatin1(text));
        QFocusEvent left(QEvent::FocusOut);
        QApplication::sendEvent(box, &left);
    }
};

TEST(InfometricsWindow, OpensOnTodaysWeekWithExitAsDefault)
{
    InfoWindow world;
    // Set before the window is built, because the window shows the path as soon as it opens.
    world.settings().infometricsPath = QStringLiteral("/srv/info/");
    Tracking_Razezezu_INFOMETRICS window(*world.w.session);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Manufacturer Report - INFOMETRICS"));
    EXPECT_EQ(window.Text3->text(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(window.Text2->text(), QDate::currentDate().addDays(-6).toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_FALSE(window.Text2->isEnabled());
    EXPECT_FALSE(window.Text3->isEnabled());
    EXPECT_EQ(window.Label8->text(), QStringLiteral("OUTPUT PATH: /srv/info/"));
    EXPECT_TRUE(window.Label8->isVisible());
    for (QWidget* hidden : std::initializer_list<QWidget*>{window.Label4, window.Label5, window.Label6,
                                                           window.Frame1, window.Frame5})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(window.Frame5->title(), QStringLiteral("REPORT SUMMARY "));
    EXPECT_TRUE(window.Command2->isDefault());
    // Both menu entries are switches: the first trigger shows the label, the second hides it
    // again.
    for (auto [entry, label] :
         {std::pair{window.mnuOverWrite, window.Label4}, std::pair{window.mnuTestData, window.Label6}}) {
        entry->trigger();
        EXPECT_TRUE(label->isVisible());
        entry->trigger();
        EXPECT_FALSE(label->isVisible());
    }
    common::snapshot(window, QStringLiteral("Tracking_Razezezu_INFOMETRICS"));
    // The key goes to the window itself, which shows that Escape closes it whichever box has the
    // focus.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST(InfometricsWindow, TheWeekFollowsTheEndingDateAndOkChecksItFirst)
{
    InfoWindow world;
    Tracking_Razezezu_INFOMETRICS window(*world.w.session);
    window.show();
    click(window.Command3);
    // Leaving the box with a new ending date moves the start to six days before it, 01/14.
    world.type(window.Text3, "01/20/2013");
    EXPECT_EQ(window.Text2->text(), QStringLiteral("01/14/2013"));

    // Plain setText, without leaving the box, so the bad date is still there when the button is
    // pressed.
    window.Text3->setText(QStringLiteral("13/45/2013"));
    click(window.Command4);
    // The start is made invalid too. That the message speaks of the ending date proves which of
    // the two is checked first.
    window.Text2->setText(QStringLiteral("nothing"));
    const auto before = world.messages().size();
    click(window.Command1);
    const auto shown = world.messages();
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back().text, QStringLiteral("Please enter a valid ending date."));
    EXPECT_EQ(shown.back().title, QStringLiteral("Invalid Date"));
}

TEST(InfometricsWindow, ARunTakesSevenDaysAndShowsTheCounts)
{
    InfoWindow world;
    world.goldenWeek();
    Tracking_Razezezu_INFOMETRICS window(*world.w.session);
    window.show();
    // The two marks are read back from the file at the end: this one as "R" in column 267, the
    // other as "TEST_" in the name.
    window.mnuOverWrite->trigger();
    window.mnuTestData->trigger();
    click(window.Command3);
    world.type(window.Text3, "01/19/2013");
    click(window.Command4);
    world.type(window.Text2, "01/16/2013"); // three days back: the run still takes seven
    world.w.ui.answer(Answer::Ok);
    click(window.Command1);
    ASSERT_EQ(window.lastRun().end, InfometricsEnd::Written);
    // The start typed is January 16, but the run goes back to the 13th, six days before the end.
    EXPECT_EQ(window.lastRun().startDate, QDate(2013, 1, 13));
    EXPECT_TRUE(world.messages().back().text.contains(QStringLiteral("January 13, 2013 thru ")));
    EXPECT_TRUE(window.Frame5->isVisible());
    EXPECT_FALSE(window.Frame1->isVisible());
    // The labels follow the order of the summary, PD at index 0 and ST at index 4.
    EXPECT_EQ(window.Label22[0]->text(), QStringLiteral("Total PD Records: 3"));
    EXPECT_EQ(window.Label22[4]->text(), QStringLiteral("Total ST Records: 4"));
    EXPECT_TRUE(window.Label23->isVisible());
    common::snapshot(window, QStringLiteral("Tracking_Razezezu_INFOMETRICS_summary"));
    const QStringList lines =
        world.fileLines(world.w.dataFolder() + QStringLiteral("TEST_1234_20130119.TXT"));
    EXPECT_EQ(column(lines[0], 267, 267), QStringLiteral("R"));

    // A cancelled run hides the summary of the last.
    world.w.ui.answer(Answer::Cancel);
    // Same window and same dates as before, so the hidden summary can only come from the cancelled
    // answer.
    click(window.Command1);
    EXPECT_EQ(window.lastRun().end, InfometricsEnd::Cancelled);
    EXPECT_FALSE(window.Frame5->isVisible());
}

TEST(InfometricsWindow, TheTobaccoExtractionFillsTheWorkTablesAndWritesNoFile)
{
    InfoWindow world;
    kx::test::addCustomer(world.db(), 1, QStringLiteral("Corner Store"));
    // Item 102 has 12345 sticks, too many for a field of four characters, but neither stock nor
    // sales. It must be left out; if it were reported, the run would fail.
    for (auto [number, sticks] : {std::pair{101, 200}, std::pair{102, 12345}}) {
        kx::test::addItem(world.db(), number, QStringLiteral("Cigarettes %1").arg(number),
                          {{QStringLiteral("Project_Identifier"), QStringLiteral("PM")},
                           {QStringLiteral("Cig_Sticks"), sticks},
                           {QStringLiteral("Inventory_Onhand"), number == 101 ? 10 : 0},
                           {QStringLiteral("Pack"), 1},
                           {QStringLiteral("Cig_Promo_Code"), 0}});
    }
    // Dated today because the window opens on the week that ends today and the dates are not
    // changed here.
    world.sale(1, 101, 3, 60.00, QDate::currentDate());
    Tracking_Razezezu_INFOMETRICS window(*world.w.session);
    window.show();
    world.w.ui.answer(Answer::Ok);
    // Serves only to show that the summary came up as a pmLast. It is not read through afterwards,
    // since the dialog may be gone by then.
    common::pmLast* summary = nullptr;
    // The handler has to be in place before the menu entry is triggered. The cast gives null for
    // any other dialog, and the assertion below then fails.
    world.w.ui.onDialog([&](QObject& d) {
        summary = qobject_cast<common::pmLast*>(&d);
        return 0;
    });
    QAction* entry = window.findChild<QAction*>(QStringLiteral("mnuTobaccoPM"));
    ASSERT_TRUE(entry);
    entry->trigger();
    ASSERT_TRUE(summary);
    const db::Row rec = world.db()
                            .rows(QStringLiteral("SELECT Sticks, Cig_Sticks FROM PMUirTable "
                                                 "WHERE SKU_Number = '000000000101'"))
                            .at(0);
    EXPECT_EQ(rec.value(QStringLiteral("Sticks")).toString(), QStringLiteral("0200"));
    // This extraction writes the padded text in Sticks and leaves the Cig_Sticks column of the
    // work table empty.
    EXPECT_TRUE(rec.value(QStringLiteral("Cig_Sticks")).isNull());
    EXPECT_EQ(world.db().scalar(QStringLiteral("SELECT COUNT(*) FROM PMUirTable")).toInt(), 1);
    // Neither kind of output file may appear in the data folder: this menu entry stops at the work
    // tables.
    EXPECT_TRUE(
        QDir(world.w.dataFolder()).entryList({QStringLiteral("*.TXT"), QStringLiteral("*.TOB")}).isEmpty());
}

} // namespace
} // namespace kx::manufacturers
