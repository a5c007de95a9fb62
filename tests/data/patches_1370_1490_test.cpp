/*
 * Runs patches 1370 to 1490, and the reload of the GL summary, on a test world whose database most
 * tests first push back to an older layout. A test then checks two sides of the result: the report
 * lines collected by PatchLines, in the form name:step:outcome, and the fields and rows left in
 * the database. Within a test the runs build on one another, so their order is part of the set-up.
 * Passing true as the third PatchLines argument selects Auto Run, where a step that finds its work
 * done can end the patch, while a manual run goes on with the next element.
 */
#include "data/catalogue.h"
#include "data/patch_runner.h"
#include "db/schema_ops.h"
#include "support/patch_samples.h"

namespace kx {
namespace {

const QString kCustomer = QStringLiteral("Customer");
// These are the names before the rename; the later name is the same text with a C added, so
// POS_Cash becomes POS_CashC. The tests build both forms from this list.
const char* const kTenders[] = {"POS_Cash", "POS_Check", "POS_Credit", "POS_Other", "POS_House"};

// Empties the report first, so that the lines compared afterwards belong to this patch alone even
// when one PatchLines serves several runs. Returning r lets the caller read the lines in the same
// expression.
test::PatchLines& run(test::PatchLines& r, const char* patch)
{
    r.lines.clear();
    return r.run({QString::fromLatin1(patch)});
}

QVariant value(db::Database& db, const QString& sql)
{
    return db.scalar(sql);
}

// Takes one database through 1370, 1400, 1410 and 1430, with repeats in between. The field names
// left by one run decide what the next one finds, so a run moved or removed changes the outcomes
// expected further down.
TEST(Patch1370, TenderFlagsAreAddedRenamedAndTheOldNamesDropped)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // A database at 13.6: no tender flags, no trade-show table, no pre-book discount.
    {
        db::Transaction tx(db);
        // A new world already has the renamed fields, so the names ending in C are the ones to
        // drop to get to the state before 1370.
        for (const char* t : kTenders) db::dropFieldChecked(db, kCustomer, QString::fromLatin1(t) + QLatin1Char('C'));
        db::dropTableChecked(db, QStringLiteral("Trade_Show"));
        tx.commit();
    }
    test::dropFields(db, {{"Inventory_Prebooks", "PB_Discount"}, {"Inventory_Prebooks", "PB_Option"}});
    // The customer has to be there before the patch runs: the update step fills rows already
    // stored, and the loop below expects -1 in all five flags of this one.
    db.insert(kCustomer, db::Row{{QStringLiteral("C_Number"), 9001}});

    test::PatchLines manual(w, data::patchList());
    // A report opens with a line that has neither step nor outcome and, when the patch gets to its
    // end, closes with COMPLETE. The lines between are in step order.
    EXPECT_EQ(run(manual, "PATCH 1370").lines,
              (QStringList{"PATCH 1370::", "PATCH 1370:CUSTOMER:OK", "PATCH 1370:CUSTOMER:OK", "PATCH 1370:CUSTOMER UPDT:OK",
                           "PATCH 1370:COMPLETE:"}));
    for (const char* t : kTenders)
        EXPECT_EQ(value(db, QStringLiteral("SELECT %1 FROM Customer WHERE C_Number = 9001").arg(QString::fromLatin1(t))).toInt(), -1) << t;
    // Makes one flag differ from the rest. After the rename in 1410, POS_CheckC must read 0 while
    // POS_CashC still reads -1, which shows that the stored values came along with their own
    // fields.
    db.execute(QStringLiteral("UPDATE Customer SET POS_Check = 0"));

    // Patch 1400 makes the trade-show table with its unique index; the rest was there.
    run(manual, "PATCH 1400");
    EXPECT_TRUE(manual.lines.contains(QStringLiteral("PATCH 1400:TRADE SHOW (NEW TABLE):OK")));
    // In a manual run a table that is already there costs only its own step; the patch carries on
    // with the next element.
    EXPECT_TRUE(manual.lines.contains(QStringLiteral("PATCH 1400:DELIVERY TYPES (NEW TABLE):3010 OK - CONTINUE NEXT ELEMENT")));
    const db::Row show{{QStringLiteral("TradeShow_ID"), 7}, {QStringLiteral("TradeShow_Description"), QString(QLatin1String(""))}};
    db.insert(QStringLiteral("Trade_Show"), show);
    // The same row a second time is refused while the index from 1400 is unique. Patch 1410
    // replaces that index, so the same insert further down succeeds and two rows with ID 7 are
    // counted.
    EXPECT_THROW(db.insert(QStringLiteral("Trade_Show"), show), Error);
    // The insert gave no ship date, so the value read here can only come from the default of the
    // field, the current day.
    EXPECT_EQ(value(db, QStringLiteral("SELECT TradeShow_ShipDate FROM Trade_Show")).toString(), QDate::currentDate().toString(Qt::ISODate));

