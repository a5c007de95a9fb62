/*
 * Lets the user choose a free vendor number and adds that vendor on OK. The constructor fills the
 * start box and the list from the stored start number, Command3 refills the list from the box, and
 * ok() passes the combo's text to addVendor() and keeps the answer in `result`.
 */
#include "vendors/ui/frmVendAdd.h"

#include "common/ui/dialog_support.h"
#include "items/item_add.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace kx::vendors
{

frmVendAdd::frmVendAdd(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmVendAdd"));
    setWindowTitle(QStringLiteral("Add New Vendor"));
    // Assigns just the base-class part of the dialog, which is where Command1, Text1 and Combo1
    // live; the connections below need those pointers set.
    static_cast<common::FreeNumberControls&>(*this) =
        common::layOutFreeNumberDialog(*this, QStringLiteral("vendor"));
    connect(Command1, &QPushButton::clicked, this, &frmVendAdd::ok);
    connect(Command3, &QPushButton::clicked, this, [this] {
        const items::RefreshStart start = items::refreshStart(Text1->text());
        Text1->setText(start.boxText);
        PopulateCombo1(start.popStart);
    });
    trapErrors(m_session.interaction(), [this] {
        const long start = vendorAddStart(m_session.mainDb());
        Text1->setText(QString::number(start));
        PopulateCombo1(start);
    });
}

void frmVendAdd::PopulateCombo1(long start)
{
    Combo1->clear();
    trapErrors(m_session.interaction(), [&] {
        for (const long n : freeVendorNumbers(m_session.mainDb(), start))
            Combo1->addItem(QString::number(n));
    });
}

void frmVendAdd::ok()
{
    trapErrors(m_session.interaction(), [this] {
        result = addVendor(m_session.interaction(), m_session.mainDb(), Combo1->currentText(),
                           m_session.settings.twoLocationInventory);
    });
    // Runs after a refused or failed add too; `result` then tells the caller what happened.
    accept();
}

} // namespace kx::vendors
