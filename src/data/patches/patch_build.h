#pragma once

#include "data/patches/patch.h"

// Short forms for writing the patches down as data.
namespace kx::data::build {

inline db::FieldDef text(const char* name, int size)
{
    return db::FieldDef{QString::fromLatin1(name), db::FieldType::Text, size, {}};
}
inline db::FieldDef field(const char* name, db::FieldType type, QVariant dflt = {})
{
    return db::FieldDef{QString::fromLatin1(name), type, 0, std::move(dflt)};
}
// A date field whose rows added later get the day they are added.
inline db::FieldDef dated(const char* name)
{
    return field(name, db::FieldType::Date, QStringLiteral("Date()"));
}
inline db::IndexDef index(const char* field, bool unique = false)
{
    return db::IndexDef{QString::fromLatin1(field), {QString::fromLatin1(field)}, unique, false};
}

// A step; step 01 carries the patch's checkpoint unless the patch says otherwise.
inline PatchStep step(int number, const char* label, std::vector<PatchOp> ops)
{
    PatchStep s;
    s.number = number;
    s.label = QString::fromLatin1(label);
    s.checkpoint = number == 1;
    s.ops = std::move(ops);
    return s;
}
// The UPDT guard: runs only when the step before did not find its field there, or when forced.
inline PatchStep guarded(PatchStep s)
{
    s.guarded = true;
    return s;
}
inline PatchStep skippedInDbfix(PatchStep s, const char* skipLabel)
{
    s.dbfixSkipLabel = QString::fromLatin1(skipLabel);
    return s;
}

inline patch_op::Fields fields(const char* table, std::vector<db::FieldDef> defs, QStringList zeroLength = {})
{
    return patch_op::Fields{QString::fromLatin1(table), std::move(defs), std::move(zeroLength)};
}
inline patch_op::Statements statements(std::vector<std::pair<QString, db::Params>> list)
{
    return patch_op::Statements{std::move(list)};
}
inline std::pair<QString, db::Params> sql(const char* text, db::Params params = {})
{
    return {QString::fromLatin1(text), std::move(params)};
}
inline db::TableDef tableOf(const char* name, std::vector<db::FieldDef> fields, std::vector<db::IndexDef> indexes)
{
    return db::TableDef{QString::fromLatin1(name), std::move(fields), std::move(indexes)};
}
// The text fields of a definition: those that take the empty text where a patch says so.
inline QStringList textFields(const std::vector<db::FieldDef>& defs)
{
    QStringList out;
    for (const db::FieldDef& f : defs)
        if (f.type == db::FieldType::Text || f.type == db::FieldType::Memo) out << f.name;
    return out;
}

// A new table whose text fields all take the empty text.
inline patch_op::Table newTable(db::TableDef def)
{
    const QStringList zeroLength = textFields(def.fields);
    return patch_op::Table{std::move(def), zeroLength};
}

} // namespace kx::data::build
