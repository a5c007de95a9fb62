/*
 * Lists the vendors by name and reports the highlighted one in one of two ways, chosen by whether
 * the input has a follow function. Clicks and key releases both end in selectVendor, which either
 * calls follow at once or keeps the number in m_chosen. run is the modal form for callers that
 * want an answer; it returns the kept number only when the dialog was accepted.
 */
#include "vendors/ui/V_Lookup.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::vendors
{

std::optional<long> V_Lookup::run(Session& session, QWidget* parent, Input input)
{
    V_Lookup dialog(session, std::move(input), parent);
    if (session.interaction().exec(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

V_Lookup::V_Lookup(Session& session, Input input, QWidget* parent)
    : QDialog(parent), m_input(std::move(input))
{
    setObjectName(QStringLiteral("V_Lookup"));
    setWindowTitle(m_input.isManufacturer ? QStringLiteral("Manufacturer Lookup")
                                          : QStringLiteral("Vendor Name Lookup"));
    auto* layout = new QVBoxLayout(this);
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* inner = new QVBoxLayout(Frame1);
    DBList1 = named(new QListWidget(Frame1), "DBList1");
    inner->addWidget(DBList1);
    auto* buttons = new QHBoxLayout;
    Command1 = named(new QPushButton(QStringLiteral("O&K"), Frame1), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), Frame1), "Command2");
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    inner->addLayout(buttons);
    layout->addWidget(Frame1);

    // If the query fails, the error is shown and the dialog still opens, with an empty list.
    trapErrors(session.interaction(), [&] { m_vendors = vendorsByName(session.mainDb()); });
    for (const VendorName& v : m_vendors) {
        auto* entry = new QListWidgetItem(v.name, DBList1);
        entry->setData(Qt::UserRole, static_cast<qlonglong>(v.number));
    }
    // Only the row is set, not m_chosen, so accepting without touching the list yields no vendor.
    if (m_input.shown && *m_input.shown != 0)
        for (int i = 0; i < DBList1->count(); ++i)
            if (DBList1->item(i)->data(Qt::UserRole).toLongLong() == *m_input.shown) {
                DBList1->setCurrentRow(i);
                break;
            }

    DBList1->installEventFilter(this);
    connect(DBList1, &QListWidget::itemClicked, this, &V_Lookup::selectVendor);
    // The first click of the pair has already sent itemClicked, so the vendor is selected before
    // the dialog closes.
    connect(DBList1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &V_Lookup::cancel);
}

void V_Lookup::selectVendor()
{
    const QListWidgetItem* current = DBList1->currentItem();
    if (!current) return;
    const long number = static_cast<long>(current->data(Qt::UserRole).toLongLong());
    if (m_input.follow)
        m_input.follow(number);
    else
        m_chosen = number;
}

void V_Lookup::cancel()
{
    m_chosen.reset();
    reject();
}

bool V_Lookup::eventFilter(QObject* watched, QEvent* event)
{
    // On release the list has already moved its current row, so the new row is read; on press it
    // would be the old one. The keys that close the dialog select nothing.
    if (watched == DBList1 && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) selectVendor();
    }
    return QDialog::eventFilter(watched, event);
}

void V_Lookup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    // Goes through cancel rather than the plain QDialog handling, so that m_chosen is emptied as
    // well.
    case Qt::Key_Escape:
        cancel();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace kx::vendors
