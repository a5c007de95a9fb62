/*
 * Turns the text of a payment window into a reference, a media code and amounts, and books a
 * finished payment. The text functions touch no database. postPayment takes a filled
 * PaymentPosting and writes the entry, its journal row and, if asked, a log row in one
 * transaction, with the archive row handed over beside them. The entry and the journal hold the
 * amount negated, while the archive and the log hold it positive.
 */
#include "receivables/payments.h"

#include "common/money.h"
#include "common/typed_numbers.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "receivables/receivables.h"

namespace kx::receivables
{

QStringList paymentReferenceChoices(const QStringList& paymentRefs)
{
    QStringList choices{QStringLiteral("Enter Reference")};
    if (paymentRefs.isEmpty())
        choices << QStringLiteral("CASH") << QStringLiteral("WIRE");
    else
        choices << paymentRefs;
    return choices;
}

// Case is ignored, but the tests differ: cash has to be the whole reference, the others need only
// begin with their word. "credit visa" gives 2, while "Cash 12" falls through to 0.
int paymentMediaType(const QString& reference)
{
    const QString r = reference.toUpper();
    if (r == QLatin1String("CASH")) return 1;
    if (r.startsWith(QLatin1String("CREDIT"))) return 2;
    if (r.startsWith(QLatin1String("OTHER"))) return 3;
    if (r.startsWith(QLatin1String("BANK"))) return 4;
    return 0;
}

std::optional<Currency> enteredAmount(const QString& text)
{
    // Only this call passes AmountSign::Minus, which lets a leading minus through. Rounding is
    // done on the number before it becomes a Currency, so "-12.5" comes back as -12.50.
    const auto number = common::typedAmount(text, {}, common::AmountSign::Minus).value;
    if (!number) return std::nullopt;
    return Currency::fromNumber(common::roundCents(*number));
}

std::optional<Currency> paymentAmount(const QString& text)
{
    // The sign argument is left at its default, which refuses signed text. The caller has to test
    // the result before filling PaymentPosting::amount, because postPayment checks no amount
    // itself.
    const auto number = common::typedAmount(text, {}).value;
    if (!number) return std::nullopt;
    return Currency::fromNumber(common::roundCents(*number));
}

void postPayment(db::Database& main, const QString& archivePath, const PaymentPosting& p)
{
    const QVariant date = dateValue(p.postingDate);
    {
        db::Transaction tx(main);
        // A payment of 100 is stored with Amount -100, so that it lowers the customer's balance
        // when entries are summed. Applied is not given: the table's default of 0 leaves the whole
        // payment open for later application.
        main.insert(QStringLiteral("Cust_Receivables"), {{QStringLiteral("P_Number"), p.pNumber},
                                                         {QStringLiteral("C_Number"), p.customer},
                                                         {QStringLiteral("AR_Date"), date},
                                                         {QStringLiteral("AR_Ref"), p.reference},
                                                         {QStringLiteral("Amount"), (-p.amount).toVariant()},
                                                         {QStringLiteral("AR_Type"), QStringLiteral("C")}});
        main.insert(QStringLiteral("AR_Log"), {{QStringLiteral("P_Number"), p.pNumber},
                                               {QStringLiteral("C_Number"), p.customer},
                                               {QStringLiteral("AR_Date"), date},
                                               {QStringLiteral("Batch"), p.batch},
                                               {QStringLiteral("AR_Ref"), p.reference},
                                               {QStringLiteral("Amount"), (-p.amount).toVariant()},
                                               {QStringLiteral("AR_Type"), QStringLiteral("C")}});
        // This history row records the arrival of the payment, not an application, hence invoice 0
        // and applied amount 0. Status -1 sorts it ahead of the application rows, whose status
        // defaults to 0.
        main.sideInsert(archivePath, QStringLiteral("AR_Details"),
                        {{QStringLiteral("C_Number"), p.customer},
                         {QStringLiteral("P_Number"), p.pNumber},
                         {QStringLiteral("P_Ref"), p.reference},
                         {QStringLiteral("P_Date"), date},
                         {QStringLiteral("P_Amount"), p.amount.toVariant()},
                         {QStringLiteral("Applied_To_InvoiceDate"), date},
                         {QStringLiteral("Applied_To_Invoice"), 0},
                         {QStringLiteral("Applied_Amount"), 0},
                         {QStringLiteral("Posting_Date"), date},
                         {QStringLiteral("Control_Date"), p.now.date()},
                         {QStringLiteral("Control_Time"), p.now},
                         {QStringLiteral("Status"), -1}});
        // A media type set by the caller wins, even when it is 0; the code is derived from the
        // reference only when none was set.
        if (p.logPayment)
            main.insert(
                QStringLiteral("POS_PaymentLog"),
                {{QStringLiteral("C_Number"), p.customer},
                 {QStringLiteral("Reference"), p.reference},
                 {QStringLiteral("Amount"), p.amount.toVariant()},
                 {QStringLiteral("Workstation_ID"), p.workstationId},
                 {QStringLiteral("User_Number"), p.userNumber},
                 {QStringLiteral("Control_Date"), p.now.date()},
                 {QStringLiteral("Control_Time"), p.now},
                 {QStringLiteral("P_Number"), p.pNumber},
                 {QStringLiteral("Media_Type"), p.mediaType.value_or(paymentMediaType(p.reference))}});
        // An exception from an insert above skips this line, so the transaction ends without a
        // commit and finishSideWrites is not reached.
        tx.commit();
    }
    main.finishSideWrites(); // the work is not done while its archive rows wait
}

} // namespace kx::receivables
