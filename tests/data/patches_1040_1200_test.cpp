/*
 * Takes a test world's main database back to an older layout, runs the patches numbered 1040 to
 * 1200 on it, and checks the lines logged, the fields made and the values left in stored rows.
 * Rows are inserted before the patches where a test asks what happens to old data, and after them
 * where it asks for the defaults of new data. The later tests run patches a second time, plain,
 * forced or in auto run, on a database where part of the work is already there. Each runner has
 * its own state and lines, while the database carries over between the runs of one test.
 */
#include "app/workstation_init.h"
#include "data/patch_runner.h"
#include "db/schema_ops.h"
#include "support/patch_samples.h"
#include "support/patch_undo.h"

namespace kx {
namespace patches1040 {
namespace {

using data::Patch;

// Both ends count: from 1040 to 1200 by tens gives (1200 - 1040) / 10 + 1 = 17 patches, the number
// the first test asserts.
std::vector<Patch> range1040To1200()
{
    return test::listedPatches(1040, 1200);
}

using test::backTo103;

// A default of "Date()" is kept as the field's day stamp.
QString fieldText(db::FieldDef f)
{
    // The parameter is a copy, so moving the default into the stamp leaves the caller's definition
    // as it was. Without this step a definition that spells the day as a default and one that
    // carries the stamp would give different texts for the same field.
    if (f.defaultValue == QVariant(QStringLiteral("Date()"))) {
        f.defaultValue = QVariant();
        f.stamp = db::Stamp::Date;
    }
    // Name, type, size, default and stamp go into one string, so a single comparison covers them
    // and a failure prints both sides. A null default and an empty text default both come out as
    // nothing here and count as equal. The name is compared with its case.
    return QStringLiteral("%1 %2 %3 %4 %5").arg(f.name).arg(int(f.type)).arg(f.size).arg(f.defaultValue.toString()).arg(int(f.stamp));
}

// Columns missing from the row are left to the database. The tests use this to see which default a
// patched field hands to a new row.
void insert(db::Database& db, const char* table, db::Row row)
{
    db.insert(QString::fromLatin1(table), row);
}

// Returns the variant itself and not a number, because toInt() turns a null into 0. A caller that
// must tell a null from a stored zero has to ask isNull() as well.
QVariant value(db::Database& db, const char* sql)
{
    return db.scalar(QString::fromLatin1(sql));
}

TEST(Patches1040To1200, BringA103DatabaseTo120)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // This has to come before the inserts below: they write the old layout, such as
    // Inventory.NACS_ID, which the patches remove.
    backTo103(db);
    // Both nulls are given outright, so the count of null customers after the run shows that the
    // patches filled them.
    insert(db, "Customer", {{QStringLiteral("C_Number"), 9001}, {QStringLiteral("C_Status"), QVariant()}, {QStringLiteral("C_Zip"), QVariant()}});
    insert(db, "Inventory", {{QStringLiteral("Item_Number"), 1001}, {QStringLiteral("Description"), QStringLiteral("  MARLBORO RED")},
                             {QStringLiteral("NACS_ID"), 4}});
    insert(db, "Order_Header", {{QStringLiteral("Order_Number"), 5}});
    // One line with a description and one without: after the run Description50 must hold CAMEL for
    // the first and stay null for the second.
    insert(db, "Order_Detail", {{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), 1}, {QStringLiteral("Description"), QStringLiteral("CAMEL")}});
    insert(db, "Order_Detail", {{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), 2}, {QStringLiteral("Description"), QVariant()}});
    insert(db, "Item_Tracking", {{QStringLiteral("Item_Number"), 1001}});
    insert(db, "Receiving_Updated", {{QStringLiteral("Item_Number"), 1001}});

