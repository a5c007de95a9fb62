/*
 * Tries out a serial port with the number and speed chosen on screen. OpenCOM closes a port left
 * from the last test, opens it anew and raises the request-to-send line; an Error from any of
 * these steps ends in one message, and success in another. The dialog owns the port object and
 * reuses it for each test.
 */
#include "common/ui/comportTest.h"

#include "common/handheld/metrologic_files.h"
#include "common/ui/dialog_support.h"
#include "platform/error.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::common
{

// The port must not be null: OpenCOM and the destructor use it without a test.
comportTest::comportTest(Session& session, std::unique_ptr<serial::Port> port, QWidget* parent)
    : QDialog(parent), m_session(session), m_port(std::move(port))
{
    setObjectName(QStringLiteral("comportTest"));
    setWindowTitle(QStringLiteral("ComPort Test"));
    auto* frame = new QGroupBox(this);
    auto* form = new QFormLayout(frame);
    txtComport = named(new QLineEdit(frame), "txtComport");
    txtComport->setMaxLength(2);
    cboBaudRate = named(new QComboBox(frame), "cboBaudRate");
    // OpenCOM hands the list index, not the speed itself, to linkLineSettings, so the entries must
    // stay in the order of kLinkSpeeds.
    for (int speed : kLinkSpeeds)
        cboBaudRate->addItem(QString::number(speed));
    cboBaudRate->setCurrentIndex(4);
    Command2 = named(new QPushButton(QStringLiteral("Test"), frame), "Command2");
    form->addRow(QStringLiteral("ComPort = "), txtComport);
    form->addRow(QStringLiteral("Speed = "), cboBaudRate);
    form->addRow(Command2);
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttonRow({Command1}));

    connect(Command2, &QPushButton::clicked, this, &comportTest::OpenCOM);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

comportTest::~comportTest()
{
    // A destructor must not let an exception out, as that would end the program; an Error from
    // closing is therefore dropped.
    try {
        m_port->close();
    } catch (const Error&) {
    }
}

void comportTest::OpenCOM()
{
    try {
        // Lets the same port be tested twice in a row.
        if (m_port->isOpen()) m_port->close();
        const int number = comPortNumber(txtComport->text());
        const int speed = cboBaudRate->currentIndex();
        // The index is -1 when no speed is selected. Thrown here, it reaches the handler below and
        // shows as "COM Error: 380".
        if (speed < 0) throw Error(380, QStringLiteral("Invalid property value"));
        m_port->open(number, linkLineSettings(speed));
        m_port->setRequestToSend(true);
    } catch (const Error& e) {
        m_session.interaction().message(e.description(), QStringLiteral("COM Error: %1").arg(e.number()));
        return;
    }
    m_session.interaction().message(QStringLiteral("COMPORT ") + txtComport->text() + QStringLiteral(" - OK"),
                                    QStringLiteral("Valid COM Setting"));
}

} // namespace kx::common
