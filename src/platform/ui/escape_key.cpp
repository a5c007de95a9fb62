/*
 * Event filters on a window catch a plain Escape before the window handles it, either dropping it
 * or asking first when entries have changed. Changes are found by comparing what each entry shows
 * with a text kept from the window's first showing. The same comparison and question serve an exit
 * button through the free functions, which find the filter by its object name.
 */
#include "platform/ui/escape_key.h"

#include "platform/interaction.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>

namespace kx
{

namespace
{
bool isEscape(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Escape with Shift, Ctrl or Alt is left to the window.
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
}

class EscapeDropper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Filtered out here, the key never reaches the dialog's own handling, which would close
        // it.
        if (watched != parent() || !isEscape(event)) return false;
        event->accept();
        return true;
    }
};

// What an entry shows, to compare with what it showed at first.
QString shown(const QWidget* entry)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(entry)) return e->text();
    // A fixed list is compared by position, so two items with the same text still differ.
    if (const auto* c = qobject_cast<const QComboBox*>(entry))
        return c->isEditable() ? c->currentText() : QString::number(c->currentIndex());
    if (const auto* b = qobject_cast<const QAbstractButton*>(entry))
        return b->isChecked() ? QStringLiteral("1") : QString();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(entry)) return p->toPlainText();
    if (const auto* t = qobject_cast<const QTextEdit*>(entry)) return t->toPlainText();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(entry)) return s->text();
    // Widgets of other kinds read as empty each time and so never count as changed.
    return {};
}

// The question before a window closes with entries it has not stored; Yes closes it.
bool closeWithoutChanges(const QDialog& window, Interaction& ui)
{
    return ui.message(QStringLiteral("Close without saving your changes ?"), window.windowTitle(),
                      Buttons::YesNo, Icon::Question, Answer::No) == Answer::Yes;
}

class UnsavedEscape : public QObject
{
public:
    UnsavedEscape(QDialog& window, Interaction& ui, const QList<QWidget*>& entries)
        : QObject(&window), m_window(window), m_ui(ui)
    {
        setObjectName(QStringLiteral("kxUnsavedEscape"));
        // A first record for windows asked before they are shown; the first showing replaces it.
        for (QWidget* e : entries)
            m_entries.push_back({e, shown(e)});
    }

    bool unsaved() const
    {
        // Entries deleted meanwhile are skipped. Changing "12" to "13" counts as unsaved, typing
        // "12" again does not.
        for (const Entry& e : m_entries)
            if (e.widget && shown(e.widget) != e.clean) return true;
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window) return false;
        // What the window shows when it first comes up is what it was loaded with.
        if (event->type() == QEvent::Show && !m_shown) {
            // Only once: hiding and showing the window again must not turn edits into the clean
            // state.
            m_shown = true;
            for (Entry& e : m_entries)
                if (e.widget) e.clean = shown(e.widget);
            return false;
        }
        // With nothing changed the key goes on to the dialog, which closes as usual.
        if (!isEscape(event) || !unsaved()) return false;
        event->accept();
        if (closeWithoutChanges(m_window, m_ui)) m_window.reject();
        // The key is used up whichever answer was given, so No leaves the window open.
        return true;
    }

private:
    struct Entry {
        QPointer<QWidget> widget;
        QString clean;
    };
    QDialog& m_window;
    Interaction& m_ui;
    QList<Entry> m_entries;
    bool m_shown = false;
};
} // namespace

void ignoreEscape(QWidget& window) { window.installEventFilter(new EscapeDropper(&window)); }

void askEscapeWhileUnsaved(QDialog& window, Interaction& ui, const QList<QWidget*>& entries)
{
    window.installEventFilter(new UnsavedEscape(window, ui, entries));
}

bool holdsUnsavedEntries(const QWidget& window)
{
    // Direct children only, so the guard of a dialog nested in this window is not taken for its
    // own. The cast below relies on the name being used by UnsavedEscape alone.
    const auto* guard =
        window.findChild<QObject*>(QStringLiteral("kxUnsavedEscape"), Qt::FindDirectChildrenOnly);
    return guard && static_cast<const UnsavedEscape*>(guard)->unsaved();
}

void exitAskingWhileUnsaved(QDialog& window, Interaction& ui)
{
    // The question is put only when something is unsaved. This way out accepts the dialog, while
    // Escape rejects it.
    if (!holdsUnsavedEntries(window) || closeWithoutChanges(window, ui)) window.accept();
}

} // namespace kx
