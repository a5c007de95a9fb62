#include "common/ui/displayWarnings.h"
#include "platform/files.h"
#include "po_fixture.h"
#include "purchasing/po_import.h"
#include "purchasing/po_lines.h"
#include "purchasing/ui/frmPOEntry.h"
#include "purchasing/ui/processPO.h"
#include "support/removal_after_read.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kx
{
namespace
{

using namespace purchasing;

QString field(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}

// A broker header record: broker code, reference, MMDDYY date and a text.
QString aRecord(const char* broker, const char* reference, const char* date = "030524")
{
    return QStringLiteral("A") + field(QLatin1String(broker), 6) + field(QLatin1String(reference), 10) +
           QLatin1String(date) + field(QStringLiteral("NOTE"), 10);
}

// A broker item record: UPC, description, vendor item number, cost digits, unit and quantity.
QString bRecord(const char* upc, const char* description, const char* vendorItem, const char* cost,
                const char* quantity = "    4")
{
    return QStringLiteral("B") + field(QLatin1String(upc), 11) + field(QLatin1String(description), 25) +
           field(QLatin1String(vendorItem), 6) + QLatin1String(cost) + QStringLiteral("CS") +
           QStringLiteral("000001") + QLatin1String(quantity);
}

// Vendor 12 (broker "ACME") and 34 (broker "BAKER"); items 100 (vendor item "V100", case count 12)
// and 200 (UPC 4444444444); 12's cross-reference "X9" names item 999, which does not exist.
struct ImportWorld : test::POWorld {
    ImportWorld()
    {
        test::addVendor(main(), 34, QStringLiteral("BAKER BROS"),
                        {{QStringLiteral("V_Broker"), QStringLiteral("BAKER")}});
        test::addItem(main(), 100, QStringLiteral("COLA"),
                      {{QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("V100")},
                       {QStringLiteral("CaseCount"), 12}});
        test::addItem(main(), 200, QStringLiteral("CHIPS"),
                      {{QStringLiteral("Upc_Number"), QStringLiteral("4444444444")}});
        main().insert(QStringLiteral("Inventory_Xref"),
                      {{QStringLiteral("Item_Number"), 999},
                       {QStringLiteral("Vendor"), 12},
                       {QStringLiteral("Vendor_Item"), QStringLiteral("X9")}});
        QDir().mkpath(folder());
        session->settings.poImportPath = folder();
    }
    QString folder() const { return root() + QStringLiteral("import/"); }
    QString put(const char* name, const QStringList& lines)
    {
        files::writeLinesAsNamed(folder() + QLatin1String(name), lines);
        return folder() + QLatin1String(name);
    }
    std::vector<db::Row> lines()
    {
        return main().rows(QStringLiteral("SELECT * FROM PO_Detail ORDER BY PO_Number, Line_Number"));
    }
};

TEST(POImport, BrokerHeadersOfKnownVendorsMakeOnePOEachAndAnUnknownOneTakesNoItems)
{
    ImportWorld w;
    const QString path =
        w.put("broker.txt",
              {aRecord("ACME", "INV1"), bRecord("", "COLA", "V100", "001250"),
               bRecord("", "GHOST", "X9", "000099"), QStringLiteral("C whatever"), aRecord("NOBODY", "INV2"),
               bRecord("4444444444", "CHIPS", "", "000500"), aRecord("BAKER", "INV3", "123199"),
               bRecord("4444444444", "CHIPS", "", "000099", "   12")});
    QString warnings;
    EXPECT_EQ(processPOData(*w.session, path, [&](const QString& t) { warnings = t; }), 2);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Vendor NOBODY not found. Could not create PO."));
    EXPECT_EQ(shown[0].title, QStringLiteral("PO Import"));
    EXPECT_EQ(shown[1].text, QStringLiteral("2 POs were created"));
    EXPECT_EQ(warnings, QStringLiteral("ACME INV1 03/05/24 NOTE      \r\nX9 GHOST  - Item Not Found\r\n"
                                       "NOBODY INV2 03/05/24 NOTE      \r\nBAKER INV3 12/31/99 NOTE      "));

    EXPECT_EQ(w.header(1235)->value(QStringLiteral("Invoice_Number")).toString(), QStringLiteral("INV1"));
    EXPECT_EQ(w.header(1235)->value(QStringLiteral("Invoice_Date")).toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(w.header(1236)->value(QStringLiteral("Primary_Vendor")).toInt(), 34);
    EXPECT_EQ(w.header(1236)->value(QStringLiteral("Invoice_Date")).toString(), QStringLiteral("1999-12-31"));
    const auto lines = w.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value(QStringLiteral("Item_Number")).toInt(), 100);
    EXPECT_DOUBLE_EQ(lines[0].value(QStringLiteral("Cost")).toDouble(), 12.50);
    EXPECT_EQ(lines[0].value(QStringLiteral("Size")).toString(), QStringLiteral("CS"));
    EXPECT_EQ(lines[0].value(QStringLiteral("Pack")).toInt(), 1);
    EXPECT_EQ(lines[0].value(QStringLiteral("Quantity_Ordered")).toDouble(), 4);
    EXPECT_EQ(lines[1].value(QStringLiteral("PO_Number")).toInt(), 1236);
    EXPECT_EQ(lines[1].value(QStringLiteral("Line_Number")).toInt(), 1);
    EXPECT_DOUBLE_EQ(lines[1].value(QStringLiteral("Cost")).toDouble(), 0.99);
    EXPECT_EQ(lines[1].value(QStringLiteral("Quantity_Ordered")).toDouble(), 12);
}

TEST(POImport, ABrokerFileThatFailsHalfwayLeavesNoPO)
{
    ImportWorld w;
    const QString path = w.put("broker.txt", {aRecord("ACME", "INV1"), bRecord("", "COLA", "V100", "001250"),
                                              aRecord("BAKER", "INV3")});
    // The second PO cannot be written: the first goes with it.
    test::failWrites(w.main(), QStringLiteral("PO_Header"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Primary_Vendor = 34"));
    EXPECT_THROW(processPOData(*w.session, path, {}), Error);
    EXPECT_EQ(w.count("PO_Header"), 0);
    EXPECT_EQ(w.count("PO_Detail"), 0);
}

TEST(POImport, ADamagedBrokerFileMakesNoPOAndSaysWhy)
{
    const struct {
        QStringList lines;
        const char* text;
    } cases[] = {
        {{aRecord("ACME", "INV1"), bRecord("", "COLA", "V100", "001250", "99999999999999999999")},
         "broker.txt, line 2, Quantity \"99999999999999999999\": the field takes at most 99,999,999 either "
         "way."},
        // Text past the other data of columns 63 to 76.
        {{aRecord("ACME", "INV1"),
          bRecord("", "COLA", "V100", "001250") + QStringLiteral("00012CS 123456 X")},
         "broker.txt, line 2: The item record runs past its 76 columns. The file is damaged. Nothing was "
         "imported."},
        {{aRecord("ACME", "INV1"), bRecord("", "COLA", "V100", "001250") + QChar(0)},
         "broker.txt, line 2: the file holds a NUL character, so it is damaged. Nothing was imported."},
        {{QStringLiteral("C whatever"), QString()},
         "broker.txt holds nothing to import. Nothing was imported."},
        // A field that does not read is named with its line, never a bare type mismatch.
        {{aRecord("ACME", "INV1", "139999"), bRecord("", "COLA", "V100", "001250")},
         "broker.txt, line 1: Date \"139999\" in columns 18 to 23 is no date written MMDDYY. The file is "
         "damaged. Nothing was imported."},
        {{aRecord("ACME", "INV1"), bRecord("", "COLA", "V100", "001250", "  X 4")},
         "broker.txt, line 2, Quantity \"X 4\": the field's columns 58 to 62 hold no number. The file is "
         "damaged. Nothing was imported."},
        {{aRecord("ACME", "INV1"), bRecord("", "COLA", "V100", "12.50 ")},
         "broker.txt, line 2: Unit cost \"12.50\" in columns 44 to 49 is not six digits. The file is damaged. "
         "Nothing was imported."},
        {{aRecord("ACME", "INV1"), bRecord("4444A444444", "COLA", "V100", "001250")},
         "broker.txt, line 2: UPC \"4444A444444\" in columns 2 to 12 is not a number. The file is damaged. "
         "Nothing was imported."},
        {{aRecord("ACME", "INV1"), bRecord("", "COLA", "V100", "001250").replace(51, 6, QStringLiteral("00000X"))},
         "broker.txt, line 2, Number \"00000X\": the field's columns 52 to 57 hold no whole number. The file is "
         "damaged. Nothing was imported."},
        // Shifted by a blank after the record kind: the date is no longer where it belongs.
        {{aRecord("ACME", "INV1").insert(1, u' '), bRecord("", "COLA", "V100", "001250")},
         "broker.txt, line 1: Date \"03052\" in columns 18 to 23 is no date written MMDDYY. The file is "
         "damaged. Nothing was imported."},
        // Every line shifted by a blank.
        {{QLatin1Char(' ') + aRecord("ACME", "INV1"), QLatin1Char(' ') + bRecord("", "COLA", "V100", "001250")},
         "broker.txt, line 1: The record kind \"A\" is not in column 1: the line is shifted. The file is "
         "damaged. Nothing was imported.\r\nbroker.txt, line 2: The record kind \"B\" is not in column 1: the "
         "line is shifted. The file is damaged. Nothing was imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ImportWorld w;
        const QString path = w.put("broker.txt", c.lines);
        EXPECT_EQ(processPOData(*w.session, path, {}), 0);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("PO Import"));
        EXPECT_EQ(w.count("PO_Header"), 0);
        EXPECT_EQ(w.count("PO_Detail"), 0);
    }
}

// Columns 63 to 76 of an item record hold other data, which the import passes over however it ends.
TEST(POImport, AnItemRecordWithItsOtherDataMakesItsLine)
{
    const QString full =
        QStringLiteral("B          0WIDGET                   A101  001250CS     10000500012CS 123456");
    for (const QString& record : {full, full.left(67), full.left(70), full + QStringLiteral("   ")}) {
        SCOPED_TRACE(record.toStdString());
        ImportWorld w;
        test::addItem(w.main(), 101, QStringLiteral("WIDGET"),
                      {{QStringLiteral("Vendor_ItemNumberAlpha"), QStringLiteral("A101")}});
        const QString path =
            w.put("broker.txt", {QStringLiteral("AACME  INV1      030524HELLO     "), record});
        EXPECT_EQ(processPOData(*w.session, path, {}), 1);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("1 PO was created"));
        EXPECT_EQ(w.header(1235)->value(QStringLiteral("Primary_Vendor")).toInt(), 12);
        const auto lines = w.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].value(QStringLiteral("Item_Number")).toInt(), 101);
        EXPECT_EQ(lines[0].value(QStringLiteral("Quantity_Ordered")).toDouble(), 5);
        EXPECT_DOUBLE_EQ(lines[0].value(QStringLiteral("Cost")).toDouble(), 12.50);
        EXPECT_EQ(lines[0].value(QStringLiteral("Size")).toString(), QStringLiteral("CS"));
    }
}

// A file saved as UTF-8 with its mark is read as UTF-8: an accented description, one with a character
// beyond U+FFFF or with a letter and a combining accent (one character each to its writer) keeps the
// columns after it where they belong. Without the mark the file is Windows-1252, one byte a character.
TEST(POImport, ABrokerFileSavedAsUtf8WithItsMarkKeepsItsColumns)
{
    // The description as its writer laid it out, each "#" standing for the one character given.
    const struct {
        const char* name;
        bool utf8;
        const char* description;
        QString character;
    } cases[] = {
        {"Windows-1252", false, "CAF\xC9 CR\xC8ME", {}},
        {"UTF-8", true, "CAF\xC9 CR\xC8ME", {}},
        {"UTF-8, an emoji", true, "COLA # ZERO", QStringLiteral("\U0001F964")},
        {"UTF-8, e and a combining acute", true, "CAF# CR#ME", QStringLiteral("e\u0301")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportWorld w;
        const QString text = aRecord("ACME", "INV1") + QStringLiteral("\r\n") +
                             bRecord("", c.description, "V100", "001250").replace(QLatin1Char('#'), c.character) +
                             QStringLiteral("\r\n");
        QFile file(w.folder() + QStringLiteral("broker.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.utf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : files::toCp1252(text));
        file.close();
        EXPECT_EQ(processPOData(*w.session, file.fileName(), {}), 1);
        ASSERT_EQ(w.ui.messages().size(), 1u);
        EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("1 PO was created"));
        const auto lines = w.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_DOUBLE_EQ(lines[0].value(QStringLiteral("Cost")).toDouble(), 12.50);
        EXPECT_EQ(lines[0].value(QStringLiteral("Quantity_Ordered")).toDouble(), 4);
    }
}

// A byte-order mark another program put before the first record is read past.
TEST(POImport, ABrokerFileBeginningWithAByteOrderMarkIsReadAsWithout)
{
    ImportWorld w;
    const QString path = w.put("broker.txt", {QStringLiteral("\u00EF\u00BB\u00BF") + aRecord("ACME", "INV1"),
                                              bRecord("", "COLA", "V100", "001250")});
    EXPECT_EQ(processPOData(*w.session, path, {}), 1);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("1 PO was created"));
    EXPECT_EQ(w.count("PO_Detail"), 1);
}

QStringList salesSummary(const QStringList& items)
{
    QStringList lines;
    for (int i = 1; i <= 6; ++i)
        lines << QStringLiteral("HEADER %1").arg(i);
    lines << QStringLiteral("SKU #  DESCRIPTION");
    for (const QString& item : items)
        lines << item;
    lines << QStringLiteral("TOTAL UNITS        5") << QStringLiteral("TOTAL            12");
    return lines;
}

// An item line: number, description and the quantity right-aligned in 61-68, the unit flag in 69.
QString itemLine(const char* number, const char* description, const char* quantity, const char* flag = " ")
{
    return field(QLatin1String(number), 8) + field(QLatin1String(description), 52) +
           QString::fromLatin1(quantity).rightJustified(8) + QLatin1String(flag);
}

TEST(POImport, SalesSummaryLinesGoOnThePOOnScreenAsPOFileLines)
{
    ImportWorld w;
    POScreenState state;
    ASSERT_EQ(startNewPO(*w.session, state, 12, regularPO), NewPOOutcome::Created);
    const QString path = w.put("A_SalesSummary.po", salesSummary({itemLine("000100", "COLA", "7"),
                                                                  itemLine("000300", "GONE", "2", "U"),
                                                                  itemLine("000100", "COLA", "5", "U")}));
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::No);
    EXPECT_EQ(processPODataKX(*w.session, state, path), 2);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, QStringLiteral("HEADER 1\r\nHEADER 2\r\nHEADER 3\r\nHEADER 4\r\nHEADER 5\r\n"
                                            "HEADER 6\r\nOK to process items ?"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Item Number Not Found\r\n\r\n300 GONE Qty=2U"));
    EXPECT_EQ(shown[2].text,
              QStringLiteral("PO Items Imported =2\r\nTotal Quantity =12\r\n\r\nOK to delete import file ?"));
    EXPECT_EQ(shown[2].defaultAnswer, Answer::No);
    EXPECT_EQ(shown[3].text, QStringLiteral("Import file was NOT deleted."));
    EXPECT_TRUE(QFile::exists(path));

    // A line keyed afterwards is an ordinary line, with the item's own pack.
    addNewItem(*w.session, state, 100, 1, {});
    const auto lines = w.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].value(QStringLiteral("Pack")).toInt(), 1);
    EXPECT_EQ(lines[1].value(QStringLiteral("Delivery_Code")).toString(), QStringLiteral("U"));
    EXPECT_EQ(lines[2].value(QStringLiteral("Pack")).toInt(), 12);
}

