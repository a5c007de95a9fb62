/*
 * Checks how database patches are run, reported, stopped and resumed, by running sample patches in
 * a test world and comparing status lines, message boxes, log files and table contents. The runner
 * tests set the run state directly and call the runner for one step result or one patch. The
 * master tests queue the answers to the boxes first and then call the master, so a box more or
 * less shifts the answers after it. The session closes the main database before the master works
 * on it, and the master lets go before a test reads the tables again.
 */
#include "app/workstation_init.h"
#include "common/counters.h"
#include "data/patch_runner.h"
#include "platform/files.h"
#include "db/schema_ops.h"
#include "support/patch_samples.h"
#include "support/test_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace kx {
namespace {

using data::GoChoice;
using data::PatchMaster;
using data::PatchRunner;
using data::PatchRunState;

// Box texts and the log end their lines this way; splitting on the pair leaves no stray carriage
// return in the expected strings.
const QString kCrLf = QStringLiteral("\r\n");

using TestRun = test::PatchLines;

// The setup carries the address of the list, so callers keep the vector in a local declared before
// the master. The clock is fixed at 2014-01-31 09:30:15, which is why the tests can name files
// exactly, such as patchmaster.20140131.093015.txt.
PatchMaster masterOf(test::TestWorld& w, const std::vector<data::Patch>& patches)
{
    return PatchMaster(data::PatchMasterSetup{w.ui, w.dataFolder(), w.mainDbPath(), QStringLiteral("Velmora Distributing"),
                                              &patches, [] { return QDateTime(QDate(2014, 1, 31), QTime(9, 30, 15)); }});
}

// Joins title and text so that one list comparison checks both, together with the number and order
// of the boxes. Tests cut the leading boxes off with mid: in a usual run, index 0 is the opening
// question and index 1 the backup offer.
QStringList texts(const test::TestWorld& w)
{
    QStringList out;
    for (const auto& m : w.ui.messages()) out << m.title + QStringLiteral(" | ") + m.text;
    return out;
}

// Feeds step results straight into processError, with no patch behind them, to pin the line text
// and the state that each code leaves. The same code can read differently by mode: 3191 moves on
// to the next element in a manual run, but ends the patch in an auto run.
TEST(PatchRunner, ClassifiesEveryKindOfOutcomeInBothModes)
{
    test::TestWorld w;
    const std::vector<data::Patch> none;
    const struct {
        int code;
        bool autoRun;
        const char* text;
        // Expected continuePatch. It has to be listed apart from the text, because the two do not
        // always agree: 999991 says CONTINUE NEXT PATCH and still leaves the flag true, while
        // 1000002 with the same ending clears it.
        bool goesOn;
        // Expected shut down message, or null where the code must not shut down. Both shut down
        // rows leave continuePatch true, so patchShutDown has to be looked at as well to know that
        // a patch is over.
        const char* shutDown;
    } cases[] = {
        {0, true, "OK", true, nullptr},
        {3191, false, "3191 OK - CONTINUE NEXT ELEMENT", true, nullptr},
        {3191, true, "3191 OK - CONTINUE NEXT PATCH", false, nullptr},
        {3010, true, "3010 OK - CONTINUE NEXT PATCH", false, nullptr},
        {3022, false, "3022 OK - CONTINUE NEXT ELEMENT", true, nullptr},
        {3265, true, "3265 OK - CONTINUE NEXT PATCH", false, nullptr},
        {3284, false, "3284 OK - CONTINUE NEXT ELEMENT", true, nullptr},
        {3044, true, "3044 - UNEXPECTED ERROR ******", true, nullptr},
        {-5, false, "-5 - UNEXPECTED ERROR ******", true, nullptr},
        {999991, true, "QB_BILLS.MDB (FILE NOT FOUND) - CONTINUE NEXT PATCH", true, nullptr},
        {1000000, false, "AR_ARCHIVE.MDB ADDED - CONTINUE NEXT PATCH", true, nullptr},
        {1000002, false, "AR_DETAILS Export OK - CONTINUE NEXT PATCH", false, nullptr},
        {1000005, false, "PATCH 1370 / 1410 RENAME OK - CONTINUE NEXT PATCH", false, nullptr},
        {1000001, true, "NO AR_ARCHIVE.MDB for export - SHUT DOWN", true,
         "V1210 SHUTDOWN: ar_archive.mdb not found for export"},
        {1000004, false, "Desc Length = 30 - ** SHUT DOWN ** ", true, "V1300 SHUTDOWN/Cancel: Desc = 30"},
    };
    for (const auto& c : cases) {
        // A new run for each case keeps the counts apart: one line is expected per code, and
        // unexpectedErrors can be compared with 1 or 0 instead of a running total.
        TestRun r(w, none);
        r.state.autoRun = c.autoRun;
        r.state.statusName = QStringLiteral("PATCH 794");
        r.state.stepLabel = QStringLiteral("ORDER DETAIL");
        r.state.stepError = c.code;
        r.runner.processError();
        SCOPED_TRACE(c.code);
        ASSERT_EQ(r.lines.size(), 1);
        // The line is status name, step label and result joined by colons, for example PATCH
        // 794:ORDER DETAIL:OK for code 0.
        EXPECT_EQ(r.lines[0], QStringLiteral("PATCH 794:ORDER DETAIL:") + QString::fromLatin1(c.text));
        EXPECT_EQ(r.state.continuePatch, c.goesOn);
        EXPECT_EQ(r.state.lastStepError, c.code);
        EXPECT_EQ(r.state.patchShutDown, c.shutDown != nullptr);
        if (c.shutDown) {
            EXPECT_EQ(r.state.shutDownMessage, QString::fromLatin1(c.shutDown));
        }
        // The condition groups as (3044 or -5) ? 1 : 0. Shut downs and the known codes from 3010
        // to 3284 are not counted, and neither is the missing file of 999991.
        EXPECT_EQ(r.state.unexpectedErrors, c.code == 3044 || c.code == -5 ? 1 : 0);
    }
}

// The shut down has to outlive the patch that raised it. PATCH 1300 gets its opening line and the
// failed test but no COMPLETE line, and PATCH 1490, called on the same runner, does not even get
// an opening line. One box in all is shown for the two calls.
TEST(PatchRunner, AShutDownEndsItsPatchAndRefusesEveryLaterOne)
{
    test::TestWorld w;
    const auto patches = test::samplePatches(true);
    TestRun r(w, patches);
    r.state.autoRun = true;
    r.runner.runPatch(QStringLiteral("PATCH 1300"));
    r.runner.runPatch(QStringLiteral("PATCH 1490"));
    EXPECT_EQ(r.lines, (QStringList{QStringLiteral("PATCH 1300::"),
                                    QStringLiteral("PATCH 1300:DESC - FIELD LENGTH TEST:Desc Length = 30 - ** SHUT DOWN ** ")}));
    ASSERT_EQ(w.ui.messages().size(), 1u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Additional patches cannot be run until issue resolved.") + kCrLf +
                                           kCrLf + QStringLiteral("V1300 SHUTDOWN/Cancel: Desc = 30"));
    EXPECT_EQ(w.ui.messages()[0].title, QStringLiteral("Patch Shut Down"));
}

// The first run applies everything; the later ones meet its results in the same database. In a
// manual run each element found in place is reported and the next one tried, in an auto run the
// first such element ends the patch, and a forced run carries out the update step although its
// field was already there.
TEST(PatchRunner, APatchRunAgainReportsWhatIsThereAndSkipsItsUpdateUnlessForced)
{
    test::TestWorld w;
    const auto patches = test::samplePatches();
    {
        // The block ends the first run before the repeats begin, so they share the changed
        // database but not this run's lines or state.
        TestRun first(w, patches);
        first.runner.runPatch(QStringLiteral("PATCH 794"));
        EXPECT_EQ(first.lines, (QStringList{QStringLiteral("PATCH 794::"), QStringLiteral("PATCH 794:ORDER DETAIL:OK"),
                                            QStringLiteral("PATCH 794:ORDER DETAIL UPDT:OK"),
                                            QStringLiteral("PATCH 794:SAMPLE LOG:OK"), QStringLiteral("PATCH 794:SAMPLE ROWS:OK"),
                                            QStringLiteral("PATCH 794:COMPLETE:")}));
    }
    // The field step reports 3191 in all three repeats; the mode changes just the end of the line
    // and what follows it.
    const QString again = QStringLiteral("PATCH 794:ORDER DETAIL:3191 OK - CONTINUE NEXT ELEMENT");
    const struct {
        bool autoRun;
        bool force;
        QStringList lines;
    } cases[] = {
        {false, false,
         {QStringLiteral("PATCH 794::"), again, QStringLiteral("PATCH 794:SAMPLE LOG:3010 OK - CONTINUE NEXT ELEMENT"),
          QStringLiteral("PATCH 794:SAMPLE ROWS:3022 OK - CONTINUE NEXT ELEMENT"), QStringLiteral("PATCH 794:COMPLETE:")}},
        {true, false, {QStringLiteral("PATCH 794::"), QStringLiteral("PATCH 794:ORDER DETAIL:3191 OK - CONTINUE NEXT PATCH")}},
        {false, true,
         {QStringLiteral("PATCH 794::"), again, QStringLiteral("PATCH 794:ORDER DETAIL UPDT:OK"),
          QStringLiteral("PATCH 794:SAMPLE LOG:3010 OK - CONTINUE NEXT ELEMENT"),
          QStringLiteral("PATCH 794:SAMPLE ROWS:3022 OK - CONTINUE NEXT ELEMENT"), QStringLiteral("PATCH 794:COMPLETE:")}},
    };
    // The cases run one after another on one database. That works because a repeat adds nothing to
    // it: the field, the table and the rows are refused as already present.
    for (const auto& c : cases) {
        TestRun r(w, patches);
        r.state.autoRun = c.autoRun;
        r.state.forceUpdate = c.force;
        r.runner.runPatch(QStringLiteral("PATCH 794"));
        // The two flags are printed on failure to tell which case it was, for example 01 for the
        // forced manual run.
        EXPECT_EQ(r.lines, c.lines) << c.autoRun << c.force;
    }
    // Four runs have passed by now, two of which got as far as the row step again. A count of 2
    // shows that result 3022 left no second copy of the rows.
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Sample_Log")).toInt(), 2);
}

// An unexpected error undoes its own step and nothing more. The run still takes the next step and
// the later patches, but at its end it reports the issue and does not offer to write the version.
TEST(PatchRunner, AnUnexpectedErrorTakesItsStepBackAndTheRunOffersNoVersion)
{
    test::TestWorld w;
    using namespace data::patch_op;
    std::vector<data::Patch> patches = test::samplePatches();
    // Position 3 puts the new patch just ahead of PATCH 1490, so there is still a versioned patch
    // to run after the failure. Its first step makes a table and then updates one that does not
    // exist, which leaves real work to be taken back; the second step shows whether the patch goes
    // on.
    patches.insert(patches.begin() + 3,
                   data::Patch{QStringLiteral("PATCH 1480"), QStringLiteral("14.8"),
                               {data::PatchStep{1, QStringLiteral("HALF DONE"), {}, false, true, false,
                                                {Table{db::TableDef{QStringLiteral("Sample_Undone"),
                                                                    {db::FieldDef{QStringLiteral("Code"), db::FieldType::Long}},
                                                                    {}}},
                                                 Statements{{{QStringLiteral("UPDATE No_Such_Table SET Code = 1"), {}}}}}},
                                data::PatchStep{2, QStringLiteral("NEXT"), {}, false, false, false,
                                                {Fields{QStringLiteral("Order_Header"),
                                                        {db::FieldDef{QStringLiteral("Sample_Next"), db::FieldType::Long}}}}}}});
    w.session->closeMainDb();
    PatchMaster master = masterOf(w, patches);
    QStringList shown;
    master.onStatus = [&](const QString& l) { shown << l; };
    // Ok starts the run and Cancel declines the backup. No answer is queued for the version, since
    // that question must not come up.
    w.ui.answer(Answer::Ok);
    w.ui.answer(Answer::Cancel);
    master.go(GoChoice{0, true, false, false});
    EXPECT_TRUE(shown.contains(QStringLiteral("PATCH 1480:HALF DONE:3078 - UNEXPECTED ERROR ******")));
    EXPECT_TRUE(shown.contains(QStringLiteral("PATCH 1480:NEXT:OK")));
    const QStringList boxes = texts(w);
    ASSERT_GE(boxes.size(), 2);
    // Counted from the end, because the boxes before the last two are not what is being checked
    // here.
    EXPECT_EQ(boxes[boxes.size() - 2], QStringLiteral("Version Update | DB Version WAS NOT UPDATED"));
    EXPECT_EQ(w.ui.messages()[w.ui.messages().size() - 2].icon, Icon::Exclamation);
    EXPECT_EQ(boxes.back(), QStringLiteral("Patch Master | Issues encountered - 1 unexpected error(s). See the log."));
    master.release();
    // The table was created before the failing statement in the same step, so finding it would
    // mean that the step had been kept in part. The field from the step after it must have stayed.
    EXPECT_FALSE(db::tableNamed(w.main(), QStringLiteral("Sample_Undone")));
    EXPECT_TRUE(db::fieldNamed(w.main(), QStringLiteral("Order_Header"), QStringLiteral("Sample_Next")));
}

// Stands for another workstation by opening the file in a separate process. It waits up to ten
// seconds for the word ready, so the database is already held when the caller goes on. The caller
// owns the process, and destroying a QProcess kills it. EXPECT is used because ASSERT cannot
// return from a function with a result.
std::unique_ptr<QProcess> holdOpen(const QString& path)
{
    auto p = std::make_unique<QProcess>();
    p->start(test::helperProgram(), {QStringLiteral("hold-open"), path});
    EXPECT_TRUE(p->waitForReadyRead(10000));
    EXPECT_EQ(p->readLine().trimmed(), QByteArray("ready"));
    return p;
}

// The pattern takes in both kinds of log, patchmaster and patchVEZED, so an empty list means that
// no run has started a log in the folder.
QStringList logsIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("patch*.txt")}, QDir::Files);
}

