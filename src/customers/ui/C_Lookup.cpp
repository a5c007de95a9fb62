/*
 * Shows customer names in a list and reports the chosen one in one of two ways. Row changes,
 * double clicks and OK all go through the virtual take(): the base class passes the number to a
 * callback at once, while the derived class stores the entry for its caller to read afterwards.
 * Both share one constructor that builds the widgets and holds the customer file while the dialog
 * is open.
 */
#include "customers/ui/C_Lookup.h"

#include "customers/ui/customer_file_hold.h"
#include "platform/ui/named.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::customers
{

C_Lookup::C_Lookup(Session& session, const std::vector<NameEntry>& entries, std::function<void(long)> onSelect,
                   QWidget* parent)
    : C_Lookup(session, entries, parent, QStringLiteral("C_Lookup"))
{
    m_onSelect = std::move(onSelect);
}

C_Lookup::C_Lookup(Session& session, const std::vector<NameEntry>& entries, QWidget* parent,
                   const QString& name)
    : QDialog(parent), m_entries(entries)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Customer Name Lookup"));
    build(entries);
    // The list shows customers: a route's stops are not renumbered under it.
    holdCustomerFileWhileOpen(*this, session);
}

void C_Lookup::build(const std::vector<NameEntry>& entries)
{
    auto* outer = new QVBoxLayout(this);
    DBList1 = named(new QListWidget(this), "DBList1");
    // Row i of the list must stay entry i of m_entries, because selectedEntry uses the row as an
    // index; sorting the widget would break that.
    for (const NameEntry& e : entries) {
        auto* item = new QListWidgetItem(e.name, DBList1);
        item->setData(Qt::UserRole, static_cast<qlonglong>(e.number));
    }
    Label1 = named(new QLabel(this), "Label1");
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    outer->addWidget(DBList1);
    outer->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    outer->addLayout(buttons);
    resize(360, 420);

    // The opener follows the selection as the user browses, by click or by key.
    connect(DBList1, &QListWidget::currentRowChanged, this, [this](int) { take(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] {
        take();
        accept();
    });
    // OK takes the row again because one that was already current, for example through
    // selectNumber, has raised no row change. The callback can therefore receive the same number
    // twice.
    connect(Command1, &QPushButton::clicked, this, [this] {
        take();
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void C_Lookup::selectNumber(long number)
{
    // With the list's signals blocked, setting the row does not run take(). A number that is not
    // in the list leaves the selection as it was.
    const QSignalBlocker quiet(DBList1);
    for (int i = 0; i < DBList1->count(); ++i)
        if (DBList1->item(i)->data(Qt::UserRole).toLongLong() == number) {
            DBList1->setCurrentRow(i);
            return;
        }
}

std::optional<NameEntry> C_Lookup::selectedEntry() const
{
    const int row = DBList1->currentRow();
    if (row < 0 || row >= static_cast<int>(m_entries.size())) return std::nullopt;
    return m_entries[row];
}

void C_Lookup::take()
{
    if (const auto e = selectedEntry(); e && m_onSelect) m_onSelect(e->number);
}

C_LookupGlobal::C_LookupGlobal(Session& session, const std::vector<NameEntry>& entries, QWidget* parent)
    : C_Lookup(session, entries, parent, QStringLiteral("C_LookupGlobal"))
{
    // Enter pressed while Cancel has the focus then goes to the default button, OK.
    Command2->setAutoDefault(false);
    // Browsing has already filled the answer through take(), so Cancel has to clear it.
    connect(Command2, &QPushButton::clicked, this, [this] { chosen.reset(); });
}

void C_LookupGlobal::take()
{
    const auto e = selectedEntry();
    if (!e) return;
    chosen = NameEntry{e->number, e->name.trimmed()};
    Label1->setText(QStringLiteral("%1: %2").arg(e->number).arg(chosen->name));
}

} // namespace kx::customers
