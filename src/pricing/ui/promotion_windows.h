#pragma once

#include "pricing/promotions.h"

#include <QDialog>

class QAction;
class QCheckBox;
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

// "Item Promotion / Trade Show Definitions": the definitions by description, edited and deleted in
// the grid, added from the two boxes below it.
class PromoDef : public QDialog
{
    Q_OBJECT
public:
    explicit PromoDef(Session& session, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QLineEdit *Text3 = nullptr, *Text4 = nullptr;
    QPushButton *Command3 = nullptr, *Command1 = nullptr;

private:
    void reload();
    void add();
    void cellEdited(int row, int column, const QString& typed);

    Session& m_session;
    PromoGrid* m_grid = nullptr;
};

// "Promotion Setup": the terms of an item special, checked and confirmed; nothing when cancelled.
class promoSetup : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        QString fromWhere;     // "INVPROMO" for one item's specials, "QINV" for the quick grid
        bool subtract = false; // "Subtract price from list" at open (promoSubtractDefault)
    };
    static std::optional<PromoSetup> ask(Session& session, const Input& input, QWidget* parent = nullptr);

    promoSetup(Session& session, const Input& input, QWidget* parent = nullptr);
    const std::optional<PromoSetup>& result() const { return m_result; }

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    QCheckBox *Check1 = nullptr, *Check4 = nullptr;
    QComboBox* Combo5 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void promotionChosen(int index);
    void ok();

    Session& m_session;
    Input m_input;
    std::optional<PromoSetup> m_result;
};

// "Promotional Pricing for: ": the special of one item, added through "Promotion Setup", edited in the
// grid and deleted after a question.
class InvPromo : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        std::int32_t itemNum = 0;
        QString ItemDesc;
        QString ItemSize;
    };
    InvPromo(Session& session, Input input, QWidget* parent = nullptr);

    QTextEdit* Text1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton *cmdAddNew = nullptr, *cmdDelete = nullptr, *cmdOK = nullptr, *Command1 = nullptr;
    QAction* mnuView = nullptr;

private:
    void reload();
    void addNew();
    void deleteSpecial();
    void cellEdited(int row, int column, const QString& typed);

    Session& m_session;
    Input m_input;
    PromoGrid* m_grid = nullptr;
};

} // namespace kx::pricing