    // The colon in the filter matters: a step that found its work done reports a number before its
    // OK, as in ":3191 OK", and is not counted among the seven.
    EXPECT_EQ(run(manual, "PATCH 1410").lines.filter(QStringLiteral(":OK")).size(), 7) << manual.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(value(db, QStringLiteral("SELECT POS_CheckC FROM Customer WHERE C_Number = 9001")).toInt(), 0);
    EXPECT_EQ(value(db, QStringLiteral("SELECT POS_CashC FROM Customer WHERE C_Number = 9001")).toInt(), -1);
    for (const char* t : kTenders) EXPECT_FALSE(db::fieldNamed(db, kCustomer, QString::fromLatin1(t))) << t;
    db.insert(QStringLiteral("Trade_Show"), show);
    EXPECT_EQ(value(db, QStringLiteral("SELECT COUNT(*) FROM Trade_Show WHERE TradeShow_ID = 7")).toInt(), 2);

    // Again, under Auto Run: no continue check, so every step runs and the patch completes.
    test::PatchLines autoRun(w, data::patchList(), true);
    // The numbers tell what a step met: 3265 where the old field is no longer there, 3191 where
    // the new one already is. The two index steps give a plain OK again because they delete the
    // index and then make it anew.
    EXPECT_EQ(run(autoRun, "PATCH 1410").lines,
              (QStringList{"PATCH 1410::", "PATCH 1410:CUST POS RENAME:3265 OK - CONTINUE NEXT PATCH",
                           "PATCH 1410:DELETE TRADESHOW INDEX:OK", "PATCH 1410:CREATE NEW TRADESHOW INDEX:OK",
                           "PATCH 1410:TRADE SHOW:3191 OK - CONTINUE NEXT PATCH", "PATCH 1410:PREBOOK:3191 OK - CONTINUE NEXT PATCH",
                           "PATCH 1410:COMPLETE:"}));
    // 1370 on a renamed database, the field's name in other letters: nothing more.
    db::renameFieldChecked(db, kCustomer, QStringLiteral("POS_CashC"), QStringLiteral("pos_cashc"));
    // The field is found although its letters are now in lower case. The patch stops at that line
    // without COMPLETE, and the check after it makes sure that POS_Cash was not added a second
    // time.
    EXPECT_EQ(run(manual, "PATCH 1370").lines,
              (QStringList{"PATCH 1370::", "PATCH 1370:CUSTOMER:PATCH 1370 / 1410 RENAME OK - CONTINUE NEXT PATCH"}));
    EXPECT_FALSE(db::fieldNamed(db, kCustomer, QStringLiteral("POS_Cash")));

