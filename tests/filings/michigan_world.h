/*
 * Sets up a data folder and runs a Michigan tobacco return for January 2024 over it. The fixtures
 * fill two databases: receipts go to the Michigan one, while vendors, items, customers, purchase
 * rows and sales lines go to the main one. A test builds the world, calls a fixture, takes a
 * request from january() and passes it to run(); lines() and taxout() then read back what came
 * out, and golden() loads the bytes to expect. cigaretteFixture() has to come before otpFixture(),
 * which updates and refers to its rows.
 */
#pragma once

#include "filings/michigan/michigan_data.h"
#include "filings/michigan/michigan_return.h"
#include "db/db.h"
#include "platform/files.h"
#include "session/session.h"
#include "support/builders.h"
#include "support/test_world.h"

#include <QDate>
#include <QDir>

namespace kx::filings::test
{

using kx::test::withFields;

// Takes 1-based, inclusive positions, as record layouts give them: columns(r, 3, 5) becomes mid(2,
// 3), three characters. A record that ends early yields a shorter or empty string, not an error.
// Keep last at or above first, because a negative length makes mid() return the whole rest of the
// record.
inline QString columns(const QString& record, int first, int last)
{
    return record.mid(first - 1, last - first + 1);
}

// A data folder with the filer row, a state report folder of its own and builders for the receipts,
// items, customers and invoice lines of January 2024.
struct MichiganWorld {
    kx::test::TestWorld w;
    // Declared after w, so it is destroyed first and the Michigan database closes while the
    // session it was opened from still exists.
    std::unique_ptr<db::Database> miDb;

    MichiganWorld()
    {
        settings().specialReportingCode = QStringLiteral("MI 5.");
        // The trailing slash matters: returnPath() appends the file name directly. The path is set
        // and its folder created before the Michigan database is opened.
        settings().specialReportPath = w.root() + QStringLiteral("state/");
        QDir().mkpath(settings().specialReportPath);
        miDb = openMichiganDatabase(*w.session);
        // january() repeats this FEIN, licence and branch as literals, so a change to one place
        // has to be made in the other too.
        saveMichiganFiler(*miDb, {QStringLiteral("381234567"), QStringLiteral("MI0012345"),
                                  QStringLiteral("001"), QStringLiteral("100 Main St"),
                                  QStringLiteral("Lansing"), QStringLiteral("MI"), QStringLiteral("48933")});
    }
    // Items, customers and sales belong here; receipts and the Taxout rows are reached through
    // mi(). A row inserted through the wrong accessor goes to the wrong database.
    db::Database& db() { return w.main(); }
    db::Database& mi() { return *miDb; }
    Settings& settings() { return w.session->settings; }
    kx::test::ScriptedInteraction& ui() { return w.ui; }

    // Invoice date and receipt date are separate arguments, so a test can put them in different
    // months. The totals differ by product, so they come in through amounts: stick totals for
    // cigarettes, OTP totals for other tobacco.
    void receipt(int vendor, const char* fein, const char* type, const QDate& invoiceDate,
                 const char* invoice, const QDate& received, double pack, const db::Row& amounts)
    {
        mi().insert(QStringLiteral("MI_Receipts_Manual"),
                    withFields({{QStringLiteral("primary_vendor"), vendor},
                                {QStringLiteral("supplier_FEIN"), QString::fromLatin1(fein)},
                                {QStringLiteral("supplier_type"), QString::fromLatin1(type)},
                                {QStringLiteral("Invoice_Date"), invoiceDate},
                                {QStringLiteral("Invoice_Number"), QString::fromLatin1(invoice)},
                                {QStringLiteral("Date_Recd"), received},
                                {QStringLiteral("Pack_Size"), pack}},
                               amounts));
    }
    // The prepaid flag is stored as Vendor_ItemNumber 1, and 0 otherwise. Every item made here
    // gets Sales_Category 1.
    void cigarette(int number, int pack, bool prepaid = false, int sticks = 200)
    {
        kx::test::addItem(db(), number, QStringLiteral("Cigarette %1").arg(number),
                          {{QStringLiteral("Sales_Category"), 1},
                           {QStringLiteral("Cig_Sticks"), sticks},
                           {QStringLiteral("Cig_Pack"), pack},
                           {QStringLiteral("Vendor_ItemNumber"), prepaid ? 1 : 0}});
    }
    // A negative quantity stands for a return. Calls that share an invoice number make several
    // lines of one invoice, and columns beyond customer and invoice travel in more.
    void line(int customer, int invoice, const QDate& date, int item, double quantity,
              const db::Row& more = {})
    {
        kx::test::addTrackedSale(
            db(), item, quantity, date,
            withFields({{QStringLiteral("C_Number"), customer}, {QStringLiteral("Invoice_Number"), invoice}},
                       more));
    }

