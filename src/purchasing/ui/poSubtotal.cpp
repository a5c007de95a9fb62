/*
 * Lays out the purchase order totals as a grid of caption, figure and, for some rows, the vendor's
 * minimum. It calculates nothing: every figure arrives as finished text in POSubtotalTexts. All
 * the work is in the constructor, which walks one table of rows and fills the public label
 * pointers as it goes.
 */
#include "purchasing/ui/poSubtotal.h"

#include "platform/ui/named.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kx::purchasing
{

poSubtotal::poSubtotal(const POSubtotalTexts& t, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("poSubtotal"));
    setWindowTitle(t.caption);
    auto* grid = new QGridLayout(this);
    // Takes the member pointer by reference, so one call both creates the label and stores it in
    // the class.
    auto value = [this](QLabel*& label, const char* name, const QString& text) {
        label = named(new QLabel(text, this), name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    // The last three entries are null in rows without a minimum. The text pointers refer into t
    // and are used only during construction, since QLabel keeps its own copy.
    const struct {
        const char* caption;
        QLabel** label;
        const char* name;
        const QString* text;
        QLabel** minimum;
        const char* minimumName;
        const QString* minimumText;
    } rows[] = {
        {"Total Pieces:", &Label4, "Label4", &t.pieces, nullptr, nullptr, nullptr},
        {"Total Cases:", &Label5, "Label5", &t.cases, &Label11, "Label11", &t.minCases},
        {"Total Weight:", &Label6, "Label6", &t.weight, &Label13, "Label13", &t.minWeight},
        {"Subtotal:", &Label9, "Label9", &t.subtotal, &Label12, "Label12", &t.minDollars},
        {"Delivery Charge:", &Label7, "Label7", &t.deliveryCharge, nullptr, nullptr, nullptr},
        {"Misc Charge (1):", &Label8, "Label8", &t.miscCharge, nullptr, nullptr, nullptr},
        {"Misc Charge (2):", &Label2, "Label2", &t.miscCharge2, nullptr, nullptr, nullptr},
        {"Discounts:", &Label10, "Label10", &t.discounts, nullptr, nullptr, nullptr},
        {"Prepaid Taxes:", &Label14, "Label14", &t.prepaidTaxes, nullptr, nullptr, nullptr},
        {"PURCHASE ORDER TOTAL:", &Label3, "Label3", &t.total, nullptr, nullptr, nullptr},
    };
    Label1[7] = new QLabel(QStringLiteral("Minimums"), this);
    Label1[7]->setObjectName(QStringLiteral("Label1_7"));
    // Takes grid row 0, which is why the figures start at row 1.
    grid->addWidget(Label1[7], 0, 2);
    int row = 1;
    for (const auto& r : rows) {
        auto* caption = new QLabel(QString::fromLatin1(r.caption), this);
        // Only the first seven captions get a Label1 slot, as 7 and 8 belong to the heading and
        // the cigarette line. "Misc Charge (2):" sits in row 7 and goes to index 6; "Discounts:"
        // in row 8 gets none.
        if (row - 1 < 7) {
            Label1[row - 1] = caption;
            caption->setObjectName(QStringLiteral("Label1_%1").arg(row - 1));
        }
        grid->addWidget(caption, row, 0);
        grid->addWidget(value(*r.label, r.name, *r.text), row, 1);
        // The null test comes first because the other two minimum pointers are null in the same
        // rows.
        if (r.minimum) grid->addWidget(value(*r.minimum, r.minimumName, *r.minimumText), row, 2);
        ++row;
    }
    Label1[8] = new QLabel(t.cigarettes, this);
    Label1[8]->setObjectName(QStringLiteral("Label1_8"));
    // Ten rows leave row at 11, so this line spans all three columns there and the button lands in
    // row 12.
    grid->addWidget(Label1[8], row++, 0, 1, 3);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    grid->addWidget(Command1, row, 2);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace kx::purchasing
