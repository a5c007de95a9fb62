#pragma once

#include "common/handheld/metrologic_link.h"
#include "common/ui/window_registry.h"
#include "platform/serial/serial.h"
#include "purchasing/ui/receive_screen.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kx::purchasing
{

// "Receive Data From Metrologic Handheld": one upload from the cradle, turned into the order, PO or
// count file ("ORDERS", "PO", "POVERIFY", "INVADJ"), or into a UPC update ("MAINUPC") or listing
// ("MAINUPCCONFIRM"). Its result is whether the opener may read the file it wrote. However it closes,
// the exchange stops and the port and the upload file are closed.
class receiveMetro : public QDialog
{
    Q_OBJECT
public:
    receiveMetro(Session& session, const QString& fromWhere, std::unique_ptr<serial::Port> port,
                 const common::WindowRegistry* registry = nullptr, QWidget* parent = nullptr,
                 common::CradleTimings timings = {});
    ~receiveMetro() override;
    bool received() const { return m_received; }

    // Shows the window modally; whether the file of the mode was written.
    static bool receive(Session& session, QWidget* parent, const QString& fromWhere,
                        const common::WindowRegistry* registry = nullptr);

    QGroupBox *Frame2 = nullptr, *Frame3 = nullptr, *Frame1 = nullptr, *Frame4 = nullptr, *Frame6 = nullptr,
              *Frame5 = nullptr;
    QPlainTextEdit* txtOut = nullptr;
    QPushButton *cmdStart = nullptr, *cmdCancel = nullptr, *Command2 = nullptr, *Command1 = nullptr,
                *cmdView = nullptr, *Command5 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QLineEdit *txtComPort = nullptr, *Text1 = nullptr;
    QComboBox *cboBaudRate = nullptr, *Combo1 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QAction *mnuExit = nullptr, *mnuView = nullptr, *mnuTest = nullptr, *mnuRewrite = nullptr,
            *mnuVIE = nullptr, *mnuDebug = nullptr;

public slots:
    void reject() override;

private:
    common::RewriteSettings rewriteSettings() const;
    void showSkippedLines(const common::RewriteSettings& s);
    void start();
    void uploadComplete();
    void processData();
    void lookup();
    void print();
    void rewrite();
    void upcRun(const std::function<void()>& body);
    void exitWindow();

    Session& m_session;
    ReceiveScreen m_screen;
    QString m_fromWhere;
    const common::WindowRegistry* m_registry;
    std::unique_ptr<serial::Port> m_port;
    common::MetrologicReceive m_receive;
    QString m_outputFolder;
    bool m_detValidation = false;
    bool m_received = false;
};

} // namespace kx::purchasing
