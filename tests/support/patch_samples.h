#pragma once

#include "data/patch_runner.h"
#include "data/patches/patch.h"
#include "db/schema_ops.h"
#include "support/test_world.h"

namespace kx::test {

// Small patches in the shape of the real ones, for the runner's tests (and the helper that stops a run
// halfway):
//   PATCH 794: 01 ORDER DETAIL adds Order_Detail.Sample_Flag (checkpoint), 02 ORDER DETAIL UPDT fills
//              it (guarded), 03 SAMPLE LOG makes Sample_Log (keyed by Sample_Code), 04 SAMPLE ROWS adds two rows to it
//              (DBFIX skip "SAMPLE ROWS (VEZED SKIP)");
//   PATCH 800: 01 SAMPLE DATE adds Order_Header.Sample_Day with the default Date();
//   PATCH 1300: 01 DESC - FIELD LENGTH TEST shuts the run down (1000004) when asked to;
//   PATCH 1490 (version 14.9): 01 SAMPLE INDEX indexes Sample_Log.Sample_Text.
inline std::vector<data::Patch> samplePatches(bool shutDownAt1300 = false)
{
    using namespace data::patch_op;
    using db::FieldDef;
    using db::FieldType;
    std::vector<data::Patch> p;
    p.push_back(data::Patch{
        QStringLiteral("PATCH 794"),
        {},
        {data::PatchStep{1, QStringLiteral("ORDER DETAIL"), {}, false, true, false,
                         {Fields{QStringLiteral("Order_Detail"),
                                 {FieldDef{QStringLiteral("Sample_Flag"), FieldType::YesNo, 0, 0}}}}},
         data::PatchStep{2, QStringLiteral("ORDER DETAIL UPDT"), {}, true, false, false,
                         {Statements{{{QStringLiteral("UPDATE Order_Detail SET Sample_Flag = :v"),
                                       {{QStringLiteral(":v"), -1}}}}}}},
         data::PatchStep{3, QStringLiteral("SAMPLE LOG"), {}, false, false, false,
                         {Table{db::TableDef{QStringLiteral("Sample_Log"),
                                             {FieldDef{QStringLiteral("Sample_Code"), FieldType::Long, 0, 0},
                                              FieldDef{QStringLiteral("Sample_Text"), FieldType::Text, 20, {}}},
                                             {db::IndexDef{QStringLiteral("PrimaryKey"), {QStringLiteral("Sample_Code")}, true, true}}}}}},
         data::PatchStep{4, QStringLiteral("SAMPLE ROWS"), QStringLiteral("SAMPLE ROWS (VEZED SKIP)"), false, false,
                         false,
                         {Statements{{{QStringLiteral("INSERT INTO Sample_Log (Sample_Code, Sample_Text) VALUES (:c, :t)"),
                                       {{QStringLiteral(":c"), 1}, {QStringLiteral(":t"), QStringLiteral("one")}}},
                                      {QStringLiteral("INSERT INTO Sample_Log (Sample_Code, Sample_Text) VALUES (:c, :t)"),
                                       {{QStringLiteral(":c"), 2}, {QStringLiteral(":t"), QStringLiteral("two")}}}}}}}}});
    p.push_back(data::Patch{
        QStringLiteral("PATCH 800"),
        {},
        {data::PatchStep{1, QStringLiteral("SAMPLE DATE"), {}, false, true, false,
                         {Fields{QStringLiteral("Order_Header"),
                                 {FieldDef{QStringLiteral("Sample_Day"), FieldType::Date, 0, QStringLiteral("Date()")}}}}}}});
    p.push_back(data::Patch{
        QStringLiteral("PATCH 1300"),
        {},
        {data::PatchStep{1, QStringLiteral("DESC - FIELD LENGTH TEST"), {}, false, true, true,
                         {Function{QStringLiteral("PATCH_1300_01"), [shutDownAt1300](data::PatchEnv&) {
                                       return shutDownAt1300 ? 1000004 : 0;
                                   }}}}}});
    p.push_back(data::Patch{
        QStringLiteral("PATCH 1490"),
        QStringLiteral("14.9"),
        {data::PatchStep{1, QStringLiteral("SAMPLE INDEX"), {}, false, true, false,
                         {Index{QStringLiteral("Sample_Log"),
                                db::IndexDef{QStringLiteral("Sample_Text"), {QStringLiteral("Sample_Text")}}}}}}});
    return p;
}

// A runner on a world's main database that keeps the status lines it writes.
struct PatchLines {
    PatchLines(TestWorld& w, const std::vector<data::Patch>& patches, bool autoRun = false, bool dbfix = false)
        : runner(w.main(), state, patches, w.ui, [this](const QString& l) { lines << l; }, w.dataFolder(),
                 QDate(2014, 1, 31), QStringLiteral("20140131.093015"))
    {
        state.autoRun = autoRun;
        state.dbfixMode = dbfix;
        runner.ensureRecord();
    }
    PatchLines& run(const QStringList& names)
    {
        for (const QString& n : names) runner.runPatch(n);
        return *this;
    }
    data::PatchRunState state;
    QStringList lines;
    data::PatchRunner runner;
};

// Fields taken away again, as a database before the patch that made them had none ("Table", "Field").
inline void dropFields(db::Database& db, const std::vector<std::pair<const char*, const char*>>& fields)
{
    db::Transaction tx(db);
    for (const auto& [table, field] : fields) db::dropFieldChecked(db, QString::fromLatin1(table), QString::fromLatin1(field));
    tx.commit();
}

} // namespace kx::test
