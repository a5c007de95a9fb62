/*
 * Shows two pick lists, one of customers and one of price classes, and passes the picked number on
 * as text. Each row keeps its number beside the visible name, and done reads the highlighted row
 * before the window closes. The functions at the end write a number into an opener's range boxes,
 * found by object name.
 */
#include "customers/ui/CustSel.h"

#include "customers/ui/customer_file_hold.h"
#include "platform/ui/named.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace kx::customers
{

namespace
{
QListWidget* list(QDialog* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    auto* l = named(new QListWidget(dialog), "DBList1");
    layout->addWidget(l);
    dialog->resize(340, 420);
    // A double-click chooses; closing is what answers.
    QObject::connect(l, &QListWidget::itemDoubleClicked, dialog, &QDialog::accept);
    return l;
}

// Empty text stands for no current row.
QString highlighted(const QListWidget* l)
{
    const QListWidgetItem* item = l->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

bool isEnter(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// A box the opener does not have is skipped without a message.
void setBox(QWidget* opener, const char* name, const QString& text)
{
    if (auto* box = opener->findChild<QLineEdit*>(QString::fromLatin1(name))) box->setText(text);
}
} // namespace

CustSel::CustSel(Session& session, const std::vector<NameEntry>& customers, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CustSel"));
    setWindowTitle(QStringLiteral("Customer Selection"));
    // A route's stops are not renumbered under the list while it is open.
    holdCustomerFileWhileOpen(*this, session);
    DBList1 = list(this);
    for (const NameEntry& c : customers) {
        auto* item = new QListWidgetItem(c.name, DBList1);
        item->setData(Qt::UserRole, QString::number(c.number));
    }
}

// The window has no buttons, so Enter is accepted here; Escape goes on to QDialog, which rejects.
void CustSel::keyPressEvent(QKeyEvent* e)
{
    if (isEnter(e)) accept();
    else QDialog::keyPressEvent(e);
}

// accept and reject both come through here, so a rejected list still answers. The answer is stored
// before QDialog::done because that call emits the closing signals, and a slot may read answer()
// at once.
void CustSel::done(int result)
{
    // The comparison is exact: "Reprint" answers a record-selection screen.
    m_answer = {fromWhere == QLatin1String("reprint") ? CustSelTarget::Reprint : CustSelTarget::RecordSelection,
                highlighted(DBList1)};
    QDialog::done(result);
}

ClassSel::ClassSel(const std::vector<PriceClassEntry>& classes, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ClassSel"));
    setWindowTitle(QStringLiteral("Class Selection"));
    DBList1 = list(this);
    for (const PriceClassEntry& c : classes) {
        auto* item = new QListWidgetItem(c.text, DBList1);
        item->setData(Qt::UserRole, c.number);
    }
}

void ClassSel::keyPressEvent(QKeyEvent* e)
{
    if (isEnter(e)) accept();
    else QDialog::keyPressEvent(e);
}

void ClassSel::done(int result)
{
    m_chosen = highlighted(DBList1);
    QDialog::done(result);
}

// Both ends get the same number, so the range covers one customer: 1204 gives 1204 to 1204. An
// empty number clears both boxes.
void answerOpener(QWidget* opener, const QString& customerNumber)
{
    if (!opener) return;
    setBox(opener, "txtFromCust", customerNumber);
    setBox(opener, "txtToCust", customerNumber);
}

void answerOpenerClass(QWidget* opener, const QString& classNumber)
{
    if (!opener) return;
    setBox(opener, "txtFromClass", classNumber);
    setBox(opener, "txtToClass", classNumber);
}

// Without a salesperson the boxes keep their text, unlike the two functions above, which write
// empty text.
void answerOpenerSalesperson(QWidget* opener, std::optional<int> salesperson)
{
    if (!opener || !salesperson) return;
    setBox(opener, "txtFromSales", QString::number(*salesperson));
    setBox(opener, "txtToSales", QString::number(*salesperson));
}

} // namespace kx::customers
