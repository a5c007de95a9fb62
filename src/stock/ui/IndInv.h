#pragma once

#include "session/session.h"
#include "stock/individual_entry.h"

#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::stock
{

// "Inventory: Individual Entries": one item at a time, found by number, UPC, case UPC or description,
// shown with its stock and what open orders hold of it; the quantity entered is added to its stock at
// once, or its stock is set to zero.
class IndInv : public QDialog
{
    Q_OBJECT
public:
    IndInv(Session& session, const EntryOptions& options, QWidget* parent = nullptr);

    // The item shown; nothing in item entry.
    std::optional<std::int32_t> shownItem() const
    {
        return m_item ? std::optional(m_item->number) : std::nullopt;
    }

    // Heading and item entry
    QLabel *lblHeading = nullptr, *lblDate = nullptr, *lblUnit = nullptr;
    QFrame* fraEntry = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton *cmdOK = nullptr, *cmdReset = nullptr, *cmdExit = nullptr;
    // Item display
    QFrame* fraItem = nullptr;
    QLabel *lblDescription = nullptr, *lblItem = nullptr, *lblSize = nullptr, *lblUpc = nullptr,
           *lblRetail = nullptr, *lblPromotion = nullptr, *lblPack = nullptr, *lblCaseCount = nullptr,
           *lblVendorItem = nullptr, *lblNetCost = nullptr, *lblQtyCaption = nullptr, *lblQty = nullptr,
           *lblPending = nullptr, *lblAvailable = nullptr, *lblUnitsCaption = nullptr, *lblUnits = nullptr,
           *lblBrokenPending = nullptr, *lblBrokenAvailable = nullptr;
    // Entry
    QFrame* fraQty = nullptr;
    QLineEdit *txtQuantity = nullptr, *txtBroken = nullptr;
    QLabel *lblQuantity = nullptr, *lblBroken = nullptr, *lblEsc = nullptr;
    QPushButton* cmdUpdate = nullptr;
    // Menus
    QAction *mnuExit = nullptr, *mnuFull = nullptr, *mnuBrokenUnits = nullptr, *mnuZero = nullptr,
            *mnuAllowUpdate = nullptr;

    bool alphaItem = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void lookUp();
    void showItem(std::int32_t number);
    void getItem();
    void resetItem();
    void update();
    void zero();
    void chooseUnit(bool broken);
    EntryMode mode() const;

    Session& m_session;
    EntryOptions m_options;
    std::optional<EntryItem> m_item;
};

} // namespace kx::stock
