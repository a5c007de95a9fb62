#pragma once

#include "einvoice/einvoice_files.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kx
{
class Session;
}
namespace kx::ftp
{
class FtpClient;
}

namespace kx::einvoice
{

class EInvoiceSend;

// "Copy / Purge eInvoices": the ".XEI" files of the e-invoice folder and its partner folders, their
// details, the copy to a medium with the purge after it, the send by FTP (or into the copy folder)
// and the way back from "SENT".
class eInvoices : public QDialog
{
    Q_OBJECT
public:
    // Without a client the window makes the libcurl one.
    eInvoices(Session& session, QWidget* parent = nullptr, std::unique_ptr<ftp::FtpClient> client = nullptr);
    ~eInvoices() override;

    // The folder shown: the list and the partner's FTP settings follow it.
    void setPath(const QString& folder);
    QString path() const { return m_folder; }
    void loadList();

    QListWidget* Dir1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command4 = nullptr; // "Send Selected File(s)"
    QPushButton* Command2 = nullptr; // "Copy selected file(s)"
    QComboBox* Drive1 = nullptr;
    QPushButton* Command1 = nullptr; // "Exit"
    QGroupBox* Frame7 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QAction* mnuAll = nullptr;
    QAction* mnuClear = nullptr;
    QAction* mnuRestore = nullptr;
    QAction* mnuVM = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillFolders();
    void makeCurrent(int row);
    void copyFiles();
    void restore();
    void send();
    void sendFinished(bool ok);
    QStringList selectedNames() const;
    void setSendButtons(bool enabled);
    // The e-invoice folder every folder shown lies in: each is walked from it, no link out followed.
    QString eInvoiceRoot() const;

    Session& m_session;
    std::unique_ptr<ftp::FtpClient> m_client;
    EInvoiceSend* m_send = nullptr;
    QString m_folder;
    std::vector<EInvoiceFileEntry> m_entries; // what the hidden file list held
    std::vector<CopyTarget> m_targets;
    QString m_selectedFileName;
    QString m_lastGroupFolder;
    QString m_remoteFolder;
    bool m_sendable = false;
};

} // namespace kx::einvoice
