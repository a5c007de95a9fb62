#include "stock/ui/stock_utility_windows.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"
#include "session/settings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::stock
{

// ---- Purge Item Tracking History

itemHistoryPurge::itemHistoryPurge(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("itemHistoryPurge"));
    setWindowTitle(QStringLiteral("Purge Item Tracking History"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    Text1 = named(new QLineEdit(this), "Text1");
    Text2 = named(new QLineEdit(this), "Text2");
    Text1->setMaxLength(6);
    Text2->setMaxLength(6);
    form->addRow(QStringLiteral("Item Number:"), Text1);
    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(Text2);
    cmdGo = named(new QPushButton(QStringLiteral("GO"), this), "cmdGo");
    customerRow->addWidget(cmdGo);
    form->addRow(QStringLiteral("Customer Number:"), customerRow);
    lblItem = named(new QLabel(this), "lblItem");
    lblCustomer = named(new QLabel(this), "lblCustomer");
    lblItem->hide();
    lblCustomer->hide();
    outer->addWidget(lblItem);
    outer->addWidget(lblCustomer);
    DBGrid1 = named(new QTableWidget(0, 7, this), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Item Number"), QStringLiteral("QTY"),
                                        QStringLiteral("Invoice Date"), QStringLiteral("Cust #"),
                                        QStringLiteral("Invoice Number"), QStringLiteral("Code"),
                                        QStringLiteral("Price")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(620, 260);
    outer->addWidget(DBGrid1);
    cmdPurgeAll = named(new QPushButton(QStringLiteral("Purge All"), this), "cmdPurgeAll");
    cmdPurgeSelected =
        named(new QPushButton(QStringLiteral("Purge Selected Only"), this), "cmdPurgeSelected");
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    for (QPushButton* b : {cmdGo, cmdPurgeAll, cmdPurgeSelected, cmdExit})
        b->setAutoDefault(false);
    cmdPurgeAll->setEnabled(false);
    cmdPurgeSelected->setEnabled(false);
    outer->addLayout(common::buttonRow({cmdPurgeAll, cmdPurgeSelected, cmdExit}));
    connect(cmdGo, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { go(); }); });
    connect(cmdPurgeAll, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { purgeEverything(); }); });
    connect(cmdPurgeSelected, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { purgeSelected(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this,
            [this] { cmdPurgeSelected->setEnabled(!DBGrid1->selectionModel()->selectedRows().isEmpty()); });
}

void itemHistoryPurge::go()
{
    if (const auto refused = checkPurgeNumbers(Text1->text(), Text2->text())) {
        m_session.interaction().message(refused->text, refused->title, Buttons::Ok);
        (refused->customerBox ? Text2 : Text1)->setFocus();
        return;
    }
    PurgeSelection s;
    s.item = Text1->text().trimmed().toInt();
    if (Text2->text().trimmed() != QLatin1String("*")) s.customer = Text2->text().trimmed().toInt();
    const PurgeLabels labels = purgeLabels(m_session.mainDb(), s.item, Text2->text());
    lblItem->setText(labels.item);
    lblCustomer->setText(labels.customer);
    lblItem->show();
    lblCustomer->show();
    m_selection = s;
    showLines();
}

void itemHistoryPurge::showLines()
{
    m_lines = m_selection ? trackingLines(m_session.mainDb(), *m_selection) : std::vector<TrackingLine>{};
    DBGrid1->setRowCount(static_cast<int>(m_lines.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const TrackingLine& l = m_lines[r];
        const QString texts[] = {QString::number(l.item),
                                 value::numberText(l.quantity),
                                 l.invoiceDate.toString(QStringLiteral("MM/dd/yyyy")),
                                 QString::number(l.customer),
                                 QString::number(l.invoice),
                                 l.code,
                                 value::numberText(l.price)};
        for (int c = 0; c < 7; ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    cmdPurgeAll->setEnabled(!m_lines.empty());
    cmdPurgeSelected->setEnabled(false);
}

void itemHistoryPurge::log(const QString& statement)
{
    // A log that cannot be written is told; the purge goes on.
    trapErrors(
        m_session.interaction(),
        [&] { writePurgeLog(m_session.settings.dataFolder, statement, QDateTime::currentDateTime()); },
        [this](const Error& e) {
            m_session.interaction().message(
                e.description(), QStringLiteral("Write Log Error: %1").arg(e.number()), Buttons::Ok);
        });
}

void itemHistoryPurge::purgeSelected()
{
    if (m_session.interaction().message(
            QStringLiteral("Are you sure that you want to delete these selected items?"),
            QStringLiteral("Confirm Item Sales Delete"), Buttons::YesNo, Icon::Question,
            Answer::No) != Answer::Yes)
        return;
    std::vector<TrackingLine> chosen;
    for (const QModelIndex& index : DBGrid1->selectionModel()->selectedRows())
        if (index.row() < static_cast<int>(m_lines.size())) chosen.push_back(m_lines[index.row()]);
    purgeLines(m_session.mainDb(), chosen, [this](const QString& s) { log(s); });
    m_session.interaction().message(QStringLiteral("Selected records were deleted"),
                                    QStringLiteral("Purge Selected"), Buttons::Ok);
    showLines();
}

void itemHistoryPurge::purgeEverything()
{
    if (!m_selection) return;
    if (m_session.interaction().message(QStringLiteral("OK to purge all displayed item sales records ?"),
                                        QStringLiteral("Purge All"), Buttons::OkCancel, Icon::Question,
                                        Answer::Cancel) != Answer::Ok)
        return;
    purgeAll(m_session.mainDb(), *m_selection, [this](const QString& s) { log(s); });
    m_session.interaction().message(QStringLiteral("Records were deleted"), QStringLiteral("Purge All"),
                                    Buttons::Ok);
    showLines();
    cmdPurgeAll->setEnabled(true); // it stays, as the statement of the last GO does
}

// ---- Sort numbers

void SortNumbersWindow::addStatusLines(QVBoxLayout* outer)
{
    lblItem = named(new QLabel(QStringLiteral("Processing Item ..."), this), "lblItem");
    lblRecords = named(new QLabel(QStringLiteral("Records processed ..."), this), "lblRecords");
    lblItem->hide();
    lblRecords->hide();
    outer->addWidget(lblItem);
    outer->addWidget(lblRecords);
}

bool SortNumbersWindow::run(SortKey key, const QString& completeTitle)
{
    lblItem->show();
    lblRecords->show();
    lblItem->setText(QStringLiteral("Updating Records ... please wait"));
    lblItem->repaint();
    int numbered = 0;
    const bool ran = trapErrors(m_session.interaction(), [&] {
        // The items to this workstation alone while they are numbered: its own shared connection
        // would count against it, so it steps aside for the run.
        Session::MainDbRelease released(m_session);
        auto sole = db::Database::open(m_session.settings.mainDbPath, db::OpenMode::Exclusive);
        numbered = renumberItems(*sole, key);
    });
    if (!ran) return false;
    lblRecords->setText(QStringLiteral("Records processed: %1").arg(numbered));
    m_session.interaction().message(QStringLiteral("Processing Complete"), completeTitle, Buttons::Ok);
    return true;
}

frmReseq::frmReseq(Session& session, QWidget* parent) : SortNumbersWindow(session, parent)
{
    setObjectName(QStringLiteral("frmReseq"));
    setWindowTitle(QStringLiteral("Resequence Inventory"));
    auto* outer = new QVBoxLayout(this);
    auto* text =
        new QLabel(QStringLiteral("This will reassign the Sort Number field in all items separating them "
                                  "by 100.  Do you wish to proceed ?"),
                   this);
    text->setWordWrap(true);
    outer->addWidget(text);
    addStatusLines(outer);
    cmdYes = named(new QPushButton(QStringLiteral("&Yes"), this), "cmdYes");
    cmdNo = named(new QPushButton(QStringLiteral("&No"), this), "cmdNo");
    cmdNo->setDefault(true);
    outer->addLayout(common::buttonRow({cmdYes, cmdNo}));
    connect(cmdYes, &QPushButton::clicked, this, [this] {
        cmdYes->setEnabled(false);
        cmdNo->setEnabled(false);
        if (run(SortKey::Present, QStringLiteral("Resequence Complete"))) accept();
        cmdYes->setEnabled(true);
        cmdNo->setEnabled(true);
    });
    connect(cmdNo, &QPushButton::clicked, this, &QDialog::reject);
}

frmResort::frmResort(Session& session, QWidget* parent) : SortNumbersWindow(session, parent)
{
    setObjectName(QStringLiteral("frmResort"));
    setWindowTitle(QStringLiteral("Set Sort Numbers"));
    auto* outer = new QVBoxLayout(this);
    const char* captions[] = {"Sales Category | Price Class | Item Description",
                              "Sales Category | Item Description",
                              "Item Description",
                              "Item Number",
                              "Sales Category | Item Number",
                              "Sales Category | ALT Section | Item Description",
                              "Sales Category | Price Class Description  | Item Description"};
    for (int i = 0; i < 7; ++i) {
        Option1[i] = named(new QRadioButton(QString::fromLatin1(captions[i]), this),
                           QStringLiteral("Option1_%1").arg(i));
        outer->addWidget(Option1[i]);
    }
    Option1[session.settings.itemSequenceOnAdd ? 3 : 1]->setChecked(true);
    addStatusLines(outer);
    cmdContinue = named(new QPushButton(QStringLiteral("Continue"), this), "cmdContinue");
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    outer->addLayout(common::buttonRow({cmdContinue, cmdExit}));
    connect(cmdContinue, &QPushButton::clicked, this, [this] {
        if (m_session.interaction().message(QStringLiteral("Are you sure ?"),
                                            QStringLiteral("Update Sort Numbers"), Buttons::YesNo,
                                            Icon::Question, Answer::No) != Answer::Yes) {
            m_session.interaction().message(QStringLiteral("Processing Cancelled"), QStringLiteral("Cancel"),
                                            Buttons::Ok);
            return;
        }
        cmdContinue->setEnabled(false);
        cmdExit->setEnabled(false);
        if (run(chosen(), QStringLiteral("Re-Sort Complete"))) accept();
        cmdContinue->setEnabled(true);
        cmdExit->setEnabled(true);
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

SortKey frmResort::chosen() const
{
    for (int i = 0; i < 7; ++i)
        if (Option1[i]->isChecked()) return static_cast<SortKey>(i + 1);
    return SortKey::CategoryDescription;
}

} // namespace kx::stock
