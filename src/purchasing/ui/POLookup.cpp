/*
 * Lets the user choose a vendor and a PO type for a new purchase order. m_aLookup selects between
 * two modes, the name list and the entry box, and F5 switches them through setMode(). Both modes
 * end in pick(), which stores m_choice and closes the dialog. choose() can be called again on the
 * same object: it resets the choice and the PO type but keeps the mode.
 */
#include "purchasing/ui/POLookup.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "purchasing/new_po.h"
#include "purchasing/po_repository.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace kx::purchasing
{

POLookup::POLookup(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("POLookup"));
    setWindowTitle(QStringLiteral("New Purchase Order: Vendor Selection"));
    Frame4 = named(new QGroupBox(QStringLiteral("PO Type:"), this), "Frame4");
    Combo1 = named(new QComboBox(Frame4), "Combo1");
    // pick() reads index 1 as a direct ship PO, so the order of these two entries matters.
    Combo1->addItems({poTypeText(regularPO), poTypeText(directShipPO)});
    (new QVBoxLayout(Frame4))->addWidget(Combo1);
    DBList1 = named(new QListWidget(this), "DBList1");
    m_vendors = vendors::vendorsByName(session.mainDb());
    for (const auto& v : m_vendors) {
        auto* item = new QListWidgetItem(v.name, DBList1);
        // The vendor number travels with the list item, so two vendors of the same name stay
        // distinct.
        item->setData(Qt::UserRole, qlonglong(v.number));
    }
    Frame3 = named(new QGroupBox(QStringLiteral("Enter Vendor Number"), this), "Frame3");
    Text1 = named(new QLineEdit(Frame3), "Text1");
    (new QVBoxLayout(Frame3))->addWidget(Text1);
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* info = new QVBoxLayout(Frame1);
    // Each pair holds the address of a label member, so the loop creates the label and stores it
    // in that member.
    for (auto [label, name] : {std::pair{&Label1, "Label1"},
                               {&Label2, "Label2"},
                               {&Label3, "Label3"},
                               {&Label4, "Label4"},
                               {&Label5, "Label5"}}) {
        *label = named(new QLabel(QStringLiteral(" "), Frame1), name);
        info->addWidget(*label);
    }
    Label9 = named(new QLabel(this), "Label9");
    Command1 = named(new QPushButton(QStringLiteral("O&K"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel"), this), "Command2");
    Command1->setDefault(true);
    // Cancel does not become the default button when it gets the focus, so OK keeps that role.
    Command2->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame4);
    layout->addWidget(DBList1);
    layout->addWidget(Frame3);
    layout->addWidget(Frame1);
    layout->addWidget(Label9);
    layout->addLayout(common::buttonRow({Command1, Command2}));
    setMinimumWidth(420);

    Text1->installEventFilter(this);
    connect(DBList1, &QListWidget::currentRowChanged, this, [this] { showVendorInfo(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] {
        if (DBList1->currentItem()) pick(DBList1->currentItem()->data(Qt::UserRole).toLongLong());
    });
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { okClicked(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // Done after the connections, so the first vendor's details are shown at once.
    if (DBList1->count() > 0) DBList1->setCurrentRow(0);
}

std::optional<POLookup::Choice> POLookup::choose()
{
    // Without this, Cancel would return the vendor picked in an earlier run.
    m_choice.reset();
    setMode();
    Combo1->setCurrentIndex(0);
    m_session.interaction().exec(*this);
    return m_choice;
}

void POLookup::setMode()
{
    // The list is disabled but stays visible in number mode, where okClicked() still moves its
    // current row to the vendor found.
    DBList1->setEnabled(m_aLookup);
    Frame3->setVisible(!m_aLookup);
    if (m_aLookup) {
        Label9->setText(QStringLiteral("F5 : Enter Vendor Number"));
        DBList1->setFocus();
    } else {
        Label9->setText(QStringLiteral("F5 : Enter Vendor Name"));
        Text1->clear();
        Text1->setFocus();
    }
}

void POLookup::showVendorInfo()
{
    const auto* item = DBList1->currentItem();
    if (!item) return;
    // The list holds only names and numbers, so the address is read for each row that becomes
    // current. If the vendor is not found, the labels keep their text.
    const auto v = loadPOVendor(m_session.mainDb(), item->data(Qt::UserRole).toLongLong());
    if (!v) return;
    Label1->setText(v->name);
    Label2->setText(v->addr1);
    Label3->setText(v->city);
    Label4->setText(v->state);
    Label5->setText(QString::number(v->number));
}

void POLookup::okClicked()
{
    if (m_aLookup) {
        if (DBList1->currentItem()) pick(DBList1->currentItem()->data(Qt::UserRole).toLongLong());
        return;
    }
    // Enter in the box leaves the focus there, so the text arrives as typed; a click on OK takes
    // the focus first, and the text has by then passed through eventFilter().
    const auto vendor = vendorForEntry(m_session.mainDb(), Text1->text());
    if (!vendor) {
        m_session.interaction().message(QStringLiteral("Vendor number not found."),
                                        QStringLiteral("Invalid Vendor Number"));
        Text1->setFocus();
        return;
    }
    // Moving the row also loads the vendor's labels. A vendor that is not in the list is still
    // picked below.
    for (int i = 0; i < DBList1->count(); ++i)
        if (DBList1->item(i)->data(Qt::UserRole).toLongLong() == *vendor) DBList1->setCurrentRow(i);
    pick(*vendor);
}

void POLookup::pick(long vendor)
{
    // Any index other than 1 gives a regular PO.
    m_choice = Choice{vendor, Combo1->currentIndex() == 1 ? directShipPO : regularPO};
    accept();
}

void POLookup::keyPressEvent(QKeyEvent* event)
{
    // F5 is used up here and not passed on to QDialog.
    if (event->key() == Qt::Key_F5) {
        m_aLookup = !m_aLookup;
        setMode();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool POLookup::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the number box makes its text a whole number, so only Enter in the box finds a broker code.
    if (watched == Text1) {
        if (event->type() == QEvent::FocusIn) Text1->selectAll();
        if (event->type() == QEvent::FocusOut) {
            // The size is tested before the conversion, so toLong gets only values within 32 bits.
            // An entry of 3000000000 becomes 0, as does text that is not a number.
            const auto n = value::toNumber(Text1->text());
            Text1->setText(n && std::abs(*n) < 2147483647.0 ? QString::number(value::toLong(*n))
                                                            : QStringLiteral("0"));
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kx::purchasing
