// The worksheet layouts: Quenby's sales (columns by position), Tarnwick's sales and stock (columns by
// the names of the first row). Items are found by UPC as a number.
#include "maintenance/import_kinds.h"

#include "common/import_checks.h"
#include "platform/convert.h"
#include "platform/sheet/sheet_workbook.h"
#include "session/session.h"

namespace kx::maintenance
{

namespace
{

// A cell as the messages show it.
QString sheetCellText(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::Double) return value::numberText(v.toDouble());
    return value::toText(v);
}

// A column outside the row, such as 16 in a row of 9 cells or the -1 of a heading that is missing,
// gives an invalid QVariant, so short rows need no test of their own.
QVariant sheetCell(const QVariantList& row, int column)
{
    return column >= 0 && column < row.size() ? row[column] : QVariant();
}

// Reads the file anew at each call. The check pass and the processing pass each call it, so
// processing works on the file as it is at that moment, not on the rows the user was shown.
sheet::Worksheet importWorksheet(const ImportFile& file, const QString& name = {})
{
    return sheet::readWorksheet(file.path, name);
}

// The check pass's worksheet, shown in the window's grid while the user is asked.
sheet::Worksheet shownWorksheet(ImportRun& run, const ImportFile& file)
{
    sheet::Worksheet s = importWorksheet(file);
    if (run.showRows) run.showRows(s.columns, s.rows);
    return s;
}

// The line of a worksheet's row: the first line gives the column names.
qsizetype sheetLine(size_t row)
{
    return static_cast<qsizetype>(row) + 2;
}

// Quenby: UPC in column 0, date 2, description 5, quantity 8, customer number 16.
std::optional<Sale> checkQuenby(const ImportFile& file, size_t rowIndex, const QVariantList& row,
                                const QSet<int>& customers, const QHash<qint64, int>& items,
                                std::vector<Finding>& out)
{
    const QString upc = sheetCellText(sheetCell(row, 0)), customer = sheetCellText(sheetCell(row, 16)),
                  quantity = sheetCellText(sheetCell(row, 8)), date = sheetCellText(sheetCell(row, 2));
    // The checks below run on even after one has failed, so a row lists its findings together;
    // accept remembers whether one of them must keep the row out.
    bool accept = true;
    Sale sale;
    const auto c = value::isNumeric(sheetCell(row, 16)) ? wholeNumber(customer) : std::nullopt;
    if (c && customers.contains(*c)) {
        sale.customer = *c;
    } else {
        // The flag is true for a missing customer and for a bad date, the two causes that
        // verifyQuenby's refusal text names. An unknown UPC is flagged false, yet it still keeps
        // its own row out.
        out.push_back({QStringLiteral("FATAL ERROR: Customer ") + customer + QStringLiteral(" not found"), true});
        accept = false;
    }
    // contains is asked first because value would answer 0 for an unknown UPC, and the sale would
    // then carry item number 0.
    if (const auto u = upcNumber(sheetCell(row, 0)); u && items.contains(*u)) {
        sale.item = items.value(*u);
    } else {
        out.push_back({QStringLiteral("Warning: UPC Number ") + upc + QStringLiteral(" not found - ") +
                           sheetCellText(sheetCell(row, 5)),
                       false});
        accept = false;
    }
    // As its warning says, a quantity that is no number goes in as 0.
    if (const auto q = value::toNumber(sheetCell(row, 8))) {
        sale.quantity = *q;
        if (auto d = quantityDamage(file, sheetLine(rowIndex), quantity, *q)) {
            out.push_back(*d);
            accept = false;
        }
    } else
        out.push_back({QStringLiteral("Warning: Non-numeric qty will be set to zero  Item: ") + upc +
                           QStringLiteral("  Qty: ") + quantity,
                       false});
    if (const auto d = value::toDate(sheetCell(row, 2))) {
        sale.date = *d;
    } else {
        out.push_back({QStringLiteral("Warning: Invalid Date  Item: ") + upc + QStringLiteral("  Qty: ") + quantity +
                           QStringLiteral(" Date: ") + date,
                       true});
        accept = false;
    }
    if (!accept) return std::nullopt;
    return sale;
}

// A row whose first column is empty or no number (a heading, a total) is no sales row.
bool quenbySale(const QVariantList& row)
{
    return value::isNumeric(sheetCell(row, 0));
}

// Tarnwick: customer rows name the customer by telephone in CustNum; the item rows below them carry a
// UPC and a quantity.
struct TarnwickColumns {
    int customer, upc, quantity;
    explicit TarnwickColumns(const sheet::Worksheet& s)
        : customer(s.column(QStringLiteral("CustNum"))), upc(s.column(QStringLiteral("Item Number"))),
          quantity(s.column(QStringLiteral("Sum Of Sum Of Sum Of Quantity")))
    {
        // A negative index counts as a missing column. The constructor refuses it because
        // sheetCell would turn it into an empty cell, and the rows would read as blank instead of
        // the sheet being reported as the wrong one.
        if (customer < 0 || upc < 0 || quantity < 0)
            throw Error(err::ItemNotFound,
                        QStringLiteral("Worksheet '%1' lacks the columns CustNum, Item Number and "
                                       "Sum Of Sum Of Sum Of Quantity.")
                            .arg(s.name));
    }
};

// The customers by telephone text (letter case aside), the first in number order.
QHash<QString, int> customersByPhone(db::Database& db)
{
    QHash<QString, int> out;
    db::Statement s(db, QStringLiteral("SELECT C_Number, C_Phone FROM Customer ORDER BY C_Number"));
    s.exec();
    while (s.next()) {
        const QString phone = s.value(QStringLiteral("C_Phone")).toString().toCaseFolded();
        // With the rows in C_Number order, the first one met is the lowest: if customers 7 and 12
        // share a telephone, 7 is kept. Keys are case-folded, so a lookup must fold its text too,
        // as readTarnwick does.
        if (!out.contains(phone)) out.insert(phone, s.value(QStringLiteral("C_Number")).toInt());
    }
    return out;
}

QString tarnwickBadQuantity(const QString& upc, const QString& quantity)
{
    return QStringLiteral("Item Number: ") + upc + QStringLiteral(" has an invalid QTY: ") + quantity +
           QStringLiteral(" QTY will be set to zero");
}

QString tarnwickUpcNotFound(const QString& upc)
{
    return QStringLiteral("Item Number With UPC: ") + upc + QStringLiteral(" was not found.");
}

// The sales of the worksheet, with the findings of every row; the sales carry the week-ending date.
std::vector<Sale> readTarnwick(const ImportFile& file, const sheet::Worksheet& s, db::Database& db,
                               const QDate& week, std::vector<Finding>& out)
{
    const TarnwickColumns at(s);
    const QHash<QString, int> phones = customersByPhone(db);
    const QHash<qint64, int> items = itemsByUpc(db);
    std::vector<Sale> sales;
    // The customer of the rows below, once a customer row found one (a plain flag and number rather
    // than an optional, which the compiler cannot follow through the sale's copy).
    bool haveCurrent = false;
    int current = 0;
    for (size_t r = 0; r < s.rows.size(); ++r) {
        const QVariantList& row = s.rows[r];
        const QString phone = sheetCellText(sheetCell(row, at.customer));
        // Any text in CustNum makes this a customer row, and its other columns are not looked at.
        // It only sets the customer for the rows that follow.
        if (!phone.trimmed().isEmpty()) {
            // Cleared before the lookup, so that items under an unknown telephone do not fall to
            // the customer before it. With a known telephone for customer 7 followed by an unknown
            // one, the rows below the second are still checked but give no sale.
            haveCurrent = false;
            current = 0;
            if (const auto c = phones.find(phone.toCaseFolded()); c != phones.end()) {
                haveCurrent = true;
                current = *c;
            } else {
                out.push_back({QStringLiteral("Customer With Phone Number: ") + phone + QStringLiteral(" was not found."),
                               false});
            }
            continue;
        }
        const QString upc = sheetCellText(sheetCell(row, at.upc));
        // A quantity that is no number is reported, and the row goes on as 0 through value_or
        // below; one that quantityDamage objects to drops the row before its UPC is looked at.
        const auto q = value::toNumber(sheetCell(row, at.quantity));
        if (!q) out.push_back({tarnwickBadQuantity(upc, sheetCellText(sheetCell(row, at.quantity))), false});
        else if (auto d = quantityDamage(file, sheetLine(r), sheetCellText(sheetCell(row, at.quantity)), *q,
                                         s.columns.value(at.quantity))) {
            out.push_back(*d);
            continue;
        }
        // The UPC is checked even when no customer is current, so the findings cover the item rows
        // of unknown customers too. One row can give two findings, one for its quantity and one
        // for its UPC.
        const auto u = upcNumber(sheetCell(row, at.upc));
        if (!u || !items.contains(*u)) {
            out.push_back({tarnwickUpcNotFound(upc), false});
            continue;
        }
        // Item rows above the first customer row belong to nobody.
        if (haveCurrent) sales.push_back({current, items.value(*u), q.value_or(0), week});
    }
    return sales;
}

// One worksheet row's count, already matched to an item and above zero. An item listed on several
// rows has several of these, in sheet order.
struct TarnwickCount {
    int item;
    double quantity;
};

std::vector<TarnwickCount> readTarnwickStock(const ImportFile& file, const sheet::Worksheet& s,
                                             db::Database& db, std::vector<Finding>& out)
{
    const int upcAt = s.column(QStringLiteral("ItemNum")), quantityAt = s.column(QStringLiteral("In_Stock"));
    if (upcAt < 0 || quantityAt < 0)
        throw Error(err::ItemNotFound, QStringLiteral("Worksheet '%1' lacks the columns ItemNum and In_Stock.").arg(s.name));
    const QHash<qint64, int> items = itemsByUpc(db);
    std::vector<TarnwickCount> counts;
    for (size_t r = 0; r < s.rows.size(); ++r) {
        const QVariantList& row = s.rows[r];
        const QString upc = sheetCellText(sheetCell(row, upcAt));
        auto q = value::toNumber(sheetCell(row, quantityAt));
        if (!q) out.push_back({tarnwickBadQuantity(upc, sheetCellText(sheetCell(row, quantityAt))), false});
        else if (auto d = quantityDamage(file, sheetLine(r), sheetCellText(sheetCell(row, quantityAt)), *q,
                                         s.columns.value(quantityAt))) {
            out.push_back(*d);
            continue;
        }
        const auto u = upcNumber(sheetCell(row, upcAt));
        // Where quantityDamage raises nothing, a zero or negative quantity is passed over without
        // a finding. Of the quantities 12, 0, -3 and abc for known items, only 12 becomes a count
        // and only abc is reported.
        if (!u || !items.contains(*u)) out.push_back({tarnwickUpcNotFound(upc), false});
        else if (q && *q > 0) counts.push_back({items.value(*u), *q});
    }
    return counts;
}

} // namespace

