/*
 * Builds the order totals dialog in two layers. The base constructor lays out the figures, the
 * discount frame, an empty breakdown box and the button grid; oSubtotal then fills the box with
 * piece counts and adds its own button, which works because the base is complete by then.
 * okClicked() alone writes the result, and ask() returns it after the modal run whichever way the
 * dialog was closed.
 */
#include "invoicing/ui/oSubtotal.h"

#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::invoicing
{

using namespace kx::orders;

OrderTotalsDialog::OrderTotalsDialog(Session& session, const OrderTotalsInput& input,
                                     const std::array<const char*, kTotalsFigures>& names, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input)
{
    setWindowTitle(QStringLiteral("Order Totals"));
    auto* figures = new QGridLayout;
    // The index i serves as TotalsFigure value, grid row and position in names, captions and
    // displays, so a new figure has to take the same place in all of them.
    for (int i = 0; i < kTotalsFigures; ++i) {
        const TotalsLine line = totalsLine(input, static_cast<TotalsFigure>(i));
        auto* caption = new QLabel(line.label, this);
        auto* display = named(new QLabel(line.text, this), names[static_cast<std::size_t>(i)]);
        display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Figures that are not shown are hidden rather than left out, so every entry of captions
        // and displays points to a real label.
        caption->setVisible(line.shown);
        display->setVisible(line.shown);
        figures->addWidget(caption, i, 0);
        figures->addWidget(display, i, 1);
        captions[static_cast<std::size_t>(i)] = caption;
        displays[static_cast<std::size_t>(i)] = display;
    }
    // Row kTotalsFigures is the first one below the figures, and the note spans both columns.
    figures->addWidget(new QLabel(QStringLiteral("(Credits are not included in above totals)"), this),
                       kTotalsFigures, 0, 1, 2);

    Frame1 = named(new QGroupBox(this), "Frame1");
    Text1 = named(new QLineEdit(discountText(input.depositOverride), Frame1), "Text1");
    // Eight characters leave room for an amount such as 12345.67, decimal point included.
    Text1->setMaxLength(8);
    Text1->setAlignment(Qt::AlignRight);
    auto* frame = new QHBoxLayout(Frame1);
    frame->addWidget(new QLabel(QStringLiteral("Enter 'Off Invoice' Discount Amount:"), Frame1));
    frame->addWidget(Text1);
    Frame1->setVisible(input.showDiscount);

    breakdown = new QGroupBox(this);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command1->setDefault(true);
    auto* columns = new QHBoxLayout;
    columns->addLayout(figures);
    columns->addWidget(breakdown);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(Frame1);
    buttons = new QGridLayout;
    // OK goes into column 1 so that a derived dialog can put a button to its left in column 0.
    buttons->addWidget(Command1, 0, 1);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &OrderTotalsDialog::okClicked);
}

void OrderTotalsDialog::okClicked()
{
    // The order screen's pricing option decides, whoever opened the dialog.
    if (m_input.pricingOption != QLatin1String("LHJ")) {
        // For other pricing options Text1 is not read and m_result keeps its initial state.
        accept();
        return;
    }
    // The condition tests whether the text gave an amount, not whether the amount is nonzero, so a
    // discount of 0 that converts is stored like any other.
    if (const auto discount = discountOverride(Text1->text())) {
        m_result.depositOverride = *discount;
        accept();
        return;
    }
    const Answer answer =
        m_session.interaction().message(QStringLiteral("Non-numeric discount. Click OK to change."),
                                        QStringLiteral("Invalid Entry"), Buttons::OkCancel);
    // OK goes back to the open dialog with the entry untouched. Any other answer discards the
    // entry, stores a default Currency and closes.
    if (answer == Answer::Ok) return;
    m_result.depositOverride = Currency();
    accept();
}

oSubtotal::oSubtotal(Session& session, const OrderTotalsInput& input, QWidget* parent)
    : OrderTotalsDialog(session, input,
                        {"Label4", "Label5", "Label11", "Label6", "Label7", "Label8", "Label9", "Label13",
                         "Label12", "Label14", "Label3"},
                        parent)
{
    setObjectName(QStringLiteral("oSubtotal"));
    breakdown->setTitle(QStringLiteral("Piece Count Detail (Credits Not Included): "));
    auto* rows = new QGridLayout(breakdown);
    for (std::size_t i = 0; i < Label16.size(); ++i) {
        const double pieces = input.figures.categoryPieces[i];
        // A category without a name (none on file, or a short set that names none) leaves its row blank.
        const QString& name = input.figures.categoryNames[i];
        // The name is tested before the colon is added, so a nameless row does not show a lone ":
        // ".
        const QString caption =
            name.isEmpty() ? QString() : common::ampersandToAnd(name) + QStringLiteral(": ");
        Label16[i] = named(new QLabel(caption, breakdown), QStringLiteral("Label16_%1").arg(i));
        // A count of 0 shows as blank, independently of the name: a named category without pieces
        // keeps its caption and has an empty count.
        Label15[i] = named(new QLabel(pieces == 0 ? QString() : value::numberText(pieces), breakdown),
                           QStringLiteral("Label15_%1").arg(i));
        rows->addWidget(Label16[i], static_cast<int>(i), 0);
        rows->addWidget(Label15[i], static_cast<int>(i), 1);
    }
    Command2 = named(new QPushButton(QStringLiteral("Brand Totals"), this), "Command2");
    // Push buttons in a QDialog are auto-default and would take Enter when focused; turning that
    // off here leaves Enter with OK.
    Command2->setAutoDefault(false);
    buttons->addWidget(Command2, 0, 0);
    connect(Command2, &QPushButton::clicked, this, &oSubtotal::brandTotals);
}

void oSubtotal::brandTotals()
{
    // The text is built inside the trapped call, so if reading the brands fails, the Brand Totals
    // box does not appear.
    trapErrors(m_session.interaction(), [this] {
        m_session.interaction().message(brandTotalsText(m_session.mainDb(), m_input.currentOrder),
                                        QStringLiteral("Brand Totals"), Buttons::Ok);
    });
}

OrderTotalsResult oSubtotal::ask(Session& session, const OrderTotalsInput& input, QWidget* parent)
{
    oSubtotal dialog(session, input, parent);
    session.interaction().exec(dialog);
    return dialog.result();
}

} // namespace kx::invoicing
