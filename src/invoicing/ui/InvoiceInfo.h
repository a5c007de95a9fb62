#pragma once

#include "invoicing/invoice_texts.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::invoicing
{

// "Invoice Header/Footer Information": the distributor's invoice header lines and its header and
// footer messages.
class InvoiceInfo : public QDialog
{
    Q_OBJECT
public:
    // The texts as the dialog leaves them, however it was closed (the fields are kept as edited).
    static InvoiceTexts ask(Interaction& ui, const InvoiceTexts& texts, QWidget* parent = nullptr);

    explicit InvoiceInfo(const InvoiceTexts& texts, QWidget* parent = nullptr);
    InvoiceTexts texts() const;

    QPlainTextEdit *Text1 = nullptr, *Text2 = nullptr;
    std::array<QLineEdit*, 7> Header{};
    QPushButton* Command1 = nullptr;
};

} // namespace kx::invoicing
