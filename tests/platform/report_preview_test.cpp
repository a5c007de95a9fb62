/*
 * Checks the preview window, its print dialog and the system printers against one customer list of
 * 90 rows, which the fixture prepares afresh for each test. The tests press the window's own
 * buttons and read back its labels, page image, print jobs and saved PDF files. Dialogs are
 * answered by a handler given to w.ui.onDialog, which receives the dialog, fills it in and returns
 * its result code, so the handler must be set before the click that opens the dialog. Around every
 * test the fixture compares the program's folder with how it was at the start.
 */
#include "common/session_report.h"
#include "reportengine/report.h"
#include "reportengine/ui/ReportPreview.h"
#include "reportengine/ui/system_printers.h"

#include "report_fixture.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace kx {
namespace {

// Looks at every second pixel in both directions, about a quarter of the image: 1100 x 850 pixels
// give 550 x 425 = 233,750 samples. The result is a count of samples, not of pixels, and is 0 for
// an empty image.
int inkedPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 128) ++n;
    return n;
}

// What the program's own folder holds: a test writes only into its temporary folders.
std::vector<std::string> programFolderFiles()
{
    // The time of the last change, down to milliseconds, stands beside the name so that a file
    // rewritten in place is noticed too. Sorting by name keeps two listings comparable;
    // sub-folders are not entered.
    std::vector<std::string> files;
    for (const QFileInfo& f :
         QDir(QCoreApplication::applicationDirPath()).entryInfoList(QDir::Files, QDir::Name))
        files.push_back((f.fileName() + f.lastModified().toString(QStringLiteral(" yyyy-MM-dd hh:mm:ss.zzz")))
                            .toStdString());
    return files;
}

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Taken before the tables and the report are made, so that anything these write here is
        // caught as well.
        before = programFolderFiles();
        test::createSalesTables(w.main());
        for (int n = 1; n <= 90; ++n)
            test::addCustomer(w.main(), n, QStringLiteral("Customer %1 Wholesale Grocery").arg(n), n % 4,
                              n % 9 == 0);
        report::ReportControl r = common::reportControl(*w.session);
        r.setReportFileName(QStringLiteral("c_list.rpt"));
        doc = r.prepare();
    }
    void TearDown() override { EXPECT_EQ(programFolderFiles(), before); }

    std::vector<std::string> before;
    test::TestWorld w;
    // Declared after w and therefore destroyed before it, so the document is gone before the world
    // whose session produced it.
    std::unique_ptr<report::ReportDocument> doc;
};

TEST_F(PreviewTest, ShowsPagesZoomsAndPagesThrough)
{
    // With only two pages, Last would have nowhere to go after Next, and the steps below would
    // prove less.
    ASSERT_GE(doc->pageCount(), 3);
    ReportPreview preview(*doc, QStringLiteral("Customer Reports"), w.ui, w.printers, w.dataFolder());
    preview.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Customer Reports"));
    EXPECT_EQ(preview.lblPage->text(), QStringLiteral("Page 1 of %1").arg(doc->pageCount()));
    EXPECT_FALSE(preview.cmdPrevious->isEnabled());
    EXPECT_GT(inkedPixels(preview.pageImage()), 2000);
    // A look at the window for whoever checks the layout by eye, into a folder they name.
    const QString shot = qEnvironmentVariable("KX_SCREENSHOTS");
    if (!shot.isEmpty()) preview.grab().save(shot + QStringLiteral("/report_preview.png"));

    preview.cmdNext->click();
    EXPECT_EQ(preview.lblPage->text(), QStringLiteral("Page 2 of %1").arg(doc->pageCount()));
    preview.cmdLast->click();
    // currentPage() counts from 0 while the label counts from 1.
    EXPECT_EQ(preview.currentPage(), doc->pageCount() - 1);
    EXPECT_FALSE(preview.cmdNext->isEnabled());
    preview.cmdFirst->click();
    EXPECT_EQ(preview.currentPage(), 0);

    preview.cboZoom->setCurrentIndex(preview.cboZoom->findText(QStringLiteral("100%")));
    // Landscape puts the 11 inch side across: at 96 dots to the inch the full width is 1056 pixels
    // and half of it 528, give or take rounding.
    const int full = preview.pageImage().width();
    EXPECT_EQ(full, qRound(11.0 * preview.logicalDpiX())); // the customer list prints landscape
    preview.cboZoom->setCurrentIndex(preview.cboZoom->findText(QStringLiteral("50%")));
    EXPECT_NEAR(preview.pageImage().width(), full / 2, 2);
}

