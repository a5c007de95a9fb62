#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::maintenance
{

enum class FileTool;

// "Compact Database" and "Repair Database": the backup choice (ticked; free to untick only when the
// support password opened the window), the status text, and the run.
class FileToolWindow : public QDialog
{
    Q_OBJECT
public:
    QPushButton* Command1 = nullptr; // "Compact" / "Repair"
    QPushButton* Command2 = nullptr; // "Exit"
    QCheckBox* Check1 = nullptr;     // "Create Backup Copy Before Proceeding"
    QLabel* Label1 = nullptr;        // status
    // For tests: runs just before the compacted copy takes the database's place.
    std::function<void()> beforeSwap;

protected:
    FileToolWindow(Session& session, FileTool tool, bool backupChoice, QWidget* parent);

private:
    void run();
    Session& m_session;
    FileTool m_tool;
};

class compactDb : public FileToolWindow
{
    Q_OBJECT
public:
    explicit compactDb(Session& session, QWidget* parent = nullptr, bool backupChoice = false);
};

class repairDb : public FileToolWindow
{
    Q_OBJECT
public:
    explicit repairDb(Session& session, QWidget* parent = nullptr, bool backupChoice = false);
};

// "Database Utilities": compaction of any file into another, and one statement typed or loaded from a
// query file of the data folder.
class xzHcet_CM : public QDialog
{
    Q_OBJECT
public:
    explicit xzHcet_CM(Session& session, QWidget* parent = nullptr);
    QLineEdit* Text2 = nullptr;      // source
    QLineEdit* Text3 = nullptr;      // destination
    QPushButton* Command2 = nullptr; // "&Compact Database"
    QListWidget* File1 = nullptr;
    QPushButton* Command1 = nullptr; // "Load Query"
    QPlainTextEdit* Text4 = nullptr;
    QPushButton* Command3 = nullptr; // "Execute &Query"
    QPushButton* Command4 = nullptr; // "E&xit"

private:
    void loadQuery();
    Session& m_session;
};

// "Clear Locked Receivables ": deletes the receivable lock rows left behind.
class clearLocks : public QDialog
{
    Q_OBJECT
public:
    explicit clearLocks(Session& session, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr; // "Process"
    QPushButton* Command2 = nullptr; // "Exit"

private:
    Session& m_session;
};

} // namespace kx::maintenance
