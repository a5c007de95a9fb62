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

// Chooses an entry as the user does, so the list's click handler runs.
inline void pickEntry(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace kx::test
