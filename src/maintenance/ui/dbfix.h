#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::maintenance
{

// "2012 Fix Database:  Kestrix.mdb to vezED.mdb": the table lists of the main database and of the
// patched copy vezED.mdb, the copy of every listed table's rows into it and, when every table came over
// whole, the copy taking the main database's place (the old one kept under a dated name).
class dbfix : public QDialog
{
    Q_OBJECT
public:
    explicit dbfix(Session& session, QWidget* parent = nullptr);

    QGroupBox* Frame2 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QGroupBox* Frame3 = nullptr;      // "Export tables to a new database"
    QCheckBox* Check1 = nullptr;      // "Clear data from vezED.mdb but do not export"
    QLabel* Label1 = nullptr;         // "Processing:"
    QGroupBox* Frame4 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QPushButton* Command3 = nullptr;  // "Close"
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* Command2 = nullptr;  // "Exit"
    QAction* mnuD = nullptr;
    QAction* mnuV = nullptr;
    QAction* mnuCD = nullptr;
    QAction* mnuCl = nullptr;
    QAction* mnuDebug = nullptr;
    QAction* mnuI = nullptr;

    // The moment of the renames (the kept database's name); the clock unless a test sets it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    int mainTableCount = 0;
    int mainFieldTotal = 0;
    int newTableCount = 0;
    int newFieldTotal = 0;

private:
    void checkFile();
    void createFromFile(int myFile);
    void copy();
    void rename();

    Session& m_session;
    QString m_newDbPath;
};

} // namespace kx::maintenance