// Takes one master through a refused start and then a full run, to show that a cancelled attempt
// leaves nothing behind that hinders the next.
TEST(PatchMaster, GoWritesTheLogUnderSoleUseAndRecordsTheVersion)
{
    test::TestWorld w;
    const auto patches = test::samplePatches();
    // With the version row gone the run has to make it anew, so the checks at the end cover its
    // description and protection as well as its value.
    w.main().execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = 9999"));
    w.session->closeMainDb();
    PatchMaster master = masterOf(w, patches);

    // Another workstation in the database: the question, and Cancel makes nothing.
    {
        auto other = holdOpen(w.mainDbPath());
        w.ui.answer(Answer::Ok);
        w.ui.answer(Answer::Cancel);
        master.go(GoChoice{0, true, false, false});
        // The other process must be gone, not just told to go, before the second attempt;
        // otherwise the repair question could come up again and take an answer meant for another
        // box.
        other->kill();
        other->waitForFinished();
    }
    ASSERT_EQ(w.ui.messages().size(), 2u);
    EXPECT_EQ(w.ui.messages()[0].text, QStringLiteral("Process all database patches starting at PATCH 794"));
    EXPECT_EQ(w.ui.messages()[1].title, QStringLiteral("Repair Database"));
    EXPECT_TRUE(w.ui.messages()[1].text.startsWith(QStringLiteral("Existing file ")));
    EXPECT_TRUE(w.ui.messages()[1].text.endsWith(
        QStringLiteral(" ... Most likely someone has the software open.\r\n\r\nCancel and try again after closing out "
                       "of the software on all machines\r\nor click 'OK' to attempt to delete this file.")));
    EXPECT_TRUE(logsIn(w.dataFolder()).isEmpty());

    // Drops the two boxes of the cancelled attempt, so that the positions used below count from
    // the second run.
    w.ui.clear();
    w.ui.answer(Answer::Ok);     // the question
    w.ui.answer(Answer::Cancel); // no backup
    w.ui.answer(Answer::Yes);    // the version
    master.go(GoChoice{0, true, false, false});
    EXPECT_EQ(logsIn(w.dataFolder()), QStringList{QStringLiteral("patchmaster.20140131.093015.txt")});
    // The path comes from the master and the name was checked above, so this reads the log of the
    // run just made.
    const QStringList log = files::readTextAsNamed(master.logPath()).split(kCrLf);
    ASSERT_GE(log.size(), 5);
    // Company, date, time and mode come before the first patch. Each has the shape of a status
    // line with its other parts empty, hence the two colons at the end.
    EXPECT_EQ(log.mid(0, 5), (QStringList{QStringLiteral("Velmora Distributing::"), QStringLiteral("Date: 01/31/2014::"),
                                          QStringLiteral("Time: 09:30:15::"), QStringLiteral("AUTO RUN::"),
                                          QStringLiteral("PATCH 794::")}));
    EXPECT_TRUE(log.contains(QStringLiteral("AUTO RUN:Process Complete:")));
    // Skips the opening question, whose text was checked in the first attempt. The rest must match
    // in full, so an extra box fails the test too.
    EXPECT_EQ(texts(w).mid(1), (QStringList{QStringLiteral("Patch Master | Create Backup File: ") + w.dataFolder() +
                                                QStringLiteral("Kestrix20140131093015.mdb"),
                                            QStringLiteral("DB VERSION | OK to update 'Database Version' to 14.9"),
                                            QStringLiteral("Version Update | DB Version was updated to 14.9"),
                                            QStringLiteral("Patch Master | Process Complete")}));
    // The master gives up the database here; the row below is then read through the workstation's
    // own connection.
    master.release();
    const auto row = w.main().first(QStringLiteral("SELECT * FROM Options_Other WHERE ID_Number = 9999"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("Option_Value")).toString(), QStringLiteral("14.9"));
    EXPECT_EQ(row->value(QStringLiteral("Description")).toString(), QStringLiteral("DB VERSION"));
    EXPECT_NE(row->value(QStringLiteral("Protected")).toInt(), 0);
}

