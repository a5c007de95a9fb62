/*
 * Makes the date box and progress label for state windows, and the callback through which a run
 * writes to that label.
 */
#include "filings/ui/state_window_parts.h"

#include "common/ui/dialog_support.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace kx::filings
{

using common::named;

QLineEdit* stateDateBox(QWidget* parent, const char* name)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(10);
    e->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    return e;
}

QLabel* stateProgressLine(QWidget* parent, const char* name)
{
    auto* l = named(new QLabel(parent), name);
    l->setMinimumWidth(320);
    l->hide();
    return l;
}

std::function<void(const QString&)> stateShowIn(QLabel* label)
{
    // Captures the bare pointer, so the label must outlive the callback. repaint() draws before
    // returning, even while a run keeps the event loop waiting.
    return [label](const QString& text) {
        label->setText(text);
        label->show();
        label->repaint();
    };
}

} // namespace kx::filings
