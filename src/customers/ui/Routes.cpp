#include "customers/ui/Routes.h"

#include "common/ui/grid_delete.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <set>

namespace kx::customers
{

namespace
{
const QString kTitle = QStringLiteral("Route Resequence");
const char* const kFields[] = {"Route_Number", "Route_Description", "Route_Tracking_ID"};
} // namespace

Routes::Routes(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Routes"));
    setWindowTitle(QStringLiteral("Route Definitions"));
    auto* outer = new QGridLayout(this);

    DBGrid1 = named(new QTableWidget(0, 3, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Route"), QStringLiteral("Description"), QStringLiteral("Tracking ID")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    common::onDeleteKey(DBGrid1, [this](const std::set<int>& rows) { removeSelected(rows); });
    outer->addWidget(DBGrid1, 0, 0, 1, 2);

    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* adding = new QGridLayout(Frame1);
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text1->setMaxLength(6);
    Text2 = named(new QLineEdit(Frame1), "Text2");
    Text2->setMaxLength(28);
    // Escape closes the window as "&Exit" does, asking first while the add line holds a new route.
    askEscapeWhileUnsaved(*this, m_session.interaction(), {Text1, Text2});
    Command3 = named(new QPushButton(QStringLiteral("Add"), Frame1), "Command3");
    adding->addWidget(new QLabel(QStringLiteral("Route"), Frame1), 0, 0);
    adding->addWidget(new QLabel(QStringLiteral("Description:"), Frame1), 0, 1);
    adding->addWidget(Text1, 1, 0);
    adding->addWidget(Text2, 1, 1);
    adding->addWidget(Command3, 1, 2);
    adding->setColumnStretch(1, 1);
    outer->addWidget(Frame1, 1, 0, 1, 2);

    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* reseq = new QGridLayout(Frame2);
    Combo1 = named(new QComboBox(Frame2), "Combo1");
    Combo1->addItems({QStringLiteral("10"), QStringLiteral("05")});
    Combo1->setCurrentIndex(0);
    Command2 = named(new QPushButton(QStringLiteral("&Resequence selected route"), Frame2), "Command2");
    Command2->setEnabled(false);
    reseq->addWidget(new QLabel(QStringLiteral("Resequence increment:"), Frame2), 0, 0);
    reseq->addWidget(Combo1, 0, 1);
    reseq->addWidget(Command2, 0, 2);
    outer->addWidget(Frame2, 2, 0);

    Command1 = named(new QPushButton(QStringLiteral("&Exit"), this), "Command1");
    outer->addWidget(Command1, 2, 1, Qt::AlignRight | Qt::AlignBottom);
    resize(520, 460);

    connect(Command3, &QPushButton::clicked, this, [this] { add(); });
    connect(Command2, &QPushButton::clicked, this, [this] { resequence(); });
    connect(Command1, &QPushButton::clicked, this,
            [this] { exitAskingWhileUnsaved(*this, m_session.interaction()); });
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling) cellChanged(item->row(), item->column());
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Command2->setEnabled(DBGrid1->selectionModel()->hasSelection()); });
    reread();
}

void Routes::reread()
{
    m_routes.clear();
    trapErrors(m_session.interaction(), [this] { m_routes = routeList(m_session.mainDb()); });
    m_filling = true;
    DBGrid1->clearSelection();
    DBGrid1->setRowCount(static_cast<int>(m_routes.size()));
    for (int r = 0; r < static_cast<int>(m_routes.size()); ++r) {
        const RouteEntry& e = m_routes[r];
        const QStringList cells{e.Route_Number, e.Route_Description, QString::number(e.Route_Tracking_ID)};
        for (int c = 0; c < 3; ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_filling = false;
}

void Routes::add()
{
    DefinitionAdd result = DefinitionAdd::Failed;
    // A database failure shows its own words; the boxes keep what was typed.
    trapErrors(m_session.interaction(), [&] {
        result = addRoute(m_session.mainDb(), m_session.interaction(), Text1->text(), Text2->text());
    });
    switch (result) {
    case DefinitionAdd::Added:
        Text1->clear();
        Text2->clear();
        reread();
        break;
    case DefinitionAdd::CodeRefused:
        Text1->setFocus();
        break;
    case DefinitionAdd::DescriptionRefused:
        Text2->setFocus();
        break;
    case DefinitionAdd::Failed:
        break;
    }
}

void Routes::resequence()
{
    Interaction& ui = m_session.interaction();
    if (DBGrid1->selectionModel()->selectedRows().size() > 1) {
        ui.message(QStringLiteral("Please select only one route"), kTitle);
        return;
    }
    int row = DBGrid1->currentRow();
    if (row < 0 && DBGrid1->selectionModel()->hasSelection())
        row = DBGrid1->selectionModel()->selectedRows().first().row();
    if (row < 0 || row >= static_cast<int>(m_routes.size())) return;
    const int increment = Combo1->currentText().toInt();
    const RouteEntry& route = m_routes[row];
    if (ui.message(QStringLiteral("OK to resequence route: %1: %2 - Increment: %3")
                       .arg(route.Route_Number, route.Route_Description)
                       .arg(increment),
                   kTitle, Buttons::YesNo, Icon::Question) != Answer::Yes)
        return;
    const bool done = trapErrors(
        ui, [&] { resequenceRoute(m_session, route.Route_Number, increment); },
        [&](const Error& e) {
            // Sole use refused has its own words, titled with the number and no blank before it.
            if (e.number() == err::ExclusiveImpossible)
                ui.message(customerFileInUseMessage(), QStringLiteral("Error:%1").arg(e.number()));
            else
                showErrorBox(ui, e);
        });
    if (done) ui.message(QStringLiteral("Resequence complete"), kTitle);
}

void Routes::cellChanged(int row, int column)
{
    if (row >= static_cast<int>(m_routes.size())) return;
    const QString typed = DBGrid1->item(row, column)->text();
    trapErrors(m_session.interaction(), [&] {
        setRouteField(m_session.mainDb(), m_routes[row].Route_Number, QString::fromLatin1(kFields[column]),
                      typed);
    });
    // The grid shows what is stored, a recoded route in its new place and a refused cell as it was.
    // Once the grid has finished with the edited cell, which the reading replaces.
    QMetaObject::invokeMethod(
        this, [this] { reread(); }, Qt::QueuedConnection);
}

void Routes::removeSelected(const std::set<int>& rows)
{
    trapErrors(m_session.interaction(), [&] {
        for (const int r : rows)
            removeRoute(m_session.mainDb(), m_routes[r].Route_Number);
    });
    reread();
}

} // namespace kx::customers
