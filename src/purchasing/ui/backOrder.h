#pragma once

#include "purchasing/po_posting.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace kx
{
class Interaction;
}

namespace kx::purchasing
{

// "Backorder Choices": which short lines of the PO being posted go onto a back-order PO. The choice
// starts from the vendor's policy.
class backOrder : public QDialog
{
    Q_OBJECT
public:
    // 1 back-order the lines marked for it, 2 every short line, 3 none; nothing when the user cancels
    // the posting (with Cancel or the window's close box).
    static std::optional<int> choose(Interaction& ui, const BackorderVendor& vendor,
                                     QWidget* parent = nullptr);

    explicit backOrder(const BackorderVendor& vendor, QWidget* parent = nullptr);
    std::optional<int> backorderStat() const { return m_choice; }

    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    std::optional<int> m_choice;
};

} // namespace kx::purchasing
