#pragma once

#include "customers/salespeople.h"

#include <QDialog>
#include <optional>

class QListWidget;

namespace kx::customers
{

// "Salesperson Selection": every salesperson as "7: Jones". Double-click or Enter closes it; however it
// closes, it answers the highlighted salesperson's number, nothing when none is.
class SalesSel : public QDialog
{
    Q_OBJECT
public:
    explicit SalesSel(const std::vector<Salesperson>& people, QWidget* parent = nullptr);

    std::optional<int> chosen() const { return m_chosen; }

    QListWidget* DBList1 = nullptr;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::optional<int> m_chosen;
};

} // namespace kx::customers
