/*
 * Looks up a picker log row, records picking errors on it and builds the texts for the pick-error
 * report. findPickLog must come first: the PickLogEntry it returns carries the invoice, order and
 * line count that storePickErrors checks and updates by. Both tell the user about a refusal
 * themselves, so callers need only test the result.
 */
#include "picking/pickers.h"

#include "platform/convert.h"
#include "db/db.h"
#include "platform/format.h"
#include "platform/interaction.h"
#include "db/row_values.h"

namespace kx::picking
{

db::TableDef pickersTableDef()
{
    return db::TableDef{
        QStringLiteral("pickers"),
        {data::typedField("Picker_ID", db::FieldType::Long), data::textField("Picker_Name", 50)},
        {data::indexOn("Picker_ID", "Picker_ID")}};
}

std::optional<PickLogEntry> findPickLog(db::Database& log, db::Database& main, Interaction& ui,
                                        const QString& number, bool byInvoice)
{
    // Checked before the conversion below, so text that is not a number never reaches the query.
    if (!value::isNumeric(number)) {
        ui.message(QStringLiteral("Invalid Invoice or Order Number."), QStringLiteral("Invalid Entry"),
                   Buttons::Ok);
        return std::nullopt;
    }
    // Both statements use the same :n, so one parameter list fits either search. No order is
    // given, so if several rows share the number, the database decides which comes first.
    const auto row = log.first(byInvoice ? QStringLiteral("SELECT * FROM Pick_Log WHERE Invoice_Number = :n")
                                         : QStringLiteral("SELECT * FROM Pick_Log WHERE Order_Number = :n"),
                               {{QStringLiteral(":n"), value::toLong(QVariant(number))}});
    if (!row) {
        ui.message(QStringLiteral("Invoice or Order Number Not Found."),
                   QStringLiteral("Invalid Invoice/Order Number"), Buttons::Ok);
        return std::nullopt;
    }
    // The log holds only the customer number; the name is read from the main database. A missing
    // customer does not refuse the search, it only changes the name shown.
    const auto customer = main.first(QStringLiteral("SELECT C_Name FROM Customer WHERE C_Number = :c"),
                                     {{QStringLiteral(":c"), row->value(QStringLiteral("C_Number"))}});
    const QString name = customer ? rowValue::text(*customer, QStringLiteral("C_Name"))
                                  : QStringLiteral("Customer Not On File");
    const auto text = [&](const char* f) { return rowValue::asText(*row, QString::fromLatin1(f)); };
    const auto day = [&](const char* f) {
        return value::formatDate(rowValue::date(*row, QString::fromLatin1(f)), QStringLiteral("mm-dd-yyyy"));
    };
    PickLogEntry e;
    e.invoice = value::toLong(row->value(QStringLiteral("Invoice_Number")), 0);
    e.order = value::toLong(row->value(QStringLiteral("Order_Number")), 0);
    e.linesPicked = value::toLong(row->value(QStringLiteral("Lines_Picked")), 0);
    e.info = {QStringLiteral("Invoice: ") + text("Invoice_Number") + QStringLiteral("  ") +
                  day("Invoice_Date") + QStringLiteral(" : ") + text("Picker_ID"),
              QStringLiteral("Order: ") + text("Order_Number") + QStringLiteral("  ") + day("Order_Date") +
                  QStringLiteral("  Lines: ") + text("Lines_Picked"),
              QStringLiteral("Customer: ") + text("C_Number") + QStringLiteral("  ") + name};
    const long errors = value::toLong(row->value(QStringLiteral("Pick_Errors")), 0);
    // Zero is left as empty text, so the errors field shows blank instead of "0".
    if (errors != 0) e.errors = QString::number(errors);
    return e;
}

bool storePickErrors(db::Database& log, Interaction& ui, const PickLogEntry& entry, const QString& errors)
{
    if (!value::isNumeric(errors)) {
        ui.message(QStringLiteral("Invalid 'Errors' entry - Non-numeric Entry."),
                   QStringLiteral("Invalid Entry"), Buttons::Ok);
        return false;
    }
    const long e = value::toLong(QVariant(errors));
    // The limit is the line count read by findPickLog, not a fresh one. With 12 lines picked, 12
    // errors are accepted and 13 refused.
    if (e > entry.linesPicked) {
        ui.message(QStringLiteral("Invalid 'Errors' entry - Errors exceeds lines picked."),
                   QStringLiteral("Invalid Entry"), Buttons::Ok);
        return false;
    }
    {
        // The block ends the transaction before the message box opens, so it is not held while the
        // user reads. The update matches on invoice and order together, because the search used
        // only one of them.
        db::Transaction t(log);
        log.execute(QStringLiteral("UPDATE Pick_Log SET Pick_Errors = :e WHERE Invoice_Number = :i AND "
                                   "Order_Number = :o"),
                    {{QStringLiteral(":e"), static_cast<int>(e)},
                     {QStringLiteral(":i"), static_cast<int>(entry.invoice)},
                     {QStringLiteral(":o"), static_cast<int>(entry.order)}});
        t.commit();
    }
    ui.message(QStringLiteral("Invoice: ") + QString::number(entry.invoice) + QStringLiteral(" - Errors: ") +
                   QString::number(e) + QStringLiteral("\r\n\r\nUpdate Complete"),
               QStringLiteral("Pick Update"), Buttons::Ok);
    return true;
}

QString pickErrorRangeText(const QDate& start, const QDate& end)
{
    // Lower-case mm is the month for value::formatDate, unlike in the Qt pattern used by
    // pickErrorSelection.
    const QString f = QStringLiteral("mm/dd/yyyy");
    return QStringLiteral("selectText='Date Range: ") + value::formatDate(start, f) + QStringLiteral(" to ") +
           value::formatDate(end, f) + QLatin1Char('\'');
}

QString pickErrorSelection(const QDate& start, const QDate& end)
{
    // This goes through QDate::toString, where the month must be upper-case MM. The commas make
    // the text fit directly as the arguments of Date(). Both bounds are inclusive, so equal start
    // and end dates select that one day.
    const QString f = QStringLiteral("yyyy,MM,dd");
    return QStringLiteral("{pick_Log.Invoice_Date}>= Date(") + start.toString(f) +
           QStringLiteral(") And {pick_Log.Invoice_Date}<= Date(") + end.toString(f) + QLatin1Char(')');
}

} // namespace kx::picking
