/*
 * Tests the conversion of an old client's tables into a main database: cleaning UPCs, numbering
 * items, then copying items and customers across. The fixture builds an empty source and a target
 * in a temporary folder; its tests fill the source, close it and call the steps with the file
 * paths. Items need an order: stripUPC and numAssign fill number columns in the source, and
 * importInv then carries those numbers into the target. Customers need neither step. The refusal
 * tests catch the thrown Error, check its number, then look at the files, since a refused step
 * must leave them as they were. The last test works through the window instead and reads the
 * message boxes.
 */
#include "app/workstation_init.h"
#include "data/catalogue.h"
#include "db/db.h"
#include "maintenance/import_conversion.h"
#include "maintenance/ui/convertOldClient.h"
#include "platform/error.h"
#include "support/screenshots.h"
#include "support/test_world.h"

#include <QLineEdit>
#include <QPushButton>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kx::maintenance
{
namespace
{

using db::FieldType;

// An old client's tables in a source file, and a target of the main database's layout.
class ConversionTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Built from dir's path, so it must stay declared after dir: members are initialised in the
    // order of their declaration.
    ConversionFiles files = defaultConversionFiles(dir.path());

    // Runs before each test on a new fixture object, so no test sees rows another one left behind.
    void SetUp() override
    {
        // The folder has to exist before the databases are created in it; the link test below
        // later swaps this same folder for a link.
        QDir().mkpath(dir.path() + QStringLiteral("/tavistrel"));
        auto source = db::Database::createFile(files.source);
        auto text = [](const char* name) { return data::textField(name, 60); };
        auto typed = [](const char* name, FieldType t) { return data::typedField(name, t); };
        // UPC is text and UPC_Number a number: stripUPC fills the second from the first.
        // UPC_Number, Item_Number and Vendor_Item stay null in rows made by item(), so a value
        // found there later was written by a step.
        source->createTable({QStringLiteral("Inventory_Tavistrel"),
                             {text("ITEM"), text("UPC"), text("DESCRIP"), text("SIZE"), typed("PRICE", FieldType::Currency),
                              typed("PRICE2", FieldType::Currency), typed("PRICE3", FieldType::Currency),
                              typed("PRICE4", FieldType::Currency), typed("COST", FieldType::Currency),
                              typed("MINPRICE", FieldType::Currency), text("TAXCODE"), typed("RETAIL", FieldType::Currency),
                              typed("Item_Number", FieldType::Long), text("Vendor_Item"),
                              typed("UPC_Number", FieldType::BigInt), typed("Price_class", FieldType::Long)},
                             {}});
        std::vector<db::FieldDef> customer;
        for (const char* f : {"COMPANY", "CONTACT", "ADDRESS1", "ADDRESS2", "CITY", "STATE", "ZIP", "TERMS", "NEW_PHONE",
                              "NEW_FAX", "RE_TAX_NO", "PRICELEV", "CUST_ID", "BOOKEEPER", "TERR"})
            customer.push_back(text(f));
        // These columns are Long, so a customer number that is no number cannot be set up with
        // this table; the test for such numbers replaces it.
        for (const char* f : {"CUSTNO", "s_no", "DDAYS", "BILLTO"})
            customer.push_back(typed(f, FieldType::Long));
        customer.push_back(typed("LIMIT", FieldType::Currency));
        source->createTable({QStringLiteral("customer_tavistrel"), customer, {}});
        data::createDatabase(app::catalogue(), files.target, data::DbKind::Main);
    }

    // Adds one old item. The database is held only by a temporary, which is released at the end of
    // the statement, so the file is closed again before a step opens it. upc is a QVariant so that
    // a test can pass null as well as text. The blanks before the description are there for the
    // import to trim.
    void item(const QString& code, const QVariant& upc, const QString& tax = QStringLiteral("N"))
    {
        db::Database::openFile(files.source)
            ->insert(QStringLiteral("Inventory_Tavistrel"), {{QStringLiteral("ITEM"), code},
                                                             {QStringLiteral("UPC"), upc},
                                                             {QStringLiteral("DESCRIP"), QStringLiteral("  OLD ITEM ") + code},
                                                             {QStringLiteral("PRICE"), 2.5},
                                                             {QStringLiteral("TAXCODE"), tax}});
    }
    // Reads back the columns the two preparing steps write. The query has no ORDER BY, and the
    // tests that compare by position expect the rows in the order they were inserted.
    std::vector<db::Row> oldItems()
    {
        return db::Database::openFile(files.source)
            ->rows(QStringLiteral("SELECT ITEM, UPC_Number, Item_Number, Vendor_Item FROM Inventory_Tavistrel"));
    }
    // The table name goes into the SQL text as it stands, so pass fixed names.
    int count(const char* table)
    {
        return db::Database::openFile(files.target)
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)))
            .toInt();
    }
};