// The choice names position 1 without auto run, so one patch runs and the list is not followed to
// its end. That patch carries no version, so the boxes go from the backup offer straight to
// Process Complete, and no third answer is queued.
TEST(PatchMaster, ARunOfUnversionedPatchesAsksNothingOfTheVersion)
{
    test::TestWorld w;
    const auto patches = test::samplePatches();
    w.session->closeMainDb();
    PatchMaster master = masterOf(w, patches);
    w.ui.answer(Answer::Ok);
    w.ui.answer(Answer::Cancel);
    master.go(GoChoice{1, false, false, false}); // PATCH 800 alone
    EXPECT_EQ(texts(w).mid(2), QStringList{QStringLiteral("Patch Master | Process Complete")});
}

// What a run leaves in the tables the samples change: fields, indexes and rows.
QStringList dump(db::Database& db)
{
    QStringList out;
    for (const char* table : {"Order_Detail", "Order_Header", "Sample_Log"}) {
        const QString t = QString::fromLatin1(table);
        // A table that is not there adds no lines, so two databases differ in their dumps when
        // just one of them has it.
        if (!db::tableNamed(db, t)) continue;
        // Name, type, size and default all go into the line, so a field that was added with
        // another definition shows up as a difference, not just one that is missing.
        for (const db::FieldDef& f : db.fields(t))
            out << QStringLiteral("%1.%2 %3 %4 %5").arg(t, f.name).arg(int(f.type)).arg(f.size).arg(f.defaultValue.toString());
        for (const db::IndexDef& ix : db.indexes(t))
            out << QStringLiteral("%1 index %2 %3 %4").arg(t, ix.name, ix.fields.join(QLatin1Char(','))).arg(ix.unique);
    }
    // Sorted by code, so the order in which the rows were written does not matter, while a row
    // that is missing or doubled does.
    if (db::tableNamed(db, QStringLiteral("Sample_Log")))
        for (const db::Row& r : db.rows(QStringLiteral("SELECT Sample_Code, Sample_Text FROM Sample_Log ORDER BY Sample_Code")))
            out << r.value(QStringLiteral("Sample_Code")).toString() + QLatin1Char(' ') +
                       r.value(QStringLiteral("Sample_Text")).toString();
    // The version goes last and becomes an empty string if there is no row, so a run that did not
    // write it also differs.
    out << db.scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 9999")).toString();
    return out;
}

