#include "items/ui/frmFieldSetRestore.h"

#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::items
{

namespace
{

QString restoreTitle()
{
    return QStringLiteral("Restore Data");
}

// A failure shows its description titled with its number alone.
void tellFailure(Interaction& ui, const Error& e)
{
    ui.message(e.description(), QString::number(e.number()));
}

} // namespace

void frmFieldSetRestore::run(Session& session, QWidget* parent, Input input)
{
    frmFieldSetRestore dialog(session, std::move(input), parent);
    session.interaction().exec(dialog);
}

frmFieldSetRestore::frmFieldSetRestore(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input)),
      m_kind(rollbackKindOf(m_input.fromWhere))
{
    setObjectName(QStringLiteral("frmFieldSetRestore"));
    setWindowTitle(QStringLiteral("Field Duplication - Roll Back / Restore"));
    auto* layout = new QVBoxLayout(this);
    auto* pick = new QGroupBox(this);
    auto* pickLayout = new QHBoxLayout(pick);
    Combo1 = named(new QComboBox(pick), "Combo1");
    Command3 = named(new QPushButton(QStringLiteral("Refresh"), pick), "Command3");
    pickLayout->addWidget(Combo1, 1);
    pickLayout->addWidget(Command3);
    layout->addWidget(pick);
    auto* values = new QGroupBox(QStringLiteral("Original Values "), this);
    auto* valuesLayout = new QVBoxLayout(values);
    DBGrid1 = named(new QTableWidget(values), "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Label1 = named(new QLabel(values), "Label1");
    valuesLayout->addWidget(DBGrid1);
    valuesLayout->addWidget(Label1);
    layout->addWidget(values);
    Command1 = named(new QPushButton(QStringLiteral("Restore"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    resize(900, 500);

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { resetData(); });
    connect(Command3, &QPushButton::clicked, this, [this] { refreshData(); });
    connect(Command1, &QPushButton::clicked, this, [this] { restore(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    fillStamps();
}

void frmFieldSetRestore::fillStamps()
{
    Combo1->blockSignals(true);
    Combo1->clear();
    Combo1->addItem(QStringLiteral("Select Restore Date/Time"));
    trapErrors(
        m_session.interaction(),
        [this] {
            auto rollback = db::Database::open(m_session.settings.fieldDupRollbackDbPath);
            Combo1->addItems(rollbackStamps(*rollback, m_kind));
        },
        [this](const Error& e) { tellFailure(m_session.interaction(), e); });
    Combo1->setCurrentIndex(0);
    Combo1->blockSignals(false);
    resetData();
}

void frmFieldSetRestore::resetData()
{
    DBGrid1->clear();
    DBGrid1->setRowCount(0);
    DBGrid1->setColumnCount(0);
    DBGrid1->setVisible(false);
    Command1->setEnabled(false);
}

void frmFieldSetRestore::refreshData()
{
    if (Combo1->currentIndex() <= 0) {
        m_session.interaction().message(QStringLiteral("Please select a Roll Back date/time"),
                                        QStringLiteral("Restore"));
        return;
    }
    trapErrors(
        m_session.interaction(),
        [this] {
            auto rollback = db::Database::open(m_session.settings.fieldDupRollbackDbPath);
            const std::vector<db::Row> rows =
                rollbackSet(*rollback, m_kind, stampOfShown(Combo1->currentText()));
            QStringList columns;
            for (const db::FieldDef& f : rollback->fields(rollbackTable(m_kind).table))
                columns << f.name;
            DBGrid1->setColumnCount(static_cast<int>(columns.size()));
            DBGrid1->setHorizontalHeaderLabels(columns);
            DBGrid1->setRowCount(static_cast<int>(rows.size()));
            for (int r = 0; r < static_cast<int>(rows.size()); ++r)
                for (int c = 0; c < static_cast<int>(columns.size()); ++c)
                    DBGrid1->setItem(r, c,
                                     new QTableWidgetItem(rows[r].contains(columns[c])
                                                              ? value::toText(rows[r].value(columns[c]))
                                                              : QString()));
            DBGrid1->setVisible(true);
            Command1->setEnabled(true);
        },
        [this](const Error& e) { tellFailure(m_session.interaction(), e); });
}

void frmFieldSetRestore::restore()
{
    Interaction& ui = m_session.interaction();
    const QString shown = Combo1->currentText();
    if (ui.message(QStringLiteral("OK to restore data from: ") + shown, restoreTitle(), Buttons::OkCancel,
                   Icon::Question, Answer::Cancel) != Answer::Ok) {
        ui.message(QStringLiteral("Operation cancelled ... data was NOT restored"), restoreTitle());
        return;
    }
    if (m_input.openerHold) m_input.openerHold->release();
    RestoreOutcome out;
    const auto progress = [this](const QString&, long long count) {
        Label1->setText(QString::number(count));
        Label1->repaint();
    };
    const bool restored = trapErrors(
        ui,
        [&] {
            out = restoreRollbackSet(m_session.mainDb(), m_session.settings.fieldDupRollbackDbPath,
                                     m_session.settings.dataFolder, m_kind, shown, m_input.clock(), progress);
        },
        [&ui](const Error& e) { tellFailure(ui, e); });
    Label1->clear();
    Label1->repaint();
    if (!restored) return;
    for (const QString& missing : std::as_const(out.notFound))
        ui.message(missing, restoreTitle());
    ui.message(QStringLiteral("Process complete ... data was successfully restored. Records restored=%1")
                   .arg(out.restored),
               restoreTitle());
}

} // namespace kx::items