// "OK to delete import file ?" takes the file only while its name still leads to the file read: its
// folder exchanged for a link out, or another file put at its name, while the question stood open, is
// left and told.
TEST(POImport, TheDeletionTakesOnlyTheFileRead)
{
    for (const test::BeforeRemoval moment : test::kEveryMomentBeforeRemoval) {
        if (moment == test::BeforeRemoval::Stop) continue; // no outbox: a stop leaves the file, asked again
        SCOPED_TRACE(test::beforeRemovalName(moment));
        ImportWorld w;
        POScreenState state;
        ASSERT_EQ(startNewPO(*w.session, state, 12, regularPO), NewPOOutcome::Created);
        const QString path = w.put("A_SalesSummary.po", salesSummary({itemLine("000100", "COLA", "7")}));
        test::RemovalMoment at(moment, path, w.root() + QStringLiteral("outside/"));
        w.ui.watchMessages([&](const test::ScriptedInteraction::Shown& shown) {
            if (shown.text.endsWith(QLatin1String("OK to delete import file ?"))) at.now();
        });
        w.ui.answer(Answer::Yes); // OK to process items ?
        w.ui.answer(Answer::Yes); // OK to delete import file ?
        EXPECT_EQ(processPODataKX(*w.session, state, path), 1);
        at.expectOnlyTheFileReadGone({});
        EXPECT_EQ(w.ui.messages().back().text,
                  moment == test::BeforeRemoval::Nothing
                      ? QStringLiteral("Import file was deleted.")
                      : QStringLiteral("WARNING: %1 was not deleted: its name no longer leads to the file "
                                       "that was read, or it cannot be removed.")
                            .arg(path));
    }
}

