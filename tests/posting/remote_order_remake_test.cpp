/*
 * Tests turning a posted invoice or an open order back into a remote order text file. RemakeWorld
 * seeds invoice 5001 with two lines; a RemakeRequest says which document to take and how to treat
 * its quantities, and createRemoteOrderFile writes the file and reports its path in a box.
 * Expected contents are spelled out with their ~ separators and \r\n line ends, as these are part
 * of the format. The last test goes through the window instead.
 */
#include "orderimport/remote_order_file.h"
#include "posting/remote_order_remake.h"
#include "posting/ui/createRemoteOrder.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kx::posting
{

namespace
{

// Fixed because the time goes into the file name: 08:45:30 becomes 084530.
const QDateTime kNow(QDate(2026, 12, 19), QTime(8, 45, 30));

struct RemakeWorld {
    test::TestWorld w;
    RemakeWorld()
    {
        const auto line = [this](int item, double ordered, double shipped, const char* code, double price) {
            w.main().insert(QStringLiteral("Item_Tracking"),
                            {{QStringLiteral("Invoice_Number"), 5001},
                             {QStringLiteral("C_Number"), 42},
                             {QStringLiteral("Invoice_Date"), QDate(2026, 12, 1)},
                             {QStringLiteral("Item_Number"), item},
                             {QStringLiteral("Quantity_Ordered"), ordered},
                             {QStringLiteral("Quantity_Shipped"), shipped},
                             {QStringLiteral("Delivery_Code"), QString::fromLatin1(code)},
                             {QStringLiteral("Price"), price}});
        };
        line(11, 2, 2, "", 1.25);
        // Ordered and shipped differ here, -1 against 0, so this line shows which of the two was
        // used; item 11 has 2 in both.
        line(12, -1, 0, "U", 3.5);
    }
    // Empty when no file was made, which is how a test sees that nothing was written.
    QByteArray remake(const RemakeRequest& r)
    {
        const auto path = createRemoteOrderFile(w.main(), w.ui, w.dataFolder(), r, kNow);
        if (!path) return {};
        QFile f(*path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

RemakeRequest invoice5001(bool shipped, bool credit, bool returnToStock)
{
    RemakeRequest r;
    r.number = QStringLiteral("5001");
    r.customer = QStringLiteral("42");
    r.date = QStringLiteral("12/01/2026");
    r.quantityShipped = shipped;
    r.credit = credit;
    r.returnToStock = returnToStock;
    return r;
}

} // namespace

TEST(RemoteOrderRemake, APostedInvoiceBecomesARemoteOrderFile)
{
    // Item 12 tells the quantities apart: ordered gives -1, and shipped gives 0, which is still
    // written. A credit turns the sign, so -1 becomes 1 and item 11's 2 becomes -2. The
    // return-to-stock text needs a credit: the first two rows ask for it without one and get a
    // bare header.
    const struct {
        bool shipped, credit, returnToStock;
        const char* file;
    } cases[] = {
        {false, false, true, "H42~999999~\r\nD11~2~~1.25~ ~0000\r\nD12~-1~U~3.5~ ~0000\r\nEOF\r\n"},
        {true, false, true, "H42~999999~\r\nD11~2~~1.25~ ~0000\r\nD12~0~U~3.5~ ~0000\r\nEOF\r\n"},
        {false, true, false, "H42~999999~\r\nD11~-2~~1.25~ ~0000\r\nD12~1~U~3.5~ ~0000\r\nEOF\r\n"},
        {false, true, true,
         "H42~999999~CREDITS RETURN TO STOCK\r\nD11~-2~~1.25~ ~0000\r\nD12~1~U~3.5~ ~0000\r\nEOF\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RemakeWorld rw;
        EXPECT_EQ(rw.remake(invoice5001(c.shipped, c.credit, c.returnToStock)), QByteArray(c.file));
        const auto shown = rw.w.ui.messages();
        ASSERT_EQ(shown.size(), 1u);
        // The customer number is padded to six digits. The folder is joined without a slash, so
        // dataFolder() has to end in one.
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("Created file: ") + rw.w.dataFolder() + QStringLiteral("000042.1.20261219.084530.rmt"));
        EXPECT_EQ(shown[0].title, QStringLiteral("Create Order"));
    }
}

TEST(RemoteOrderRemake, NothingMatchingWritesNothing)
{
    // One day off the invoice date, and text that is no date at all: both count as no match.
    for (const char* date : {"12/02/2026", "not a date"}) {
        RemakeWorld rw;
        RemakeRequest r = invoice5001(false, false, true);
        r.date = QString::fromLatin1(date);
        EXPECT_TRUE(rw.remake(r).isEmpty());
        ASSERT_EQ(rw.w.ui.messages().size(), 1u);
        EXPECT_EQ(rw.w.ui.messages()[0].text, QStringLiteral("No invoice was found matching this criteria."));
    }
    RemakeRequest empty;
    EXPECT_FALSE(empty.complete());
}

TEST(RemoteOrderRemake, AnOpenOrderIsTheSecondSource)
{
    RemakeWorld rw;
    test::addOrder(rw.w.main(), 900, 42);
    test::addOrderLine(rw.w.main(), 900, 1, 11, 4,
                       {{QStringLiteral("Quantity_Ordered"), 5}, {QStringLiteral("Price"), 2.0}});
    RemakeRequest r;
    r.source = RemakeSource::OpenOrder;
    r.number = QStringLiteral("900");
    r.customer = QStringLiteral("42");
    // 5 were ordered and 4 shipped, so the 4 in the file is the shipped quantity. No date is set,
    // as an open order is complete without one.
    r.quantityShipped = true;
    ASSERT_TRUE(r.complete());
    EXPECT_EQ(rw.remake(r), QByteArray("H42~999999~\r\nD11~4~~2~ ~0000\r\nEOF\r\n"));
}

TEST(RemoteOrderRemake, TheWindowWritesOnlyWithEveryEntryFilledIn)
{
    RemakeWorld rw;
    createRemoteOrder window(*rw.w.session);
    // The window is never shown, so isVisible() would be false for everything in it; isVisibleTo()
    // tells whether the box would appear along with the window.
    EXPECT_FALSE(window.Check2->isVisibleTo(&window));
    window.Check1->setChecked(true);
    EXPECT_TRUE(window.Check2->isVisibleTo(&window));
    EXPECT_TRUE(window.Check2->isChecked());
    window.Text1->setText(QStringLiteral("5001"));
    window.Text2->setText(QStringLiteral("42"));
    // The date is still blank, so this click must do nothing, not even show a box.
    window.Command2->click();
    EXPECT_TRUE(rw.w.ui.messages().empty());
    window.Text3->setText(QStringLiteral("12/01/2026"));
    window.Command2->click();
    ASSERT_EQ(rw.w.ui.messages().size(), 1u);
    EXPECT_TRUE(rw.w.ui.messages()[0].text.startsWith(QStringLiteral("Created file: ")));
    // The test does not set the window's clock, so a wildcard covers the date and time in the
    // name.
    const QStringList made = QDir(rw.w.dataFolder()).entryList({QStringLiteral("000042.1.*.rmt")}, QDir::Files);
    ASSERT_EQ(made.size(), 1);
    QFile f(rw.w.dataFolder() + made[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("H42~999999~CREDITS RETURN TO STOCK\r\nD11~-2~"));
}

} // namespace kx::posting
