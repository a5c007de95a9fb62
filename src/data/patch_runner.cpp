/*
 * Brings a database forward through a list of schema patches and tells each step's outcome in
 * numbered codes. The run starts in go, which settles the database, the backup, the range of
 * patches and the log, then hands each patch to a PatchRunner; that walks the steps, runs their
 * operations in a transaction and records the outcome with the work. Both sides share one
 * PatchRunState: the runner writes codes, labels and the shut-down flag into it, and go reads them
 * to choose the closing messages and whether the version is raised. The recorded outcomes let a
 * later run pass over what a stopped one finished. A separate path walks the same operations
 * backwards to take their schema changes out again.
 */
#include "data/patch_runner.h"

#include "common/counters.h"
#include "data/catalogue.h"
#include "platform/error.h"
#include "platform/files.h"
#include "db/schema_ops.h"

#include <QFileInfo>

namespace kx::data {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Codes that count as a change being in place already. They are kept like a success and worded as
// OK, but they are not 0: they end the step's remaining operations, and in an auto run they end
// the patch at a checkpoint step.
bool alreadyDone(int code)
{
    return code == 3010 || code == 3022 || code == 3191 || code == 3265 || code == 3284;
}

// Outcomes the protocol knows: the step's work up to its outcome stays.
bool known(int code)
{
    // Decides in runStep between commit and rollback. For example 3010 and 1000002 keep the step's
    // work, while 3061 is outside both groups and takes it back.
    return code == 0 || alreadyDone(code) || (code >= 999991 && code <= 1000006);
}

// The wording of the codes a patch function returns for outcomes of its own; null for any other
// code, which stepResultText then words as unexpected.
const char* pseudoText(int code)
{
    switch (code) {
    case 999991: return "QB_BILLS.MDB (FILE NOT FOUND) - CONTINUE NEXT PATCH";
    case 999992: return "Existing QB_BILLS.MDB OK - CONTINUE NEXT PATCH";
    case 999993: return "No QB_BILLS_UPDT.MDB TO RENAME - CONTINUE NEXT PATCH";
    case 999994: return "QB_BILLS.MDB ADDED - CONTINUE NEXT PATCH";
    case 999995: return "Existing INVHISTORY.MDB OK - CONTINUE NEXT PATCH";
    case 999996: return "No INVHISTORY_UPDT.MDB TO RENAME - CONTINUE NEXT PATCH";
    case 999997: return "INVHISTORY.MDB ADDED - CONTINUE NEXT PATCH";
    case 999998: return "Existing AR_ARCHIVE.MDB OK - CONTINUE NEXT PATCH";
    case 999999: return "No AR_ARCHIVE_UPDT.MDB TO RENAME - CONTINUE NEXT PATCH";
    case 1000000: return "AR_ARCHIVE.MDB ADDED - CONTINUE NEXT PATCH";
    case 1000001: return "NO AR_ARCHIVE.MDB for export - SHUT DOWN";
    case 1000002: return "AR_DETAILS Export OK - CONTINUE NEXT PATCH";
    case 1000003: return "AR DETAILS Descrepancy - ** SHUT DOWN **";
    case 1000004: return "Desc Length = 30 - ** SHUT DOWN ** ";
    case 1000005: return "PATCH 1370 / 1410 RENAME OK - CONTINUE NEXT PATCH";
    case 1000006: return "3022 DUPLICATE DATA - INDEX NOT CREATED ******";
    default: return nullptr;
    }
}

// A text here is what shuts the run down: processError sets patchShutDown for exactly the codes
// that get one, and go shows the text in its closing box. A new code that must stop the run needs
// a line here as well as in pseudoText.
const char* shutDownText(int code)
{
    switch (code) {
    case 1000001: return "V1210 SHUTDOWN: ar_archive.mdb not found for export";
    case 1000003: return "V1210 SHUTDOWN/Cancel: AR_Details Descrepancy";
    case 1000004: return "V1300 SHUTDOWN/Cancel: Desc = 30";
    default: return nullptr;
    }
}

// Runs one operation inside the transaction runStep holds. Returns 0, or the code a patch function
// gave; a failed change leaves as an Error, which runStep turns into a code. If the third field of
// a list fails, the first two are still made, and whether they stay depends on runStep finding the
// code known.
int applyOp(db::Database& db, const PatchOp& op, PatchEnv& env)
{
    // Each change is kept once made, as the engine kept it: a later failure of the step undoes
    // only itself (a savepoint of its own, which on a server also keeps the step's transaction usable).
    const auto each = [&db](const std::function<void()>& change) {
        db::Transaction part(db);
        change();
        part.commit();
    };
    using namespace patch_op;
    if (const auto* o = std::get_if<Fields>(&op)) {
        for (const db::FieldDef& f : o->fields)
            each([&] {
                // The field and its zero-length setting share one savepoint, so a failure of the
                // setting takes the new field away too. The table branch below does the same with
                // all its settings.
                db::addFieldChecked(db, o->table, f);
                if (o->allowZeroLength.contains(f.name, Qt::CaseInsensitive)) db::setAllowZeroLength(db, o->table, f.name, true);
            });
    } else if (const auto* o = std::get_if<Table>(&op)) {
        each([&] {
            db::createTableChecked(db, o->table);
            for (const QString& f : o->allowZeroLength) db::setAllowZeroLength(db, o->table.name, f, true);
        });
    } else if (const auto* o = std::get_if<Index>(&op)) {
        each([&] { db::createIndexChecked(db, o->table, o->index); });
    } else if (const auto* o = std::get_if<DropTable>(&op)) {
        each([&] { db::dropTableChecked(db, o->table); });
    } else if (const auto* o = std::get_if<DropField>(&op)) {
        each([&] { db::dropFieldChecked(db, o->table, o->field); });
    } else if (const auto* o = std::get_if<DropIndex>(&op)) {
        each([&] { db::dropIndexChecked(db, o->table, o->index); });
    } else if (const auto* o = std::get_if<RenameField>(&op)) {
        each([&] { db::renameFieldChecked(db, o->table, o->from, o->to); });
    } else if (const auto* o = std::get_if<Statements>(&op)) {
        // A savepoint for each statement: when the second fails, the rows the first changed remain
        // part of the step.
        for (const auto& [sql, params] : o->statements)
            each([&] { db.execute(sql, params); });
    } else if (const auto* o = std::get_if<Default>(&op)) {
        each([&] { db::setFieldDefault(db, o->table, o->field, o->value); });
    } else if (const auto* o = std::get_if<Rule>(&op)) {
        each([&] { db::setValidationRule(db, o->table, o->field, o->rule, o->text); });
    } else if (const auto* o = std::get_if<Function>(&op)) {
        // The function's changes are kept in the step whatever code it returns; only an Error
        // undoes them here. A returned code that is not known makes runStep take back the whole
        // step.
        int code = 0;
        each([&] { code = o->run(env); });
        return code;
    }
    // Also reached by a kind of operation that no branch names, so a new kind needs its branch
    // here, and one in undo if it can be reversed.
    return 0;
}

} // namespace