ImportCheck verifyQuenby(ImportRun& run, const ImportFile& file)
{
    ImportCheck check = salesQuestions({});
    check.refusal = QStringLiteral("Data Cannot Be Processed\r\nCustomer(s) not found or invalid date(s)");
    const sheet::Worksheet s = shownWorksheet(run, file);
    if (s.rows.empty()) {
        check.emptyNotice = QStringLiteral("No Records To Process");
        return check;
    }
    db::Database& db = run.session.mainDb();
    const QSet<int> customers = customerNumbers(db);
    const QHash<qint64, int> items = itemsByUpc(db);
    std::vector<Finding> findings;
    for (size_t r = 0; r < s.rows.size(); ++r) {
        if (!quenbySale(s.rows[r])) continue;
        // The vector is reused, so it must be emptied before each row; otherwise list would get
        // the earlier rows' findings again.
        findings.clear();
        checkQuenby(file, r, s.rows[r], customers, items, findings);
        list(run, check, findings);
    }
    return check;
}

void processQuenby(ImportRun& run, const ImportFile& file)
{
    processSales(
        run, file, QStringLiteral("Sales: Quenby worksheet"),
        [&](db::Database& db, std::vector<Finding>& leftOut) {
            const sheet::Worksheet s = importWorksheet(file);
            // Customers and items are looked up again in the database processSales hands over, so
            // a row accepted in the check can still be left out if its customer or UPC has gone
            // since.
            const QSet<int> customers = customerNumbers(db);
            const QHash<qint64, int> items = itemsByUpc(db);
            std::vector<Sale> sales;
            std::vector<Finding> findings;
            for (size_t r = 0; r < s.rows.size(); ++r) {
                if (!quenbySale(s.rows[r])) continue;
                findings.clear();
                const auto sale = checkQuenby(file, r, s.rows[r], customers, items, findings);
                // Findings go to leftOut only when the row is dropped. A row taken with a
                // non-numeric quantity therefore leaves its warning in the check pass alone.
                if (sale) sales.push_back(*sale);
                else leftOut.insert(leftOut.end(), findings.begin(), findings.end());
            }
            return sales;
        },
        [](long long lines, double quantity) {
            return Done{QStringLiteral("Processing complete.  Total line items: ") + QString::number(lines) +
                            QStringLiteral("  Total Qty: ") + value::numberText(quantity),
                        QStringLiteral("Data Import")};
        });
}

