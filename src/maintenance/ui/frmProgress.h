#pragma once

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::maintenance
{

// "Price Update": the import of the price update file. O&K asks once more and runs it, the status line
// showing each step; the window closes when the import is done.
class frmProgress : public QDialog
{
    Q_OBJECT
public:
    explicit frmProgress(Session& session, QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr; // the question
    QGroupBox* Frame1 = nullptr;     // "Status"
    QLabel* Label1 = nullptr;        // the step running
    QPushButton* Command1 = nullptr; // "O&K"
    QPushButton* Command2 = nullptr; // "&Cancel"

    // A seam for tests: called before each step of the import (4 to 11) and before its commit (12).
    std::function<void(int step)> beforeStep;

private:
    void run();

    Session& m_session;
};

// "Update Prices From File": the window, when the file is there.
void openPriceUpdate(QWidget* parent, Session& session);

} // namespace kx::maintenance
