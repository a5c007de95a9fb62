#include "admin/ui/frmOptionGet.h"
#include "platform/ui/named.h"

#include "common/text.h"
#include "platform/ui/trap_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::admin
{

frmOptionGet::frmOptionGet(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmOptionGet"));
    setWindowTitle(QStringLiteral("Lookup / Set Options"));
    auto* outer = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(QStringLiteral("Option Selection "), this), "Frame1");
    auto* f1 = new QVBoxLayout(Frame1);
    DBGrid1 = named(new QTableWidget(0, 2, Frame1), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("ID Number"), QStringLiteral("Description")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One definition at a time: a second pick replaces the first.
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    f1->addWidget(DBGrid1);
    outer->addWidget(Frame1, 1);
    Text2 = named(new QPlainTextEdit(this), "Text2");
    Text2->setReadOnly(true);
    outer->addWidget(Text2);
    Frame3 = named(new QGroupBox(this), "Frame3");
    auto* f3 = new QHBoxLayout(Frame3);
    Label2 = named(new QLabel(QStringLiteral("Value:"), Frame3), "Label2");
    Text1 = named(new QLineEdit(Frame3), "Text1");
    Text1->setMaxLength(100);
    Command3 = named(new QPushButton(QStringLiteral("Add"), Frame3), "Command3");
    f3->addWidget(Label2);
    f3->addWidget(Text1, 1);
    f3->addWidget(Command3);
    outer->addWidget(Frame3);
    Frame3->hide();
    Command1 = named(new QPushButton(QStringLiteral("Exit"), this), "Command1");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command1);
    outer->addLayout(bottom);
    resize(560, 480);

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command3, &QPushButton::clicked, this, [this] { add(); });
    load();
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { currentChanged(); });
    currentChanged();
}

void frmOptionGet::load()
{
    const QString path = m_session.settings.optionDefinitionsDbPath;
    trapErrors(m_session.interaction(), [&] {
        m_definitions = knownOptions(path);
    });
    DBGrid1->setRowCount(static_cast<int>(m_definitions.size()));
    for (int r = 0; r < static_cast<int>(m_definitions.size()); ++r) {
        DBGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(m_definitions[r].id)));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(m_definitions[r].description));
    }
    if (m_definitions.empty()) {
        m_session.interaction().message(QStringLiteral("No 'Option Definitions' were found"),
                                        QStringLiteral("Source: ") + path, Buttons::Ok);
        return;
    }
    DBGrid1->setCurrentCell(0, 0);
}

void frmOptionGet::currentChanged()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= static_cast<int>(m_definitions.size())) {
        Frame3->hide();
        return;
    }
    DBGrid1->selectRow(r);
    Text2->setPlainText(common::blankIfEmpty(m_definitions[r].notes).toString());
    Text1->setText(common::blankIfEmpty(m_definitions[r].defaultValue).toString());
    Frame3->show();
}

void frmOptionGet::add()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= static_cast<int>(m_definitions.size())) return;
    const OptionDefinition& d = m_definitions[r];
    Interaction& ui = m_session.interaction();
    if (ui.message(addDefinedOptionQuestion(d, Text1->text()), QStringLiteral("Add Option"),
                   Buttons::OkCancel) != Answer::Ok)
        return;
    trapErrors(ui, [&] {
        if (const auto existing = existingOptionValue(m_session.mainDb(), d.id)) {
            ui.message(QStringLiteral("This Option ID has already been set. Value=") + *existing,
                       QStringLiteral("Add Option"), Buttons::Ok);
            return;
        }
        addDefinedOption(m_session.mainDb(), d, Text1->text());
    });
}

} // namespace kx::admin
