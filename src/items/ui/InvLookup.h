#pragma once

#include "items/item_pickers.h"
#include "session/session.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace kx::items
{

// "Inventory Lookup": the item screen's alpha list. The screen follows the list as the user browses,
// through `showItem`; the item chosen last is left in `lookupItemNumber`.
class InvLookup : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t shownItem = 0;                 // the item on the item screen
        std::function<void(std::int32_t)> showItem; // moves the item screen
    };
    // Lists the items of `alphaPattern` (every item under lookup mode 0). Nothing when the pattern
    // matches no item (after the "No records" box); otherwise the item selected at closing.
    static std::optional<std::int32_t> run(Session& session, QWidget* parent, Input input);

    InvLookup(Session& session, Input input, QWidget* parent = nullptr);
    bool hasRows() const;
    std::optional<std::int32_t> selectedItem() const;

    QListWidget* DBList1 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void activate();
    void follow();
    void selectItem(std::int32_t number);

    Session& m_session;
    Input m_input;
    std::vector<ItemEntry> m_items;
};

} // namespace kx::items
