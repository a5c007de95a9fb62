#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace kx::serial
{

// A serial port as the pole display and the handheld cradle use it: opened with a port number and
// line settings ("9600,N,8,1"), written as single bytes, closed. Nothing is read back.
class Port
{
public:
    virtual ~Port() = default;
    // Fails (kx::Error 8002, invalid port number; 8005, port already open or not there) when the port
    // cannot be opened.
    virtual void open(int number, const QString& lineSettings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Fails (kx::Error 8020) when the port is not open or does not take the bytes.
    virtual void write(const QByteArray& bytes) = 0;
};

// The system's name of port n: "COMn" on Windows, the n-th serial device (/dev/ttyS(n-1)) elsewhere.
QString portName(int number);

// The real port, over QSerialPort.
std::unique_ptr<Port> systemPort();

} // namespace kx::serial
