#pragma once

#include "receivables/verification.h"
#include "session/session.h"

#include <QDialog>

class QAction;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::receivables
{

// "AR Verify": the receivable invoice items of a date range that lack their open or posted invoice,
// and the deletion of such an item while nothing depends on it. This workstation's findings only.
class AR_Verify : public QDialog
{
    Q_OBJECT
public:
    explicit AR_Verify(Session& session, QWidget* parent = nullptr);

    VerifyView view() const;
    void refresh();
    void deleteSelected();
    const std::vector<VerifiedItem>& shown() const { return m_items; }

    QMenuBar* menuBar = nullptr;
    QAction* mnuDelete = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    QString verifyPath() const;
    Session& m_session;
    std::vector<VerifiedItem> m_items;
};

} // namespace kx::receivables
