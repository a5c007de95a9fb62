/*
 * Runs the register close-out dialog: the user picks a date, lane and user, processes them into
 * total rows, then counts, confirms or prints those totals. A successful process stores the run,
 * loads the grid and enables the print and detail commands. Changing a selection hides the grid
 * and disables both again, which keeps the stored run in step with what the window shows. The
 * close-out database is opened once in the constructor, and purging can still open it for itself
 * when that failed.
 */
#include "counter/ui/POS_CashOut.h"

#include "common/date_prompts.h"
#include "common/ui/datePrompt.h"
#include "counter/ui/POS_CashoutCash.h"
#include "counter/ui/POS_CashoutChecks.h"
#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kx::counter
{

namespace
{
// The failures the window tells with their number and description under its own title.
std::function<void(const Error&)> toldAs(Interaction& ui, const QString& title)
{
    // The title is captured by value because the handler is called after toldAs has returned, when
    // a temporary passed to it is gone; ui is held by reference and must still exist then.
    return [&ui, title](const Error& e) {
        ui.message(QString::number(e.number()) + QLatin1Char(' ') + e.description(), title);
    };
}
} // namespace

POS_CashOut::POS_CashOut(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("POS_CashOut"));
    setWindowTitle(QStringLiteral("POS - Register Closeout"));
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    QMenu* file = menus->addMenu(QStringLiteral("File"));
    mnuExit = named(file->addAction(QStringLiteral("Exit")), "mnuExit");
    QMenu* options = menus->addMenu(QStringLiteral("Options"));
    mnuDetail =
        named(options->addAction(QStringLiteral("Show Detail / Calculator for Selected Type")), "mnuDetail");
    mnuDetail->setShortcut(QKeySequence(Qt::Key_F9));
    QMenu* utilities = menus->addMenu(QStringLiteral("Utilities"));
    mnuPurge = named(utilities->addAction(QStringLiteral("Purge Old Data")), "mnuPurge");

    Frame3 = named(new QGroupBox(this), "Frame3");
    auto* selection = new QGridLayout(Frame3);
    Text3 = named(new QLineEdit(Frame3), "Text3");
    Combo2 = named(new QComboBox(Frame3), "Combo2");
    Combo3 = named(new QComboBox(Frame3), "Combo3");
    Command1 = named(new QPushButton(QStringLiteral("Process"), Frame3), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Print"), Frame3), "Command2");
    // Both radio buttons have Frame3 as parent, so Qt treats them as one exclusive pair; print
    // therefore asks only Option1.
    Option1 = named(new QRadioButton(QStringLiteral("Detail"), Frame3), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Summary"), Frame3), "Option2");
    Option1->setChecked(true);
    selection->addWidget(new QLabel(QStringLiteral("Transaction Date:"), Frame3), 0, 0);
    selection->addWidget(Text3, 0, 1);
    selection->addWidget(new QLabel(QStringLiteral("Lane Number: "), Frame3), 1, 0);
    selection->addWidget(Combo2, 1, 1);
    selection->addWidget(new QLabel(QStringLiteral("User: "), Frame3), 2, 0);
    selection->addWidget(Combo3, 2, 1);
    selection->addWidget(Command1, 0, 2);
    selection->addWidget(Command2, 1, 2);
    selection->addWidget(Option1, 2, 2);
    selection->addWidget(Option2, 3, 2);
    layout->addWidget(Frame3);

    Frame2 = named(new QGroupBox(this), "Frame2");
    auto* gridLayout = new QVBoxLayout(Frame2);
    DBGrid1 = named(new QTableView(Frame2), "DBGrid1");
    // showDetail relies on selectedRows, which reports a row only when all of its cells are
    // selected, so whole-row selection is needed here.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(true); // record selectors
    gridLayout->addWidget(DBGrid1);
    layout->addWidget(Frame2);

    Interaction& ui = m_session.interaction();
    Text3->setText(common::promptDateText(QDate::currentDate()));
    Combo2->addItems(closeoutLaneEntries());
    // The number travels as item data, so process reads it from there and not from the text; the
    // first entry carries -1 for all users.
    Combo3->addItem(QStringLiteral("All Users"), kAllCloseout);
    // The list is fetched before the first user is added, so a failing query leaves "All Users" as
    // the only entry and the window still opens.
    trapErrors(ui, [&] {
        for (const CloseoutUser& u : closeoutUsers(m_session.mainDb()))
            Combo3->addItem(u.entry, u.number);
    });
    // Sets the starting state by hand: the fields were filled before the signals below are
    // connected, so filling them triggered no reset.
    resetCloseout();
    connect(Text3, &QLineEdit::textChanged, this, &POS_CashOut::resetCloseout);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &POS_CashOut::resetCloseout);
    connect(Combo3, &QComboBox::currentIndexChanged, this, &POS_CashOut::resetCloseout);
    connect(Command1, &QPushButton::clicked, this, &POS_CashOut::process);
    connect(Command2, &QPushButton::clicked, this, &POS_CashOut::print);
    connect(mnuExit, &QAction::triggered, this, &POS_CashOut::reject);
    connect(mnuDetail, &QAction::triggered, this, &POS_CashOut::showDetail);
    connect(mnuPurge, &QAction::triggered, this, &POS_CashOut::purge);

    const bool opened = trapErrors(
        ui, [&] { m_closeout = db::Database::open(m_session.settings.registerCloseoutDbPath); },
        toldAs(ui, QStringLiteral("Register Closeout")));
    // Without the database both m_closeout and m_model stay null, and process, print and
    // showDetail would dereference them. Their controls must therefore stay disabled; mnuDetail
    // already is, through resetCloseout.
    if (opened) {
        m_model = std::make_unique<CloseoutTotalsModel>(*m_closeout, ui);
        DBGrid1->setModel(m_model.get());
    } else {
        // Only "Exit" and "Purge Old Data" are left.
        Command1->setEnabled(false);
        Command2->setEnabled(false);
        Frame3->setEnabled(false);
    }
}

POS_CashOut::~POS_CashOut()
{
    // The model is a member and is destroyed before the base class deletes the child widgets, so
    // the view lets go of it while both still exist.
    DBGrid1->setModel(nullptr);
}

// m_run is not cleared here. Disabling mnuDetail is what stops showDetail from using a run that no
// longer matches the selection.
void POS_CashOut::resetCloseout()
{
    Frame2->setVisible(false);
    Command2->setEnabled(false);
    mnuDetail->setEnabled(false);
}

void POS_CashOut::enableAll()
{
    Frame2->setVisible(true);
    Command2->setEnabled(true);
    mnuDetail->setEnabled(true);
}

void POS_CashOut::process()
{
    Interaction& ui = m_session.interaction();
    trapErrors(
        ui,
        [&] {
            const auto run = processCloseout(
                ui, m_session.mainDb(), *m_closeout, m_session.settings.workstationId, Text3->text(),
                closeoutLane(Combo2->currentText()), Combo3->currentData().toInt());
            // An empty result means there is no run to show, so the focus returns to the date for
            // correction and the earlier m_run stays.
            if (!run) {
                Text3->setFocus();
                return;
            }
            m_run = run;
            m_model->load(run->id, run->selection);
            // Comes last so that it is reached only once the run's rows are in the model.
            enableAll();
        },
        toldAs(ui, QStringLiteral("Register Cloaseout")));
}

void POS_CashOut::showDetail()
{
    Interaction& ui = m_session.interaction();
    // A view without a model has no selection model, hence the null check before asking for rows.
    const QModelIndexList rows =
        DBGrid1->selectionModel() ? DBGrid1->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty() || !m_run) {
        ui.message(QStringLiteral("Please Select Payment Type"),
                   QStringLiteral("Register Closeout Calculators"));
        return;
    }
    trapErrors(ui, [&] {
        // A copy, so the values compared and stored below do not depend on the model's rows while
        // a calculator is open.
        const CloseoutTotal row = m_model->totalAt(rows.first().row());
        CalculatorInput input{m_run->id, m_run->selection.date, {}, row.paymentType};
        std::optional<Currency> counted;
        if (row.paymentType.compare(QLatin1String("Cash"), Qt::CaseInsensitive) == 0) {
            // The texts can be taken from the fields because changing one of them disables this
            // command until the next process.
            input.heading = Text3->text() + QStringLiteral(" | Lane: ") + Combo2->currentText() +
                            QStringLiteral(" | User: ") + Combo3->currentText();
            counted = POS_CashoutCash::count(m_session, *m_closeout, input, this);
        } else if (row.paymentType.compare(QLatin1String("On Account"), Qt::CaseInsensitive) == 0) {
            // This type has no calculator; choosing it ends without a message.
            return;
        } else {
            counted = POS_CashoutChecks::confirm(ui, *m_closeout, input, this);
        }
        // Empty means the calculator was left without saving, and an equal amount needs no write.
        // With 100.00 drawer, 150.00 payments and a stored count of 0.00, a counted 245.50 is
        // written and the reload shows an over/short of -4.50.
        if (counted && *counted != row.count) {
            setCountedAmount(*m_closeout, m_run->id, row.paymentType, *counted);
            m_model->reload();
        }
    });
}

