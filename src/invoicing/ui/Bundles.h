#pragma once

#include "invoicing/invoice_entries.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::invoicing
{

// "Invoice Entries": bundles, message, reference, copies, cash sale and delivery charge (and where
// configured the invoice format and line sort) confirmed just before an invoice is made. OK is the
// only way that hands entries back; any other close leaves the invoice with what the order gave.
class Bundles : public QDialog
{
    Q_OBJECT
public:
    Bundles(Session& session, const InvoiceEntriesInput& input, bool allowCash, QWidget* parent = nullptr);

    const std::optional<InvoiceEntries>& result() const { return m_result; }

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text7 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
    QLabel *Label4 = nullptr, *lblCashKey = nullptr;
    QFrame* Frame2 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ok();

    Session& m_session;
    bool m_allowCash;
    std::optional<InvoiceEntries> m_result;
};

} // namespace kx::invoicing
