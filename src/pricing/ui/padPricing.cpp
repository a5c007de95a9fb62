/*
 * The pad turns a net cost, freight and percentages into an adjusted cost and four prices. Refresh
 * passes the box texts to padRefresh, shows the answer and keeps it in m_figures. Apply and
 * addFuture work from those kept figures, not from the boxes, so an edit counts only after another
 * Refresh. Apply hands back the ticked figures, while addFuture stores all of them under a date.
 * Both close the window, and run then collects the outcome through result.
 */
#include "pricing/ui/padPricing.h"

#include "common/ui/dialog_support.h"
#include "platform/ui/trap_errors.h"
#include "pricing/ui/future_pricing_command.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

padPricing::padPricing(Session& session, const items::PadPricingInput& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_in(input)
{
    setObjectName(QStringLiteral("padPricing"));
    setWindowTitle(QStringLiteral("Item Pricing") + input.captionSuffix);
    auto box = [](const char* name) {
        auto* b = named(new QLineEdit, name);
        selectAllOnEntry(b);
        return b;
    };
    Text1 = box("Text1");
    Text2 = box("Text2");
    Text3 = box("Text3");
    Text4 = box("Text4");
    Text5 = box("Text5");
    Text6 = box("Text6");
    Text7 = box("Text7");
    Text8 = named(new QLineEdit, "Text8");
    selectAllOnEntry(Text8);
    for (int i = 0; i < 5; ++i)
        Label3[i] = named(new QLabel(QStringLiteral(" ")), qPrintable(QStringLiteral("Label3_%1").arg(i)));
    Label4 = named(new QLabel(input.Label4), "Label4");
    Label5 = named(new QLabel(QStringLiteral("F5 - Apply New Pricing To Item")), "Label5");
    Label6 = named(new QLabel(QStringLiteral(" ")), "Label6");
    Check1 = named(new QCheckBox, "Check1");
    Check3 = named(new QCheckBox, "Check3");
    Check4 = named(new QCheckBox, "Check4");
    Check5 = named(new QCheckBox, "Check5");
    Check6 = named(new QCheckBox, "Check6");
    Check7 = named(new QCheckBox, "Check7");
    const auto ticks = checks();
    // input.checks follows the order of checks(), where there is no Check2: index 1 is Check3.
    for (int i = 0; i < 6; ++i)
        ticks[i]->setChecked(input.checks[i]);
    Text1->setText(input.Text1);
    Text2->setText(input.Text2);
    const auto all = boxes();
    // The percentages start at the third box: percents[0] fills Text3, the PAD %, and percents[4]
    // fills Text7, Price 4 %. A missing one leaves its box empty.
    for (int i = 0; i < 5; ++i)
        if (input.percents[i]) all[2 + i]->setText(*input.percents[i]);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Set")), 0, 3);
    const char* const captions[] = {
        "Net Cost:", "Freight $:", "PAD % (markup)", "Price 1 %:", "Price 2 %:", "Price 3 %:", "Price 4 %:"};
    for (int i = 0; i < 7; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i])), i + 1, 0);
        grid->addWidget(all[i], i + 1, 1);
    }
    grid->addWidget(ticks[0], 1, 3);
    const char* const results[] = {"ADJ Cost:", "Price 1:", "Price 2:", "Price 3:", "Price 4:"};
    // Results start on grid row 3, so ADJ Cost stands beside PAD % and each price beside its own
    // percentage. The tick is i + 1 because ticks[0] belongs to the net cost in row 1.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(results[i])), i + 3, 4);
        grid->addWidget(Label3[i], i + 3, 5);
        grid->addWidget(ticks[i + 1], i + 3, 3);
    }
    grid->addWidget(Label6, 2, 4, 1, 2);
    grid->addWidget(Label4, 1, 4, 1, 2);

    Frame2 = named(new QGroupBox, "Frame2");
    auto* future = new QHBoxLayout(Frame2);
    future->addWidget(new QLabel(QStringLiteral("F9 - Add Future Pricing - Effective Date:")));
    future->addWidget(Text8);
    // The future frame and the F5 hint stay hidden, and both menu actions disabled, until the
    // first Refresh.
    Frame2->hide();
    Label5->hide();

    Command1 = named(new QPushButton(QStringLiteral("Refresh")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel")), "Command2");
    auto* bar = named(new QMenuBar(this), "menuBar");
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    mnuApplyPricing = options->addAction(QStringLiteral("Apply Item Pricing"));
    mnuApplyPricing->setObjectName(QStringLiteral("mnuApplyPricing"));
    mnuApplyPricing->setShortcut(QKeySequence(Qt::Key_F5));
    mnuApplyPricing->setEnabled(false);
    mnuFuture = options->addAction(QStringLiteral("Add Future Pricing"));
    mnuFuture->setObjectName(QStringLiteral("mnuFuture"));
    mnuFuture->setShortcut(QKeySequence(Qt::Key_F9));
    mnuFuture->setEnabled(false);

    auto* top = new QVBoxLayout(this);
    top->setMenuBar(bar);
    top->addLayout(grid);
    top->addWidget(Label5);
    top->addWidget(Frame2);
    top->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &padPricing::refresh);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuApplyPricing, &QAction::triggered, this, &padPricing::apply);
    connect(mnuFuture, &QAction::triggered, this, &padPricing::addFuture);
}

