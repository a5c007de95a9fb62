#pragma once

#include <QDialog>

class QAction;
class QGroupBox;
class QPushButton;
class QTableWidget;

namespace kx
{
class Session;
}

namespace kx::pricing
{

class PromoGrid;

// "Quick Promotional Pricing Changes": every item special in one grid, typed over in place; rows are
// neither added nor deleted here.
class Q_PromoPricing : public QDialog
{
    Q_OBJECT
public:
    explicit Q_PromoPricing(Session& session, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;
    QAction* mnuPE = nullptr; // "Allow Promo Number Edit"

private:
    void cellEdited(int row, int column, const QString& typed);

    Session& m_session;
    PromoGrid* m_grid = nullptr;
};

} // namespace kx::pricing
