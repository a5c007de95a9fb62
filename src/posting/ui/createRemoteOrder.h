#pragma once

#include "posting/remote_order_remake.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kx
{
class Session;
namespace common
{
class WindowRegistry;
}
} // namespace kx

namespace kx::posting
{

// "Create Remote Order File From Updated Invoice": writes a posted invoice's lines, or an open order's,
// as a remote order file in the data folder, which the remote order import can make a new order of.
class createRemoteOrder : public QDialog
{
    Q_OBJECT
public:
    createRemoteOrder(Session& session, QWidget* parent = nullptr);

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
    QComboBox* Combo1 = nullptr; // "Quantity Ordered" / "Quantity Shipped"
    QComboBox* Combo2 = nullptr; // the source: "Updated Invoice" / "Open Order"
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

    RemakeRequest request() const;

private:
    void create();
    Session& m_session;
};

// The support tool's window, opened by its name.
void registerCreateRemoteOrder(common::WindowRegistry& registry);

} // namespace kx::posting
