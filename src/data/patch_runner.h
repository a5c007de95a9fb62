#pragma once

#include "data/catalogue.h"
#include "data/patches/patch.h"
#include "db/db.h"
#include "platform/error.h"
#include "platform/interaction.h"

#include <QDateTime>
#include <functional>
#include <map>
#include <memory>

namespace kx::data {

// Result codes of the patcher's own, beside the engine's numbers.
namespace patch_code {
constexpr int qbBillsNotFound = 999991;
constexpr int shutDownArchiveMissing = 1000001;
constexpr int archiveExported = 1000002;
constexpr int shutDownArchiveCounts = 1000003;
constexpr int shutDownDescLength = 1000004;
constexpr int renamedBefore = 1000005;
// A unique index refused because the rows repeat values: the step's other work stays, the run counts
// it as an unexpected error and the repeated values go to the log.
constexpr int duplicateIndexData = 1000006;
} // namespace patch_code

// The state a run works on, as the patch window holds it.
struct PatchRunState {
    QString currentPatch;
    QString statusName;
    QString stepLabel;
    QString stepResult;
    qint32 stepError = 0;
    qint32 lastStepError = 0;
    bool autoRun = false;     // "Auto Run" (and always in the DBFIX mode)
    bool forceUpdate = false; // "Force Individual Update" when GO was pressed
    bool dbfixMode = false;
    bool continuePatch = false;
    bool patchShutDown = false;
    QString shutDownMessage = QStringLiteral("Patch Shut Down");
    QString patchVersion; // of the last versioned patch run in the window
    bool versionedPatchRun = false; // this run dispatched a patch that carries a version
    int unexpectedErrors = 0;       // of this run
    std::optional<Error> stoppedBy; // the failure that stopped this run before its end
};

// The status text of a step's result code, in the automatic mode or not.
QString stepResultText(qint32 code, bool autoRun);

// The record of the steps done (Schema_PatchSteps in the database under patch): each step commits
// with its row, so a run stopped halfway resumes at the first step it had not done.
db::TableDef patchStepsTable();

// The patches that the record shows stopped inside (steps recorded since their last end, and no end
// after them), in the order they were stopped; none without a record.
QStringList halfDonePatches(db::Database& db);

// The layout a database had before the patches, their operations undone from the last to the first:
// the tables, fields (with the indexes on them) and indexes they make taken away; what they drop put
// back as an earlier patch of the list made it (the tax-code tables' unique code index as it was
// before any patch); renamed fields given their old names; rules and defaults set back to those an
// earlier patch of the list gave, else rules taken off and defaults set back to the field's own when a
// patch made it, False for a Yes/No field and none for the others. Rows of the tables kept stay.
void takeAwayWhatPatchesMake(db::Database& db, const std::vector<Patch>& patches);

// Runs the patches of a list, one step at a time, on the database under patch: each step's operations
// and its record row are one transaction, the outcome is classified into its status line, and the
// continue checks, re-run guards, DBFIX skips and shut-down tests follow the outcomes.
class PatchRunner {
public:
    using StatusSink = std::function<void(const QString& line)>;
    PatchRunner(db::Database& db, PatchRunState& state, const std::vector<Patch>& patches, Interaction& ui,
                StatusSink sink, QString dataFolder, QDate runDay, QString runStamp);

    // Makes the record table when the database lacks it (before the first patch of a run).
    void ensureRecord();
    void updateStatus();
    // Classifies stepError into the status line and the run's decisions.
    void processError();
    // The dispatch: refuses while the run is shut down; runs the listed patch of that exact name.
    void runPatch(const QString& name);

    // Tests: called inside a step's transaction once its operations are done, before its commit.
    std::function<void(const QString& patch, int step)> beforeStepCommit;
    // The window's progress label, for the patches that tell what they are doing.
    std::function<void(const QString&)> onCaption;
    // What a long step is at ("Updating order detail item: 1001").
    std::function<void(const QString&)> onDetail;

    // For the patches that order their steps themselves (Patch::entry).
    PatchRunState& state() { return m_state; }
    db::Database& database() { return m_db; }
    Interaction& ui() { return m_ui; }
    const QString& dataFolder() const { return m_dataFolder; }
    void caption(const QString& text)
    {
        if (onCaption) onCaption(text);
    }
    // Runs a step in its transaction with its record row; gives its code.
    int runStep(const PatchStep& step);
    // A record row of an outcome that no step's work goes with.
    void recordOutcome(int step, int code);
    // The record's end row of the current patch.
    void endPatch();
    // Writes a line to the status list and the log.
    void statusLine(const QString& line) { m_sink(line); }

private:
    void runEntry(const Patch& patch);
    void record(int step, int code, const QString& text);
    std::map<int, int> stepsDoneBefore(const QString& patch);

    db::Database& m_db;
    PatchRunState& m_state;
    const std::vector<Patch>& m_patches;
    Interaction& m_ui;
    StatusSink m_sink;
    QString m_dataFolder;
    QDate m_runDay;
    QString m_runStamp;
    QStringList m_notes; // of the step just run
};

// Which patches a GO runs and how.
struct GoChoice {
    int selected = 0; // position in the list
    bool autoRun = false;
    bool dbfix = false;
    bool force = false;
};

struct PatchMasterSetup {
    Interaction& ui;
    QString dataFolder; // ends in "/"
    QString mainDbPath;
    QString distributorName;
    const std::vector<Patch>* patches = nullptr; // the program's list unless given
    std::function<QDateTime()> clock;            // now, unless given
    // This version's tables: a DBFIX run through the last patch gives the delivered database the tables
    // and fields of this version that no patch makes, so that the rebuild finds every field of the main
    // database there.
    const Catalogue* current = nullptr;
};

// The patch window's work without the window: GO, the version record and the window's tools. The
// database under patch is held for sole use from the first GO or tool until release() or the end.
class PatchMaster {
public:
    explicit PatchMaster(PatchMasterSetup setup);
    ~PatchMaster();

    const std::vector<Patch>& patches() const { return *m_setup.patches; }
    // The list position of a patch that a stopped run left half done (the list starts there), or -1.
    int resumePosition();

    void go(const GoChoice& choice);
    void verifyCounters(bool dbfix);
    void verifyDuplicateUsers(bool dbfix);
    void reloadGlSummary(bool dbfix);
    void release() { m_patchDb.reset(); }
    bool holdsDatabase() const { return m_patchDb != nullptr; }

    PatchRunState state;
    // The window's side of a run: a status line for the list, the list emptied after the log's
    // header, the progress label.
    std::function<void(const QString&)> onStatus;
    std::function<void()> onStatusCleared;
    std::function<void(const QString&)> onProgress;
    std::function<void(const QString&)> onDetail; // as PatchRunner's
    // Tests: as PatchRunner's.
    std::function<void(const QString& patch, int step)> beforeStepCommit;

    QString logPath() const { return m_logPath; }
    QString backupPath() const { return m_backupPath; }

private:
    bool takeSoleUse();
    bool openPatchDataFile(const QString& path);
    QString vezedPath() const;
    // A patch stopped inside that a run of the list positions first to last would not finish.
    std::optional<QString> stoppedOutside(int first, int last);
    void setDatabaseVersion();
    void setCounter(int id);
    void progress(const QString& text)
    {
        if (onProgress) onProgress(text);
    }

    PatchMasterSetup m_setup;
    std::unique_ptr<db::Database> m_patchDb;
    QString m_logPath;
    QString m_backupPath;
};

} // namespace kx::data
