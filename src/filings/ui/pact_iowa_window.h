#pragma once

#include "filings/pact/iowa_pact.h"
#include "filings/ui/pact_window_parts.h"

#include <QDialog>
#include <optional>

class QFileSystemModel;
class QRadioButton;
class QTreeView;

namespace kx
{
class Session;
}

namespace kx::filings
{

// The Iowa PACT filing: a month or quarter (or typed dates), a return and "Create File" write the
// detail and header files; the warnings of a run are listed at its end, ready to print.
class frmSpecialReports_PACT_IA : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpecialReports_PACT_IA(Session& session, QWidget* parent = nullptr);

    const pact::IowaRunState& state() const { return m_state; }
    const pact::IowaOutcome& lastRun() const { return m_last; }
    // The folder the folder list shows.
    QString chosenFolder() const;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* Combo7 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* Combo1 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QLabel* Label11 = nullptr;
    QComboBox* Combo4 = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QTreeView* Dir1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Label15 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command2 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuEdit = nullptr;

private:
    void periodChosen(int entry);
    void yearLeft();
    void run();

    Session& m_session;
    pact::IowaRunState m_state;
    pact::IowaOutcome m_last;
    common::CodeList m_taxCodes;
    QFileSystemModel* m_folders = nullptr;
    std::optional<pact::StatusLabel> m_status;
};

} // namespace kx::filings
