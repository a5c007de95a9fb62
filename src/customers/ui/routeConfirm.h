#pragma once

#include "customers/routes.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::customers
{

// "New Order - Confirm Route Selection": the route a new order gets, the customer's own preselected.
// The answer is the chosen route code, empty for "No Route Selection"; nothing when the window was
// closed without "O&K".
class routeConfirm : public QDialog
{
    Q_OBJECT
public:
    routeConfirm(const std::vector<RouteEntry>& routes, const QString& route, QWidget* parent = nullptr);

    std::optional<QString> chosen;

    QComboBox* Combo1 = nullptr;
    QPushButton* cmdOK = nullptr;
};

// Shows the window over the routes of the main database; the answer as above.
std::optional<QString> confirmRoute(QWidget* parent, Session& session, const QString& route);

} // namespace kx::customers
