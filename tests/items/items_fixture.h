#pragma once

#include "support/test_world.h"

namespace kx::test
{

// An item row with the given fields besides its number; the rest take the table's defaults.
inline void addItem(TestWorld& w, std::int32_t number, db::Row fields = {})
{
    fields.set(QStringLiteral("Item_Number"), number);
    w.main().insert(QStringLiteral("Inventory"), fields);
}

inline QVariant itemField(TestWorld& w, std::int32_t number, const char* field)
{
    return w.main().scalar(
        QStringLiteral("SELECT %1 FROM Inventory WHERE Item_Number = :n").arg(QString::fromLatin1(field)),
        {{QStringLiteral(":n"), number}});
}

} // namespace kx::test
