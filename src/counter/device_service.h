#pragma once

#include "platform/currency.h"
#include "platform/devices.h"
#include "platform/pole_display.h"
#include "platform/serial/serial.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kx
{
class Interaction;
class PrinterCatalog;
class Session;
struct Settings;
} // namespace kx

namespace kx::counter
{

using devices::PoleDisplay;
using devices::PolePort;

// ---- Pole display bytes

// The display on the workstation's own pole-display port takes control codes and 19-character
// lines; the one on the handheld cradle's port takes "!#" lines.
enum class PoleProtocol { ControlCodes, Bang };
PoleProtocol poleProtocol(const PolePort& port);

// The writes of each procedure, one string per write, in order.
std::vector<QByteArray> poleDisplayWrites(PoleProtocol p, const QString& line1, const QString& line2);
std::vector<QByteArray> poleClearWrites(PoleProtocol p);
std::vector<QByteArray> poleScrollWrites(PoleProtocol p, const QString& message);
std::vector<QByteArray> poleTotalWrites(PoleProtocol p, const QString& text);

// "TOTAL: " and "CHANGE: " amounts as the display shows them ("$#,###.00": 1234.5 gives $1,234.50,
// 0 gives $.00).
QString poleAmount(Currency amount);

// ---- Cash drawers

// The drawer library's calls, in place of the USB drawer's outside library: a handle above 0 from
// getDrawerHandle, a non-zero answer from openDrawer on success, releaseDrawerHandle for a handle it
// gave out.
class DrawerDriver
{
public:
    virtual ~DrawerDriver() = default;
    virtual long getDrawerHandle(std::uint8_t drawerNumber) = 0;
    virtual int openDrawer(long handle) = 0;
    virtual void releaseDrawerHandle(long handle) = 0;
};

// The drawer on the receipt printer's kick connector: the kick code (ESC p 0 25 250) sent through the
// printer's raw queue. No handle while the printer is not among the workstation's printers.
class KickCodeDrawerDriver : public DrawerDriver
{
public:
    KickCodeDrawerDriver(const PrinterCatalog& printers, QString device)
        : m_printers(printers), m_device(std::move(device))
    {
    }
    long getDrawerHandle(std::uint8_t drawerNumber) override;
    int openDrawer(long handle) override;
    void releaseDrawerHandle(long) override {}

    static QByteArray kickCode();

private:
    const PrinterCatalog& m_printers;
    QString m_device;
};

// How the workstation's drawer is opened, read from the settings and the order screen's start-up.
struct DrawerSetup {
    bool cashDrawerOnPrinterPort = false;
    QString workstationCashDrawer; // "USB": the drawer driver
    QString cashDrawerFont;        // "NONE" or empty: no drawer through the printer's text
    QString cashDrawerText;
    // The port of the printer at cashDrawerPrinterIndex ("LPT2", ...) and the device files the
    // parallel ports stand for ("%1" for the port's number; empty for /dev/lp(n-1)).
    QString drawerPrinterPort;
    QString parallelMapping;
    QString receiptPrinter; // the device the printer-text drawer's bytes go to

    static DrawerSetup of(const Settings& s, const QString& cashDrawerFont, const QString& cashDrawerText,
                          const PrinterCatalog& printers);
};

// The parallel device the drawer is kicked through: the first four characters of the printer's port
// when it begins "LPT" in any case, else "LPT1".
QString drawerPortName(const QString& printerPort);

// ---- Label printer

// A label printer's stream of codes (a shelf label), sent unchanged to the device file of its
// parallel port in one write: 68 when the device cannot be opened, 57 when it does not take the bytes.
void writeRawLabel(devices::DeviceFile& device, const QString& deviceFile, const QByteArray& bytes);

// ---- The service

// The order screen's counter devices, one per window and as long-lived as it: the pole display on a
// serial port in either protocol, and the cash drawer in its three kinds. A device that fails is
// reported to the user and never stops the order or the sale.
class DeviceService : public PoleDisplay
{
public:
    DeviceService(Interaction& ui, std::unique_ptr<serial::Port> port,
                  std::unique_ptr<devices::DeviceFile> parallel, std::unique_ptr<DrawerDriver> driver,
                  const PrinterCatalog& printers);

    // PoleDisplay
    void open(const PolePort& port) override;
    void close() override;
    std::optional<PolePort> openPort() const override { return m_pole; }
    void show(const QString& line1, const QString& line2) override { poleDisplay(line1, line2); }
    void clear() override { PoleDisplayClear(); }
    void scroll(const QString& message) override { PoleDisplayScroll(message); }
    void total(const QString& text) override { PoleDisplayTotal(text); }

    void poleDisplay(const QString& line1, const QString& line2);
    void PoleDisplayClear();
    void PoleDisplayScroll(const QString& message);
    void PoleDisplayTotal(const QString& text);

    // Six single bytes 07 to the parallel port; every write that fails says "FAILED TO WRITE TO PORT".
    void openParallelDrawer(const DrawerSetup& setup);
    // The drawer driver's drawer; "USB Device NOT Connected!" when it has no handle or does not open.
    void openUSBDrawer();
    // The first kind set up: printer port, driver ("USB"), printer text. False when none is.
    bool openCashDrawer(const DrawerSetup& setup);
    // "&Open Cash Drawer": as openCashDrawer, telling the user when no drawer is set up.
    void mnuOpen(const DrawerSetup& setup);

private:
    void send(const std::vector<QByteArray>& writes);
    void openUsbDrawerHandle();
    void reportUsbDrawerMissing();

    Interaction& m_ui;
    std::unique_ptr<serial::Port> m_port;
    std::unique_ptr<devices::DeviceFile> m_parallel;
    std::unique_ptr<DrawerDriver> m_driver;
    const PrinterCatalog& m_printers;
    std::optional<PolePort> m_pole;
    bool m_poleFailureShown = false;
    long usbDrawerHandle = 0;
    std::uint8_t usbDrawerNumber = 0;
};

// The real devices of a workstation: its serial port, its device files, and the receipt printer's
// kick code for the drawer driver.
std::shared_ptr<DeviceService> systemDeviceService(Session& session);

} // namespace kx::counter