// Returns a result even after Cancel, so the caller must look inside it: the applied values and
// the date are then empty, but the ticks are still reported.
std::optional<items::PadPricingResult> padPricing::run(QWidget* parent, Session& session,
                                                       const items::PadPricingInput& input)
{
    padPricing window(session, input, parent);
    session.interaction().exec(window);
    return window.result();
}

items::PadPricingResult padPricing::result() const
{
    items::PadPricingResult r;
    r.applied = m_applied;
    // One character per box in the order of checks(): with only Check1 and Check4 ticked, the
    // string is 101000.
    for (QCheckBox* c : checks())
        r.padString += c->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    r.priceCalcDate = m_stored;
    return r;
}

std::array<QLineEdit*, 7> padPricing::boxes() const
{
    return {Text1, Text2, Text3, Text4, Text5, Text6, Text7};
}

// The order is net cost, ADJ cost, then prices 1 to 4. The constructor, apply and padString all
// index by it, so a change here must be made in each of them.
std::array<QCheckBox*, 6> padPricing::checks() const
{
    return {Check1, Check3, Check4, Check5, Check6, Check7};
}

void padPricing::refresh()
{
    // The actions are enabled before the calculation, which may fail; this is why apply and
    // addFuture check m_figures themselves.
    mnuApplyPricing->setEnabled(true);
    mnuFuture->setEnabled(true);
    Label5->show();
    Frame2->show();
    // Each Refresh puts the date passed in back into Text8, replacing what was typed there; an
    // invalid date gives an empty box.
    Text8->setText(m_in.priceCalcDate.toString(QStringLiteral("MM/dd/yyyy")));
    std::array<QString, 7> texts;
    const auto all = boxes();
    for (int i = 0; i < 7; ++i)
        texts[i] = all[i]->text();
    // Prices of the last successful Refresh, or four zeros the first time.
    const std::array<double, 4> previous = m_figures ? m_figures->prices : std::array<double, 4>{};
    PadFigures f;
    // When the calculation throws, the labels and m_figures keep the last good figures, and those
    // are what Apply would use.
    if (!trapErrors(m_session.interaction(),
                    [&] { f = padRefresh(texts, m_in.caseWeight, m_in.markupPercentPricing, previous); }))
        return;
    // padRefresh may answer with different box texts. Only boxes that differ are set, which leaves
    // the cursor alone in the others.
    for (int i = 0; i < 7; ++i)
        if (all[i]->text() != f.boxes[i]) all[i]->setText(f.boxes[i]);
    Label6->setText(QStringLiteral("Total Freight: ") + padMoneyText(f.totalFreight));
    Label3[0]->setText(padMoneyText(f.adjCost));
    for (int k = 0; k < 4; ++k)
        Label3[k + 1]->setText(padMoneyText(f.prices[k]));
    // Refusals don't stop the Refresh: the figures are already on screen when the messages appear,
    // and they are kept afterwards.
    for (const FormulaRefusal& r : f.refusals)
        m_session.interaction().message(r.text, r.title, Buttons::Ok, Icon::None);
    m_figures = std::move(f);
}

void padPricing::apply()
{
    if (!m_figures) return;
    // Lined up with checks(): a tick on Check4, index 2, hands back prices[0]. Unticked entries
    // stay empty in m_applied, which tells the caller to expect no value there.
    const double values[] = {m_figures->netCost,   m_figures->adjCost,   m_figures->prices[0],
                             m_figures->prices[1], m_figures->prices[2], m_figures->prices[3]};
    const auto ticks = checks();
    for (int i = 0; i < 6; ++i)
        if (ticks[i]->isChecked()) m_applied[i] = values[i];
    accept();
}

// The ticks play no part here: all six figures are stored.
void padPricing::addFuture()
{
    if (!m_figures) return;
    // Net cost, ADJ cost as the base cost and prices 1 to 4; the other fields are not the pad's.
    std::array<std::optional<Currency>, 12> values;
    // Prices 1 to 4 go to slots 0 to 3, ADJ cost to 6 and net cost to 7; slots 4, 5 and 8 to 11
    // stay empty. The conversion to Currency is trapped, and a failure leaves the window open with
    // nothing stored.
    if (!trapErrors(m_session.interaction(), [&] {
            for (int k = 0; k < 4; ++k)
                values[k] = Currency::fromNumber(m_figures->prices[k]);
            values[6] = Currency::fromNumber(m_figures->adjCost);
            values[7] = Currency::fromNumber(m_figures->netCost);
        }))
        return;
    // An empty answer keeps the pad open, so the date can be changed and the command tried again.
    // The date is kept before accept because result reports it as priceCalcDate.
    if (const auto stored = addFuturePricing(m_session, m_in.itemNumber, Text8->text(), values)) {
        m_stored = stored;
        accept();
    }
}

} // namespace kx::pricing