// For example 0 gives "OK", 3010 in an auto run gives "3010 OK - CONTINUE NEXT PATCH" and by hand
// "3010 OK - CONTINUE NEXT ELEMENT", and 3061 gives "3061 - UNEXPECTED ERROR ******".
QString stepResultText(qint32 code, bool autoRun)
{
    if (code == 0) return QStringLiteral("OK");
    if (alreadyDone(code))
        return QString::number(code) +
               (autoRun ? QStringLiteral(" OK - CONTINUE NEXT PATCH") : QStringLiteral(" OK - CONTINUE NEXT ELEMENT"));
    if (const char* text = pseudoText(code)) return QString::fromLatin1(text);
    return QString::number(code) + QStringLiteral(" - UNEXPECTED ERROR ******");
}

namespace {

// Indexes that a patch drops and makes again although no patch made them first: the tax-code tables
// kept their codes unique until the codes came to belong to a state.
struct OlderIndex {
    const char* table;
    db::IndexDef index;
};
// The two flags closing each definition are unique and primary. indexBefore looks here last, when
// nothing earlier in the list made the index.
const OlderIndex kOlderIndexes[] = {
    {"TaxRates_County", db::IndexDef{QStringLiteral("TaxCode"), {QStringLiteral("TaxCode")}, true, false}},
    {"TaxRates_City", db::IndexDef{QStringLiteral("TaxCode"), {QStringLiteral("TaxCode")}, true, false}},
};

// Letter case is ignored, so operations that spell a table or field differently still find each
// other.
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The operations of a list in the order they run.
std::vector<const PatchOp*> operationsOf(const std::vector<Patch>& patches)
{
    // Holds pointers into the patches, which must stay alive and unchanged while the result is
    // used. A position in this list is the moment an operation ran, which the three lookups below
    // rely on.
    std::vector<const PatchOp*> out;
    for (const Patch& p : patches)
        for (const PatchStep& s : p.steps)
            for (const PatchOp& op : s.ops) out.push_back(&op);
    return out;
}

// What the operations before position k made of a table, a field or an index, the latest first.
std::optional<db::TableDef> tableBefore(const std::vector<const PatchOp*>& ops, size_t k, const QString& table)
{
    // Counts down from k - 1 to 0 without the unsigned index passing below zero: k = 3 looks at 2,
    // 1 and 0, and k = 0 at nothing.
    for (size_t j = k; j-- > 0;)
        if (const auto* t = std::get_if<patch_op::Table>(ops[j]); t && sameName(t->table.name, table)) return t->table;
    // Nothing in the list made the table, so its definition is unknown and undo leaves a dropped
    // one away.
    return std::nullopt;
}

// A field can come from an operation that adds fields or from the one that made its table; both
// are searched together, so whichever ran last before k supplies the definition.
std::optional<db::FieldDef> fieldBefore(const std::vector<const PatchOp*>& ops, size_t k, const QString& table,
                                        const QString& field)
{
    for (size_t j = k; j-- > 0;) {
        // Points at the fields of the operation under j. An operation is of one kind only, so at
        // most one of the two tests below sets it.
        const std::vector<db::FieldDef>* defs = nullptr;
        if (const auto* f = std::get_if<patch_op::Fields>(ops[j]); f && sameName(f->table, table)) defs = &f->fields;
        if (const auto* t = std::get_if<patch_op::Table>(ops[j]); t && sameName(t->table.name, table)) defs = &t->table.fields;
        if (defs)
            for (const db::FieldDef& d : *defs)
                if (sameName(d.name, field)) return d;
    }
    return std::nullopt;
}

// The same backward search, over indexes made alone and those made with their table.
std::optional<db::IndexDef> indexBefore(const std::vector<const PatchOp*>& ops, size_t k, const QString& table,
                                        const QString& index)
{
    for (size_t j = k; j-- > 0;) {
        if (const auto* i = std::get_if<patch_op::Index>(ops[j]); i && sameName(i->table, table) && sameName(i->index.name, index))
            return i->index;
        if (const auto* t = std::get_if<patch_op::Table>(ops[j]); t && sameName(t->table.name, table))
            for (const db::IndexDef& ix : t->table.indexes)
                if (sameName(ix.name, index)) return ix;
    }
    for (const OlderIndex& o : kOlderIndexes)
        if (sameName(QString::fromLatin1(o.table), table) && sameName(o.index.name, index)) return o.index;
    return std::nullopt;
}

// Each index that names the field goes before the field does. An index over several fields goes
// whole: one over A and B is lost when A is dropped.
void dropFieldWithItsIndexes(db::Database& db, const QString& table, const QString& field)
{
    for (const db::IndexDef& ix : db.indexes(table))
        if (ix.fields.contains(field, Qt::CaseInsensitive)) db::dropIndexChecked(db, table, ix.name);
    db::dropFieldChecked(db, table, field);
}

// Undoes one operation on the database as the later ones left it.
void undo(db::Database& db, const std::vector<const PatchOp*>& ops, size_t k)
{
    using namespace patch_op;
    // Each branch first looks at what the database really holds and does nothing when there is
    // nothing to reverse, so a database that never had some of the patches passes through as well.
    // Statements and patch functions have no branch: the rows they changed stay as they are.
    const PatchOp& op = *ops[k];
    if (const auto* t = std::get_if<Table>(&op)) {
        if (db::tableNamed(db, t->table.name)) db::dropTableChecked(db, t->table.name);
    } else if (const auto* f = std::get_if<Fields>(&op)) {
        const auto table = db::tableNamed(db, f->table);
        if (!table) return;
        for (const db::FieldDef& field : f->fields)
            if (db::fieldNamed(db, *table, field.name)) dropFieldWithItsIndexes(db, *table, field.name);
    } else if (const auto* i = std::get_if<Index>(&op)) {
        const auto table = db::tableNamed(db, i->table);
        if (table && db::indexNamed(db, *table, i->index.name)) db::dropIndexChecked(db, *table, i->index.name);
    } else if (const auto* d = std::get_if<DropTable>(&op)) {
        // The table comes back from its definition alone, as the list made it before the drop. The
        // rows it held are not brought back.
        const auto def = tableBefore(ops, k, d->table);
        if (def && !db::tableNamed(db, d->table)) db::createTableChecked(db, *def);
    } else if (const auto* d = std::get_if<DropField>(&op)) {
        const auto table = db::tableNamed(db, d->table);
        // Needs a definition from earlier in the list; a field no earlier operation defined stays
        // away.
        const auto def = fieldBefore(ops, k, d->table, d->field);
        if (table && def && !db::fieldNamed(db, *table, d->field)) db::addFieldChecked(db, *table, *def);
    } else if (const auto* d = std::get_if<DropIndex>(&op)) {
        const auto table = db::tableNamed(db, d->table);
        const auto def = indexBefore(ops, k, d->table, d->index);
        if (!table || !def || db::indexNamed(db, *table, d->index)) return;
        // An index is put back only when every field it covers is there: with one of two missing,
        // none is made.
        for (const QString& field : def->fields)
            if (!db::fieldNamed(db, *table, field)) return;
        db::createIndexChecked(db, *table, *def);
    } else if (const auto* r = std::get_if<RenameField>(&op)) {
        const auto table = db::tableNamed(db, r->table);
        if (!table || !db::fieldNamed(db, *table, r->to)) return;
        // A field of the old name put back by an undone drop stands for it already.
        if (db::fieldNamed(db, *table, r->from))
            dropFieldWithItsIndexes(db, *table, r->to);
        else
            db::renameFieldChecked(db, *table, r->to, r->from);
    } else if (const auto* r = std::get_if<Rule>(&op)) {
        // Goes back to the rule set before this one. With rules for the same field at positions 4
        // and 9, undoing 9 sets the rule of 4 again, and undoing 4 finds no earlier one and sets
        // an empty rule and text.
        if (!db::fieldNamed(db, r->table, r->field)) return;
        for (size_t j = k; j-- > 0;)
            if (const auto* e = std::get_if<Rule>(ops[j]); e && sameName(e->table, r->table) && sameName(e->field, r->field)) {
                db::setValidationRule(db, r->table, r->field, e->rule, e->text);
                return;
            }
        db::setValidationRule(db, r->table, r->field, {}, {});
    } else if (const auto* d = std::get_if<Default>(&op)) {
        const auto field = db::fieldNamed(db, d->table, d->field);
        if (!field) return;
        // The value to return to is chosen in this order: the default an earlier operation set,
        // then the one in the field's definition from the list, and last 0 for a yes/no field or
        // null for another type.
        QVariant before = field->type == db::FieldType::YesNo ? QVariant(0) : QVariant();
        for (size_t j = k; j-- > 0;)
            if (const auto* e = std::get_if<Default>(ops[j]); e && sameName(e->table, d->table) && sameName(e->field, d->field)) {
                db::setFieldDefault(db, d->table, d->field, e->value);
                return;
            }
        if (const auto made = fieldBefore(ops, k, d->table, d->field)) before = made->defaultValue;
        db::setFieldDefault(db, d->table, d->field, before);
    }
}

} // namespace

