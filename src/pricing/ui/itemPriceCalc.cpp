#include "pricing/ui/itemPriceCalc.h"

#include "common/text.h"
#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/trap_errors.h"
#include "pricing/ui/future_pricing_command.h"
#include "session/session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kx::pricing
{

using common::named;

namespace
{
const char* const calcRowLabels[] = {
    "MFG Invoice Cost:", "Net Cost:", "Base Cost:", "Price 1 :",  "Price 2 :",  "Price 3 :",
    "Price 4 :",         "Price 5 :", "Price 6 :",  "Retail 1 :", "Retail 2 :", "Retail 3 :"};
const char* const calcValueLabels[] = {
    "MFG Cost:", "Net Cost:", "Base Cost:", "Price 1:",  "Price 2:",  "Price 3:",
    "Price 4:",  "Price 5:",  "Price 6:",   "Retail 1:", "Retail 2:", "Retail 3:"};

// Option 221: the first twelve characters say which saved formulas load, the next twelve which Set
// Field boxes start checked; a shorter value counts for nothing.
bool rowFlag(const QString& flags, int position)
{
    return flags.size() >= 24 && flags.at(position).toUpper() == QLatin1Char('Y');
}

QString indexed(const char* name, int i)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i);
}
} // namespace

// ---- The selection of a saved set

itemPriceCalcSelect::itemPriceCalcSelect(const std::vector<Entry>& entries, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("itemPriceCalcSelect"));
    setWindowTitle(QStringLiteral("Select Pricing Formula"));
    Label1 =
        named(new QLabel(QStringLiteral(
                  "More than one pricing formula applies to this item.  Please select a pricing formula.")),
              "Label1");
    Label1->setWordWrap(true);
    Combo1 = named(new QComboBox, "Combo1");
    Combo1->setEditable(false);
    for (const Entry& e : entries)
        Combo1->addItem(e.text, e.code);
    Combo1->setCurrentIndex(0);
    Command1 = named(new QPushButton(QStringLiteral("OK")), "Command1");
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label1);
    top->addWidget(Combo1);
    top->addLayout(common::buttonRow({Command1}));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

