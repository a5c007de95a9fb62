#pragma once

#include <QComboBox>
#include <QStringList>

namespace kx::test
{

// The entries of a drop-down list, in order.
inline QStringList comboTexts(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace kx::test