    const auto patches = range1040To1200();
    // This is an assert and not an expect, since front() and back() below are undefined on an
    // empty list.
    ASSERT_EQ(patches.size(), 17u); // 1040 to 1200 by tens
    EXPECT_EQ(patches.front().version, QStringLiteral("10.4"));
    EXPECT_EQ(patches.back().version, QStringLiteral("12.0"));
    // The runner gets the full patch list, and the loop picks out the range by name, in list
    // order, as later patches may build on earlier ones.
    test::PatchLines r(w, data::patchList());
    for (const Patch& p : patches) r.runner.runPatch(p.name);
    EXPECT_EQ(r.state.unexpectedErrors, 0) << r.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.lines.filter(QStringLiteral(":COMPLETE:")).size(), 17);
    // Lines with this text appear when a step meets something that exists already or is already
    // gone, as the next test shows. None may appear here, so the old layout really lacked what
    // these patches make.
    EXPECT_EQ(r.lines.filter(QStringLiteral("OK - CONTINUE")), QStringList{});
    EXPECT_EQ(r.state.patchVersion, QStringLiteral("12.0"));

    // Every field these patches make is the one this version's tables hold.
    int compared = 0;
    // The check starts after the last patch, so a field made early in the range must still match
    // its definition once the later patches have run.
    for (const Patch& p : patches)
        for (const data::PatchStep& s : p.steps)
            for (const data::PatchOp& op : s.ops) {
                std::vector<std::pair<QString, db::FieldDef>> made;
                // get_if gives null when the operation is of another kind, so an operation fills
                // the list from one of these two branches or leaves it empty. Added fields and the
                // fields of new tables then go through the same checks.
                if (const auto* f = std::get_if<data::patch_op::Fields>(&op))
                    for (const db::FieldDef& d : f->fields) made.emplace_back(f->table, d);
                if (const auto* t = std::get_if<data::patch_op::Table>(&op))
                    for (const db::FieldDef& d : t->table.fields) made.emplace_back(t->table.name, d);
                for (const auto& [table, def] : made) {
                    const auto there = db::fieldNamed(db, table, def.name);
                    // The assert ends the test when the field is missing, because the next line
                    // reads through the result.
                    ASSERT_TRUE(there) << (table + QLatin1Char('.') + def.name).toStdString();
                    EXPECT_EQ(fieldText(*there), fieldText(def)) << table.toStdString();
                    const db::TableDef* cat = app::catalogue().find(data::DbKind::Main, table);
                    // A table the catalogue does not list has been compared with the database
                    // already and has nothing more to match.
                    if (!cat) continue;
                    for (const db::FieldDef& c : cat->fields)
                        if (c.name.compare(def.name, Qt::CaseInsensitive) == 0) {
                            EXPECT_EQ(int(c.type), int(def.type)) << (table + QLatin1Char('.') + def.name).toStdString();
                            // The size is compared for text fields alone; for other types the
                            // catalogue and the patch may state different sizes without failing
                            // here.
                            if (c.type == db::FieldType::Text) {
                                EXPECT_EQ(c.size, def.size) << def.name.toStdString();
                            }
                            ++compared;
                        }
                }
            }
    // Guards the loops above: if the operations or the catalogue names stopped matching, they
    // would pass without having compared anything.
    EXPECT_GT(compared, 60);

    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM Customer WHERE C_Status IS NULL OR C_Zip IS NULL").toInt(), 0);
    // The null test is needed beside the inequality, because in SQL a null compared with <> is not
    // true and such a row would slip through the count.
    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM Customer WHERE C_RetailRounding <> '0123456789' OR C_RetailRounding IS NULL").toInt(), 0);
    EXPECT_EQ(db::fieldNamed(db, QStringLiteral("Customer"), QStringLiteral("C_RetailRounding"))->defaultValue.toString(),
              QStringLiteral("0123456789"));
    EXPECT_TRUE(db::fieldRules(db, QStringLiteral("Customer"), QStringLiteral("C_RetailRounding"))->allowZeroLength);
    EXPECT_FALSE(db::fieldNamed(db, QStringLiteral("Inventory"), QStringLiteral("NACS_ID")));
    // Compares the matching rows with the whole table, so a null or a different code in one row
    // makes the counts differ. Item 1001 had NACS_ID 4, and that number is not carried over into
    // NACS.
    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM Inventory WHERE NACS = '000000' AND NACS_Unit = 'E'"), value(db, "SELECT COUNT(*) FROM Inventory"));
    // Posted rows stored before keep no value in the fields that got no update step; new ones get the default.
    const auto posted = db.first(QStringLiteral("SELECT BaseCost, AvgCost, TaxCalcType_City FROM Item_Tracking"));
    for (const char* f : {"BaseCost", "AvgCost", "TaxCalcType_City"}) EXPECT_TRUE(posted->isNull(QString::fromLatin1(f))) << f;
    EXPECT_TRUE(value(db, "SELECT Invoice_Cost FROM Receiving_Updated").isNull());
    EXPECT_EQ(value(db, "SELECT Current_AvgCost FROM Receiving_Updated").toInt(), 0);
    insert(db, "Item_Tracking", {{QStringLiteral("Item_Number"), 1002}});
    EXPECT_EQ(value(db, "SELECT AvgCost FROM Item_Tracking WHERE Item_Number = 1002").toInt(), 0);
    // A null would also read as 0 in the line above; this check shows that the zero is a stored
    // default.
    EXPECT_FALSE(value(db, "SELECT AvgCost FROM Item_Tracking WHERE Item_Number = 1002").isNull());
    EXPECT_EQ(value(db, "SELECT Brand_Family FROM Inventory WHERE Item_Number = 1001").toString(), QStringLiteral("MARLBORO"));
    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM Inventory WHERE Points <> 0 OR Points_StartDate <> '2014-01-31' "
                        "OR Points_EndDate <> '2014-01-31' OR Points_StartDate IS NULL")
                  .toInt(),
              0);
    EXPECT_EQ(value(db, "SELECT Points_StartDate FROM Inventory WHERE Item_Number = 1001").toDate(), QDate(2014, 1, 31));

    // Stored orders had their other charge; a new one has none.
    insert(db, "Order_Header", {{QStringLiteral("Order_Number"), 6}});
    // Order 5 was stored before the patches and order 6 after them. The update step sets the flag
    // on existing rows while the field's default leaves it off, so the two orders must differ.
    EXPECT_NE(value(db, "SELECT Other_Charge FROM Order_Header WHERE Order_Number = 5").toInt(), 0);
    EXPECT_EQ(value(db, "SELECT Other_Charge FROM Order_Header WHERE Order_Number = 6").toInt(), 0);
    // Formulas by class, category or vendor: several rows of one item.
    for (int cls : {1, 2})
        insert(db, "Inventory_CalculationFormulas", {{QStringLiteral("Item_Number"), 1001}, {QStringLiteral("Price_Class"), cls}});
    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM Inventory_CalculationFormulas WHERE Item_Number = 1001").toInt(), 2);
    // With a unique index on the item number the second formula row of item 1001 could not be
    // stored.
    EXPECT_FALSE(db::indexNamed(db, QStringLiteral("Inventory_CalculationFormulas"), QStringLiteral("Item_Number"))->unique);

    EXPECT_EQ(value(db, "SELECT Description50 FROM Order_Detail WHERE Line_Number = 1").toString(), QStringLiteral("CAMEL"));
    EXPECT_TRUE(value(db, "SELECT Description50 FROM Order_Detail WHERE Line_Number = 2").isNull());
    // Each record becomes one line, with the account name in brackets so that an empty one still
    // shows, as in "9000150 PO - DISCOUNTS 16 0 []". The ORDER BY keeps the comparison independent
    // of the stored order.
    QStringList gl;
    for (const db::Row& row : db.rows(QStringLiteral("SELECT GL_Code, GL_Description, GL_Group1, GL_Group2, GL_AccountName FROM GL_Summary "
                                                     "WHERE GL_Code IN (9000149, 9000150, 9000151) ORDER BY GL_Code")))
        gl << QStringLiteral("%1 %2 %3 %4 [%5]").arg(row.value(QStringLiteral("GL_Code")).toString(), row.value(QStringLiteral("GL_Description")).toString(),
                                                    row.value(QStringLiteral("GL_Group1")).toString(), row.value(QStringLiteral("GL_Group2")).toString(),
                                                    row.value(QStringLiteral("GL_AccountName")).toString());
    EXPECT_EQ(gl, (QStringList{QStringLiteral("9000149 PO - OTHER CHARGES 2 16 0 []"), QStringLiteral("9000150 PO - DISCOUNTS 16 0 []"),
                               QStringLiteral("9000151 PO - PREPAID TAXES 16 0 []")}));
}

