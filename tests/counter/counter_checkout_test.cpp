/*
 * Checks the counter sale from subtotal to change: the pole display, the cash drawers, the tender
 * screen's rules, its prompt and the checkout call that starts it. The devices are replaced by
 * recorders that keep the bytes and calls they receive and can be told to fail. The tender rules
 * run without a window: a test chooses a medium, accepts an amount and reads the Step returned,
 * while messages collect in the scripted user interface. A finished Tender is then copied into the
 * order totals, from which the change-due window and the printed invoice take their figures.
 */
#include "admin/installation_secrets.h"
#include "counter/counter_checkout.h"
#include "counter/counter_tender.h"
#include "counter/device_service.h"
#include "counter/ui/POS_Prompt.h"
#include "orders/order_context.h"
#include "orders/order_screen_config.h"
#include "platform/error.h"
#include "platform/print/printers.h"
#include "support/builders.h"
#include "support/test_world.h"
#include "textinvoice/text_invoice.h"
#include "textinvoice/text_invoice_detail.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kx::counter
{

using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
using namespace kx::textinvoice;
using devices::NotedPoleDisplay;
namespace
{

Currency money(double v)
{
    return Currency::fromDouble(v);
}

// ---- Recording devices

struct RecordingPort : serial::Port {
    // Holds one entry for each write call. An empty list means that nothing was sent at all, which
    // the running total test relies on.
    std::vector<QByteArray> writes;
    // Affects write alone, so a port can be opened normally and fail afterwards.
    bool failing = false;
    bool opened = false;
    void open(int, const QString&) override { opened = true; }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }
    void write(const QByteArray& bytes) override
    {
        if (failing) throw Error(8020, QStringLiteral("Port write failed"));
        writes.push_back(bytes);
    }
};

// Reports failure through its return values, where the port above throws. With failing set, both
// open and write refuse. Since close does nothing and open does not clear the bytes, written
// collects the output of several openings.
struct RecordingDevice : devices::DeviceFile {
    QString device;
    QByteArray written;
    bool failing = false;
    bool open(const QString& name) override
    {
        device = name;
        return !failing;
    }
    bool write(const QByteArray& bytes) override
    {
        if (failing) return false;
        written += bytes;
        return true;
    }
    void close() override {}
};

struct RecordingDriver : DrawerDriver {
    long handle = 7;
    int opened = 0;
    int released = 0;
    long getDrawerHandle(std::uint8_t) override { return handle; }
    // The count goes up before the handle is looked at, so opened counts attempts, including those
    // that return 0.
    int openDrawer(long) override { return ++opened, handle > 0 ? 1 : 0; }
    void releaseDrawerHandle(long) override { ++released; }
};

// A service over recording devices, with its port open in the protocol given.
struct Devices {
    // The three recorders belong to the service, which receives them as unique_ptr. The plain
    // pointers are kept for inspection and are valid as long as the service lives. They must be
    // declared before service, because its construction uses them.
    test::TestWorld& w;
    RecordingPort* port = new RecordingPort;
    RecordingDevice* parallel = new RecordingDevice;
    RecordingDriver* driver = new RecordingDriver;
    DeviceService service;
    explicit Devices(test::TestWorld& world, PolePort::Kind kind = PolePort::DisplayWindow)
        : w(world), service(world.ui, std::unique_ptr<serial::Port>(port),
                            std::unique_ptr<devices::DeviceFile>(parallel),
                            std::unique_ptr<DrawerDriver>(driver), world.session->printers())
    {
        // The port is opened during construction, so a test that sets failing later meets the
        // fault in a write and not in the opening.
        service.open(PolePort{kind, 1});
    }
    // Joins the writes, so the expected bytes do not depend on how the service divides them into
    // calls.
    QByteArray bytes() const
    {
        QByteArray all;
        for (const QByteArray& b : port->writes)
            all += b;
        return all;
    }
};

// ---- Pole display

TEST(PoleDisplay, BytesOfEachProcedureInBothProtocols)
{
    const QString longText = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"); // 30 characters
    struct Case {
        const char* proves;
        std::function<void(DeviceService&)> call;
        PolePort::Kind kind;
        QByteArray expected;
    };
    // The two protocols frame the same text differently. DisplayWindow starts with \x1F and ends
    // with \x14, while OwnPort marks its lines with !#1 and !#2 and scrolling text with !#4. The
    // cut to 19 characters applies to the first kind, so A to S remain of the 30. In that row the
    // literal is closed after \x1F, because the letters A to F would otherwise be read as part of
    // the escape.
    const Case cases[] = {
        {"the order total fits the 19-character line",
         [](DeviceService& d) { d.poleDisplay(QStringLiteral("TOTAL: ") + poleAmount(money(1234.5)), {}); },
         PolePort::DisplayWindow, QByteArray("\x1FTOTAL: $1,234.50\r\n\x14")},
        {"a zero total shows $.00",
         [](DeviceService& d) { d.poleDisplay(QStringLiteral("TOTAL: ") + poleAmount(Currency()), {}); },
         PolePort::OwnPort, QByteArray("!#1TOTAL: $.00\r\n!#2\r\n")},
        {"a long description is cut to 19 on the control-code display",
         [&](DeviceService& d) { d.poleDisplay(longText, QStringLiteral("2.50")); }, PolePort::DisplayWindow,
         QByteArray("\x1F"
                    "ABCDEFGHIJKLMNOPQRS\r\n2.50\x14")},
        {"and sent whole on the \"!#\" display", [&](DeviceService& d) { d.poleDisplay(longText, {}); },
         PolePort::OwnPort, QByteArray("!#1ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\r\n!#2\r\n")},
        {"the running subtotal on the control-code display",
         [](DeviceService& d) { d.PoleDisplayTotal(poleSubtotalText(money(33))); }, PolePort::DisplayWindow,
         QByteArray("\x1F \r\nSUBTOTAL: 33.00\x14")},
        {"the running subtotal on the \"!#\" display",
         [](DeviceService& d) { d.PoleDisplayTotal(poleSubtotalText(money(33))); }, PolePort::OwnPort,
         QByteArray("!#1\r\n!#2SUBTOTAL: 33.00\r\n")},
        {"clear", [](DeviceService& d) { d.PoleDisplayClear(); }, PolePort::DisplayWindow,
         QByteArray("\x1F\x14")},
        {"the scrolling message is never cut", [&](DeviceService& d) { d.PoleDisplayScroll(longText); },
         PolePort::DisplayWindow, QByteArray("\x1F\x05") + longText.toLatin1() + "\r\x14"},
        {"scroll on the \"!#\" display", [](DeviceService& d) { d.PoleDisplayScroll(QStringLiteral("HI")); },
         PolePort::OwnPort, QByteArray("!#4HI\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        // A new world and new devices for each case keep earlier bytes out of the comparison.
        test::TestWorld w;
        Devices d(w, c.kind);
        c.call(d.service);
        EXPECT_EQ(d.bytes(), c.expected);
    }
}

TEST(PoleDisplay, AFailedWriteIsToldOnceAndNeverStopsTheSale)
{
    test::TestWorld w;
    Devices d(w);
    d.port->failing = true;
    // The write error must stop inside the service, since a display fault may not interrupt a
    // sale. The second call fails as well but adds no message.
    EXPECT_NO_THROW(d.service.poleDisplay(QStringLiteral("A"), QStringLiteral("B")));
    EXPECT_NO_THROW(d.service.PoleDisplayTotal(QStringLiteral("C")));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Pole Display"));
}

TEST(PoleDisplay, RunningTotalShowsOnlyUnderOptionOneWithADisplay)
{
    test::TestWorld w;
    OrderScreenConfig config;
    config.poleDisplayOn = true;
    // The devices are made anew for each mode, so the list of writes starts empty and shows what
    // this mode alone sent. Mode 1 must write; modes 0 and 2 must not, although the display is on.
    for (int mode : {0, 1, 2}) {
        Devices d(w);
        w.session->settings.runningTotalMode = mode;
        showRunningTotal(&d.service, config, w.session->settings, money(33));
        EXPECT_EQ(d.port->writes.empty(), mode != 1) << mode;
    }
}

// ---- Cash drawers

TEST(CashDrawer, ParallelPortGetsSixKicksAndEachFailedWriteIsTold)
{
    test::TestWorld w;
    Devices d(w);
    DrawerSetup setup;
    setup.cashDrawerOnPrinterPort = true;
    setup.drawerPrinterPort = QStringLiteral("lpt2:");
    // The %1 is replaced by the number in the port name: "lpt2:" gives 2 and so /dev/drawer2,
    // whatever the case of the letters and in spite of the colon.
    setup.parallelMapping = QStringLiteral("/dev/drawer%1");
    d.service.mnuOpen(setup);
    EXPECT_EQ(d.parallel->device, QStringLiteral("/dev/drawer2"));
    EXPECT_EQ(d.parallel->written, QByteArray(6, '\x07'));
    EXPECT_TRUE(w.ui.messages().empty());

    // Both opening and writing now fail. The six kicks are still tried one by one, each with its
    // own message, and the list was empty before, so all six messages come from this call.
    d.parallel->failing = true;
    d.service.openCashDrawer(setup);
    ASSERT_EQ(w.ui.messages().size(), 6u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("FAILED TO WRITE TO PORT"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("error"));
}

TEST(CashDrawer, PortNamesAndTheKindsInTheirOrder)
{
    // A name of the LPT form is kept as written, and another name such as USB001 falls back to
    // LPT1. The device files count from 0, so LPT3 is /dev/lp2.
    EXPECT_EQ(drawerPortName(QStringLiteral("lpt2")), QStringLiteral("lpt2"));
    EXPECT_EQ(drawerPortName(QStringLiteral("USB001")), QStringLiteral("LPT1"));
    EXPECT_EQ(devices::parallelDevice(QStringLiteral("LPT3")), QStringLiteral("/dev/lp2"));

    test::TestWorld w;
    Devices d(w);
    DrawerSetup none;
    // The menu command was asked for by the user, so it must say why nothing opens. The same empty
    // setup passed to openCashDrawer returns false in silence.
    d.service.mnuOpen(none);
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("No cash drawer settings were found"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Open Cash Drawer"));
    // The tender screen says nothing when no drawer is set up.
    EXPECT_FALSE(d.service.openCashDrawer(none));
    EXPECT_EQ(w.ui.messages().size(), 1u);

    // "USB" goes to the drawer driver even with the printer-text drawer set up.
    DrawerSetup usb;
    usb.workstationCashDrawer = QStringLiteral("USB");
    usb.cashDrawerFont = QStringLiteral("Control");
    d.service.openCashDrawer(usb);
    EXPECT_EQ(d.driver->opened, 1);
    EXPECT_TRUE(d.parallel->written.isEmpty());
}

TEST(CashDrawer, AMissingDriverDrawerIsToldAndAskedForAgainNextTime)
{
    test::TestWorld w;
    Devices d(w);
    // A handle of 0 means that no drawer was found. The handle is asked for again on the next
    // call, so a drawer connected in the meantime works without a restart.
    d.driver->handle = 0;
    d.service.openUSBDrawer();
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("USB Device NOT Connected!"));
    d.driver->handle = 4;
    d.service.openUSBDrawer();
    // The recorder counts attempts, so 1 also proves that the first call stopped at the missing
    // handle and did not try to open it.
    EXPECT_EQ(d.driver->opened, 1);
    EXPECT_EQ(w.ui.messages().size(), 1u);
}

TEST(CashDrawer, ThePrinterTextDrawerSendsItsBytesToTheReceiptPrinter)
{
    // The driver and the service share this catalog, so the jobs of both kinds of drawer end up in
    // one list in the order they were sent. It is declared before the service and so outlives it.
    FixedPrinterCatalog printers({QStringLiteral("Receipt")}, QStringLiteral("Receipt"));
    test::TestWorld w;
    DeviceService service(w.ui, std::make_unique<RecordingPort>(), std::make_unique<RecordingDevice>(),
                          std::make_unique<KickCodeDrawerDriver>(printers, QStringLiteral("Receipt")),
                          printers);
    DrawerSetup setup;
    setup.cashDrawerFont = QStringLiteral("Control");
    setup.cashDrawerText = QStringLiteral("A");
    setup.receiptPrinter = QStringLiteral("Receipt");
    EXPECT_TRUE(service.openCashDrawer(setup));
    // Starting from an empty setup drops the font and the text, so the second opening goes through
    // the USB driver alone. Its job holds the kick code, whereas the first held the drawer text
    // with a line end.
    setup = DrawerSetup{};
    setup.workstationCashDrawer = QStringLiteral("USB");
    service.openCashDrawer(setup);
    ASSERT_EQ(printers.jobs().size(), 2u);
    EXPECT_EQ(printers.jobs()[0].bytes, QByteArray("A\r\n"));
    EXPECT_EQ(printers.jobs()[1].bytes, KickCodeDrawerDriver::kickCode());
    EXPECT_TRUE(w.ui.messages().empty());
}

// ---- The tender screen's rules

struct TenderFixture {
    test::TestWorld w;
    NotedPoleDisplay pole;
    int drawerOpened = 0;
    // Answers to the prompts, used from the front. When none are left, the prompt counts as
    // cancelled.
    std::deque<std::optional<QString>> promptAnswers;
    std::vector<Medium> prompted;
    TenderInput in;
    // This and the fields of in must be set before start, which builds the tender from them.
    std::optional<QString> password; // the house-charge password, when set

    TenderFixture()
    {
        // Everything is allowed by default, so a test changes just the medium it is about.
        // Position 0 is cash, 1 is check and 4 is the house charge.
        in.customerMedia = {true, true, true, true, true};
        in.posMediaFlags = QStringLiteral("11111");
        in.poleDisplayOn = true;
    }
    std::unique_ptr<CounterTender> start(double due)
    {
        in.subtotal = money(due);
        // Without a password this function stays empty, and a house charge then needs the
        // confirming question alone.
        std::function<bool(const QString&)> matches;
        if (password) {
            // The password is stored through the same secret functions that check it later, so the
            // hashing takes part in the test.
            admin::setInstallationSecret(w.session->settings, w.main(), admin::Secret::HouseChargePassword,
                                         *password);
            matches = [this](const QString& typed) {
                return admin::secretMatches(w.session->settings, admin::Secret::HouseChargePassword, typed);
            };
        }
        // The callbacks hold this, so the fixture must outlive the tender and must not be moved.
        // The tests ensure it by declaring the fixture first.
        auto t = std::make_unique<CounterTender>(
            w.ui, in,
            [this](Medium m) {
                prompted.push_back(m);
                // The answer is copied before pop_front, which destroys the element that front
                // refers to.
                auto a = promptAnswers.empty() ? std::optional<QString>() : promptAnswers.front();
                if (!promptAnswers.empty()) promptAnswers.pop_front();
                return a;
            },
            matches, &pole, [this] { ++drawerOpened; });
        // Starting can already show a message, as it does when the credit limit is exceeded, so
        // the messages are not necessarily empty when a test gets the tender.
        t->start();
        return t;
    }
};

TEST(CounterTender, CashWithChangeOpensTheDrawerAndShowsTheChange)
{
    TenderFixture f;
    auto t = f.start(15.00);
    t->choose(Medium::Cash);
    EXPECT_TRUE(t->amountShown);
    // Without a decimal point the digits are cents, so "2000" is 20.00 and the change on 15.00 is
    // 5.00.
    EXPECT_EQ(t->accept(QStringLiteral("2000")), CounterTender::Step::Completed);
    const Tender& r = *t->tender();
    EXPECT_DOUBLE_EQ(r.POS_ChangeDue, 5.00);
    EXPECT_EQ(r.POS_invoiceType, 1);
    EXPECT_EQ(r.POS_Tendered, money(20.00));
    EXPECT_EQ(f.drawerOpened, 1);
    ASSERT_EQ(f.pole.shown().size(), 1u);
    EXPECT_EQ(f.pole.shown()[0], (std::pair{QStringLiteral("CHANGE: $5.00"), QString()}));

    // The change-due window's values.
    OrderContext context;
    // The change-due window reads its figures from the order totals and not from the Tender, so
    // the copying is checked along with the texts. An amount of zero is shown as $.00.
    applyTender(context.totals, r);
    EXPECT_TRUE(context.totals.tempFlag);
    const ChangeDueInput shown = ChangeDueInput::of(context);
    EXPECT_EQ(changeDueText(shown.transactionTotal), QStringLiteral("$15.00"));
    EXPECT_EQ(changeDueText(shown.tendered), QStringLiteral("$20.00"));
    EXPECT_EQ(changeDueText(shown.changeDue), QStringLiteral("$5.00"));
    EXPECT_EQ(changeDueText(shown.houseCharge), QStringLiteral("$.00"));
}

TEST(CounterTender, TheCashAndChangePrintOnTheNarrowTextInvoice)
{
    TenderFixture f;
    auto t = f.start(15.00);
    t->choose(Medium::Cash);
    ASSERT_EQ(t->accept(QStringLiteral("20.00")), CounterTender::Step::Completed);

    // The invoice needs linked rows: order 700 names invoice 1001, the invoice names order 700,
    // and the order belongs to customer 120. The context below must use the same order and
    // customer numbers.
    db::Database& db = f.w.main();
    f.w.setOnlyRow(QStringLiteral("Distributor"),
                   {{QStringLiteral("Header_Line01"), QStringLiteral("VELMORA")}});
    test::addCustomer(db, 120, QStringLiteral("CORNER SHOP"));
    test::addOrder(db, 700, 120, {{QStringLiteral("Invoice_Number"), 1001}});
    test::addInvoice(db, 1001, QDate(2026, 12, 17),
                     {{QStringLiteral("Invoice_Order_Number"), 700},
                      {QStringLiteral("Invoice_Total"), 15.0}});
    OrderContext context;
    context.order.currentOrder = 700;
    context.order.currentCustomer = 120;
    context.customerContext.row = db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 120"));
    applyTender(context.totals, *t->tender());
    OrderScreenConfig config;
    config.pricingOption = QStringLiteral("POS");
    TextInvoiceCarry carry;
    TextInvoicePrinter printer(*f.w.session, config, context, carry);
    useStandardTextInvoiceParts(printer.parts);
    QStringList lines;
    // Takes the finished document in place of a printer and splits it into lines. If this is not
    // called, lines stays empty, indexOf returns -1 and the ASSERT_GE below stops the test before
    // an element is read.
    printer.output = [&](const print::TextDocument& doc, const QString&) {
        lines = doc.plainText().split(QStringLiteral("\r\n"));
    };
    int layout = 4;
    printer.printCustomInvoice(layout);
    // Both lines are 38 characters wide, so the amounts end in the same column: 4 + 27 + 7 for
    // CASH and 6 + 25 + 7 for CHANGE.
    const qsizetype cash = lines.indexOf(QStringLiteral("CASH") + QString(27, QLatin1Char(' ')) +
                                         QStringLiteral("  20.00"));
    ASSERT_GE(cash, 0);
    EXPECT_EQ(lines[cash + 2],
              QStringLiteral("CHANGE") + QString(25, QLatin1Char(' ')) + QStringLiteral("   5.00"));
}

TEST(CounterTender, AmountsAreAbsoluteAndWithoutAPointInCents)
{
    struct Case {
        const char* typed;
        double taken;
    };
    // The sign is dropped first and the missing point is looked at next, so "-20" is 20 cents.
    // "12.5" has a point and is read as dollars, and 0.005 is rounded up to a whole cent.
    const Case cases[] = {{"-20", 0.20}, {"1250", 12.50}, {"12.5", 12.50}, {"0.005", 0.01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TenderFixture f;
        // The amount due is far above the typed ones, so none of them completes the sale and fCash
        // can be read while the tender is still open.
        auto t = f.start(100);
        t->choose(Medium::Cash);
        t->accept(QString::fromLatin1(c.typed));
        EXPECT_EQ(t->fCash, money(c.taken));
        EXPECT_FALSE(t->receivingMode); // back to media selection for the rest
    }
    TenderFixture f;
    auto t = f.start(100);
    t->choose(Medium::Cash);
    t->accept(QStringLiteral("abc"));
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    EXPECT_EQ(f.w.ui.messages()[0].text, QStringLiteral("An invalid amount was entered."));
    EXPECT_EQ(f.w.ui.messages()[0].title, QStringLiteral("Invalid Entry"));
    // A wrong entry leaves the screen in amount entry, so the cashier can type again without
    // choosing the medium anew.
    EXPECT_TRUE(t->receivingMode);
}

TEST(CounterTender, TwoMediaGiveTypeFiveWithTheCheckNumberKept)
{
    TenderFixture f;
    f.promptAnswers = {QStringLiteral("1044")};
    auto t = f.start(15.00);
    t->choose(Medium::Cash);
    // This leaves 5.00 open, which the check then covers exactly; otherwise the question about a
    // mismatch would appear.
    t->accept(QStringLiteral("10.00"));
    t->choose(Medium::Check);
    // Cash asks for no reference, so the check is the one medium that led to a prompt. Its answer
    // is kept in POS_Ref2.
    EXPECT_EQ(f.prompted, std::vector<Medium>{Medium::Check});
    EXPECT_EQ(t->accept(QStringLiteral("5.00")), CounterTender::Step::Completed);
    EXPECT_EQ(t->tender()->POS_invoiceType, 5);
    EXPECT_EQ(t->tender()->POS_Ref2, QStringLiteral("1044"));
    EXPECT_EQ(f.drawerOpened, 1);           // cash was taken
    EXPECT_TRUE(f.w.ui.messages().empty()); // the check matched the balance
}

TEST(CounterTender, ACheckOrCardNotMatchingTheBalanceIsQuestioned)
{
    TenderFixture f;
    f.promptAnswers = {QStringLiteral("AUTH"), QStringLiteral("AUTH")};
    auto t = f.start(15.00);
    t->choose(Medium::Credit);
    // Answers are queued before the call that asks, because accept does not return until the
    // question has been answered.
    f.w.ui.answer(Answer::No);
    EXPECT_EQ(t->accept(QStringLiteral("20.00")), CounterTender::Step::Stay);
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    EXPECT_EQ(
        f.w.ui.messages()[0].text,
        QStringLiteral("WARNING: Total for check or card does not match balance due.\r\rIs this correct ?"));
    EXPECT_EQ(f.w.ui.messages()[0].title, QStringLiteral("Verify Entry"));
    // The refused amount must be taken back in full. If the 20.00 stayed, the next entry would be
    // measured against a wrong balance. Amount entry is still active, so the second accept needs
    // no new choice of medium.
    EXPECT_EQ(t->fCredit, Currency());
    // The card for exactly the balance: no question, no drawer.
    EXPECT_EQ(t->accept(QStringLiteral("15.00")), CounterTender::Step::Completed);
    EXPECT_EQ(t->tender()->POS_invoiceType, 3);
    EXPECT_EQ(f.drawerOpened, 0);
}

TEST(CounterTender, HouseChargeAfterPartialCash)
{
    TenderFixture f;
    auto t = f.start(50.00);
    t->choose(Medium::Cash);
    // The 20.00 in cash leaves 30.00 for the house charge, which takes the rest without asking for
    // an amount.
    t->accept(QStringLiteral("20.00"));
    f.w.ui.answer(Answer::Yes);
    EXPECT_EQ(t->choose(Medium::House), CounterTender::Step::Completed);
    const Tender& r = *t->tender();
    EXPECT_EQ(f.w.ui.messages().back().text, QStringLiteral("OK to process as House Charge ?"));
    // POS_fHouseApplied holds what was paid before the charge and POS_fHouse what is charged.
    // POS_Tendered is their sum, 50.00.
    EXPECT_DOUBLE_EQ(*r.POS_fHouseApplied, 20.00);
    EXPECT_DOUBLE_EQ(r.POS_fHouse, 30.00);
    EXPECT_EQ(r.POS_Tendered, money(50.00));
    EXPECT_EQ(r.POS_invoiceType, 0);
    EXPECT_TRUE(r.POS_HouseCharge);
    // A house charge leaves the drawer shut and the pole display unchanged, even though part of
    // the sale was paid in cash.
    EXPECT_EQ(f.drawerOpened, 0);
    EXPECT_TRUE(f.pole.shown().empty());

    OrderContext context;
    applyTender(context.totals, r);
    // The window shows the 20.00 actually paid, not the 50.00 in POS_Tendered, and lists the
    // charged 30.00 separately.
    EXPECT_EQ(changeDueText(ChangeDueInput::of(context).tendered), QStringLiteral("$20.00"));
    EXPECT_EQ(changeDueText(ChangeDueInput::of(context).houseCharge), QStringLiteral("$30.00"));
}

TEST(CounterTender, TheHouseChargePasswordIsHashedAndIgnoresCase)
{
    TenderFixture f;
    f.password = QStringLiteral("Secret");
    // Each choice of the house charge uses one answer: the first fails, and the second matches
    // although its case differs from the stored word.
    f.promptAnswers = {QStringLiteral("wrong"), QStringLiteral("SECRET")};
    auto t = f.start(10.00);
    EXPECT_EQ(t->choose(Medium::House), CounterTender::Step::Stay);
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    EXPECT_EQ(f.w.ui.messages()[0].text, QStringLiteral("Invalid Password"));
    EXPECT_EQ(f.w.ui.messages()[0].title, QStringLiteral("Password"));
    // The right password does not replace the confirmation, so this answer is still needed.
    f.w.ui.answer(Answer::Yes);
    EXPECT_EQ(t->choose(Medium::House), CounterTender::Step::Completed);
    // The setting holds the hash, never the word.
    EXPECT_FALSE(f.w.session->settings.houseChargePassword.contains(QStringLiteral("SECRET")));
}

TEST(CounterTender, MediaFlagsAndCustomerRefusals)
{
    TenderFixture f;
    f.in.posMediaFlags = QStringLiteral("10111");
    f.in.customerMedia = {false, true, true, true, true};
    auto t = f.start(15.00);
    EXPECT_FALSE(t->mediaEnabled[1]); // CHECK off by the flags although the customer may pay by check
    EXPECT_TRUE(t->greyed[1]);
    EXPECT_TRUE(t->mediaEnabled[0]); // a "1" or "0" in position 1 never disables CASH
    // A medium switched off by the flags is ignored without a word. One refused because of the
    // customer is explained in a message, as the cash choice below shows.
    EXPECT_EQ(t->choose(Medium::Check), CounterTender::Step::Stay);
    EXPECT_TRUE(f.w.ui.messages().empty());
    t->choose(Medium::Cash);
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    EXPECT_EQ(f.w.ui.messages()[0].text, QStringLiteral("Media Type: 'CASH' not allowed for this customer."));

    TenderFixture g;
    // The flags allow the check here, so the refusal comes from the customer alone. It must come
    // before the prompt, so that no check number is asked for in vain.
    g.in.customerMedia = {true, false, true, true, true};
    auto u = g.start(15.00);
    EXPECT_FALSE(u->mediaEnabled[1]);
    u->choose(Medium::Check);
    ASSERT_EQ(g.w.ui.messages().size(), 1u);
    EXPECT_EQ(g.w.ui.messages()[0].text,
              QStringLiteral("Media Type: 'CHECK' not allowed for this customer."));
    EXPECT_EQ(g.w.ui.messages()[0].title, QStringLiteral("Invalid Customer Media"));
    EXPECT_TRUE(g.prompted.empty());
}

TEST(CounterTender, CreditLimitBlocksTheHouseChargeAtEveryReturnToMediaSelection)
{
    TenderFixture f;
    f.in.creditLimitCheck = 1;
    f.in.creditCheckOnTender = true;
    f.in.creditLimit = money(1000);
    // 900.00 owed plus this order's 200.00 makes 1100.00, which is over the limit of 1000.00. The
    // message appears during start, before a medium is chosen.
    f.in.previousBalance = money(900);
    auto t = f.start(200.00);
    ASSERT_EQ(f.w.ui.messages().size(), 1u);
    EXPECT_EQ(
        f.w.ui.messages()[0].text,
        QStringLiteral("Media Type: 'HOUSE CHARGE' disabled for this customer. Credit limit exceeded.\r\n\r\n"
                       "Previous Balance $900.00\r\nThis Order: $200.00\r\nTotal: $1100.00\r\n\r\n"
                       "Credit Limit: $1000.00"));
    EXPECT_EQ(f.w.ui.messages()[0].title, QStringLiteral("Customer Media"));
    EXPECT_FALSE(t->mediaEnabled[4]);
    t->choose(Medium::Cash);
    // Partial payment returns to media selection, where the check runs again and gives the second
    // message. Even with the 50.00 taken off, 900.00 plus 150.00 is above the limit.
    t->accept(QStringLiteral("50.00"));
    EXPECT_EQ(f.w.ui.messages().size(), 2u);
    EXPECT_FALSE(t->mediaEnabled[4]);
    EXPECT_EQ(t->choose(Medium::House), CounterTender::Step::Stay);
}

TEST(CounterTender, ACreditGivesCashBackAfterItsQuestion)
{
    TenderFixture f;
    // A negative total is a credit. There is nothing to receive, so cash is disabled and OK is
    // available at once, while the house charge remains open as the other way to settle it.
    auto t = f.start(-12.00);
    EXPECT_TRUE(t->creditPanelShown);
    EXPECT_TRUE(t->okEnabled);
    EXPECT_FALSE(t->mediaEnabled[0]);
    EXPECT_TRUE(t->mediaEnabled[4]);
    EXPECT_EQ(t->accept(QString()), CounterTender::Step::Stay); // Cancel to the question
    EXPECT_EQ(f.w.ui.messages()[0].text, QStringLiteral("This will give cash back for credit."));
    EXPECT_EQ(f.w.ui.messages()[0].title, QStringLiteral("CREDIT INVOICE"));
    f.w.ui.answer(Answer::Ok);
    // No amount is typed for a credit: the 12.00 to hand back is the total without its sign. The
    // drawer opens once, for this accepted answer and not for the cancelled one.
    EXPECT_EQ(t->accept(QString()), CounterTender::Step::Completed);
    EXPECT_DOUBLE_EQ(t->tender()->POS_ChangeDue, 12.00);
    EXPECT_EQ(t->tender()->POS_invoiceType, -1);
    EXPECT_EQ(f.drawerOpened, 1);
}

TEST(CounterTender, EscapeLeavesAmountEntryThenCancels)
{
    TenderFixture f;
    auto t = f.start(15.00);
    t->choose(Medium::Cash);
    // The first cancel only leaves amount entry and makes the media available again. The second,
    // from media selection, ends the tender, and no Tender is produced.
    EXPECT_EQ(t->cancel(), CounterTender::Step::Stay);
    EXPECT_FALSE(t->receivingMode);
    EXPECT_TRUE(t->mediaEnabled[0]);
    EXPECT_EQ(t->cancel(), CounterTender::Step::Cancelled);
    EXPECT_FALSE(t->tender());
}

// ---- The tender prompt

TEST(PosPrompt, EachUseWithItsCaptionsAndOnlyATrimmedAnswer)
{
    struct Case {
        int type;
        const char* caption;
        const char* label;
        bool masked;
    };
    // The type selects the caption, the label and the masking. Types 2 to 4 ask for references
    // that may be seen, and 5 asks for the password.
    const Case cases[] = {{2, "Check Processing", "Enter Check Number", false},
                          {3, "Credit Card Processing", "Authorization:", false},
                          {4, "Other Media Processing", "Reference:", false},
                          {5, "House Charge Processing", "Password:", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        POS_Prompt prompt({c.type});
        EXPECT_EQ(prompt.windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(prompt.Label1->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(prompt.Text1->maxLength(), 10);
        // Compares two truth values, so a masked reference fails just as a readable password
        // would.
        EXPECT_EQ(prompt.Text1->echoMode() == QLineEdit::Password, c.masked);
    }
    POS_Prompt prompt({2});
    prompt.Text1->setText(QStringLiteral("   "));
    prompt.Command1->click();
    EXPECT_FALSE(prompt.result()); // blanks only: the prompt stays
    prompt.Text1->setText(QStringLiteral("  1044 "));
    prompt.Command1->click();
    EXPECT_EQ(prompt.result(), QStringLiteral("1044"));
}

// ---- The counter checkout

TEST(CounterCheckout, CalcSubtotalClearsTheTenderAndShowsTheTotal)
{
    test::TestWorld w;
    w.main().insert(QStringLiteral("Order_Detail"), {{QStringLiteral("Order_Number"), 5},
                                                     {QStringLiteral("Line_Number"), 1},
                                                     {QStringLiteral("Quantity_Shipped"), 1},
                                                     {QStringLiteral("Price"), 1234.50},
                                                     {QStringLiteral("Sales_Category"), 2}});
    OrderContext context;
    context.order.currentOrder = 5;
    // Left over from an earlier tender. calcSubtotal must clear such values before the screen
    // opens, or they would be counted in the new sale.
    context.totals.POS_fCash = 3;
    context.totals.POS_Ref4 = QStringLiteral("OLD");
    OrderScreenConfig config;
    config.poleDisplayOn = true;
    NotedPoleDisplay pole;
    std::optional<TenderInput> seen;
    // The callback takes the place of the tender screen. It notes the input it was given and
    // returns nothing, as a cancelled screen would, and calcSubtotal passes that on.
    const auto tender = calcSubtotal(w.main(), context, config, w.session->settings, &pole,
                                     [&](const TenderInput& in) -> std::optional<Tender> {
                                         seen = in;
                                         return std::nullopt;
                                     });
    EXPECT_FALSE(tender);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->subtotal, money(1234.50));
    // The total and its display on the pole do not depend on the outcome of the tender, so both
    // are there although it was cancelled.
    EXPECT_EQ(context.totals.grandTotal, money(1234.50));
    EXPECT_EQ(context.totals.POS_fCash, 0);
    EXPECT_TRUE(context.totals.POS_Ref4.isEmpty());
    ASSERT_EQ(pole.shown().size(), 1u);
    EXPECT_EQ(pole.shown()[0].first, QStringLiteral("TOTAL: $1,234.50"));
}

} // namespace
} // namespace kx::counter