// Goes from the last operation to the first, because each undo expects the database as the later
// ones left it: a field added and then renamed must get its old name back before the adding is
// undone. One transaction holds it all, so a failure on the way leaves the database as it was.
void takeAwayWhatPatchesMake(db::Database& db, const std::vector<Patch>& patches)
{
    const std::vector<const PatchOp*> ops = operationsOf(patches);
    db::Transaction tx(db);
    for (size_t k = ops.size(); k-- > 0;) undo(db, ops, k);
    tx.commit();
}

// ---------------------------------------------------------------- the runner

PatchRunner::PatchRunner(db::Database& db, PatchRunState& state, const std::vector<Patch>& patches,
                         Interaction& ui, StatusSink sink, QString dataFolder, QDate runDay, QString runStamp)
    : m_db(db), m_state(state), m_patches(patches), m_ui(ui), m_sink(std::move(sink)),
      m_dataFolder(std::move(dataFolder)), m_runDay(runDay), m_runStamp(std::move(runStamp))
{
}

// Sends the sink name, label and result joined by colons. Empty parts keep their colon, so the
// closing line of an auto run reads "AUTO RUN:Process Complete:".
void PatchRunner::updateStatus()
{
    m_sink(m_state.statusName + QLatin1Char(':') + m_state.stepLabel + QLatin1Char(':') + m_state.stepResult);
}