// Runs from the given position to the end of the list in auto mode. The answers are for the
// opening question, the backup and the version, in that order. Releasing at the end lets the
// caller read the tables, so the master cannot be expected to hold the database afterwards.
void goAll(test::TestWorld& w, PatchMaster& master, int from)
{
    w.ui.answer(Answer::Ok);
    w.ui.answer(Answer::Cancel);
    w.ui.answer(Answer::Yes);
    master.go(GoChoice{from, true, false, false});
    master.release();
}

// Compares a run that was killed and taken up again with one that was never broken; both databases
// must end up the same. The process is really killed, so what is known about the stop can come
// just from what it had already stored on disk.
TEST(PatchMaster, ARunKilledInsideAPatchResumesAtItsFirstStepNotDone)
{
    const auto patches = test::samplePatches();
    test::TestWorld whole;
    whole.session->closeMainDb();
    {
        PatchMaster master = masterOf(whole, patches);
        goAll(whole, master, 0);
    }

    test::TestWorld w;
    w.session->closeMainDb();
    QProcess killed;
    killed.start(test::helperProgram(), {QStringLiteral("patch-halfway"), w.dataFolder(), QStringLiteral("3")});
    // The kill has to fall inside the patch, so the test waits for the helper to say it has got
    // there. Without that word the process might die before it had done anything.
    ASSERT_TRUE(killed.waitForReadyRead(30000));
    ASSERT_EQ(killed.readLine().trimmed(), QByteArray("halfway"));
    killed.kill(); // SIGKILL: its open step goes with it
    killed.waitForFinished();

    PatchMaster master = masterOf(w, patches);
    EXPECT_EQ(master.resumePosition(), 0); // PATCH 794
    QStringList lines;
    master.onStatus = [&](const QString& l) { lines << l; };
    goAll(w, master, master.resumePosition());
    // The done steps count as they came out; the patch goes on where it was stopped.
    EXPECT_TRUE(lines.contains(QStringLiteral("PATCH 794:ORDER DETAIL:OK")));
    EXPECT_TRUE(lines.contains(QStringLiteral("PATCH 794:SAMPLE LOG:OK")));
    EXPECT_TRUE(lines.contains(QStringLiteral("PATCH 794:COMPLETE:")));
    EXPECT_EQ(dump(w.main()), dump(whole.main()));
    // -1 means that no patch is left half done; before the run the answer was list position 0.
    EXPECT_EQ(master.resumePosition(), -1);
}

