/*
 * Deletes a customer after a chain of checks that each end the call with false. Pending orders, a
 * non-zero receivables balance and references from other customers refuse outright, while
 * year-to-date sales only add a warning to the question. Nothing is written until the user answers
 * Yes, and the deletes then share one transaction. Database errors are not caught here, so they
 * reach the caller.
 */
#include "customers/customer_delete.h"

#include "platform/convert.h"

namespace kx::customers
{

bool deleteCustomer(Interaction& ui, db::Database& db, long number)
{
    const db::Params key{{QStringLiteral(":n"), static_cast<qlonglong>(number)}};
    if (db.first(QStringLiteral("SELECT Order_Number FROM Order_Header WHERE C_Number = :n"), key)) {
        ui.message(
            QStringLiteral("There are orders pending for this customer.\r\nCustomer can not be deleted!"),
            QStringLiteral("Customer Delete Not Allowed"), Buttons::Ok, Icon::Critical);
        return false;
    }
    const Currency due = Currency::fromVariant(db.scalar(
        QStringLiteral("SELECT SUM(Amount - Applied) AS ttlDue FROM Cust_Receivables WHERE C_Number = :n"),
        key));
    // The sum nets charges against credits: an open charge of 50 and a credit of -50 come to 0 and
    // let the delete go on, while a credit alone gives a negative sum and refuses it.
    if (due.raw() != 0) {
        ui.message(QStringLiteral("Customer delete not allowed.  This customer still\r\n"
                                  "has an outstanding balance or credit due."),
                   QStringLiteral("Invalid Customer Delete"), Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // Deleting an account that others are invoiced or priced through would leave them pointing at
    // nobody; the user is told which customers to change first.
    const auto dependants =
        db.rows(QStringLiteral("SELECT C_Number, C_Name FROM Customer WHERE C_Number <> :n AND "
                               "(C_StatementAccount = :s OR C_PricingAccount = :p) ORDER BY C_Number"),
                {key[0], {QStringLiteral(":s"), key[0].second}, {QStringLiteral(":p"), key[0].second}});
    // The query leaves out the customer's own row, so naming itself as its pricing account does
    // not block it.
    if (!dependants.empty()) {
        QStringList lines;
        for (const db::Row& r : dependants)
            lines << QStringLiteral("%1: %2").arg(value::toText(r.value(QStringLiteral("C_Number"))),
                                                  value::toText(r.value(QStringLiteral("C_Name"))).trimmed());
        ui.message(
            QStringLiteral("These customers use this customer as their chain or pricing account:\r\n") +
                lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nCustomer can not be deleted!"),
            QStringLiteral("Customer Delete Not Allowed"), Buttons::Ok, Icon::Critical);
        return false;
    }
    const Currency ytd = Currency::fromVariant(db.scalar(
        QStringLiteral("SELECT SUM(Sales_YTD) AS ttlSalesYTD FROM Cust_Sales_History WHERE C_Number = :n"),
        key));
    QString question = QStringLiteral("Are you sure that you want to delete this customer ?");
    if (ytd.raw() != 0) question.prepend(QStringLiteral("This customer has YTD sales activity.\r\n"));
    if (ui.message(question, QStringLiteral("Confirm Customer Delete"), Buttons::YesNo, Icon::Question) !=
        Answer::Yes)
        return false;

    // Opened only after the answer, so this transaction is not held while the question is on
    // screen.
    db::Transaction tx(db);
    // A table name cannot be bound as a parameter, so it is put into the text from this fixed
    // list. Customer goes last, after the rows that carry its number.
    for (const char* table : {"Cust_Pricing", "Cust_Receivables", "Cust_Sales_History", "Cust_Authorized",
                              "Cust_ShipTo", "Cust_vendorExclusions", "Customer"})
        db.execute(QStringLiteral("DELETE FROM %1 WHERE C_Number = :n").arg(QString::fromLatin1(table)), key);
    // The manufacturer files' work table; each run rebuilds it.
    db.execute(QStringLiteral("DELETE FROM PMExtractTable"));
    tx.commit();
    return true;
}

} // namespace kx::customers
