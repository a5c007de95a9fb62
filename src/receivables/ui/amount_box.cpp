/*
 * Keeps the entered text apart from the formatted one and swaps them as the focus comes and goes.
 */
#include "receivables/ui/amount_box.h"

#include "common/money.h"
#include "platform/convert.h"
#include "platform/format.h"

#include <QFocusEvent>
#include <QTimer>

namespace kx::receivables
{

AmountBox::AmountBox(const QString& displayFormat, Sign sign, QWidget* parent)
    : QLineEdit(parent), m_format(displayFormat), m_sign(sign)
{
}

QString AmountBox::entry() const
{
    // While the box has the focus, m_entry still holds the text from before the edit.
    return hasFocus() ? text() : m_entry;
}

void AmountBox::setEntry(const QString& text)
{
    m_entry = text;
    if (hasFocus())
        setText(text);
    else
        showDisplay();
}

void AmountBox::showDisplay()
{
    const auto number = value::toNumber(m_entry);
    setText(number ? value::formatNumber(*number, m_format) : m_entry);
}

void AmountBox::focusInEvent(QFocusEvent* e)
{
    setText(m_entry);
    QLineEdit::focusInEvent(e);
    // Deferred to the event loop, because the mouse press that gives the focus would otherwise
    // clear the selection again.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void AmountBox::focusOutEvent(QFocusEvent* e)
{
    // Stored first, so text that gives no amount survives unchanged.
    m_entry = text();
    if (const auto amount = common::typedAmount(text(), {}, m_sign).value)
        m_entry = value::numberText(common::roundCents(*amount));
    showDisplay();
    QLineEdit::focusOutEvent(e);
}

} // namespace kx::receivables
