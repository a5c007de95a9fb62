#include "platform/report.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/system_printers.h"

#include "report_fixture.h"
#include "support/test_world.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace kx {
namespace {

int inkedPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 128) ++n;
    return n;
}

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::createSalesTables(w.main());
        for (int n = 1; n <= 90; ++n)
            test::addCustomer(w.main(), n, QStringLiteral("Customer %1 Wholesale Grocery").arg(n), n % 4,
                              n % 9 == 0);
        report::ReportControl r(*w.session);
        r.setReportFileName(QStringLiteral("c_list.rpt"));
        doc = r.prepare();
    }
    test::TestWorld w;
    std::unique_ptr<report::ReportDocument> doc;
};

TEST_F(PreviewTest, ShowsPagesZoomsAndPagesThrough)
{
    ASSERT_GE(doc->pageCount(), 3);
    ReportPreview preview(*doc, QStringLiteral("Customer Reports"), w.ui);
    preview.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Customer Reports"));
    EXPECT_EQ(preview.lblPage->text(), QStringLiteral("Page 1 of %1").arg(doc->pageCount()));
    EXPECT_FALSE(preview.cmdPrevious->isEnabled());
    EXPECT_GT(inkedPixels(preview.pageImage()), 2000);
    // A look at the window for whoever checks the layout by eye.
    preview.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/report_preview.png"));

    preview.cmdNext->click();
    EXPECT_EQ(preview.lblPage->text(), QStringLiteral("Page 2 of %1").arg(doc->pageCount()));
    preview.cmdLast->click();
    EXPECT_EQ(preview.currentPage(), doc->pageCount() - 1);
    EXPECT_FALSE(preview.cmdNext->isEnabled());
    preview.cmdFirst->click();
    EXPECT_EQ(preview.currentPage(), 0);

    preview.cboZoom->setCurrentIndex(preview.cboZoom->findText(QStringLiteral("100%")));
    const int full = preview.pageImage().width();
    EXPECT_EQ(full, qRound(11.0 * preview.logicalDpiX())); // the customer list prints landscape
    preview.cboZoom->setCurrentIndex(preview.cboZoom->findText(QStringLiteral("50%")));
    EXPECT_NEAR(preview.pageImage().width(), full / 2, 2);
}

TEST_F(PreviewTest, OpensThroughTheInteractionAndSavesAsPdf)
{
    const QString path = w.root() + QStringLiteral("saved.pdf");
    QString shown;
    w.ui.onDialog([&](QObject& d) {
        auto& preview = dynamic_cast<ReportPreview&>(d);
        shown = preview.lblPage->text();
        w.ui.onDialog([&](QObject& save) {
            dynamic_cast<QFileDialog&>(save).selectFile(path);
            return int(QDialog::Accepted);
        });
        preview.cmdSavePdf->click();
        return int(QDialog::Accepted);
    });
    SystemPrinters().preview(*doc, QStringLiteral("Customer Reports"), w.ui);
    ASSERT_EQ(w.ui.transcript().size(), 2u);
    EXPECT_EQ(w.ui.transcript()[0].text, QStringLiteral("ReportPreview"));
    EXPECT_EQ(w.ui.transcript()[1].text, QStringLiteral("SavePdfDialog"));
    EXPECT_EQ(shown, QStringLiteral("Page 1 of %1").arg(doc->pageCount()));
    const QString text = test::pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Customer 90 Wholesale Grocery")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %1").arg(doc->pageCount())));
}

TEST_F(PreviewTest, AMissingSystemPrinterIsRefused)
{
    try {
        SystemPrinters().printPages(*doc, QStringLiteral("No Such Printer Here"), 1, {});
        FAIL() << "printed";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::NoPrinter);
    }
}

} // namespace
} // namespace kx