    // The old names went with the rename in 1410, so the delete step has nothing to remove and the
    // patch still completes.
    EXPECT_EQ(run(manual, "PATCH 1430").lines,
              (QStringList{"PATCH 1430::", "PATCH 1430:DELETE CUSTOMER POS FIELDS:3265 OK - CONTINUE NEXT ELEMENT",
                           "PATCH 1430:COMPLETE:"}));
    // Both names there: only the old ones go.
    for (const char* t : kTenders) db::addFieldChecked(db, kCustomer, db::FieldDef{QString::fromLatin1(t), db::FieldType::YesNo, 0, -1});
    EXPECT_TRUE(run(manual, "PATCH 1430").lines.contains(QStringLiteral("PATCH 1430:DELETE CUSTOMER POS FIELDS:OK")));
    for (const char* t : kTenders) {
        EXPECT_FALSE(db::fieldNamed(db, kCustomer, QString::fromLatin1(t))) << t;
        EXPECT_TRUE(db::fieldNamed(db, kCustomer, QString::fromLatin1(t) + QLatin1Char('C'))) << t;
    }
}

// Runs the same patch three times on one world, so the cases depend on their order: no bills file,
// then a file without the new fields, then the same file with the fields that the second run
// added. The steps on the main database matter only in the first run, which is the one that finds
// the fields of Inventory_Override gone.
TEST(Patch1380, OverridesOfCodeZeroAndTheBillsDatabase)
{
    test::TestWorld w;
    db::Database& db = w.main();
    test::dropFields(db, {{"Inventory_Override", "Inventory_Onhand"}, {"Inventory_Override", "Inventory_UnitsOnHand"},
                    {"Inventory_Override", "Pack"}, {"Inventory_Override", "QB_Reset"},
                    {"Inventory_Override", "QB_Reset_StartDate"}, {"Inventory_Override", "QB_Reset_EndDate"}});
    // Gives item 1000 the code 0 and item 1005 the code 5. The count of 2 at the end of the test
    // shows that the new fields were filled with 0 in both rows, code 0 included.
    for (int code : {0, 5})
        db.insert(QStringLiteral("Inventory_Override"), db::Row{{QStringLiteral("Item_Number"), 1000 + code}, {QStringLiteral("Code"), code}});
    const QString bills = w.dataFolder() + QStringLiteral("qb_bills.mdb");
    // The first case needs the file to be absent; if it were there, the remaining cases would
    // prove nothing, so the test stops here.
    ASSERT_FALSE(db::Database::exists(bills));
    const struct {
        // Tells whether the bills database has to exist before the run. It is created once, in the
        // second case, and the third reuses it.
        bool file;
        QString outcome;
    } cases[] = {{false, QStringLiteral("QB_BILLS.MDB (FILE NOT FOUND) - CONTINUE NEXT PATCH")},
                 {true, QStringLiteral("OK")},
                 {true, QStringLiteral("3191 OK - CONTINUE NEXT ELEMENT")}};
    for (const auto& c : cases) {
        if (c.file && !db::Database::exists(bills))
            data::createSideDatabase(data::SideDatabase{QStringLiteral("qb_bills.mdb"),
                                                        {db::TableDef{QStringLiteral("QB_Invoices"),
                                                                      {db::FieldDef{QStringLiteral("QB_Reference"), db::FieldType::Long}},
                                                                      {}}}},
                                     bills);
        test::PatchLines r(w, data::patchList());
        run(r, "PATCH 1380");
        EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 1380:QB_BILLS.MDB - NEW FIELDS:") + c.outcome))
            << r.lines.join(QLatin1Char('\n')).toStdString();
        // A missing file or a field already there does not end a manual run, so COMPLETE is the
        // last line in all three cases.
        EXPECT_EQ(r.lines.back(), QStringLiteral("PATCH 1380:COMPLETE:"));
    }
    const auto bill = db::Database::open(bills)->fields(QStringLiteral("QB_Invoices"));
    // One field from the set-up plus twelve added by the patch makes 13. QB_Reference keeps index
    // 0, so index n holds the field numbered n: 1 for PurchasesPO_01 and 12 for PurchasesPO_12.
    // The assertion also guards the indexing below.
    ASSERT_EQ(bill.size(), 13u);
    EXPECT_EQ(bill[1].name, QStringLiteral("PurchasesPO_01"));
    EXPECT_EQ(bill[12].name, QStringLiteral("PurchasesPO_12"));
    EXPECT_EQ(value(db, QStringLiteral("SELECT COUNT(*) FROM Inventory_Override WHERE Pack = 0 AND Inventory_Onhand = 0")).toInt(), 2);
}

// Patch 1390 adds CaseWeight to the purchase order lines and fills it from the item named on the
// line. The field is dropped first and the lines are stored without it, so the weights read at the
// end come from the patch.
TEST(Patch1390, LinesTakeTheirItemsCaseWeight)
{
    test::TestWorld w;
    db::Database& db = w.main();
    test::dropFields(db, {{"PO_Detail", "CaseWeight"}});
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1001}, {QStringLiteral("CaseWeight"), 2.5}});
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1002}, {QStringLiteral("CaseWeight"), QVariant()}});
    const struct {
        int line;
        QVariant item;
        QString weight; // "-" for Null
    } lines[] = {{1, 1001, "2.5"}, {2, 1002, "-"}, {3, 77, "0"}, {4, QVariant(), "0"}, {5, 1001, "2.5"}};
    for (const auto& l : lines)
        db.insert(QStringLiteral("PO_Detail"),
                  db::Row{{QStringLiteral("PO_Number"), 40}, {QStringLiteral("Line_Number"), l.line}, {QStringLiteral("Item_Number"), l.item}});
    test::PatchLines r(w, data::patchList());
    run(r, "PATCH 1390");
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 1390:PO DETAIL UPDT:OK"))) << r.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.lines.size(), 8); // the name, six steps (three updates skipped), COMPLETE
    for (const auto& l : lines) {
        const QVariant v = db.scalar(QStringLiteral("SELECT CaseWeight FROM PO_Detail WHERE Line_Number = :l"), {{QStringLiteral(":l"), l.line}});
        EXPECT_EQ(v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble()), l.weight) << l.line;
    }
}