// Called after every step, successful ones included. It sets continuePatch afresh each time, so a
// checkpoint answers to its own step only. With 3010 at a checkpoint an auto run ends the patch
// there, while a patch run by hand goes on with its next step.
void PatchRunner::processError()
{
    PatchRunState& s = m_state;
    s.lastStepError = s.stepError;
    s.continuePatch = true;
    s.stepResult = stepResultText(s.stepError, s.autoRun);
    updateStatus();
    if (alreadyDone(s.stepError) && s.autoRun) s.continuePatch = false;
    // These two outcomes end the patch at a checkpoint in a run by hand too.
    if (s.stepError == patch_code::archiveExported || s.stepError == patch_code::renamedBefore)
        s.continuePatch = false;
    if (const char* why = shutDownText(s.stepError)) {
        s.shutDownMessage = QString::fromLatin1(why);
        s.patchShutDown = true;
    }
    // A count above 0 keeps go from raising the database version. Duplicate index data is named
    // besides, so it counts whether or not known accepts it. Shut-down codes are not counted for
    // being such; go tests patchShutDown on its own.
    if (!known(s.stepError) || s.stepError == patch_code::duplicateIndexData) ++s.unexpectedErrors;
}

// Runs the patch of this name; a name the list does not have does nothing.
void PatchRunner::runPatch(const QString& name)
{
    m_state.currentPatch = name;
    m_state.stepResult.clear();
    m_state.stepLabel.clear();
    // The flag outlives the patch that set it and is cleared only when go starts anew, so the
    // patches left in an auto run are refused here one by one.
    if (m_state.patchShutDown) {
        m_ui.message(QStringLiteral("Additional patches cannot be run until issue resolved.") + kCrLf + kCrLf +
                         m_state.shutDownMessage,
                     QStringLiteral("Patch Shut Down"), Buttons::Ok);
        return;
    }
    for (const Patch& p : m_patches)
        if (p.name == name) {
            // The last versioned patch run decides the version offered at the end: after one with
            // 14.8 and one with 14.9 it is 14.9. A patch without a version leaves the earlier one
            // standing.
            if (!p.version.isEmpty()) {
                m_state.patchVersion = p.version;
                m_state.versionedPatchRun = true;
            }
            runEntry(p);
            return;
        }
}

