/*
 * Lets the user pick a route from a list and returns its number, or an empty string when none was
 * picked. The visible list shows the route texts while a hidden combo box holds the bare numbers
 * in the same order, and answer uses the list's row to look up the number. lookupRoute reads the
 * routes and runs the dialog.
 */
#include "customers/ui/routeLookup.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::customers
{

routeLookup::routeLookup(const std::vector<RouteEntry>& routes, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("routeLookup"));
    setWindowTitle(QStringLiteral("Route Lookup"));
    auto* outer = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* frame = new QVBoxLayout(Frame1);
    List1 = named(new QListWidget(Frame1), "List1");
    frame->addWidget(List1);
    outer->addWidget(Frame1, 1);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->hide();
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command2}));
    resize(320, 360);

    // Both widgets must get one entry per route in the same order: row 2 of List1 is answered with
    // item 2 of Combo1.
    for (const RouteEntry& r : routes) {
        List1->addItem(r.text());
        Combo1->addItem(r.Route_Number.trimmed());
    }
    if (routes.empty()) {
        Command1->setEnabled(false);
        List1->setEnabled(false);
    } else {
        List1->setCurrentRow(0);
        Combo1->setCurrentIndex(0);
    }

    connect(Command1, &QPushButton::clicked, this, [this] { answer(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { answer(); });
    connect(Command2, &QPushButton::clicked, this, [this] {
        // Cleared so that a cancelled lookup returns the empty string.
        lookupRouteNumber.clear();
        reject();
    });
}

void routeLookup::answer()
{
    const int row = List1->currentRow();
    // currentRow is -1 when no row is current; the dialog then stays open.
    if (row < 0) return;
    lookupRouteNumber = Combo1->itemText(row);
    accept();
}

QString lookupRoute(QWidget* parent, Session& session)
{
    std::vector<RouteEntry> routes;
    // A failed read returns an empty string, the same as Cancel, and the window is not shown.
    if (!trapErrors(session.interaction(), [&] { routes = routeList(session.mainDb()); })) return {};
    routeLookup window(routes, parent);
    session.interaction().exec(window);
    return window.lookupRouteNumber;
}

} // namespace kx::customers
