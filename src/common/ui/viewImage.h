#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::common
{

// Shows an item's picture.
class viewImage : public QDialog
{
    Q_OBJECT
public:
    // Loads the picture file and shows it under the caption. A file that is missing or no picture
    // fails (kx::Error 53 or 481) before anything is shown, for the opener to report.
    static void showModal(Interaction& ui, const QString& caption, const QString& picturePath,
                          const QString& root);

    explicit viewImage(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);

    QGroupBox* Frame1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace kx::common