// The conversion folder exchanged for a link to another account's folder (or a private one of this
// account): every step is refused, and the databases there are neither read nor written, no lock
// file nor new database made there.
TEST_F(ConversionTest, AConversionFolderLinkedOutOfTheDataFolderIsRefused)
{
    // Added while the folder is still the real one; after the exchange the same path leads through
    // the link.
    item(QStringLiteral("AB1"), QStringLiteral("0-12345-67890-1"));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + QStringLiteral("/private");
    ASSERT_TRUE(QDir().rename(dir.path() + QStringLiteral("/tavistrel"), outside));
    ASSERT_TRUE(QFile::link(outside, dir.path() + QStringLiteral("/tavistrel")));
    // Takes name, size and time of change to the millisecond, hidden files included. A new lock
    // file would add an entry, and a write that keeps the size would still move the time.
    const auto listing = [&] {
        QStringList seen;
        for (const QFileInfo& f :
             QDir(outside).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            seen << f.fileName() + QLatin1Char(' ') + QString::number(f.size()) + QLatin1Char(' ') +
                        f.lastModified().toString(Qt::ISODateWithMs);
        return seen;
    };
    const QStringList before = listing();
    // The four conversion steps are given paths that pass through the link. The fifth calls
    // createFileIn directly, with dir as the folder the new file must stay in, so creation is
    // checked as well as opening. Returned counts are dropped by the void signature.
    const std::function<void()> steps[] = {
        [&] { stripUPC(files.source); },
        [&] { numAssign(files.source); },
        [&] { importCust(files.source, files.target); },
        [&] { importInv(files.source, files.target); },
        [&] { db::Database::createFileIn(dir.path(), dir.path() + QStringLiteral("/tavistrel/new.mdb")); },
    };
    // The try stands inside the loop, so a step that wrongly succeeds is reported and the
    // remaining steps still run.
    for (const auto& step : steps) {
        try {
            step();
            ADD_FAILURE() << "a step ran through the link";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFileName) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("leads out of the folder")))
                << e.description().toStdString();
        }
    }
    EXPECT_EQ(listing(), before);
}

TEST_F(ConversionTest, UpcsLoseTheirDashesAndCodesGetItemNumbers)
{
    // One item for each kind of input. AB1 has a dashed UPC and a code that is no number, 123 has
    // a UPC that is nothing but a dash and a numeric code, and XY has a null UPC.
    item(QStringLiteral("AB1"), QStringLiteral("0-12345-67890-1"));
    item(QStringLiteral("123"), QStringLiteral("-"));
    item(QStringLiteral("XY"), QVariant());
    EXPECT_EQ(stripUPC(files.source), 3);
    EXPECT_EQ(numAssign(files.source), 3);
    EXPECT_EQ(numAssign(files.source), 3); // the same numbers again
    const auto rows = oldItems();
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        qint64 upc;
        int number;
        // A numeric code becomes the item number itself, 123, and leaves Vendor_Item empty. Other
        // codes are given numbers from 900000 in steps of ten, so AB1 gets 900000 and XY gets
        // 900010, and the old code is kept in Vendor_Item.
        QVariant vendorItem;
    } expected[] = {{12345678901LL, 900000, QStringLiteral("AB1")}, {0, 123, QVariant()}, {0, 900010, QStringLiteral("XY")}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value(QStringLiteral("UPC_Number")).toLongLong(), expected[i].upc) << i;
        EXPECT_EQ(rows[i].value(QStringLiteral("Item_Number")).toInt(), expected[i].number) << i;
        // Compared as strings because a null value turns into an empty string, so the empty
        // expectation for item 123 matches a null column.
        EXPECT_EQ(rows[i].value(QStringLiteral("Vendor_Item")).toString(), expected[i].vendorItem.toString()) << i;
    }

    // Has to come after both preparing steps, since the target rows are found by the numbers these
    // assigned. Each item also brings one history row.
    EXPECT_EQ(importInv(files.source, files.target), 3);
    EXPECT_EQ(count("Inventory"), 3);
    EXPECT_EQ(count("Inventory_History"), 3);
    const auto ab1 = db::Database::openFile(files.target)
                         ->first(QStringLiteral("SELECT Description, Upc_Number, Vendor_ItemNumberAlpha, Price1 FROM "
                                                "Inventory WHERE Item_Number = 900000"));
    ASSERT_TRUE(ab1);
    EXPECT_EQ(ab1->value(QStringLiteral("Description")).toString(), QStringLiteral("OLD ITEM AB1"));
    // The leading zero is gone because the UPC passed through an integer column: 0-12345-67890-1
    // becomes 012345678901 and then 12345678901.
    EXPECT_EQ(ab1->value(QStringLiteral("Upc_Number")).toString(), QStringLiteral("12345678901"));
    EXPECT_EQ(ab1->value(QStringLiteral("Vendor_ItemNumberAlpha")).toString(), QStringLiteral("AB1"));
}

