// The customer screen's key-field lock and activation, its finds, add and delete, and the equipment
// list of the customer shown.

#include "customers/ui/CustMain.h"

#include "admin/permissions.h"
#include "admin/ui/form_permissions.h"
#include "common/text.h"
#include "common/ui/alphaPrompt.h"
#include "common/ui/dialog_support.h"
#include "customers/customer_delete.h"
#include "customers/customer_lookup.h"
#include "customers/customer_record.h"
#include "customers/field_rules.h"
#include "customers/ui/C_Lookup.h"
#include "customers/ui/C_Lookupn.h"
#include "customers/ui/Sel_Lookup.h"
#include "customers/ui/customer_file_hold.h"
#include "customers/ui/frmCustAdd.h"
#include "customers/ui/routeLookup.h"
#include "platform/convert.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::customers
{

// One list serves both keyFieldsOff and keyFieldsOn, so a widget added here is locked and unlocked
// alike; leaving it out keeps it outside the lock.
std::vector<QWidget*> CustMain::keyFields() const
{
    return {Combo2, Combo3, Combo6, Combo7, C_NAME, C_CoName, C_Address, C_City, C_State, C_Zip, C_Truck,
            Text9,  Text10, Text12, Text14, C_Stop, Text8,    Text11,    Text13, Text15,  Check8};
}

void CustMain::keyFieldsOff()
{
    for (QWidget* w : keyFields())
        w->setEnabled(false);
}

void CustMain::keyFieldsOn()
{
    for (QWidget* w : keyFields())
        w->setEnabled(true);
}

// Ticks the menu entry together with disabling the fields, so that the menu agrees with the state
// the user sees.
void CustMain::lockKeyFields()
{
    mnuLockS->setChecked(true);
    keyFieldsOff();
}

// Called once a find or add window has closed, to bring the controls back in line with the record
// now shown and with the session settings.
void CustMain::activated()
{
    const Settings& s = m_session.settings;
    // Raised by addCustomer and cleared here, so the focus moves once after an add and later
    // activations leave it where it is. Whether Combo2 is enabled tells if the key fields are
    // locked.
    if (addFlag) {
        if (Combo2->isEnabled()) {
            SSTab1->setCurrentIndex(0);
            Combo2->setFocus();
        } else {
            C_NAME->setFocus();
        }
        addFlag = false;
    }
    {
        // The class list follows the code in Text6. With signals blocked, handlers of Combo5 do
        // not take this for a choice by the user.
        const QSignalBlocker quiet(Combo5);
        Combo5->setCurrentIndex(-1);
        Combo5->setCurrentIndex(classOfTradeEntry(m_classes, Text6->text()));
    }
    // Either option turns the edit boxes and lists bold; the pale background comes only with
    // alternateColors.
    if (s.boldElements || s.alternateColors)
        for (QWidget* w : findChildren<QWidget*>()) {
            if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)) continue;
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
            if (s.alternateColors) w->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
        }
    // Only the first two letters count, in either case, so "mi5" matches as well as "MI".
    if (s.specialReportingCode.left(2).compare(QLatin1String("MI"), Qt::CaseInsensitive) == 0) {
        lblSalesTaxNumber->setText(QStringLiteral("FEIN"));
        Text23->hide();
    }
    if (s.eInvoicePath.isEmpty()) {
        lblIdq->hide();
        Combo9->hide();
    }
    Label19->setVisible(Check2->isChecked());
    if (s.customerRetailRounding != 0) mnuRound->setEnabled(true);
    if (!s.serviceChargeSchedule.isEmpty()) Check10->show();
    // A user who is not signed on at a level above 0 sees no sales history.
    if (s.securityOn && s.signedOnSecurityLevel <= 0) buttonSH->setEnabled(false);
}

// In lookup mode 1 the user is asked for a pattern and only matching names are read; in other
// modes the whole list is loaded. The lookup window hands its choice to moveTo through the
// callback, so nothing is read from it after exec.
void CustMain::findByName()
{
    Settings& s = m_session.settings;
    std::vector<NameEntry> entries;
    if (s.lookupMode == 1) {
        const auto pattern =
            common::alphaPrompt::ask(m_session.interaction(), s, QStringLiteral("Customer Name:"));
        // No pattern means the prompt was given up: the screen stays as it is and no message
        // appears.
        if (!pattern) return;
        entries = customerNamesBeginning(m_session.mainDb(), *pattern);
    } else {
        entries = allCustomerNames(m_session.mainDb());
    }
    if (entries.empty()) {
        m_session.interaction().message(QStringLiteral("No records were found matching your criteria"),
                                        QStringLiteral("Alpha Lookup"), Buttons::Ok);
        return;
    }
    C_Lookup lookup(
        m_session, entries, [this](long number) { moveTo(number); }, this);
    // Only the full list is opened at the customer shown; a list narrowed by a pattern need not
    // contain it.
    if (s.lookupMode != 1) lookup.selectNumber(currentCustomer());
    m_session.interaction().exec(lookup);
    activated();
}

// Needs no list read beforehand, unlike findByName; the choice comes back through the same kind of
// callback.
void CustMain::findByNumber()
{
    C_Lookupn lookup(
        m_session, QString(), [this](long number) { moveTo(number); }, this);
    m_session.interaction().exec(lookup);
    activated();
}

void CustMain::addCustomer()
{
    // The customer on screen is stored before another takes its place. If that does not succeed,
    // the add window is not opened.
    if (!saveRecord()) return;
    frmCustAdd add(m_session, pricingAccount, this);
    m_session.interaction().exec(add);
    // `added` carries the new customer's number, and the record is read back from the database for
    // display. addFlag has to be set before activated() runs, which uses it to place the focus.
    // With neither outcome the screen keeps the customer it had.
    if (add.added) {
        m_row = db::shownRecord(loadCustomer(m_session.mainDb(), *add.added));
        showRecord();
        addFlag = true;
    } else if (add.showFirstCustomer) {
        showFirst();
    }
    activated();
}

void CustMain::deleteCustomer()
{
    if (!m_row) return;
    // The namespace is spelled out because the member of the same name hides the free function;
    // without it the call would look only at this method. When it answers false the screen stays
    // on the customer, otherwise the first one replaces the deleted record.
    if (!customers::deleteCustomer(m_session.interaction(), m_session.mainDb(), currentCustomer())) return;
    showFirst();
}

void CustMain::showEquipment()
{
    // The number is bound as a parameter. Each row found becomes one line of the message, its four
    // values separated by " : ".
    const auto rows = m_session.mainDb().rows(
        QStringLiteral(
            "SELECT Serial_Number, Property_Tag, Model, Placement_Date FROM Equipment WHERE C_Number = :n"),
        {{QStringLiteral(":n"), static_cast<qlonglong>(currentCustomer())}});
    if (rows.empty()) {
        m_session.interaction().message(QStringLiteral("No Equipment Installed"),
                                        QStringLiteral("Equipment"));
        return;
    }
    QString text;
    for (const db::Row& r : rows)
        text += value::toText(r.value(QStringLiteral("Serial_Number"))) + QStringLiteral(" : ") +
                value::toText(r.value(QStringLiteral("Property_Tag"))) + QStringLiteral(" : ") +
                value::toText(r.value(QStringLiteral("Model"))) + QStringLiteral(" : ") +
                value::toText(r.value(QStringLiteral("Placement_Date"))) + QStringLiteral("\r\n");
    m_session.interaction().message(text, QStringLiteral("Equipment Installed"));
}

} // namespace kx::customers
