#pragma once

#include "items/quick_add.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Item Information - CHANGES ALLOWED": the purchase-order screen's correction of six master fields
// of one item. Captioned with the item number; answers what was stored (nothing after Cancel).
class itemInfo : public QDialog
{
    Q_OBJECT
public:
    static std::optional<ItemInfoEntry> run(Session& session, QWidget* parent, std::int32_t itemNumber);
    itemInfo(Session& session, std::int32_t itemNumber, QWidget* parent = nullptr);

    std::optional<ItemInfoEntry> stored;

    QLineEdit *txtDesc = nullptr, *txtCaseCount = nullptr, *txtPrice1 = nullptr, *txtBaseCost = nullptr,
              *txtNetCost = nullptr, *txtMfgCost = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void ok();
    ItemInfoEntry entry() const;

    Session& m_session;
    std::int32_t m_item;
};

} // namespace kx::items
