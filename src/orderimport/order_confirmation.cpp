/*
 * Brings the shipped quantities of an order's lines up to date, by a reset, from a confirmation
 * file or from handheld data. For a file, confirmFile first checks the customer and shows totals
 * without changing anything; processConfirmCipherData then reads the file again and applies it,
 * without looking at the customer, so it depends on the first having accepted the file. Both take
 * lines apart with confirmationDetail and so agree on what a detail line is. Items that need a new
 * line, and all handheld data, go through the ImportTarget's line entry instead of direct updates.
 */
#include "orderimport/order_confirmation.h"

#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "orderimport/handheld_import.h"
#include "orders/item_entry.h"
#include "platform/convert.h"
#include "platform/interaction.h"

#include <QFile>
#include <map>

namespace kx::orderimport
{

using namespace kx::orders;

namespace
{
const QString kConfirmTitle = QStringLiteral("Order Confirmation");
const QString kUpperTitle = QStringLiteral("ORDER CONFIRMATION");

double number(const db::Row& row, const char* field)
{
    return value::toDouble(row.value(QString::fromLatin1(field)));
}

// Any nonzero value counts as true, which covers the -1 that processConfirmCipherData writes to
// Confirmed.
bool isTrue(const db::Row& row, const char* field)
{
    return value::toLong(row.value(QString::fromLatin1(field)), 0) != 0;
}

// The file's lines; a file that cannot be read is a failure the caller reports.
common::ExchangeLines confirmationLines(const QString& path)
{
    // Never read when it is no file to read: a named pipe would hold the workstation.
    const auto source = common::OpenedImport::openAnywhere(path);
    // The refusal is tested before isOpen so that a refused path is reported with its own reason
    // and not as a missing file.
    if (const auto& refusal = source.refusal()) throw Error(err::InvalidArgument, *refusal);
    if (!source.isOpen()) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(path));
    return common::ExchangeLines(source.readAll());
}

bool isHeader(const QString& line)
{
    return line.startsWith(u'H');
}

} // namespace

// Case and surrounding blanks in the delivery code do not matter. A line with an ordered quantity
// of 0 is not skipped; only a negative one is.
bool skippedByConfirmation(const db::Row& line)
{
    const QString code = value::toText(line.value(QStringLiteral("Delivery_Code"))).trimmed().toUpper();
    return code == QLatin1String("D") || code == QLatin1String("M") || number(line, "Quantity_Ordered") < 0;
}

// Works only on the rows handed in, and judges them by the values they hold, not by a fresh read.
// All updates stand or fall together. The result counts the lines updated: for ordered quantities
// 5, 3 and -1 with plain delivery codes, ZeroAll gives 2 and ToOrdered gives 3.
std::int32_t resetShipped(db::Database& db, std::int32_t order, const std::vector<db::Row>& shown,
                          ShippedReset reset)
{
    std::int32_t changed = 0;
    db::Transaction tx(db);
    for (const db::Row& line : shown) {
        const bool skipped = skippedByConfirmation(line);
        QString sql;
        switch (reset) {
        case ShippedReset::ZeroAll:
            // Inside the switch, continue goes on with the next line of the loop, so a skipped
            // line is neither updated nor counted.
            if (skipped) continue;
            sql = QStringLiteral("UPDATE Order_Detail SET Quantity_Shipped = 0, Confirmed = 0 ");
            break;
        case ShippedReset::ZeroUnconfirmed:
            // Lines already confirmed keep their shipped quantity. Confirmed is not written,
            // because the lines that get this far do not have it set.
            if (skipped || isTrue(line, "Confirmed")) continue;
            sql = QStringLiteral("UPDATE Order_Detail SET Quantity_Shipped = 0 ");
            break;
        // This reset takes every line, including those the other two pass over, so a negative
        // ordered quantity is copied to shipped as well. Confirmed is cleared even though shipped
        // now equals ordered.
        case ShippedReset::ToOrdered:
            sql =
                QStringLiteral("UPDATE Order_Detail SET Quantity_Shipped = Quantity_Ordered, Confirmed = 0 ");
            break;
        }
        db.execute(sql + QStringLiteral("WHERE Order_Number = :o AND Line_Number = :l"),
                   {{QStringLiteral(":o"), order},
                    {QStringLiteral(":l"), line.value(QStringLiteral("Line_Number"))}});
        ++changed;
    }
    tx.commit();
    return changed;
}