// The samples with a patch before them that adds a field of its own, so that a run from the first
// entry writes record rows of another patch before it reaches the one a stop left half done.
std::vector<data::Patch> samplesAfterAnEarlierPatch()
{
    std::vector<data::Patch> p = test::samplePatches();
    // Putting the patch in front moves each sample up by one: PATCH 794 is now at position 1 and
    // PATCH 1490 at 4. The positions in the tests below count on this.
    p.insert(p.begin(), data::Patch{QStringLiteral("PATCH 792"), {},
                                    {data::PatchStep{1, QStringLiteral("ORDER HEADER"), {}, false, true, false,
                                                     {data::patch_op::Fields{QStringLiteral("Order_Header"),
                                                                             {db::FieldDef{QStringLiteral("Sample_Early"),
                                                                                           db::FieldType::YesNo, 0, 0}},
                                                                             {}}}}},
                                    {}});
    return p;
}

// A run of the list from the first entry stopped inside PATCH 794 before the commit of that step.
void stopInside794(test::TestWorld& w, const std::vector<data::Patch>& patches, int step)
{
    // The master lives just for this call, so its hold on the database ends with it and the caller
    // can build a new one on the same files.
    PatchMaster master = masterOf(w, patches);
    master.beforeStepCommit = [step](const QString& patch, int at) {
        // Thrown before the commit, so the work of this step is lost while the steps before it
        // stay. Patch and step are both compared, since PATCH 792 has steps of its own. An
        // exception of this type passes through go, unlike the disk error tested further down.
        if (patch == QLatin1String("PATCH 794") && at == step) throw std::runtime_error("stopped");
    };
    w.ui.answer(Answer::Ok);
    w.ui.answer(Answer::Cancel);
    EXPECT_THROW(master.go(GoChoice{0, true, false, false}), std::runtime_error);
}

