/*
 * Runs the data patches 940 to 1030 against a test world and checks their logs, the values they
 * give old rows and the defaults new rows get. A test either strips the patches' work with
 * before(), to see them do it, or runs them on the up-to-date database, to see how they meet what
 * is already there. Several tests then run the same patch again by hand or forced, after changing
 * a row in between, to show which steps repeat. In the logs 3010 stands for a table that exists,
 * 3191 for a field, 3284 for an index, 3265 for an index not found and 3022 for duplicate data.
 */
#include "admin/permission_list.h"
#include "data/patch_runner.h"
#include "data/patches/patches_940_1030.h"
#include "platform/error.h"
#include "db/schema_ops.h"
#include "support/patch_samples.h"

namespace kx {
namespace {

// Gives a reference into the list and no copy, so the list has to live as long as the result is
// used. A number without a patch throws and so ends the test at once instead of quietly stripping
// nothing.
const data::Patch& patchNamed(int number)
{
    for (const data::Patch& p : data::patchList())
        if (p.name == QStringLiteral("PATCH %1").arg(number)) return p;
    throw Error(err::TableMissing, QStringLiteral("no patch %1").arg(number));
}

// The world's database as it was before these patches: what they make taken away.
void before(db::Database& db, std::initializer_list<int> numbers)
{
    std::vector<data::Patch> list;
    for (int n : numbers) list.push_back(patchNamed(n));
    data::takeAwayWhatPatchesMake(db, list);
}

// Used as the message of a failed check and also as the compared value itself, so that a mismatch
// prints the whole log as text.
QString joinedLines(const QStringList& l) { return l.join(QLatin1Char('\n')); }

// Strips the patch, rebuilds the two indexes it expects to find and checks the outcome by
// inserting rows. A second run by hand then shows that stored values are left alone.
TEST(Patch940, TheInvoiceIndexGoesAndPlacedEquipmentReadsP)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before(db, {940});
    // Both indexes are made unique by hand before the run. Without Invoice_Number the delete step
    // would log 3265, as the second run does, and the rows below would prove nothing.
    db::createIndexChecked(db, QStringLiteral("LASTAPPLIED_TEMP"), db::IndexDef{QStringLiteral("P_Number"), {QStringLiteral("P_Number")}, true});
    db::createIndexChecked(db, QStringLiteral("LASTAPPLIED_TEMP"),
                           db::IndexDef{QStringLiteral("Invoice_Number"), {QStringLiteral("Invoice_Number")}, true});
    // Stored with a customer and without a status, so that the status read back after the run is
    // the patch's doing.
    db.insert(QStringLiteral("Equipment"), db::Row{{QStringLiteral("Serial_Number"), QStringLiteral("S1")}, {QStringLiteral("C_Number"), 9001}});
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 940")});
    EXPECT_EQ(r.state.unexpectedErrors, 0) << joinedLines(r.lines).toStdString();
    EXPECT_EQ(r.lines.size(), 15) << joinedLines(r.lines).toStdString();
    EXPECT_EQ(r.lines.last(), QStringLiteral("PATCH 940:COMPLETE:"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Status FROM Equipment WHERE Serial_Number = 'S1'")).toString(), QStringLiteral("P"));
    const auto applied = [&](int p, int invoice) {
        db.insert(QStringLiteral("LASTAPPLIED_TEMP"), db::Row{{QStringLiteral("P_Number"), p}, {QStringLiteral("Invoice_Number"), invoice}});
    };
    // Invoice 500 is taken twice, so the unique index on invoices is gone. The third insert
    // repeats P_Number 2 with a new invoice and must be refused, so the other index is still
    // there.
    applied(1, 500);
    applied(2, 500);
    EXPECT_THROW(applied(2, 501), Error);
    EXPECT_TRUE(db::fieldNamed(db, QStringLiteral("Receiving_Updated"), QStringLiteral("QB_TransferDate"))->defaultValue.toString().isEmpty());

    // Again by hand, with a status changed since: the fields are there, their updates do not run.
    db.execute(QStringLiteral("UPDATE Equipment SET Status = 'W'"));
    test::PatchLines again(w, data::patchList());
    again.run({QStringLiteral("PATCH 940")});
    EXPECT_TRUE(again.lines.filter(QStringLiteral("UPDT")).isEmpty()) << joinedLines(again.lines).toStdString();
    EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 940:EQUIPMENT:3191 OK - CONTINUE NEXT ELEMENT")));
    EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 940:CREATE NEW TAX TABLE:3010 OK - CONTINUE NEXT ELEMENT")));
    EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 940:DELETE LASTAPPLIED INDEX:3265 OK - CONTINUE NEXT ELEMENT")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Status FROM Equipment WHERE Serial_Number = 'S1'")).toString(), QStringLiteral("W"));
}

