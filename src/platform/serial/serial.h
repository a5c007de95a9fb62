#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace kx::serial
{

// A serial port as the pole display and the handheld cradle use it: opened with a port number and
// line settings ("9600,N,8,1"), written, read as the bytes arrive, closed. The handheld windows are
// state machines on its two signals and never wait inside an event.
class Port : public QObject
{
    Q_OBJECT
public:
    ~Port() override = default;
    // Fails when the port cannot be opened, each kx::Error naming the port: 8002, an invalid port
    // number or no such device; 8005, the port is in use by another program; 70, this account may
    // not use it; 8012, any other refusal, in the system's words.
    virtual void open(int number, const QString& lineSettings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Writes and waits until the bytes are out. Fails (kx::Error 8020) when the port is not open or
    // does not take the bytes.
    virtual void write(const QByteArray& bytes) = 0;

    // The receiving side and queued sending, for ports that talk both ways. A write-only port
    // receives nothing and sends at once.
    // Everything that has arrived and not yet been read.
    virtual QByteArray readAll() { return {}; }
    // Queues the bytes and returns at once; bytesWritten() follows as they go out.
    virtual void send(const QByteArray& bytes) { write(bytes); }
    // Bytes queued by send() and not yet out.
    virtual qint64 bytesToWrite() const { return 0; }

    // Line control, for the cradle search; a port without it ignores these.
    // Changes the speed and framing of an open port without closing it.
    virtual void setLineSettings(const QString& lineSettings) { (void)lineSettings; }
    virtual void setRequestToSend(bool on) { (void)on; }
    virtual void setDataTerminalReady(bool on) { (void)on; }
    // Drops what has arrived and not been read.
    virtual void clearInput() { readAll(); }

signals:
    // Bytes have arrived (readAll() may still find nothing).
    void readyRead();
    // Some queued bytes went out.
    void bytesWritten();
    // The line went away under an open port (the device was unplugged, the far end hung up); the port
    // has been closed.
    void lost();
};

// The system's name of port n: "COMn" on Windows, the n-th serial device (/dev/ttyS(n-1)) elsewhere.
QString portName(int number);

// The real port, over QSerialPort. `names` maps a port number to the device to open (portName by
// default); a test passes its pseudo-terminal.
using PortNames = std::function<QString(int)>;
std::unique_ptr<Port> systemPort(PortNames names = {});

} // namespace kx::serial
