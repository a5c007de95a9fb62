/*
 * Writes bytes unbuffered to a device opened as a file, and turns a parallel port name into that
 * device's path.
 */
#include "platform/devices.h"

#include <QFile>

namespace kx::devices
{

namespace
{

class SystemDeviceFile : public DeviceFile
{
public:
    bool open(const QString& device) override
    {
        m_file.close();
        m_file.setFileName(device);
        return m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool write(const QByteArray& bytes) override
    {
        return m_file.isOpen() && m_file.write(bytes) == bytes.size();
    }
    void close() override { m_file.close(); }

private:
    QFile m_file;
};

} // namespace

std::unique_ptr<DeviceFile> systemDeviceFile()
{
    return std::make_unique<SystemDeviceFile>();
}

QString parallelDevice(const QString& lptName, const QString& mapping)
{
    // Only the fourth character is read, and a missing digit or 0 counts as port 1: "LPT2" gives
    // /dev/lp1, "LPT" gives /dev/lp0.
    const int n = lptName.mid(3, 1).toInt();
    const int number = n > 0 ? n : 1;
    if (!mapping.isEmpty()) return QString(mapping).replace(QStringLiteral("%1"), QString::number(number));
    return QStringLiteral("/dev/lp%1").arg(number - 1);
}

} // namespace kx::devices