// Whatever stands before the first "D" is ignored, and fields are parted by "~": "D1001~12" gives
// item "1001" and quantity "12", while "D1001" gives an empty quantity. A line with other text but
// no "D" still yields a detail with both fields empty, so that processing can report it instead of
// passing it over silently.
std::optional<ConfirmationDetail> confirmationDetail(const QString& line)
{
    if (line.trimmed().isEmpty() || isHeader(line) || line.startsWith(QLatin1String("EOF")))
        return std::nullopt;
    const qsizetype d = line.indexOf(u'D');
    const QStringList fields = (d < 0 ? QString() : line.mid(d + 1)).split(u'~');
    return ConfirmationDetail{fields.value(0).trimmed(), fields.value(1).trimmed()};
}

ConfirmationFileCheck confirmFile(db::Database& db, Interaction& ui, const QString& path,
                                  std::int32_t confirmationCustomer)
{
    bool header = false;
    std::int32_t items = 0;
    double total = 0;
    std::optional<db::Row> customer;
    const common::ExchangeLines lines = confirmationLines(path);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n];
        if (isHeader(line)) {
            // Each header starts the counts again, so the totals shown belong to the lines after
            // the last header.
            header = true;
            items = 0;
            total = 0;
            // A header without "~" or with no number in it names no customer that can be found.
            const qsizetype tilde = line.indexOf(u'~');
            // For "H1234~X" the tilde is at 5, and the four characters from position 1 give
            // "1234". Without a tilde the rest of the line is kept only for the message.
            const QString text = tilde < 0 ? line.mid(1) : line.mid(1, tilde - 1);
            const auto n = tilde < 0 ? std::nullopt : wholeHandheldNumber(text);
            customer =
                n ? db.first(QStringLiteral("SELECT C_Number, C_Name FROM Customer WHERE C_Number = :c"),
                             {{QStringLiteral(":c"), static_cast<qlonglong>(*n)}})
                  : std::nullopt;
            if (!customer) {
                ui.message(QStringLiteral("CUSTOMER ERROR: Customer ") + text + QStringLiteral(" not found."),
                           QStringLiteral("Confirm Order"), Buttons::Ok);
                return ConfirmationFileCheck::CustomerError;
            }
            // The first header that names another customer ends the check, even if earlier headers
            // matched.
            if (value::toLong(customer->value(QStringLiteral("C_Number")), 0) != confirmationCustomer) {
                ui.message(QStringLiteral("CUSTOMER ERROR: Customer ") + text +
                               QStringLiteral(" does not match Order Customer %1").arg(confirmationCustomer),
                           QStringLiteral("Confirm Order"), Buttons::Ok);
                return ConfirmationFileCheck::CustomerError;
            }
            continue;
        }
        const auto detail = confirmationDetail(line);
        // Detail lines before the first header are not counted.
        if (!detail || !header) continue;
        ++items;
        // A line whose quantity is no number counts as an item but adds nothing to the total.
        if (isHandheldNumber(detail->quantity)) total += detail->quantity.toDouble();
    }
    // Past this point customer is sure to hold a row, since a header that finds none returns at
    // once. The message below relies on that.
    if (!header) return ConfirmationFileCheck::NoHeader;
    const QString text = QStringLiteral("Customer: %1  %2\r\n\r\nTotal Items: %3\r\n\r\nTotal Qty: %4\r\n\r\n"
                                        "OK to process 'Shipped Qty' from this file ?")
                             .arg(value::toText(customer->value(QStringLiteral("C_Number"))),
                                  value::toText(customer->value(QStringLiteral("C_Name"))))
                             .arg(items)
                             .arg(value::numberText(total));
    return ui.message(text, kConfirmTitle, Buttons::OkCancel) == Answer::Ok ? ConfirmationFileCheck::Accepted
                                                                            : ConfirmationFileCheck::Declined;
}

