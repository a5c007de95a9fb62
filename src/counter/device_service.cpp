/*
 * Builds the byte sequences for a pole display and opens cash drawers for the order screen. Each
 * pole call turns its text into a list of writes for the protocol of the open port and passes the
 * list to send, which writes them in order and does nothing while m_pole is empty, so open has to
 * come first. Drawers go through openCashDrawer, which takes the first kind set up in a
 * DrawerSetup. Failures of the display and the drawers reach the user as messages, and the state
 * of the pole port and the drawer handle is kept between calls.
 */
#include "counter/device_service.h"

#include "platform/error.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/print/printers.h"
#include "session/session.h"
#include "session/settings.h"

namespace kx::counter
{

namespace
{

// Applied to the control-code protocol; Bang lines go out uncut.
constexpr int kPoleWidth = 19;

QByteArray bytes(const QString& text)
{
    return text.toLatin1();
}
QByteArray crlf(const QString& text)
{
    return bytes(text) + "\r\n";
}

// The font name works purely as a switch here: openCashDrawer sends cashDrawerText and no font.
// The comparison with NONE respects case.
bool drawerFontSet(const DrawerSetup& setup)
{
    return !setup.cashDrawerFont.isEmpty() && setup.cashDrawerFont != QLatin1String("NONE");
}

} // namespace

// ---- Pole display bytes

PoleProtocol poleProtocol(const PolePort& port)
{
    return port.kind == PolePort::DisplayWindow ? PoleProtocol::ControlCodes : PoleProtocol::Bang;
}

std::vector<QByteArray> poleDisplayWrites(PoleProtocol p, const QString& line1, const QString& line2)
{
    if (p == PoleProtocol::Bang)
        return {crlf(QStringLiteral("!#1") + line1), crlf(QStringLiteral("!#2") + line2)};
    return {QByteArray("\x1F"), crlf(line1.left(kPoleWidth)), bytes(line2.left(kPoleWidth)),
            QByteArray("\x14")};
}

std::vector<QByteArray> poleClearWrites(PoleProtocol p)
{
    if (p == PoleProtocol::Bang) return {crlf(QStringLiteral("!#1")), crlf(QStringLiteral("!#2"))};
    return {QByteArray("\x1F"), QByteArray("\x14")};
}

std::vector<QByteArray> poleScrollWrites(PoleProtocol p, const QString& message)
{
    if (p == PoleProtocol::Bang) return {crlf(QStringLiteral("!#4") + message)};
    // The scrolling message is not cut: the display scrolls it.
    return {QByteArray("\x1F"), QByteArray("\x05") + bytes(message) + "\r", QByteArray("\x14")};
}

// The text goes on the second line and the first is blanked, by an empty !#1 line for Bang and by
// a single space with CR LF for control codes.
std::vector<QByteArray> poleTotalWrites(PoleProtocol p, const QString& text)
{
    if (p == PoleProtocol::Bang) return {crlf(QStringLiteral("!#1")), crlf(QStringLiteral("!#2") + text)};
    return {QByteArray("\x1F"), QByteArray(" \r\n"), bytes(text.left(kPoleWidth)), QByteArray("\x14")};
}

QString poleAmount(Currency amount)
{
    return value::formatNumber(amount, QStringLiteral("$#,###.00"));
}

// ---- Drawers

QByteArray KickCodeDrawerDriver::kickCode()
{
    // The length must be given because the third byte is zero: without it QByteArray would take
    // the literal as ending there and keep two bytes.
    return QByteArray("\x1B\x70\x00\x19\xFA", 5);
}

// The handle is a plain yes or no, with nothing held open behind it, which is why
// releaseDrawerHandle is empty. The drawer number is ignored.
long KickCodeDrawerDriver::getDrawerHandle(std::uint8_t)
{
    return m_printers.isSystemDevice(m_device) ? 1 : 0;
}

int KickCodeDrawerDriver::openDrawer(long handle)
{
    // Errors from the print queue become the answer 0, which openUSBDrawer takes as a drawer that
    // did not open.
    if (handle <= 0) return 0;
    try {
        m_printers.printRaw(kickCode(), m_device);
        return 1;
    } catch (const Error&) {
        return 0;
    }
}

DrawerSetup DrawerSetup::of(const Settings& s, const QString& cashDrawerFont, const QString& cashDrawerText,
                            const PrinterCatalog& printers)
{
    DrawerSetup d;
    d.cashDrawerOnPrinterPort = s.cashDrawerOnPrinterPort;
    // Upper case lets "usb" in the settings match the "USB" that openCashDrawer compares with.
    d.workstationCashDrawer = s.workstationCashDrawer.toUpper();
    d.cashDrawerFont = cashDrawerFont;
    d.cashDrawerText = cashDrawerText;
    // The printer's name stands for its port: the system's queues name no parallel port of their own.
    QStringList devices;
    try {
        devices = printers.deviceNames();
    } catch (const Error&) {
    }
    // When the printers could not be listed or the index is out of range, value() gives an empty
    // string, which drawerPortName later turns into LPT1.
    d.drawerPrinterPort = devices.value(s.cashDrawerPrinterIndex);
    d.receiptPrinter = d.drawerPrinterPort;
    return d;
}

QString drawerPortName(const QString& printerPort)
{
    if (printerPort.left(3).toUpper() == QLatin1String("LPT")) return printerPort.left(4);
    return QStringLiteral("LPT1");
}

void writeRawLabel(devices::DeviceFile& device, const QString& deviceFile, const QByteArray& bytes)
{
    constexpr int deviceIoError = 57;
    constexpr int deviceUnavailable = 68;
    if (!device.open(deviceFile)) throw Error(deviceUnavailable, QStringLiteral("Device unavailable"));
    const bool written = device.write(bytes);
    // Closed before the result is looked at, so a failed write does not leave the device open.
    device.close();
    if (!written) throw Error(deviceIoError, QStringLiteral("Device I/O error"));
}

// ---- The service

DeviceService::DeviceService(Interaction& ui, std::unique_ptr<serial::Port> port,
                             std::unique_ptr<devices::DeviceFile> parallel,
                             std::unique_ptr<DrawerDriver> driver, const PrinterCatalog& printers)
    : m_ui(ui), m_port(std::move(port)), m_parallel(std::move(parallel)), m_driver(std::move(driver)),
      m_printers(printers)
{
}

void DeviceService::open(const PolePort& port)
{
    m_port->open(port.number, port.lineSettings);
    // The port is recorded after its opening returns, since m_pole is what lets the display calls
    // through. Each opening also allows one new failure message.
    m_pole = port;
    m_poleFailureShown = false;
}

void DeviceService::close()
{
    m_port->close();
    m_pole.reset();
}

// The first write that fails ends the loop, so the rest of that list is not sent. The port stays
// recorded and the next display call tries again.
void DeviceService::send(const std::vector<QByteArray>& writes)
{
    if (!m_pole) return;
    try {
        for (const QByteArray& w : writes)
            m_port->write(w);
    } catch (const Error& e) {
        // An unplugged display must not stop the sale; the clerk hears of it once per opening.
        if (m_poleFailureShown) return;
        // Set before the box appears, so a further failure while it is up stays silent.
        m_poleFailureShown = true;
        m_ui.message(QStringLiteral("The pole display did not answer: ") + e.description(),
                     QStringLiteral("Pole Display"), Buttons::Ok, Icon::Exclamation);
    }
}

void DeviceService::poleDisplay(const QString& line1, const QString& line2)
{
    if (m_pole) send(poleDisplayWrites(poleProtocol(*m_pole), line1, line2));
}

void DeviceService::PoleDisplayClear()
{
    if (m_pole) send(poleClearWrites(poleProtocol(*m_pole)));
}

void DeviceService::PoleDisplayScroll(const QString& message)
{
    if (m_pole) send(poleScrollWrites(poleProtocol(*m_pole), message));
}

void DeviceService::PoleDisplayTotal(const QString& text)
{
    if (m_pole) send(poleTotalWrites(poleProtocol(*m_pole), text));
}

void DeviceService::openParallelDrawer(const DrawerSetup& setup)
{
    const QString port = drawerPortName(setup.drawerPrinterPort);
    // An unopenable device shows only through its writes, each of which fails.
    m_parallel->open(devices::parallelDevice(port, setup.parallelMapping));
    const char drawerKickByte = 7;
    for (int kick = 0; kick < 6; ++kick)
        if (!m_parallel->write(QByteArray(1, drawerKickByte)))
            m_ui.message(QStringLiteral("FAILED TO WRITE TO PORT"), QStringLiteral("error"), Buttons::Ok);
    m_parallel->close();
}

void DeviceService::openUsbDrawerHandle()
{
    // A handle is kept from one opening to the next and asked for again when there is none.
    if (usbDrawerHandle > 0) return;
    usbDrawerHandle = m_driver->getDrawerHandle(usbDrawerNumber);
    if (usbDrawerHandle <= 0) reportUsbDrawerMissing();
}

// Reached both without a handle, when there is nothing to release, and with one whose drawer did
// not open, when it goes back to the driver.
void DeviceService::reportUsbDrawerMissing()
{
    m_ui.message(QStringLiteral("USB Device NOT Connected!"), programTitle(), Buttons::Ok);
    if (usbDrawerHandle > 0) m_driver->releaseDrawerHandle(usbDrawerHandle);
    // The next opening asks the driver for a new handle.
    usbDrawerHandle = 0;
}

void DeviceService::openUSBDrawer()
{
    openUsbDrawerHandle();
    // A failed request has already been reported and left the handle at 0, so this test also
    // prevents a second message.
    if (usbDrawerHandle != 0 && m_driver->openDrawer(usbDrawerHandle) == 0) reportUsbDrawerMissing();
}

// True means that a drawer kind is set up, not that the drawer opened: a failure is reported here
// and still gives true, so mnuOpen does not add its own message.
bool DeviceService::openCashDrawer(const DrawerSetup& setup)
{
    if (setup.cashDrawerOnPrinterPort) {
        openParallelDrawer(setup);
    } else if (setup.workstationCashDrawer == QLatin1String("USB")) {
        openUSBDrawer();
    } else if (drawerFontSet(setup)) {
        // The printer kicks the drawer on the configured text; it goes out as one job of its own.
        try {
            m_printers.printRaw(crlf(setup.cashDrawerText), setup.receiptPrinter);
        } catch (const Error& e) {
            m_ui.message(e.description(), QStringLiteral("Open Cash Drawer"), Buttons::Ok, Icon::Exclamation);
        }
    } else {
        return false;
    }
    return true;
}

void DeviceService::mnuOpen(const DrawerSetup& setup)
{
    if (!openCashDrawer(setup))
        m_ui.message(QStringLiteral("No cash drawer settings were found"), QStringLiteral("Open Cash Drawer"),
                     Buttons::Ok);
}

std::shared_ptr<DeviceService> systemDeviceService(Session& session)
{
    // Font and text can be empty because receiptPrinter alone is used. The driver keeps that name,
    // so a later change of the printer setting does not reach it. The service holds references to
    // the interaction and printers passed here, which must outlive it.
    const QString receipt = DrawerSetup::of(session.settings, {}, {}, session.printers()).receiptPrinter;
    return std::make_shared<DeviceService>(
        session.interaction(), serial::systemPort(), devices::systemDeviceFile(),
        std::make_unique<KickCodeDrawerDriver>(session.printers(), receipt), session.printers());
}

} // namespace kx::counter
