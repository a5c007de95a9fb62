#include "receivables/ui/amount_box.h"

#include "common/money.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/format.h"

#include <QFocusEvent>
#include <QTimer>
#include <cmath>

namespace kx::receivables
{

AmountBox::AmountBox(const QString& displayFormat, Sign sign, QWidget* parent)
    : QLineEdit(parent), m_format(displayFormat), m_sign(sign)
{
}

QString AmountBox::entry() const
{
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
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void AmountBox::focusOutEvent(QFocusEvent* e)
{
    double amount = 0;
    try {
        amount = common::roundCents(value::toNumber(text()).value_or(0));
    } catch (const Error&) {
        amount = 0; // beyond any amount: as a text that is no number
    }
    if (m_sign == Sign::Drop) amount = std::fabs(amount);
    m_entry = value::numberText(amount);
    showDisplay();
    QLineEdit::focusOutEvent(e);
}

} // namespace kx::receivables
