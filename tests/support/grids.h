#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <QtTest/QTest>

namespace kx::test
{

// The texts of one column of a grid, top to bottom.
inline QStringList columnTexts(QTableWidget* grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts << grid->item(r, column)->text();
    return texts;
}

// Adds a row to the grid's selection, as a click with Ctrl does.
inline void addToSelection(QAbstractItemView* grid, int row)
{
    grid->selectionModel()->select(grid->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Types into a cell as a clerk does: the cell made current, F2 opens it, the old text is selected and
// typed over, Enter ends the edit, and the window answers. False when the cell would not open for typing.
inline bool typeInCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setCurrentCell(row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit* editor = nullptr; // a closed editor may linger hidden until it is deleted
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden()) editor = e;
    if (!editor) return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits through a posted call, and what the window tells after it comes on another.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return true;
}

} // namespace kx::test
