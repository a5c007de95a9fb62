#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::pricing
{

// "Expanded Pricing for: ": the item's price levels 10 to 19. Without a row only "Add" and "Return"
// work; with one the prices are edited and the row can be deleted.
class InvExpand : public QDialog
{
    Q_OBJECT
public:
    InvExpand(Session& session, std::int32_t item, const QString& description, QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLineEdit*, 10> Text1{};
    QPushButton* cmdAddNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void reload();
    void addNew();
    void deleteRow();
    void priceLeft(int index);

    Session& m_session;
    std::int32_t m_item;
};

} // namespace kx::pricing
