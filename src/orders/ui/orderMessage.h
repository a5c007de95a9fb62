#pragma once

#include <QDialog>
#include <QStringList>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::orders
{

// "Order Message or Customer PO": the order's message line, printed on the pick list and the invoice,
// with a list that puts a carrier's name into it.
struct OrderMessageInput {
    QString message;      // the header's Message
    QStringList carriers; // carrierNames
};

class orderMessage : public QDialog
{
    Q_OBJECT
public:
    // The message to store (trimmed) after OK; nullopt after Cancel.
    static std::optional<QString> ask(Interaction& ui, const OrderMessageInput& input);

    explicit orderMessage(const OrderMessageInput& input, QWidget* parent = nullptr);
    const std::optional<QString>& result() const { return m_result; }

    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carrierChosen(int index);
    std::optional<QString> m_result;
};

} // namespace kx::orders
