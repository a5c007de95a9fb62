#pragma once

#include "platform/serial/serial.h"
#include "session/session.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kx::common
{

// "ComPort Test": opens a port at a speed and says whether that worked. Nothing is sent. After a
// good test the port stays open until the next test or the window closes.
class comportTest : public QDialog
{
    Q_OBJECT
public:
    comportTest(Session& session, std::unique_ptr<serial::Port> port, QWidget* parent = nullptr);
    ~comportTest() override;

    QLineEdit* txtComport = nullptr;
    QComboBox* cboBaudRate = nullptr;
    QPushButton *Command2 = nullptr, *Command1 = nullptr;
    serial::Port& port() { return *m_port; }

private:
    void OpenCOM();

    Session& m_session;
    std::unique_ptr<serial::Port> m_port;
};

} // namespace kx::common
