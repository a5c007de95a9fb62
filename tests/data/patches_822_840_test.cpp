/*
 * Tests three patches that change stored data and not only the layout: 822 renumbers the GL codes,
 * 831 derives a tax selection, and 840 fills new fields and makes the promotion tables. In all
 * three tests rows are stored first, the patch is run by name through PatchLines, and the rows are
 * read back. The GL test goes through its cases on one database, and its last part relies on the
 * rows that the second case leaves behind.
 */
#include "data/patch_runner.h"
#include "db/schema_ops.h"
#include "support/patch_samples.h"

namespace kx {
namespace {

// Lists the codes in order of description. The test numbers the descriptions from "ROW 0", so this
// is the order of insertion, as long as there are at most ten rows: as text, "ROW 10" would sort
// before "ROW 2". A Null code is shown as "-" to tell it from 0.
QStringList codes(db::Database& db)
{
    QStringList out;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT GL_Code FROM GL_Summary ORDER BY GL_Description")))
        out << (r.isNull(QStringLiteral("GL_Code")) ? QStringLiteral("-") : r.value(QStringLiteral("GL_Code")).toString());
    return out;
}

// The patch adds 9000000 to codes below 100, as one step that either moves all of them or none.
TEST(Patch822, MovesCodesBelow100UpUnlessOneWouldBeTaken)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // In the first case 5, 73 and 0 move up, to 9000005, 9000073 and 9000000, while 150 is not
    // below 100 and Null stays Null. In the second, 5 would become 9000005, which is taken, so the
    // step reports 3022 and even 73, whose new code is free, stays where it was.
    const struct {
        std::vector<QVariant> before;
        QString outcome;
        QStringList after; // in the order of the rows as given
    } cases[] = {
        {{5, 73, 150, 0, QVariant()}, QStringLiteral("OK"), {"9000005", "9000073", "150", "9000000", "-"}},
        {{5, 73, 9000005}, QStringLiteral("3022 OK - CONTINUE NEXT ELEMENT"), {"5", "73", "9000005"}},
    };
    for (const auto& c : cases) {
        // The cases share one database, so the rows of the one before have to go first.
        db.execute(QStringLiteral("DELETE FROM GL_Summary"));
        for (size_t i = 0; i < c.before.size(); ++i)
            db.insert(QStringLiteral("GL_Summary"), db::Row{{QStringLiteral("GL_Code"), c.before[i]},
                                                            {QStringLiteral("GL_Description"), QStringLiteral("ROW %1").arg(i)}});
        test::PatchLines r(w, data::patchList());
        r.run({QStringLiteral("PATCH 822")});
        EXPECT_EQ(r.lines.filter(QStringLiteral("GL ADD 9000000:")), QStringList{QStringLiteral("PATCH 822:GL ADD 9000000:") + c.outcome});
        EXPECT_EQ(codes(db), c.after);
    }
    // On the delivered database the table is made and the codes stay.
    db::dropTableChecked(db, QStringLiteral("Equip_CustomerSummary"));
    // The fourth argument marks the run as one on the delivered database. The table still holds
    // the rows of the second case, so its expected codes are used again to show that nothing
    // moved.
    test::PatchLines dbfix(w, data::patchList(), true, true);
    dbfix.run({QStringLiteral("PATCH 822")});
    EXPECT_TRUE(dbfix.lines.contains(QStringLiteral("PATCH 822:GL ADD 9000000 (VEZED SKIP):OK")))
        << dbfix.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(codes(db), cases[1].after);
}

// Both selection fields are dropped first, so the values read at the end come from the patch,
// which derives them from tax data already in the rows.
TEST(Patch831, TheTaxSelectionFollowsTheTaxDataThere)
{
    test::TestWorld w;
    db::Database& db = w.main();
    db::dropFieldChecked(db, QStringLiteral("Customer"), QStringLiteral("C_SalesTaxSelect"));
    db::dropFieldChecked(db, QStringLiteral("Inventory"), QStringLiteral("I_SalesTaxSelect"));
    // A status of tax gives A in either case of letters, and it wins over the codes: 9004 has
    // state code 3 and still gets A. Without that status a single code is enough for S, as with
    // city 4 for 9002, and a customer with neither gets N.
    const struct {
        int customer;
        const char* status;
        int state, county, city;
        const char* select;
    } customers[] = {{9001, "tax", 0, 0, 0, "A"}, {9002, "", 0, 0, 4, "S"}, {9003, "", 0, 0, 0, "N"}, {9004, "TAX", 3, 0, 0, "A"}};
    for (const auto& c : customers)
        db.insert(QStringLiteral("Customer"), db::Row{{QStringLiteral("C_Number"), c.customer}, {QStringLiteral("C_Status"), QString::fromLatin1(c.status)},
                                                      {QStringLiteral("C_SalesTaxCode"), c.state}, {QStringLiteral("taxCodeCounty"), c.county},
                                                      {QStringLiteral("taxCodeCity"), c.city}});
    // Items know only two outcomes: Taxable -1 gives S and 0 gives N.
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1001}, {QStringLiteral("Taxable"), -1}});
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1002}, {QStringLiteral("Taxable"), 0}});
    test::PatchLines r(w, data::patchList(), true);
    r.run({QStringLiteral("PATCH 831")});
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 831:COMPLETE:")));
    for (const auto& c : customers)
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT C_SalesTaxSelect FROM Customer WHERE C_Number = :c"), {{QStringLiteral(":c"), c.customer}}).toString(),
                  QString::fromLatin1(c.select))
            << c.customer;
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT I_SalesTaxSelect FROM Inventory WHERE Item_Number = 1001")).toString(), QStringLiteral("S"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT I_SalesTaxSelect FROM Inventory WHERE Item_Number = 1002")).toString(), QStringLiteral("N"));
}