// Runs a step's operations up to the first code other than 0 and returns that code. The outcome is
// recorded in the same transaction as the work, so a run stopped at any moment leaves either both
// or neither, and resuming neither repeats nor misses a step.
int PatchRunner::runStep(const PatchStep& step)
{
    PatchEnv env{m_db, m_dataFolder, m_runDay, m_state.dbfixMode, {}, onDetail};
    m_notes.clear();
    // Built from the code in hand, because stepResult still holds the previous step's text until
    // processError runs.
    const auto line = [&](int code) {
        return m_state.currentPatch + QLatin1Char(':') + m_state.stepLabel + QLatin1Char(':') +
               stepResultText(code, m_state.autoRun);
    };
    int code = 0;
    {
        // The block ends before the second transaction starts: leaving it without a commit is what
        // takes the step's work back.
        db::Transaction tx(m_db);
        for (const PatchOp& op : step.ops) {
            try {
                code = applyOp(m_db, op, env);
            } catch (const Error& e) {
                code = e.number();
            }
            // The operations after this one do not run, even when the code only says that the
            // change was there already: a 3010 from the first of three leaves the other two
            // undone.
            if (code != 0) break;
        }
        if (known(code)) {
            // The last point at which a stop loses the whole step: its work is done but neither it
            // nor its record is committed.
            if (beforeStepCommit) beforeStepCommit(m_state.currentPatch, step.number);
            record(step.number, code, line(code));
            // Notes are passed on for kept work only; those of a step taken back are dropped with
            // env.
            m_notes = env.notes;
            tx.commit();
            return code;
        }
    }
    // An outcome the step did not expect takes its work back; the record says it was tried.
    db::Transaction tx(m_db);
    record(step.number, code, line(code));
    tx.commit();
    return code;
}

// Walks the steps of one patch, deciding for each whether it is skipped, taken over from a stopped
// run, only recorded, or run.
void PatchRunner::runEntry(const Patch& patch)
{
    PatchRunState& s = m_state;
    s.statusName = s.currentPatch;
    updateStatus();
    // A patch with an entry of its own does everything from here itself; the loop, the COMPLETE
    // line and the call of endPatch below are not reached for it.
    if (patch.entry) {
        patch.entry(*this, patch);
        return;
    }
    if (patch.steps.empty()) {
        // A listed patch whose steps this program does not carry: the run cannot vouch for the version.
        s.stepLabel = QStringLiteral("STEPS NOT IN THIS PROGRAM");
        s.stepResult = QStringLiteral("UNEXPECTED ERROR ******");
        updateStatus();
        ++s.unexpectedErrors;
        return;
    }
    const std::map<int, int> doneBefore = stepsDoneBefore(patch.name);
    std::map<int, int> outcomes; // of the steps of this entry that ran
    for (const PatchStep& step : patch.steps) {
        // After a 3191 the guarded steps that follow are passed over unless the user forces the
        // update. A skipped step leaves lastStepError alone, so a row of guarded steps is skipped
        // until one without the guard runs.
        if (step.guarded && s.lastStepError == 3191 && !s.forceUpdate) continue;
        if (step.gateStep != 0) {
            // A gated step needs its gate step to have ended with 0 in this entry. If step 5 is
            // gated by step 3 and step 3 gave 3010, or was skipped itself, step 5 is skipped,
            // unless it allows forcing and the update is forced. Outcomes taken over from a
            // stopped run count as well.
            const auto gate = outcomes.find(step.gateStep);
            if (!((gate != outcomes.end() && gate->second == 0) || (step.gateForced && s.forceUpdate))) continue;
        }
        s.stepLabel = step.label;
        s.stepError = 0;
        const auto before = doneBefore.find(step.number);
        if (before != doneBefore.end()) {
            // Done by the stopped run: its outcome counts, nothing runs again.
            if (s.dbfixMode && !step.dbfixSkipLabel.isEmpty()) s.stepLabel = step.dbfixSkipLabel;
            s.stepError = before->second;
        } else if (s.dbfixMode && !step.dbfixSkipLabel.isEmpty()) {
            // The step does not run in this mode but is recorded with outcome 0, so a resumed run
            // treats it as done and steps gated by it may run.
            s.stepLabel = step.dbfixSkipLabel;
            db::Transaction tx(m_db);
            record(step.number, 0, s.currentPatch + QLatin1Char(':') + s.stepLabel + QStringLiteral(":OK"));
            tx.commit();
        } else {
            s.stepError = runStep(step);
        }
        outcomes[step.number] = s.stepError;
        processError();
        // Sent after processError so that the notes stand below the status line of their step.
        for (const QString& note : m_notes) m_sink(note);
        m_notes.clear();
        // Leaves the patch early, without the COMPLETE line but still through endPatch. A
        // shut-down ends the patch only at a step marked to test for it; other steps let the patch
        // go on, and runPatch then refuses the next patch.
        if ((step.checkpoint && !s.continuePatch) || (step.shutDownTest && s.patchShutDown)) {
            endPatch();
            return;
        }
    }
    s.statusName = s.currentPatch;
    s.stepLabel = QStringLiteral("COMPLETE");
    s.stepResult.clear();
    updateStatus();
    endPatch();
}

// ---------------------------------------------------------------- the window's work

PatchMaster::PatchMaster(PatchMasterSetup setup) : m_setup(std::move(setup))
{
    // The list is held by pointer, so one passed in by the caller must outlive this object.
    if (!m_setup.patches) m_setup.patches = &patchList();
    if (!m_setup.clock) m_setup.clock = [] { return QDateTime::currentDateTime(); };
}

PatchMaster::~PatchMaster() = default;

