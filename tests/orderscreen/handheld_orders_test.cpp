#include "common/counters.h"
#include "common/ui/handheld_windows.h"
#include "orders/handheld_import.h"
#include "orderscreen/order_session.h"
#include "orderscreen/ui/frmOrderEntry.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kx::orderscreen
{

using namespace kx::orders;

namespace
{

struct HandheldOrdersWorld {
    test::TestWorld w;
    QString path;

    HandheldOrdersWorld()
    {
        test::writeCounter(w, common::Counter::Order, "500    ");
        for (int c : {101, 102, 104, 105})
            test::addCustomer(w.main(), c, QStringLiteral("CUSTOMER %1").arg(c));
        test::addItem(w.main(), 11, QStringLiteral("ITEM 11"),
                      {{QStringLiteral("Price1"), 5.00},
                       {QStringLiteral("Pack"), 1},
                       {QStringLiteral("CaseCount"), 24}});
        path = common::handheldFilePath(w.session->programFolder(), common::handheldOrderFileName(QString()));
    }

    std::int32_t run(OrderSession& order, const QStringList& lines)
    {
        files::writeLines(path, lines);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const auto orders = common::readHandheldOrders(file.readAll());
        file.close();
        return createHandheldOrders(w.main(), w.ui, w.session->settings, order.config().pricingOption, order,
                                    path, orders);
    }
    QStringList fileLines()
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    int count(const char* sql) { return w.main().scalar(QString::fromLatin1(sql)).toInt(); }
};

} // namespace

TEST(HandheldOrders, AFatalCustomerErrorLeavesOnlyTheOrdersStillToMake)
{
    HandheldOrdersWorld hw;
    OrderSession order(*hw.w.session, {}, hw.w.root());
    QStringList lines{"Begin Data"};
    for (const char* c : {"101", "102", "103", "104", "105"})
        lines << "Top of order" << c << "11"
              << "2";
    lines << "End of Data";

    EXPECT_EQ(hw.run(order, lines), 2);
    ASSERT_EQ(hw.w.ui.messages().size(), 1u);
    EXPECT_EQ(hw.w.ui.messages()[0].text,
              QStringLiteral("FATAL CUSTOMER ERROR: Customer 103 not found. Data cannot be processed."));
    EXPECT_EQ(hw.w.ui.messages()[0].title, QStringLiteral("Wand Order Error"));
    EXPECT_EQ(hw.fileLines().size(), 2 + 3 * 4);

    test::addCustomer(hw.w.main(), 103, QStringLiteral("CUSTOMER 103"));
    hw.w.ui.clear();
    EXPECT_EQ(hw.run(order, hw.fileLines()), 3);
    EXPECT_EQ(hw.w.ui.messages().back().text, QStringLiteral("Total Orders Created: 3"));
    EXPECT_EQ(hw.w.ui.messages().back().title, QStringLiteral("Create Wand Orders"));
    EXPECT_FALSE(QFile::exists(hw.path));
    EXPECT_EQ(hw.count("SELECT COUNT(DISTINCT C_Number) FROM Order_Header WHERE Wand_Order <> 0"), 5);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header"), 5);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail"), 5);
}

TEST(HandheldOrders, LinesTakeTheirQuantitiesAndCashOnlyUnderBar)
{
    HandheldOrdersWorld hw;
    OrderSession order(*hw.w.session, {}, hw.w.root());
    EXPECT_EQ(hw.run(order, {"Begin Data", "Top of orderC", "101", "11", "12.", "ABC", "5", "11", "1.234",
                             "End of Data"}),
              1);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail"), 2);
    EXPECT_EQ(
        hw.count("SELECT COUNT(*) FROM Order_Detail WHERE Delivery_Code = 'U' AND Quantity_Ordered = 12"), 1);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail WHERE ABS(Quantity_Ordered - 1.23) < 0.001"), 1);
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Header WHERE CashFlag <> 0"),
              order.config().pricingOption == QLatin1String("BAR") ? 1 : 0);
}

} // namespace kx::orderscreen

namespace kx::orderscreen
{

// The menu entry: the terminal's receive screen, then the verification window, then the orders.
TEST(HandheldOrders, TheMenuEntryReceivesVerifiesAndCreates)
{
    HandheldOrdersWorld hw;
    hw.w.session->settings.workstationHandheldType = QStringLiteral("MetrologicX");
    common::WindowRegistry registry;
    int received = 0;
    registry.addDialog<QString, common::WandReceiveResult>(
        QStringLiteral("receiveMetro"), [&](QWidget*, Session&, const QString& fromWhere) {
            ++received;
            EXPECT_EQ(fromWhere, QStringLiteral("ORDERS"));
            files::writeLines(hw.path, {"Begin Data", "Top of order", "101", "11", "2", "End of Data"});
            return std::optional(common::WandReceiveResult::Received);
        });
    frmOrderEntry window(*hw.w.session, &registry);
    QString log;
    hw.w.ui.onDialog([&](QObject& dialog) {
        auto& input = dynamic_cast<common::WandOrderInput&>(dialog);
        log = input.Text1->toPlainText();
        input.Command2->click();
        return 1;
    });
    window.entry(QStringLiteral("mnuWand"))->trigger();
    EXPECT_EQ(received, 1);
    EXPECT_EQ(log, QStringLiteral("000101 : CUSTOMER 101\nNo Warnings - Total Items: 1\n\n"));
    EXPECT_EQ(hw.count("SELECT COUNT(*) FROM Order_Detail"), 1);
    EXPECT_EQ(hw.w.ui.messages().back().text, QStringLiteral("Total Orders Created: 1"));
    EXPECT_EQ(window.context().order.currentOrder, 0);

    // The Opticon screen is not there yet: nothing is received and nothing is read.
    hw.w.session->settings.workstationHandheldType = QStringLiteral("OPTICON");
    hw.w.ui.clear();
    window.entry(QStringLiteral("mnuWand"))->trigger();
    EXPECT_TRUE(hw.w.ui.messages().empty());
    EXPECT_EQ(received, 1);
}

} // namespace kx::orderscreen