TEST_F(PreviewTest, OpensThroughTheInteractionAndSavesAsPdf)
{
    const QString path = w.root() + QStringLiteral("saved.pdf");
    QString shown, startFolder;
    w.ui.onDialog([&](QObject& d) {
        auto& preview = dynamic_cast<ReportPreview&>(d);
        shown = preview.lblPage->text();
        // Set from inside the first handler, while the preview is open, because the click below
        // opens the save dialog before it returns.
        w.ui.onDialog([&](QObject& save) {
            startFolder = dynamic_cast<QFileDialog&>(save).directory().absolutePath();
            dynamic_cast<QFileDialog&>(save).selectFile(path);
            return int(QDialog::Accepted);
        });
        preview.cmdSavePdf->click();
        return int(QDialog::Accepted);
    });
    SystemPrinters().preview(*doc, QStringLiteral("Customer Reports"), w.ui, w.dataFolder());
    ASSERT_EQ(w.ui.transcript().size(), 2u);
    EXPECT_EQ(startFolder, w.dataFolder() + QStringLiteral("PDF"));
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("ReportPreview"));
    EXPECT_EQ(w.ui.transcript()[1].text, QStringLiteral("SavePdfDialog"));
    EXPECT_EQ(shown, QStringLiteral("Page 1 of %1").arg(doc->pageCount()));
    const QString text = test::pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Customer 90 Wholesale Grocery")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %1").arg(doc->pageCount())));
}

TEST_F(PreviewTest, PrintOffersTheWorkstationsPrintersAndThePdfPrinter)
{
    const FixedPrinterCatalog printers(
        {QStringLiteral("Front Counter"), QStringLiteral("Office Laser"), PrinterCatalog::pdfPrinterName()},
        QStringLiteral("Office Laser"));
    ReportPreview preview(*doc, QStringLiteral("Customer Reports"), w.ui, printers, w.dataFolder());
    const auto printOn = [&](const QString& device, int copies) {
        // The device and the number of copies are captured by value, so the stored handler does
        // not depend on the parameters of printOn.
        w.ui.onDialog([&, device, copies](QObject& d) {
            auto& dialog = dynamic_cast<PrintDialog&>(d);
            QStringList offered;
            for (int i = 0; i < dialog.cboPrinter->count(); ++i)
                offered << dialog.cboPrinter->itemText(i);
            EXPECT_EQ(offered, printers.deviceNames());
            EXPECT_EQ(dialog.cboPrinter->currentText(), QStringLiteral("Office Laser"));
            dialog.cboPrinter->setCurrentText(device);
            dialog.spnCopies->setValue(copies);
            return int(QDialog::Accepted);
        });
        preview.cmdPrint->click();
    };
    printOn(QStringLiteral("Front Counter"), 2);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].deviceName, QStringLiteral("Front Counter"));
    EXPECT_EQ(printers.jobs()[0].copies, 2);
    EXPECT_EQ(printers.jobs()[0].pages, doc->pageCount());

    printOn(PrinterCatalog::pdfPrinterName(), 1);
    const QStringList pdfs = QDir(w.dataFolder() + QStringLiteral("PDF")).entryList(QDir::Files);
    // Exactly one file also shows that the earlier job for Front Counter left none here.
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(test::pdfText(w.dataFolder() + QStringLiteral("PDF/") + pdfs[0])
                    .contains(QStringLiteral("Customer 90 Wholesale Grocery")));
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST_F(PreviewTest, AMissingSystemPrinterIsRefused)
{
    try {
        SystemPrinters().printPages(*doc, QStringLiteral("No Such Printer Here"), 1, {});
        // FAIL records the failure and returns without throwing the Error caught below, so a print
        // that goes through cannot pass as a refusal.
        FAIL() << "printed";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::NoPrinter);
    }
}

} // namespace
} // namespace kx
