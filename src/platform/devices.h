#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace kx::devices
{

// A device written as a file (a printer's parallel port): opened, written a few bytes at a time,
// closed. Each write says whether the device took its bytes, so a caller can report every failed one.
class DeviceFile
{
public:
    virtual ~DeviceFile() = default;
    // False when the device cannot be opened; the writes then fail one by one.
    virtual bool open(const QString& device) = 0;
    virtual bool write(const QByteArray& bytes) = 0;
    virtual void close() = 0;
};

// The system's device files, written unbuffered.
std::unique_ptr<DeviceFile> systemDeviceFile();

// The device file a parallel port name stands for: "LPTn" is /dev/lp(n-1) unless a mapping is given
// ("%1" in it is replaced by n).
QString parallelDevice(const QString& lptName, const QString& mapping = {});

} // namespace kx::devices
