/*
 * Builds a small modal dialog that looks up one equipment row by the typed serial number or
 * property tag. Enter, the OK button and Ctrl+M lead to ok(), which stores the row in m_found and
 * closes the dialog on a hit. On a miss the dialog stays open for another try.
 */
#include "customers/ui/equipLookup.h"

#include "customers/equipment.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace kx::customers
{

equipLookup::equipLookup(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("equipLookup"));
    setWindowTitle(QStringLiteral("Equipment Lookup"));
    auto* v = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Lookup Equipment by"), this);
    auto* fv = new QVBoxLayout(frame);
    Option1 = named(new QRadioButton(QStringLiteral("Serial Number"), frame), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Property Tag"), frame), "Option2");
    txtInput = named(new QLineEdit(frame), "txtInput");
    fv->addWidget(Option1);
    fv->addWidget(Option2);
    fv->addWidget(txtInput);
    v->addWidget(frame);
    auto* row = new QHBoxLayout;
    cmdOK = named(new QPushButton(QStringLiteral("O&K"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdOK->setDefault(true);
    row->addStretch();
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    v->addLayout(row);
    Option1->setChecked(true);
    const Settings& s = m_session.settings;
    // Both radio buttons share a parent, so checking Option2 unchecks Option1. The tag is
    // preselected only when alternate item numbers are on and the lookup default is 2.
    if (s.altItemNumbers && s.itemLookupDefault == 2) Option2->setChecked(true);
    for (QRadioButton* o : {Option1, Option2})
        connect(o, &QRadioButton::clicked, txtInput, [this] { txtInput->setFocus(); });
    auto* ctrlM = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), txtInput);
    // Widget context limits the shortcut to the time when txtInput itself has the focus.
    ctrlM->setContext(Qt::WidgetShortcut);
    connect(ctrlM, &QShortcut::activated, this, &equipLookup::ok);
    connect(cmdOK, &QPushButton::clicked, this, &equipLookup::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// An empty entry returns without a message, and the dialog stays open.
void equipLookup::ok()
{
    const QString entry = txtInput->text();
    if (entry.isEmpty()) return;
    const bool byTag = Option2->isChecked();
    // m_found is still empty on each attempt, because a hit closes the dialog.
    trapErrors(m_session.interaction(), [&] { m_found = findEquipment(m_session.mainDb(), byTag, entry); });
    if (m_found) {
        accept();
        return;
    }
    m_session.interaction().message(QStringLiteral("Equipment not found!"),
                                    byTag ? QStringLiteral("Invalid Property Tag") : QStringLiteral("Invalid Serial Number"));
}

} // namespace kx::customers
