#pragma once

#include "customers/routes.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace kx
{
class Session;
}

namespace kx::customers
{

// "Route Lookup": picks one of the delivery routes. The answer is the chosen route's number, trimmed,
// or empty text when the user cancels or closes the window.
class routeLookup : public QDialog
{
    Q_OBJECT
public:
    explicit routeLookup(const std::vector<RouteEntry>& routes, QWidget* parent = nullptr);

    QString lookupRouteNumber;

    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QComboBox* Combo1 = nullptr; // the route numbers by list position; not shown
    QPushButton *Command1 = nullptr, *Command2 = nullptr;

private:
    void answer();
};

// Shows the window over the routes of the main database; the answer as above.
QString lookupRoute(QWidget* parent, Session& session);

} // namespace kx::customers
