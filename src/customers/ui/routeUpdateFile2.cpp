/*
 * Collects the choices for a route update run, keeps them as settings in the data folder, and
 * starts the run. The constructor builds the widgets and lists the salespersons before the saved
 * settings replace the initial choices, because the saved salesperson is looked up in that list.
 * OK passes the choices to runRouteUpdate, whose stages show on Label2 as it works. Loading the
 * list and running both go through trapErrors, so a failure there doesn't close the window.
 */
#include "customers/ui/routeUpdateFile2.h"

#include "customers/route_stock.h"
#include "customers/route_update.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace kx::customers
{

namespace
{
const QString kSaveTitle = QStringLiteral("Save Update File Settings");
}

routeUpdateFile2::routeUpdateFile2(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("routeUpdateFile2"));
    setWindowTitle(QStringLiteral("Create Route Update File"));
    auto* outer = new QGridLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOpt"));
    mnuComp = named(options->addAction(QStringLiteral("Compact Data Before Upload")), "mnuComp");
    mnuComp->setCheckable(true);
    mnuSS = named(options->addAction(QStringLiteral("Save Settings")), "mnuSS");
    outer->setMenuBar(bar);

    Combo1 = named(new QComboBox(this), "Combo1");
    // An entry's index is its month count less one, so the index 1 set below picks "2 Months".
    for (int m = 1; m <= 12; ++m)
        Combo1->addItem(m == 1 ? QStringLiteral("1 Month") : QStringLiteral("%1 Months").arg(m));
    Combo1->setCurrentIndex(1);
    // Counted back from the day the window opens: opened on 1 March of a common year, it gives 31
    // December. The run takes m_startDate, so the text in Text1 has no effect on it.
    m_startDate = QDate::currentDate().addDays(-60);
    Text1 = named(new QLineEdit(m_startDate.toString(QStringLiteral("MM/dd/yyyy")), this), "Text1");
    Text1->hide();
    Check1 = named(new QCheckBox(QStringLiteral("Include all available customer data"), this), "Check1");
    Check3 = named(new QCheckBox(QStringLiteral("Load Customer Receivables"), this), "Check3");
    Combo5 = named(new QComboBox(this), "Combo5");
    Label2 = named(new QLabel(QStringLiteral("..."), this), "Label2");
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");

    outer->addWidget(new QLabel(QStringLiteral("Include sales data for last:"), this), 0, 0);
    outer->addWidget(Combo1, 0, 1);
    outer->addWidget(Check1, 1, 0);
    outer->addWidget(new QLabel(QStringLiteral("( Not Recommended )"), this), 1, 1);
    outer->addWidget(Check3, 2, 0, 1, 2);
    outer->addWidget(new QLabel(QStringLiteral("Salesman ="), this), 3, 0);
    outer->addWidget(Combo5, 3, 1);
    outer->addWidget(Label2, 4, 0, 1, 2);
    outer->addWidget(Command1, 5, 0);
    outer->addWidget(Command2, 5, 1);

    connect(Command1, &QPushButton::clicked, this, &routeUpdateFile2::createFile);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuSS, &QAction::triggered, this, &routeUpdateFile2::saveSettingsSM);

    // The whole list is fetched before the first entry is added, so a failed read leaves Combo5
    // empty. Its current data then converts to 0.
    trapErrors(m_session.interaction(), [&] {
        for (const SalespersonEntry& e :
             routeSalespersonEntries(m_session.mainDb(), QStringLiteral("All Salespersons")))
            Combo5->addItem(e.text, e.number);
    });
    Combo5->setCurrentIndex(0);
    // The salesperson of a run comes from the saved settings, never from this screen.
    Combo5->setEnabled(false);
    retrieveSettingsSM();
}

void routeUpdateFile2::retrieveSettingsSM()
{
    std::vector<int> people;
    // Starts at 1 to pass over the entry for all salespersons; an empty list gives no numbers.
    for (int i = 1; i < Combo5->count(); ++i)
        people.push_back(Combo5->itemData(i).toInt());
    const RouteUpdateSettings s = readRouteSettings(m_session.settings.dataFolder, people);
    Combo1->setCurrentIndex(s.period);
    Check1->setChecked(s.allCustomerData);
    Check3->setChecked(s.loadReceivables);
    // findData gives -1 for a number that isn't listed, and the maximum turns that into entry 0.
    Combo5->setCurrentIndex(std::max(0, Combo5->findData(s.salesperson)));
}

void routeUpdateFile2::saveSettingsSM()
{
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("Save settings ?"), kSaveTitle, Buttons::YesNo, Icon::Question) !=
        Answer::Yes)
        return;
    try {
        // The period is stored as the list index, so "3 Months" is saved as 2, and
        // retrieveSettingsSM sets the same index back.
        saveRouteSettings(m_session.settings.dataFolder,
                          RouteUpdateSettings{Combo1->currentIndex(), Check1->isChecked(),
                                              Check3->isChecked(), Combo5->currentData().toInt()});
    } catch (const Error& e) {
        ui.message(e.description(), QStringLiteral("Save Settings"), Buttons::Ok, Icon::Critical);
        return;
    }
    ui.message(QStringLiteral("Settings have been saved."), kSaveTitle);
}

void routeUpdateFile2::createFile()
{
    const RouteUpdateChoices choices{Combo5->currentData().toInt(), Combo5->currentText(), m_startDate,
                                     Check1->isChecked(), Check3->isChecked()};
    bool compact = mnuComp->isChecked();
    // The line tells of this run alone: an earlier run's last stage would read as this one's.
    Label2->setText(QStringLiteral("..."));
    // Tells a run that stopped at work from one that stopped before its first stage; in the latter
    // case the label keeps its dots.
    bool staged = false;
    std::optional<RouteUpdateCounts> made;
    trapErrors(m_session.interaction(), [&] {
        made = runRouteUpdate(m_session, choices, compact, [&](const QString& stage) {
            staged = true;
            Label2->setText(stage);
            // The run holds up the event loop, so a queued update would wait until it ends;
            // repaint draws at once.
            Label2->repaint();
        });
    });
    // A run that stopped after its first stage leaves no stage of work on the line as if under way.
    if (!made && staged) Label2->setText(QStringLiteral("No update file was created."));
    // The run is given the local flag, not the action; copying it back makes the menu show the
    // value the flag has after the run.
    mnuComp->setChecked(compact);
}

} // namespace kx::customers
