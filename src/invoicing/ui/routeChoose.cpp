/*
 * Asks which route to invoice in a batch and returns the choice as a RouteSelection. The
 * constructor sets the widgets from the input, the two menu switches write straight to the shared
 * settings, and ok() checks the route and gathers the answer. Since the switches bypass the
 * result, a change to them outlasts Cancel, while the route and section are dropped.
 */
#include "invoicing/ui/routeChoose.h"

#include "orders/header_changes.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "session/settings.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::invoicing
{

using namespace kx::orders;
using namespace kx::pricing;
using namespace kx::receivables;
using namespace kx::taxes;

routeChoose::routeChoose(Interaction& ui, Settings& settings, const RouteDialogInput& input, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_settings(settings)
{
    setObjectName(QStringLiteral("routeChoose"));
    setWindowTitle(QStringLiteral("Batch Invoice Route Selection"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuPicked = named(options->addAction(QStringLiteral("Picklisted Orders Only")), "mnuPicked");
    mnuConfirmed = named(options->addAction(QStringLiteral("Confirmed Orders Only")), "mnuConfirmed");
    for (QAction* a : {mnuPicked, mnuConfirmed})
        a->setCheckable(true);

    Option1 = named(new QRadioButton(QStringLiteral("All Routes"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Select Route"), this), "Option2");
    Combo1 = named(new QComboBox(this), "Combo1");
    // The prompt takes index 0 and the routes start at 1, an offset ok() relies on to tell a real
    // choice from none.
    Combo1->addItem(QStringLiteral("Please Select a Route"));
    Combo1->addItems(input.routes);
    Label2 = named(new QLabel(QStringLiteral("Option: PICKLISTED ORDERS ONLY"), this), "Label2");
    Label3 = named(new QLabel(QStringLiteral("Option: CONFIRMED ORDERS ONLY"), this), "Label3");
    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* section = new QHBoxLayout(Frame2);
    section->addWidget(named(new QLabel(QStringLiteral("HazMat Section:"), Frame2), "Label1"));
    Text1 = named(new QLineEdit(Frame2), "Text1");
    section->addWidget(Text1);
    cmdOK = named(new QPushButton(QStringLiteral("O&K"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdOK->setDefault(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Combo1, Label2, Label3, Frame2})
        layout->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // The dialog starts on a single route with the prompt showing, so pressing OK straight away is
    // refused rather than taken as all routes.
    Option2->setChecked(true);
    Option1->setEnabled(input.allRoutesEnabled);
    Combo1->setCurrentIndex(0);
    // When the section frame is hidden, Text1 stays empty and so does the section in the answer.
    Frame2->setVisible(input.showSection);
    // setChecked does not emit triggered, so showing the opener's values here does not write them
    // to the settings.
    mnuPicked->setChecked(input.picklistedOnly);
    Label2->setVisible(input.picklistedOnly);
    mnuConfirmed->setChecked(input.confirmedOnly);
    Label3->setVisible(input.confirmedOnly);

    connect(Option1, &QRadioButton::clicked, this, [this] {
        Combo1->setEnabled(false);
        // Index -1 blanks the disabled box, so no route appears to be selected beside "All
        // Routes".
        Combo1->setCurrentIndex(-1);
    });
    connect(Option2, &QRadioButton::clicked, this, [this] {
        Combo1->setEnabled(true);
        Combo1->setCurrentIndex(0);
    });
    // triggered comes from the user's action and carries the new checked state; the setting and
    // its label are updated together, without waiting for OK.
    connect(mnuPicked, &QAction::triggered, this, [this](bool on) {
        m_settings.routePicklistedOnly = on;
        Label2->setVisible(on);
    });
    connect(mnuConfirmed, &QAction::triggered, this, [this](bool on) {
        m_settings.routeConfirmedOnly = on;
        Label3->setVisible(on);
    });
    connect(cmdOK, &QPushButton::clicked, this, &routeChoose::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void routeChoose::ok()
{
    RouteSelection s;
    if (!Option1->isChecked()) {
        // Covers both the prompt at 0 and an empty selection at -1. With three routes, only
        // indexes 1 to 3 pass.
        if (Combo1->currentIndex() <= 0) {
            m_ui.message(QStringLiteral("Please select a route"), QStringLiteral("Invalid Selection"),
                         Buttons::Ok);
            return;
        }
        // The box holds display entries, so the route is taken from the entry's text by
        // routeOfEntry. For all routes s.route keeps its default.
        s.route = routeOfEntry(Combo1->currentText());
    }
    // The switches as the settings hold them now, whatever the opener showed.
    s.picklistedOnly = m_settings.routePicklistedOnly;
    s.confirmedOnly = m_settings.routeConfirmedOnly;
    s.section = Text1->text().trimmed();
    // Set only here, after the checks, so the result stays nullopt when the dialog is cancelled.
    m_result = s;
    accept();
}

std::optional<RouteSelection> routeChoose::ask(Interaction& ui, Settings& settings,
                                               const RouteDialogInput& input, QWidget* parent)
{
    routeChoose dialog(ui, settings, input, parent);
    ui.exec(dialog);
    return dialog.result();
}

} // namespace kx::invoicing