// The list position of the first patch that a run left half done, or -1 when there is none or the
// database cannot be read. A database already open here is used as it is; otherwise one is opened
// for this look and closed on return.
int PatchMaster::resumePosition()
{
    try {
        std::unique_ptr<db::Database> own;
        db::Database* db = m_patchDb.get();
        if (!db) {
            own = db::Database::open(m_setup.mainDbPath);
            db = own.get();
        }
        const QStringList stopped = halfDonePatches(*db);
        for (size_t i = 0; i < patches().size(); ++i)
            if (stopped.contains(patches()[i].name)) return static_cast<int>(i);
    } catch (const Error&) {
        // Nothing to offer: the list starts at its first patch.
    }
    return -1;
}

// Names the first half-done patch the chosen range would pass by; first and last both belong to
// the range. With patch 2 half done, a run of 4 to 4 gets its name, a run of 0 to 4 gets nothing.
// Needs m_patchDb open.
std::optional<QString> PatchMaster::stoppedOutside(int first, int last)
{
    const QStringList stopped = halfDonePatches(*m_patchDb);
    for (size_t i = 0; i < patches().size(); ++i) {
        const int at = static_cast<int>(i);
        if (stopped.contains(patches()[i].name) && (at < first || at > last)) return patches()[i].name;
    }
    return std::nullopt;
}

QString PatchMaster::vezedPath() const
{
    // The name as found in the folder, or else the plain one, so that opening it reports the
    // missing file. The data folder is joined as it stands and must end with a slash, here and for
    // the backup and the log.
    return files::findFile(m_setup.dataFolder, QStringLiteral("vezED.mdb")).value_or(m_setup.dataFolder + QStringLiteral("vezED.mdb"));
}

// Opens for sole use. On failure the user has been told already, so a caller only has to stop.
bool PatchMaster::openPatchDataFile(const QString& path)
{
    try {
        m_patchDb = db::Database::open(path, db::OpenMode::Exclusive);
        return true;
    } catch (const Error& e) {
        m_setup.ui.message(e.description(), QStringLiteral("Open Database"), Buttons::Ok);
        return false;
    }
}

// Tries for sole use, and once more if the user asks for it. Only the codes for a database in use
// lead to that question; any other failure is shown and ends the attempt. The handle of an earlier
// run is let go first, since it would itself stand in the way.
bool PatchMaster::takeSoleUse()
{
    // In place of the engine's lock file: whether anybody else has the database open, which sole use
    // tells. Nothing is deleted; OK only tries again.
    m_patchDb.reset();
    try {
        m_patchDb = db::Database::open(m_setup.mainDbPath, db::OpenMode::Exclusive);
        return true;
    } catch (const Error& e) {
        if (e.number() != err::ExclusiveImpossible && e.number() != err::FileInUse &&
            e.number() != err::ExclusiveImpossible2) {
            m_setup.ui.message(e.description(), QStringLiteral("Open Database"), Buttons::Ok);
            return false;
        }
    }
    // A database on a server has no lock file beside it, so the question names the database
    // itself.
    const bool server = db::serverOf(QFileInfo(m_setup.mainDbPath).absolutePath()).has_value();
    const QString held = server ? m_setup.mainDbPath : m_setup.mainDbPath + QStringLiteral(".lck");
    const Answer a = m_setup.ui.message(
        QStringLiteral("Existing file ") + held + QStringLiteral(" ... Most likely someone has the software open.") +
            kCrLf + kCrLf + QStringLiteral("Cancel and try again after closing out of the software on all machines") +
            kCrLf + QStringLiteral("or click 'OK' to attempt to delete this file."),
        QStringLiteral("Repair Database"), Buttons::OkCancel);
    if (a != Answer::Ok) return false;
    return openPatchDataFile(m_setup.mainDbPath);
}

