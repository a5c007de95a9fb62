#pragma once

#include "items/item_renumbering.h"
#include "session/session.h"

#include <QDialog>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kx::items
{

// "Item Number Reassignment": gives an item a new number in every table that carries item numbers,
// holding the main database alone from opening to closing.
class numReassign : public QDialog
{
    Q_OBJECT
public:
    explicit numReassign(Session& session, QWidget* parent = nullptr);
    ~numReassign() override;

    void refresh();
    void reassign();
    void resetAll();

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;

private:
    void invalidEntry(QLineEdit* box);

    Session& m_session;
    std::unique_ptr<ItemRenumbering> m_run; // the sole use, while the window is open
    RenumberedItem m_item;                  // found by the last Refresh
};

} // namespace kx::items
