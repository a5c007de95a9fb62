/*
 * Asks for the go-ahead and runs the price update, showing each step in a label. run() hands
 * runPriceUpdate a status callback and the beforeStep hook, and closes the window only when it
 * reports success. openPriceUpdate() is the way in and opens nothing unless the update file is
 * there.
 */
#include "maintenance/ui/frmProgress.h"

#include "common/ui/dialog_support.h"
#include "maintenance/price_update.h"
#include "session/session.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::maintenance
{

frmProgress::frmProgress(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(priceUpdateTitle());
    Text1 = named(new QPlainTextEdit(priceUpdateQuestion(), this), "Text1");
    Text1->setReadOnly(true);
    Text1->setFixedHeight(60);
    Frame1 = named(new QGroupBox(QStringLiteral("Status"), this), "Frame1");
    Label1 = named(new QLabel(Frame1), "Label1");
    auto* status = new QVBoxLayout(Frame1);
    status->addWidget(Label1);
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    // A dialog makes its push buttons auto-default, so Enter could press one. Both are taken out
    // of that, and the import needs a deliberate press.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Text1);
    top->addWidget(Frame1);
    top->addLayout(common::buttonRow({Command1, Command2}));
    resize(460, 200);
    connect(Command1, &QPushButton::clicked, this, [this] { run(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void frmProgress::run()
{
    // Both buttons stay off during the import, so it cannot be started twice or left through
    // Cancel.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    const auto status = [this](const QString& text) {
        Label1->setText(text);
        // Drawn at once, because the import keeps the event loop from running.
        Label1->repaint();
    };
    const bool done = runPriceUpdate(m_session, status, beforeStep);
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    // On false the window stays open with its buttons back on, ready for another try.
    if (done) accept();
}

void openPriceUpdate(QWidget* parent, Session& session)
{
    if (!priceUpdateFileThere(session)) return;
    frmProgress window(session, parent);
    session.interaction().exec(window);
}

} // namespace kx::maintenance