// Tries three stopping points with two starting points each. Stopped in step 3, for example, the
// database has the new field and its update but not the sample table. Starting at 0 passes the
// finished PATCH 792 once more on the way, which must not hide the place where PATCH 794 was left.
TEST(PatchMaster, APatchStoppedInsideIsFinishedFromWhicheverEntryTheRunTakesItIn)
{
    const auto patches = samplesAfterAnEarlierPatch();
    test::TestWorld whole;
    whole.session->closeMainDb();
    {
        PatchMaster master = masterOf(whole, patches);
        goAll(whole, master, 0);
    }
    const QStringList expected = dump(whole.main());
    for (int step : {2, 3, 4})
        for (int from : {0, 1}) { // PATCH 792, PATCH 794
            SCOPED_TRACE(QStringLiteral("stopped in step %1, run again from %2").arg(step).arg(from).toStdString());
            // Each combination gets its own world; a database finished by the round before would
            // have nothing to resume.
            test::TestWorld w;
            w.session->closeMainDb();
            stopInside794(w, patches, step);
            PatchMaster master = masterOf(w, patches);
            // Position 1 is PATCH 794, although PATCH 792 before it has entries in the record as
            // well.
            EXPECT_EQ(master.resumePosition(), 1);
            QStringList lines;
            master.onStatus = [&](const QString& l) { lines << l; };
            goAll(w, master, from);
            EXPECT_TRUE(lines.contains(QStringLiteral("PATCH 794:COMPLETE:"))) << lines.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(dump(w.main()), expected);
            EXPECT_EQ(master.resumePosition(), -1);
        }
}

// Two ways to pass over the unfinished patch: an auto run from position 2, just behind it, and a
// single run of position 4. Both must be refused with the same box.
TEST(PatchMaster, ARunThatWouldLeaveAPatchStoppedInsideIsRefusedNamingIt)
{
    const auto patches = samplesAfterAnEarlierPatch();
    test::TestWorld w;
    // Read before the first run, so the comparison at the end covers the stopped run as well as
    // the refused ones.
    const QVariant version = w.main().scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 9999"));
    w.session->closeMainDb();
    stopInside794(w, patches, 3);
    for (const GoChoice& choice : {GoChoice{2, true, false, false}, GoChoice{4, false, false, false}}) {
        w.ui.clear();
        PatchMaster master = masterOf(w, patches);
        w.ui.answer(Answer::Ok);
        w.ui.answer(Answer::Cancel);
        master.go(choice);
        ASSERT_FALSE(w.ui.messages().empty());
        EXPECT_EQ(texts(w).back(), QStringLiteral("Patch Master | PATCH 794 was stopped before its end and must be finished "
                                                  "first. Start the run at PATCH 794 (Auto Run) or at a patch before it."));
        // An empty path shows that the refusal came before a log was begun.
        EXPECT_TRUE(master.logPath().isEmpty());
    }
    // Nothing of the later patches ran, and no version was written.
    EXPECT_FALSE(db::fieldNamed(w.main(), QStringLiteral("Order_Header"), QStringLiteral("Sample_Day")));
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 9999")), version);
}

// A full disk ends the whole run, where other unexpected errors let it go on to the next step. The
// failure must still reach the status list, the log and the closing box, and the version must stay
// as it was.
TEST(PatchMaster, AFullDiskStopsTheRunWithItsStatusLineInTheListAndTheLogAndTheEndBox)
{
    const auto patches = test::samplePatches();
    test::TestWorld w;
    const QVariant version = w.main().scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 9999"));
    w.session->closeMainDb();
    PatchMaster master = masterOf(w, patches);
    master.beforeStepCommit = [](const QString& patch, int step) {
        // Step 3 is the one labelled SAMPLE LOG. Throwing the program's own error type, not a
        // plain runtime_error, is what makes go handle it instead of letting it out.
        if (patch == QLatin1String("PATCH 794") && step == 3)
            throw Error(err::DiskFull, QStringLiteral("Disk full. (database or disk is full)"));
    };
    QStringList lines;
    master.onStatus = [&](const QString& l) { lines << l; };
    w.ui.answer(Answer::Ok);
    w.ui.answer(Answer::Cancel);
    EXPECT_NO_THROW(master.go(GoChoice{0, true, false, false}));
    const QString line = QStringLiteral("PATCH 794:SAMPLE LOG:61 - UNEXPECTED ERROR ******");
    EXPECT_TRUE(lines.contains(line)) << lines.join(QLatin1Char('\n')).toStdString();
    // The opening line of the next patch would be the first sign of a run that carried on.
    EXPECT_FALSE(lines.contains(QStringLiteral("PATCH 800::")));
    EXPECT_TRUE(files::readTextAsNamed(master.logPath()).contains(line + kCrLf));
    EXPECT_EQ(texts(w).mid(2), (QStringList{QStringLiteral("Version Update | DB Version WAS NOT UPDATED"),
                                            QStringLiteral("Patch Master | Issues encountered - the run stopped at PATCH 794:") +
                                                kCrLf + kCrLf + QStringLiteral("61 - Disk full. (database or disk is full)") +
                                                kCrLf + kCrLf + QStringLiteral("See the log.")}));
    EXPECT_EQ(master.state.unexpectedErrors, 1);
    master.release();
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 9999")), version);
}

