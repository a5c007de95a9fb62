#include "maintenance/ui/Clear.h"

#include "common/ui/dialog_support.h"
#include "common/ui/window_registry.h"
#include "maintenance/server_copy.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::maintenance
{

Clear::Clear(Session& session, const common::WindowRegistry* registry, QWidget* parent)
    : QDialog(parent), m_session(session), m_registry(registry)
{
    setObjectName(QStringLiteral("Clear"));
    setWindowTitle(QStringLiteral("Clearing/Update Programs"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuFileMenu = file->addAction(QStringLiteral("&Main Menu"));
    mnuFileMenu->setObjectName(QStringLiteral("mnuFileMenu"));
    outer->setMenuBar(bar);

    Frame1 = named(new QGroupBox(QStringLiteral("Update and Clearing Programs"), this), "Frame1");
    auto* buttons = new QVBoxLayout(Frame1);
    auto button = [&](const char* name, const char* caption) {
        auto* b = named(new QPushButton(QString::fromLatin1(caption), Frame1), name);
        buttons->addWidget(b);
        return b;
    };
    Command2 = button("Command2", "&Daily Update");
    Command3 = button("Command3", "&Week-End Update");
    // "&Main Menu" keeps Alt+M: the key that leaves never starts a clearing.
    Command4 = button("Command4", "M&onth-End Update");
    Command5 = button("Command5", "&Year-End Update");
    Command6 = button("Command6", "&Quarterly Update");
    Command1 = button("Command1", "&Main Menu");
    outer->addWidget(Frame1);
    Label1 = named(
        new QLabel(QStringLiteral("Don't Forget ... It is always wise to do a backup before running any "
                                  "of these programs."),
                   this),
        "Label1");
    Label1->setWordWrap(true);
    outer->addWidget(Label1);
    Label2 = named(new QLabel(QStringLiteral("FILE COPY IN PROGRESS ... PLEASE WAIT"), this), "Label2");
    Label2->hide();
    outer->addWidget(Label2);

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuFileMenu, &QAction::triggered, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, [this] { dailyUpdate(); });
    const struct {
        QPushButton* button;
        const char* window;
    } runs[] = {{Command3, "wkclear"}, {Command4, "moclear"}, {Command5, "yrclear"}, {Command6, "qtclear"}};
    for (const auto& r : runs)
        connect(r.button, &QPushButton::clicked, this,
                [this, window = QString::fromLatin1(r.window)] { openRegistered(window); });
}

void Clear::disableAll()
{
    for (QPushButton* b : {Command2, Command3, Command4, Command5, Command6})
        b->setEnabled(false);
}

void Clear::enableAll()
{
    for (QPushButton* b : {Command2, Command3, Command4, Command5, Command6})
        b->setEnabled(true);
}

void Clear::dailyUpdate()
{
    Interaction& ui = m_session.interaction();
    const QString folder = m_session.settings.altServerPath;
    const QString title = QStringLiteral("Copy to Alt Server");
    // A database on a server is no file to copy; the server's own backup keeps it. Without an
    // alternate server there is nothing to ask.
    const bool copyOffered = serverCopyPossible(m_session) && !folder.isEmpty();
    const std::optional<QString> refusal = copyOffered ? serverCopyRefusal(folder) : std::nullopt;
    // A folder that cannot take the copy is told before the run: the user may still want the copy
    // first, or may need the day's posting more than the copy.
    if (refusal &&
        ui.message(*refusal + QStringLiteral(" Continue to the daily update without a copy ?"), title,
                   Buttons::YesNo) != Answer::Yes)
        return;
    if (copyOffered && !refusal &&
        ui.message(QStringLiteral("Copy file to alternate server (") + folder +
                       QStringLiteral(") before proceeding ?"),
                   title, Buttons::YesNo) == Answer::Yes)
        trapErrors(m_session.interaction(), [this] {
            backupFile(m_session, [this](bool copying) {
                Label2->setVisible(copying);
                if (copying) {
                    Label2->repaint();
                    disableAll();
                } else {
                    enableAll();
                }
            });
        });
    enableAll();
    Label2->hide();
    openRegistered(QStringLiteral("UpdateChoose"));
}

void Clear::openRegistered(const QString& window)
{
    const auto handler = m_registry ? m_registry->handler(window) : nullptr;
    if (!handler) return;
    trapErrors(m_session.interaction(), [&] { handler(this, m_session); });
}

} // namespace kx::maintenance
