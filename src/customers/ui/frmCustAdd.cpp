/*
 * Lets the user pick or type a free customer number and adds a customer under it, closing only
 * when the add returns a number.
 */
#include "customers/ui/frmCustAdd.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace kx::customers
{

frmCustAdd::frmCustAdd(Session& session, long pricingAccount, QWidget* parent)
    : QDialog(parent), m_session(session), m_pricingAccount(pricingAccount)
{
    setObjectName(QStringLiteral("frmCustAdd"));
    setWindowTitle(QStringLiteral("Add New Customer"));
    // Assigns just the base part that holds the control pointers. It must come before the
    // connects, which use those pointers.
    static_cast<common::FreeNumberControls&>(*this) =
        common::layOutFreeNumberDialog(*this, QStringLiteral("customer"));
    connect(Command1, &QPushButton::clicked, this, &frmCustAdd::okClicked);
    connect(Command3, &QPushButton::clicked, this, [this] {
        // Text that is not a number is replaced by 0, so the box shows the start that is really
        // used.
        if (!value::isNumeric(Text1->text())) Text1->setText(QStringLiteral("0"));
        PopulateCombo1(value::toLong(Text1->text(), 0));
    });

    trapErrors(m_session.interaction(), [this] {
        const long start = addRangeStart(m_session.mainDb());
        Text1->setText(QString::number(start));
        PopulateCombo1(start);
    });
}

void frmCustAdd::PopulateCombo1(long start)
{
    // Cleared first, so a failed read leaves no outdated numbers on offer.
    Combo1->clear();
    trapErrors(m_session.interaction(), [&] {
        for (const long n : freeNumbers(m_session.mainDb(), start))
            Combo1->addItem(QString::number(n));
    });
}

void frmCustAdd::okClicked()
{
    Settings& s = m_session.settings;
    trapErrors(m_session.interaction(), [&] {
        const AddResult r = addNewCustomer(m_session.interaction(), m_session.mainDb(), Combo1->currentText(),
                                           s.templateCustomer, m_pricingAccount);
        // Set before the early return, because the opener needs it even when no number came back.
        showFirstCustomer = r.showFirstCustomer;
        if (!r.number) return;
        added = r.number;
        accept();
    });
}

} // namespace kx::customers
