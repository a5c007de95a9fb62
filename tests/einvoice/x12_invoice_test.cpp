/*
 * Checks the X12 810 interchange at two levels. The plain tests build one in memory by calling
 * header, then line for the order lines, then trailer, and compare the text or read it back with
 * the strict reader x12Faults. The fixture tests put a partner, a customer and order 700 into a
 * test database, invoice the order through InvoiceRun, and look at the files, the partner's
 * counters, the stored order and the messages shown. Database and order context outlive a run, so
 * a test that invoices the order again after a success first clears the invoice number in both.
 */
#include "common/counters.h"
#include "common/x12_elements.h"
#include "einvoice/einvoice_file.h"
#include "einvoice/einvoice_hook.h"
#include "einvoice/einvoice_records.h"
#include "einvoice/x12_invoice.h"
#include "invoicing/einvoice_stage.h"
#include "invoicing/invoice_money_stages.h"
#include "invoicing/invoice_run.h"
#include "orders/order_repository.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace kx::einvoice
{

using namespace kx::customers;
using namespace kx::invoicing;
using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;
using common::x12Numeric;
namespace
{

// The interchange IDs are given at their full ISA width of 15 characters, the sender's with
// trailing blanks, because the ISA is read by position. Control numbers 5 and 42 come out
// zero-padded, as 005 and 000000042.
Edi810Partner partner()
{
    Edi810Partner p;
    p.elementSeparator = u'*';
    p.segmentTerminator = u'~';
    p.IXSenderIDQ = QStringLiteral("ZZ");
    p.IXSenderID = QStringLiteral("SENDER         ");
    p.IXRcvrIDQ = QStringLiteral("08");
    p.IXRcvrID = QStringLiteral("RECEIVER1234567");
    p.GSSenderID = QStringLiteral("GSSEND");
    p.GSRcvrID = QStringLiteral("GSRCV");
    p.D_NAME = QStringLiteral("KESTRIX WHOLESALE");
    p.D_IDQ = QStringLiteral("91");
    p.D_ID = QStringLiteral("D77");
    p.INV_UM = QStringLiteral("CA");
    p.INV_PIDQ = QStringLiteral("UK");
    p.groupControlNumber = 5;
    p.TransCounter = 42;
    return p;
}

// The fifth value, the second address line, is one blank. The golden text has N3*1 MAIN ST~ with a
// single element, so a blank second line must be left off and not written as an empty or blank
// element.
X12Store store()
{
    return {QStringLiteral("CORNER MARKET"), QStringLiteral("ZZ"), QStringLiteral("0087"), QStringLiteral("1 MAIN ST"),
            QStringLiteral(" "), QStringLiteral("SPRINGFIELD"), QStringLiteral("IL"), QStringLiteral("62701")};
}

// A fixed moment makes the golden text repeatable. It appears as 261217 and 0905 in the ISA, which
// has a two-digit year, and as 20261217 and 0905 in the GS.
const QDateTime kAt(QDate(2026, 12, 17), QTime(9, 5));

// Everything header writes for partner(), store() and invoice 1001. It holds six segments from ST
// to the second N1, and the SE counts expected below start from those six.
const QString kHead = QStringLiteral("ISA*00*          *00*          *ZZ*SENDER         *08*RECEIVER1234567*261217*0905*^*"
                                     "00501*000000042*0*P*>~"
                                     "GS*IN*GSSEND*GSRCV*20261217*0905*005*X*005010~"
                                     "ST*810*0001~"
                                     "BIG*20261217*1001*20261217*1001***DI~"
                                     "N1*ST*CORNER MARKET*ZZ*0087~"
                                     "N3*1 MAIN ST~"
                                     "N4*SPRINGFIELD*IL*62701*USA~"
                                     "N1*DS*KESTRIX WHOLESALE*91*D77~");

TEST(X12Invoice, TheInterchangeIsItsGoldenText)
{
    // SE01 counts ST and SE themselves: six header segments, three for each of the two lines (IT1,
    // PID, PO4), then TDS, CTT and SE make 15. Prices carry four decimals, while the total 1234.56
    // is written as 123456, with its two decimals implied.
    X12Interchange x(partner(), kAt);
    x.header(1001, QDate(2026, 12, 17), false, store(), false);
    x.line({2, 24, QStringLiteral("CANDY BAR"), 1234.5, QStringLiteral("00123456789012")});
    x.line({1.5, 12, QStringLiteral("MINTS"), 0.99, QStringLiteral("00000000000000")});
    x.trailer(1234.56);
    EXPECT_EQ(x.text(), kHead
                            + QStringLiteral("IT1*1*2*CA*1234.5000**UK*00123456789012~PID*F****CANDY BAR~PO4*24~"
                                             "IT1*2*1.5*CA*0.9900**UK*00000000000000~PID*F****MINTS~PO4*12~"
                                             "TDS*123456~CTT*2~SE*15*0001~GE*1*005~IEA*1*000000042~"));
}

TEST(X12Invoice, AnOrderWithoutLinesAndAZeroTotal)
{
    X12Interchange x(partner(), kAt);
    x.header(1001, QDate(2026, 12, 17), false, store(), false);
    // A zero total still shows its two implied decimals and one leading digit, hence 000. Without
    // lines the set has the six header segments plus TDS, CTT and SE, so SE01 is 9 and CTT01 is 0.
    x.trailer(0);
    EXPECT_EQ(x.text(), kHead + QStringLiteral("TDS*000~CTT*0~SE*9*0001~GE*1*005~IEA*1*000000042~"));
}

TEST(X12Invoice, NumericElementsAndCounters)
{
    // Results are held as strings so that yes-or-no checks can share the table with number texts:
    // QString::number turns a true contains() into "1".
    struct Case {
        const char* what;
        QString got;
        const char* expected;
    };
    Edi810Partner big = partner();
    // One more than nine digits can hold. The ISA and IEA must both show 000000001, because a
    // reader compares the two.
    big.TransCounter = 1000000000;
    // Group numbers are padded to three digits but may be longer, so 1000 must appear whole.
    big.groupControlNumber = 1000;
    X12Interchange x(big, kAt);
    // Both flags are true here and false in the other tests. Together they change the BIG
    // segment's ending from DI to CR and the ISA usage letter from P to T.
    x.header(1, QDate(2026, 1, 2), true, store(), true);
    x.trailer(-12.5);
    const QString t = x.text();
    // Splitting on the element separator makes section 13 the interchange control number, as
    // section 0 is the ISA tag itself. The -12.50 case shows that the decimal point is dropped
    // while the sign stays in front of the digits.
    const Case cases[] = {
        {"zero-padded", x12Numeric(QStringLiteral("42"), 9), "000000042"},
        {"never cut", x12Numeric(QStringLiteral("1000000000"), 9), "1000000000"},
        {"minus stays in front", x12Numeric(QStringLiteral("-12.50"), 1), "-1250"},
        {"empty is zeros", x12Numeric(QString(), 3), "000"},
        {"credit memo and test usage", QString::number(t.contains(QStringLiteral("***CR~")) && t.contains(QStringLiteral("*T*>~"))), "1"},
        {"nine digits after 999999999", t.section(u'*', 13, 13), "000000001"},
        {"the interchange trailer too", QString::number(t.endsWith(QStringLiteral("IEA*1*000000001~"))), "1"},
        {"group 1000", QString::number(t.contains(QStringLiteral("*1000*X*005010~"))), "1"},
        {"negative total", QString::number(t.contains(QStringLiteral("TDS*-1250~"))), "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, QString::fromLatin1(c.expected)) << c.what;
}

TEST(X12Invoice, TheStorePartyFromTheCustomer)
{
    // A raw customer row with a null qualifier, blanks around the name and no address columns. The
    // qualifier falls back to ZZ, the name is trimmed, and short values are filled with blanks:
    // the ID "7" to two characters and the zip "12" to three.
    const X12Store s = x12Store(db::Row{{QStringLiteral("C_Name"), QStringLiteral(" SHOP ")},
                                        {QStringLiteral("C_StoreIDQ"), QVariant()},
                                        {QStringLiteral("C_StoreID"), QStringLiteral("7")},
                                        {QStringLiteral("C_CoName"), QStringLiteral("  ")},
                                        {QStringLiteral("C_Zip"), QStringLiteral("12")}});
    EXPECT_EQ(s.name, QStringLiteral("SHOP"));
    EXPECT_EQ(s.idQualifier, QStringLiteral("ZZ"));
    EXPECT_EQ(s.id, QStringLiteral("7 "));
    EXPECT_EQ(s.zip, QStringLiteral("12 "));
    X12Interchange x(partner(), kAt);
    x.header(1, QDate(2026, 1, 2), false, s, false);
    // The absent address is written as a single blank, giving N3* ~, so the segment does not end
    // in an empty element.
    EXPECT_TRUE(x.text().contains(QStringLiteral("~N3* ~N4*"))) << x.text().toStdString();
}

// Reads an interchange as a strict X12 reader does: the ISA's fixed widths give the separators, the
// envelope's counts and control numbers must agree, no segment ends in an empty element, and the
// invoice's segments keep their rules. The faults found; none when it reads.
QStringList x12Faults(const QString& text)
{
    QStringList faults;
    // The ISA has 17 parts whose widths add up to 89, with 16 separators between them, so it fills
    // positions 0 to 104 and the segment terminator stands at 105. Anything under 106 characters
    // cannot be indexed below.
    if (text.size() < 106 || !text.startsWith(QStringLiteral("ISA"))) return {QStringLiteral("no ISA")};
    const QChar el = text[3];
    const QChar component = text[104];
    const QChar terminator = text[105];
    // The terminator is left out of the split, so that the last part is the one-character
    // component separator.
    const QStringList isa = text.left(105).split(el);
    const int widths[] = {3, 2, 10, 2, 10, 2, 15, 2, 15, 6, 4, 1, 5, 9, 1, 1, 1};
    // A wrong part count returns at once, because the loop and the later reads of isa[11] to
    // isa[13] index by position.
    if (isa.size() != 17) return {QStringLiteral("ISA has %1 parts").arg(isa.size())};
    for (int i = 0; i < 17; ++i)
        if (isa[i].size() != widths[i]) faults << QStringLiteral("ISA%1 is %2 wide").arg(i).arg(isa[i].size());
    // front() needs a non-empty string. An empty ISA11 would be noted as a wrong width above but
    // would still reach this line.
    const QChar repetition = isa[11].front();
    if (isa[12] != QLatin1String("00501") || repetition != u'^') faults << QStringLiteral("ISA11/ISA12");
    if (!QRegularExpression(QStringLiteral("^\\d{9}$")).match(isa[13]).hasMatch()) faults << QStringLiteral("ISA13");
    if (!text.endsWith(terminator)) faults << QStringLiteral("no terminator at the end");
    QStringList segments = text.split(terminator);
    // Text that ends in its terminator splits into one empty piece at the end, which is dropped
    // here. If the terminator is missing, that fault has been noted already and the unfinished
    // piece is dropped instead.
    segments.removeLast();
    int groups = 0, sets = 0, inSet = 0;
    QString gs06, st02;
    // Starts after the ISA, which was checked by width and which holds the component and
    // repetition separators as its own elements.
    for (int i = 1; i < segments.size(); ++i) {
        const QStringList e = segments[i].split(el);
        const QString& id = e[0];
        // A tag standing alone has one part and is not counted as ending in an empty element.
        if (e.size() > 1 && e.back().isEmpty()) faults << id + QStringLiteral(" ends in an empty element");
        if (segments[i].contains(component) || segments[i].contains(repetition))
            faults << id + QStringLiteral(" holds a separator");
        // Counted before the tag is examined, so that SE includes itself. ST then sets the count
        // back to 1, which makes ST the first segment of its set and keeps GS out of the count.
        ++inSet;
        // value() gives an empty string for an element that is not there, so a cut-off segment
        // shows up as a count or number that disagrees instead of an index out of range. The comma
        // joins two assignments into one branch of the chain. An IT1 of seven parts stops at
        // IT106, which is a product qualifier with no identifier after it.
        if (id == QLatin1String("GS")) ++groups, gs06 = e.value(6);
        else if (id == QLatin1String("ST")) ++sets, inSet = 1, st02 = e.value(2);
        else if (id == QLatin1String("SE") && (e.value(1).toInt() != inSet || e.value(2) != st02))
            faults << QStringLiteral("SE01/SE02");
        else if (id == QLatin1String("GE") && (e.value(1).toInt() != sets || e.value(2) != gs06))
            faults << QStringLiteral("GE01/GE02");
        else if (id == QLatin1String("IEA") && (e.value(1).toInt() != groups || e.value(2) != isa[13]))
            faults << QStringLiteral("IEA01/IEA02");
        else if (id == QLatin1String("IT1") && e.size() == 7) faults << QStringLiteral("IT106 without IT107");
        else if (id == QLatin1String("PID") && e.value(5).trimmed().isEmpty()) faults << QStringLiteral("PID05 empty");
        else if (id == QLatin1String("N4") && e.value(1).size() > 30) faults << QStringLiteral("N401 over 30");
        else if (id == QLatin1String("PO4") && e.value(1).size() > 6) faults << QStringLiteral("PO401 over 6");
    }
    // An interchange from this writer holds one invoice, so exactly one group and one set are
    // expected. This also catches a GS or ST that is absent altogether, which the trailer checks
    // would miss if the trailers were gone too.
    if (groups != 1 || sets != 1) faults << QStringLiteral("%1 groups, %2 sets").arg(groups).arg(sets);
    return faults;
}

TEST(X12Invoice, WhatTheDataHoldsNeverBreaksTheInterchange)
{
    // Each case is one interchange with a single line. It must pass x12Faults and also contain the
    // expected piece, since text can be well formed and still carry the wrong value.
    struct Case {
        const char* what;
        QString elementSeparator, segmentTerminator;
        QString senderId;
        std::int64_t interchange;
        X12Store store;
        X12Line line;
        const char* expected; // a piece of the interchange
    };
    X12Store longCity = store();
    // The name is 41 characters long. Cut to 30 it ends in the blank after FOR, and that blank is
    // expected in the N4.
    longCity.city = QStringLiteral("A CITY WHOSE NAME RUNS ON FOR FORTY CHARS");
    X12Store tilde = store();
    // Holds all four characters that have a meaning in the interchange: terminator, element,
    // component and repetition separator.
    tilde.name = QStringLiteral("JOE~S *MARKET* >^");
    const X12Line plain{2, 24, QStringLiteral("COLA"), 1.25, QStringLiteral("00123456789012"), 1};
    const QString pipe = QStringLiteral("|");
    const QString star = QStringLiteral("*");
    const QString tildeTerm = QStringLiteral("~");
    // A separator inside data is replaced one for one by a blank: "COLA~ >A" becomes COLA, three
    // blanks and A. With a line feed as terminator, the carriage return and the line feed of
    // TWO\r\nROWS become two blanks. A description with nothing else in it is treated like an
    // empty one, and its PID is left out because PID05 may not be blank.
    const Case cases[] = {
        {"separators in a description", star, tildeTerm, {}, 42, store(),
         {2, 24, QStringLiteral("2*12OZ COLA~ >A^B"), 1.25, QStringLiteral("00123456789012"), 1},
         "PID*F****2 12OZ COLA   A B~"},
        {"separators in a name", star, tildeTerm, {}, 42, tilde, plain, "N1*ST*JOE S  MARKET    *ZZ*"},
        {"line breaks", pipe, QStringLiteral("\n"), {}, 42, store(),
         {2, 24, QStringLiteral("TWO\r\nROWS"), 1.25, QStringLiteral("00123456789012"), 1}, "PID|F||||TWO  ROWS\n"},
        {"a long sender is cut to 15", star, tildeTerm, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), 42, store(), plain,
         "*ZZ*ABCDEFGHIJKLMNO*08*"},
        {"a short sender is padded to 15", star, tildeTerm, QStringLiteral("AB"), 42, store(), plain,
         "*ZZ*AB             *08*"},
        {"the last nine-digit number", star, tildeTerm, {}, 999999999, store(), plain, "*999999999*0*P*>~"},
        {"numbers beyond nine digits go on from 1", star, tildeTerm, {}, 1000000001, store(), plain,
         "IEA*1*000000002~"},
        {"no product identifier: no qualifier", star, tildeTerm, {}, 42, store(),
         {2, 24, QStringLiteral("COLA"), 1.25, QString(), 1}, "IT1*1*2*CA*1.2500~PID"},
        {"no description: no PID", star, tildeTerm, {}, 42, store(),
         {2, 24, QStringLiteral("  "), 1.25, QStringLiteral("00123456789012"), 1}, "00123456789012~PO4*24~"},
        {"a description of separators only: no PID", star, tildeTerm, {}, 42, store(),
         {2, 24, QStringLiteral("*~"), 1.25, QStringLiteral("00123456789012"), 1}, "00123456789012~PO4*24~"},
        {"N401 cut to 30", star, tildeTerm, {}, 42, longCity, plain, "N4*A CITY WHOSE NAME RUNS ON FOR *IL*"},
        {"a pack of 6 digits", star, tildeTerm, {}, 42, store(),
         {1, 999999, QStringLiteral("BULK"), 1, QStringLiteral("00123456789012"), 1}, "PO4*999999~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Edi810Partner p = partner();
        // front() needs a non-empty string, so a new case must name both separators.
        p.elementSeparator = c.elementSeparator.front();
        p.segmentTerminator = c.segmentTerminator.front();
        // The ID is fitted to 15 characters here, before the partner gets it, so the two sender
        // cases check that a value of exact width reaches the ISA unchanged. An empty senderId
        // keeps the partner's own.
        if (!c.senderId.isEmpty()) p.IXSenderID = c.senderId.leftJustified(15).left(15);
        p.TransCounter = c.interchange;
        X12Interchange x(p, kAt);
        x.header(1001, QDate(2026, 12, 17), false, c.store, false);
        x.line(c.line);
        x.trailer(2.5);
        // Comparing with an empty list, and not testing for emptiness, makes a failure print the
        // faults by name.
        EXPECT_EQ(x12Faults(x.text()), QStringList()) << x.text().toStdString();
        EXPECT_TRUE(x.text().contains(QString::fromLatin1(c.expected))) << x.text().toStdString();
    }
}

TEST(X12Invoice, APackWiderThanSixDigitsIsAnOverflow)
{
    X12Interchange x(partner(), kAt);
    x.header(1001, QDate(2026, 12, 17), false, store(), false);
    try {
        // PO401 takes at most six digits. 999999 passes in the test above, and this seven-digit
        // pack must throw instead of being cut, as a cut pack would state a different quantity.
        x.line({1, 1234567, QStringLiteral("BULK"), 1, QStringLiteral("00123456789012"), 3});
        FAIL() << "no overflow";
    } catch (const EInvoiceOverflow& e) {
        EXPECT_EQ(e.report(1001, 3), QStringLiteral("The e-invoice file of invoice 1001 was not written: 1234567 in field "
                                                     "PO401, line 3 is wider than its 6 characters."));
    }
}

// Order 700 of customer 120 with one line, invoiced through the run with the standard stages.
struct X12Fixture : ::testing::Test {
    // The database, the settings and the recorded messages all live here, so a fresh fixture gives
    // each test its own counters and its own folder.
    test::TestWorld w;
    OrderContext context;
    OrderScreenConfig config;
    // The e-invoice folder with its trailing slash, as paths are made by appending to it.
    QString edi;

    X12Fixture()
    {
        edi = w.root() + QStringLiteral("edi/");
        QDir().mkpath(edi);
        w.session->settings.eInvoicePath = edi;
        // The stored counter is the last number used, so 1000 makes the first invoice 1001, the
        // number the tests look for in file names and messages. The text is filled with blanks to
        // seven characters.
        test::writeCounter(w, common::Counter::Invoice, "1000   ");
        test::writeCounter(w, common::Counter::AR, "50     ");
        partnerRow(8101, true);
        // The case code has 12 digits. The IT1 segment shows it with two zeros in front,
        // 00123456789012.
        w.main().insert(QStringLiteral("Inventory"), {{QStringLiteral("Item_Number"), 11},
                                                      {QStringLiteral("CaseUPC"), QStringLiteral("123456789012")}});
        OrderHeader h;
        h.Order_Number = 700;
        h.C_Number = 120;
        OrderRepository(w.main()).create(h);
        // The context keeps its own copy of the header. Clearing the invoice number in the
        // database alone would leave the old one here, so tests that invoice again reset both.
        context.order.header = h;
        context.order.currentOrder = 700;
        context.order.currentCustomer = 120;
        context.order.invoiceDate = QDate(2026, 12, 17);
    }
    void partnerRow(int number, bool allowCredits)
    {
        // The blanks around GRP are deliberate: files are expected in GRP, so the group is
        // trimmed. TransCounter 99 and GroupNo 7 are the last numbers used, and the first file
        // carries 100 and 8. No unit of measure is set, which leaves IT103 empty.
        w.main().insert(QStringLiteral("EDI810_Settings"),
                        {{QStringLiteral("EDI_Number"), number}, {QStringLiteral("ElementEnd"), QStringLiteral("*")},
                         {QStringLiteral("SegmentEnd"), QStringLiteral("~")}, {QStringLiteral("D_ID"), QStringLiteral("D77")},
                         {QStringLiteral("INV_PIDQ"), QStringLiteral("UK")}, {QStringLiteral("EDI_Group"), QStringLiteral(" GRP ")},
                         {QStringLiteral("GroupNo"), 7}, {QStringLiteral("TransCounter"), 99},
                         {QStringLiteral("AllowCredits"), allowCredits ? -1 : 0}});
    }
    void customerWithFormat(double format)
    {
        // The e-invoice format is read from C_Field03 of the customer row. The row is copied into
        // the context right away, so this must run before run(), and a later change to the table
        // would not reach the context.
        test::addCustomer(w.main(), 120, QStringLiteral("SHOP"), {{QStringLiteral("C_Field03"), format}});
        context.customerContext.row = w.main().first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = 120"));
    }
    void line(double shipped, double price)
    {
        // Ordered and shipped are the same, and a negative quantity makes the order a credit. The
        // line number is fixed at 1, so a second call in one test must come after the first line
        // has been deleted.
        test::addOrderLine(w.main(), 700, 1, 11, shipped,
                           {{QStringLiteral("Quantity_Ordered"), shipped},
                            {QStringLiteral("Price"), price},
                            {QStringLiteral("OffInvoice_Amount"), 0},
                            {QStringLiteral("Pack"), 24},
                            {QStringLiteral("Description"), QStringLiteral("CANDY")},
                            {QStringLiteral("Sales_Category"), 3},
                            {QStringLiteral("Taxable"), 0}});
    }
    InvoiceOutcome run()
    {
        // Stages and context are built anew for each run, with the money stages added ahead of the
        // e-invoice stages. What carries over from one run to the next is the database, the
        // session and the order context.
        InvoiceStages stages;
        addInvoiceMoneyStages(stages);
        addEInvoiceStages(stages, EdiSetup{});
        InvoiceContext c(*w.session, config, context);
        // The run's day is pinned to the invoice date so that it does not depend on when the test
        // runs.
        c.today = context.order.invoiceDate;
        return InvoiceRun(c, stages).run();
    }
    // A folder that does not exist gives an empty list, so isEmpty() here does not tell a missing
    // folder from an empty one. Tests that care check exists() as well.
    QStringList files(const QString& sub = {}) { return QDir(edi + sub).entryList(QDir::Files); }
    double counter(int number, const char* field)
    {
        // A column name cannot be bound as a parameter, so it is put into the text. The callers
        // pass fixed names.
        return w.main()
            .scalar(QStringLiteral("SELECT %1 FROM EDI810_Settings WHERE EDI_Number = :n").arg(QLatin1String(field)),
                    {{QStringLiteral(":n"), number}})
            .toDouble();
    }
};

TEST_F(X12Fixture, Format8101WritesItsPartnersFileInTheGroupFolder)
{
    customerWithFormat(8101);
    line(2, 10);
    ASSERT_EQ(run(), InvoiceOutcome::Invoiced);
    const QStringList written = files(QStringLiteral("GRP"));
    ASSERT_EQ(written.size(), 1);
    // The twelve digits are the date, hour and minute of writing and are matched by shape only.
    // The rest is the partner's ID, the customer and the invoice, both in six digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^810_D77_\\d{12}_000120_001001\\.XEI$")).match(written[0]).hasMatch())
        << written[0].toStdString();
    QFile f(edi + QStringLiteral("GRP/") + written[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("*000000100*"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("***DI~")));
    EXPECT_TRUE(text.contains(QStringLiteral("IT1*1*2**10.0000**UK*00123456789012~")));
    // 2 at 10.00 gives TDS 2000. The set has six header segments, three for the line and three at
    // the end, so SE01 is 12. The control numbers are the stored ones after counting up.
    EXPECT_TRUE(text.endsWith(QStringLiteral("TDS*2000~CTT*1~SE*12*0001~GE*1*008~IEA*1*000000100~")));
    EXPECT_EQ(counter(8101, "TransCounter"), 100);
    EXPECT_EQ(counter(8101, "GroupNo"), 8);

    // The file of the invoice goes when it is retired.
    eInvoiceDelete(w.main(), EInvoiceFolders{edi, w.dataFolder()}, 8101, 120, 1001, QDate());
    EXPECT_TRUE(files(QStringLiteral("GRP")).isEmpty());
}

// Links another account planted at the names the next minutes' interchanges will have, leading out of
// the e-invoice folder to a file that is there or to one that is not: each is replaced by the
// invoice's own file, and nothing outside is made or changed.
struct X12LinkFixture : X12Fixture {
    void invoiceWithLinksAtTheComingNames(bool toKept)
    {
        customerWithFormat(8101);
        line(2, 10);
        const QString outside = w.root() + QStringLiteral("outside/");
        QDir().mkpath(outside);
        files::writeLinesAsNamed(outside + QStringLiteral("kept.txt"), {QStringLiteral("kept")});
        const QString group = edi + QStringLiteral("GRP/");
        QDir().mkpath(group);
        const QDateTime now = QDateTime::currentDateTime();
        // The run reads the clock itself, so its minute may be later than now. Links for the
        // minute before up to two minutes after cover a change of minute between the two.
        for (int minute = -1; minute <= 2; ++minute) {
            const QString name = QStringLiteral("810_D77_%1_000120_001001.XEI")
                                     .arg(now.addSecs(60 * minute).toString(QStringLiteral("yyyyMMddHHmm")));
            ASSERT_TRUE(QFile::link(
                outside + (toKept ? QStringLiteral("kept.txt") : QStringLiteral("made.XEI")), group + name));
        }
        ASSERT_EQ(run(), InvoiceOutcome::Invoiced);
        // Hidden and system entries are listed too, so that a temporary file or anything unusual
        // left outside would be seen.
        EXPECT_EQ(QDir(outside).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("kept.txt")});
        EXPECT_EQ(files::readTextAsNamed(outside + QStringLiteral("kept.txt")), QStringLiteral("kept\r\n"));
        // The invoice's own file, for the program's group as every file it makes.
        int own = 0;
        // The System filter makes Qt list dangling links as well. Links for the other minutes are
        // untouched by the run and are skipped; the one whose name was used must now be a regular
        // file.
        for (const QFileInfo& f : QDir(group).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (f.isSymLink()) continue;
            ++own;
            EXPECT_TRUE(files::readTextAsNamed(f.filePath()).contains(QStringLiteral("IT1*1*2**10.0000")));
            // Read and write for owner and group and nothing for others. Qt reports the rights of
            // the current user in flags of their own, so the User flags must be listed beside the
            // Owner ones.
            EXPECT_EQ(f.permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser |
                                           QFileDevice::ReadGroup | QFileDevice::WriteGroup);
        }
        EXPECT_EQ(own, 1);
        EXPECT_EQ(counter(8101, "TransCounter"), 100);
    }
};

TEST_F(X12LinkFixture, LinksToAFileOutsideAtTheComingNamesAreReplaced)
{
    invoiceWithLinksAtTheComingNames(true);
}

TEST_F(X12LinkFixture, DanglingLinksAtTheComingNamesAreReplaced)
{
    // Here the links lead to made.XEI, which does not exist. Opening such a name for writing would
    // create the file outside, and the listing of that folder would then show it.
    invoiceWithLinksAtTheComingNames(false);
}

// A group folder that is a link leading out of the e-invoice folder is not followed: the invoice is
// undone and no control number taken. A group with dots in a row inside its name is a folder of the
// e-invoice folder like any other.
TEST_F(X12Fixture, AGroupFolderThatIsALinkOutIsNotFollowedAndDotsInsideAGroupAreNoFault)
{
    customerWithFormat(8101);
    line(2, 10);
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), edi + QStringLiteral("GRP")));
    try {
        run();
        ADD_FAILURE() << "invoiced";
    } catch (const Error& e) {
        // This error number tells a refused path from any other failure of the run.
        EXPECT_EQ(e.number(), err::BadFileName);
    }
    EXPECT_TRUE(
        QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(counter(8101, "TransCounter"), 99);

    w.main().execute(QStringLiteral("UPDATE EDI810_Settings SET EDI_Group = 'ACME..EAST'"));
    // No reset is needed before this second run, because the refused one was undone and left the
    // order uninvoiced. The counter then goes from 99 to 100, with no number lost to the failure.
    ASSERT_EQ(run(), InvoiceOutcome::Invoiced);
    EXPECT_EQ(files(QStringLiteral("ACME..EAST")).size(), 1);
    EXPECT_EQ(counter(8101, "TransCounter"), 100);
}

// A group folder linked to another folder inside the e-invoice folder is followed: the interchange is
// made in the folder the link leads to.
TEST_F(X12Fixture, AGroupFolderLinkedWithinTheEInvoiceFolderIsFollowed)
{
    customerWithFormat(8101);
    line(2, 10);
    QDir().mkpath(edi + QStringLiteral("REAL"));
    // QFile::link takes the target first and the name of the link second.
    ASSERT_TRUE(QFile::link(edi + QStringLiteral("REAL"), edi + QStringLiteral("GRP")));
    ASSERT_EQ(run(), InvoiceOutcome::Invoiced);
    EXPECT_EQ(files(QStringLiteral("REAL")).size(), 1);
    EXPECT_EQ(counter(8101, "TransCounter"), 100);
}

// A group or ID stored before the partners window refused them cannot lead the interchange out of
// the e-invoice folder: the invoice is undone rather than written there, and nothing there is deleted.
TEST_F(X12Fixture, AGroupOrIdThatLeavesTheEInvoiceFolderWritesAndDeletesNothingThere)
{
    customerWithFormat(8101);
    line(2, 10);
    const QString escaped = w.root() + QStringLiteral("escaped/");
    QDir().mkpath(escaped);
    // A bait with the very name an interchange of this partner, customer and invoice would have.
    // If a deletion followed the group out of the folder, this is the file it would match.
    const QString left = escaped + QStringLiteral("810_D77_202612171200_000120_001001.XEI");
    QFile(left).open(QIODevice::WriteOnly);
    // Three cases leave through the group, one of them after first entering GRP and one with a
    // backslash, and the last leaves through the ID, which becomes part of the file name.
    const struct {
        const char* group;
        const char* id;
    } cases[] = {{"../escaped", "D77"},
                 {"GRP/../../escaped", "D77"},
                 {"..\\escaped", "D77"},
                 {"GRP", "../../escaped/D77"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group + std::string(" ") + c.id);
        w.main().execute(QStringLiteral("UPDATE EDI810_Settings SET EDI_Group = :g, D_ID = :d"),
                         {{QStringLiteral(":g"), QString::fromLatin1(c.group)},
                          {QStringLiteral(":d"), QString::fromLatin1(c.id)}});
        try {
            run();
            ADD_FAILURE() << "invoiced";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFileName);
        }
        // Comparing the whole listing shows both that nothing was written next to the bait and
        // that the bait is still there.
        EXPECT_EQ(QDir(escaped).entryList(QDir::Files), QStringList{QFileInfo(left).fileName()});
        EXPECT_TRUE(files(QStringLiteral("GRP")).isEmpty());
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Invoice_Number FROM Order_Header")).toInt(), 0);
        EXPECT_EQ(counter(8101, "TransCounter"), 99);
        // The deletion half is for the cases that leave through the group, where the ID still
        // matches the bait's name.
        if (std::strcmp(c.id, "D77") != 0) continue;
        try {
            eInvoiceDelete(w.main(), EInvoiceFolders{edi, w.dataFolder()}, 8101, 120, 1001, QDate());
            ADD_FAILURE() << "deleted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFileName);
        }
        EXPECT_TRUE(QFile::exists(left));
    }
}

// Taking back an invoice whose interchange format has no partner row warns, once the invoice is taken
// back, and looks for the file in the e-invoice folder itself; a partner's format says nothing.
TEST_F(X12Fixture, RetiringAnInterchangeOfAFormatWithoutPartnerWarns)
{
    // A file with no partner ID in its name, lying in the e-invoice folder itself and not in a
    // group folder, is what the search for a format without partner must find.
    QFile left(edi + QStringLiteral("20261217120000_000120_001001.XEI"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    // This overload takes the session and can therefore show the warning. The one used above takes
    // the database and the folders.
    eInvoiceDelete(*w.session, EInvoiceFile{8102, 120, 1001, QDate()});
    const auto shown = w.ui.messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("WARNING: EDI Format 8102 Not Found."));
    EXPECT_EQ(shown[0].title, QStringLiteral("810 EDI"));
    EXPECT_FALSE(left.exists());
    // Cleared so that the empty list below speaks for the second call alone.
    w.ui.clear();
    eInvoiceDelete(*w.session, EInvoiceFile{8101, 120, 1001, QDate()});
    EXPECT_TRUE(w.ui.messages().empty());
}

TEST_F(X12Fixture, FormatsThatAreNotAPartnersWriteNoInterchange)
{
    struct Case {
        double format;
        bool warned;
    };
    // Format 81 writes no interchange and gives no warning, while 8102 is taken for an interchange
    // format whose partner row is absent and does warn.
    for (const Case& c : {Case{81, false}, Case{8102, true}}) {
        SCOPED_TRACE(c.format);
        w.main().execute(QStringLiteral("DELETE FROM Customer"));
        w.main().execute(QStringLiteral("DELETE FROM Order_Detail"));
        w.main().execute(QStringLiteral("UPDATE Order_Header SET Invoice_Number = 0"));
        context.order.header.Invoice_Number = 0;
        customerWithFormat(c.format);
        line(1, 5);
        // Messages pile up over the passes, so only those after this count are searched. Otherwise
        // a warning from an earlier pass could answer for a later one.
        const auto before = w.ui.messages().size();
        ASSERT_EQ(run(), InvoiceOutcome::Invoiced);
        EXPECT_TRUE(files().isEmpty());
        EXPECT_FALSE(QDir(edi + QStringLiteral("GRP")).exists());
        const auto shown = w.ui.messages();
        const bool warned = std::any_of(shown.begin() + before, shown.end(), [](const auto& m) {
            return m.text == QStringLiteral("WARNING: EDI Format 8102 Not Found.") && m.title == QStringLiteral("810 EDI")
                   && m.icon == Icon::Exclamation;
        });
        EXPECT_EQ(warned, c.warned);
    }
    EXPECT_EQ(counter(8101, "TransCounter"), 99);
}

TEST_F(X12Fixture, ARefusedCreditWritesNoFileAndRecordsFormatZero)
{
    w.main().execute(QStringLiteral("UPDATE EDI810_Settings SET AllowCredits = 0"));
    customerWithFormat(8101);
    line(-1, 5);
    // The refusal concerns the file alone: the invoice goes through, eInvoice is stored as 0, and
    // neither a folder is made nor a control number used.
    ASSERT_EQ(run(), InvoiceOutcome::Invoiced);
    EXPECT_FALSE(QDir(edi + QStringLiteral("GRP")).exists());
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT eInvoice FROM Order_Header WHERE Order_Number = 700")).toDouble(), 0);
    EXPECT_EQ(counter(8101, "TransCounter"), 99);

    // Allowed, the same credit is a credit memo.
    w.main().execute(QStringLiteral("UPDATE EDI810_Settings SET AllowCredits = -1"));
    w.main().execute(QStringLiteral("UPDATE Order_Header SET Invoice_Number = 0"));
    context.order.header.Invoice_Number = 0;
    ASSERT_EQ(run(), InvoiceOutcome::Invoiced);
    const QStringList written = files(QStringLiteral("GRP"));
    ASSERT_EQ(written.size(), 1);
    QFile f(edi + QStringLiteral("GRP/") + written[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("***CR~"));
    // One piece returned at 5.00 is -5.00, written as -500.
    EXPECT_TRUE(text.contains("TDS*-500~"));
}

TEST_F(X12Fixture, APartnerWhoseSeparatorsCannotBeReadGetsNoFile)
{
    struct Case {
        const char* element;
        const char* segment;
    };
    customerWithFormat(8101);
    line(1, 5);
    // The pairs cover an empty separator, a letter, a digit, the same character twice, a blank,
    // and the two characters the interchange already uses for components and repetitions.
    const Case cases[] = {{"", "~"}, {"**", "~"}, {"*", "A"}, {"5", "~"}, {"*", "*"}, {" ", "~"}, {"*", ">"}, {"^", "~"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.segment);
        if (std::strlen(c.element) > 1) continue; // the field keeps one character on either engine
        w.main().execute(QStringLiteral("UPDATE EDI810_Settings SET ElementEnd = :e, SegmentEnd = :s"),
                         {{QStringLiteral(":e"), QString::fromLatin1(c.element)},
                          {QStringLiteral(":s"), QString::fromLatin1(c.segment)}});
        w.main().execute(QStringLiteral("UPDATE Order_Header SET Invoice_Number = 0"));
        context.order.header.Invoice_Number = 0;
        w.ui.clear();
        ASSERT_EQ(run(), InvoiceOutcome::Invoiced);
        EXPECT_TRUE(files(QStringLiteral("GRP")).isEmpty());
        const auto shown = w.ui.messages();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().title, QStringLiteral("810 EDI"));
        EXPECT_TRUE(shown.back().text.startsWith(QStringLiteral("The separators of X12 partner 8101 cannot be used (element \"")
                                                 + QString::fromLatin1(c.element)))
            << shown.back().text.toStdString();
        // The invoice number is read back from the order because each pass invoices again and
        // draws a new one.
        EXPECT_TRUE(shown.back().text.endsWith(QStringLiteral(" No 810 file was written for invoice %1.")
                                                   .arg(w.main().scalar(QStringLiteral("SELECT Invoice_Number FROM "
                                                                                       "Order_Header")).toInt())));
    }
    // Separators must be checked before a control number is taken. Otherwise each pass would leave
    // a gap in the partner's sequence.
    EXPECT_EQ(counter(8101, "TransCounter"), 99);
}

TEST_F(X12Fixture, APackThatDoesNotFitKeepsTheInvoiceAndReportsTheLine)
{
    customerWithFormat(8101);
    line(1, 5);
    // Set directly in the order line, as the line helper fixes the pack at 24.
    w.main().execute(QStringLiteral("UPDATE Order_Detail SET Pack = 1234567"));
    ASSERT_EQ(run(), InvoiceOutcome::Invoiced);
    // Unlike a path that leads out of the folder, a value that is too wide does not undo the
    // invoice. It stays as 1001 and the user is told which field and line kept the file from being
    // written.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Invoice_Number FROM Order_Header")).toInt(), 1001);
    EXPECT_TRUE(files(QStringLiteral("GRP")).isEmpty());
    const auto shown = w.ui.messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().text, QStringLiteral("The e-invoice file of invoice 1001 was not written: 1234567 in field "
                                                "PO401, line 1 is wider than its 6 characters."));
}

TEST_F(X12Fixture, TheInterchangeNumberGoesOnFromOneAfterNineDigits)
{
    w.main().execute(QStringLiteral("UPDATE EDI810_Settings SET TransCounter = 999999998"));
    // Each call counts up, stores the new number and returns it. After 999999999 comes 1 and not 0
    // or a tenth digit, as ISA13 has exactly nine.
    EXPECT_EQ(takeEdi810Partner(w.main(), 8101)->TransCounter, 999999999);
    EXPECT_EQ(takeEdi810Partner(w.main(), 8101)->TransCounter, 1);
    EXPECT_EQ(takeEdi810Partner(w.main(), 8101)->TransCounter, 2);
}

TEST_F(X12Fixture, TwoProcessesInvoicingForOnePartnerDrawDistinctControlNumbers)
{
    std::vector<std::unique_ptr<QProcess>> procs;
    // Both processes are started before either is waited for, so that their 40 draws can overlap
    // on the same partner row.
    for (int i = 0; i < 2; ++i) {
        procs.push_back(std::make_unique<QProcess>());
        procs.back()->start(test::helperProgram(),
                            {QStringLiteral("take-edi810"), w.mainDbPath(), QStringLiteral("8101"), QStringLiteral("40")});
    }
    QSet<QString> interchange, group;
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& l : p->readAllStandardOutput().split('\n')) {
            if (l.isEmpty()) continue;
            const QList<QByteArray> n = l.split(' ');
            // A line of output holds an interchange number and a group number. The sets drop
            // duplicates, so a number drawn twice would make the size fall below 80.
            interchange.insert(QString::fromLatin1(n[0]));
            group.insert(QString::fromLatin1(n[1]));
        }
    }
    EXPECT_EQ(interchange.size(), 80);
    EXPECT_EQ(group.size(), 80);
    // 99 plus 80 draws is 179 and 7 plus 80 is 87, so no draw was lost and none counted twice.
    EXPECT_EQ(counter(8101, "TransCounter"), 179);
    EXPECT_EQ(counter(8101, "GroupNo"), 87);
}

} // namespace
} // namespace kx::einvoice
