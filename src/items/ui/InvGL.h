#pragma once

#include "items/item_side_records.h"
#include "session/session.h"

#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kx::common
{
class WindowRegistry;
}

namespace kx::items
{

// What the QuickBooks account picker is opened with; it answers the chosen account's full name.
struct GlSelectInput {
    QString fromWhere;
};

// "Special GL Account(s) for: ": an item's own QuickBooks accounts and its special code.
class InvGL : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t itemNum = 0;
        QString ItemDesc;
        QString ItemSize;
        QString specialCode; // the item screen's special-code box
    };
    // The code to write back into the item screen's box; nothing leaves the box as it is.
    struct Result {
        std::optional<QString> specialCode;
    };
    InvGL(Session& session, Input input, const common::WindowRegistry* registry, QWidget* parent = nullptr);

    const Result& result() const { return m_result; }
    // Box 0 sales, 1 inventory, 2 cost of goods, 3 purchases.
    void GL_Selection(int box);

    QGroupBox* Frame1 = nullptr;
    QComboBox* cboSpecial = nullptr;
    std::array<QLineEdit*, 4> txtAccount{};
    std::array<QPushButton*, 4> cmdSet{};
    QPushButton *cmdAdd = nullptr, *cmdSave = nullptr, *cmdDelete = nullptr, *cmdExit = nullptr;

protected:
    void done(int result) override;

private:
    void refresh();
    void add();
    void save();
    void remove();
    ItemGlAccounts boxes() const;

    Session& m_session;
    Input m_input;
    const common::WindowRegistry* m_registry;
    Result m_result;
    bool m_hasRow = false;
};

} // namespace kx::items
