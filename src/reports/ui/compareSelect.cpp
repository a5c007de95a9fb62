/*
 * Compares two periods, each a year with a starting and an ending month, for one salesperson or
 * for all of them. comparison() reads the controls into one Comparison, using salesperson() for
 * the name box. process() gives that value either to the export or to the report, so both outputs
 * work from the same choices.
 */
#include "reports/ui/compareSelect.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/ui/trap_errors.h"
#include "platform/ui/typed_entry.h"
#include "reports/item_tracking.h"
#include "reports/ui/code_combo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

namespace kx::reports
{

using common::named;

namespace
{
// The chosen index must lie within the entries; a combo box given an index outside them has
// nothing selected.
QComboBox* pickList(QWidget* parent, const char* name, const QStringList& entries, int chosen)
{
    auto* box = named(new QComboBox(parent), name);
    box->addItems(entries);
    box->setCurrentIndex(chosen);
    return box;
}
} // namespace

compareSelect::compareSelect(Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_report(common::reportControl(session))
{
    setObjectName(QStringLiteral("compareSelect"));
    setWindowTitle(QStringLiteral("Comparative Reporting"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);

    Combo1 = named(new QComboBox(this), "Combo1");
    takeTypedText(*Combo1);
    // This single entry is the fallback: if salespersonList() throws, people is not assigned and
    // the box still offers all salespersons.
    common::CodeList people{{QStringLiteral("All Salespersons"), allCode}};
    trapErrors(m_session.interaction(), [&] { people = salespersonList(m_session.mainDb()); });
    fillCodes(Combo1, people);
    grid->addWidget(new QLabel(QStringLiteral("Salesman:"), this), 0, 0);
    grid->addWidget(Combo1, 0, 1, 1, 3);

    const QStringList years = comparisonYears(QDate::currentDate());
    const QStringList& months = monthTexts();
    grid->addWidget(new QLabel(QStringLiteral("COMPARE:"), this), 1, 0, 1, 4);
    // The counter is shared with periodRow, which uses two grid rows per call: 2 and 3 for the
    // first period, 4 for the separator, 5 and 6 for the second.
    int row = 2;
    // The ending months are shown, so that each period is bounded by the month the user chooses; they
    // start on DEC, so a period runs to the year's end until the user says otherwise.
    const auto periodRow = [&](const char* year, const char* from, const char* to) {
        // Index 0 picks the first year and the first month, index 11 the twelfth month.
        auto* y = pickList(this, year, years, 0);
        auto* f = pickList(this, from, months, 0);
        auto* t = pickList(this, to, months, 11);
        grid->addWidget(new QLabel(QStringLiteral("YEAR:"), this), row, 0);
        grid->addWidget(y, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("Month / Quarter"), this), row + 1, 0);
        grid->addWidget(f, row + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Ending Month"), this), row + 1, 2);
        grid->addWidget(t, row + 1, 3);
        row += 2;
        return std::tuple{y, f, t};
    };
    // The tuple comes back in the order year, starting month, ending month, and the names on both
    // sides must follow it, because comparison() relies on these roles.
    std::tie(Combo2, Combo3, Combo4) = periodRow("Combo2", "Combo3", "Combo4");
    grid->addWidget(new QLabel(QStringLiteral("- TO - "), this), row++, 0, 1, 4);
    std::tie(Combo5, Combo6, Combo7) = periodRow("Combo5", "Combo6", "Combo7");

    Option1 = named(new QRadioButton(QStringLiteral("Print Results"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Create Export File"), this), "Option2");
    Option1->setChecked(true);
    outer->addWidget(Option1);
    outer->addWidget(Option2);
    Label10 = named(new QLabel(QStringLiteral("Status ... "), this), "Label10");
    outer->addWidget(Label10);
    Command1 = named(new QPushButton(QStringLiteral("Process"), this), "Command1");
    Command1->setDefault(true);
    Command2 = named(new QPushButton(QStringLiteral("Exit"), this), "Command2");
    outer->addLayout(common::buttonRow({Command1, Command2}));
    // Errors are caught here, around process(), so a direct caller of process() has to handle
    // them.
    connect(Command1, &QPushButton::clicked, this,
            [this] { trapErrors(m_session.interaction(), [this] { process(); }); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<long> compareSelect::salesperson() const
{
    // A name typed that is no entry of the list stands for no salesperson at all.
    const int at = Combo1->findText(Combo1->currentText());
    // The list is searched by the text in the box, since typed text need not agree with the
    // current index. The match is exact, including upper and lower case. Position 0 means no
    // restriction, which requires the entry for all salespersons to come first in the list.
    if (at == 0) return std::nullopt;
    // -1 is a real value here and not the same as nullopt: it restricts the comparison to a code
    // of -1, while nullopt lifts the restriction.
    return at < 0 ? -1 : static_cast<long>(Combo1->itemData(at).toLongLong());
}

Comparison compareSelect::comparison() const
{
    const auto period = [](const QComboBox* year, const QComboBox* from, const QComboBox* to) {
        // Months count from 1 while list indexes count from 0: indexes 3 and 5 become months 4 to
        // 6, and the opening choice becomes 1 to 12.
        return ComparePeriod{year->currentText().toInt(), from->currentIndex() + 1, to->currentIndex() + 1};
    };
    return Comparison{salesperson(), period(Combo2, Combo3, Combo4), period(Combo5, Combo6, Combo7)};
}

void compareSelect::process()
{
    // The export returns early and leaves m_report untouched; the controls are read afresh by
    // comparison() on either path.
    if (Option2->isChecked()) {
        const ExportResult written =
            exportComparison(m_session.mainDb(), m_session.settings.dataFolder, comparison());
        showExportWritten(m_session.interaction(), written);
        return;
    }
    setUpComparison(m_report, m_session.settings.dataFolder, comparison());
    report::runReport(m_report, m_session.interaction());
}

} // namespace kx::reports
