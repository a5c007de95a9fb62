/*
 * Builds a modal form of checkboxes from a customer's stored flag text and turns the ticks back
 * into such text when OK is pressed. The constructor does the loading: captions come from the main
 * database, ticks from the flags passed in. The result waits in `chosen` for the opener to read
 * once the window has closed; nothing is written to the database here.
 */
#include "customers/ui/cust_exclusion.h"

#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::customers
{

cust_exclusion::cust_exclusion(Session& session, const QString& flags, QWidget* parent)
    : QDialog(parent), m_stored(flags)
{
    setObjectName(QStringLiteral("cust_exclusion"));
    const bool taxable = session.settings.taxableCategories;
    setWindowTitle(taxable ? QStringLiteral("Customer Taxable Categories")
                           : QStringLiteral("Customer Category Exclusions"));
    auto* outer = new QVBoxLayout(this);
    Label1 = named(new QLabel(taxable ? QStringLiteral("Customer items taxable in checked categories")
                                      : QStringLiteral("Customer may buy items in checked categories"),
                              this),
                   "Label1");
    outer->addWidget(Label1);
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto* g = new QGridLayout(Frame1);
    for (int i = 0; i < kCategoryFlags; ++i) {
        Check1[i] = named(new QCheckBox(Frame1), QStringLiteral("Check1_%1").arg(i));
        // Six boxes to a column, filled downwards: box 7 lands in row 1 of column 1.
        g->addWidget(Check1[i], i % 6, i / 6);
    }
    outer->addWidget(Frame1);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    outer->addLayout(buttons);

    QStringList captions;
    // A failed read leaves captions empty, so the boxes appear without text but keep their ticks.
    trapErrors(session.interaction(), [&] { captions = categoryCaptions(session.mainDb()); });
    for (int i = 0; i < kCategoryFlags && i < captions.size(); ++i)
        Check1[i]->setText(captions[i]);
    const CategoryFlags on = categoryFlagsOf(flags);
    for (int i = 0; i < kCategoryFlags; ++i)
        Check1[i]->setChecked(on[i]);

    connect(Command1, &QPushButton::clicked, this, [this] {
        // The text the window was opened with goes in beside the ticks. `chosen` is filled before
        // accept() so that it is there when exec returns.
        chosen = storedCategoryFlags(m_stored, checked());
        accept();
    });
}

CategoryFlags cust_exclusion::checked() const
{
    CategoryFlags on{};
    for (int i = 0; i < kCategoryFlags; ++i)
        on[i] = Check1[i]->isChecked();
    return on;
}

} // namespace kx::customers
