#include "common/ui/warningScreen.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace kx::common
{

warningScreen::warningScreen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("warningScreen"));
    setWindowTitle(QStringLiteral("WARNING"));

    auto* bar = new QMenuBar(this);
    mnuOptions = named(bar->addMenu(QStringLiteral("Options")), QStringLiteral("mnuOptions"));
    mnuAccept = named(mnuOptions->addAction(QStringLiteral("Accept Quantity")), QStringLiteral("mnuAccept"));
    mnuAccept->setShortcut(Qt::Key_F5);
    mnuCancel = named(mnuOptions->addAction(QStringLiteral("Cancel Quantity")), QStringLiteral("mnuCancel"));
    mnuCancel->setShortcut(Qt::Key_F7);
    addAction(mnuAccept);
    addAction(mnuCancel);

    Label1 = named(
        new QLabel(QStringLiteral("Quantity entered is greater than the maximum quantity allowed. "), this),
        QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setMargin(12);
    Label1->setMinimumSize(420, 160);
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 2);
    big.setBold(true);
    Label1->setFont(big);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(Label1);

    connect(mnuAccept, &QAction::triggered, this, [this] {
        m_override = true;
        accept();
    });
    connect(mnuCancel, &QAction::triggered, this, &warningScreen::reject);
}

void warningScreen::setHighlight(bool on)
{
    Label1->setAutoFillBackground(on);
    if (on) {
        QPalette p = Label1->palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
        Label1->setPalette(p);
    }
}

bool warningScreen::ask(Interaction& ui, const QString& text, bool highlight)
{
    warningScreen screen;
    screen.Label1->setText(text);
    screen.setHighlight(highlight);
    ui.exec(screen);
    return screen.warningOverride();
}

} // namespace kx::common