// One run from the question to the closing box. Returning before the runner is made means that no
// patch has touched the database.
void PatchMaster::go(const GoChoice& choice)
{
    Interaction& ui = m_setup.ui;
    PatchRunState& s = state;
    // The state outlives a run, so what the last one left must go first; a shut-down still set
    // would make runPatch refuse everything.
    s.patchShutDown = false;
    s.shutDownMessage = QStringLiteral("Patch Shut Down");
    s.forceUpdate = choice.force;
    // A dbfix run is always an auto run, which also makes its patches end at checkpoints that find
    // their work done.
    s.autoRun = choice.autoRun || choice.dbfix;
    s.dbfixMode = choice.dbfix;
    s.unexpectedErrors = 0;
    s.versionedPatchRun = false;
    s.stoppedBy.reset();
    s.currentPatch.clear();
    s.stepLabel.clear();
    const std::vector<Patch>& list = patches();
    if (choice.selected < 0 || choice.selected >= static_cast<int>(list.size())) return;
    const QString name = list[choice.selected].name;
    const QString question = choice.dbfix     ? QStringLiteral("VEZED.MDB: Process all database patches ENDING AT ") + name
                             : choice.autoRun ? QStringLiteral("Process all database patches starting at ") + name
                                              : QStringLiteral("Process ") + name;
    if (ui.message(question, QStringLiteral("Patch Master"), Buttons::OkCancel) != Answer::Ok) return;
    progress(QString());
    // The clock is read once, so the backup, the log and the run's stamp carry the same time.
    const QDateTime now = m_setup.clock();
    const QString date = now.toString(QStringLiteral("yyyyMMdd"));
    const QString time = now.toString(QStringLiteral("HHmmss"));

    if (choice.dbfix) {
        m_patchDb.reset();
        if (!openPatchDataFile(vezedPath())) return;
    } else {
        if (!takeSoleUse()) return;
        m_backupPath = m_setup.dataFolder + QStringLiteral("Kestrix") + date + time + QStringLiteral(".mdb");
        // Cancel here skips only the backup and the run goes on. A copy that was asked for and
        // fails ends the run before any patch.
        if (ui.message(QStringLiteral("Create Backup File: ") + m_backupPath, QStringLiteral("Patch Master"),
                       Buttons::OkCancel) == Answer::Ok) {
            progress(QStringLiteral("FILE COPY ..."));
            try {
                // A consistent copy, taken under sole use.
                m_patchDb->copyInto(m_backupPath);
            } catch (const Error& e) {
                ui.message(e.description(), QStringLiteral("File Copy"), Buttons::Ok);
                return;
            }
        }
    }

    // Both ends are included. With ten patches and position 4 selected, a dbfix run covers 0 to 4,
    // an auto run 4 to 9 and a single run 4 alone.
    const int first = choice.dbfix ? 0 : choice.selected;
    const int last = choice.dbfix || choice.autoRun ? (choice.dbfix ? choice.selected : static_cast<int>(list.size()) - 1)
                                                    : choice.selected;
    // Needs the open database, so it comes after sole use was taken, and it comes before the log
    // so that a refused run leaves none.
    if (const auto stopped = stoppedOutside(first, last)) {
        ui.message(*stopped + QStringLiteral(" was stopped before its end and must be finished first. ") +
                       (choice.dbfix ? QStringLiteral("End the run at ") + *stopped + QStringLiteral(" or at a patch after it.")
                                     : QStringLiteral("Start the run at ") + *stopped +
                                           QStringLiteral(" (Auto Run) or at a patch before it.")),
                   QStringLiteral("Patch Master"), Buttons::Ok, Icon::Exclamation);
        return;
    }

    m_logPath = m_setup.dataFolder + (choice.dbfix ? QStringLiteral("patchVEZED") : QStringLiteral("patchmaster")) +
                QLatin1Char('.') + date + QLatin1Char('.') + time + QStringLiteral(".txt");
    const QString logFolder = m_setup.dataFolder;
    files::replaceFile(m_logPath, {}, files::Access::Default, logFolder);
    const QString logPath = m_logPath;
    // Each line goes to the list and then to the log as it is written, so the log of a stopped run
    // shows how far it came.
    PatchRunner runner(*m_patchDb, s, list, ui,
                       [this, logPath, logFolder](const QString& line) {
                           if (onStatus) onStatus(line);
                           files::appendLines(logPath, {line}, logFolder);
                       },
                       m_setup.dataFolder, now.date(), date + QLatin1Char('.') + time);
    // Copied as it is now, whereas the detail handler below looks onDetail up at each call and so
    // follows a later change.
    runner.beforeStepCommit = beforeStepCommit;
    runner.onCaption = [this](const QString& text) { progress(text); };
    runner.onDetail = [this](const QString& text) {
        if (onDetail) onDetail(text);
    };
    s.stepLabel.clear();
    s.stepResult.clear();
    // Tells the catch below whether the failure came before the header was finished: then
    // onStatusCleared is still due, and the lines carry PATCH MASTER in place of a patch name.
    bool headerWritten = false;
    try {
        for (const QString& header : {m_setup.distributorName, QStringLiteral("Date: ") + now.toString(QStringLiteral("MM/dd/yyyy")),
                                      QStringLiteral("Time: ") + now.toString(QStringLiteral("HH:mm:ss"))}) {
            s.statusName = header;
            runner.updateStatus();
        }
        if (onStatusCleared) onStatusCleared();
        headerWritten = true;
        // Comes before the first patch, whose steps record their outcomes as they commit.
        runner.ensureRecord();

        if (s.autoRun) {
            s.statusName = QStringLiteral("AUTO RUN");
            runner.updateStatus();
            for (int i = first; i <= last; ++i) {
                progress(list[i].name + QStringLiteral(" ..."));
                runner.runPatch(list[i].name);
            }
            // Only a dbfix run that ends at the last patch of the list is brought up to the
            // current tables; one ending earlier, say at 4 of 0 to 9, stops at the state of that
            // patch. The work has its own transaction, and a failure is counted and told without
            // ending the run.
            if (choice.dbfix && m_setup.current && last == static_cast<int>(list.size()) - 1 && !s.patchShutDown) {
                s.statusName = QStringLiteral("AUTO RUN");
                s.stepLabel = QStringLiteral("CURRENT VERSION TABLES");
                try {
                    db::Transaction tx(*m_patchDb);
                    bringTablesUpToDate(*m_patchDb, m_setup.current->tables(DbKind::Main));
                    tx.commit();
                    s.stepResult = QStringLiteral("OK");
                } catch (const Error& e) {
                    ++s.unexpectedErrors;
                    s.stepResult = stepResultText(e.number(), true);
                }
                runner.updateStatus();
            }
            s.statusName = QStringLiteral("AUTO RUN");
            s.stepLabel = QStringLiteral("Process Complete");
            s.stepResult.clear();
            runner.updateStatus();
        } else {
            progress(name + QStringLiteral(" ..."));
            runner.runPatch(name);
        }
    } catch (const Error& e) {
        // A failure that stops the run (a full disk, the database gone): its status line goes to the
        // list and, when the disk still takes it, to the log; the run then ends as any other does.
        ++s.unexpectedErrors;
        if (!headerWritten && onStatusCleared) onStatusCleared();
        const QString where = headerWritten && !s.currentPatch.isEmpty() ? s.currentPatch : QStringLiteral("PATCH MASTER");
        // Two lines, the first with the number worded as a step's result, the second with the
        // error's own description.
        for (const QString& line : {where + QLatin1Char(':') + s.stepLabel + QLatin1Char(':') + stepResultText(e.number(), s.autoRun),
                                    where + QLatin1Char(':') + s.stepLabel + QLatin1Char(':') + e.description()}) {
            if (onStatus) onStatus(line);
            try {
                files::appendLines(logPath, {line}, logFolder);
            } catch (const Error&) {
                // The list shows it; the end box says the log may lack it.
            }
        }
        s.stoppedBy = e;
    }
    progress(QStringLiteral("DONE."));

    // The version is offered only after a run on the main database with no shut-down, no
    // unexpected error and at least one versioned patch. A run stopped by an Error has raised the
    // count and so lands in the refusal.
    if (!choice.dbfix && !s.patchShutDown) {
        if (s.unexpectedErrors > 0)
            ui.message(QStringLiteral("DB Version WAS NOT UPDATED"), QStringLiteral("Version Update"), Buttons::Ok,
                       Icon::Exclamation);
        else if (s.versionedPatchRun)
            setDatabaseVersion();
    }
    // One box closes the run, the gravest reason first. A stopped run also has a count above 0, so
    // it is tested before the count to name its failure. This comes after setDatabaseVersion,
    // whose own failure raises the count and is told here too.
    if (s.patchShutDown)
        ui.message(QStringLiteral("Issues encountered - Patch Shut Down.") + kCrLf + kCrLf + s.shutDownMessage,
                   QStringLiteral("Patch Shut Down"), Buttons::Ok);
    else if (s.stoppedBy)
        ui.message(QStringLiteral("Issues encountered - the run stopped at %1:").arg(s.currentPatch) + kCrLf + kCrLf +
                       QString::number(s.stoppedBy->number()) + QStringLiteral(" - ") + s.stoppedBy->description() +
                       kCrLf + kCrLf + QStringLiteral("See the log."),
                   QStringLiteral("Patch Master"), Buttons::Ok);
    else if (s.unexpectedErrors > 0)
        ui.message(QStringLiteral("Issues encountered - %1 unexpected error(s). See the log.").arg(s.unexpectedErrors),
                   QStringLiteral("Patch Master"), Buttons::Ok);
    else
        ui.message(QStringLiteral("Process Complete"), QStringLiteral("Patch Master"), Buttons::Ok);
}

