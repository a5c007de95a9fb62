#pragma once

#include "orders/header_changes.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::orders
{

// "Order Header Changes": the route, stop, bundles, salesperson, reference, picker, parcel reference,
// order type and charges of the open order. O&K answers the changes (after its four number checks);
// Cancel and the close box answer nothing. The screen applies and saves them.
class orderTruckStop : public QDialog
{
    Q_OBJECT
public:
    orderTruckStop(Interaction& ui, const HeaderChangesInput& input, QWidget* parent = nullptr);

    static std::optional<HeaderChanges> ask(Interaction& ui, const HeaderChangesInput& input,
                                            QWidget* parent = nullptr);
    const std::optional<HeaderChanges>& changes() const { return m_changes; }

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* Label4 = nullptr; // the recalculation note
    std::array<QLabel*, 9> Label1{};
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fill();
    void ok();

    Interaction& m_ui;
    HeaderChangesInput m_in;
    std::optional<HeaderChanges> m_changes;
};

} // namespace kx::orders