// The items of a file's records are looked up together, many to a statement, and each record finds
// what its own look-up found: the vendor's cross-reference first (to an item that is gone: nothing,
// and no other look-up), then the vendor item number alone, in any letter case, then the UPC as a
// number (leading zeros or not), the lowest item of several. The cases stand many times over in one
// file, so that they fall into several statements.
TEST(POImport, ABrokerFilesRecordsFindTheirItemsAsEachRecordsOwnLookUpDid)
{
    ImportWorld w;
    test::addItem(w.main(), 300, QStringLiteral("GUM"));
    test::addItem(w.main(), 301, QStringLiteral("GUM TOO"));
    test::addItem(w.main(), 400, QStringLiteral("MINT"),
                  {{QStringLiteral("Upc_Number"), QStringLiteral("4444444444")}});
    for (const int item : {301, 300})
        w.main().insert(QStringLiteral("Inventory_Xref"),
                        {{QStringLiteral("Item_Number"), item},
                         {QStringLiteral("Vendor"), 12},
                         {QStringLiteral("Vendor_Item"), QStringLiteral("XB")}});
    struct Case {
        const char* upc;
        const char* vendorItem;
        int item; // 0: not found
    };
    const std::vector<Case> cases{
        {"", "V100", 100},           // the vendor item number alone
        {"", "v100", 100},           // in another letter case
        {"4444444444", "X9", 0},     // a cross-reference to an item that is gone
        {"04444444444", "", 200},    // the UPC with a leading zero; of 200 and 400 the lowest
        {"4444444444", "NOPE", 200}, // an unknown vendor item number goes on to the UPC
        {"", "", 0},                 // nothing to look up
        {"", "xb", 300},             // the vendor's cross-reference, of two the lowest item
        {"", "V1000", 0},
    };
    QStringList file{aRecord("ACME", "INV1")};
    constexpr int kTimes = 80;
    for (int n = 0; n < kTimes; ++n)
        for (const Case& c : cases)
            file << bRecord(c.upc, "ITEM", c.vendorItem, "000100");
    const QString path = w.put("broker.txt", file);
    QString warnings;
    EXPECT_EQ(processPOData(*w.session, path, [&](const QString& t) { warnings = t; }), 1);
    std::vector<int> expected;
    for (int n = 0; n < kTimes; ++n)
        for (const Case& c : cases)
            if (c.item) expected.push_back(c.item);
    const auto lines = w.lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].value(QStringLiteral("Item_Number")).toInt(), expected[i]) << "line " << i + 1;
        ASSERT_EQ(lines[i].value(QStringLiteral("Line_Number")).toInt(), int(i + 1));
    }
    EXPECT_EQ(lines[0].value(QStringLiteral("Description")).toString(), QStringLiteral("COLA"));
    EXPECT_EQ(warnings.count(QStringLiteral(" - Item Not Found")), 3 * kTimes);
    EXPECT_TRUE(warnings.contains(QStringLiteral("\r\nX9 ITEM 4444444444 - Item Not Found\r\n")));
}