ImportCheck verifyTarnwick(ImportRun& run, const ImportFile& file)
{
    ImportCheck check;
    std::vector<Finding> findings;
    const sheet::Worksheet s = shownWorksheet(run, file);
    if (s.rows.empty()) check.emptyNotice = common::importNothingText(file.name);
    // The sales are discarded; the call is made for the findings. It also runs for an empty sheet,
    // so missing columns throw there as well.
    readTarnwick(file, s, run.session.mainDb(), run.processDate, findings);
    int customersMissing = 0;
    // Missing customers are recognised by the start of their message, which has to stay the same
    // as the text readTarnwick writes; otherwise they would be counted among the plain warnings.
    for (const Finding& f : findings)
        if (f.text.startsWith(QLatin1String("Customer With Phone Number: "))) ++customersMissing;
    list(run, check, findings);
    check.questionTitle = QStringLiteral("Sales Import");
    check.cleanQuestion = QStringLiteral("Validation Phase Complete. OK to process sales ?");
    // check is handed to list before its warnings are read here. With 5 warnings, 2 of them
    // missing customers, the question shows 3 warnings and 2 fatal ones.
    check.warningQuestion = QStringLiteral("Validation Phase Complete. Warnings: %1  FATAL WARNINGS: %2 OK to "
                                           "process sales ?")
                                .arg(check.warnings - customersMissing)
                                .arg(customersMissing);
    check.noText = QStringLiteral("Import was cancelled.");
    check.noTitle = QStringLiteral("Cancel Data Import");
    return check;
}

