#pragma once

#include "accounting/qb_request.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kx
{
class Session;
}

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

// What the view's Cancel does to the request shown.
enum class ViewCancel { Sends, Holds };

// The channel a window sends its requests through: the processors it was given (tests), else the
// installation's bridge folder. With "View XML" checked each request is shown first in the XML view
// over parent; where Cancel holds, the view's Cancel keeps that request back.
QbChannel windowChannel(Session& session, QWidget* parent, qbxml::ProcessorFactory given,
                        QbChannelVariant variant, bool viewXml, ViewCancel cancel);

} // namespace kx::accounting
