#pragma once

#include "common/typed_numbers.h"

#include <QLineEdit>

namespace kx::receivables
{

// The amount box of the receivables dialogs. While it has the focus it shows the text as typed; leaving
// it rounds an amount the box takes to cents ("1,234.505" gives 1234.51), and without the focus it
// shows the amount in its display format. What the box does not take (letters, a sign it refuses) is
// left as typed for the dialog to refuse, never turned into 0 or into an amount without its sign.
// entry() is the text the dialog checks.
class AmountBox : public QLineEdit
{
    Q_OBJECT
public:
    using Sign = common::AmountSign;
    AmountBox(const QString& displayFormat, Sign sign, QWidget* parent = nullptr);

    QString entry() const;
    void setEntry(const QString& text);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showDisplay();

    QString m_format;
    Sign m_sign;
    QString m_entry;
};

} // namespace kx::receivables
