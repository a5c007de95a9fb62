#include "common/ui/viewImage.h"

#include "common/summaries.h"
#include "common/ui/dialog_support.h"
#include "platform/interaction.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::common
{

namespace
{
// Large camera pictures are shown scaled down so the window fits a workstation's screen.
const QSize largestPicture(900, 650);
} // namespace

viewImage::viewImage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("viewImage"));
    setWindowTitle(QStringLiteral("View Image"));
    Frame1 = named(new QGroupBox(this), QStringLiteral("Frame1"));
    Image1 = named(new QLabel(Frame1), QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(200, 150);
    (new QVBoxLayout(Frame1))->addWidget(Image1);
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), QStringLiteral("Command1"));
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    connect(Command1, &QPushButton::clicked, this, &viewImage::accept);
}

void viewImage::setPicture(const QImage& picture)
{
    QPixmap pixmap = QPixmap::fromImage(picture);
    if (pixmap.width() > largestPicture.width() || pixmap.height() > largestPicture.height())
        pixmap = pixmap.scaled(largestPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(pixmap);
}

void viewImage::showModal(Interaction& ui, const QString& caption, const QString& picturePath,
                          const QString& root)
{
    const QImage picture = loadPicture(picturePath, root);
    viewImage dialog;
    dialog.setWindowTitle(caption);
    dialog.setPicture(picture);
    ui.exec(dialog);
}

} // namespace kx::common
