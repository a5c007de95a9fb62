// The receivable details moved into the archive, the item description's width gate, vendors' purchase-order folders, the bills' further charges,
// the payment log's receipt and media, the item history's snapshots, prepaid taxes in purchasing and
// the bills, item images, customers' mobile numbers, the override log and the order lines' average-cost
// comparison. Definitions are the ones this version's tables hold.
#include "data/patch_runner.h"
#include "data/patches/patch_bills.h"
#include "data/patches/patch_build.h"
#include "data/patches/patch_ranges.h"
#include "platform/error.h"
#include "platform/files.h"
#include "db/schema_ops.h"

#include <memory>

namespace kx::data {

using namespace build;
using db::FieldType;

namespace {

// A database whose item description is still 30 characters wide (or has none) goes no further.
int descriptionWideEnough(PatchEnv& env)
{
    const auto f = db::fieldNamed(env.db, QStringLiteral("Inventory"), QStringLiteral("Description"));
    return !f || f->size == 30 || f->size == 0 ? patch_code::shutDownDescLength : 0;
}

// Unit lines ("U" in capitals only) compare with their item's average cost, every other line and a
// unit line of a missing item with its own. The engines fold letter case in text comparisons: the
// one comparison that must not is given its binary collation.
// Item by item, so the window can say which one it is at.
int fillAvgCostCompare(PatchEnv& env)
{
    const QString exact = env.db.onServer() ? QStringLiteral("COLLATE \"C\"") : QStringLiteral("COLLATE BINARY");
    std::vector<QVariant> items;
    for (const db::Row& r : env.db.rows(QStringLiteral("SELECT DISTINCT Item_Number FROM Order_Detail ORDER BY Item_Number")))
        items.push_back(r.value(QStringLiteral("Item_Number")));
    db::Statement update(env.db,
                         QStringLiteral("UPDATE Order_Detail SET AvgCostCompare = CASE WHEN Delivery_Code %1 = :u AND EXISTS "
                                        "(SELECT 1 FROM Inventory i WHERE i.Item_Number = Order_Detail.Item_Number) "
                                        "THEN (SELECT MIN(i.AvgCost) FROM Inventory i WHERE i.Item_Number = Order_Detail.Item_Number) "
                                        "ELSE AvgCost END WHERE Item_Number = :item")
                             .arg(exact));
    for (const QVariant& item : items) {
        if (env.detail) env.detail(QStringLiteral("Updating order detail item: ") + item.toString());
        update.bind({{QStringLiteral(":u"), QStringLiteral("U")}, {QStringLiteral(":item"), item}});
        update.exec();
    }
    // A line without an item number takes its own cost.
    env.db.execute(QStringLiteral("UPDATE Order_Detail SET AvgCostCompare = AvgCost WHERE Item_Number IS NULL"));
    return 0;
}

std::vector<db::FieldDef> numbered(const char* stem)
{
    std::vector<db::FieldDef> out;
    for (int slot = 1; slot <= 12; ++slot)
        out.push_back(db::FieldDef{QString::fromLatin1(stem) + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')),
                                   FieldType::Currency, 0, 0});
    return out;
}

// The engine gives rows already there a new field's default; these fields stay empty in them.
patch_op::Statements leftEmpty(const char* table, const QStringList& fields)
{
    QStringList sets;
    for (const QString& f : fields) sets << f + QStringLiteral(" = NULL");
    return patch_op::Statements{{{QStringLiteral("UPDATE %1 SET %2").arg(QString::fromLatin1(table), sets.join(QStringLiteral(", "))), {}}}};
}

PatchStep billsStep(int patch, int number, std::vector<db::FieldDef> defs)
{
    PatchStep s = skippedInDbfix(step(number, "QB_BILLS.MDB - NEW FIELDS",
                                      {patch_op::Function{QStringLiteral("PATCH_%1_%2").arg(patch).arg(number, 2, 10, QLatin1Char('0')),
                                                          [defs](PatchEnv& env) { return addBillFields(env, defs); }}}),
                                 "QB_BILLS.MDB - NEW FIELDS (VEZED SKIP)");
    return s;
}

db::Params emptyTexts(int count)
{
    db::Params p;
    for (int i = 0; i < count; ++i) p.push_back({QStringLiteral(":e%1").arg(i), QString(QLatin1String(""))});
    return p;
}

// ---------------------------------------------------------------- 1210: the receivable details

const QString kDetails = QStringLiteral("AR_Details");
constexpr int kMoveStep = 2;

QString archivePath(const QString& dataFolder)
{
    return files::findFile(dataFolder, QStringLiteral("ar_archive.mdb")).value_or(dataFolder + QStringLiteral("ar_archive.mdb"));
}

int detailCount(db::Database& db)
{
    return db.scalar(QStringLiteral("SELECT Count(P_Number) AS rCount FROM AR_Details")).toInt();
}

// A database recorded at 12.1 or later, or whose record holds the move done, has its details moved.
int movedBefore(PatchEnv& env)
{
    const QVariant recorded =
        env.db.scalar(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = 9999"));
    const QStringList parts = recorded.toString().trimmed().split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    const int minor = parts.value(1).toInt();
    if (major > 12 || (major == 12 && minor >= 1)) return patch_code::archiveExported;
    const QVariant done = env.db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Schema_PatchSteps WHERE Patch = :p AND Step = :s AND Code = 0"),
        {{QStringLiteral(":p"), QStringLiteral("PATCH 1210")}, {QStringLiteral(":s"), kMoveStep}});
    return done.toInt() > 0 ? patch_code::archiveExported : 0;
}

int archiveThere(PatchEnv& env)
{
    return db::Database::exists(archivePath(env.dataFolder)) ? 0 : patch_code::shutDownArchiveMissing;
}

struct MoveCounts {
    int start = 0; // in the archive before
    int added = 0; // in the main table before
    int after = 0; // in the archive after
    bool operator==(const MoveCounts&) const = default;
};

// The rows read at once: a page of details, and the rest of the rows of its last entry number.
constexpr int kDetailPage = 5000;

// Inside the caller's transaction: every main detail row goes to the archive with it (the archive's
// rows wait with this database's work until it commits, so both sides commit as one); a row the
// archive refuses as a repeat of its key stays in the main table, every other row leaves it. The
// table has no key: the refused rows are written back by their values after the table is emptied.
// The rows are read a page at a time in the order of their entry numbers (the index of patch 842),
// so the memory the move takes does not grow with the table; rows without an entry number come last.
MoveCounts moveDetails(db::Database& db, const QString& archive)
{
    MoveCounts c;
    db.checkSideWaiting(archive);
    {
        const std::unique_ptr<db::Database> side = db::Database::open(archive);
        c.start = detailCount(*side);
    }
    c.added = detailCount(db);
    std::vector<db::Row> kept;
    int taken = 0;
    const auto move = [&](const db::Row& row) {
        try {
            // On a server the row goes in at once: a refusal must not cost the rows before it.
            std::optional<db::Transaction> part;
            if (db.onServer()) part.emplace(db);
            db.sideInsert(archive, kDetails, row);
            if (part) part->commit();
            if (!row.isNull(QStringLiteral("P_Number"))) ++taken;
        } catch (const Error& e) {
            if (e.number() != 3022) throw;
            kept.push_back(row);
        }
    };
    const QString closingOrder = QStringLiteral(" ORDER BY P_Number LIMIT 1 OFFSET %1").arg(kDetailPage - 1);
    std::optional<qlonglong> after; // the last entry number moved
    for (bool more = true; more;) {
        const QString past = after ? QStringLiteral(" AND P_Number > :after") : QString();
        db::Params params;
        if (after) params.push_back({QStringLiteral(":after"), *after});
        const QVariant bound =
            db.scalar(QStringLiteral("SELECT P_Number FROM AR_Details WHERE P_Number IS NOT NULL") + past + closingOrder, params);
        more = !bound.isNull();
        QString sql = QStringLiteral("SELECT * FROM AR_Details WHERE P_Number IS NOT NULL") + past;
        if (more) {
            sql += QStringLiteral(" AND P_Number <= :bound");
            params.push_back({QStringLiteral(":bound"), bound.toLongLong()});
            after = bound.toLongLong();
        }
        for (const db::Row& row : db.rows(sql + QStringLiteral(" ORDER BY P_Number"), params)) move(row);
    }
    for (const db::Row& row : db.rows(QStringLiteral("SELECT * FROM AR_Details WHERE P_Number IS NULL"))) move(row);
    db.execute(QStringLiteral("DELETE FROM AR_Details"));
    if (!kept.empty()) {
        std::vector<QVariantList> values;
        for (const db::Row& r : kept) values.push_back(r.values());
        db.insertMany(kDetails, kept.front().names(), values);
    }
    c.after = c.start + taken;
    return c;
}

QString discrepancyText(const MoveCounts& c)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("AR Details Descrepancy") + crlf + crlf + QStringLiteral("Starting records =") +
           QString::number(c.start) + crlf + QStringLiteral("Added records =") + QString::number(c.added) + crlf + crlf +
           QStringLiteral("Total records after export =") + QString::number(c.after) + crlf + crlf +
           QStringLiteral("Continue Processing ?");
}

// The move, asked about before anything is kept: a trial that is taken back gives the counts; when
// they do not add up the user chooses, with no transaction open. The move itself then checks that it
// finds what the user was shown, else it is taken back.
void runDetailsMove(PatchRunner& runner, const Patch& patch)
{
    PatchRunState& s = runner.state();
    db::Database& db = runner.database();
    const PatchStep& gate = patch.steps[0];
    const PatchStep& test = patch.steps[1];
    const auto ended = [&] { runner.endPatch(); };

    s.stepLabel.clear();
    s.stepError = runner.runStep(gate);
    runner.processError();
    if (!s.continuePatch) return ended();

    s.stepLabel = test.label;
    s.stepError = runner.runStep(test);
    runner.processError();
    if (s.patchShutDown) return ended();

    const QString archive = archivePath(runner.dataFolder());
    runner.caption(QStringLiteral("Exporting AR_Details to ar.archive.mdb ... "));
    s.stepLabel = QStringLiteral("AR_DETAILS Export");
    const auto exportFailed = [&](int code) {
        s.stepError = code;
        s.shutDownMessage = QStringLiteral("V1210 SHUTDOWN: Export AR_Details");
        s.patchShutDown = true;
        runner.processError();
        ended();
    };
    MoveCounts shown;
    try {
        db::Transaction trial(db);
        shown = moveDetails(db, archive);
    } catch (const Error& e) {
        runner.recordOutcome(kMoveStep, e.number());
        return exportFailed(e.number());
    }
    if (shown.after != shown.start + shown.added &&
        runner.ui().message(discrepancyText(shown), QStringLiteral("Patch 12.1.0"), Buttons::OkCancel) != Answer::Ok) {
        s.stepError = patch_code::shutDownArchiveCounts;
        runner.recordOutcome(kMoveStep, s.stepError);
        runner.processError();
        return ended();
    }
    PatchStep move = step(kMoveStep, "AR_DETAILS Export",
                          {patch_op::Function{QStringLiteral("PATCH_1210_02"), [&](PatchEnv& env) {
                                                  if (!(moveDetails(env.db, archive) == shown))
                                                      throw Error(patch_code::shutDownArchiveCounts,
                                                                  QStringLiteral("The archive changed while the move was asked about."));
                                                  return 0;
                                              }}});
    const int code = runner.runStep(move);
    if (code != 0) return exportFailed(code);
    s.stepError = 0;
    runner.processError();
    // Rows that cannot go into the archive now wait for the next open of the database.
    for (const db::Database::OutboxFailure& f : db.applyOutbox()) {
        runner.statusLine(s.currentPatch + QStringLiteral(":AR_DETAILS Export:") + f.target + QStringLiteral(" - ") +
                          f.error.description());
        ++s.unexpectedErrors;
    }

    // The main rows went with the export's work; the purge reports what is left behind.
    runner.caption(QStringLiteral("Purging AR_Details ... "));
    s.stepLabel = patch.steps[2].label;
    s.stepError = runner.runStep(patch.steps[2]);
    if (s.stepError != 0) {
        s.shutDownMessage = QStringLiteral("V1210 SHUTDOWN: Delete from AR_Details");
        s.patchShutDown = true;
    }
    runner.processError();
    s.statusName = s.currentPatch;
    s.stepLabel = QStringLiteral("COMPLETE");
    s.stepResult.clear();
    runner.updateStatus();
    ended();
}

} // namespace