TEST_F(ConversionTest, InputThatCannotBeConvertedIsRefusedWithNothingChanged)
{
    // Without its dash this UPC is 12A4, which is no number. The second item's code is numeric and
    // claims 900000, the very number AB1 would be given, so numAssign meets a duplicate.
    item(QStringLiteral("AB1"), QStringLiteral("12A-4"));
    item(QStringLiteral("900000"), QStringLiteral("5"));
    for (const auto& [step, number] : std::vector<std::pair<std::function<int()>, int>>{
             {[&] { return stripUPC(files.source); }, err::TypeMismatch},
             {[&] { return numAssign(files.source); }, err::DuplicateKey}}) {
        try {
            step();
            ADD_FAILURE() << "not refused";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), number);
        }
    }
    // Null in both columns of both rows shows that no partial result stays behind, neither a UPC
    // already converted nor a number handed out before the clash.
    for (const db::Row& r : oldItems()) {
        EXPECT_TRUE(r.isNull(QStringLiteral("UPC_Number")));
        EXPECT_TRUE(r.isNull(QStringLiteral("Item_Number")));
    }
}

TEST_F(ConversionTest, CustomersComeWithTheirMemoAndTwelveHistoryRows)
{
    auto source = db::Database::openFile(files.source);
    // The name is longer than the 30 characters the target takes and has blanks around it, CUST_ID
    // differs from CUSTNO, TERR is blank, and columns such as ZIP are left null.
    source->insert(QStringLiteral("customer_tavistrel"),
                   {{QStringLiteral("CUSTNO"), 41},
                    {QStringLiteral("COMPANY"), QStringLiteral("  CORNER STORE OF A NAME FAR LONGER THAN THIRTY  ")},
                    {QStringLiteral("ADDRESS2"), QStringLiteral("Suite 4 ")},
                    {QStringLiteral("CUST_ID"), QStringLiteral("C-41")},
                    {QStringLiteral("PRICELEV"), QStringLiteral("3")},
                    {QStringLiteral("TERR"), QStringLiteral("  ")}});
    // Here CUST_ID says the same as CUSTNO and there is no second address line, so nothing is left
    // to note in the memo.
    source->insert(QStringLiteral("customer_tavistrel"),
                   {{QStringLiteral("CUSTNO"), 42}, {QStringLiteral("CUST_ID"), QStringLiteral("42")}});
    // Closes the source before importCust opens the file by its path.
    source.reset();
    EXPECT_EQ(importCust(files.source, files.target), 2);
    EXPECT_EQ(importCust(files.source, files.target), 2); // again, over its own rows
    EXPECT_EQ(count("Customer"), 2);
    // Two customers with twelve rows each. A second run that added to the first would give 48.
    EXPECT_EQ(count("Cust_Sales_History"), 24);
    auto target = db::Database::openFile(files.target);
    const auto c = target->first(QStringLiteral("SELECT C_Name, C_Memo, C_CigtLicenseNumber, C_Zip FROM Customer "
                                                "WHERE C_Number = 41"));
    ASSERT_TRUE(c);
    // Trimmed first and cut to 30 characters afterwards; cutting first would spend two of the 30
    // on the leading blanks.
    EXPECT_EQ(c->value(QStringLiteral("C_Name")).toString(), QStringLiteral("CORNER STORE OF A NAME FAR LON"));
    // The memo collects what has no column of its own, one CRLF-ended line for each. The blank
    // after "Suite 4" shows that this value is not trimmed.
    EXPECT_EQ(c->value(QStringLiteral("C_Memo")).toString(), QStringLiteral("Old Cust #: C-41\r\nAddress 2: Suite 4 \r\n"));
    EXPECT_EQ(c->value(QStringLiteral("C_CigtLicenseNumber")).toString(), QStringLiteral("PLevel: 3"));
    // A null ZIP arrives as the text 0, not as null.
    EXPECT_EQ(c->value(QStringLiteral("C_Zip")).toString(), QStringLiteral("0"));
    EXPECT_EQ(target->scalar(QStringLiteral("SELECT C_Memo FROM Customer WHERE C_Number = 42")).toString(), QString());
}

