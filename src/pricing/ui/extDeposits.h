#pragma once

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Extended Deposit Amounts": the item's deposits by state and state tax code, listed in state
// order and added one at a time.
class extDeposits : public QDialog
{
    Q_OBJECT
public:
    extDeposits(Session& session, std::int32_t item, const QString& description, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;      // state abbreviation
    QComboBox* Combo4 = nullptr;     // state tax code; the code is the entry's item data
    QLineEdit* Text2 = nullptr;      // deposit amount
    QPushButton* Command4 = nullptr; // "ADD"
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr; // "Exit"

    void add();

private:
    void reload();

    Session& m_session;
    std::int32_t dItem;
};

} // namespace kx::pricing
