#pragma once

#include "data/patch_runner.h"
#include "data/patches/patch.h"
#include "platform/files.h"
#include "db/schema_ops.h"

namespace kx::data {

// Fields added to the bills of the bills database beside the main one (a schema of its own on a
// server), opened shared and let go whatever the outcome: 999991 without it, else the field step's.
inline int addBillFields(PatchEnv& env, const std::vector<db::FieldDef>& defs)
{
    const QString path = files::findFile(env.dataFolder, QStringLiteral("qb_bills.mdb"))
                             .value_or(env.dataFolder + QStringLiteral("qb_bills.mdb"));
    if (!db::Database::exists(path)) return patch_code::qbBillsNotFound;
    const std::unique_ptr<db::Database> bills = db::Database::open(path);
    // Each field is kept once added, as in the main database.
    for (const db::FieldDef& f : defs) {
        db::Transaction tx(*bills);
        db::addFieldChecked(*bills, QStringLiteral("QB_Invoices"), f);
        tx.commit();
    }
    return 0;
}

} // namespace kx::data