    // The fixture of the cigarette golden file.
    void cigaretteFixture()
    {
        kx::test::addVendor(db(), 10, QStringLiteral("Great Lakes Supply"),
                            {{QStringLiteral("V_Addr1"), QStringLiteral("5 Harbor Rd")},
                             {QStringLiteral("V_City"), QStringLiteral("Detroit")},
                             {QStringLiteral("V_State"), QStringLiteral("MI")},
                             {QStringLiteral("V_Zip"), QStringLiteral("48201-1234")},
                             {QStringLiteral("V_FEIN"), QStringLiteral("38-1234567")}});
        // The receipt carries the FEIN as bare digits, while vendor 10 above has the same number
        // with a hyphen.
        receipt(10, "381234567", "WH", {2024, 1, 3}, "GL-100", {2024, 1, 5}, 20,
                {{QStringLiteral("Total_Sticks"), 12000}, {QStringLiteral("Total_Sticks_Prepaid"), 2000}});
        // Vendor 99 gets no vendor row from this fixture, so this receipt has only its own FEIN
        // and type to go by.
        receipt(99, "999999999", "PM", {2024, 1, 10}, "X-7", {2024, 1, 11}, 25,
                {{QStringLiteral("Total_Sticks"), 5000}});
        // Invoiced on January 30 but received on February 1, so the two dates fall on different
        // sides of the period end.
        receipt(10, "381234567", "WH", {2024, 1, 30}, "GL-101", {2024, 2, 1}, 20,
                {{QStringLiteral("Total_Sticks"), 4000}});
        cigarette(101, 10);
        cigarette(102, 20);
        cigarette(103, 20, true);
        // Category 5 rather than 1: the sale on invoice 9011 puts a non-cigarette line among the
        // cigarette sales.
        kx::test::addItem(db(), 104, QStringLiteral("Pipe tobacco"), {{QStringLiteral("Sales_Category"), 5}});
        kx::test::addCustomer(db(), 500, QStringLiteral("Corner Market"),
                              {{QStringLiteral("C_Address"), QStringLiteral("1 Elm St")},
                               {QStringLiteral("C_City"), QStringLiteral("Lansing")},
                               {QStringLiteral("C_State"), QStringLiteral("MI")},
                               {QStringLiteral("C_Zip"), QStringLiteral("48911-4321")},
                               {QStringLiteral("C_SalesTaxNumber"), QStringLiteral("12-3456789")},
                               {QStringLiteral("C_ClassOfTrade"), QStringLiteral("003")},
                               {QStringLiteral("C_Status"), QStringLiteral("RET")}});
        kx::test::addCustomer(db(), 501, QStringLiteral("Buckeye Wholesale"),
                              {{QStringLiteral("C_Address"), QStringLiteral("77 High St")},
                               {QStringLiteral("C_City"), QStringLiteral("Columbus")},
                               {QStringLiteral("C_State"), QStringLiteral("OH")},
                               {QStringLiteral("C_Zip"), QStringLiteral("43215")},
                               {QStringLiteral("C_SalesTaxNumber"), QStringLiteral("OH 55-1")},
                               {QStringLiteral("C_ClassOfTrade"), QStringLiteral("002")},
                               {QStringLiteral("C_Status"), QStringLiteral("WHS")}});
        // The name is 40 characters long and its first 36 are all different, so if a field cuts
        // it, the last character kept shows where.
        kx::test::addCustomer(db(), 502, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ"),
                              {{QStringLiteral("C_Address"), QStringLiteral("9 Oak Ave")},
                               {QStringLiteral("C_City"), QStringLiteral("Flint")},
                               {QStringLiteral("C_State"), QStringLiteral("MI")},
                               {QStringLiteral("C_Zip"), QStringLiteral("48502")},
                               {QStringLiteral("C_SalesTaxNumber"), QStringLiteral("MI-77 88")},
                               {QStringLiteral("C_ClassOfTrade"), QStringLiteral("001")},
                               {QStringLiteral("C_Status"), QStringLiteral("WHS")}});
        // Two items on one invoice, 2 of item 101 and 3 of item 102, which tells grouping by
        // invoice apart from grouping by line.
        line(500, 9001, {2024, 1, 15}, 101, 2);
        line(500, 9001, {2024, 1, 15}, 102, 3);
        line(501, 9002, {2024, 1, 16}, 102, 1);
        // Returns appear for both states: this one from the Ohio customer, and invoice 9004 from
        // the Lansing one.
        line(501, 9003, {2024, 1, 17}, 102, -1);
        line(500, 9004, {2024, 1, 18}, 101, -1);
        line(502, 9005, {2024, 1, 19}, 102, 1);
        // The fixture adds no customer 503, so this sale refers to a customer number it has not
        // set up.
        line(503, 9006, {2024, 1, 20}, 101, 1);
        // Prepaid item 103 is sold with quantities -2, 0 and 1, one on each side of zero and zero
        // itself.
        line(500, 9007, {2024, 1, 21}, 103, -2);
        line(500, 9008, {2024, 1, 22}, 103, 0);
        line(502, 9009, {2024, 1, 23}, 103, 1);
        // Dated one day after the January period ends, with a quantity of 5 that would visibly
        // change the totals if it were counted.
        line(500, 9010, {2024, 2, 1}, 102, 5);
        line(500, 9011, {2024, 1, 24}, 104, 5);
    }

