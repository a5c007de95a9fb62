#pragma once

#include "customers/routes.h"
#include "session/session.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kx::customers
{

// "View / Edit Invoice Routes": the open orders of one route or of all, with their customer and
// invoice; sets the route, the stop or both of the selected orders and exports the listed orders.
class routeModify : public QDialog
{
    Q_OBJECT
public:
    explicit routeModify(Session& session, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr; // "Select Route:"
    QCheckBox* Check1 = nullptr;
    QPushButton* Command2 = nullptr; // "Refresh"
    QTableWidget* DBGrid1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QComboBox* Combo2 = nullptr;     // "Route:"
    QLineEdit* Text1 = nullptr;      // "Stop:"
    QPushButton* Command3 = nullptr; // "Update"
    QPushButton* Command4 = nullptr; // "Export"
    QPushButton* Command1 = nullptr; // "Exit"

private:
    void refreshRoute();
    bool readList(); // false when the list could not be read (told)
    void update();
    void updateHeader(const std::optional<QString>& route, const std::optional<std::int32_t>& stop);
    void exportList();

    Session& m_session;
    OrderRouteFilter m_filter; // of the last Refresh
    std::vector<db::Row> m_orders;
};

} // namespace kx::customers
