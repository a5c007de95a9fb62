#pragma once

#include "filings/florida/florida_codes.h"
#include "filings/florida/florida_lists.h"
#include "filings/florida/florida_run.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;

namespace kx
{
class Session;
namespace db
{
class Database;
}
} // namespace kx

namespace kx::filings
{

// "Special - State of Florida": the Florida tobacco sales report. The first tab takes the period, the
// tax code, the output folder and the file prefix and runs "Create File"; the second keeps the filer's
// identifiers; the third maps sales categories and price classes to the Florida product codes. Its
// menus tick the trouble-shooting copies, print the lists of the last run and open the combine of
// customers that share a licence. Without the Florida database only Exit and the menus work.
class frmSpecialReportsFL : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReportsFL(Session& session, QWidget* parent = nullptr);
    ~frmSpecialReportsFL() override;

    // The Florida database's full path, for the combine window.
    QString DBFILE_FL;

    // The folder the folder list has open.
    QString outputFolder() const;
    void setOutputFolder(const QString& folder);
    const FloridaOutcome& lastRun() const { return m_last; }

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo4 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QTreeView* Dir1 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label5 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QComboBox* Combo1 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command4 = nullptr;
    QGroupBox* Frame9 = nullptr;
    QListWidget* List2 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QListWidget* List3 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuDisp = nullptr;
    QAction* mnuRewrite = nullptr;
    QAction* mnu82 = nullptr;
    QMenu* mnuReports = nullptr;
    QAction* mnuCSum = nullptr;
    QAction* mnuCDet = nullptr;
    QAction* mnuCLsum = nullptr;
    QAction* mnuCLDet = nullptr;
    QMenu* mnuUtilities = nullptr;
    QAction* mnuCombine = nullptr;

private:
    void load();
    void refreshCode();
    void addMappings();
    void deleteMapping();
    void saveFiler();
    void createFile();
    void printList(FloridaList list, bool summary);
    int chosenCode() const;
    FloridaMapping mappingKind() const;

    Session& m_session;
    std::unique_ptr<db::Database> m_florida;
    QFileSystemModel* m_dirs = nullptr;
    FloridaOutcome m_last;
};

} // namespace kx::filings