    // Marks the sale with OTP_Level 1 and a net cost, then hands the merged row to line(). Use
    // line() directly for a sale that must lack the level, as invoice 9118 does.
    void otpLine(int customer, int invoice, const QDate& date, int item, double quantity, double netCost,
                 const db::Row& more = {})
    {
        line(customer, invoice, date, item, quantity,
             withFields({{QStringLiteral("OTP_Level"), 1}, {QStringLiteral("NetCost"), netCost}}, more));
    }

    // The other-tobacco part of the full golden file, over the cigarette fixture (category 5 listed).
    void otpFixture()
    {
        // Relies on the vendor row from cigaretteFixture(). Without it the UPDATE matches nothing
        // and raises no error, and vendor 10 simply has no status.
        db().execute(QStringLiteral("UPDATE Vendor SET V_Status = 'WH' WHERE Primary_Vendor = 10"));
        kx::test::addVendor(db(), 20, QStringLiteral("Smokeless Co"),
                            {{QStringLiteral("V_FEIN"), QStringLiteral("55-5555555")},
                             {QStringLiteral("V_Broker"), QStringLiteral("NSM=12-3456")}});
        // Carries only OTP totals and no stick totals, unlike the cigarette receipts.
        receipt(10, "381234567", "WH", {2024, 1, 6}, "GL-OTP", {2024, 1, 7}, 20,
                {{QStringLiteral("Total_OTP"), 125}, {QStringLiteral("Total_OTP_Prepaid"), 30.5}});
        // Vendor_ItemNumber starts at 0 here. Item 202 also passes 1 for it in more, so its
        // prepaid mark depends on how withFields settles a column named twice.
        const auto otpItem = [&](int number, const char* description, int category, const db::Row& more) {
            kx::test::addItem(db(), number, QString::fromLatin1(description),
                              withFields({{QStringLiteral("Sales_Category"), category},
                                          {QStringLiteral("Vendor_ItemNumber"), 0}},
                                         more));
        };
        otpItem(201, "Cigar Box", 5, {});
        otpItem(202, "Prepaid Cigarillo", 5, {{QStringLiteral("Vendor_ItemNumber"), 1}});
        otpItem(203, "Snuff Tin", 5,
                {{QStringLiteral("Section2"), QStringLiteral("7")},
                 {QStringLiteral("UnitOunces"), 1.2},
                 {QStringLiteral("Pack"), 10},
                 {QStringLiteral("Primary_Vendor"), 20}});
        otpItem(204, "Hookah", 6, {});
        // Posting and invoice dates differ by a day, and the rows added by moved() carry the
        // posting date, January 12, and the same PO number 7001.
        db().insert(QStringLiteral("PO_Header_Updated"),
                    {{QStringLiteral("PO_Number"), 7001},
                     {QStringLiteral("Primary_Vendor"), 10},
                     {QStringLiteral("Posting_Date"), QDate(2024, 1, 12)},
                     {QStringLiteral("Invoice_Date"), QDate(2024, 1, 11)},
                     {QStringLiteral("Invoice_Number"), QStringLiteral("INV-7001")}});
        const auto moved = [&](int item, double units, const char* code) {
            db().insert(QStringLiteral("Receiving_Updated"),
                        {{QStringLiteral("PO_Number"), 7001},
                         {QStringLiteral("Item_Number"), item},
                         {QStringLiteral("Units_Received"), units},
                         {QStringLiteral("PO_Unit_Cost"), 6.5},
                         {QStringLiteral("Date_Received"), QDate(2024, 1, 12)},
                         {QStringLiteral("Receiving_Code"), QString::fromLatin1(code)}});
        };
        // Item 203 has 10 units under code P and 3 under X, so a sum over both codes gives 13 and
        // a sum over P alone gives 10.
        moved(203, 10, "P");
        moved(203, 3, "X");
        moved(201, 5, "P");
        // A net cost of 0.335 lies half-way between two cents. Times quantities 1 and 2 it gives
        // 0.335 and 0.67, together 1.005, so the result is sensitive to where rounding happens.
        otpLine(500, 9101, {2024, 1, 25}, 201, 1, 0.335);
        otpLine(500, 9101, {2024, 1, 25}, 201, 2, 0.335);
        otpLine(501, 9102, {2024, 1, 25}, 201, 4, 10);
        otpLine(500, 9103, {2024, 1, 26}, 201, -5, 2.5);
        otpLine(501, 9104, {2024, 1, 26}, 201, -5, 2.5);
        otpLine(500, 9106, {2024, 1, 27}, 202, -3, 4);
        otpLine(500, 9108, {2024, 1, 27}, 202, 2, 0);
        otpLine(501, 9107, {2024, 1, 27}, 202, -3, 4);
        otpLine(501, 9109, {2024, 1, 27}, 202, 1, 0);
        otpLine(502, 9110, {2024, 1, 27}, 202, 2, 3);
        const auto taxInfo = [](int value) { return db::Row{{QStringLiteral("Tax_Info"), value}}; };
        // The Tax_Info values test the edges of a range: 100000000 and 199999999 are its ends,
        // 99999999 and 200000000 lie just outside, and 0 is far below. Invoice 9116 passes no
        // Tax_Info at all.
        otpLine(500, 9111, {2024, 1, 28}, 203, 2, 7, taxInfo(0));
        otpLine(500, 9112, {2024, 1, 28}, 203, 1, 7, taxInfo(100000000));
        otpLine(500, 9113, {2024, 1, 28}, 203, 1, 7, taxInfo(199999999));
        otpLine(500, 9114, {2024, 1, 28}, 203, 1, 7, taxInfo(99999999));
        otpLine(500, 9115, {2024, 1, 28}, 203, -1, 7, taxInfo(200000000));
        otpLine(500, 9116, {2024, 1, 28}, 203, 1, 0);
        otpLine(500, 9117, {2024, 1, 28}, 204, 1, 5);
        line(500, 9118, {2024, 1, 28}, 201, 1, {{QStringLiteral("NetCost"), 5}});
    }

