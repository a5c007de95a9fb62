#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::admin
{

// "Starting Item Number": the first number the item-addition windows offer for new items. The
// opener passes its current start and reads `chosen()` afterwards; Cancel leaves it empty.
class startNum : public QDialog
{
    Q_OBJECT
public:
    startNum(Interaction& ui, std::int32_t itemStart, QWidget* parent = nullptr);
    const std::optional<std::int32_t>& chosen() const { return m_chosen; }

    // "GRID" when the item-addition grid opened it; the opener keeps the answer either way.
    QString fromWhere;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void ok();

    Interaction& m_ui;
    std::optional<std::int32_t> m_chosen;
};

} // namespace kx::admin