// Patches the database once from the old layout, then runs chosen patches again and compares their
// complete line lists, so an extra, missing or reordered line fails.
TEST(Patches1040To1200, RunAgainTheyFindTheirWorkDone)
{
    test::TestWorld w;
    db::Database& db = w.main();
    backTo103(db);
    test::PatchLines first(w, data::patchList());
    for (const Patch& p : range1040To1200()) first.runner.runPatch(p.name);
    // Stored after the first pass, so the second run of PATCH 1040 has a null status to fill. The
    // count at the end of the test would otherwise prove nothing about the re-run.
    insert(db, "Customer", {{QStringLiteral("C_Number"), 9002}, {QStringLiteral("C_Status"), QVariant()}, {QStringLiteral("C_Zip"), QVariant()}});

    // Without auto run a step whose work is done logs CONTINUE NEXT ELEMENT and the patch goes on
    // to its COMPLETE line. With auto run the first such step in these cases logs CONTINUE NEXT
    // PATCH and the patch ends there, with no COMPLETE line.
    const struct {
        const char* patch;
        bool autoRun;
        QStringList lines;
    } cases[] = {
        {"PATCH 1040", false,
         {"PATCH 1040::", "PATCH 1040:ITEM CALC FORMULA TABLE:3010 OK - CONTINUE NEXT ELEMENT", "PATCH 1040:C_STATUS NULL UPDT:OK",
          "PATCH 1040:COMPLETE:"}},
        {"PATCH 1040", true, {"PATCH 1040::", "PATCH 1040:ITEM CALC FORMULA TABLE:3010 OK - CONTINUE NEXT PATCH"}},
        {"PATCH 1070", false,
         {"PATCH 1070::", "PATCH 1070:DELETE INENTORY NACS:3265 OK - CONTINUE NEXT ELEMENT",
          "PATCH 1070:INVENTORY NACS:3191 OK - CONTINUE NEXT ELEMENT", "PATCH 1070:INVENTORY NACS Unit:3191 OK - CONTINUE NEXT ELEMENT",
          "PATCH 1070:PMUIR:3191 OK - CONTINUE NEXT ELEMENT", "PATCH 1070:COMPLETE:"}},
        {"PATCH 1140", false,
         {"PATCH 1140::", "PATCH 1140:PRICE FORMULAS:3191 OK - CONTINUE NEXT ELEMENT", "PATCH 1140:DELETE FORMULA INDEX:OK",
          "PATCH 1140:CREATE NEW FORMULA INDEX:OK", "PATCH 1140:COMPLETE:"}},
        {"PATCH 1160", false,
         {"PATCH 1160::", "PATCH 1160:INVENTORY:3191 OK - CONTINUE NEXT ELEMENT", "PATCH 1160:PO HEADER:3191 OK - CONTINUE NEXT ELEMENT",
          "PATCH 1160:PO HEADER UPDATED:3191 OK - CONTINUE NEXT ELEMENT", "PATCH 1160:PO DETAIL:3191 OK - CONTINUE NEXT ELEMENT",
          "PATCH 1160:ADD GL RECORDS:3022 OK - CONTINUE NEXT ELEMENT", "PATCH 1160:COMPLETE:"}},
        {"PATCH 1200", true, {"PATCH 1200::", "PATCH 1200:ORDER HEADER:3191 OK - CONTINUE NEXT PATCH"}},
    };
    for (const auto& c : cases) {
        // A new runner for each case starts with no lines and a clean error count, while the
        // database is the one the earlier cases have worked on.
        test::PatchLines r(w, data::patchList(), c.autoRun);
        r.run({QString::fromLatin1(c.patch)});
        EXPECT_EQ(r.lines, c.lines) << c.patch;
        EXPECT_EQ(r.state.unexpectedErrors, 0);
    }
    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM Customer WHERE C_Status IS NULL OR C_Zip IS NULL").toInt(), 0);
    // Still three after the re-run of PATCH 1160: adding the records again met the existing ones
    // and doubled nothing.
    EXPECT_EQ(value(db, "SELECT COUNT(*) FROM GL_Summary WHERE GL_Code IN (9000149, 9000150, 9000151)").toInt(), 3);
}

