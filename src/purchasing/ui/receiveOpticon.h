#pragma once

#include "common/handheld/opticon_files.h"
#include "common/handheld/opticon_link.h"
#include "common/ui/window_registry.h"
#include "purchasing/ui/receive_screen.h"

#include <QDialog>

namespace kx::purchasing
{

// "Receive Data From Handheld - OPTICON": the terminal's upload (or the DATA.txt its own software left)
// turned into the order file ("ORDERS", "ORDERSCONFIRM") or the PO file ("PO", "POCONFIRM"). Its
// result is whether that file was written now. However it closes, the terminal's run is stopped.
class receiveOpticon : public QDialog
{
    Q_OBJECT
public:
    receiveOpticon(Session& session, const common::OpticonReceiveInput& input,
                   common::OpticonTerminal& terminal, const common::WindowRegistry* registry = nullptr,
                   QWidget* parent = nullptr);
    ~receiveOpticon() override;
    bool received() const { return m_received; }

    static bool receive(Session& session, QWidget* parent, const common::OpticonReceiveInput& input,
                        const common::WindowRegistry* registry = nullptr);

    QGroupBox *Frame2 = nullptr, *Frame1 = nullptr, *Frame4 = nullptr, *Frame6 = nullptr, *Frame5 = nullptr;
    QPlainTextEdit* txtOut = nullptr;
    QPushButton *cmdStart = nullptr, *cmdCancel = nullptr, *Command1 = nullptr, *Command5 = nullptr,
                *Command3 = nullptr, *Command4 = nullptr, *cmdPrintWarnings = nullptr;
    QLineEdit *txtComPort = nullptr, *Text1 = nullptr;
    QComboBox *cboBaudRate = nullptr, *Combo1 = nullptr, *Combo2 = nullptr;
    QLabel* Label4 = nullptr;
    QAction *mnuExit = nullptr, *mnuView = nullptr, *mnuViewRecords = nullptr, *mnuProcessInput = nullptr;

    void done(int result) override;

private:
    void initializeOpticon();
    void processUploadedFile();
    void processData();
    void lookup();
    void viewInputRecords();
    void processInputFile();
    bool uploadFileThere();
    void saveSettings();

    Session& m_session;
    common::OpticonReceiveInput m_input;
    const common::WindowRegistry* m_registry;
    common::OpticonLink m_link;
    ReceiveScreen m_screen;
    QString m_outputFolder;
    QString m_defaultComPort = QStringLiteral("1");
    bool m_received = false;
};

} // namespace kx::purchasing
