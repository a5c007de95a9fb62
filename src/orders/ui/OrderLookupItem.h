#pragma once

#include "orders/item_selection.h"
#include "session/session.h"

#include <QDialog>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kx::orders
{

// "Item Selection": the items a description search matched, with the highlighted item's stock, open
// quantities, retail, reference price and promotion. The chosen item's number is the answer; the
// opener runs the item lookup on it.
class OrderLookupItem : public QDialog
{
    Q_OBJECT
public:
    explicit OrderLookupItem(Session& session, QWidget* parent = nullptr);

    // Lists the items and shows the window modally: the item chosen, or nothing after Cancel.
    // pricingOption2 names the level of the reference price ("LP" and the level).
    std::optional<std::int32_t> choose(std::vector<SelectionItem> items, const QString& pricingOption2);

    // The window has been shown: from now on a highlighted row shows its item.
    void activate();
    // The highlighted item's details (a click or a key in the list).
    void showHighlighted();
    // OK, or a double-click: the highlighted item is the answer. Without a highlighted row nothing
    // is chosen and the window stays.
    void chooseHighlighted();

    QListWidget* DBList1 = nullptr;
    QLabel *Label5 = nullptr, *Label2 = nullptr, *Label1 = nullptr, *Label10 = nullptr, *Label11 = nullptr,
           *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label12 = nullptr, *Label14 = nullptr,
           *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label3 = nullptr,
           *Label19 = nullptr, *Label6 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

protected:
    OrderLookupItem(Session& session, QWidget* parent, const QString& name, const QString& caption);
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void setDetailVisible(bool on);

    Session& m_session;
    std::vector<SelectionItem> m_items;
    QString m_pricingOption2;
    bool m_activated = false;
    std::optional<std::int32_t> m_chosen;
};

// "Item Selection - QB Mode": the same window listing the number or alternate description with a
// description, as the search made them.
class OrderLookupItemQB : public OrderLookupItem
{
    Q_OBJECT
public:
    explicit OrderLookupItemQB(Session& session, QWidget* parent = nullptr);
};

} // namespace kx::orders