// A default of -1 is changed to 0 and the stored lines are set to 0 with it. Where the default is
// already 0 the step reports 3191 and leaves a stored -1 alone, unless forceUpdate is set, in
// which case the lines are reset all the same.
TEST(Patch1450, ATrueDefaultTurnsFalseWithEveryLine)
{
    const struct {
        int defaultBefore;
        bool force;
        QString outcome;
        int confirmedAfter;
    } cases[] = {{-1, false, QStringLiteral("OK"), 0},
                 {0, false, QStringLiteral("3191 OK - CONTINUE NEXT ELEMENT"), -1},
                 {0, true, QStringLiteral("3191 OK - CONTINUE NEXT ELEMENT"), 0}};
    for (const auto& c : cases) {
        // The patch changes the default for good, so a world shared between the cases would carry
        // the result of one into the next.
        test::TestWorld w;
        db::Database& db = w.main();
        db::setFieldDefault(db, QStringLiteral("order_detail"), QStringLiteral("Confirmed"), c.defaultBefore);
        // Confirmed is given outright, so the stored line starts at -1 whatever the default of the
        // case is.
        db.insert(QStringLiteral("Order_Detail"),
                  db::Row{{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), 1}, {QStringLiteral("Confirmed"), -1}});
        test::PatchLines r(w, data::patchList());
        r.state.forceUpdate = c.force;
        run(r, "PATCH 1450");
        EXPECT_EQ(r.lines.value(1), QStringLiteral("PATCH 1450:ORDER DETAIL - Default Confirmed:") + c.outcome);
        EXPECT_EQ(r.lines.back(), QStringLiteral("PATCH 1450:COMPLETE:"));
        EXPECT_EQ(value(db, QStringLiteral("SELECT Confirmed FROM Order_Detail")).toInt(), c.confirmedAfter);
        // This line leaves Confirmed out and so shows the default in force after the patch, which
        // is 0 in all three cases.
        db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), 2}});
        EXPECT_EQ(value(db, QStringLiteral("SELECT Confirmed FROM Order_Detail WHERE Line_Number = 2")).toInt(), 0);
    }
}

// Runs 1480 and 1490 one after the other on a database without their table and fields, then 1480
// once more under Auto Run. The item and the formula are stored before the runs, so that the
// values the patches give to existing rows can be read back.
TEST(Patch1480, TheCostSlotsInOrderAndTheFormulasThirdCodeLeftEmpty)
{
    test::TestWorld w;
    db::Database& db = w.main();
    db::dropTableChecked(db, QStringLiteral("Invoices_Costs"));
    test::dropFields(db, {{"Inventory", "PriceBook_Include"}, {"Inventory_ExcludeState", "ThisStateOnly"},
                    {"Inventory_CalculationFormulas", "R02"}, {"Inventory_CalculationFormulas", "R03"},
                    {"Inventory_CalculationFormulas", "CalculationCode2"}, {"Inventory_CalculationFormulas", "CalculationCode3"},
                    {"Inventory_CalculationFormulas", "MC"}});
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    db.insert(QStringLiteral("Inventory_CalculationFormulas"), db::Row{{QStringLiteral("CalculationCode"), 4}});
    test::PatchLines r(w, data::patchList());
    run(r, "PATCH 1480");
    run(r, "PATCH 1490");
    EXPECT_EQ(r.state.unexpectedErrors, 0) << r.lines.join(QLatin1Char('\n')).toStdString();

    const auto costs = db.fields(QStringLiteral("Invoices_Costs"));
    // Three leading fields and three groups of twelve slots make 39. NetCost takes indexes 3 to
    // 14, the next group starts at 15 with BaseCost01, and AvgCost12 is last at 38. The order of
    // the fields is part of what is checked, not just their presence.
    ASSERT_EQ(costs.size(), 39u);
    EXPECT_EQ(costs[3].name, QStringLiteral("NetCost01"));
    EXPECT_EQ(costs[14].name, QStringLiteral("NetCost12"));
    EXPECT_EQ(costs[15].name, QStringLiteral("BaseCost01"));
    EXPECT_EQ(costs[38].name, QStringLiteral("AvgCost12"));
    // The same invoice number goes in twice, so the new table must not hold it unique. Both rows
    // leave the slots out, and NetCost07 reads 0 from its default.
    for (int twice = 0; twice < 2; ++twice) db.insert(QStringLiteral("Invoices_Costs"), db::Row{{QStringLiteral("Invoice_Number"), 12}});
    EXPECT_EQ(value(db, QStringLiteral("SELECT COUNT(*) FROM Invoices_Costs WHERE NetCost07 = 0")).toInt(), 2);
    EXPECT_EQ(value(db, QStringLiteral("SELECT PriceBook_Include FROM Inventory")).toInt(), -1);

    const auto formula = db.first(QStringLiteral("SELECT R02, MC, CalculationCode2, CalculationCode3 FROM Inventory_CalculationFormulas"));
    EXPECT_EQ(formula->value(QStringLiteral("R02")).toString(), QString());
    EXPECT_FALSE(formula->isNull(QStringLiteral("MC")));
    // The second and third codes are treated differently in a stored formula: CalculationCode2 is
    // filled with 0, while CalculationCode3 stays Null.
    EXPECT_EQ(formula->value(QStringLiteral("CalculationCode2")).toInt(), 0);
    EXPECT_TRUE(formula->isNull(QStringLiteral("CalculationCode3")));

    // Under Auto Run with the table there: one line, nothing else of the patch.
    test::dropFields(db, {{"Inventory", "PriceBook_Include"}});
    test::PatchLines again(w, data::patchList(), true);
    // The field dropped just above is the probe: since the patch ends at the table that is already
    // there, PriceBook_Include must still be missing afterwards.
    EXPECT_EQ(run(again, "PATCH 1480").lines,
              (QStringList{"PATCH 1480::", "PATCH 1480:INVOICE COST TABLE:3010 OK - CONTINUE NEXT PATCH"}));
    EXPECT_FALSE(db::fieldNamed(db, QStringLiteral("Inventory"), QStringLiteral("PriceBook_Include")));
}