// Asks before writing patchVersion; on any other answer than Yes the database keeps its version
// and the user is told so.
void PatchMaster::setDatabaseVersion()
{
    Interaction& ui = m_setup.ui;
    const QString version = state.patchVersion;
    if (ui.message(QStringLiteral("OK to update 'Database Version' to ") + version, QStringLiteral("DB VERSION"),
                   Buttons::YesNo) != Answer::Yes) {
        ui.message(QStringLiteral("DB Version WAS NOT UPDATED"), QStringLiteral("Version Update"), Buttons::Ok,
                   Icon::Exclamation);
        return;
    }
    try {
        db::Database& db = *m_patchDb;
        db::Transaction tx(db);
        const db::Row key{{QStringLiteral("ID_Number"), 9999}};
        // The update returns how many rows it changed; 0 means that row 9999 is lacking, and it is
        // then inserted in full. An existing row keeps its description and protection.
        if (db.update(QStringLiteral("Options_Other"), key, db::Row{{QStringLiteral("Option_Value"), version}}) == 0)
            db.insert(QStringLiteral("Options_Other"), db::Row{{QStringLiteral("ID_Number"), 9999},
                                                               {QStringLiteral("Option_Value"), version},
                                                               {QStringLiteral("Description"), QStringLiteral("DB VERSION")},
                                                               {QStringLiteral("Protected"), -1}});
        tx.commit();
    } catch (const Error& e) {
        // Without the commit nothing of the change stays, and the raised count keeps go from
        // closing with "Process Complete".
        ++state.unexpectedErrors;
        ui.message(QStringLiteral("DB Version WAS NOT UPDATED") + kCrLf + kCrLf + QString::number(e.number()) +
                       QStringLiteral(" - ") + e.description(),
                   QStringLiteral("Version Update"), Buttons::Ok, Icon::Exclamation);
        return;
    }
    ui.message(QStringLiteral("DB Version was updated to ") + version, QStringLiteral("Version Update"), Buttons::Ok);
}

} // namespace kx::data