TEST(Patch1050, ForcedReRunResetsTheRoundingUnforcedKeepsIt)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // The field is taken away so that the first run of the patch makes it and fills customer 9001,
    // stored in between.
    db::dropFieldChecked(db, QStringLiteral("Customer"), QStringLiteral("C_RetailRounding"));
    insert(db, "Customer", {{QStringLiteral("C_Number"), 9001}});
    test::PatchLines(w, data::patchList()).run({QStringLiteral("PATCH 1050")});
    // The rounding is set to 0000055555 before both passes. The unforced pass logs no update line
    // and leaves that value; the forced pass logs one and puts 0123456789 back.
    for (bool force : {false, true}) {
        db.execute(QStringLiteral("UPDATE Customer SET C_RetailRounding = :r"), {{QStringLiteral(":r"), QStringLiteral("0000055555")}});
        test::PatchLines r(w, data::patchList());
        r.state.forceUpdate = force;
        r.run({QStringLiteral("PATCH 1050")});
        EXPECT_EQ(r.lines.filter(QStringLiteral("CUSTOMER UPDT")).size(), force ? 1 : 0);
        EXPECT_EQ(value(db, "SELECT C_RetailRounding FROM Customer WHERE C_Number = 9001").toString(),
                  force ? QStringLiteral("0123456789") : QStringLiteral("0000055555"));
    }
    insert(db, "Customer", {{QStringLiteral("C_Number"), 9002}});
    EXPECT_EQ(value(db, "SELECT C_RetailRounding FROM Customer WHERE C_Number = 9002").toString(), QStringLiteral("0123456789"));
}