// In this mode the chosen position is where the run ends, not where it starts: 3 means PATCH 794
// up to and including PATCH 1490. It works on a database of its own in the data folder, and the
// main one must come out unchanged.
TEST(PatchMaster, TheDbfixModePatchesTheDeliveredDatabaseUpToTheChosenPatch)
{
    test::TestWorld w;
    {
        // Gives the file just the three tables needed here, built from the program's catalogue.
        // The block closes it again before the master opens it.
        auto vezed = db::Database::create(w.dataFolder() + QStringLiteral("vezED.mdb"));
        for (const char* table : {"Order_Detail", "Order_Header", "Options_Other"})
            vezed->createTable(*app::catalogue().find(data::DbKind::Main, QString::fromLatin1(table)));
    }
    w.session->closeMainDb();
    const auto patches = test::samplePatches();
    PatchMaster master = masterOf(w, patches);
    QStringList lines;
    master.onStatus = [&](const QString& l) { lines << l; };
    // One answer is enough, since neither a backup nor a version is offered in this mode; the two
    // boxes compared below confirm it.
    w.ui.answer(Answer::Ok);
    master.go(GoChoice{3, true, true, false});
    EXPECT_EQ(texts(w), (QStringList{QStringLiteral("Patch Master | VEZED.MDB: Process all database patches ENDING AT PATCH 1490"),
                                     QStringLiteral("Patch Master | Process Complete")}));
    EXPECT_EQ(QFileInfo(master.logPath()).fileName(), QStringLiteral("patchVEZED.20140131.093015.txt"));
    // The row step is reported as OK but marked as skipped, which is why the table exists here
    // with a count of 0.
    EXPECT_TRUE(lines.contains(QStringLiteral("PATCH 794:SAMPLE ROWS (VEZED SKIP):OK")));
    EXPECT_TRUE(lines.contains(QStringLiteral("PATCH 1490:COMPLETE:")));
    master.release();
    auto vezed = db::Database::open(w.dataFolder() + QStringLiteral("vezED.mdb"));
    EXPECT_EQ(vezed->scalar(QStringLiteral("SELECT COUNT(*) FROM Sample_Log")).toInt(), 0);
    EXPECT_FALSE(db::tableNamed(w.main(), QStringLiteral("Sample_Log")));
}

// Fills a single field and leaves the others to their defaults; enough where just the number in
// that field matters.
void addRow(db::Database& db, const char* table, const char* field, qlonglong value)
{
    db.insert(QString::fromLatin1(table), db::Row{{QString::fromLatin1(field), value}});
}

// Each counter is offered the highest number in its source tables. For orders these are 820, 815,
// 819, 0 and 750, so 820 is proposed. Ok stores it in both the table and the counter file, and
// Cancel leaves both alone.
TEST(PatchMaster, CountersAreOfferedTheHighestNumberOfTheirSources)
{
    test::TestWorld w;
    db::Database& db = w.main();
    addRow(db, "Order_Header", "Order_Number", 820);
    addRow(db, "Order_Deletes", "Order_Number", 815);
    // The two numbers differ on purpose in the row: the box must show 819, the order number, and
    // not the invoice number 1.
    db.insert(QStringLiteral("Invoices"),
              {{QStringLiteral("Invoice_Number"), 1}, {QStringLiteral("Invoice_Order_Number"), 819}});
    addRow(db, "Invoices_Changed", "Order_Number", 0);
    addRow(db, "Invoices_Updated", "Invoice_Order_Number", 750);
    db.createTable(db::TableDef{QStringLiteral("Counters"),
                                {db::FieldDef{QStringLiteral("Counter_ID"), db::FieldType::Integer},
                                 db::FieldDef{QStringLiteral("Last_Number"), db::FieldType::Long}},
                                {}});
    addRow(db, "Counters", "Counter_ID", 0);
    // The table says 805 and the file 810, so the box shows which of the two was read.
    db.execute(QStringLiteral("UPDATE Counters SET Last_Number = 805"));
    // The number the program goes on from is the counter file's: that one is shown and set.
    common::replaceCounters(w.dataFolder(), {{common::Counter::Order, 0, 810}});
    w.session->closeMainDb();
    const std::vector<data::Patch> none;
    PatchMaster master = masterOf(w, none);
    // One answer per counter, in the order of the questions: the first and third are set, the
    // others cancelled.
    for (Answer a : {Answer::Ok, Answer::Cancel, Answer::Ok, Answer::Cancel, Answer::Cancel})
        w.ui.answer(a);
    master.verifyCounters(false);
    const auto& shown = w.ui.messages();
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0].title, QStringLiteral("SET LAST ORDER NUMBER"));
    EXPECT_EQ(shown[0].text.split(kCrLf),
              (QStringList{QStringLiteral("SET LAST ORDER NUMBER"), {}, QStringLiteral("ORDER HEADER: 820"),
                           QStringLiteral("ORDER DELETES: 815"), QStringLiteral("INVOICES: 819"),
                           QStringLiteral("INVOICES CHANGED: 0"), QStringLiteral("INVOICES UPDATED: 750"), {},
                           QStringLiteral("Highest = 820"), QStringLiteral("Current Last Number = 810"), {},
                           QStringLiteral("OK to set Last Order Number = 820 ?")}));
    // No purchase orders at all: the lines say so, and the counter starts from 0, never -1.
    EXPECT_TRUE(shown[2].text.contains(QStringLiteral("PO HEADER: -1\r\nPO HEADER UPDATED: -1")));
    EXPECT_TRUE(shown[2].text.contains(QStringLiteral("Current Last Number = 0\r\n")));
    EXPECT_EQ(shown.back().text, QStringLiteral("Counter Verify/Set Complete"));
    master.release();
    // Looks up a number by counter id and gives a null value if there is no row, which tells a
    // cancelled counter from one set to 0.
    const auto counter = [&](int id) {
        return w.main().scalar(QStringLiteral("SELECT Last_Number FROM Counters WHERE Counter_ID = :id"),
                               {{QStringLiteral(":id"), id}});
    };
    EXPECT_EQ(counter(0).toInt(), 820);
    EXPECT_EQ(counter(2).toInt(), 0);
    EXPECT_TRUE(counter(1).isNull()); // cancelled: no row
    // The files the program numbers from say the same; a cancelled one keeps its number.
    EXPECT_EQ(common::readCounter(w.dataFolder(), common::Counter::Order), 820);
    EXPECT_EQ(common::readCounter(w.dataFolder(), common::Counter::PO), 0);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Counters WHERE Last_Number < 0")).toInt(), 0);
}

