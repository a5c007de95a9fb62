#pragma once

#include "pricing/open_promotions.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

class PromoGrid;

// "Open Stock Promotion Item Setup": the open-stock promotions in a grid, typed in the empty last row,
// changed in place and deleted with the Delete key; a number on file is refused.
class PromoCode1 : public QDialog
{
    Q_OBJECT
public:
    explicit PromoCode1(Session& session, QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    void reload();
    void cellEdited(int row, int column, const QString& typed);

    Session& m_session;
    PromoGrid* m_grid = nullptr;
};

// "Open Stock Promotion": the promotion an order line takes part in, chosen from the rows order entry
// holds; nothing for "None" or Cancel.
class OpenPromo : public QDialog
{
    Q_OBJECT
public:
    struct Input {
        std::vector<db::Row> rows; // Inventory_OpenPromo
    };
    static std::optional<OpenPromoChoice> ask(Session& session, Input input, QWidget* parent = nullptr);

    OpenPromo(Input input, QWidget* parent = nullptr);
    const std::optional<OpenPromoChoice>& result() const { return m_result; }

    QComboBox* Combo2 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    Input m_input;
    std::optional<OpenPromoChoice> m_result;
};

} // namespace kx::pricing