// Runs in stages: the whole file is gone through first and every question about it asked, then the
// sums are written in one transaction, then items missing from the order are added, and last the
// file may be deleted. Asking first keeps the transaction from staying open while a question
// waits.
void processConfirmCipherData(db::Database& db, Interaction& ui, ImportTarget& target, std::int32_t order,
                              const QString& path)
{
    // Shipped as it will stand, by line number, so that a second file line of an item asks once the
    // sum passes the ordered quantity.
    std::map<std::int32_t, double> added;
    std::map<std::int32_t, db::Row> lines;
    std::vector<std::pair<db::Row, double>> notOnOrder;
    SaleItems items(db);
    const common::ExchangeLines fileLines = confirmationLines(path);
    for (qsizetype n = 0; n < fileLines.size(); ++n) {
        const QString text = fileLines[n];
        const auto detail = confirmationDetail(text);
        if (!detail) continue;
        const auto itemNumber = wholeHandheldNumber(detail->item);
        // Both fields must be readable before anything is looked up; the conversion of the
        // quantity further down depends on this test.
        if (!itemNumber || !isHandheldNumber(detail->quantity)) {
            ui.message(QStringLiteral("Line \"") + text.trimmed() +
                           QStringLiteral("\" has no item number or quantity and was skipped."),
                       kConfirmTitle, Buttons::Ok);
            continue;
        }
        const auto item = items.byNumber(*itemNumber);
        if (!item) {
            ui.message(QStringLiteral("Item Number ") + detail->item + QStringLiteral(" not found."),
                       kConfirmTitle, Buttons::Ok);
            continue;
        }
        const double quantity = detail->quantity.toDouble();
        // When an item stands on several lines of the order, the one with the lowest line number
        // takes the whole quantity.
        const auto line = db.first(
            QStringLiteral(
                "SELECT Line_Number, Item_Number, Description, Quantity_Ordered, Quantity_Shipped "
                "FROM Order_Detail WHERE Order_Number = :o AND Item_Number = :i ORDER BY Line_Number"),
            {{QStringLiteral(":o"), order}, {QStringLiteral(":i"), static_cast<qlonglong>(*itemNumber)}});
        if (!line) {
            // Set aside until the updates are committed, because adding such an item may ask a
            // question.
            notOnOrder.emplace_back(*item, quantity);
            continue;
        }
        const auto lineNumber = value::toLong(line->value(QStringLiteral("Line_Number")), 0);
        lines.emplace(lineNumber, *line);
        // With 10 ordered, 4 shipped and file lines of 5 and 3, the first gives 4 + 0 + 5 = 9 and
        // passes without a question; the second gives 4 + 5 + 3 = 12 and asks. On No the line ends
        // at 9. Reading the map also creates an entry of 0, so a line whose only quantity was
        // declined is still updated below: it adds 0 and works out Confirmed again.
        const double shipped = number(*line, "Quantity_Shipped") + added[lineNumber];
        const double ordered = number(*line, "Quantity_Ordered");
        // Reaching the ordered quantity exactly asks nothing; the message appears only when the
        // sum goes past it.
        if (shipped + quantity > ordered &&
            ui.message(QStringLiteral("Item: %1 %2  Ordered: %3\r\n\r\nQuantity (%4) when added will exceed "
                                      "quantity ordered. Add quantity ?")
                           .arg(value::toText(line->value(QStringLiteral("Item_Number"))),
                                value::toText(line->value(QStringLiteral("Description"))),
                                value::numberText(ordered), detail->quantity),
                       kConfirmTitle, Buttons::YesNo, Icon::Question) != Answer::Yes)
            continue;
        added[lineNumber] += quantity;
    }
    {
        db::Transaction tx(db);
        // The sum is added to what the row holds at this moment, not to the value read earlier,
        // and COALESCE keeps a Null from swallowing it. SQL works out both assignments from the
        // old row, so Confirmed has to add the quantity itself: 4 shipped plus 6 against 10
        // ordered gives 10 >= 10 and -1.
        for (const auto& [lineNumber, quantity] : added) {
            // Confirmed once shipped reaches ordered, as a scan flags it.
            db.execute(QStringLiteral(
                           "UPDATE Order_Detail SET Quantity_Shipped = COALESCE(Quantity_Shipped, 0) + :q, "
                           "Confirmed = CASE WHEN COALESCE(Quantity_Shipped, 0) + :q2 >= Quantity_Ordered "
                           "THEN -1 ELSE 0 END WHERE Order_Number = :o AND Line_Number = :l"),
                       {{QStringLiteral(":q"), quantity},
                        {QStringLiteral(":q2"), quantity},
                        {QStringLiteral(":o"), order},
                        {QStringLiteral(":l"), lineNumber}});
        }
        tx.commit();
    }
    // Line entry in confirmation mode asks "ITEM NOT FOUND" and adds the item on Yes.
    for (const auto& [item, quantity] : notOnOrder)
        target.addImportedLine(item, quantity, {});

    // The updates add to shipped, so processing the same file again would count its quantities
    // twice; deleting it prevents that. Any answer but Yes keeps the file.
    if (ui.message(QStringLiteral("Process complete. Delete confirmation file ?"), kUpperTitle,
                   Buttons::YesNo, Icon::Question, Answer::No) == Answer::Yes)
        QFile::remove(path);
    else
        ui.message(QStringLiteral("Confirmation file was not deleted."), kUpperTitle, Buttons::Ok);
}

