#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::orders
{

// "Line Item Detail": how the price of one order line breaks down (lineDetailLines).
class orderDisplayLine : public QDialog
{
    Q_OBJECT
public:
    static void showLines(Interaction& ui, const std::array<QString, 5>& lines);

    explicit orderDisplayLine(const std::array<QString, 5>& lines, QWidget* parent = nullptr);

    std::array<QLabel*, 5> Label1{};
    QPushButton* Command1 = nullptr;
};

} // namespace kx::orders