// The patch gives the new field a default without filling old rows: invoice 1, stored before the
// run, stays null, and invoice 2, stored after it, gets the current date.
TEST(Patch950, OnlyRowsAddedAfterGetTheControlDate)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before(db, {950});
    db.insert(QStringLiteral("Invoices"), db::Row{{QStringLiteral("Invoice_Number"), 1}, {QStringLiteral("Invoice_Order_Number"), 1}});
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 950")});
    // The complete log in order: an opening line with an empty label, one line for each element,
    // and COMPLETE. Any extra or missing step fails the comparison.
    EXPECT_EQ(r.lines,
              (QStringList{QStringLiteral("PATCH 950::"), QStringLiteral("PATCH 950:PO HEADER UPDATED:OK"), QStringLiteral("PATCH 950:INVOICES:OK"),
                           QStringLiteral("PATCH 950:INVOICES UPDATED:OK"), QStringLiteral("PATCH 950:COMPLETE:")}));
    db.insert(QStringLiteral("Invoices"), db::Row{{QStringLiteral("Invoice_Number"), 2}, {QStringLiteral("Invoice_Order_Number"), 2}});
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT Control_Date FROM Invoices WHERE Invoice_Number = 1")).isNull());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Control_Date FROM Invoices WHERE Invoice_Number = 2")).toDate(), QDate::currentDate());
}

// Nothing is stripped, so the elements all clash. By hand each clash is logged and the patch goes
// on to COMPLETE; under auto run the first clash ends it, the line says NEXT PATCH and no COMPLETE
// follows.
TEST(Patch960, AgainByHandEveryElementIsThereAndUnderAutoRunThePatchEndsAtOnce)
{
    test::TestWorld w;
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 960")});
    const QString next = QStringLiteral(" OK - CONTINUE NEXT ELEMENT");
    EXPECT_EQ(r.lines, (QStringList{QStringLiteral("PATCH 960::"), QStringLiteral("PATCH 960:PO_RECEIPTS_CONFIRM:3010") + next,
                                    QStringLiteral("PATCH 960:UPC ALIAS:3191") + next, QStringLiteral("PATCH 960:INV SUBSTITUTES:3010") + next,
                                    QStringLiteral("PATCH 960:CUSTOMER:3191") + next, QStringLiteral("PATCH 960:REPORT:3191") + next,
                                    QStringLiteral("PATCH 960:COMPLETE:")}));
    test::PatchLines autoRun(w, data::patchList(), true);
    autoRun.run({QStringLiteral("PATCH 960")});
    EXPECT_EQ(autoRun.lines, (QStringList{QStringLiteral("PATCH 960::"),
                                          QStringLiteral("PATCH 960:PO_RECEIPTS_CONFIRM:3010 OK - CONTINUE NEXT PATCH")}));
}

