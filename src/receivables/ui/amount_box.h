#pragma once

#include <QLineEdit>

namespace kx::receivables
{

// The amount box of the receivables dialogs. While it has the focus it shows the text as typed; leaving
// it rounds the amount to cents (a text that is no number becomes 0), and without the focus it shows
// the amount in its display format. entry() is the text the dialog checks.
class AmountBox : public QLineEdit
{
    Q_OBJECT
public:
    enum class Sign { Drop, Keep };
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
