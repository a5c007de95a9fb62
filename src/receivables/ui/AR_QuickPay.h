#pragma once

#include "receivables/quick_payment.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::receivables
{

// "Quick Payments": an invoice number, answered with its entry; each failed look-up is told and the
// window stays. Cancel answers nothing.
class AR_QuickPay : public QDialog
{
    Q_OBJECT
public:
    using Lookup = std::function<QuickPayLookup(const QString&)>;
    AR_QuickPay(Interaction& ui, Lookup lookup, QWidget* parent = nullptr);

    static std::optional<ReceivableEntry> ask(Interaction& ui, Lookup lookup, QWidget* parent = nullptr);
    const std::optional<ReceivableEntry>& found() const { return m_found; }

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void ok();

    Interaction& m_ui;
    Lookup m_lookup;
    std::optional<ReceivableEntry> m_found;
};

} // namespace kx::receivables