// The reload keeps the account names given and the rows of later patches; the database held
// elsewhere is not touched.
TEST(PatchMaster, TheGlSummaryReloadKeepsTheNamesGiven)
{
    test::TestWorld w;
    db::Database& db = w.main();
    db.execute(QStringLiteral("DELETE FROM GL_Summary"));
    db.execute(QStringLiteral("DELETE FROM Sales_Categories"));
    for (int c = 1; c <= 12; ++c)
        db.insert(QStringLiteral("Sales_Categories"),
                  db::Row{{QStringLiteral("Sales_Category"), c}, {QStringLiteral("Category_Desc"), QStringLiteral("CAT %1").arg(c)}});
    // Six rows stand for those of later patches. Their codes start at 9000094, the limit used in
    // the update further down, which therefore leaves them named LATER.
    for (int code : {9000094, 9000095, 9000096, 9000149, 9000150, 9000151})
        db.insert(QStringLiteral("GL_Summary"), db::Row{{QStringLiteral("GL_Code"), code}, {QStringLiteral("GL_AccountName"), QStringLiteral("LATER")}});
    data::PatchMaster master(data::PatchMasterSetup{w.ui, w.dataFolder(), w.mainDbPath(), QStringLiteral("Velmora Distributing"),
                                                    nullptr, {}});
    // Asks for w.main() at each call and does not use db, because the reload below closes the main
    // database and a reference taken earlier must not be relied on after that.
    const auto count = [&](const char* where) {
        return w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM GL_Summary WHERE ") + QString::fromLatin1(where)).toInt();
    };

    // With the database open here the reload only puts up a message: the six rows stay as they are
    // and nothing is added.
    master.reloadGlSummary(false); // this workstation has the database open
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages().back().title, QStringLiteral("Open Database"));
    EXPECT_EQ(count("1 = 1"), 6);

    // The order counts: the session has to close the main database before the reload can work on
    // it, and the master releases its hold before the count reaches the database again through
    // w.main(). The total of 87 is 81 reloaded rows and the 6 later ones.
    const auto reload = [&] {
        w.session->closeMainDb();
        master.reloadGlSummary(false);
        master.release();
        EXPECT_EQ(w.ui.messages().back().text, QStringLiteral("done"));
        EXPECT_EQ(count("1 = 1"), 87);
    };
    reload();
    // Renames the 81 rows below the limit. The second reload writes the summary again, and the
    // counts after it, 81 and 6, show that neither group lost its names.
    w.main().execute(QStringLiteral("UPDATE GL_Summary SET GL_AccountName = :a WHERE GL_Code < 9000094"),
                     {{QStringLiteral(":a"), QStringLiteral("GIVEN")}});
    reload();
    EXPECT_EQ(count("GL_AccountName = 'GIVEN'"), 81);
    EXPECT_EQ(count("GL_AccountName = 'LATER'"), 6);
}

} // namespace
} // namespace kx
