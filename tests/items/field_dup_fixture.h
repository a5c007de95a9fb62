/*
 * Gives the mass-update tests a database world, with helpers that add items, list what a selection
 * picks, build a run context and count rows in the roll-back file. The context only names that
 * file, so installRollback has to create it before a run that keeps a set.
 */
#pragma once

#include "data/catalogue.h"
#include "items/field_dup.h"
#include "items/field_dup_rollback.h"
#include "items/field_dup_run.h"
#include "items_fixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kx::test
{

// Types a text into a box and leaves it, so its leave rule runs.
inline void leave(QLineEdit* box, const QString& text)
{
    // Setting the text does not move the focus, so the event is sent by hand; it is handled before
    // sendEvent returns.
    box->setText(text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
}

// A world with items for the mass-update tests, a run context at a fixed moment and the roll-back file.
class FieldDupWorld : public ::testing::Test
{
protected:
    test::TestWorld w;

    void item(std::int32_t number, const char* description, db::Row more = {})
    {
        more.set(QStringLiteral("Description"), QString::fromLatin1(description));
        addItem(w, number, std::move(more));
    }
    std::vector<std::int32_t> selected(const items::ItemSelection& s)
    {
        std::vector<std::int32_t> out;
        for (const db::Row& r : items::selectedItems(w.main(), s, items::DupScreen::Price))
            out.push_back(r.value(QStringLiteral("Item_Number")).toInt());
        // Sorted by number, so tests compare which items were picked and not their order.
        std::sort(out.begin(), out.end());
        return out;
    }
    QString rollbackPath() const { return w.dataFolder() + items::fieldDupRollbackFileName(); }
    void installRollback() { data::createSideDatabase(items::fieldDupRollbackDatabase(), rollbackPath()); }
    items::DupRunContext context(bool withRollback = true)
    {
        items::DupRunContext c;
        // A fixed moment makes stamps predictable: the first set is 20040305135502.
        c.now = QDateTime(QDate(2004, 3, 5), QTime(13, 55, 2));
        c.user = 7;
        if (withRollback) c.rollbackPath = rollbackPath();
        return c;
    }
    int rollbackRows(const char* table)
    {
        auto rb = db::Database::open(rollbackPath());
        return rb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
};

} // namespace kx::test
