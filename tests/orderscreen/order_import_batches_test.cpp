#include "common/counters.h"
#include "orderimport/po_file_import.h"
#include "orderimport/remote_import.h"
#include "orderscreen/order_session.h"
#include "platform/files.h"
#include "session/settings.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The order imports make each order's lines as a batch: what line creation reads for them is read for
// all of them at once, and their rows are written together. Each order must come out as it did when
// every line read and wrote alone: the same rows at the same prices, the same notices, the same
// failures.

namespace kx::orderscreen
{

using namespace kx::orderimport;
using namespace kx::orders;

namespace
{

// The order session as an import target that makes no batch: every line reads and writes alone.
class LineByLine : public ImportTarget
{
public:
    explicit LineByLine(OrderSession& order) : m_order(order) {}
    std::optional<std::int32_t> nextOrderNumber() override { return m_order.nextOrderNumber(); }
    std::optional<OrderHeader> newWandOrder(std::int32_t customer, const ImportedOrder& in,
                                            std::int32_t number) override
    {
        return m_order.newWandOrder(customer, in, number);
    }
    LineOutcome addImportedLine(const db::Row& item, double quantity, LineInputs inputs) override
    {
        return m_order.addImportedLine(item, quantity, std::move(inputs));
    }
    HoldingInteraction& lineInteraction() override { return m_order.lineInteraction(); }

private:
    OrderSession& m_order;
};

QString poLine(int item, int quantity, int pack)
{
    return QStringLiteral("        %1  %2%3  %4    ")
        .arg(QStringLiteral("SOME ITEM"), -30)
        .arg(QString::number(item), 20)
        .arg(quantity, 8)
        .arg(pack, 8);
}

QStringList poFile(const std::vector<int>& items)
{
    QStringList lines{QStringLiteral("Date:        12-17-2026"),
                      QStringLiteral("PO Ref:      A100"),
                      QStringLiteral("Acct:        000123"),
                      QStringLiteral("Distributor: KESTRIX DIST"),
                      QString(),
                      QStringLiteral("     Description                     Item   Qty   Pack   UPC")};
    for (std::size_t l = 0; l < items.size(); ++l)
        lines << poLine(items[l], 1 + int(l % 3), l % 4 ? 1 : 12);
    return lines;
}

// Items priced every way line creation prices an imported line: plain prices, a zero price (a
// notice), an item special with a limit that earlier lines count down, an item with two specials, a
// customer promotion (one customer assigned two, one of status NOP), an item message.
struct ImportWorld {
    test::TestWorld w;
    QString folder;