// An old customer whose number is missing or no number refuses the conversion of the customers: every
// such row is listed by its place and value, and the target keeps what it had, history rows included.
TEST_F(ConversionTest, ACustomerWithoutANumberRefusesTheCustomersWithNothingChanged)
{
    {
        // An old table as another system left it: the customer number a text column.
        auto source = db::Database::openFile(files.source);
        // The table from SetUp has a Long CUSTNO, which could not hold AB7, so it is replaced by
        // one with a text column.
        source->execute(QStringLiteral("DROP TABLE customer_tavistrel"));
        source->createTable(
            {QStringLiteral("customer_tavistrel"),
             {data::textField("CUSTNO", 20), data::textField("COMPANY", 60), data::textField("CUST_ID", 20)},
             {}});
        // Rows 1 and 4 are good, row 2 has no number and row 3 holds AB7. Finding both bad rows in
        // one message shows that the check goes on past the first.
        for (const QVariant& number : {QVariant(QStringLiteral("41")), QVariant(),
                                       QVariant(QStringLiteral("AB7")), QVariant(QStringLiteral("43"))})
            source->insert(
                QStringLiteral("customer_tavistrel"),
                {{QStringLiteral("CUSTNO"), number}, {QStringLiteral("COMPANY"), QStringLiteral("OLD")}});
        // Customer 5 and its history row stand for data already in the target. Both handles close
        // at the end of this block, before the import opens the files.
        auto target = db::Database::openFile(files.target);
        target->insert(QStringLiteral("Customer"),
                       {{QStringLiteral("C_Number"), 5}, {QStringLiteral("C_Name"), QStringLiteral("KEPT")}});
        target->insert(QStringLiteral("Cust_Sales_History"),
                       {{QStringLiteral("C_Number"), 5}, {QStringLiteral("Sales_Category"), 1}});
    }
    try {
        importCust(files.source, files.target);
        ADD_FAILURE() << "not refused";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
        // A missing number is listed by its place alone, while row 3 below also quotes the value
        // found.
        EXPECT_TRUE(e.description().contains(
            QStringLiteral("tavistrel.mdb, table customer_tavistrel, row 2, CUSTNO")))
            << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(
            QStringLiteral("tavistrel.mdb, table customer_tavistrel, row 3, CUSTNO \"AB7\"")))
            << e.description().toStdString();
        EXPECT_FALSE(e.description().contains(QStringLiteral("row 1,"))) << e.description().toStdString();
    }
    // One means that customer 5 was not removed and that the good rows 41 and 43 were not added.
    EXPECT_EQ(count("Customer"), 1);
    EXPECT_EQ(count("Cust_Sales_History"), 1);
}

TEST(ConversionWindow, NamesItsFilesInTheDataFolderAndRunsTheStepOnThoseTyped)
{
    test::TestWorld w;
    // Declared after w, whose session it is built on, so that it is destroyed first.
    convertOldClient window(*w.session);
    EXPECT_EQ(window.Text1->text(), w.dataFolder() + QStringLiteral("tavistrel/tavistrel.mdb"));
    EXPECT_EQ(window.Text2->text(), w.dataFolder() + QStringLiteral("tavistrel/kestrix.mdb"));
    test::saveShot(window, QStringLiteral("convertOldClient"));
    QTemporaryDir dir;
    // Names a file that does not exist in the fresh folder. An error box therefore shows that the
    // step took the typed path and that the window reported the failure instead of letting it
    // escape.
    window.Text1->setText(dir.filePath(QStringLiteral("missing.mdb")));
    // click() runs the connected handler before it returns, so the transcript can be read on the
    // next line.
    window.Command1->click();
    ASSERT_EQ(w.ui.transcript().size(), 1u);
    EXPECT_TRUE(w.ui.transcript()[0].title.startsWith(QStringLiteral("Error: ")));
}

} // namespace
} // namespace kx::maintenance