void POS_CashOut::print()
{
    Interaction& ui = m_session.interaction();
    const auto date = value::toDate(Text3->text());
    if (!date) {
        ui.message(QStringLiteral("Invalid Transaction Date"), QStringLiteral("Register Closeout Report"));
        Text3->setFocus();
        return;
    }
    trapErrors(
        ui,
        [&] {
            // Index 0 is "All Users" and -1 means nothing is chosen; both print as all users.
            const QString heading =
                closeoutHeading(*date, closeoutLaneText(Combo2->currentText()),
                                closeoutUserText(Combo3->currentText(), Combo3->currentIndex() <= 0));
            const auto report = closeoutReport(*m_closeout, closeoutID(), heading, Option1->isChecked());
            if (!report) {
                ui.message(QStringLiteral("Totals have not been processed for these selections."),
                           QStringLiteral("Register Closeout: Process / Print"));
                return;
            }
            printCloseoutReport(m_session, *report);
        },
        toldAs(ui, QStringLiteral("Register Closeout Report")));
}

void POS_CashOut::purge()
{
    Interaction& ui = m_session.interaction();
    const auto answer = common::datePrompt::ask(
        ui, common::cutoffRequest(common::CutoffMode::RegisterPurge, QDate::currentDate()));
    if (!answer || !answer->datePromptAccepted) return;
    const QString title = QStringLiteral("Purge Register Closeout");
    const QString cutoff = common::promptDateText(answer->purgeDate);
    // No is the preset answer, and anything but Yes leaves the data untouched.
    if (ui.message(QStringLiteral("Purge entries thru ") + cutoff + QStringLiteral(". Are you sure ?"), title,
                   Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
        return;
    trapErrors(
        ui,
        [&] {
            // The window may have opened without the database; the purge tries again on its own.
            std::unique_ptr<db::Database> own;
            // own keeps a database opened here alive until the purge is done and closes it on
            // leaving the block. If opening fails, the error handler reports it and nothing is
            // purged.
            if (!m_closeout) own = db::Database::open(m_session.settings.registerCloseoutDbPath);
            purgeCloseouts(m_closeout ? *m_closeout : *own, answer->purgeDate);
            ui.message(QStringLiteral("Data has been purged thru ") + cutoff + QLatin1Char('.'), title);
            // The purge may have removed the close-out on display, so the grid is hidden until the
            // selection is processed again.
            resetCloseout();
        },
        toldAs(ui, QStringLiteral("Register Cloaseout - Purge")));
}

} // namespace kx::counter
