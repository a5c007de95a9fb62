#pragma once

#include "platform/ftp.h"
#include "purchasing/po_vendor_files.h"
#include "session/session.h"

#include <QDate>
#include <QDialog>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kx::purchasing
{

class PoFtpSend;

struct PoSendInput {
    std::int32_t order = 0;
    std::int32_t vendor = 0;
    QString vendorCaption; // the vendor's description, " : " and its number
};

// "Purchase Order - FTP to Vendor": writes the PO on the PO screen as a file in its vendor's layout or
// the generic one and uploads the vendor layout file to the vendor's FTP server. The password is opened
// only to log in; it is never shown or logged. Exit ends a running conversation unsent.
class ftpFormSend : public QDialog
{
    Q_OBJECT
public:
    // `client` null: the libcurl client with the `ftpTimeoutSeconds` setting.
    ftpFormSend(Session& session, const PoSendInput& input, std::unique_ptr<ftp::FtpClient> client = {},
                QWidget* parent = nullptr);
    ~ftpFormSend() override;

    // The window over the PO screen; the requested delivery date once an upload has completed (the PO
    // screen then marks the order sent), else nothing.
    static std::optional<QDate> send(Session& session, const PoSendInput& input, QWidget* parent,
                                     std::unique_ptr<ftp::FtpClient> client = {});
    const std::optional<QDate>& uploaded() const { return m_uploaded; }

    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text3 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command1 = nullptr;
    QAction* mnuVM = nullptr;

protected:
    void reject() override;

private:
    void load();
    void Command4_Click();
    bool createPOFile(const QDate& requested);
    void createPOFileKX();
    void finishUpload(bool uploaded);

    Session& m_session;
    PoSendInput m_input;
    std::unique_ptr<ftp::FtpClient> m_client;
    std::unique_ptr<PoFtpSend> m_send;
    std::optional<PoFileVendor> m_vendor;
    int m_poFormat = 0;
    bool m_ftpEnabled = true;
    QString m_ftpRemoteFolder;
    QString m_localPath;
    QString m_currentFileName;
    QDate m_requested;
    std::optional<QDate> m_uploaded;
};

} // namespace kx::purchasing