// Repeated data blocks a unique index. The patch must name the repeated value, count one
// unexpected error and still finish its other elements.
TEST(Patch960, ARepeatedUpcLeavesTheIndexOutAndTheVersionAsItWas)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // 970 is stripped as well because it runs at the end of this test and needs its own field to
    // be new.
    before(db, {960, 970});
    // The index has to be gone before the rows go in, or the second row with UPC 123 could not be
    // stored.
    db::dropIndexChecked(db, QStringLiteral("Inventory_UPC_Alias"), QStringLiteral("UPC_Number"));
    // Items 1001 and 1002 share 123 while 1003 has 777 to itself, so the log should report 123
    // with 2 rows and say nothing of 777.
    for (int item : {1001, 1002, 1003})
        db.insert(QStringLiteral("Inventory_UPC_Alias"),
                  db::Row{{QStringLiteral("Item_Number"), item}, {QStringLiteral("UPC_Number"), item == 1003 ? 777 : 123}});
    db.insert(QStringLiteral("Customer"), db::Row{{QStringLiteral("C_Number"), 9001}});
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 960")});
    // Skips the opening line and the receipts line, then takes the next two: the refusal and the
    // detail line below it.
    EXPECT_EQ(joinedLines(r.lines.mid(2, 2)).toStdString(), "PATCH 960:UPC ALIAS:3022 DUPLICATE DATA - INDEX NOT CREATED ******\n"
                                                       "  DUPLICATE Inventory_UPC_Alias.UPC_Number = 123 (2 ROWS)");
    EXPECT_EQ(r.lines.last(), QStringLiteral("PATCH 960:COMPLETE:"));
    EXPECT_EQ(r.state.unexpectedErrors, 1);
    // The field and the index belong to the same element, yet the field stays when the index
    // cannot be made.
    EXPECT_TRUE(db::fieldNamed(db, QStringLiteral("Inventory_UPC_Alias"), QStringLiteral("Priority")));
    EXPECT_FALSE(db::indexNamed(db, QStringLiteral("Inventory_UPC_Alias"), QStringLiteral("UPC_Number")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT No_Substitutes FROM Customer WHERE C_Number = 9001")).toInt(), 0);

    // A receipt row stored with its item only; patch 970 types the rows there as purchases.
    db.insert(QStringLiteral("PO_Receipts_Confirm"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    // The insert named just the item, so date, time and confirmation all come from the defaults in
    // the table patch 960 made.
    const auto receipt = db.first(QStringLiteral("SELECT * FROM PO_Receipts_Confirm"));
    EXPECT_EQ(receipt->value(QStringLiteral("Control_Date")).toDate(), QDate::currentDate());
    EXPECT_FALSE(receipt->isNull(QStringLiteral("Control_Time")));
    EXPECT_EQ(receipt->value(QStringLiteral("PO_Confirmed")).toInt(), 0);
    test::PatchLines r970(w, data::patchList());
    r970.run({QStringLiteral("PATCH 970")});
    EXPECT_EQ(r970.state.unexpectedErrors, 0) << joinedLines(r970.lines).toStdString();
    // The row was stored before 970 ran, so its P was written by that patch's update.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Receipts_Type FROM PO_Receipts_Confirm")).toString(), QStringLiteral("P"));
}

// Goes through four runs in one world: new table, by hand again, forced, and the delivered
// database. Each relies on the users and list rows the one before left.
TEST(Patch980, TheListIsWrittenAndLevel99RaisedOnlyWithTheTablesNew)
{
    // Has to be set before patch 980 runs, as this is where the patch gets its permission rows. It
    // is set for the data module and not for this world, so it stays set after the test.
    data::setPermissionListSource(&admin::permissionListTableRows);
    test::TestWorld w;
    db::Database& db = w.main();
    before(db, {980});
    // Two users at 99 and one at 50: the patch should raise the first two to 999 and leave the
    // third, which levels() then reads as "999 999 50".
    for (const auto& [number, level] : {std::pair{41, "99"}, std::pair{42, "99"}, std::pair{43, "50"}})
        db.insert(QStringLiteral("Users"), db::Row{{QStringLiteral("UserNumber"), number}, {QStringLiteral("UserID"), QStringLiteral("U%1").arg(number)},
                                                   {QStringLiteral("UserSecurity"), QString::fromLatin1(level)}});
    // Reads the table afresh at each call. The limit of 40 keeps out lower-numbered users, and the
    // order by number makes the joined text comparable.
    const auto levels = [&] {
        QStringList out;
        for (const db::Row& r : db.rows(QStringLiteral("SELECT UserSecurity FROM Users WHERE UserNumber > 40 ORDER BY UserNumber")))
            out << r.value(QStringLiteral("UserSecurity")).toString();
        return out.join(QLatin1Char(' ')).toStdString();
    };
    const auto listRows = [&] { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Users_PermissionsList")).toInt(); };
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 980")});
    EXPECT_EQ(r.state.unexpectedErrors, 0) << joinedLines(r.lines).toStdString();
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 980:ADD PERMISSIONS:OK")));
    // The number of rows the permission source supplies, so it changes when a permission is added
    // or removed. The same count after the second run shows that no row is added twice.
    EXPECT_EQ(listRows(), 74);
    EXPECT_EQ(levels(), "999 999 50");

    // Set back since: a re-run by hand leaves the level; a forced one raises it again.
    db.execute(QStringLiteral("UPDATE Users SET UserSecurity = '99' WHERE UserNumber = 42"));
    test::PatchLines again(w, data::patchList());
    again.run({QStringLiteral("PATCH 980")});
    EXPECT_TRUE(again.lines.filter(QStringLiteral("ADMIN PERMISSIONS")).isEmpty()) << joinedLines(again.lines).toStdString();
    EXPECT_EQ(levels(), "999 99 50");
    EXPECT_EQ(listRows(), 74);
    test::PatchLines forced(w, data::patchList());
    forced.state.forceUpdate = true;
    forced.run({QStringLiteral("PATCH 980")});
    EXPECT_TRUE(forced.lines.contains(QStringLiteral("PATCH 980:UPDATE ADMIN PERMISSIONS:OK")));
    EXPECT_EQ(levels(), "999 999 50");

    // On the delivered empty database the list stays empty.
    before(db, {980});
    test::PatchLines dbfix(w, data::patchList(), true, true);
    dbfix.run({QStringLiteral("PATCH 980")});
    EXPECT_TRUE(dbfix.lines.contains(QStringLiteral("PATCH 980:ADD PERMISSIONS (VEZED SKIP):OK"))) << joinedLines(dbfix.lines).toStdString();
    EXPECT_EQ(listRows(), 0);
}

// Starts from the state patch 990 leaves. The first run of 1000 throws away the stored receipts
// and rebuilds the payment log; later runs must not do so again.
TEST(Patch1000, On99TheReceiptsAreEmptiedAndThePaymentLogMadeAgainOnce)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before(db, {990, 1000});
    test::PatchLines r990(w, data::patchList());
    r990.run({QStringLiteral("PATCH 990")});
    // Kept as a lambda because the same payment is stored twice, once before the log is rebuilt
    // and once after.
    const auto payment = [&] { db.insert(QStringLiteral("POS_PaymentLog"), db::Row{{QStringLiteral("C_Number"), 9001}, {QStringLiteral("Amount"), 5}}); };
    payment();
    db.insert(QStringLiteral("PO_Receipts_Confirm"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 1000")});
    EXPECT_EQ(joinedLines(r.lines).toStdString(), "PATCH 1000::\nPATCH 1000:PO_RECEIPTS_CONFIRM:OK\nPATCH 1000:PO_RECEIPTS_CONFIRM DEL:OK\n"
                                             "PATCH 1000:POS PAYMENT LOG DEL:OK\nPATCH 1000:POS PAYMENT LOG REV.:OK\nPATCH 1000:COMPLETE:");
    EXPECT_TRUE(db::fieldNamed(db, QStringLiteral("PO_Receipts_Confirm"), QStringLiteral("Line_Number")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PO_Receipts_Confirm")).toInt(), 0);
    // The field count belongs to the rebuilt table, and the count of 0 on the next line shows that
    // the earlier payment went with the old one.
    EXPECT_EQ(db.fields(QStringLiteral("POS_PaymentLog")).size(), 8u);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM POS_PaymentLog")).toInt(), 0);

    // New rows in both tables, for the repeated runs to lose if the deleting steps ran again.
    payment();
    db.insert(QStringLiteral("PO_Receipts_Confirm"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    // Forcing makes no difference here, unlike in patch 980: once the receipts field is found with
    // 3191, the steps that delete and rebuild are left out and the log goes straight to COMPLETE.
    for (bool force : {false, true}) {
        test::PatchLines again(w, data::patchList());
        again.state.forceUpdate = force;
        again.run({QStringLiteral("PATCH 1000")});
        EXPECT_EQ(joinedLines(again.lines).toStdString(),
                  "PATCH 1000::\nPATCH 1000:PO_RECEIPTS_CONFIRM:3191 OK - CONTINUE NEXT ELEMENT\nPATCH 1000:COMPLETE:");
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM POS_PaymentLog")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PO_Receipts_Confirm")).toInt(), 1);
}

// The world is up to date, so the fields clash. The TaxCode indexes are deleted and made again all
// the same, and the 3284 that follows comes from another index of the same step that was not
// deleted.
TEST(Patch1010, AgainByHandTheTaxCodeIndexesAreMadeAgainAndAMissingOneCountsAsGone)
{
    test::TestWorld w;
    db::Database& db = w.main();
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 1010")});
    const QString next = QStringLiteral(" OK - CONTINUE NEXT ELEMENT");
    const QStringList expected = {
        QStringLiteral("PATCH 1010::"), QStringLiteral("PATCH 1010:TAX CODES (City):3191") + next,
        QStringLiteral("PATCH 1010:TAX CODES (County):3191") + next, QStringLiteral("PATCH 1010:OTP TAX RULES:3191") + next,
        QStringLiteral("PATCH 1010:DELETE TAXCODE COUNTY INDEX:OK"), QStringLiteral("PATCH 1010:ADD NEW TAXCODE COUNTY INDEXES:3284") + next,
        QStringLiteral("PATCH 1010:DELETE TAXCODE CITY INDEX:OK"), QStringLiteral("PATCH 1010:ADD NEW TAXCODE CITY INDEXES:3284") + next,
        QStringLiteral("PATCH 1010:ADD NEW TAXRATE OTP INDEXES:3284") + next, QStringLiteral("PATCH 1010:CUSTOMER ORDER DAY:3191") + next,
        QStringLiteral("PATCH 1010:COMPLETE:")};
    EXPECT_EQ(joinedLines(r.lines).toStdString(), joinedLines(expected).toStdString());
    for (const char* table : {"TaxRates_County", "TaxRates_City"}) {
        // The index was deleted in this run, so finding it shows it was made before the step met
        // its clash. It must allow repeated codes.
        const auto taxCode = db::indexNamed(db, QString::fromLatin1(table), QStringLiteral("TaxCode"));
        ASSERT_TRUE(taxCode) << table;
        EXPECT_FALSE(taxCode->unique);
    }

    // With both indexes gone the two steps change places: the delete finds nothing and logs 3265,
    // which does not stop the patch, and the add meets no clash and logs OK.
    db::dropIndexChecked(db, QStringLiteral("TaxRates_County"), QStringLiteral("TaxCode"));
    db::dropIndexChecked(db, QStringLiteral("TaxRates_County"), QStringLiteral("StateTaxCode"));
    test::PatchLines again(w, data::patchList());
    again.run({QStringLiteral("PATCH 1010")});
    EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 1010:DELETE TAXCODE COUNTY INDEX:3265") + next));
    EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 1010:ADD NEW TAXCODE COUNTY INDEXES:OK")));
    EXPECT_TRUE(db::indexNamed(db, QStringLiteral("TaxRates_County"), QStringLiteral("StateTaxCode")));
}

// Stores one old row in each of three tables, runs both patches in turn and checks what the old
// rows hold afterwards.
TEST(Patch1020, TheReportLinkIsTheTypesOwnNumberAndNullSectionsBecomeEmpty)
{
    test::TestWorld w;
    db::Database& db = w.main();
    before(db, {1020, 1030});
    // Leaves the row with number 7 as the only one, so the later query can read the link without a
    // WHERE.
    db.execute(QStringLiteral("DELETE FROM OtherTaxes"));
    db.insert(QStringLiteral("OtherTaxes"), db::Row{{QStringLiteral("OT_Number"), 7}});
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1001}, {QStringLiteral("Section2"), QStringLiteral("B2")}});
    // Set by a separate update so that the section is null whatever the insert stored for it.
    // Section2 keeps B2, to show that filled sections are not touched.
    db.execute(QStringLiteral("UPDATE Inventory SET Section = NULL WHERE Item_Number = 1001"));
    db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), 1}});
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 1020"), QStringLiteral("PATCH 1030")});
    EXPECT_EQ(r.state.unexpectedErrors, 0) << joinedLines(r.lines).toStdString();
    EXPECT_EQ(r.lines.filter(QStringLiteral(":COMPLETE:")).size(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT OT_Number_ReportLink FROM OtherTaxes")).toInt(), 7);
    EXPECT_TRUE(db::indexNamed(db, QStringLiteral("OtherTaxes"), QStringLiteral("OT_Number_ReportLink")));
    const auto item = db.first(QStringLiteral("SELECT Section, Section2 FROM Inventory WHERE Item_Number = 1001"));
    // Both checks are needed: a null would also turn into an empty QString, so the text comparison
    // alone could not tell the two apart.
    EXPECT_FALSE(item->isNull(QStringLiteral("Section")));
    EXPECT_EQ(item->value(QStringLiteral("Section")).toString(), QString());
    EXPECT_EQ(item->value(QStringLiteral("Section2")).toString(), QStringLiteral("B2"));
    // The order line was stored before the patches, so these values show that old lines are filled
    // and not just given a default for new ones.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Cig_PrepaidTax FROM Order_Detail WHERE Order_Number = 5")).toInt(), 0);
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT OTP_CalcOption FROM Order_Detail WHERE Order_Number = 5")).isNull());
}

} // namespace
} // namespace kx
