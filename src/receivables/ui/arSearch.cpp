/*
 * Looks up receivable entries by invoice number, reference or amount and lists the matches in a
 * read-only grid. find() turns the chosen option into a search field, leaves the matching and the
 * checking of the text to searchEntries(), and then either reports the problem or refills the
 * grid. reset() empties the text and the grid for another search. The dialog passes no chosen
 * entry back to its caller.
 */
#include "receivables/ui/arSearch.h"

#include "common/ui/dialog_support.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "platform/ui/named.h"
#include "platform/ui/trap_errors.h"
#include "receivables/entry_search.h"
#include "session/session.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kx::receivables
{

// The controls are created without a parent and pass to the dialog when their layouts are attached
// to it, so the dialog deletes them.
arSearch::arSearch(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("arSearch"));
    setWindowTitle(QStringLiteral("AR Search"));
    Text1 = named(new QLineEdit, "Text1");
    Option1 = named(new QRadioButton(QStringLiteral("Invoice Number")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Reference")), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Amount")), "Option3");
    // One option is checked from the start. The three buttons end up with the same parent, which
    // makes them exclusive, so checking another clears this one.
    Option1->setChecked(true);
    Command2 = named(new QPushButton(QStringLiteral("Find")), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("Reset")), "Command3");
    Command1 = named(new QPushButton(QStringLiteral("Exit")), "Command1");
    // Enter in the search box then starts the search.
    Command2->setDefault(true);
    Label2 = named(new QLabel(QStringLiteral("Wildcard Characters for Reference Search")), "Label2");
    Text2 = named(new QPlainTextEdit(QStringLiteral("?\tAny single character\n*\tZero or more characters\n"
                                                    "#\tAny single digit (0-9)")),
                  "Text2");
    Text2->setReadOnly(true);
    const QStringList captions{QStringLiteral("Customer"),  QStringLiteral("Invoice #"),
                               QStringLiteral("Type"),      QStringLiteral("Date"),
                               QStringLiteral("Reference"), QStringLiteral("Amount"),
                               QStringLiteral("Applied"),   QStringLiteral("Balance")};
    // The column count comes from the captions, whose order find() has to follow when it builds
    // its cells.
    DBGrid1 = named(new QTableWidget(0, static_cast<int>(captions.size())), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels(captions);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();

    auto* top = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Search For:")), 0, 0);
    form->addWidget(Text1, 0, 1);
    form->addWidget(Option1, 1, 0);
    form->addWidget(Option2, 1, 1);
    form->addWidget(Option3, 1, 2);
    form->addWidget(Label2, 0, 3);
    form->addWidget(Text2, 1, 3, 2, 1);
    top->addLayout(form);
    top->addWidget(DBGrid1, 1);
    top->addLayout(common::buttonRow({Command2, Command3, Command1}));
    // Choosing a field returns the cursor to the search box so that typing can go on at once.
    // clicked is not sent for setChecked(), so the initial choice does not move the focus.
    for (QRadioButton* o : {Option1, Option2, Option3})
        connect(o, &QRadioButton::clicked, Text1, [this] { Text1->setFocus(); });
    connect(Command2, &QPushButton::clicked, this, &arSearch::find);
    connect(Command3, &QPushButton::clicked, this, &arSearch::reset);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void arSearch::find()
{
    Interaction& ui = m_session.interaction();
    // Invoice number is the fallback when neither of the other two options is checked.
    const SearchField field = Option2->isChecked()   ? SearchField::Reference
                              : Option3->isChecked() ? SearchField::Amount
                                                     : SearchField::InvoiceNumber;
    // Declared outside the lambda so that the result outlives the trapped call.
    EntrySearch found;
    // A trapped error ends the search here, with the rows of the previous search still in the
    // grid.
    if (!trapErrors(ui, [&] { found = searchEntries(m_session.mainDb(), field, Text1->text()); })) return;
    // Both problem cases return before the grid is touched, so earlier results stay listed while
    // the user corrects the text. Only the missing text moves the focus back to the search box.
    switch (found.problem) {
    case EntrySearch::Problem::NoText:
        ui.message(QStringLiteral("Please enter a search value."), QStringLiteral("Invalid Entry"));
        Text1->setFocus();
        return;
    case EntrySearch::Problem::InvalidAmount:
        ui.message(QStringLiteral("Invalid Amount Entry."), QStringLiteral("Invalid Entry"));
        return;
    case EntrySearch::Problem::None:
        break;
    }
    // Sets the row count to the number of matches, dropping surplus rows of an earlier search; the
    // rows that remain get new items below, and the table deletes the ones they replace.
    DBGrid1->setRowCount(static_cast<int>(found.rows.size()));
    const auto money = [](Currency c) { return value::formatNumber(c, QStringLiteral("Currency")); };
    for (int row = 0; row < DBGrid1->rowCount(); ++row) {
        const ReceivableEntry& e = found.rows[static_cast<size_t>(row)];
        // Eight cells in the order of the captions. The customer number leads, since the matches
        // are not limited to one customer here.
        const QStringList cells{QString::number(e.cNumber),
                                QString::number(e.invoiceNumber),
                                e.type,
                                value::formatDate(e.date, QStringLiteral("mm/dd/yyyy")),
                                e.ref,
                                money(e.amount),
                                money(e.applied),
                                money(e.balance())};
        for (int col = 0; col < cells.size(); ++col)
            DBGrid1->setItem(row, col, new QTableWidgetItem(cells[col]));
    }
    // Comes after the refill, so the grid is already empty when the message appears and no older
    // matches stand behind it.
    if (found.rows.empty())
        ui.message(QStringLiteral("No records were found matching that criteria."),
                   QStringLiteral("No Match"));
}

// Leaves the chosen search field as it is, so the next search uses the same one.
void arSearch::reset()
{
    Text1->clear();
    Text1->setFocus();
    DBGrid1->setRowCount(0);
}

} // namespace kx::receivables
