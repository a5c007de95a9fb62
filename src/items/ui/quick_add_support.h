#pragma once

#include "items/item_screen.h"
#include "items/quick_add.h"
#include "platform/interaction.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <vector>

// What the quick-addition windows share: lists whose entries carry their codes and boxes that select
// their text when entered.
namespace kx::items::quickadd
{

// An entry box of at most `length` characters.
inline QLineEdit* lineBox(QWidget* parent, const char* name, int length)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(length);
    return box;
}

inline void fill(QComboBox* combo, const std::vector<CodeEntry>& entries, int code)
{
    for (const CodeEntry& e : entries)
        combo->addItem(e.text, e.code);
    combo->setCurrentIndex(entries.empty() ? -1 : entryIndex(entries, code));
}

inline int code(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

class SelectOnFocus : public QObject
{
public:
    using QObject::QObject;
    static void install(QLineEdit* box) { box->installEventFilter(new SelectOnFocus(box)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        return false;
    }
};

// Tells a refusal (OK button) and puts the focus into its box.
inline void tell(Interaction& ui, QWidget& window, const EntryRefusal& r, Icon icon = Icon::None)
{
    ui.message(r.message, r.title, Buttons::Ok, icon);
    if (auto* box = window.findChild<QWidget*>(r.box)) box->setFocus();
}

} // namespace kx::items::quickadd
