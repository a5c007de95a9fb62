/*
 * Takes the fields and tables of the first nine patches out of a current database, runs the
 * patches and compares the result with the layout recorded beforehand. The same map of added
 * fields drives the recording, the removal and the comparison, so the three cannot drift apart.
 * The second test leaves most of the layout in place and runs single patches by hand, to show that
 * they fill only the gaps and go on past what is there.
 */
#include "app/workstation_init.h"
#include "data/patch_runner.h"
#include "db/schema_ops.h"
#include "support/patch_samples.h"

namespace kx {
namespace {

// Maps a table to the fields these patches add to it. A field missing from this map is neither
// removed nor compared, so a new field in one of the patches belongs here as well. The map is
// built on the first call and shared after that.
const std::map<QString, QStringList>& addedFields()
{
    static const std::map<QString, QStringList> fields = {
        {QStringLiteral("Order_Header"),
         {"STMP_State", "STMP_County", "STMP_City", "OC_Name", "OC_Address", "OC_City", "OC_State", "OC_Zip",
          "OC_Phone", "OC_Email", "OC_Memo"}},
        {QStringLiteral("Order_Detail"), {"CigStamp", "FairTrade_Minimum", "OTP_Level", "RetailUPC"}},
        {QStringLiteral("Price_Classes"), {"MSA_Default"}},
        {QStringLiteral("Inventory"), {"Price5", "Price6", "Price7", "MSA_Description", "ALT_Description2"}},
        {QStringLiteral("PO_Header"), {"Posting_Date", "Invoice_Date"}},
        {QStringLiteral("PO_Header_Updated"), {"Invoice_Date"}},
    };
    return fields;
}

// The world's database as it was before these patches: their fields and tables taken away again.
void backBefore792(db::Database& db)
{
    db::Transaction tx(db);
    for (const auto& [table, fields] : addedFields())
        for (const QString& f : fields) db::dropFieldChecked(db, table, f);
    db::dropTableChecked(db, QStringLiteral("Equipment"));
    db::dropTableChecked(db, QStringLiteral("Inventory_UPC_Alias"));
    tx.commit();
}

// Copies the head of the patch list, so it relies on these nine patches standing first and in
// order. A patch put in before them would shift the selection.
std::vector<data::Patch> first9()
{
    return {data::patchList().begin(), data::patchList().begin() + 9};
}

// Runs patches one by one through the runner of the base class. This run() hides the one inherited
// from PatchLines, which takes names instead of patches.
struct Lines : test::PatchLines {
    using PatchLines::PatchLines;
    void run(const std::vector<data::Patch>& patches)
    {
        for (const data::Patch& p : patches) runner.runPatch(p.name);
    }
};

// Puts name, type, size, default and stamp into one string, so that two definitions can be
// compared at once and a mismatch is readable. A field without a default leaves two spaces in a
// row, as in "Placement_Date 8 0  1".
QString fieldText(const db::FieldDef& f)
{
    return QStringLiteral("%1 %2 %3 %4 %5").arg(f.name).arg(int(f.type)).arg(f.size).arg(f.defaultValue.toString()).arg(int(f.stamp));
}

TEST(Patches792To808, BringAnOldDatabaseToTheLayoutOfThisVersion)
{
    test::TestWorld w;
    db::Database& db = w.main();
    // Has to be filled before backBefore792 removes the fields, since the database is the only
    // source of their definitions here.
    std::map<QString, QString> before; // "Table.Field" as the catalogue made it
    for (const auto& [table, fields] : addedFields())
        for (const QString& f : fields) before[table + QLatin1Char('.') + f] = fieldText(*db::fieldNamed(db, table, f));
    backBefore792(db);
    // These rows are stored in the old layout, without the new fields, so that the patches have
    // existing data to fill.
    db.insert(QStringLiteral("Order_Detail"), db::Row{{QStringLiteral("Order_Number"), 5}, {QStringLiteral("Line_Number"), 1}});
    db.insert(QStringLiteral("Order_Header"), db::Row{{QStringLiteral("Order_Number"), 5}});
    db.insert(QStringLiteral("Inventory"), db::Row{{QStringLiteral("Item_Number"), 1001}});
    // The order date of the 20th should reach both Posting_Date and Invoice_Date of this order.
    // The updated order has a posting date of the 10th, and that one should reach its
    // Invoice_Date.
    db.insert(QStringLiteral("PO_Header"), db::Row{{QStringLiteral("PO_Number"), 7}, {QStringLiteral("Order_Date"), QStringLiteral("2014-01-20")}});
    db.insert(QStringLiteral("PO_Header_Updated"), db::Row{{QStringLiteral("PO_Number"), 6}, {QStringLiteral("Posting_Date"), QStringLiteral("2014-01-10")}});

    const auto patches = first9();
    Lines first(w, patches, true);
    first.run(patches);
    for (const data::Patch& p : patches) EXPECT_TRUE(first.lines.contains(p.name + QStringLiteral(":COMPLETE:"))) << p.name.toStdString();
    EXPECT_TRUE(first.lines.contains(QStringLiteral("PATCH 794:ORDER DETAIL:OK")));
    EXPECT_TRUE(first.lines.contains(QStringLiteral("PATCH 798:UPDATE CP RULES:OK")));
    EXPECT_EQ(first.state.unexpectedErrors, 0) << first.lines.join(QLatin1Char('\n')).toStdString();

    // A key such as "PO_Header.Invoice_Date" is cut at the dot into table and field. If a patch
    // failed to make the field, value_or supplies an empty definition, so the texts differ and the
    // test reports it instead of reading an empty optional.
    for (const auto& [key, text] : before)
        EXPECT_EQ(fieldText(db::fieldNamed(db, key.section(QLatin1Char('.'), 0, 0), key.section(QLatin1Char('.'), 1))
                                .value_or(db::FieldDef{}))
                      .toStdString(),
                  text.toStdString());
    // The tables of patch 808 as the patch defines them (name, type, size, default, stamp): the
    // placement date takes the day a row is added, the alias UPC is a Double with 0.
    QStringList made;
    for (const char* table : {"Equipment", "Inventory_UPC_Alias"})
        for (const db::FieldDef& f : db.fields(QString::fromLatin1(table))) made << fieldText(f);
    EXPECT_EQ(made.join(QLatin1Char('|')).toStdString(),
              "C_Number 4 0 0 0|Serial_Number 0 30  0|Property_Tag 0 30  0|Model 0 30  0|Primary_Vendor 4 0 0 0|"
              "Placement_Date 8 0  1|Notes 0 100  0|Item_Number 4 0 0 0|UPC_Number 6 0 0 0|Status 4 0 0 0");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CigStamp FROM Order_Detail")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Invoice_Date FROM PO_Header")).toString(), QStringLiteral("2014-01-20"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Posting_Date FROM PO_Header")).toString(), QStringLiteral("2014-01-20"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Invoice_Date FROM PO_Header_Updated")).toString(), QStringLiteral("2014-01-10"));
    const auto item = db.first(QStringLiteral("SELECT MSA_Description, Price7 FROM Inventory"));
    // Stored rows are not all treated alike: MSA_Description is filled with empty text, while
    // OC_Name is left Null.
    EXPECT_EQ(item->value(QStringLiteral("MSA_Description")), QVariant(QString()));
    EXPECT_FALSE(item->isNull(QStringLiteral("MSA_Description")));
    EXPECT_TRUE(db.first(QStringLiteral("SELECT OC_Name FROM Order_Header"))->isNull(QStringLiteral("OC_Name")));
    EXPECT_TRUE(db::fieldRules(db, QStringLiteral("Order_Header"), QStringLiteral("OC_Memo"))->allowZeroLength);

    // Run again, automatically: each patch ends at its first step.
    Lines again(w, patches, true);
    again.run(patches);
    EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 808:EQUIP TABLE:3010 OK - CONTINUE NEXT PATCH")));
    EXPECT_TRUE(again.lines.contains(QStringLiteral("PATCH 794:ORDER DETAIL:3191 OK - CONTINUE NEXT PATCH")));
    EXPECT_EQ(again.lines.filter(QStringLiteral("COMPLETE")), QStringList{});
    // Nine patches with two lines each, the opening line and the step that found its work done,
    // make 18.
    EXPECT_EQ(again.lines.size(), 18);
}