TEST(Patches1090And1100, AutoRunEndsOnlyAtACheck)
{
    test::TestWorld w;
    db::Database& db = w.main();
    backTo103(db);
    // Item_Tracking has the six fields already; Order_Detail does not.
    test::PatchLines once(w, data::patchList());
    // This run gives both tables the six fields. Dropping them from Order_Detail afterwards leaves
    // the patch half done: its first part has work again and its second part has none.
    once.run({QStringLiteral("PATCH 1090")});
    {
        db::Transaction tx(db);
        for (const char* f : {"TaxCalcType_State", "TaxCalcType_County", "TaxCalcType_City", "BaseCost", "Invoice_Cost", "AvgCost"})
            db::dropFieldChecked(db, QStringLiteral("Order_Detail"), QString::fromLatin1(f));
        // One field is enough, since it is the table's name that the create step in PATCH 1100
        // runs into.
        db::createTableChecked(db, db::TableDef{QStringLiteral("GL_SummarySubtotals"), {db::FieldDef{QStringLiteral("GL_Code"), db::FieldType::Long}}, {}});
        tx.commit();
    }
    test::PatchLines r(w, data::patchList(), true);
    r.run({QStringLiteral("PATCH 1090"), QStringLiteral("PATCH 1100")});
    // PATCH 1090 ends at the fields Item_Tracking already has and logs no COMPLETE line. PATCH
    // 1100 logs the same CONTINUE NEXT PATCH text for its existing table and still reaches
    // COMPLETE, so that text alone does not tell whether a patch stopped early.
    EXPECT_EQ(r.lines, (QStringList{QStringLiteral("PATCH 1090::"), QStringLiteral("PATCH 1090:ORDER DETAIL:OK"),
                                    QStringLiteral("PATCH 1090:ORDER_DETAIL UPDT:OK"),
                                    QStringLiteral("PATCH 1090:ITEM TRACKING:3191 OK - CONTINUE NEXT PATCH"), QStringLiteral("PATCH 1100::"),
                                    QStringLiteral("PATCH 1100:ORDER HEADER:OK"), QStringLiteral("PATCH 1100:ORDER_HEADER UPDT:OK"),
                                    QStringLiteral("PATCH 1100:GL SUMMARY SUBTOTAL TABLE:3010 OK - CONTINUE NEXT PATCH"),
                                    QStringLiteral("PATCH 1100:COMPLETE:")}));
}

TEST(Patch1130, TheBrandFamilyIsTheFirstWordOfTheDescription)
{
    test::TestWorld w;
    db::Database& db = w.main();
    db::dropFieldChecked(db, QStringLiteral("Inventory"), QStringLiteral("Brand_Family"));
    // Leading blanks are skipped, the word ends at the next blank, and the result is cut to 20
    // characters: the 25 letters A to Y give A to T. A null, empty or blank description gives an
    // empty text.
    const struct {
        QVariant description;
        const char* family;
    } cases[] = {
        {QStringLiteral("  MARLBORO RED"), "MARLBORO"},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY 10CT"), "ABCDEFGHIJKLMNOPQRST"},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOPQRST"},
        {QStringLiteral("WINSTON "), "WINSTON"},
        {QVariant(), ""},
        {QString(QLatin1String("")), ""},
        {QStringLiteral("   "), ""},
    };
    int item = 2001;
    for (const auto& c : cases) insert(db, "Inventory", {{QStringLiteral("Item_Number"), item++}, {QStringLiteral("Description"), c.description}});
    test::PatchLines r(w, data::patchList());
    r.run({QStringLiteral("PATCH 1130")});
    EXPECT_TRUE(r.lines.contains(QStringLiteral("PATCH 1130:INVENTORY UPDT:OK"))) << r.lines.join(QLatin1Char('\n')).toStdString();
    // Counting starts over at 2001, so the cases meet the items they were stored as, 2001 to 2007
    // in the order of the table.
    item = 2001;
    for (const auto& c : cases) {
        const auto row = db.first(QStringLiteral("SELECT Brand_Family FROM Inventory WHERE Item_Number = :i"), {{QStringLiteral(":i"), item++}});
        // Checked apart from the text, because a null would also read as an empty string in the
        // next comparison.
        EXPECT_FALSE(row->isNull(QStringLiteral("Brand_Family")));
        EXPECT_EQ(row->value(QStringLiteral("Brand_Family")).toString(), QString::fromLatin1(c.family)) << c.description.toString().toStdString();
    }
}

} // namespace
} // namespace patches1040
} // namespace kx
