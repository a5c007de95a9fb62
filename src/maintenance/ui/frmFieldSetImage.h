#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::maintenance
{

// "Set Inventory 'Image Flag'": the picture folder's ".jpg" files, and "O&K" to bring every item's
// Image flag in line with them. Opening only checks that the folder is there; the update holds the
// item table alone while it runs.
class frmFieldSetImage : public QDialog
{
    Q_OBJECT
public:
    explicit frmFieldSetImage(Session& session, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QListWidget* File1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command1 = nullptr; // "O&K"
    QPushButton* Command3 = nullptr; // "Exit"

private:
    void refreshFiles();
    void update();
    Session& m_session;
};

} // namespace kx::maintenance
