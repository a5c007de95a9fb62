#pragma once

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Salesmen / Vendor Promo $$ for: ": the item's promotional money. Without a row only "Add" works;
// with one the boxes and "Delete" do, and "Update / Exit" saves the boxes.
class InvPromoMoney : public QDialog
{
    Q_OBJECT
public:
    InvPromoMoney(Session& session, std::int32_t item, const QString& description, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr;
    QPushButton *cmdAddNew = nullptr, *cmdDelete = nullptr, *cmdOK = nullptr;

private:
    void showRow();
    void setHasRow(bool hasRow);
    void addNew();
    void deleteMoney();
    void updateAndExit();

    Session& m_session;
    std::int32_t m_item;
};

} // namespace kx::pricing