    // Returns a plain copy that a test can alter before run(). The reporting code is read from the
    // settings at the time of the call, so change the setting first.
    MichiganRunRequest january(bool amended = false, bool log = false)
    {
        MichiganRunRequest r;
        r.startText = QStringLiteral("01/01/2024");
        r.endText = QStringLiteral("01/31/2024");
        r.reportingCode = settings().specialReportingCode;
        r.amended = amended;
        r.log = log;
        r.filerFein = QStringLiteral("381234567");
        r.filerLicense = QStringLiteral("MI0012345");
        r.filerBranch = QStringLiteral("001");
        // A fixed clock time keeps anything derived from it the same on every run, which
        // comparison with a golden file needs.
        r.now = QDateTime({2024, 2, 5}, {14, 30, 7});
        return r;
    }
    // Runs with both questions answered OK.
    MichiganRunOutcome run(const MichiganRunRequest& r)
    {
        // Both answers have to be queued beforehand, since no code here regains control between
        // the two questions.
        ui().answer(Answer::Ok);
        ui().answer(Answer::Ok);
        return runMichiganReturn(*w.session, r);
    }
    // The date in the name is the end date used by january(). It does not follow a request whose
    // endText has been changed.
    QString returnPath() const
    {
        return w.session->settings.specialReportPath + QStringLiteral("MITAX20240131.txt");
    }
    // Splitting "a\r\nb\r\n" gives "a", "b" and an empty tail, and only that tail is dropped. A
    // blank last record therefore still shows up, and an empty file gives an empty list.
    static QStringList lines(const QString& path)
    {
        QStringList out = files::readTextAsNamed(path).split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        return out;
    }
    // Ordered by Taxout_ID so that tests can address rows by index.
    std::vector<db::Row> taxout()
    {
        return mi().rows(QStringLiteral("SELECT * FROM MI_Taxout ORDER BY Taxout_ID"));
    }
};

// The name is joined to the folder macro without a separator, so the macro must end in one. A file
// that can't be opened gives a marker text instead of empty bytes, so an empty result can't match
// it by accident.
inline QByteArray golden(const char* name)
{
    QFile f(QStringLiteral(KX_FILINGS_GOLDEN) + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no golden file)");
}

} // namespace kx::filings::test