void addPatchEntries1210To1360(PatchEntries& entries)
{
    entries[1210] = runDetailsMove;
}

void addPatches1210To1360(PatchSteps& steps)
{
    PatchStep versionGate = step(4, "", {patch_op::Function{QStringLiteral("PATCH_1210_GATE"), movedBefore}});
    steps[1210] = {
        versionGate,
        step(1, "AR_ARCHIVE.MDB Test", {patch_op::Function{QStringLiteral("PATCH_1210_01"), archiveThere}}),
        step(3, "AR_DETAILS Purge",
             {patch_op::Function{QStringLiteral("PATCH_1210_03"), [](PatchEnv&) { return 0; }}}),
    };

    // No continue check: only a shut-down ends the patch.
    PatchStep gate = step(1, "DESC - FIELD LENGTH TEST", {patch_op::Function{QStringLiteral("PATCH_1300_01"), descriptionWideEnough}});
    gate.checkpoint = false;
    gate.shutDownTest = true;
    steps[1300] = {gate};

    steps[1310] = {
        step(1, "VENDOR", {fields("Vendor", {text("V_PO_OutputFolder", 50)}, {QStringLiteral("V_PO_OutputFolder")})}),
        guarded(step(2, "VENDOR UPDT", {statements({sql("UPDATE Vendor SET V_PO_OutputFolder = :e0", emptyTexts(1))})})),
    };

    steps[1320] = {billsStep(1320, 1,
                             {field("OtherCharge2", FieldType::Currency, 0), field("Discounts", FieldType::Currency, 0),
                              field("PrepaidTax", FieldType::Currency, 0)})};

    steps[1330] = {
        step(1, "POS PAYMENT LOG",
             {fields("POS_PaymentLog", {field("P_Number", FieldType::Long, 0), field("Media_Type", FieldType::Long, 0)})}),
        guarded(step(2, "POS PAYMENT LOG UPDT", {statements({sql("UPDATE POS_PaymentLog SET P_Number = 0, Media_Type = 0")})})),
    };

    steps[1340] = {
        step(1, "INVENTORY HISTORY",
             {fields("Inventory_History", {field("InventoryH_Onhand", FieldType::Double, 0), field("InventoryH_UnitsOnhand", FieldType::Double, 0),
                                           field("AvgCostH", FieldType::Currency, 0)}),
              leftEmpty("Inventory_History", {"InventoryH_Onhand", "InventoryH_UnitsOnhand", "AvgCostH"})}),
    };

    std::vector<db::FieldDef> posted = numbered("PrePaidTax");
    posted.push_back(field("QB_Transfer", FieldType::YesNo, 0));
    posted.push_back(field("QB_TransferDate", FieldType::Date));
    QStringList zeroed;
    for (int slot = 1; slot <= 12; ++slot) zeroed << QStringLiteral("PrePaidTax%1 = 0").arg(slot, 2, 10, QLatin1Char('0'));
    steps[1350] = {
        step(1, "PO HEADER UPDATED", {fields("PO_Header_Updated", posted)}),
        guarded(step(2, "PO HEADER UPDT",
                     {patch_op::Statements{{{QStringLiteral("UPDATE PO_Header_Updated SET ") + zeroed.join(QStringLiteral(", ")) +
                                                 QStringLiteral(", QB_Transfer = 0"),
                                             {}}}}})),
        step(3, "PO DETAIL",
             {fields("PO_Detail", {field("Sales_Category", FieldType::Long, 0), field("PrePaid_Taxes", FieldType::Currency, 0)})}),
        guarded(step(4, "PO DETAIL UPDT", {statements({sql("UPDATE PO_Detail SET Sales_Category = 0, PrePaid_Taxes = 0")})})),
        step(5, "VENDOR",
             {fields("Vendor", {field("StateTax_Code", FieldType::Long, 0), field("CountyTax_Code", FieldType::Long, 0),
                                field("CityTax_Code", FieldType::Long, 0)})}),
        guarded(step(6, "VENDOR UPDT",
                     {statements({sql("UPDATE Vendor SET StateTax_Code = 0, CountyTax_Code = 0, CityTax_Code = 0")})})),
        billsStep(1350, 7, numbered("PrePaidTax")),
        step(8, "RECEIVING", {fields("Receiving_Updated", {field("PrePaid_Taxes", FieldType::Currency, 0)})}),
        guarded(step(9, "RECEIVING UPDT", {statements({sql("UPDATE Receiving_Updated SET PrePaid_Taxes = 0")})})),
    };

    // Step 04 is not there.
    steps[1360] = {
        step(1, "INVENTORY", {fields("Inventory", {field("Image", FieldType::YesNo, 0)})}),
        guarded(step(2, "INVENTORY UPDT", {statements({sql("UPDATE Inventory SET Image = 0")})})),
        step(3, "INVENTORY HISTORY",
             {fields("Inventory_History",
                     {field("InventoryH_Onhand2", FieldType::Double, 0), field("InventoryH_UnitsOnhand2", FieldType::Double, 0)}),
              leftEmpty("Inventory_History", {"InventoryH_Onhand2", "InventoryH_UnitsOnhand2"})}),
        step(5, "CUSTOMER", {fields("Customer", {text("C_PhoneMobile", 12)}, {QStringLiteral("C_PhoneMobile")})}),
        guarded(step(6, "CUSTOMER UPDT", {statements({sql("UPDATE Customer SET C_PhoneMobile = :e0", emptyTexts(1))})})),
        step(7, "INVENTORY OVERRIDE",
             {newTable(tableOf("Inventory_Override",
                               {field("Item_Number", FieldType::Long, 0), field("Code", FieldType::Integer, 0),
                                field("Value_Before", FieldType::Double, 0), field("Value_After", FieldType::Double, 0),
                                dated("Control_Date"),
                                // the moment of the entry, as this version's table keeps it
                                db::FieldDef{QStringLiteral("Control_Time"), FieldType::Date, 0, {}, false, db::Stamp::DateTime},
                                field("User_Number", FieldType::Long, 0)},
                               {}))}),
        step(8, "ORDER DETAIL", {fields("Order_Detail", {field("AvgCostCompare", FieldType::Currency, 0)})}),
        guarded(step(9, "ORDER DETAIL UPDT", {patch_op::Function{QStringLiteral("PATCH_1360_09"), fillAvgCostCompare}})),
    };
}

} // namespace kx::data
