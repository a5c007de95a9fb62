#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kx::accounting
{

// "Quickbooks GL Journal Entry Export - XML Display": the request as it will be sent. "OK" lets it
// go; "Cancel" answers CancelCode, which stops the journal entry. Closing it otherwise acts like "OK".
class GL_XML_Display : public QDialog
{
    Q_OBJECT
public:
    static constexpr int CancelCode = 2;
    explicit GL_XML_Display(const QString& requestXML, QWidget* parent = nullptr);

    QPlainTextEdit* Text5 = nullptr;
    QPushButton *Command2 = nullptr, *Command1 = nullptr;
};

} // namespace kx::accounting