std::optional<int> itemPriceCalcSelect::run(Session& session, QWidget* parent,
                                            const std::vector<Entry>& entries)
{
    itemPriceCalcSelect dialog(entries, parent);
    if (session.interaction().exec(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.Combo1->currentData().toInt();
}

// ---- The calculator

itemPriceCalc::itemPriceCalc(Session& session, const items::ItemPriceCalcInput& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_in(input)
{
    setObjectName(QStringLiteral("itemPriceCalc"));
    setWindowTitle(QStringLiteral("Item Pricing"));
    m_values = input.priceCalcValues;
    m_result.priceCalcValues = m_values;
    build();
    const QString& flags = session.settings.priceCalcRowFlags;
    for (int i = 0; i < priceCalcRows; ++i) {
        cval[i]->setText(QLatin1String(calcValueLabels[i]) + m_in.cvalSuffixes[i]);
        sel[i]->setChecked(flags.size() < 24 || rowFlag(flags, 12 + i));
    }
}

void itemPriceCalc::build()
{
    auto* grid = new QGridLayout;
    const char* const headings[] = {"CURRENT VALUE", "PRICE FORMULA", "NEW VALUE", "Set Field"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(headings[c])), 0, c + 1);
    for (int i = 0; i < priceCalcRows; ++i) {
        rowLabel[i] =
            named(new QLabel(QString::fromLatin1(calcRowLabels[i])), qPrintable(indexed("Label1", i)));
        cval[i] = named(new QLabel, qPrintable(indexed("cval", i)));
        txtCalc[i] = named(new QLineEdit, qPrintable(indexed("txtCalc", i)));
        txtCalc[i]->setMaxLength(30); // what a saved formula holds
        val[i] = named(new QLineEdit, qPrintable(indexed("val", i)));
        sel[i] = named(new QCheckBox, qPrintable(indexed("sel", i)));
        grid->addWidget(rowLabel[i], i + 1, 0);
        grid->addWidget(cval[i], i + 1, 1);
        grid->addWidget(txtCalc[i], i + 1, 2);
        grid->addWidget(val[i], i + 1, 3);
        grid->addWidget(sel[i], i + 1, 4);
        connect(txtCalc[i], &QLineEdit::textEdited, this, [this, i] { m_edited[i] = true; });
        selectAllOnEntry(val[i]);
    }
    for (int r = 0; r < 3; ++r) {
        tRetail[r] = named(new QLabel, qPrintable(indexed("tRetail", r)));
        grid->addWidget(tRetail[r], 10 + r, 5);
    }

    fraCalc = named(new QGroupBox(QStringLiteral("Calculation % ")), "fraCalc");
    fraPercentKind = named(new QGroupBox, "fraPercentKind");
    optMarkup = named(new QRadioButton(QStringLiteral("MARKUP %")), "optMarkup");
    optGrossProfit = named(new QRadioButton(QStringLiteral("GROSS PROFIT %")), "optGrossProfit");
    optGrossProfit->setChecked(true);
    auto* kinds = new QVBoxLayout(fraPercentKind);
    kinds->addWidget(optMarkup);
    kinds->addWidget(optGrossProfit);
    fraAdjust = named(new QGroupBox(QStringLiteral("Adjustment")), "fraAdjust");
    optPercent = named(new QRadioButton(QStringLiteral("%")), "optPercent");
    optDollar = named(new QRadioButton(QStringLiteral("$")), "optDollar");
    optPercent->setChecked(true);
    auto* adjust = new QVBoxLayout(fraAdjust);
    adjust->addWidget(optPercent);
    adjust->addWidget(optDollar);
    auto* calc = new QHBoxLayout(fraCalc);
    calc->addWidget(fraPercentKind);
    calc->addWidget(fraAdjust);

    fraApply = named(new QGroupBox, "fraApply");
    Label5 = named(new QLabel(QStringLiteral("F5 - Apply New Pricing To Item")), "Label5");
    fraFuture = named(new QGroupBox, "fraFuture");
    Label8 = named(new QLabel(QStringLiteral("F9 - Add Future Pricing - Effective Date:")), "Label8");
    Text8 = named(new QLineEdit, "Text8");
    selectAllOnEntry(Text8);
    auto* future = new QHBoxLayout(fraFuture);
    future->addWidget(Label8);
    future->addWidget(Text8);
    auto* applyBox = new QVBoxLayout(fraApply);
    applyBox->addWidget(Label5);
    applyBox->addWidget(fraFuture);
    fraApply->hide();
    fraFuture->hide();

    Command1 = named(new QPushButton(QStringLiteral("Refresh")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel")), "Command2");

    auto* bar = named(new QMenuBar(this), "menuBar");
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    auto action = [](QMenu* m, const char* name, const char* caption, const QKeySequence& key = {}) {
        QAction* a = m->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        return a;
    };
    mnuApply = action(options, "mnuApply", "Apply Item Pricing", QKeySequence(Qt::Key_F5));
    mnuApply->setEnabled(false);
    mnuEnableFuture = action(options, "mnuEnableFuture", "Enable Future Pricing");
    mnuEnableFuture->setCheckable(true);
    mnuFuture = action(options, "mnuFuture", "Add Future Pricing", QKeySequence(Qt::Key_F9));
    mnuFuture->setEnabled(false);
    QMenu* saves = options->addMenu(QStringLiteral("Save Pricing Formulas"));
    const char* const saveNames[] = {"mnuSaveItem", "mnuSaveClass", "mnuSaveCategory", "mnuSaveVendor"};
    const char* const saveCaptions[] = {"Save as ITEM formulas", "Save as PRICE CLASS formulas",
                                        "Save as CATEGORY formulas", "Save as VENDOR formulas"};
    const FormulaKeys keys = formulaKeys();
    for (FormulaKind kind : formulaKinds) {
        const int k = static_cast<int>(kind);
        mnuSave[k] = action(saves, saveNames[k], saveCaptions[k]);
        // A key of 0 names no set: the rows of the other kinds hold 0 there.
        mnuSave[k]->setEnabled(keys.of(kind) != 0);
        connect(mnuSave[k], &QAction::triggered, this, [this, kind] { save(kind); });
    }
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    mnuReserved = action(help, "mnuReserved", "Reserved Words");

    auto* top = new QVBoxLayout(this);
    top->setMenuBar(bar);
    top->addLayout(grid);
    top->addWidget(fraCalc);
    top->addWidget(fraApply);
    top->addLayout(common::buttonRow({Command1, Command2}));

    connect(Command1, &QPushButton::clicked, this, &itemPriceCalc::refresh);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuApply, &QAction::triggered, this, &itemPriceCalc::apply);
    connect(mnuEnableFuture, &QAction::toggled, this, &itemPriceCalc::futureSwitched);
    connect(mnuFuture, &QAction::triggered, this, &itemPriceCalc::addFuture);
    connect(optPercent, &QRadioButton::toggled, this, &itemPriceCalc::adjustmentChosen);
    connect(mnuReserved, &QAction::triggered, this, [this] {
        m_session.interaction().message(reservedWordsText(), QStringLiteral("Reserved Words"), Buttons::Ok,
                                        Icon::None);
    });
}

std::optional<items::ItemPriceCalcResult> itemPriceCalc::run(QWidget* parent, Session& session,
                                                             const items::ItemPriceCalcInput& input)
{
    itemPriceCalc window(session, input, parent);
    session.interaction().exec(window);
    return window.result();
}

void itemPriceCalc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_chosen) QTimer::singleShot(0, this, &itemPriceCalc::formulaSelect);
}

FormulaKeys itemPriceCalc::formulaKeys() const
{
    return {m_in.FORMULA_SELECT_ITEM, m_in.FORMULA_SELECT_PCAT, m_in.FORMULA_SELECT_SCAT,
            m_in.FORMULA_SELECT_VEND};
}

PriceCalcSettings itemPriceCalc::calcSettings() const
{
    return {optMarkup->isChecked(), optDollar->isChecked()};
}

void itemPriceCalc::adjustmentChosen()
{
    fraPercentKind->setVisible(optPercent->isChecked());
}

// ---- Saved formulas

void itemPriceCalc::formulaSelect()
{
    if (m_chosen) return;
    m_chosen = true;
    const FormulaKeys keys = formulaKeys();
    std::vector<FormulaSource> found;
    if (!trapErrors(m_session.interaction(), [&] { found = formulaSources(m_session.mainDb(), keys); }))
        return;
    if (found.empty()) return;
    int choice = static_cast<int>(found.front().kind);
    if (found.size() > 1) {
        std::vector<itemPriceCalcSelect::Entry> entries;
        for (const FormulaSource& f : found)
            entries.push_back({f.choiceText, static_cast<int>(f.kind)});
        entries.push_back({QStringLiteral("Do Not Load Formula"), -1});
        // Closed without OK, it loads nothing.
        const auto chosen = itemPriceCalcSelect::run(m_session, this, entries);
        if (!chosen) return;
        choice = *chosen;
    } else if (m_session.interaction().message(QStringLiteral("Use Saved Formulas For This Item ?"),
                                               QStringLiteral("Pricing Formula: ") + found.front().sourceText,
                                               Buttons::YesNo, Icon::None) != Answer::Yes) {
        return;
    }
    loadPriceFormulas(choice);
}

void itemPriceCalc::loadPriceFormulas(int kind)
{
    if (kind < 0 || kind > 3) return;
    const auto k = static_cast<FormulaKind>(kind);
    const FormulaKeys keys = formulaKeys();
    std::optional<SavedFormulas> set;
    if (!trapErrors(m_session.interaction(), [&] { set = savedFormulas(m_session.mainDb(), k, keys.of(k)); }))
        return;
    if (!set) return;
    (set->markup ? optMarkup : optGrossProfit)->setChecked(true);
    (set->dollarAdjust ? optDollar : optPercent)->setChecked(true);
    adjustmentChosen();
    const QString& flags = m_session.settings.priceCalcRowFlags;
    for (int i = 0; i < priceCalcRows; ++i) {
        if (!rowFlag(flags, i)) continue;
        const QString& f = set->formulas[i];
        txtCalc[i]->setText(i >= 9 ? value::toText(common::blankIfEmpty(f)) : f);
    }
}

bool itemPriceCalc::heldBack(int row) const
{
    const QString& flags = m_session.settings.priceCalcRowFlags;
    return flags.size() >= 24 && !rowFlag(flags, row) && !m_edited[row];
}

void itemPriceCalc::save(FormulaKind kind)
{
    static const char* const names[] = {"ITEM FORMULAS", "PRICE CLASS FORMULAS", "SALES CATEGORY FORMULAS",
                                        "VENDOR FORMULAS"};
    const FormulaKeys keys = formulaKeys();
    const std::int32_t key = keys.of(kind);
    if (key == 0) return;
    Interaction& ui = m_session.interaction();
    bool exists = false;
    if (!trapErrors(ui, [&] { exists = savedFormulas(m_session.mainDb(), kind, key).has_value(); })) return;
    const QString name = QLatin1String(names[static_cast<int>(kind)]);
    const QString question = exists
                                 ? QStringLiteral("Overwrite current values: ") + name + QStringLiteral(" ?")
                                 : QStringLiteral("Save current values as ") + name + QStringLiteral(" ?");
    if (ui.message(question, QStringLiteral("Save"), Buttons::YesNo, Icon::None,
                   exists ? std::optional<Answer>(Answer::No) : std::nullopt) != Answer::Yes)
        return;
    // Rows that option 221 kept from loading, and that were not typed in, keep their stored text.
    std::array<std::optional<QString>, 12> formulas;
    for (int i = 0; i < priceCalcRows; ++i)
        if (!heldBack(i)) formulas[i] = txtCalc[i]->text();
    const PriceCalcSettings s = calcSettings();
    trapErrors(ui, [&] { saveFormulas(m_session.mainDb(), kind, key, formulas, s.markup, s.dollarAdjust); });
}

// ---- Refresh, apply and future prices

void itemPriceCalc::refresh()
{
    mnuApply->setEnabled(true);
    fraApply->show();
    std::array<QString, 12> formulas;
    for (int i = 0; i < priceCalcRows; ++i)
        formulas[i] = txtCalc[i]->text();
    PriceCalcPass pass;
    if (!trapErrors(m_session.interaction(),
                    [&] { pass = performPriceCalc(m_values, formulas, calcSettings()); }))
        return;
    for (const FormulaRefusal& r : pass.refusals)
        m_session.interaction().message(r.text, r.title, Buttons::Ok, Icon::None);
    m_values = pass.values;
    for (int i = 0; i < priceCalcRows; ++i)
        val[i]->setText(priceCalcText(pass.newValues[i]));
    for (int r = 0; r < 3; ++r)
        tRetail[r]->setText(priceCalcText(pass.extendedRetails[r]));
    m_lastPass = pass;
    if (mnuEnableFuture->isChecked()) futureSwitched(true);
}

void itemPriceCalc::futureSwitched(bool on)
{
    // F9 needs a calculation to store: it is offered once Refresh has run.
    fraFuture->setVisible(on);
    mnuFuture->setEnabled(on && m_lastPass.has_value());
    if (on && mnuApply->isEnabled())
        Text8->setText(m_in.priceCalcDate.toString(QStringLiteral("MM/dd/yyyy")));
}

void itemPriceCalc::apply()
{
    if (!mnuApply->isEnabled()) return;
    Interaction& ui = m_session.interaction();
    if (ui.message(QStringLiteral("OK to apply new values to this item ?\r\n\r\n") +
                       QString::number(m_in.FORMULA_SELECT_ITEM) + QStringLiteral(": ") +
                       m_in.FORMULA_SELECT_DESC,
                   QStringLiteral("Price Calculation"), Buttons::OkCancel, Icon::None) != Answer::Ok)
        return;
    bool applied = true;
    for (int i = 0; i < priceCalcRows; ++i) {
        if (!sel[i]->isChecked()) continue;
        std::optional<Currency> typed;
        trapErrors(ui, [&] {
            if (const auto n = value::toNumber(val[i]->text())) typed = Currency::fromNumber(*n);
        });
        if (typed) {
            m_values[i] = *typed;
        } else {
            ui.message(QStringLiteral("Invalid Entry For: ") + cval[i]->text(),
                       QStringLiteral("Invalid New Value"), Buttons::Ok, Icon::None);
            applied = false;
        }
    }
    if (!applied) return;
    m_result.priceCalcApplied = true;
    m_result.priceCalcDated = false;
    for (int i = 3; i <= 8; ++i)
        m_result.priceCalcDated = m_result.priceCalcDated || sel[i]->isChecked();
    m_result.priceCalcValues = m_values;
    accept();
}

void itemPriceCalc::addFuture()
{
    if (!mnuFuture->isEnabled() || !m_lastPass) return;
    // The values of the last Refresh, as the future-pricing fields order them.
    static const int rowOf[12] = {3, 4, 5, 6, 7, 8, 2, 1, 0, 9, 10, 11};
    std::array<std::optional<Currency>, 12> values;
    for (int i = 0; i < 12; ++i)
        values[i] = m_lastPass->newValues[rowOf[i]];
    if (const auto stored = addFuturePricing(m_session, m_in.FORMULA_SELECT_ITEM, Text8->text(), values)) {
        m_result.priceCalcDate = *stored;
        accept();
    }
}

} // namespace kx::pricing
