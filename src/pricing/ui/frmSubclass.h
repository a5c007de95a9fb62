#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace kx
{
class Session;
}

namespace kx::pricing
{

class PromoGrid;

// "Price Subclasses": the subclasses in a grid, edited and deleted in place, added from the boxes
// above it; the tracking promotion is locked until "Allow Promo Number Edit" is checked.
class frmSubclass : public QDialog
{
    Q_OBJECT
public:
    explicit frmSubclass(Session& session, QWidget* parent = nullptr);

    QLineEdit *Text3 = nullptr, *Text4 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QComboBox* Combo5 = nullptr;
    QPushButton *Command3 = nullptr, *Command2 = nullptr, *Command1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QTextEdit *Text1 = nullptr, *Text2 = nullptr;
    QAction* mnuPE = nullptr;

private:
    void reload();
    void add();
    void cellEdited(int row, int column, const QString& typed);
    void lockPromoNumber();

    Session& m_session;
    PromoGrid* m_grid = nullptr;
};

} // namespace kx::pricing
