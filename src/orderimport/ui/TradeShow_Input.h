#pragma once

#include "db/db.h"
#include "session/session.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx::orderimport
{

// "Create Pre-Books from Trade Show Orders": one show's entries copied into this workstation's work
// table, a quantity typed per entry, and the quantities made pre-books of the customer looked up.
class TradeShow_Input : public QDialog
{
    Q_OBJECT
public:
    explicit TradeShow_Input(Session& session, QWidget* parent = nullptr);
    ~TradeShow_Input() override;

    void refresh();        // Command3_Click
    void findByNumber();   // mnuCN_Click
    void findByName();     // mnuCNM_Click
    void resetCustomer();  // cmdUnload_Click
    void processEntries(); // cmdUpdate_Click

    QComboBox *Combo1 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr, *cmdUnload = nullptr, *cmdUpdate = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label4 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check10 = nullptr;
    QLineEdit* Text2 = nullptr;
    QAction *mnuCN = nullptr, *mnuCNM = nullptr;

private:
    void setCustomer(long number, const QString& name);
    void quantityChanged(int row, int column);
    db::Database& work();

    Session& m_session;
    std::unique_ptr<db::Database> m_work;
    std::vector<db::Row> m_rows;
    std::optional<std::int32_t> m_customer;
    bool m_filling = false;
};

} // namespace kx::orderimport