    ImportWorld()
    {
        test::writeCounter(w, common::Counter::Order, "500    ");
        auto& m = w.main();
        test::addCustomer(m, 120, QStringLiteral("CORNER MARKET"), {{QStringLiteral("C_Salesman"), 4}});
        test::addCustomer(m, 121, QStringLiteral("NO PROMOTIONS"),
                          {{QStringLiteral("C_Status"), QStringLiteral("NOP")}});
        test::addCustomer(m, 123, QStringLiteral("CUSTOMER 123"));
        for (int i = 1; i <= 60; ++i)
            test::addItem(m, i, QStringLiteral("ITEM %1").arg(i),
                          {{QStringLiteral("Price1"), i >= 50 && i <= 52 ? 0.0 : 1.0 + i % 5},
                           {QStringLiteral("BaseCost"), 0.5},
                           {QStringLiteral("Sales_Category"), 1 + i % 12}});
        const QDate today = QDate::currentDate();
        const auto special = [&](int item, double price, int limit) {
            m.insert(QStringLiteral("Inventory_Specials"),
                     {{QStringLiteral("Item_Number"), item},
                      {QStringLiteral("Start_Date"), today.addDays(-1)},
                      {QStringLiteral("End_Date"), today.addDays(10)},
                      {QStringLiteral("Price"), price},
                      {QStringLiteral("Units_Limit"), limit},
                      {QStringLiteral("Unlimited"), 0},
                      {QStringLiteral("Subtract_From_List"), 0},
                      {QStringLiteral("Special_Message"), QStringLiteral("SPECIAL %1").arg(item)}});
        };
        special(20, 0.75, 3);
        special(21, 0.60, 50);
        special(21, 0.40, 50);
        for (const int promotion : {5, 7})
            m.insert(QStringLiteral("Inventory_SpecialsX"),
                     {{QStringLiteral("Item_Number"), 30},
                      {QStringLiteral("Promotion_Number"), promotion},
                      {QStringLiteral("Begin_Date"), today.addDays(-3)},
                      {QStringLiteral("End_Date"), today.addDays(30)},
                      {QStringLiteral("Promo_Description"), QStringLiteral("PROMO %1").arg(promotion)},
                      {QStringLiteral("Promo_Amt"), promotion / 10.0},
                      {QStringLiteral("Units_On_Promotion"), 999999}});
        for (const int customer : {120, 121})
            for (const int promotion : {7, 5})
                m.insert(QStringLiteral("Cust_SpecialsX"), {{QStringLiteral("C_Number"), customer},
                                                            {QStringLiteral("Item_Number"), 30},
                                                            {QStringLiteral("Promotion_Number"), promotion},
                                                            {QStringLiteral("Promo_Active"), -1}});
        m.insert(
            QStringLiteral("Inventory_Message"),
            {{QStringLiteral("Item_Number"), 40}, {QStringLiteral("Item_Message"), QStringLiteral("ASK")}});
        folder = w.root() + QStringLiteral("remote/");
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Settings& s = w.session->settings;
        s.remoteFolder = folder;
        s.confirmRemoteOrders = false;
        s.zeroPriceWarning = true;
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        for (const db::Row& r : w.main().rows(sql)) {
            QStringList values;
            for (const QVariant& v : r.values())
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << values.join(u'|');
        }
        return out;
    }
    // What the imports made and told.
    struct Made {
        QStringList lines, headers, specials, marks, told, files;
        QString failure;
    };
    Made made()
    {
        Made m;
        m.lines = rows(QStringLiteral("SELECT * FROM Order_Detail ORDER BY Order_Number, Line_Number"));
        m.headers =
            rows(QStringLiteral("SELECT Order_Number, C_Number FROM Order_Header ORDER BY Order_Number"));
        m.specials = rows(
            QStringLiteral("SELECT Special_ID, Units_Limit FROM Inventory_Specials ORDER BY Special_ID"));
        m.marks = rows(QStringLiteral("SELECT File_Name, File_Order, Order_Number FROM Import_File_Orders "
                                      "ORDER BY File_Name, File_Order"));
        // Each world's folder is a folder of its own.
        for (const auto& shown : w.ui.messages()) {
            QString told = shown.title + QStringLiteral(": ") + shown.text;
            m.told << told.replace(w.root(), QStringLiteral("<root>/"));
        }
        m.files = QDir(folder).entryList(QDir::Files, QDir::Name);
        return m;
    }
};

// A remote order of these items, each line "D<item>~<quantity>~ ~<price>~~0".
QStringList remoteOrder(int customer, const std::vector<int>& items)
{
    QStringList lines{QStringLiteral("H%1~TXN~").arg(customer)};
    for (std::size_t l = 0; l < items.size(); ++l)
        lines << QStringLiteral("D%1~%2~ ~%3~~0").arg(items[l]).arg(1 + l % 3).arg(2.5 + double(l % 4));
    return lines;
}

const std::vector<int> kPricedItems{1,  2,  3,  20, 20, 21, 30, 40, 50, 11,
                                    20, 12, 30, 99, 13, 51, 11, 21, 40, 5};

// The remote files (a host's file of two orders, a customer's file of one) and a PO file, imported
// with the target the world's order session makes: batched or line by line.
ImportWorld::Made importAll(bool batched, bool lastPriceLookup)
{
    ImportWorld iw;
    iw.w.session->settings.lastPriceLookup = lastPriceLookup;
    OrderSession order(*iw.w.session, {}, iw.w.root());
    order.context().order.invoiceDate = QDate::currentDate();
    LineByLine single(order);
    ImportTarget& target = batched ? static_cast<ImportTarget&>(order) : single;
    const QStringList names{QStringLiteral("000007.0.20261219.080000.rmt"),
                            QStringLiteral("000120.1.20261219.080001.rmt")};
    files::writeLinesAsNamed(iw.folder + names[0], remoteOrder(120, kPricedItems) +
                                                       remoteOrder(121, kPricedItems) + QStringList{"EOF"});
    files::writeLinesAsNamed(iw.folder + names[1],
                             remoteOrder(120, {30, 20, 21, 40, 2}) + QStringList{"EOF"});
    processRemoteData(iw.w.main(), iw.w.ui, iw.w.session->settings, order.config(), target, names, true,
                      QDateTime(QDate(2026, 12, 19), QTime(9, 0, 0)));
    files::writeLinesAsNamed(iw.folder + QStringLiteral("order.po"), poFile(kPricedItems));
    iw.w.ui.answer(Answer::Yes); // OK to process order ?
    iw.w.ui.answer(Answer::No);  // OK to purge files ?
    processPOData(iw.w.main(), iw.w.ui, target, iw.folder + QStringLiteral("order.po"), iw.w.dataFolder());
    return iw.made();
}

// Lists compared line by line as text, so that a difference shows as one.
void expectSameList(const QStringList& batched, const QStringList& single, const char* what)
{
    EXPECT_EQ(batched.join(u'\n').toStdString(), single.join(u'\n').toStdString()) << what;
}

void expectSame(const ImportWorld::Made& batched, const ImportWorld::Made& single)
{
    expectSameList(batched.lines, single.lines, "order lines");
    expectSameList(batched.headers, single.headers, "orders");
    expectSameList(batched.specials, single.specials, "specials");
    expectSameList(batched.marks, single.marks, "file marks");
    expectSameList(batched.told, single.told, "told");
    expectSameList(batched.files, single.files, "files");
    EXPECT_EQ(batched.failure.toStdString(), single.failure.toStdString());
}

} // namespace

// Every way of pricing a line in one run: the specials counted down by the earlier lines of the
// order, the promotion a customer is assigned first and none for a NOP customer, the item message,
// zero prices told, an item no look-up finds, and (with the last price look-up) a repeated item
// joining its line.
TEST(OrderImportBatches, ABatchsLinesArePricedAndToldAsLineByLine)
{
    for (const bool lastPriceLookup : {false, true}) {
        SCOPED_TRACE(lastPriceLookup ? "repeated items join their lines" : "every entry its own line");
        const ImportWorld::Made batched = importAll(true, lastPriceLookup);
        const ImportWorld::Made single = importAll(false, lastPriceLookup);
        expectSame(batched, single);
        // What the case is about happened: four orders of their lines, the limited special counted
        // down to its end, the zero prices told.
        EXPECT_EQ(batched.headers.size(), 4);
        EXPECT_GE(batched.lines.size(), 40);
        EXPECT_EQ(batched.specials.value(0), QStringLiteral("1|0"));
        EXPECT_TRUE(batched.told.join(u'\n').contains(QStringLiteral("being sold at zero price")));
        EXPECT_TRUE(batched.told.join(u'\n').contains(QStringLiteral("Item number: 99 not found.")));
    }
}

// A line the database refuses fails its order as it did line by line, wherever it stands in the
// order's batch (the first rows, or the second batch of a long order after the first was written):
// the PO file's order is not made at all, nothing of it stays, and the notices told are those of the
// lines before it; a remote file keeps the orders before the failing one and is set aside from it on.
TEST(OrderImportBatches, ALineRefusedInABatchFailsItsOrderAsLineByLine)
{
    struct Case {
        const char* name;
        bool po;
        int lines;
        int refusedAt; // the refused line's place among the order's lines, from 0
    };
    for (const Case c :
         {Case{"PO, an early line", true, 40, 6}, Case{"PO, the second batch", true, 2300, 2150},
          Case{"remote, the second order", false, 30, 17}}) {
        SCOPED_TRACE(c.name);
        std::vector<int> items;
        for (int l = 0; l < c.lines; ++l)
            items.push_back(l == c.refusedAt ? 60 : 1 + l % 55);
        ImportWorld::Made made[2];
        for (const bool batched : {true, false}) {
            ImportWorld iw;
            OrderSession order(*iw.w.session, {}, iw.w.root());
            order.context().order.invoiceDate = QDate::currentDate();
            LineByLine single(order);
            ImportTarget& target = batched ? static_cast<ImportTarget&>(order) : single;
            test::refuseWrites(iw.w.main(), QStringLiteral("Order_Detail"), QStringLiteral("INSERT"),
                               QStringLiteral("NEW.Item_Number = 60"));
            QString failure;
            if (c.po) {
                files::writeLinesAsNamed(iw.folder + QStringLiteral("order.po"), poFile(items));
                iw.w.ui.answer(Answer::Yes); // OK to process order ?
                try {
                    processPOData(iw.w.main(), iw.w.ui, target, iw.folder + QStringLiteral("order.po"),
                                  iw.w.dataFolder());
                } catch (const Error& e) {
                    failure = e.description();
                }
            } else {
                const QString name = QStringLiteral("000007.0.20261219.080000.rmt");
                files::writeLinesAsNamed(iw.folder + name, remoteOrder(120, {1, 2, 3}) +
                                                               remoteOrder(123, items) + QStringList{"EOF"});
                processRemoteData(iw.w.main(), iw.w.ui, iw.w.session->settings, order.config(), target,
                                  {name}, true, QDateTime(QDate(2026, 12, 19), QTime(9, 0, 0)));
            }
            test::allowWrites(iw.w.main());
            made[batched ? 0 : 1] = iw.made();
            made[batched ? 0 : 1].failure = failure;
        }
        expectSame(made[0], made[1]);
        if (c.po) {
            EXPECT_TRUE(made[0].failure.contains(QStringLiteral("The row is refused here.")))
                << made[0].failure.toStdString();
            EXPECT_TRUE(made[0].lines.isEmpty());
            EXPECT_TRUE(made[0].headers.isEmpty());
            EXPECT_TRUE(made[0].marks.isEmpty());
        } else {
            EXPECT_EQ(made[0].headers.size(), 1);
            EXPECT_EQ(made[0].lines.size(), 3);
            EXPECT_EQ(made[0].files, QStringList{QStringLiteral("000007.0.20261219.080000.xxx")});
        }
        // The zero prices told are those of the lines before the refused one (items 50 to 52).
        int zeroBefore = 0;
        for (int l = 0; l < c.refusedAt; ++l)
            zeroBefore += items[std::size_t(l)] >= 50 && items[std::size_t(l)] <= 52;
        EXPECT_EQ(made[0].told.filter(QStringLiteral("being sold at zero price")).size(), zeroBefore);
    }
}

} // namespace kx::orderscreen