// Only the alias table and one Invoice_Date are missing here. With Auto Run off, a step that finds
// its element there does not keep the later steps of its patch from running.
TEST(Patches792To808, RunAloneTheyDoWhatIsStillMissing)
{
    test::TestWorld w;
    db::Database& db = w.main();
    db::dropTableChecked(db, QStringLiteral("Inventory_UPC_Alias"));
    db::dropFieldChecked(db, QStringLiteral("PO_Header_Updated"), QStringLiteral("Invoice_Date"));
    // The invoice date differs from the order date on purpose. It reads 2014-01-20 at the end, so
    // the update step in 806 overwrites a date already given, even though the field itself was
    // there before.
    db.insert(QStringLiteral("PO_Header"), db::Row{{QStringLiteral("PO_Number"), 7}, {QStringLiteral("Order_Date"), QStringLiteral("2014-01-20")},
                                                   {QStringLiteral("Invoice_Date"), QStringLiteral("2014-01-25")}});
    const auto patches = first9();
    // Picks a patch by its full name. The result of the search is dereferenced directly, so the
    // name must be one of the nine.
    const auto only = [&](const char* name) { return std::vector<data::Patch>{*std::find_if(patches.begin(), patches.end(), [&](const data::Patch& p) { return p.name == QLatin1String(name); })}; };
    Lines r(w, patches, false);
    r.run(only("PATCH 808"));
    r.run(only("PATCH 806"));
    r.run(only("PATCH 798"));
    EXPECT_EQ(r.lines.mid(0, 4), (QStringList{QStringLiteral("PATCH 808::"), QStringLiteral("PATCH 808:EQUIP TABLE:3010 OK - CONTINUE NEXT ELEMENT"),
                                              QStringLiteral("PATCH 808:UPC ALIAS TABLE:OK"), QStringLiteral("PATCH 808:COMPLETE:")}));
    EXPECT_TRUE(db::tableNamed(db, QStringLiteral("Inventory_UPC_Alias")));
    // Patch 808 left four lines, at 0 to 3, so the five of 806 start at index 4. The positions
    // depend on the order of the three runs above.
    EXPECT_EQ(r.lines.mid(4, 5), (QStringList{QStringLiteral("PATCH 806::"), QStringLiteral("PATCH 806:PO_HEADER:3191 OK - CONTINUE NEXT ELEMENT"),
                                              QStringLiteral("PATCH 806:PO_HEADER_UPDATED:OK"), QStringLiteral("PATCH 806:PO HEADER+ UPDT:OK"),
                                              QStringLiteral("PATCH 806:COMPLETE:")}))
        << r.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Invoice_Date FROM PO_Header")).toString(), QStringLiteral("2014-01-20"));

    const QString text = QStringLiteral("Valid Entries: 1 thru 19 - 'ESC' to Cancel");
    // 0 and 20 lie just outside the range 1 to 19 and must be refused with the text of the rule.
    // 19 is the upper end and must go in, which leaves refused empty.
    for (int level : {0, 20, 19}) {
        QString refused;
        try {
            db.insert(QStringLiteral("Cust_Pricing"), db::Row{{QStringLiteral("C_Number"), 1}, {QStringLiteral("Price_Level"), level}});
        } catch (const Error& e) {
            refused = e.description();
        }
        EXPECT_EQ(refused, level == 19 ? QString() : text) << level;
    }
}

} // namespace
} // namespace kx
