#pragma once

#include "items/item_add.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Add New Item": offers free item numbers above a start number and creates the chosen item with its
// history row. The opener reads the typed result after it closes: `addFlag` (an item was created, or
// OK was pressed on an empty box) and `itemToShow` (the new item, or the existing item a taken number
// belongs to, which the item screen then stands on).
class ItemAdd : public QDialog
{
    Q_OBJECT
public:
    explicit ItemAdd(Session& session, QWidget* parent = nullptr);

    bool addFlag = false;
    std::optional<std::int32_t> itemToShow;

    QLineEdit* txtNum = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QComboBox* cboAddItem = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblAvail = nullptr;
    QLabel* lblNewItem = nullptr;
    QLabel* lblChoose = nullptr;

    void reject() override;

private:
    void populateCombo(std::int32_t popStart);
    void ok();
    void duplicate();

    Session& m_session;
};

} // namespace kx::items
