/*
 * Checks the imports of spreadsheet workbooks, and with them two text layouts, wcsceb.dat and
 * item.csv. Workbooks are written by a Python script from JSON rows, read back directly in one
 * test, and otherwise run through the layouts or the window. A sales workbook is handed to run by
 * its path, while the stock workbook is looked for in the data folder, not in the import folder.
 * The later tests follow the order within one import: the rows are shown first, then the question
 * comes, and just a Yes writes.
 */
#include "import_fixture.h"
#include "platform/sheet/sheet_workbook.h"
#include "maintenance/ui/ImportUST.h"
#include "support/screenshots.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace kx::maintenance
{
namespace
{

// A workbook made by the spreadsheet writer of the tests' own: one worksheet of rows, the first giving
// the column names. A cell is a number, a text, null or {"date": "yyyy-mm-dd"}.
void makeWorkbook(const QString& path, const QJsonArray& rows, const QString& sheet = QStringLiteral("Sheet1"))
{
    // The script gets the path as its argument and the sheets as JSON on its standard input. A
    // failed ASSERT here leaves this function but not the calling test, which then goes on without
    // a workbook.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KX_IMPORT_TEST_DIR "/make_xls.py"), path});
    ASSERT_TRUE(p.waitForStarted());
    p.write(QJsonDocument(QJsonObject{{QStringLiteral("sheets"),
                                       QJsonArray{QJsonObject{{QStringLiteral("name"), sheet},
                                                              {QStringLiteral("rows"), rows}}}}})
                .toJson());
    // Closing the channel tells the script that its input has ended. Without it a script that
    // reads to the end would wait until the time runs out.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Wraps a day in the object form that marks a cell as a date, since JSON has no date type and a
// bare text would be written as text.
QJsonObject day(const char* iso)
{
    return QJsonObject{{QStringLiteral("date"), QString::fromLatin1(iso)}};
}

TEST(Worksheets, AreReadWithTheirFirstRowAsColumnNames)
{
    // This test needs no shop, so it works in a folder of its own that is deleted when dir goes
    // out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xls"));
    makeWorkbook(path, QJsonArray{QJsonArray{"ItemNum", "In_Stock", "When"}, QJsonArray{12345, "abc", day("2026-12-14")},
                                  QJsonArray{2.5, QJsonValue(), QJsonValue()}},
                 QStringLiteral("Counts"));
    EXPECT_EQ(sheet::worksheetNames(path), QStringList{QStringLiteral("Counts")});
    // The sheet is called Counts and the column In_Stock, and both are asked for in small letters,
    // so names are matched whatever the case.
    const sheet::Worksheet s = sheet::readWorksheet(path, QStringLiteral("counts"));
    EXPECT_EQ(s.columns, (QStringList{QStringLiteral("ItemNum"), QStringLiteral("In_Stock"), QStringLiteral("When")}));
    EXPECT_EQ(s.column(QStringLiteral("in_stock")), 1);
    // The heading row is not among the rows: three rows written give two read.
    ASSERT_EQ(s.rows.size(), 2u);
    // A cell keeps its kind. The whole number 12345 comes back as a double, a date as a QDate and
    // an empty cell as a null.
    EXPECT_EQ(s.rows[0][0], QVariant(12345.0));
    EXPECT_EQ(s.rows[0][1], QVariant(QStringLiteral("abc")));
    EXPECT_EQ(s.rows[0][2], QVariant(QDate(2026, 12, 14)));
    EXPECT_TRUE(s.rows[1][1].isNull());
    // The failure in the try block is reached when nothing is thrown, so a silent success counts
    // as wrong. A workbook that is not there and a sheet that is not there carry different error
    // numbers.
    try {
        sheet::readWorksheet(dir.filePath(QStringLiteral("none.xls")));
        ADD_FAILURE() << "a missing workbook was read";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::FileNotFoundBasic);
    }
    try {
        sheet::readWorksheet(path, QStringLiteral("Other"));
        ADD_FAILURE() << "a missing worksheet was read";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::TableMissing);
    }
}

TEST_F(ImportTest, DrennanRefusesAShortLineAndOtherwiseReplacesEveryItemsStock)
{
    // The first line is complete: 7 columns of item, 15 of filler and 10 of count, 32 in all. The
    // second has 20 columns and ends before the count begins at column 23.
    place(QStringLiteral("wcsceb.dat"), "      1" + QByteArray(15, 'x') + "         4\r\n" + QByteArray(20, '1') + "\r\n");
    run("Inventory: Drennan (wcsceb.dat)");
    EXPECT_EQ(w.ui.transcript().back().title, QStringLiteral("Data Import Warnings: 1"));
    EXPECT_TRUE(messages.lines().contains(
        QStringLiteral("wcsceb.dat, line 2, Quantity: the line ends at column 20, before the end of the "
                       "field's columns 23 to 32. The file is damaged. Nothing was imported.")))
        << messages.lines().join(QLatin1Char('\n')).toStdString();
    // Item 1 stood on the good first line with a count of 4 and still has its old stock, so the
    // damaged line refused the whole file.
    EXPECT_EQ(stock(1), std::make_pair(30.0, 40.0));

    w.ui.clear();
    // The item field is 7 columns wide, here with 1.5 and a blank behind it, and the count 4.5
    // ends at column 32.
    place(QStringLiteral("wcsceb.dat"), "   1.5" + QByteArray(16, ' ') + "       4.5\r\n");
    w.ui.answer(Answer::Yes);
    run("Inventory: Drennan (wcsceb.dat)");
    EXPECT_EQ(stock(2), std::make_pair(4.5, 4.5)); // 1.5 is item 2, a half to the even number
    EXPECT_EQ(stock(1), std::make_pair(0.0, 0.0));
    EXPECT_TRUE(there(QStringLiteral("wcsceb.dat"))); // a second run gives the same stock
}

TEST_F(ImportTest, OakhurlListsItsFindingsAndSetsTheOthers)
{
    // The count is the field before the last, so the first line gives 6 and the third gives the
    // text ITEM TWO. Quotes are not taken off, which makes "5" no number. The empty line is
    // reported as an item that is no number.
    place(QStringLiteral("item.csv"), "1,ITEM ONE,x,6,end\r\n\r\n2,ITEM TWO,end\r\n77,GONE,3,z\r\n1234,\"5\",\r\n");
    w.ui.answer(Answer::Yes);
    run("Inventory: Oakhurl (item.csv)");
    // The first line of the list is left out of the comparison. The remaining four are the
    // findings counted in the title, in the order of the file.
    EXPECT_EQ(messages.lines().mid(1),
              (QStringList{QStringLiteral("NON-NUMERIC ITEM NUMBER:   "),
                           QStringLiteral("NON-NUMERIC QTY Set to zero: 2  ITEM TWO  Qty: ITEM TWO"),
                           QStringLiteral("ITEM NOT FOUND: 77  GONE"),
                           QStringLiteral("NON-NUMERIC QTY Set to zero: 1234  \"5\"  Qty: \"5\"")}));
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Data Import Warnings: 4"));
    EXPECT_EQ(stock(1), std::make_pair(6.0, 6.0));
    EXPECT_EQ(stock(2), std::make_pair(0.0, 0.0));
    // The total of items counts the three found in the shop, 1, 2 and 1234, including the two
    // whose count was set to zero. Item 77 is not in it.
    EXPECT_EQ(w.ui.transcript().back().text,
              QStringLiteral("The import was successful.  6 total on-hand units updated. Total items: 3"));
    // The findings are also written to a file in the import folder, one to a line with CR LF
    // endings.
    EXPECT_TRUE(files::readTextAsNamed(folder() + QStringLiteral("warnings_item.txt"))
                    .startsWith(QStringLiteral("NON-NUMERIC ITEM NUMBER:   \r\n")));
}

TEST_F(ImportTest, QuenbyRefusesAnUnknownCustomerAndIsNotFoundAgainOnceImported)
{
    const QString book = w.root() + QStringLiteral("week.xls");
    const QJsonArray heading{"UPC", "", "Date", "", "", "Description", "", "", "Qty", "", "", "", "", "", "", "", "Customer"};
    // Builds a row of 17 cells: the UPC first, the date third, the quantity ninth and the customer
    // last. The loop fills cells 9 to 15, counted from 0, so that the customer lands at 16.
    auto row = [](const QJsonValue& upc, const QJsonValue& qty, const QJsonValue& customer) {
        QJsonArray r{upc, QJsonValue(), day("2026-12-14"), QJsonValue(), QJsonValue(), "AN ITEM", QJsonValue(),
                     QJsonValue(), qty};
        for (int i = 9; i < 16; ++i)
            r.append(QJsonValue());
        r.append(customer);
        return r;
    };
    // Customer 55 is unknown and refuses the workbook, the good row for customer 7 included. The
    // TOTAL row has no customer and causes no warning of its own, so the count stays at 1.
    makeWorkbook(book, QJsonArray{heading, row(12345, 2, 7), row(12345, 1, 55), row("TOTAL", 3, QJsonValue())});
    run("Sales: Quenby worksheet (*.xls)", book);
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Data Import Warnings: 1"));
    EXPECT_EQ(tracked(), 0);
    // For this layout the warnings go to a file in the data folder, and its path is given to the
    // showFile hook, which the fixture records in viewed.
    EXPECT_EQ(files::readTextAsNamed(w.dataFolder() + QStringLiteral("warnings.txt")),
              QStringLiteral("FATAL ERROR: Customer 55 not found\r\nEnd of Warnings\r\n"));
    EXPECT_EQ(viewed, QStringList{w.dataFolder() + QStringLiteral("warnings.txt")});

    w.ui.clear();
    // A quantity that is a text becomes 0, and the row is still written, for customer 8. In the
    // rawdata.dat layout such a line gives no record.
    makeWorkbook(book, QJsonArray{heading, row(12345, 2, 7), row(22345, "some", 8)});
    w.ui.answer(Answer::Yes);
    run("Sales: Quenby worksheet (*.xls)", book);
    EXPECT_EQ(tracked(QStringLiteral("C_Number = 7 AND Item_Number = 1 AND Quantity_Shipped = 2 AND "
                                     "Invoice_Date = '2026-12-14'")),
              1);
    EXPECT_EQ(tracked(QStringLiteral("C_Number = 8 AND Item_Number = 2 AND Quantity_Shipped = 0")), 1);
    EXPECT_EQ(w.ui.transcript().back().text, QStringLiteral("Processing complete.  Total line items: 2  Total Qty: 2"));
    // The workbook is the user's own file, so it is kept under a name with .imported added instead
    // of being deleted. The old name is then free, which is why the second run finds no file.
    EXPECT_TRUE(QFile::exists(book + QStringLiteral(".imported")));
    w.ui.clear();
    run("Sales: Quenby worksheet (*.xls)", book);
    EXPECT_EQ(w.ui.transcript().back().title, QStringLiteral("File Not Found"));
    EXPECT_EQ(tracked(), 2);
}

TEST_F(ImportTest, TarnwickSalesFindCustomersByPhoneAndSkipItemsOfNoCustomer)
{
    // The phone has an apostrophe, which would end a quoted text if it were pasted into an SQL
    // statement. Finding this customer shows that the lookup copes with it.
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Phone = :p WHERE C_Number = 7"),
                     {{QStringLiteral(":p"), QStringLiteral("555-O'HARA")}});
    const QString book = w.root() + QStringLiteral("tarnwick.xls");
    // A row with a CustNum names the customer for the item rows below it. The first item row comes
    // before any customer, so its 9 is skipped. The next one gives customer 7 a quantity of 4, and
    // the x in the last is written as 0.
    makeWorkbook(book, QJsonArray{QJsonArray{"CustNum", "Item Number", "Sum Of Sum Of Sum Of Quantity"},
                                  QJsonArray{QJsonValue(), 12345, 9}, QJsonArray{"555-O'HARA", QJsonValue(), QJsonValue()},
                                  QJsonArray{QJsonValue(), 12345, 4}, QJsonArray{QJsonValue(), 22345, "x"}});
    w.ui.answer(Answer::Yes);
    run("Sales: Tarnwick worksheet (*.xls)", book);
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("Validation Phase Complete. Warnings: 1  FATAL WARNINGS: 0 OK "
                                                        "to process sales ?"));
    EXPECT_EQ(w.ui.transcript()[0].title, QStringLiteral("Sales Import"));
    EXPECT_EQ(tracked(), 2);
    // The worksheet has no date column, so the records are dated by the fixture's week.
    EXPECT_EQ(tracked(QStringLiteral("C_Number = 7 AND Item_Number = 1 AND Quantity_Shipped = 4 AND "
                                     "Invoice_Date = '2026-12-19'")),
              1);
    EXPECT_EQ(tracked(QStringLiteral("C_Number = 7 AND Item_Number = 2 AND Quantity_Shipped = 0")), 1);
    EXPECT_EQ(w.ui.transcript().back().text,
              QStringLiteral("Sales Processing complete.\r\n\r\nProblems listed in the window: 1"));
    EXPECT_TRUE(QFile::exists(book + QStringLiteral(".imported")));
}

