/*
 * Fills a picker's list from a vector of choices and turns the current row back into a value by
 * position, so fill and valueAt must be given the same choices in the same order.
 */
#pragma once

#include "items/code_pickers.h"

#include <QKeyEvent>
#include <QListWidget>
#include <optional>
#include <vector>

// The list handling the code pickers share.
namespace kx::items::codelist
{

inline void fill(QListWidget* list, const std::vector<CodeChoice>& choices)
{
    for (const CodeChoice& c : choices)
        list->addItem(c.text);
    list->setCurrentRow(0);
}

inline std::optional<QVariant> valueAt(const QListWidget* list, const std::vector<CodeChoice>& choices)
{
    const int row = list->currentRow();
    // The row is -1 when nothing is current, as in an empty list.
    if (row < 0 || row >= static_cast<int>(choices.size())) return std::nullopt;
    return choices[static_cast<std::size_t>(row)].value;
}

inline bool isEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace kx::items::codelist
