#pragma once

#include "orderimport/remote_intake.h"

#include <QDialog>
#include <optional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace kx
{
class Session;
}

namespace kx::orderimport
{

// What the opener sets before the intake is shown.
struct ProcessRemoteInput {
    RemoteMode mode = RemoteMode::Plain;
    QString folderShown; // Label1: the folder being processed
};

// "Remote Order Entry: HOST": lists the inputs of its mode, converts them on OK and answers the order
// screen whether to go on with the import. Cancel and the close box answer nothing.
class processRemote : public QDialog
{
    Q_OBJECT
public:
    processRemote(Session& session, const ProcessRemoteInput& input, QWidget* parent = nullptr);

    static std::optional<RemoteIntakeResult> ask(Session& session, const ProcessRemoteInput& input,
                                                 QWidget* parent = nullptr);
    const std::optional<RemoteIntakeResult>& result() const { return m_result; }
    // Tells what start-up found (no files, a missing folder) as the dialog opens.
    void activate();

    QLabel* Label1 = nullptr;
    QListWidget* File1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QFrame* Frame2 = nullptr;
    QTextEdit* Text1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QAction *mnuPick = nullptr, *mnuIgnore = nullptr;

private:
    void build();
    void fillList();
    void ok();

    Session& m_session;
    ProcessRemoteInput m_in;
    RemoteListing m_listing;
    QString m_startProblem;
    std::optional<RemoteIntakeResult> m_result;
};

// "Select Remote Orders Type": Telxon export (selected at start) or the remote order files that came
// by FTP. Closed without OK it answers the Telxon export.
class processRemotePrompt : public QDialog
{
    Q_OBJECT
public:
    explicit processRemotePrompt(QWidget* parent = nullptr);
    static RemoteOrdersType ask(Session& session, QWidget* parent = nullptr);

    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    RemoteOrdersType m_choice = RemoteOrdersType::TelxonExport;
};

} // namespace kx::orderimport
