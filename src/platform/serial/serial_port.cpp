#include "platform/serial/serial.h"

#include "platform/error.h"

#include <QFile>
#include <QSerialPort>
#include <QStringList>
#include <QTimer>

#include <cerrno>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace kx::serial
{

namespace
{

constexpr int kInvalidPortNumber = 8002;
constexpr int kPortOpen = 8005;
constexpr int kPermissionDenied = 70;
constexpr int kPortFailed = 8012;
constexpr int kWriteFailed = 8020;

// Why the device would not open, in the words of what went wrong. The serial layer files a device
// held by another program and one this account may not use under the same heading (and on Windows
// cannot tell them apart), so the device's own access decides between them.
Error openFailure(const QSerialPort& port, const QString& name)
{
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        return Error(kInvalidPortNumber, QStringLiteral("Port not found: %1 (no such device)").arg(name));
    case QSerialPort::PermissionError: {
#ifndef Q_OS_WIN
        const QString device = name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
        if (::faccessat(AT_FDCWD, QFile::encodeName(device).constData(), R_OK | W_OK, AT_EACCESS) != 0 &&
            errno == EACCES)
            return Error(kPermissionDenied,
                         QStringLiteral("Permission denied: %1 (this account may not use the port)").arg(name));
#endif
        return Error(kPortOpen, QStringLiteral("Port already open: %1 is in use by another program").arg(name));
    }
    default:
        return Error(kPortFailed, QStringLiteral("Port cannot be opened: %1 (%2)").arg(name, port.errorString()));
    }
}

class SystemPort : public Port
{
public:
    explicit SystemPort(PortNames names) : m_names(names ? std::move(names) : PortNames(portName))
    {
        connect(&m_port, &QSerialPort::readyRead, this, &Port::readyRead);
        connect(&m_port, &QSerialPort::bytesWritten, this, [this] { emit bytesWritten(); });
        connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            if (e != QSerialPort::ResourceError && e != QSerialPort::ReadError) return;
            // A hung-up line keeps signalling; the owner hears of it once and closes the port.
            m_port.clearError();
            if (lineStillThere()) {
                // The terminal driver now and then wakes the reader with nothing to read, and the
                // serial layer files that empty read as a failed one and stops reading. The line is
                // there all the same: the owner's next read takes up the reading again.
                QTimer::singleShot(0, this, [this] {
                    if (m_port.isOpen()) emit readyRead();
                });
                return;
            }
            if (m_port.isOpen()) {
                m_port.close();
                emit lost();
            }
        });
    }
    void open(int number, const QString& lineSettings) override
    {
        if (number < 1) throw Error(kInvalidPortNumber, QStringLiteral("Invalid port number"));
        m_port.close();
        const QString name = m_names(number);
        m_port.setPortName(name);
        applyLineSettings(lineSettings);
        if (!m_port.open(QIODevice::ReadWrite)) throw openFailure(m_port, name);
    }
    void close() override { m_port.close(); }
    bool isOpen() const override { return m_port.isOpen(); }
    void write(const QByteArray& bytes) override
    {
        if (!m_port.isOpen() || m_port.write(bytes) != bytes.size() || !m_port.waitForBytesWritten(1000))
            throw Error(kWriteFailed, QStringLiteral("Port write failed: %1").arg(m_port.errorString()));
    }
    QByteArray readAll() override { return m_port.isOpen() ? m_port.readAll() : QByteArray(); }
    void send(const QByteArray& bytes) override
    {
        if (!m_port.isOpen() || m_port.write(bytes) != bytes.size())
            throw Error(kWriteFailed, QStringLiteral("Port write failed: %1").arg(m_port.errorString()));
    }
    qint64 bytesToWrite() const override { return m_port.bytesToWrite(); }
    void setLineSettings(const QString& lineSettings) override { applyLineSettings(lineSettings); }
    // A line the device does not have (a pseudo-terminal has neither) is left as it is.
    void setRequestToSend(bool on) override
    {
        if (m_port.isOpen()) m_port.setRequestToSend(on);
        m_port.clearError();
    }
    void setDataTerminalReady(bool on) override
    {
        if (m_port.isOpen()) m_port.setDataTerminalReady(on);
        m_port.clearError();
    }
    void clearInput() override
    {
        if (m_port.isOpen()) m_port.clear(QSerialPort::Input);
        m_port.readAll();
    }

private:
    // Whether the device still has its far end: a line that is gone shows as hung up.
    bool lineStillThere() const
    {
#ifdef Q_OS_WIN
        return false;
#else
        if (!m_port.isOpen()) return false;
        pollfd p{int(m_port.handle()), POLLIN, 0};
        return ::poll(&p, 1, 0) >= 0 && !(p.revents & (POLLHUP | POLLERR | POLLNVAL));
#endif
    }
    void applyLineSettings(const QString& lineSettings)
    {
        const QStringList parts = lineSettings.split(QLatin1Char(','));
        m_port.setBaudRate(parts.value(0).toInt() > 0 ? parts.value(0).toInt() : 9600);
        const QString parity = parts.value(1).toUpper();
        m_port.setParity(parity == QLatin1String("E")   ? QSerialPort::EvenParity
                         : parity == QLatin1String("O") ? QSerialPort::OddParity
                                                        : QSerialPort::NoParity);
        m_port.setDataBits(parts.value(2) == QLatin1String("7") ? QSerialPort::Data7 : QSerialPort::Data8);
        m_port.setStopBits(parts.value(3) == QLatin1String("2") ? QSerialPort::TwoStop
                                                                : QSerialPort::OneStop);
    }

    PortNames m_names;
    QSerialPort m_port;
};

} // namespace

QString portName(int number)
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(number);
#else
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
}

std::unique_ptr<Port> systemPort(PortNames names)
{
    return std::make_unique<SystemPort>(std::move(names));
}

} // namespace kx::serial
