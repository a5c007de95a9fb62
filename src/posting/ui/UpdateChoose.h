#pragma once

#include "common/ui/window_registry.h"
#include "posting/daily_update.h"

#include <QDialog>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace kx::posting
{

// "Daily Update": holds sole use of the database and the in-progress marker from load to close, and
// runs the posting on OK. A window that could not have the database to itself only closes.
class UpdateChoose : public QDialog
{
    Q_OBJECT
public:
    explicit UpdateChoose(Session& session, QWidget* parent = nullptr,
                          PostingStages stages = PostingStages::standard(),
                          PostingPhases phases = PostingPhases::standard());
    ~UpdateChoose() override;

    QLabel* Label1 = nullptr;        // "Invoice Cutoff Date:"
    QLineEdit* Text3 = nullptr;      // the cut-off date
    QPushButton* Command3 = nullptr; // "Change &Date"
    QPushButton* Command1 = nullptr; // "O&K"
    QPushButton* Command2 = nullptr; // "&Cancel", "EXIT" after a run
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;    // "*** VALIDATION ONLY ***"
    QGroupBox* Frame1 = nullptr; // "Status Window"
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QGroupBox* Frame3 = nullptr; // the discrepancy list
    QListWidget* List1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command4 = nullptr;
    QGroupBox* Frame4 = nullptr; // the confirmation list
    QListWidget* List2 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QCheckBox* Check2 = nullptr; // receiving log, hidden and checked
    QMenu* mnuOptions = nullptr;
    QAction* mnuV = nullptr;
    QAction* mnuPlog = nullptr;
    QAction* mnuConfirmI = nullptr;
    QAction* mnuConfirmA = nullptr;
    QAction* mnuListC = nullptr;
    // The PO receipt log against stock; nothing else starts it.
    QAction* mnuValidateReceipts = nullptr;

    bool holdsDatabase() const { return m_update != nullptr; }
    void validateInventoryReceipts();
    bool noProblems() const { return m_noProblems; }

private:
    void runUpdate();
    void showConfirmations(const QString& caption, const QStringList& lines);
    void copyList(QListWidget* list);
    void printList(QListWidget* list, const QString& name);

    Session& m_session;
    std::unique_ptr<DailyUpdate> m_update;
    bool m_noProblems = true;
};

void registerUpdateChoose(common::WindowRegistry& registry);
// The same window with the caller's phases (the program's top layer puts in the purchase-order stage).
void registerUpdateChoose(common::WindowRegistry& registry, PostingPhases phases);

} // namespace kx::posting