// Takes away three tables and two fields, then stores an order line and an item without them, so
// that the run has to create the fields and fill both rows.
TEST(Patch840, StoredRowsGetTheirValuesAndThePromotionTablesTakeRepeats)
{
    test::TestWorld w;
    db::Database& db = w.main();
    {
        db::Transaction tx(db);
        for (const char* table : {"Inventory_Message", "Inventory_SpecialsX", "Cust_SpecialsX"})
            db::dropTableChecked(db, QString::fromLatin1(table));
        db::dropFieldChecked(db, QStringLiteral("Order_Detail"), QStringLiteral("Item_MessageX"));
        db::dropFieldChecked(db, QStringLiteral("Inventory"), QStringLiteral("I_NeverDiscount"));
        tx.commit();
    }
    db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), 1}});
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    test::PatchLines r(w, data::patchList(), true);
    r.run({QStringLiteral("PATCH 840")});
    EXPECT_EQ(r.state.unexpectedErrors, 0) << r.lines.join(QLatin1Char('\n')).toStdString();
    const auto line = db.first(QStringLiteral("SELECT Item_MessageX FROM Order_Detail"));
    // The null check is needed next to the text comparison, because toString() gives an empty
    // string for Null as well; together they show that empty text was stored.
    EXPECT_FALSE(line->isNull(QStringLiteral("Item_MessageX")));
    EXPECT_EQ(line->value(QStringLiteral("Item_MessageX")).toString(), QString());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT I_NeverDiscount FROM Inventory WHERE Item_Number = 1001")).toInt(), 0);
    // The same customer, item and promotion go in twice, so the table must not hold them unique.
    // Promo_Active is left out, and the count of 2 shows that its default is on.
    for (int twice = 0; twice < 2; ++twice)
        db.insert(QStringLiteral("Cust_SpecialsX"), db::Row{{QStringLiteral("C_Number"), 9001}, {QStringLiteral("Item_Number"), 1001},
                                                            {QStringLiteral("Promotion_Number"), 3}});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cust_SpecialsX WHERE Promo_Active <> 0")).toInt(), 2);
}

} // namespace
} // namespace kx