// The lines of a sales summary go onto the PO together once every line has been through its checks:
// a line the database refuses puts none of them on it, and the screen's count of lines stays; the
// same file once the database takes it puts every line on, numbered on from the PO's lines.
TEST(POImport, ASalesSummaryLineTheDatabaseRefusesPutsNoneOfTheLinesOnThePO)
{
    ImportWorld w;
    POScreenState state;
    ASSERT_EQ(startNewPO(*w.session, state, 12, regularPO), NewPOOutcome::Created);
    addNewItem(*w.session, state, 100, 1, {});
    QStringList items;
    for (int i = 0; i < 700; ++i)
        items << itemLine(i == 350 ? "000300" : "000100", "COLA", "2");
    const QString path = w.put("A_SalesSummary.po", salesSummary(items));
    test::failWrites(w.main(), QStringLiteral("PO_Detail"), QStringLiteral("INSERT"),
                     QStringLiteral("NEW.Line_Number = 600"));
    w.ui.answer(Answer::Yes);
    EXPECT_THROW(processPODataKX(*w.session, state, path), Error);
    EXPECT_EQ(w.count("PO_Detail"), 1);
    EXPECT_EQ(state.lastLine, 1);
    auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u) << "the question, the item not found; no count of a failed import";
    EXPECT_EQ(shown[1].text, QStringLiteral("Item Number Not Found\r\n\r\n300 COLA Qty=2 "));

    test::allowWrites(w.main());
    w.ui.answer(Answer::Yes);
    w.ui.answer(Answer::No);
    EXPECT_EQ(processPODataKX(*w.session, state, path), 699);
    const auto lines = w.lines();
    ASSERT_EQ(lines.size(), 700u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i].value(QStringLiteral("Line_Number")).toInt(), int(i + 1));
    EXPECT_EQ(state.lastLine, 700);
    EXPECT_EQ(lines[699].value(QStringLiteral("Pack")).toInt(), 1);
}

