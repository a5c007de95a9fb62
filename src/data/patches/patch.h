#pragma once

#include "db/db.h"

#include <QDate>
#include <functional>
#include <variant>
#include <vector>

namespace kx::data {

class PatchRunner;

// What a step function works with: the database under patch, the data folder of its side files, the
// day of the run and whether the run patches the delivered empty database.
struct PatchEnv {
    db::Database& db;
    QString dataFolder;
    QDate runDay;
    bool dbfix = false;
    QStringList notes; // lines a step adds to the log after its status line (the values it refused)
    std::function<void(const QString&)> detail{}; // what a long step is at, for the window; may be empty
};

// The operations a step is made of, in order; the first that fails ends the step with its number.
namespace patch_op {
struct Fields {
    QString table;
    std::vector<db::FieldDef> fields;
    QStringList allowZeroLength{}; // the text fields among them that take the empty text
};
struct Table {
    db::TableDef table;
    QStringList allowZeroLength{};
};
struct Index {
    QString table;
    db::IndexDef index;
};
struct DropTable {
    QString table;
};
struct DropField {
    QString table;
    QString field;
};
struct DropIndex {
    QString table;
    QString index;
};
struct RenameField {
    QString table;
    QString from;
    QString to;
};
// Statements run in order, each with its bound values.
struct Statements {
    std::vector<std::pair<QString, db::Params>> statements;
};
struct Default {
    QString table;
    QString field;
    QVariant value;
};
// A field's validation rule and the text its refusal tells; an empty rule takes it away.
struct Rule {
    QString table;
    QString field;
    QString rule;
    QString text;
};
// Work the operations above cannot say (conversions, seeded rows, side files): returns the step's
// code (0, or one of the patcher's own codes) or throws the engine's failure.
struct Function {
    QString name; // "PATCH_819_08": the tools that run a step alone find it by this
    std::function<int(PatchEnv&)> run;
};
} // namespace patch_op

using PatchOp = std::variant<patch_op::Fields, patch_op::Table, patch_op::Index, patch_op::DropTable,
                             patch_op::DropField, patch_op::DropIndex, patch_op::RenameField,
                             patch_op::Statements, patch_op::Default, patch_op::Rule, patch_op::Function>;

struct PatchStep {
    int number = 0;           // 1 for PATCH_794_01
    QString label;            // "ORDER DETAIL"
    QString dbfixSkipLabel;   // set: the step is left out on the delivered empty database, this the line's label
    bool guarded = false;     // runs only when the step before did not find its field there (or forced)
    bool checkpoint = false;  // the patch ends after the step when its outcome ended the patch
    bool shutDownTest = false; // the patch ends after the step when the run was shut down
    std::vector<PatchOp> ops;
    int gateStep = 0;        // set: runs only when that step of the patch ended 0 in this run ...
    bool gateForced = false; // ... or, with this, when forced
};

struct Patch {
    QString name;    // "PATCH 794", as listed
    QString version; // "9.0"; empty for the patches before 900
    std::vector<PatchStep> steps; // in the order they run
    // Set: the patch's own order of its steps, in place of the runner's (after the patch name line).
    std::function<void(PatchRunner&, const Patch&)> entry{};
};

// The patches of the runner's list, in list order: every name with its version; the steps of each
// patch that this program carries.
const std::vector<Patch>& patchList();

// A step function of the list by its name ("PATCH_819_08"), for the tools that run one alone.
const patch_op::Function* findStepFunction(const std::vector<Patch>& patches, const QString& name);

} // namespace kx::data
