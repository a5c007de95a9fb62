/*
 * Asks which route a new order gets, offering the route list with a matching entry preselected.
 * confirmRoute reads the routes, runs the dialog and hands back its chosen member, which is filled
 * only by the OK button.
 */
#include "customers/ui/routeConfirm.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::customers
{

routeConfirm::routeConfirm(const std::vector<RouteEntry>& routes, const QString& route, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("routeConfirm"));
    setWindowTitle(QStringLiteral("New Order - Confirm Route Selection"));
    auto* outer = new QVBoxLayout(this);
    Combo1 = named(new QComboBox(this), "Combo1");
    // Added first so that it is entry 0, which QComboBox makes current by itself; its empty data
    // becomes the empty answer.
    Combo1->addItem(QStringLiteral("No Route Selection"), QString());
    for (const RouteEntry& r : routes) {
        Combo1->addItem(r.text(), r.Route_Number.trimmed());
        // Route codes match without regard to case, as everywhere else.
        if (Combo1->currentIndex() == 0 && !route.trimmed().isEmpty() &&
            r.Route_Number.trimmed().compare(route.trimmed(), Qt::CaseInsensitive) == 0)
            Combo1->setCurrentIndex(Combo1->count() - 1);
    }
    outer->addWidget(Combo1);
    cmdOK = named(new QPushButton(QStringLiteral("O&K"), this), "cmdOK");
    cmdOK->setDefault(true);
    outer->addLayout(common::buttonRow({cmdOK}));
    resize(380, 110);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        chosen = Combo1->currentData().toString();
        accept();
    });
}

std::optional<QString> confirmRoute(QWidget* parent, Session& session, const QString& route)
{
    std::vector<RouteEntry> routes;
    if (!trapErrors(session.interaction(), [&] { routes = routeList(session.mainDb()); }))
        return std::nullopt;
    routeConfirm window(routes, route, parent);
    session.interaction().exec(window);
    return window.chosen;
}

} // namespace kx::customers
