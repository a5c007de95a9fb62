/*
 * Asks how the short lines of a PO are to be back-ordered and returns the answer as a number.
 * choose builds the dialog, runs it through Interaction and reads backorderStat. The result stays
 * empty unless OK was clicked, because only that handler writes m_choice.
 */
#include "purchasing/ui/backOrder.h"

#include "platform/interaction.h"
#include "platform/ui/named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::purchasing
{

std::optional<int> backOrder::choose(Interaction& ui, const BackorderVendor& vendor, QWidget* parent)
{
    backOrder dialog(vendor, parent);
    // The outcome of exec is not needed, since m_choice alone tells OK from Cancel.
    ui.exec(dialog);
    return dialog.backorderStat();
}

backOrder::backOrder(const BackorderVendor& vendor, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("backOrder"));
    setWindowTitle(QStringLiteral("Backorder Choices"));
    Label1 = named(new QLabel(vendor.neverBackorders ? QStringLiteral("Policy: Never Backorders")
                                                     : QStringLiteral("Policy: Backorders"),
                              this),
                   "Label1");
    Label2 = named(new QLabel(vendor.caption, this), "Label2");
    Label3 = named(new QLabel(vendor.billToName, this), "Label3");
    // One option is checked below, Option3 for a vendor that never backorders and Option1
    // otherwise, so OK has a definite answer even if the user touches nothing.
    Option1 = named(new QRadioButton(QStringLiteral("Backorder only selected items"), this), "Option1");
    Option2 =
        named(new QRadioButton(QStringLiteral("Backorder all items where ordered > rec'd"), this), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Do not backorder any items"), this), "Option3");
    (vendor.neverBackorders ? Option3 : Option1)->setChecked(true);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3, Label1, Option1, Option2, Option3})
        layout->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Stored before accept ends the dialog; 3 is what remains when neither of the first two is
        // checked.
        m_choice = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : 3;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kx::purchasing