TEST_F(ImportTest, TarnwickStockSetsThePositiveCountsOfTheItemsByUpc)
{
    // The import folder exists but holds no such workbook, and the message names the data folder,
    // which is where this layout looks.
    run("Inventory: Tarnwick (pminv.xls)");
    EXPECT_EQ(shown(), QStringList{QStringLiteral("File not found | File: pminv.xls was not found in folder: ") +
                                   w.dataFolder()});
    w.ui.clear();
    // One row for each case: 12345 is item 1 with a usable count, the -3 of item 2 is not taken
    // and leaves 0, and 99999 belongs to no item. Item 1234 is not named and is set to 0.
    makeWorkbook(w.dataFolder() + QStringLiteral("pminv.xls"),
                 QJsonArray{QJsonArray{"ItemNum", "In_Stock"}, QJsonArray{12345, 8}, QJsonArray{22345, -3},
                            QJsonArray{99999, 5}});
    w.ui.answer(Answer::Yes);
    run("Inventory: Tarnwick (pminv.xls)");
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("OK to process inventory ?"));
    EXPECT_EQ(stock(1), std::make_pair(8.0, 8.0));
    EXPECT_EQ(stock(2), std::make_pair(0.0, 0.0));
    EXPECT_EQ(stock(1234), std::make_pair(0.0, 0.0));
    EXPECT_TRUE(messages.lines().contains(QStringLiteral("Item Number With UPC: 99999 was not found.")));
    EXPECT_EQ(w.ui.transcript().back().text, QStringLiteral("Inventory has been updated."));
}