// Covers a missing counter file. The third question shows 0 as the current number and offers 4410
// from the one order in the table; accepting it writes the file anew, and numbering goes on from
// there with 4411.
TEST(PatchMaster, ACounterFileWithoutANumberShowsTheTablesAndIsMadeByTheSetting)
{
    test::TestWorld w;
    addRow(w.main(), "PO_Header", "PO_Number", 4410);
    QFile::remove(common::counterPath(w.dataFolder(), common::Counter::PO));
    w.session->closeMainDb();
    const std::vector<data::Patch> none;
    PatchMaster master = masterOf(w, none);
    // The first two counters are cancelled to reach the purchase orders, the third question.
    for (Answer a : {Answer::Cancel, Answer::Cancel, Answer::Ok, Answer::Cancel, Answer::Cancel})
        w.ui.answer(a);
    master.verifyCounters(false);
    const auto& shown = w.ui.messages();
    ASSERT_GE(shown.size(), 3u);
    // No file and no row: the current number is 0, as the table would say.
    EXPECT_TRUE(shown[2].text.contains(QStringLiteral("PO HEADER: 4410\r\nPO HEADER UPDATED: -1\r\n\r\nHighest = 4410\r\n"
                                                      "Current Last Number = 0\r\n")))
        << shown[2].text.toStdString();
    master.release();
    EXPECT_EQ(common::readCounter(w.dataFolder(), common::Counter::PO), 4410);
    EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT Last_Number FROM Counters WHERE Counter_ID = 2")).toInt(), 4410);
    // The next purchase order takes the number after it.
    EXPECT_EQ(common::takeNextNumber(w.dataFolder(), w.ui, common::counterUse::poNumber), 4411);
}

// Three users share number 5. The first keeps it and the others get the next numbers above the
// highest in use, each with a copy of the permissions held under 5.
TEST(PatchMaster, DuplicateUsersGetNewNumbersWithTheirPermissions)
{
    test::TestWorld w;
    db::Database& db = w.main();
    for (const char* id : {"AA", "BB", "CC"})
        db.insert(QStringLiteral("Users"), db::Row{{QStringLiteral("UserNumber"), 5}, {QStringLiteral("UserID"), QString::fromLatin1(id)}});
    // Makes 12 the highest number, so the new ones must be 13 and 14. Taking the next number after
    // the duplicate would give 6 instead.
    db.insert(QStringLiteral("Users"), db::Row{{QStringLiteral("UserNumber"), 12}, {QStringLiteral("UserID"), QStringLiteral("DD")}});
    for (const char* element : {"mnuPost", "mnuUsers"})
        db.insert(QStringLiteral("Users_Permissions"), db::Row{{QStringLiteral("UserNumber"), 5},
                                                               {QStringLiteral("FormName"), QStringLiteral("MainMenu")},
                                                               {QStringLiteral("ElementName"), QString::fromLatin1(element)},
                                                               {QStringLiteral("Permission"), 1}});
    w.session->closeMainDb();
    const std::vector<data::Patch> none;
    PatchMaster master = masterOf(w, none);
    // No answers are queued: the boxes here report what was found and done.
    master.verifyDuplicateUsers(false);
    EXPECT_EQ(texts(w), (QStringList{QStringLiteral("Duplicate User Numbers Found | User Number: 5  Dups= 3"),
                                     QStringLiteral("User Number | Verification Complete - Duplicates were found and corrected.")}));
    master.release();
    QStringList users;
    // Number 1 is left out because that user is not one of those added above.
    for (const db::Row& r : w.main().rows(QStringLiteral("SELECT UserID, UserNumber FROM Users WHERE UserNumber <> 1 ORDER BY UserID")))
        users << r.value(QStringLiteral("UserID")).toString() + QLatin1Char('=') + r.value(QStringLiteral("UserNumber")).toString();
    EXPECT_EQ(users, (QStringList{QStringLiteral("AA=5"), QStringLiteral("BB=13"), QStringLiteral("CC=14"), QStringLiteral("DD=12")}));
    // Two rows under each number show that the permissions were copied and not moved, so AA still
    // has its own.
    for (int n : {5, 13, 14})
        EXPECT_EQ(w.main().scalar(QStringLiteral("SELECT COUNT(*) FROM Users_Permissions WHERE UserNumber = :n"),
                                  {{QStringLiteral(":n"), n}}).toInt(), 2) << n;
}

} // namespace
} // namespace kx
