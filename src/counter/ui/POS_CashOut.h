#pragma once

#include "counter/register_closeout.h"

#include <QDialog>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kx::counter
{

// The register close-out: one day's counter tender and logged payments totalled by lane and user,
// checked against the drawer and the count, printed, and purged when old.
class POS_CashOut : public QDialog
{
    Q_OBJECT
public:
    POS_CashOut(Session& session, QWidget* parent = nullptr);
    ~POS_CashOut() override;

    // The ID of the last process run; empty until the first.
    QString closeoutID() const { return m_run ? m_run->id : QString(); }
    CloseoutTotalsModel* totals() const { return m_model.get(); }

    QGroupBox* Frame3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QPushButton* Command1 = nullptr; // "Process"
    QPushButton* Command2 = nullptr; // "Print"
    QRadioButton* Option1 = nullptr; // "Detail"
    QRadioButton* Option2 = nullptr; // "Summary"
    QGroupBox* Frame2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuDetail = nullptr;
    QAction* mnuPurge = nullptr;

private:
    void resetCloseout();
    void enableAll();
    void process();
    void showDetail();
    void print();
    void purge();

    Session& m_session;
    std::unique_ptr<db::Database> m_closeout;
    std::unique_ptr<CloseoutTotalsModel> m_model;
    std::optional<CloseoutRun> m_run;
};

} // namespace kx::counter
