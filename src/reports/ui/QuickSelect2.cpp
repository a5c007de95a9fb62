/*
 * Asks for the date range and filters of an order summary, starting from an earlier selection
 * where there is one. ask() builds the dialog on the stack, runs it modally and returns its
 * result. The constructor fills the lists and then applies the values of openingSummaryForm().
 * ok() gathers the controls into a SummaryForm, and acceptSummary() turns that into either a
 * selection, which closes the window, or a refusal, which keeps it open.
 */
#include "reports/ui/QuickSelect2.h"

#include "common/ui/dialog_support.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "reports/ui/code_combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kx::reports
{

namespace
{

// Selects the entry that carries the code, falling back to the first one. If an earlier vendor
// code 57 is no longer in the list, findData() answers -1 and index 0 is chosen. The cast gives
// the code the type under which fillCodes() stored it.
void chooseCode(QComboBox* box, long code)
{
    const int at = box->findData(static_cast<qlonglong>(code));
    box->setCurrentIndex(at < 0 ? 0 : at);
}

} // namespace

QuickSelect2::QuickSelect2(Interaction& ui, db::Database& db, const std::optional<SummarySelection>& previous,
                           QWidget* parent)
    : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("QuickSelect2"));
    setWindowTitle(QStringLiteral("Record Selection"));
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    v->addLayout(g);
    int row = 0;
    const auto add = [&](const char* label, QWidget* w) {
        g->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        g->addWidget(w, row++, 1);
    };
    Text1 = named(new QLineEdit(this), "Text1");
    Text2 = named(new QLineEdit(this), "Text2");
    // Ten characters hold a date such as 03/15/2024. The limit also cuts texts set from code, so
    // it applies to the opening texts further down as well.
    Text1->setMaxLength(10);
    Text2->setMaxLength(10);
    add("Starting Date:", Text1);
    add("Ending Date:", Text2);
    Check2 = named(new QCheckBox(QStringLiteral("All dates"), this), "Check2");
    Check3 = named(new QCheckBox(QStringLiteral("Create PO File for PO Import"), this), "Check3");
    g->addWidget(Check2, row++, 1);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo3 = named(new QComboBox(this), "Combo3");
    Combo5 = named(new QComboBox(this), "Combo5");
    Combo4 = named(new QComboBox(this), "Combo4");
    add("Sales Category =", Combo1);
    add("Price Class  =", Combo2);
    add("Vendor =", Combo3);
    add("Salesman =", Combo5);
    add("Route =", Combo4);
    Option1 = named(new QRadioButton(QStringLiteral("Detail"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Summary"), this), "Option2");
    g->addWidget(Option1, row, 0);
    g->addWidget(Option2, row++, 1);
    Check1 = named(new QCheckBox(QStringLiteral("Non-Invoiced Orders Only"), this), "Check1");
    g->addWidget(Check1, row++, 1);
    g->addWidget(Check3, row++, 1);
    Command1 = named(new QPushButton(QStringLiteral("&OK"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command2");
    Command1->setDefault(true);
    v->addLayout(common::buttonRow({Command1, Command2}));

    // The lists must be filled before chooseCode() searches them. No trapErrors surrounds the
    // load, so an error thrown here leaves the constructor and reaches the caller of ask() before
    // a window appears.
    const SummaryLists lists = loadSummaryLists(db);
    fillCodes(Combo1, lists.categories);
    fillCodes(Combo2, lists.classes);
    fillCodes(Combo3, lists.vendors);
    fillCodes(Combo5, lists.salesmen);
    Combo4->addItems(lists.routes);
    Combo4->setCurrentIndex(0);
    const SummaryForm form = openingSummaryForm(previous, QDate::currentDate());
    Text1->setText(form.startText);
    Text2->setText(form.endText);
    chooseCode(Combo1, form.category);
    chooseCode(Combo2, form.priceClass);
    chooseCode(Combo3, form.vendor);
    chooseCode(Combo5, form.salesman);
    Check2->setChecked(form.allDates);
    Check1->setChecked(form.nonInvoiced);
    // Detail is the start each time, whatever the previous selection held. The same goes for the
    // first route entry and the unmarked PO file box, which are not taken from the form either.
    Option1->setChecked(true);
    // Typing a date means a date range; set after the opening texts so they leave "All dates" as it is.
    for (QLineEdit* box : {Text1, Text2})
        connect(box, &QLineEdit::textChanged, this, [this] { Check2->setChecked(false); });
    connect(Command1, &QPushButton::clicked, this, &QuickSelect2::ok);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

// Cancel or closing the window leaves the result at nullopt. The result is copied out on return,
// before the dialog on the stack is destroyed.
std::optional<SummarySelection> QuickSelect2::ask(Interaction& ui, db::Database& db,
                                                  const std::optional<SummarySelection>& previous,
                                                  QWidget* parent)
{
    QuickSelect2 dialog(ui, db, previous, parent);
    ui.exec(dialog);
    return dialog.result();
}

void QuickSelect2::ok()
{
    SummaryForm f;
    f.startText = Text1->text();
    f.endText = Text2->text();
    f.allDates = Check2->isChecked();
    // The fallback is 0 here instead of codeOf()'s usual -1, so an empty list gives code 0.
    f.category = codeOf(Combo1, 0);
    f.priceClass = codeOf(Combo2, 0);
    f.vendor = codeOf(Combo3, 0);
    f.salesman = codeOf(Combo5, 0);
    // The first route entry, or none at all, is sent as "All" whatever its wording in the list;
    // only later entries pass on their own text.
    f.routeEntry = Combo4->currentIndex() <= 0 ? QStringLiteral("All") : Combo4->currentText();
    f.detail = !Option2->isChecked();
    f.nonInvoiced = Check1->isChecked();
    f.createPoFile = Check3->isChecked();
    const auto answer = acceptSummary(f);
    // A refusal names the box at fault: field 1 puts the cursor in the starting date, any other
    // value in the ending date. Returning here leaves m_result unset and the window open for
    // another try.
    if (const auto* refused = std::get_if<SummaryRefusal>(&answer)) {
        m_ui.message(refused->text, QStringLiteral("Invalid Date"));
        (refused->field == 1 ? Text1 : Text2)->setFocus();
        return;
    }
    // std::get throws if the variant holds another type, so the refusal has to be dealt with
    // first.
    m_result = std::get<SummarySelection>(answer);
    accept();
}

} // namespace kx::reports
