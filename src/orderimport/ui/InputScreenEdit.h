#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

namespace kx
{
class Session;
}

namespace kx::orderimport
{

// "Order Input Screen Editing": the item number of each line of a screen, changed in place and
// stored as soon as the cell is left. Opens on "Screen 01"; O&K closes.
class InputScreenEdit : public QDialog
{
    Q_OBJECT
public:
    explicit InputScreenEdit(Session& session, QWidget* parent = nullptr);

    std::array<QRadioButton*, 10> Option1{};
    QLabel* Label1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;

    std::int32_t screen() const { return m_screen; }

private:
    void build();
    void Option1_Click(int index);
    void getTitle(std::int32_t screen);
    void fill();
    void cellChanged(QTableWidgetItem* cell);

    Session& m_session;
    std::int32_t m_screen = 1;
    bool m_filling = false;
};

} // namespace kx::orderimport
