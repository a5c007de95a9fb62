#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::accounting
{

// "Payment Journal": the receivable journal entries of a batch (or all) and a day, a range or all
// dates, unposted or posted, printed through the chosen journal or written as the export file. Stays
// open after each run until Cancel.
class pjrnl : public QDialog
{
    Q_OBJECT
public:
    explicit pjrnl(Session& session, QWidget* parent = nullptr);

    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void dateChosen(int index);
    void ok();

    Session& m_session;
};

} // namespace kx::accounting
