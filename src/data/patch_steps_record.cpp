// The patch steps' record: each step's outcome as it ran and each patch's end, in Schema_PatchSteps,
// and what a stopped run left of it.

#include "data/patch_runner.h"

#include "db/schema_ops.h"

namespace kx::data {

namespace {
const QString kRecord = QStringLiteral("Schema_PatchSteps");
constexpr int kEndOfPatch = 0; // the record's step of a patch that has ended
} // namespace

// Row_ID, a counter, is what puts the record in order: the queries below take a patch's highest
// Row_ID as its latest row.
db::TableDef patchStepsTable()
{
    return db::TableDef{kRecord,
                        {typedField("Row_ID", db::FieldType::Counter), textField("Run_Stamp", 15),
                         textField("Patch", 20), typedField("Step", db::FieldType::Integer),
                         typedField("Code", db::FieldType::Long), textField("Status_Text", 255)},
                        {indexOn("Patch", "Patch")}};
}

// A table already there is left as it is, so the rows of earlier runs stay for stepsDoneBefore to
// read.
void PatchRunner::ensureRecord()
{
    if (db::tableNamed(m_db, kRecord)) return;
    db::Transaction tx(m_db);
    m_db.createTable(patchStepsTable());
    tx.commit();
}

QStringList halfDonePatches(db::Database& db)
{
    if (!db::tableNamed(db, kRecord)) return {};
    QStringList out;
    // The subquery narrows each patch to its latest row, so a patch is listed only when that row
    // is not an end. Rows of steps 1, 2, 0 leave it out; a further row of step 1 brings it back.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT s.Patch FROM Schema_PatchSteps s WHERE s.Step <> :end AND s.Row_ID = "
                                                   "(SELECT MAX(t.Row_ID) FROM Schema_PatchSteps t WHERE t.Patch = s.Patch) "
                                                   "ORDER BY s.Row_ID"),
                                    {{QStringLiteral(":end"), kEndOfPatch}}))
        out << r.value(QStringLiteral("Patch")).toString();
    return out;
}

std::map<int, int> PatchRunner::stepsDoneBefore(const QString& patch)
{
    // A patch whose last record row is not its end was stopped inside: the steps it recorded since
    // its last end are done, whatever ran after it.
    const auto last = m_db.first(QStringLiteral("SELECT Step FROM Schema_PatchSteps WHERE Patch = :p ORDER BY Row_ID DESC LIMIT 1"),
                                 {{QStringLiteral(":p"), patch}});
    if (!last || last->value(QStringLiteral("Step")).toInt() == kEndOfPatch) return {};
    // MAX gives null for a patch that has never ended; the bound below is then 0.
    const QVariant ended = m_db.scalar(
        QStringLiteral("SELECT MAX(Row_ID) FROM Schema_PatchSteps WHERE Patch = :p AND Step = :end"),
        {{QStringLiteral(":p"), patch}, {QStringLiteral(":end"), kEndOfPatch}});
    // Rows come oldest first, so a step recorded twice since the last end keeps its later code:
    // step 2 with 5 and then 0 is returned as 0.
    std::map<int, int> done;
    for (const db::Row& r : m_db.rows(QStringLiteral("SELECT Step, Code FROM Schema_PatchSteps "
                                                     "WHERE Patch = :p AND Row_ID > :after ORDER BY Row_ID"),
                                      {{QStringLiteral(":p"), patch},
                                       {QStringLiteral(":after"), ended.isNull() ? 0 : ended.toLongLong()}}))
        done[r.value(QStringLiteral("Step")).toInt()] = r.value(QStringLiteral("Code")).toInt();
    return done;
}

// Opens no transaction itself; recordOutcome and endPatch each wrap it in one. The text is cut to
// 255 characters, the size of Status_Text.
void PatchRunner::record(int step, int code, const QString& text)
{
    m_db.insert(kRecord, db::Row{{QStringLiteral("Run_Stamp"), m_runStamp},
                                 {QStringLiteral("Patch"), m_state.currentPatch},
                                 {QStringLiteral("Step"), step},
                                 {QStringLiteral("Code"), code},
                                 {QStringLiteral("Status_Text"), text.left(255)}});
}

void PatchRunner::recordOutcome(int step, int code)
{
    db::Transaction tx(m_db);
    record(step, code, m_state.currentPatch + QLatin1Char(':') + m_state.stepLabel + QLatin1Char(':') +
                           stepResultText(code, m_state.autoRun));
    tx.commit();
}

// The row of step 0 closes the patch, with the last step's error as its code. Until it is written,
// a patch with recorded steps counts as stopped inside for halfDonePatches and stepsDoneBefore.
void PatchRunner::endPatch()
{
    db::Transaction tx(m_db);
    record(kEndOfPatch, m_state.lastStepError, {});
    tx.commit();
}

} // namespace kx::data
