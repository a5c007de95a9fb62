#pragma once

#include "items/item_screen.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Inventory Override": a new average cost for the item on the item screen, confirmed against the old
// one. It answers the new value and the log row's values; the item screen saves both with the item.
class frmInventoryOverride : public QDialog
{
    Q_OBJECT
public:
    static std::optional<AvgCostOverrideResult> run(QWidget* parent, Session& session,
                                                    const AvgCostOverrideInput& input);

    frmInventoryOverride(Session& session, const AvgCostOverrideInput& input, QWidget* parent = nullptr);
    const std::optional<AvgCostOverrideResult>& result() const { return m_result; }

    QLabel* Label1 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void update();

    Session& m_session;
    AvgCostOverrideInput m_input;
    std::optional<AvgCostOverrideResult> m_result;
};

} // namespace kx::items
