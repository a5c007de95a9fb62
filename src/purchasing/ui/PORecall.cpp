/*
 * Lists the purchase orders that can be recalled and returns the one accepted with its
 * confirmation options. Whether boxes were passed fixes the mode for the life of the dialog: it
 * picks the list recallList reads and shows or hides the confirmation frame. loadPO() fills m_rows
 * and the list together, so a list row indexes m_rows. It does so with the list's signals blocked,
 * so a caller that wants the details shown must call showPOInfo() itself.
 */
#include "purchasing/ui/PORecall.h"

#include "platform/format.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::purchasing
{

PORecall::PORecall(Session& session, std::optional<ConfirmBoxes> boxes, QWidget* parent)
    : QDialog(parent), m_session(session), m_confirmation(boxes.has_value())
{
    setObjectName(QStringLiteral("PORecall"));
    setWindowTitle(QStringLiteral("Purchase Order Recall"));
    DBList1 = named(new QListWidget(this), "DBList1");
    if (m_confirmation) DBList1->setStyleSheet(QStringLiteral("background: cyan"));
    Command3 = named(new QPushButton(this), "Command3");
    auto* info = new QGridLayout;
    int row = 0;
    // Adds a caption and its value label in one grid row, then moves row on, so the calls below
    // set the order on screen.
    auto value = [&](const char* name, const char* caption) {
        auto* label = named(new QLabel(this), name);
        info->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        info->addWidget(label, row++, 1);
        return label;
    };
    Label1 = value("Label1", "PO Number:");
    Label2 = value("Label2", "PO Date:");
    Label12 = value("Label12", "Ship Date:");
    Label7 = value("Label7", "Vendor Number:");
    Label4 = value("Label4", "Invoice Number:");
    Label9 = value("Label9", "Status:");
    Label10 = named(new QLabel(QStringLiteral("Backordered from:"), this), "Label10");
    // Shown by showPOInfo() only for a PO with an original PO number.
    Label10->hide();
    info->addWidget(Label10, row++, 0, 1, 2);

    Frame4 = named(new QGroupBox(QStringLiteral("Recall with Confirmation"), this), "Frame4");
    Check1 = named(new QCheckBox(QStringLiteral("Set Quantity Received to Zero"), Frame4), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("Box UPC"), Frame4), "Check2");
    Check3 = named(new QCheckBox(QStringLiteral("Case UPC"), Frame4), "Check3");
    Check4 = named(new QCheckBox(QStringLiteral("Pack UPC"), Frame4), "Check4");
    auto* frame = new QVBoxLayout(Frame4);
    frame->addWidget(Check1);
    frame->addWidget(new QLabel(QStringLiteral("UPC / Quantity Verification:"), Frame4));
    frame->addWidget(Check2);
    frame->addWidget(Check3);
    frame->addWidget(Check4);
    Frame4->setVisible(m_confirmation);
    // A tick means that this UPC is verified; okClicked() turns the ticks round into ignore flags.
    if (boxes) {
        Check1->setChecked(boxes->zero);
        Check2->setChecked(boxes->box);
        Check3->setChecked(boxes->kase);
        Check4->setChecked(boxes->pack);
    }

    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command3);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBList1);
    layout->addLayout(info);
    layout->addWidget(Frame4);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &PORecall::okClicked);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // m_sortByOrder tells the order now shown, so passing it as byVendor flips the list. The
    // details are then shown for the row that loadPO() selected.
    connect(Command3, &QPushButton::clicked, this, [this] {
        trapErrors(m_session.interaction(), [this] {
            loadPO(m_sortByOrder);
            showPOInfo();
        });
    });
    connect(DBList1, &QListWidget::currentRowChanged, this, [this] { showPOInfo(); });
    // The highest PO is preselected without its details, so a click or a key on it must show them too.
    connect(DBList1, &QListWidget::itemClicked, this, [this] { showPOInfo(); });
    DBList1->installEventFilter(this);
    // Going through the button makes a double click follow the same path as OK and do nothing
    // while OK is disabled.
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] { Command1->click(); });

    loadPO(false);
    const bool any = !m_rows.empty();
    Command1->setEnabled(any);
    Command3->setEnabled(any);
    // The highest PO is selected; its details wait until the user picks one.
    for (QLabel* l : {Label1, Label2, Label12, Label7, Label4, Label9})
        l->clear();
    DBList1->setFocus();
}

bool PORecall::eventFilter(QObject* watched, QEvent* event)
{
    // By the release of a key the list has already moved its current row, so the details match it.
    // The event still goes on to the list.
    if (watched == DBList1 && event->type() == QEvent::KeyRelease) showPOInfo();
    return QDialog::eventFilter(watched, event);
}

void PORecall::loadPO(bool byVendor)
{
    m_rows = recallList(m_session.mainDb(), m_confirmation, byVendor);
    m_sortByOrder = !byVendor;
    Command3->setText(byVendor ? QStringLiteral("&Sort by PO Number") : QStringLiteral("&Sort by Vendor"));
    // Clearing the list and setting the row would otherwise fire currentRowChanged and show
    // details in the middle of the refill. The block lasts until the function returns.
    const QSignalBlocker quiet(DBList1);
    DBList1->clear();
    for (const RecallRow& r : m_rows)
        DBList1->addItem(r.Expr1);
    // An empty list gives -1, which means no current row.
    DBList1->setCurrentRow(int(m_rows.size()) - 1);
    DBList1->setFocus();
}

void PORecall::showPOInfo()
{
    const int row = DBList1->currentRow();
    if (row < 0 || row >= int(m_rows.size())) return;
    // The details come from the row already in memory, with no further read of the database.
    const RecallRow& r = m_rows[std::size_t(row)];
    Label1->setText(QString::number(r.PO_Number));
    Label7->setText(QString::number(r.Primary_Vendor));
    Label2->setText(value::formatDate(r.Order_Date, QStringLiteral("mm/dd/yyyy")));
    Label12->setText(value::formatDate(r.Ship_Date, QStringLiteral("mm/dd/yyyy")));
    Label4->setText(r.Invoice_Number);
    Label9->setText(recallStatusText(r.PO_Status));
    Label10->setText(backorderedText(r.Orig_PO_Number));
    // An original PO number of 0 means there is no backorder to show.
    Label10->setVisible(r.Orig_PO_Number != 0);
}

void PORecall::okClicked()
{
    const int row = DBList1->currentRow();
    if (row < 0 || row >= int(m_rows.size())) return;
    RecallChoice c;
    c.po = m_rows[std::size_t(row)].PO_Number;
    c.vendor = m_rows[std::size_t(row)].Primary_Vendor;
    c.zero = Check1->isChecked();
    // The boxes say what to verify and the choice says what to ignore: Box UPC ticked and Case UPC
    // not gives ignoreBox false and ignoreCase true.
    c.ignoreBox = !Check2->isChecked();
    c.ignoreCase = !Check3->isChecked();
    c.ignorePack = !Check4->isChecked();
    // Any answer but Yes drops only the zeroing; the recall itself goes on and the dialog closes.
    // Without confirmation the question is not asked.
    if (c.zero && m_confirmation &&
        m_session.interaction().message(
            QStringLiteral("This will set Quantity Received = 0 for all items. OK to proceed ?"),
            QStringLiteral("PO CONFIRMATION"), Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes)
        c.zero = false;
    m_choice = c;
    accept();
}

std::optional<RecallChoice> PORecall::choose()
{
    // Cleared so that Cancel returns nothing, even after an earlier accepted run.
    m_choice.reset();
    m_session.interaction().exec(*this);
    return m_choice;
}

} // namespace kx::purchasing