TEST_F(ImportTest, AWorksheetQuantityNoLineCanCarryRefusesTheWorkbook)
{
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Phone = '555-0100' WHERE C_Number = 7"));
    const QString quenby = w.root() + QStringLiteral("week.xls"),
                  tarnwick = w.root() + QStringLiteral("tarnwick.xls"),
                  stockBook = w.dataFolder() + QStringLiteral("pminv.xls");
    // The heading used with these rows names just UPC, so the layout must take its cells by
    // position and not by column name.
    auto quenbyRow = [](const QJsonValue& qty) {
        QJsonArray r{12345,     QJsonValue(), day("2026-12-14"), QJsonValue(), QJsonValue(),
                     "AN ITEM", QJsonValue(), QJsonValue(),      qty};
        for (int i = 9; i < 16; ++i)
            r.append(QJsonValue());
        r.append(7);
        return r;
    };
    // Two are far too large, one of them close to the limit of a double, and the last is negative,
    // so both directions are tried.
    for (const double q : {1e20, 1e308, -99999999999.0}) {
        const struct {
            const char* entry;
            QString book;
            QJsonArray rows;
            QString place;
        } cases[] = {
            {"Sales: Quenby worksheet (*.xls)", quenby,
             QJsonArray{QJsonArray{"UPC"}, quenbyRow(2), quenbyRow(q)},
             QStringLiteral("week.xls, line 3, Quantity")},
            {"Sales: Tarnwick worksheet (*.xls)", tarnwick,
             QJsonArray{QJsonArray{"CustNum", "Item Number", "Sum Of Sum Of Sum Of Quantity"},
                        QJsonArray{"555-0100", QJsonValue(), QJsonValue()},
                        QJsonArray{QJsonValue(), 12345, q}},
             QStringLiteral("tarnwick.xls, line 3, Sum Of Sum Of Sum Of Quantity")},
            {"Inventory: Tarnwick (pminv.xls)", QString(),
             QJsonArray{QJsonArray{"ItemNum", "In_Stock"}, QJsonArray{22345, 8}, QJsonArray{12345, q}},
             QStringLiteral("pminv.xls, line 3, In_Stock")},
        };
        for (const auto& c : cases) {
            w.ui.clear();
            // An empty book stands for the stock layout. Its workbook is written to the fixed
            // place in the data folder, and run gets no path because the layout finds the file by
            // itself.
            makeWorkbook(c.book.isEmpty() ? stockBook : c.book, c.rows);
            run(c.entry, c.book);
            ASSERT_FALSE(w.ui.transcript().empty()) << c.entry;
            EXPECT_EQ(w.ui.transcript()[0].icon, Icon::Critical) << c.entry << " " << q;
            EXPECT_TRUE(w.ui.transcript()[0].text.contains(c.place))
                << c.entry << " " << q << ": " << w.ui.transcript()[0].text.toStdString();
            // A single box means that the refusal came instead of the question, so no answer is
            // queued in this test.
            EXPECT_EQ(w.ui.transcript().size(), 1u) << c.entry;
            EXPECT_EQ(tracked(), 0) << c.entry;
            EXPECT_EQ(stock(1), std::make_pair(30.0, 40.0)) << c.entry;
            // In the stock workbook the good row would have set item 2 to 8. It still has 30 and
            // 40, so the rows before the bad one were not applied either.
            EXPECT_EQ(stock(2), std::make_pair(30.0, 40.0)) << c.entry;
        }
    }

    // A stock workbook of no rows is told so and zeroes nothing.
    w.ui.clear();
    // An item that the workbook does not name is set to 0, so a workbook with just its heading
    // would clear the whole stock if it were let through.
    makeWorkbook(stockBook, QJsonArray{QJsonArray{"ItemNum", "In_Stock"}});
    run("Inventory: Tarnwick (pminv.xls)");
    EXPECT_EQ(shown(), QStringList{QStringLiteral(
                           "Data Import | pminv.xls holds nothing to import. Nothing was imported.")});
    EXPECT_EQ(stock(1), std::make_pair(30.0, 40.0));
}

} // namespace
} // namespace kx::maintenance

