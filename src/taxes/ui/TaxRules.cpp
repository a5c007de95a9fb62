/*
 * Shows the tax rules of one owner and one tax level in a grid and writes accepted cell edits to
 * the database at once. Refresh copies the level from the list into m_taxLevel and reveals the
 * grid; loading, adding and reloading work with that stored level. m_rules mirrors the grid row by
 * row, so a row number leads to the rule to save or delete. After an edit, an addition or a
 * deletion the rules are read again, and m_loading keeps that refill from being taken for further
 * edits.
 */
#include "taxes/ui/TaxRules.h"

#include "common/ui/dialog_support.h"
#include "platform/convert.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "session/session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::taxes
{

namespace
{
// The values serve as grid column indexes, so their order has to match the header labels set in
// the constructor.
enum RuleColumn { ColRule, ColRate, ColPct, ColOption };
}

TaxRules::TaxRules(Session& session, const TaxRulesInput& input, QWidget* parent)
    : QDialog(parent), m_session(session), m_input(input)
{
    setObjectName(QStringLiteral("TaxRules"));
    setWindowTitle(QStringLiteral("Extended Other Tax Rules"));
    auto* outer = new QVBoxLayout(this);
    Label1 = named(new QLabel(input.heading, this), "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    outer->addWidget(Label1);
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(new QLabel(QStringLiteral("Other Tax Level:"), this));
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setMinimumWidth(240);
    levelRow->addWidget(Combo1);
    cmdRefresh = named(new QPushButton(QStringLiteral("Refresh"), this), "cmdRefresh");
    levelRow->addWidget(cmdRefresh);
    levelRow->addStretch();
    outer->addLayout(levelRow);

    Frame1 = named(new QGroupBox(QStringLiteral("Rules"), this), "Frame1");
    auto* rules = new QVBoxLayout(Frame1);
    DBGrid1 = named(new QTableWidget(0, 4, Frame1), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Rule"), QStringLiteral("Rate"),
                                        QStringLiteral("PCT (%)"), QStringLiteral("Option")});
    DBGrid1->setColumnWidth(ColRule, 260);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setMinimumSize(520, 200);
    rules->addWidget(DBGrid1);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(new QLabel(QStringLiteral("Rule:"), Frame1));
    Text1 = named(new QLineEdit(Frame1), "Text1");
    Text1->setMaxLength(50);
    addRow->addWidget(Text1);
    cmdAdd = named(new QPushButton(QStringLiteral("Add"), Frame1), "cmdAdd");
    addRow->addWidget(cmdAdd);
    rules->addLayout(addRow);
    outer->addWidget(Frame1);
    cmdExit = named(new QPushButton(QStringLiteral("Exit"), this), "cmdExit");
    outer->addLayout(common::buttonRow({cmdExit}));
    Frame1->hide();

    trapped([this] {
        for (const CodeEntry& e : ruleLevelEntries(m_session.mainDb()))
            Combo1->addItem(e.text, e.code);
        Combo1->setCurrentIndex(0);
    });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { trapped([this] { refresh(); }); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { trapped([this] { add(); }); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableWidget::itemChanged, this, &TaxRules::cellChanged);
}

void TaxRules::trapped(const std::function<void()>& body)
{
    trapErrors(m_session.interaction(), body);
}

void TaxRules::refresh()
{
    // Index 0 counts as no choice and -1 is what an empty list gives. Both are turned away, and
    // the frame is hidden so that nothing can be added under the level loaded earlier.
    if (Combo1->currentIndex() <= 0) {
        m_session.interaction().message(QStringLiteral("Please select a level"),
                                        QStringLiteral("Other Tax Level"), Buttons::Ok);
        Frame1->hide();
        return;
    }
    m_taxLevel = Combo1->currentData().toInt();
    showRules();
    Frame1->show();
}

void TaxRules::showRules()
{
    m_rules = taxRules(m_session.mainDb(), m_input.owner, m_taxLevel);
    // Filling the cells emits itemChanged, which cellChanged would otherwise save as edits. The
    // earlier value is put back at the end, not a plain false, so a nested call does not end the
    // quiet period early.
    const bool was = m_loading;
    m_loading = true;
    DBGrid1->setRowCount(static_cast<int>(m_rules.size()));
    for (int r = 0; r < DBGrid1->rowCount(); ++r) {
        const TaxRule& rule = m_rules[r];
        DBGrid1->setItem(r, ColRule, new QTableWidgetItem(rule.rule));
        DBGrid1->setItem(r, ColRate, new QTableWidgetItem(value::numberText(rule.rate)));
        auto* pct = new QTableWidgetItem(rule.pct ? QStringLiteral("Yes") : QStringLiteral("No"));
        // Only the check box can change this cell; without the edit flag the Yes or No text cannot
        // be typed over.
        pct->setFlags((pct->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        pct->setCheckState(rule.pct ? Qt::Checked : Qt::Unchecked);
        DBGrid1->setItem(r, ColPct, pct);
        DBGrid1->setItem(r, ColOption, new QTableWidgetItem(QString::number(rule.option)));
    }
    m_loading = was;
}

void TaxRules::add()
{
    // The type of the last "Refresh", whatever the list shows now.
    addTaxRule(m_session.mainDb(), m_input.owner, m_taxLevel, Text1->text());
    showRules();
}

void TaxRules::cellChanged(QTableWidgetItem* item)
{
    if (m_loading) return;
    const int row = item->row();
    if (row < 0 || row >= static_cast<int>(m_rules.size())) return;
    TaxRule changed = m_rules[row];
    const QString text = item->text().trimmed();
    bool ok = true;
    switch (item->column()) {
    case ColRule:
        changed.rule = item->text();
        break;
    case ColRate:
        // A blank cell counts as 0 and leaves ok true. Otherwise the whole text must be a number:
        // 0.05 is taken, while abc or 5% clears ok and ends in the error box below.
        changed.rate = text.isEmpty() ? 0 : text.toDouble(&ok);
        break;
    case ColPct:
        changed.pct = item->checkState() == Qt::Checked;
        break;
    case ColOption:
        changed.option = text.isEmpty() ? 0 : text.toInt(&ok);
        break;
    default:
        return;
    }
    if (!ok) {
        // The window has no checks of its own: the database refuses what its field cannot hold.
        showErrorBox(m_session.interaction(), Error(err::TypeMismatch, QStringLiteral("Type mismatch")));
        showRules();
        return;
    }
    // A save that fails leaves m_rules as it was, and the reload that follows replaces the typed
    // text with the stored value.
    if (trapErrors(m_session.interaction(), [&] { saveTaxRule(m_session.mainDb(), changed); }))
        m_rules[row] = changed;
    showRules();
}

void TaxRules::deleteSelected()
{
    // selectedItems gives one entry per cell, so a fully selected row turns up four times; the set
    // reduces that to one deletion.
    QSet<int> rows;
    for (const QTableWidgetItem* item : DBGrid1->selectedItems())
        rows.insert(item->row());
    if (rows.isEmpty()) return;
    // Nothing is reloaded inside the loop, so the row numbers keep pointing at the same entries of
    // m_rules. The first deletion that fails ends the loop; the separate reload after it shows
    // which rules are left.
    trapped([&] {
        for (int r : rows)
            if (r >= 0 && r < static_cast<int>(m_rules.size()))
                deleteTaxRule(m_session.mainDb(), m_rules[r].id);
    });
    trapped([this] { showRules(); });
}

void TaxRules::keyPressEvent(QKeyEvent* event)
{
    // The grid deletes the rules of its selected rows, without a question of its own.
    if (event->key() == Qt::Key_Delete && DBGrid1->hasFocus()) {
        deleteSelected();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kx::taxes
