#pragma once

#include "invoicing/balance_selection.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::orderscreen
{

// "Total Balance Selection": the customer's open receivable entries, every one selected when the
// dialog opens; the user unselects those that are not to count in the balance printed on the invoice.
class selectBalance : public QDialog
{
    Q_OBJECT
public:
    // The balance to print (myTotalBalance): the selected entries' total after OK, the total of all of
    // them when the dialog is closed through its close box.
    static Currency ask(Interaction& ui, const invoicing::BalanceSelectionInput& input);

    explicit selectBalance(const invoicing::BalanceSelectionInput& input, QWidget* parent = nullptr);

    // The total of the selected rows into zBalance and Label1.
    void reCalc();

    Currency zBalance;
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    // The lines of List1 with their amounts: the total adds the amounts, never the shown text.
    std::vector<invoicing::BalanceSelectionEntry> m_entries;
};

} // namespace kx::orderscreen
