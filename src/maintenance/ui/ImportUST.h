#pragma once

#include "maintenance/import_layouts.h"

#include <QDate>
#include <QDialog>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QGroupBox;

namespace kx
{
class Session;
}

namespace kx::maintenance
{

// "Import Data From ASCII files": another system's sales or stock file from the import folder, the
// kind chosen in the list, checked with every problem listed before anything is written.
class ImportUST : public QDialog
{
    Q_OBJECT
public:
    explicit ImportUST(Session& session, QWidget* parent = nullptr);

    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;          // "&File"
    QAction* mnuFileExit = nullptr;    // "&Main Menu"
    QLabel* Label1 = nullptr;          // the explanation
    QLabel* Label4 = nullptr;          // "File to import:"
    QComboBox* Combo1 = nullptr;       // the layouts
    QLabel* Label6 = nullptr;          // "Week Ending Date:"
    QLineEdit* Text2 = nullptr;        // the week-ending date
    QPushButton* Command_Inv = nullptr;   // "&Process Data"
    QPushButton* Command_Track = nullptr; // "E&xit"
    QFrame* Frame3 = nullptr;          // the message list panel
    QPlainTextEdit* Text1 = nullptr;   // the message list
    QPushButton* Command1 = nullptr;   // "Print"
    QPushButton* Command2 = nullptr;   // "Reset"
    QFrame* Frame4 = nullptr;          // the progress panel
    QLabel* Label8 = nullptr;          // "Processing"
    QTableView* DBGrid1 = nullptr;     // a worksheet's rows, read-only, shown from its check on
    QGroupBox* statusFrame = nullptr;  // "Status Window" with "Processing ... "

    const QString& importPath() const { return m_importPath; }
    const QDate& processDate() const { return m_processDate; }
    const ImportMessages& messages() const { return m_messages; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void processData();
    void printList();
    void reset();
    void redraw();
    void showRows(const QStringList& columns, const std::vector<QVariantList>& rows);

    Session& m_session;
    QString m_importPath;
    QDate m_processDate;
    ImportMessages m_messages;
    QStandardItemModel* m_rows = nullptr;
    int m_drawn = 0; // lines of the list in Text1
    int m_generation = 0;
};

} // namespace kx::maintenance
