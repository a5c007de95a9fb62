#pragma once

#include "reportengine/report.h"
#include "receivables/statement_request.h"
#include "receivables/statement_run.h"
#include "session/session.h"

#include <QDialog>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kx::receivables
{

// "Statement Selection": customer statements by statement code, salesperson, picked customers or for
// one customer, a chain account's statement, and the open-item and roll-back reports, as the
// receivables screen's entry asked. Statements print through their report definition or, when the
// statement type says so, as fixed-column text; the window closes after text statements.
class statemnt : public QDialog
{
    Q_OBJECT
public:
    statemnt(Session& session, const StatementRequest& request, QWidget* parent = nullptr);
    ~statemnt() override;

    // "O&K".
    void run();
    // "Customer Select", "Select All", "Clear All" and "Reset" of the selection list.
    void customerSelect();
    void selectAll(bool on);
    void resetList();
    report::ReportControl& CrystalReport1();
    // What the boxes say now.
    StatementChoices choices() const;
    bool customerListActive() const { return m_listActive; }

    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QFrame *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame6 = nullptr, *Frame7 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel *Label1 = nullptr, *Label7 = nullptr, *Label10 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void load();
    StatementSettings statementSettings() const;
    void printText(const StatementChoices& c);
    void printReport(const StatementChoices& c);
    void usePrinter(int index);

    Session& m_session;
    StatementRequest m_request;
    std::vector<SalespersonEntry> m_salespeople;
    bool m_listActive = false;
    std::unique_ptr<report::ReportControl> m_report;
};

} // namespace kx::receivables
