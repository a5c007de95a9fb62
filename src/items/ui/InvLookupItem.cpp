/*
 * Lets another window pick an item from a description list, with the current row's details shown
 * below it. run() turns an empty list away, then activate() opens the list for use; OK and a
 * double-click both end in returnItem(), the one place that sets m_result. Row n of the list
 * widget is m_items[n]. done() remembers the current row in the settings even after Cancel.
 */
#include "items/ui/InvLookupItem.h"

#include "common/text.h"
#include "platform/format.h"
#include "platform/ui/named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::items
{

std::optional<InvLookupItem::Result> InvLookupItem::run(Session& session, QWidget* parent, const Input& input)
{
    InvLookupItem dialog(session, input, parent);
    if (!dialog.hasRows()) {
        session.interaction().message(QStringLiteral("No records were found matching your criteria"),
                                      QStringLiteral("Alpha Lookup"));
        return std::nullopt;
    }
    dialog.activate();
    session.interaction().exec(dialog);
    // This is the class's own result(), which hides QDialog::result(). A cancel is known by the
    // empty m_result, not by the exec code.
    return dialog.result();
}

// The names are compared exactly, case included, so an unknown or empty name gives true.
bool InvLookupItem::emptiesOpenerEntry(const QString& fromWhere)
{
    return fromWhere != QLatin1String("Authorized") && fromWhere != QLatin1String("Substitutes") &&
           fromWhere != QLatin1String("Stamped");
}

InvLookupItem::InvLookupItem(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(std::move(input))
{
    setObjectName(QStringLiteral("InvLookupItem"));
    setWindowTitle(QStringLiteral("Item Selection"));
    const Settings& s = session.settings;
    const bool filtered = !s.alphaPattern.isEmpty() || s.lookupMode != 0;
    m_items = itemsByDescription(session.mainDb(), filtered ? s.alphaPattern : QString());
    auto* layout = new QVBoxLayout(this);
    DBList1 = named(new QListWidget(this), "DBList1");
    for (const ItemEntry& e : m_items)
        DBList1->addItem(e.description);
    lblNumber = named(new QLabel(this), "lblNumber");
    txtDescription = named(new QLineEdit(this), "txtDescription");
    txtDescription->setReadOnly(true);
    lblSize = named(new QLabel(this), "lblSize");
    lblRetail = named(new QLabel(this), "lblRetail");
    lblPromotion = named(new QLabel(this), "lblPromotion");
    // The casts give the braced list one element type; pointers to different widget classes would
    // not deduce. The detail widgets stay hidden until showItemDetail() has something to put in
    // them.
    for (QWidget* w : {static_cast<QWidget*>(lblNumber), static_cast<QWidget*>(txtDescription),
                       static_cast<QWidget*>(lblSize), static_cast<QWidget*>(lblRetail),
                       static_cast<QWidget*>(lblPromotion)})
        w->hide();
    cmdOK = named(new QPushButton(QStringLiteral("O&K"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdOK->setDefault(true);
    layout->addWidget(DBList1);
    for (QWidget* w : {static_cast<QWidget*>(lblNumber), static_cast<QWidget*>(txtDescription),
                       static_cast<QWidget*>(lblSize), static_cast<QWidget*>(lblRetail),
                       static_cast<QWidget*>(lblPromotion)})
        layout->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(400, 460);
    // listReady holds the details back while the constructor is still setting the first row.
    connect(DBList1, &QListWidget::currentRowChanged, this, [this] {
        if (listReady) showItemDetail();
    });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] { returnItem(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { returnItem(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Gives OK a row to return at once. The change signal arrives while listReady is false, so no
    // details appear yet.
    DBList1->setCurrentRow(0);
}

void InvLookupItem::activate()
{
    // Set before the remembered row is selected, so that moving to it shows its details. If that
    // row is 0, nothing changes, no signal comes and the details stay hidden until the user moves.
    listReady = true;
    const Settings& s = m_session.settings;
    const QString& from = m_input.fromWhere;
    // Only these two openers reopen on the remembered item, and only under a lookup mode other
    // than 0; for the others the list stays on row 0.
    if ((from == QLatin1String("Authorized") || from == QLatin1String("Substitutes")) && s.lookupMode != 0 &&
        s.lookupItemNumber != 0)
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].number == s.lookupItemNumber) {
                DBList1->setCurrentRow(static_cast<int>(i));
                break;
            }
    DBList1->setFocus();
}

std::optional<std::size_t> InvLookupItem::selectedRow() const
{
    const int row = DBList1->currentRow();
    if (row < 0 || row >= static_cast<int>(m_items.size())) return std::nullopt;
    return static_cast<std::size_t>(row);
}

void InvLookupItem::showItemDetail()
{
    const auto row = selectedRow();
    if (!row) return;
    const ItemEntry& e = m_items[*row];
    lblNumber->setText(QString::number(e.number));
    txtDescription->setText(common::blankIfEmpty(e.description).toString());
    lblSize->setText(common::blankIfEmpty(e.size).toString());
    lblRetail->setText(QStringLiteral("Retail: ") +
                       value::formatNumber(e.retail1, QStringLiteral("Currency")));
    lblPromotion->setText(QStringLiteral("Promotion: ") + e.promotion);
    // Here a promotion code of 1 already shows the line, while InvLookup starts at 2.
    lblPromotion->setVisible(e.cigPromoCode > 0);
    // lblPromotion is left out because its visibility was just decided by the code.
    for (QWidget* w : {static_cast<QWidget*>(lblNumber), static_cast<QWidget*>(txtDescription),
                       static_cast<QWidget*>(lblSize), static_cast<QWidget*>(lblRetail)})
        w->show();
}

void InvLookupItem::returnItem()
{
    const auto row = selectedRow();
    // Without a current row the dialog still closes as accepted, but m_result stays empty and the
    // opener gets nothing.
    if (row) m_result = Result{m_items[*row].number, itemLabel(m_items[*row])};
    accept();
}

// Runs for OK and Cancel alike. With no current row it stores 0, which activate() treats as no
// remembered item.
void InvLookupItem::done(int r)
{
    const auto row = selectedRow();
    m_session.settings.lookupItemNumber = row ? m_items[*row].number : 0;
    QDialog::done(r);
}

} // namespace kx::items