// Each pair is handed to the target's line entry as it is read, and no transaction is opened here.
// Of three codes with quantities, one unknown and one added as a new line, the report shows 2
// lines processed and 1 item added.
WandConfirmation processConfirmWandData(db::Database& db, const Settings& s, ImportTarget& target,
                                        std::int32_t order, const QByteArray& handheldFile)
{
    WandConfirmation c;
    for (const common::HandheldOrder& o : common::readHandheldOrders(handheldFile)) {
        for (const common::HandheldPair& pair : o.pairs) {
            // A pair without a quantity is passed over with no warning and is not counted.
            if (pair.quantity.isNull()) continue;
            const PlainFind found = GetItemOnly(db, s, pair.code);
            if (!found.okWandItem()) {
                c.warnings += pair.code + QStringLiteral(" * WARNING: Item Number Not Found *\r\n");
                continue;
            }
            // The quantity passed on is the one worked out from the item's pack and case details,
            // not the text of the pair.
            const HandheldLine line = handheldLine(pair.quantity, found.isPack, found.isCase, found.case_qty);
            LineInputs inputs;
            inputs.dChar = line.dChar;
            inputs.ORDER_CONFIRMATION_MESSAGE =
                QStringLiteral("\r\n\r\n%1 %2")
                    .arg(value::toText(found.item->value(QStringLiteral("Item_Number"))),
                         value::toText(found.item->value(QStringLiteral("Description"))));
            ++c.linesProcessed;
            if (target.addImportedLine(*found.item, line.quantity, inputs).result == LineResult::Added)
                ++c.itemsAdded;
        }
    }
    // Counted after the loop, so lines just added are included.
    c.orderLines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = :o"),
                             {{QStringLiteral(":o"), order}})
                       .toInt();
    // The totals are appended to the warnings, so this text is never empty and does not by itself
    // mean that something went wrong.
    c.warnings += QStringLiteral("Total Order Lines: %1\r\nTotal Lines Processed: %2\r\n")
                      .arg(c.orderLines)
                      .arg(c.linesProcessed);
    if (c.itemsAdded != 0) c.warnings += QStringLiteral("Total Items Added: %1\r\n").arg(c.itemsAdded);
    return c;
}

} // namespace kx::orderimport
