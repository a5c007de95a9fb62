#pragma once

#include "db/db.h"
#include "session/session.h"

#include <QDialog>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kx::orderimport
{

// "Item Prebook Maintenance": one item booked ahead for many customers at once. It moves through
// item entry (the item box open), item shown (the details to fill in) and customers listed (the
// customers to book for selected).
class frmPrebook : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrebook(Session& session, QWidget* parent = nullptr);

    void refreshItem();      // Command2: the item by number or through the picker
    void refreshCustomers(); // Command3
    void addPrebooks();      // mnuNew (F2)
    void resetItem();        // Command4, Esc in the item box
    void recall();           // mnuRecall

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QGroupBox *Frame2 = nullptr, *Frame3 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo5 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QAction *mnuNew = nullptr, *mnuRecall = nullptr, *mnuImport = nullptr, *mnuPre = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void getNum(std::int32_t number);
    void selectionChanged();

    Session& m_session;
    std::optional<db::Row> m_item;
};

} // namespace kx::orderimport