TEST(POImport, ASalesSummaryWithAQuantityNoLineCarriesIsRefusedWhole)
{
    ImportWorld w;
    POScreenState state;
    ASSERT_EQ(startNewPO(*w.session, state, 12, regularPO), NewPOOutcome::Created);
    // Each bad quantity is named; the good line before them is not added either.
    const QString path = w.put("B_SalesSummary.po", salesSummary({itemLine("000100", "COLA", "7"),
                                                                  itemLine("000100", "COLA", "1E+20"),
                                                                  itemLine("000100", "COLA", "7O")}));
    EXPECT_EQ(processPODataKX(*w.session, state, path), 0);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral(
        "B_SalesSummary.po, line 9, Quantity \"1E+20\": the field takes at most 99,999,999 either way.\r\n"
        "B_SalesSummary.po, line 10")))
        << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Quantity \"7O\" is not a number.")));
    EXPECT_TRUE(w.lines().empty());
    EXPECT_TRUE(QFile::exists(path));
}

TEST(POImport, ASalesSummaryLineNotWhollyItsColumnsIsRefusedWhole)
{
    const QString good = itemLine("000100", "COLA", "7");
    QString gapText = good;
    gapText[39] = QLatin1Char('x'); // column 40, before the vendor item number
    const struct {
        const char* name;
        QString line;
        const char* refusal;
    } cases[] = {
        {"an exponent in the columns", itemLine("000100", "COLA", "1E+2"), "C_SalesSummary.po, line 9: Quantity \"1E+2\" is not a number."},
        {"a letter running on", good.left(68) + QStringLiteral("O"), "C_SalesSummary.po, line 9: Unit flag \"O\""},
        {"a digit running on", good.left(68) + QStringLiteral("5"), "C_SalesSummary.po, line 9: Unit flag \"5\""},
        {"a leading blank", QLatin1Char(' ') + good, "C_SalesSummary.po, line 9, columns 7 to 8 \"0\""},
        {"text in a gap", gapText, "C_SalesSummary.po, line 9, columns 39 to 40 \"x\""},
        {"a short line", itemLine("000100", "COLA", "12345").left(66),
         "C_SalesSummary.po, line 9, Quantity: the line ends at column 66"},
        {"an item number with a letter", itemLine("0001O0", "COLA", "7"), "C_SalesSummary.po, line 9, Item number \"0001O0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImportWorld w;
        POScreenState state;
        ASSERT_EQ(startNewPO(*w.session, state, 12, regularPO), NewPOOutcome::Created);
        const QString path = w.put("C_SalesSummary.po", salesSummary({good, c.line}));
        EXPECT_EQ(processPODataKX(*w.session, state, path), 0);
        const auto shown = w.ui.messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith(QString::fromLatin1(c.refusal))) << shown[0].text.toStdString();
        EXPECT_TRUE(w.lines().empty());
        EXPECT_TRUE(QFile::exists(path));
    }
}

