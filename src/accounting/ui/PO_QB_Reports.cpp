/*
 * Offers the bill reports for a date range, sort order, category and status, and prints the chosen
 * one. The constructor and print() both derive the mode from fromWhere: the first to get captions
 * and list entries, the second to interpret the chosen positions. billReportPrint() turns those
 * choices into a file, a selection, sort fields and formulas, which print() hands to the report
 * control.
 */
#include "accounting/ui/PO_QB_Reports.h"

#include "common/session_report.h"
#include "common/ui/dialog_support.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/ui/trap_errors.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::accounting
{

using common::named;

// Captions and list contents come from the layout of the mode, so the widgets are the same for
// both uses of the window. fromWhere is const, which keeps the mode seen later by print() equal to
// the one the lists were filled for.
PO_QB_Reports::PO_QB_Reports(Session& session, const QString& fromWhereValue, QWidget* parent)
    : QDialog(parent), fromWhere(fromWhereValue), m_session(session)
{
    setObjectName(QStringLiteral("PO_QB_Reports"));
    const BillReportLayout layout = billReportLayout(billReportMode(fromWhere));
    setWindowTitle(layout.caption);
    Frame2 = named(new QGroupBox(layout.frameCaption), "Frame2");
    const QString today = value::formatDate(QDate::currentDate(), QStringLiteral("mm/dd/yyyy"));
    Text1 = named(new QLineEdit(today), "Text1");
    Text2 = named(new QLineEdit(today), "Text2");
    for (QLineEdit* box : {Text1, Text2})
        box->setMaxLength(10);
    Combo1 = named(new QComboBox, "Combo1");
    Combo2 = named(new QComboBox, "Combo2");
    Combo3 = named(new QComboBox, "Combo3");
    Combo1->addItems(layout.reports);
    // The window opens on the second report of the layout, as positions count from 0, but on the
    // first sort order.
    Combo1->setCurrentIndex(1);
    Combo2->addItems(layout.sorts);
    Combo2->setCurrentIndex(0);
    trapErrors(session.interaction(), [&] {
        // Each entry carries its category's own number: the list need not be numbered without gaps.
        for (const auto& [category, text] : billReportCategories(session.mainDb()))
            Combo3->addItem(text, category);
    });
    Frame1 = named(new QGroupBox, "Frame1");
    // value() gives an empty caption if the layout lists fewer than three statuses, where plain
    // indexing would run past the end.
    Option1 = named(new QRadioButton(layout.statuses.value(0)), "Option1");
    Option2 = named(new QRadioButton(layout.statuses.value(1)), "Option2");
    Option3 = named(new QRadioButton(layout.statuses.value(2)), "Option3");
    auto* statuses = new QHBoxLayout(Frame1);
    for (QRadioButton* o : {Option1, Option2, Option3})
        statuses->addWidget(o);
    Option1->setChecked(true);
    auto* form = new QFormLayout(Frame2);
    form->addRow(QStringLiteral("Starting Date:"), Text1);
    form->addRow(QStringLiteral("Ending Date:"), Text2);
    form->addRow(Combo1);
    form->addRow(Combo2);
    form->addRow(Combo3);
    form->addRow(Frame1);
    Command1 = named(new QPushButton(QStringLiteral("Print")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel")), "Command2");
    Command1->setDefault(true);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Frame2);
    top->addLayout(common::buttonRow({Command1, Command2}));
    connect(Command1, &QPushButton::clicked, this, &PO_QB_Reports::print);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Collects the choices as positions and text, and lets billReportPrint() decide what they mean for
// the mode. The dates go along as typed; this method does not check them.
void PO_QB_Reports::print()
{
    Interaction& ui = m_session.interaction();
    const BillReportMode mode = billReportMode(fromWhere);
    BillReportChoice choice;
    choice.report = Combo1->currentIndex();
    choice.sort = Combo2->currentIndex();
    // Maps the radio buttons to 0, 1 and 2 in the order of layout.statuses. With neither the
    // second nor the third checked, the result is 0.
    choice.status = Option2->isChecked() ? 1 : Option3->isChecked() ? 2 : 0;
    // Reads the number stored with the entry, not its position. With no entry selected the data is
    // empty and toInt() gives 0.
    choice.category = Combo3->currentData().toInt();
    choice.categoryEntry = Combo3->currentText();
    choice.startText = Text1->text();
    choice.endText = Text2->text();
    trapErrors(ui, [&] {
        const auto chosen = billReportPrint(m_session.mainDb(), mode, choice);
        // No result means that no report fits the choice. The return leaves the lambda, and since
        // nothing follows the trap, print() ends too.
        if (!chosen) {
            ui.message(QStringLiteral("Please Select A Report"), billReportSelectTitle(mode));
            return;
        }
        report::ReportControl control = common::reportControl(m_session);
        const QString file = files::withSlash(m_session.settings.dataFolder) + chosen->file;
        control.setReportFileName(file);
        control.setSelectionFormula(chosen->selection);
        control.setSortField(0, chosen->sort0);
        control.setSortField(1, chosen->sort1);
        // The place in the list is the formula's number in the report, so the order set by
        // billReportPrint() must be kept.
        for (int i = 0; i < chosen->formulas.size(); ++i)
            control.setFormula(i, chosen->formulas[i]);
        if (m_session.settings.reportNameDisplay)
            ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
        control.run();
    });
}

} // namespace kx::accounting