namespace kx::maintenance
{
namespace
{

// Each worksheet is shown, as it was read, before its question, and answering No writes nothing.
TEST_F(ImportTest, EachWorksheetIsShownBeforeItsQuestion)
{
    w.main().execute(QStringLiteral("UPDATE Customer SET C_Phone = '555-0100' WHERE C_Number = 7"));
    // The cells follow the order of the Quenby layout: quantity at 8 and customer at 16, counted
    // from 0.
    QJsonArray quenby{12345, QJsonValue(), day("2026-12-14"), QJsonValue(), QJsonValue(), "AN ITEM", QJsonValue(),
                      QJsonValue(), 2};
    for (int i = 9; i < 16; ++i)
        quenby.append(QJsonValue());
    quenby.append(7);
    const struct {
        const char* entry;
        QString book;
        QJsonArray rows;
        int columns;
    } cases[] = {
        {"Sales: Quenby worksheet (*.xls)", w.root() + QStringLiteral("week.xls"),
         QJsonArray{QJsonArray{"UPC", "", "Date", "", "", "Description", "", "", "Qty", "", "", "", "", "", "", "",
                               "Customer"},
                    quenby},
         17},
        {"Sales: Tarnwick worksheet (*.xls)", w.root() + QStringLiteral("tarnwick.xls"),
         QJsonArray{QJsonArray{"CustNum", "Item Number", "Sum Of Sum Of Sum Of Quantity"},
                    QJsonArray{"555-0100", QJsonValue(), QJsonValue()}, QJsonArray{QJsonValue(), 12345, 9}},
         3},
        {"Inventory: Tarnwick (pminv.xls)", w.dataFolder() + QStringLiteral("pminv.xls"),
         QJsonArray{QJsonArray{"ItemNum", "In_Stock"}, QJsonArray{12345, 8}, QJsonArray{22345, 3},
                    QJsonArray{1234, 1}},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        w.ui.clear();
        // The fixture keeps the grids of earlier runs, so they are cleared to let the size of 1
        // hold for this run alone.
        grids.clear();
        makeWorkbook(c.book, c.rows);
        w.ui.answer(Answer::No);
        run(c.entry, c.book);
        ASSERT_EQ(grids.size(), 1u);
        EXPECT_EQ(grids[0].boxesBefore, 0);
        // Columns with an empty name are counted too, which is how the Quenby sheet comes to 17.
        // The rows are one fewer than those written, because the heading gives the names.
        EXPECT_EQ(grids[0].columns.size(), c.columns);
        EXPECT_EQ(grids[0].rows, static_cast<size_t>(c.rows.size() - 1));
        EXPECT_GE(w.ui.transcript().size(), 1u);
        EXPECT_EQ(tracked(), 0);
        EXPECT_EQ(stock(1), std::make_pair(30.0, 40.0));
    }
}

// The window's grid shows the worksheet read-only and keeps it after No, under its status frame.
TEST_F(ImportTest, TheWindowsGridKeepsShowingTheWorksheetAfterNo)
{
    ImportUST window(*w.session);
    window.show();
    ASSERT_TRUE(window.statusFrame);
    EXPECT_EQ(window.statusFrame->title(), QStringLiteral("Status Window"));
    EXPECT_EQ(window.statusFrame->findChild<QLabel*>()->text(), QStringLiteral("Processing ... "));
    // The grid stays hidden until a worksheet has been read, so the later check that it is visible
    // means something.
    EXPECT_FALSE(window.DBGrid1->isVisible());

    makeWorkbook(w.dataFolder() + QStringLiteral("pminv.xls"),
                 QJsonArray{QJsonArray{"ItemNum", "In_Stock"}, QJsonArray{12345, 8}, QJsonArray{22345, 3.5}});
    window.Combo1->setCurrentIndex(window.Combo1->findText(QStringLiteral("Inventory: Tarnwick (pminv.xls)")));
    w.ui.answer(Answer::No);
    window.Command_Inv->click();
    EXPECT_EQ(w.ui.transcript().back().text, QStringLiteral("OK to process inventory ?"));
    EXPECT_TRUE(window.DBGrid1->isVisible());
    const QAbstractItemModel* rows = window.DBGrid1->model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), QStringLiteral("In_Stock"));
    // Numbers are read as doubles, yet a whole one is displayed without decimals and 3.5 keeps its
    // fraction.
    EXPECT_EQ(rows->index(0, 0).data().toString(), QStringLiteral("12345"));
    EXPECT_EQ(rows->index(1, 1).data().toString(), QStringLiteral("3.5"));
    EXPECT_EQ(window.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(stock(1), std::make_pair(30.0, 40.0));
    test::saveShot(window, QStringLiteral("ImportUST_stock_grid"));

    // A sales worksheet the user picks replaces it, and stays too.
    const QString book = w.root() + QStringLiteral("tarnwick.xls");
    makeWorkbook(book, QJsonArray{QJsonArray{"CustNum", "Item Number", "Sum Of Sum Of Sum Of Quantity"},
                                  QJsonArray{"555-0100", QJsonValue(), QJsonValue()},
                                  QJsonArray{QJsonValue(), 12345, 9}, QJsonArray{QJsonValue(), 22345, 4}});
    // The sales entry asks for its workbook in a file dialog. The handler picks the book and
    // accepts in the user's place, and the cast relies on that dialog being a QFileDialog.
    w.ui.onDialog([&](QObject& d) {
        static_cast<QFileDialog&>(d).selectFile(book);
        return int(QDialog::Accepted);
    });
    window.Combo1->setCurrentIndex(window.Combo1->findText(QStringLiteral("Sales: Tarnwick worksheet (*.xls)")));
    w.ui.answer(Answer::No);
    // Text2 has not been touched and still holds the current day, so the check of the week lets
    // this sales import through.
    window.Command_Inv->click();
    EXPECT_EQ(w.ui.transcript().back().title, QStringLiteral("Cancel Data Import"));
    EXPECT_TRUE(window.DBGrid1->isVisible());
    // Three rows and three columns are the new worksheet. The stock sheet before it had two of
    // each, so the grid was replaced and not added to.
    EXPECT_EQ(window.DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(window.DBGrid1->model()->columnCount(), 3);
    EXPECT_EQ(tracked(), 0);
}

} // namespace
} // namespace kx::maintenance