// A file of the import folder that is a link to a place elsewhere is not read, by either layout.
TEST(POImport, ALinkLeadingOutOfTheDataFolderIsNotRead)
{
    ImportWorld w;
    POScreenState state;
    ASSERT_EQ(startNewPO(*w.session, state, 12, regularPO), NewPOOutcome::Created);
    QDir().mkpath(w.root() + QStringLiteral("elsewhere/"));
    const QString outside = w.root() + QStringLiteral("elsewhere/D_SalesSummary.po");
    files::writeLinesAsNamed(outside, salesSummary({itemLine("000100", "COLA", "7")}));
    ASSERT_TRUE(QFile::link(outside, w.folder() + QStringLiteral("D_SalesSummary.po")));
    EXPECT_EQ(processPODataKX(*w.session, state, w.folder() + QStringLiteral("D_SalesSummary.po")), 0);
    EXPECT_EQ(processPOData(*w.session, w.folder() + QStringLiteral("D_SalesSummary.po"), {}), 0);
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& m : shown)
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("File 'D_SalesSummary.po' is a link to "))) << m.text.toStdString();
    EXPECT_TRUE(w.lines().empty());
}

TEST(POImport, TheChooserOffersTheFilesOfTheFormat)
{
    ImportWorld w;
    w.put("b_SalesSummary.po", {});
    w.put("order.txt", {});
    EXPECT_EQ(poImportFiles(w.folder(), 0), QStringList{QStringLiteral("b_SalesSummary.po")});
    EXPECT_EQ(poImportFiles(w.folder(), 1),
              (QStringList{QStringLiteral("b_SalesSummary.po"), QStringLiteral("order.txt")}));
    EXPECT_THROW(poImportFiles(w.folder() + QStringLiteral("none/"), 0), Error);

    processPO chooser(*w.session, w.folder(), 0);
    EXPECT_EQ(chooser.File1->currentItem()->text(), QStringLiteral("b_SalesSummary.po"));
    chooser.Command2->click();
    EXPECT_EQ(chooser.chosen().value_or(QString()), QStringLiteral("b_SalesSummary.po"));

    QFile::remove(w.folder() + QStringLiteral("b_SalesSummary.po"));
    processPO empty(*w.session, w.folder(), 0);
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("No Files To Process"));
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("PO Import"));
    EXPECT_FALSE(empty.Command2->isEnabled());
}

TEST(POImport, TheMenuEntryChoosesABrokerFileAndListsItsProblems)
{
    ImportWorld w;
    w.session->settings.poImportFormat = 1;
    w.put("broker.txt", {aRecord("ACME", "INV1"), bRecord("", "GHOST", "X9", "000099")});
    frmPOEntry screen(*w.session, nullptr);
    ASSERT_TRUE(screen.entry(QStringLiteral("mnuPO"))->isEnabled());
    QString listed;
    w.ui.onDialog([](QObject& d) {
        auto& chooser = dynamic_cast<processPO&>(d);
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Create PO From Import File"));
        chooser.Command2->click();
        return 1;
    });
    w.ui.onDialog([&](QObject& d) {
        listed = dynamic_cast<common::displayWarnings&>(d).Text1->toPlainText();
        return 1;
    });
    screen.entry(QStringLiteral("mnuPO"))->trigger();
    EXPECT_EQ(listed, QStringLiteral("ACME INV1 03/05/24 NOTE      \nX9 GHOST  - Item Not Found"));
    EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("1 PO was created"));
    EXPECT_EQ(w.count("PO_Header"), 1);
    EXPECT_EQ(screen.state().currentOrder, 0);
}

} // namespace
} // namespace kx