void processTarnwick(ImportRun& run, const ImportFile& file)
{
    processSales(
        run, file, QStringLiteral("Sales: Tarnwick worksheet"),
        [&](db::Database& db, std::vector<Finding>& leftOut) {
            return readTarnwick(file, importWorksheet(file), db, run.processDate, leftOut);
        },
        [](long long, double) {
            return Done{QStringLiteral("Sales Processing complete."), QStringLiteral("Sales Import")};
        });
}

// The stock workbook's worksheet: the first one (the window names none).
ImportCheck verifyInventoryTarnwick(ImportRun& run, const ImportFile& file)
{
    ImportCheck check;
    std::vector<Finding> findings;
    const sheet::Worksheet s = shownWorksheet(run, file);
    if (s.rows.empty()) check.emptyNotice = common::importNothingText(file.name);
    readTarnwickStock(file, s, run.session.mainDb(), findings);
    list(run, check, findings);
    check.questionTitle = QStringLiteral("Process Inventory");
    check.cleanQuestion = check.warningQuestion = QStringLiteral("OK to process inventory ?");
    return check;
}

void processInventoryTarnwick(ImportRun& run, const ImportFile& file)
{
    processStock(run, file, true, [&](db::Database& db, std::vector<Finding>& leftOut) {
        StockCounts out;
        for (const TarnwickCount& c : readTarnwickStock(file, importWorksheet(file), db, leftOut)) {
            // Assigned rather than added: rows of 6 and then 9 for one item leave 9. Since the
            // reader passes on only positive counts, an item whose rows hold only 0 gets no entry
            // here.
            out.quantities[c.item] = c.quantity; // the last positive quantity of an item
            out.total += c.quantity;
        }
        out.done = Done{QStringLiteral("Inventory has been updated."), QStringLiteral("Process Complete")};
        return out;
    });
}

} // namespace kx::maintenance
