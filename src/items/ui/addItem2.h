#pragma once

#include "items/quick_add.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx::items
{

// "Quick Item Add - Order Entry": an unknown UPC at the counter becomes an item. Opened with the order
// screen's entry as its UPC; answers the new item's number (nothing when nothing was added).
class addItem2 : public QDialog
{
    Q_OBJECT
public:
    static std::optional<std::int32_t> run(Session& session, QWidget* parent, const QString& upc);
    addItem2(Session& session, const QString& upc, QWidget* parent = nullptr);

    std::optional<std::int32_t> nassign;
    std::int32_t itemStart = 0;

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;

private:
    void addItem();
    void save();
    void retrieve();
    CounterEntry entry() const;

    Session& m_session;
    QuickAddLists m_lists;
};

} // namespace kx::items
