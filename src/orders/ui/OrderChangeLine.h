#pragma once

#include "orders/line/line_change.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::orders
{

// "Order Entry:  Change Line": shows one stored line as the order screen prepared it and answers
// the changes O&K accepted; Cancel and the close box answer nothing. It writes no row itself.
class OrderChangeLine : public QDialog
{
    Q_OBJECT
public:
    OrderChangeLine(Interaction& ui, const ChangeLineInput& input, QWidget* parent = nullptr);

    // Shows the dialog modally through the Interaction.
    static std::optional<LineChanges> ask(Interaction& ui, const ChangeLineInput& input,
                                          QWidget* parent = nullptr);
    const std::optional<LineChanges>& changes() const { return m_changes; }

    // Text1(0) item number, (1) size, (2) description, (3) price, (4) cost, (5) quantity ordered,
    // (6) quantity shipped, (7) reference price, (8) retail, (9) pack, (10) net cost.
    std::array<QLineEdit*, 11> Text1{};
    std::array<QLabel*, 11> Label1{};
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
           *Label7 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QComboBox* Combo1 = nullptr; // item code
    QComboBox* Combo2 = nullptr; // promotion number, shown as "N/A" and closed
    QCheckBox* Check1 = nullptr;
    QLineEdit* Text3 = nullptr; // message
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void fill();
    void ok();
    ChangeLineEntries entries() const;

    Interaction& m_ui;
    ChangeLineInput m_in;
    std::optional<LineChanges> m_changes;
};

} // namespace kx::orders
