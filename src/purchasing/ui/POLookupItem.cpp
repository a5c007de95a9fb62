/*
 * Shows the item rows it is given and returns the item number of the row accepted. The list is
 * filled once from m_rows, so row i of the list is m_rows[i] for the life of the dialog. Each row
 * change loads that item from the main database and updates the detail widgets below the list. OK
 * and a double click both go through returnSelection(), the one place that sets m_chosen.
 */
#include "purchasing/ui/POLookupItem.h"

#include "common/ui/dialog_support.h"
#include "items/item_record.h"
#include "platform/format.h"
#include "db/row_values.h"
#include "platform/ui/named.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::purchasing
{

std::optional<long> POLookupItem::pick(Session& session, const std::vector<PickerRow>& rows, QWidget* parent)
{
    // The dialog takes its own copy of the rows, so the caller's vector is left untouched.
    POLookupItem dialog(session, rows, parent);
    session.interaction().exec(dialog);
    return dialog.chosen();
}

POLookupItem::POLookupItem(Session& session, std::vector<PickerRow> rows, QWidget* parent)
    : QDialog(parent), m_session(session), m_rows(std::move(rows))
{
    setObjectName(QStringLiteral("POLookupItem"));
    setWindowTitle(QStringLiteral("Item Selection"));
    DBList1 = named(new QListWidget(this), "DBList1");
    for (const PickerRow& r : m_rows)
        DBList1->addItem(r.text);
    Label5 = named(new QLabel(this), "Label5");
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setReadOnly(true);
    Label2 = named(new QLabel(this), "Label2");
    Label3 = named(new QLabel(this), "Label3");
    Label6 = named(new QLabel(this), "Label6");
    Shape1 = named(new QFrame(this), "Shape1");
    Label1 = named(new QLabel(QStringLiteral("Item Currently 'Inactive'"), Shape1), "Label1");
    (new QVBoxLayout(Shape1))->addWidget(Label1);
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBList1, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, Text1, Label2, Label3, Label6, Shape1})
        layout->addWidget(w);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    // The details stay hidden until a row becomes current and its item is loaded.
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3, Label5, Text1, Label6, Shape1})
        w->hide();
    connect(DBList1, &QListWidget::currentRowChanged, this, [this] { showItemDetails(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] { returnSelection(); });
    connect(Command1, &QPushButton::clicked, this, [this] { returnSelection(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    DBList1->setFocus();
}

void POLookupItem::showItemDetails()
{
    const int i = DBList1->currentRow();
    // Only the lower bound needs a test, because m_rows and the list do not change after
    // construction.
    if (i < 0) return;
    const auto item = items::loadItem(m_session.mainDb(), std::int32_t(m_rows[std::size_t(i)].item));
    // An item that cannot be loaded leaves the details as they were.
    if (!item) return;
    auto blank = [](const QString& t) { return t.isEmpty() ? QStringLiteral(" ") : t; };
    Label5->setText(QString::number(m_rows[std::size_t(i)].item));
    Text1->setText(blank(rowValue::text(*item, QStringLiteral("Description"))));
    Label2->setText(blank(rowValue::text(*item, QStringLiteral("Size"))));
    Label3->setText(
        QStringLiteral("Price: ") +
        value::formatNumber(rowValue::number(*item, QStringLiteral("Price1")), QStringLiteral("Currency")));
    const auto promotion =
        items::itemPromotion(m_session.mainDb(), std::int32_t(m_rows[std::size_t(i)].item));
    // The item's own code decides whether the promotion line is seen, not the record read above.
    // With a code above 0 and no record, the line reads "Promotion: " with nothing after it.
    const bool promoted = rowValue::whole(*item, QStringLiteral("Cig_Promo_Code")) > 0;
    Label6->setText(QStringLiteral("Promotion: ") +
                    (promotion ? rowValue::text(*promotion, QStringLiteral("Promotion")) : QString()));
    Label6->setVisible(promoted);
    // Set for every item loaded, so the mark of an inactive item goes away on the next active one.
    // Label1 sits inside Shape1 and follows it.
    Shape1->setVisible(rowValue::flag(*item, QStringLiteral("I_Inactive")));
    // Label6 and Shape1 are left out because their visibility depends on the item.
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3, Label5, Text1})
        w->show();
}

void POLookupItem::returnSelection()
{
    const int i = DBList1->currentRow();
    // Without a current row the dialog stays open and nothing is chosen.
    if (i < 0) return;
    m_chosen = m_rows[std::size_t(i)].item;
    accept();
}

} // namespace kx::purchasing
