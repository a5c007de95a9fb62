#pragma once

#include "data/patch_runner.h"
#include "data/patches/patch.h"
#include "db/schema_ops.h"

namespace kx::test {

// The patches of the program's list whose numbers lie from first to last.
inline std::vector<data::Patch> listedPatches(int first, int last)
{
    std::vector<data::Patch> out;
    for (const data::Patch& p : data::patchList()) {
        const int n = p.name.mid(6).toInt();
        if (n >= first && n <= last) out.push_back(p);
    }
    return out;
}

// A database of version 10.3: what patches 1040 to 1200 make taken away, the item's NACS_ID back and
// no GL summary rows of the purchase order's further charges.
inline void backTo103(db::Database& db)
{
    db::Transaction tx(db);
    data::takeAwayWhatPatchesMake(db, listedPatches(1040, 1200));
    if (!db::fieldNamed(db, QStringLiteral("Inventory"), QStringLiteral("NACS_ID")))
        db::addFieldChecked(db, QStringLiteral("Inventory"), db::FieldDef{QStringLiteral("NACS_ID"), db::FieldType::Long, 0, 0});
    db.execute(QStringLiteral("DELETE FROM GL_Summary WHERE GL_Code IN (9000149, 9000150, 9000151)"));
    tx.commit();
}

} // namespace kx::test
