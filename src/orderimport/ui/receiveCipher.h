#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace kx
{
class Session;
} // namespace kx

namespace kx::orderimport
{

// "Confirm Order From .RMT File": picks one confirmation file of the confirmation folder, checks that
// it belongs to the order's customer, shows its totals and asks whether to use it. Its result is the
// accepted file (cipherConfirmFile with handheldDataReceived); nothing after "Cancel / Exit", "Exit"
// or the close box.
class receiveCipher : public QDialog
{
    Q_OBJECT
public:
    receiveCipher(Session& session, std::int32_t confirmationCustomer, QWidget* parent = nullptr);

    static std::optional<QString> choose(Session& session, QWidget* parent,
                                         std::int32_t confirmationCustomer);
    const std::optional<QString>& cipherConfirmFile() const { return m_accepted; }

    QLabel* Label1 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr;

private:
    void confirmProcess();

    Session& m_session;
    std::int32_t m_customer = 0;
    QString m_folder;
    std::optional<QString> m_accepted;
};

} // namespace kx::orderimport
