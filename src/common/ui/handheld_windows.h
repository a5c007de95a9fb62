#pragma once

#include "common/ui/window_registry.h"
#include "common/handheld/wand_link.h"
#include "platform/serial/serial.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kx::common
{

// How a receive window ended: an upload was received now, the user asked to process the file that
// is there ("Process Wand File"), or nothing is to be processed.
enum class WandReceiveResult { Received, ProcessPresentFile, Cancelled };

// ---- The raw wand receive

struct WandReceiveInput {
    QString fromWhere; // "PO" for the PO file, else the order file
    QString caption;   // "Receive Order Data From Wand", "Receive PO Data From Wand"
    int port = 0;
};

// Listens on the cradle from the moment it shows; the upload replaces the exchange file in the
// program folder as a whole.
class frmWandReceive : public QDialog
{
    Q_OBJECT
public:
    frmWandReceive(Session& session, const WandReceiveInput& input, std::unique_ptr<serial::Port> port,
                   QWidget* parent = nullptr);
    ~frmWandReceive() override;
    WandReceiveResult outcome() const { return m_outcome; }

    static WandReceiveResult receive(Session& session, QWidget* parent, const WandReceiveInput& input,
                                     std::unique_ptr<serial::Port> port = serial::systemPort());

    QGroupBox* Frame1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton* Command2 = nullptr;
    QAction* mnuW = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void finish(WandReceiveResult result);

    Session& m_session;
    WandReceiveInput m_input;
    std::unique_ptr<serial::Port> m_port;
    EtxUpload m_upload;
    bool m_listening = false;
    WandReceiveResult m_outcome = WandReceiveResult::Cancelled;
};

// ---- The Dolphin order receive

// A bar for a Dolphin receive's status frame: it shows the bytes received so far while the data
// arrive (of the length the terminal announced) and hides when the transfer is over.
QProgressBar* transferProgressBar(QWidget* parent, DolphinTransfer& transfer);

class frmDolphinReceive : public QDialog
{
    Q_OBJECT
public:
    frmDolphinReceive(Session& session, int port, std::unique_ptr<HandheldFileReceiver> receiver,
                      QWidget* parent = nullptr);
    ~frmDolphinReceive() override;
    WandReceiveResult outcome() const { return m_outcome; }

    static WandReceiveResult receive(Session& session, QWidget* parent, int port,
                                     std::unique_ptr<HandheldFileReceiver> receiver = systemFileReceiver());

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    Session& m_session;
    std::unique_ptr<HandheldFileReceiver> m_receiver;
    DolphinTransfer m_transfer;
    WandReceiveResult m_outcome = WandReceiveResult::Cancelled;
};

// ---- The checkpoint between checking a handheld file and acting on it

enum class WandOrderUse { Orders, OrderConfirmation, CreatePo, ReceivePo };
struct WandOrderSetup {
    WandOrderUse use = WandOrderUse::Orders;
    QString warnings;
    QString status;
    bool canProcess = true; // false: the create button is disabled
};
// Create: go on with the file. Cancelled: the file was deleted. Closed: the close box; the file stays.
enum class WandOrderAnswer { Create, Cancelled, Closed };

class WandOrderInput : public QDialog
{
    Q_OBJECT
public:
    WandOrderInput(Session& session, const WandOrderSetup& setup, QWidget* parent = nullptr);
    WandOrderAnswer answer() const { return m_answer; }
    // "PO" for the purchase-order screen's uses, empty for the order screen's.
    QString fromWhere() const;

    static WandOrderAnswer ask(Session& session, QWidget* parent, const WandOrderSetup& setup);

    QPlainTextEdit* Text1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton *Command4 = nullptr, *Command2 = nullptr, *Command1 = nullptr;

private:
    Session& m_session;
    WandOrderUse m_use;
    WandOrderAnswer m_answer = WandOrderAnswer::Closed;
};

// ---- The program loader

class WandLoad : public QDialog
{
    Q_OBJECT
public:
    WandLoad(Session& session, std::unique_ptr<serial::Port> port, QWidget* parent = nullptr);
    ~WandLoad() override;

    QComboBox* Combo1 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label1_0 = nullptr, *Label1_1 = nullptr,
           *Label1_2 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QString sendFileName;

private:
    void start();

    Session& m_session;
    std::unique_ptr<serial::Port> m_port;
    WandLoader m_loader;
};

// "mnuWandLoad" ("Load Wand Programs") opens the loader; "comportTest" the port test of the Metrologic
// receive screen's Tools menu ("Comport test").
void registerHandheldWindows(WindowRegistry& registry);

} // namespace kx::common
