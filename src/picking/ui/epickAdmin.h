#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kx
{
class Session;
}

namespace kx::picking
{

// "ePick Administrator": the ePick folder's files by state with what their names tell, deleting a
// stuck order file, the devices' definition files and the picking history reports.
class epickAdmin : public QDialog
{
public:
    epickAdmin(Session& session, QWidget* parent = nullptr);

    void refreshList();
    void showDetails();
    void deleteSelected();
    void writeDefinitionFiles();
    void printReport();

    QRadioButton* Option[4] = {}; // "Pending", "In Progress", "Completed", "All Files"
    QListWidget* File1 = nullptr;
    QGroupBox* FrameFiles = nullptr;
    QGroupBox* FrameDetail = nullptr;
    QLabel* Detail[3] = {};
    QGroupBox* FrameReport = nullptr;
    QComboBox* ComboReport = nullptr;
    QLineEdit* StartDate = nullptr;
    QLineEdit* EndDate = nullptr;
    QComboBox* ComboUser = nullptr;
    QRadioButton* OptionDetail = nullptr;
    QRadioButton* OptionSummary = nullptr;
    QMenu* mnuTasks = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuUpdateFiles = nullptr;
    QAction* mnuReports = nullptr;

private:
    Session& m_session;
};

// "EPick - Process RTN File": the exceptions of a processed return, to read, edit and print.
class ePickExceptions : public QDialog
{
public:
    ePickExceptions(Session& session, const QString& report, QWidget* parent = nullptr);
    void printExceptions();

    QPlainTextEdit* Text1 = nullptr;

private:
    Session& m_session;
};

} // namespace kx::picking
