// The route sales import: a route device's sales file straight into the posted history.
#include "posting/route_sales_import.h"

#include "common/counters.h"
#include "common/handheld/handheld_files.h"
#include "common/import_checks.h"
#include "common/money.h"
#include "common/text.h"
#include "customers/customer_record.h"
#include "customers/customers_data.h"
#include "db/batch_rows.h"
#include "db/row_refusal.h"
#include "db/row_values.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "posting/item_tracking.h"
#include "posting/posted_invoice.h"
#include "receivables/receivables.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstring>

namespace kx::posting
{

namespace
{
const QString kPostedFiles = QStringLiteral("Route_Sales_Files");
constexpr std::int64_t kTemporaryCustomers = 999999; // a device's own numbers lie above

// Splits at "~", dropping what follows the last one and the texts `skip` holds.
std::optional<QStringList> splitValues(const QString& line, const QStringList& skip)
{
    QStringList out(routeValueCount, QString());
    int n = 0;
    // Each value taken whole from between its marks, an empty one (most of a line) left a null text.
    const bool skipsEmpty = skip.contains(QString());
    const QChar* const chars = line.constData();
    const qsizetype size = line.size();
    qsizetype from = 0;
    for (qsizetype at = 0; at < size; ++at) {
        if (chars[at] != QLatin1Char('~')) continue;
        const QStringView value(chars + from, at - from);
        from = at + 1;
        if (value.isEmpty() ? skipsEmpty : skip.contains(value)) continue;
        if (n == routeValueCount) return std::nullopt;
        if (!value.isEmpty()) out[n] = value.toString();
        ++n;
    }
    return out;
}

// The failure of a record, with its line, as the run reports it once everything is rolled back.
struct Stop {
    QString message;
    QString title;
};

const db::FieldDef& fieldOf(const db::TableDef& table, const QString& name)
{
    for (const db::FieldDef& f : table.fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f;
    throw db::RowRefused(err::ItemNotFound, QStringLiteral("'%1' is no field of %2.").arg(name, table.name));
}

Currency money(const QString& v)
{
    return v.trimmed().isEmpty() ? Currency() : value::toCurrency(v);
}

double number(const QString& v)
{
    return v.trimmed().isEmpty() ? 0.0 : value::toDouble(v);
}

std::int32_t whole(const QString& v)
{
    return v.trimmed().isEmpty() ? 0 : value::toLong(QVariant(v));
}

bool isFalse(const QString& v)
{
    return v.toUpper() == QLatin1String("FALSE");
}

QDate dateOf(const QString& v, const char* what)
{
    const auto d = value::toDate(v);
    if (!d)
        throw Error(err::TypeMismatch, QStringLiteral("'%1' is no date (%2).").arg(v, QLatin1String(what)));
    return *d;
}

// The data folder's ROUTESAVE folder in whatever letter case it has, among the folders the data folder
// held open lists (its own, and links to folders within it): one linked out of it is not found.
std::optional<QString> existingBackupFolder(const QString& dataFolder)
{
    try {
        for (const QString& name : files::subFolders(files::OpenFolder(dataFolder)))
            if (name.compare(QLatin1String("ROUTESAVE"), Qt::CaseInsensitive) == 0)
                return files::withSlash(dataFolder) + name + '/';
    } catch (const Error&) {
        // No data folder to list: the copy below is refused in words.
    }
    return std::nullopt;
}

class RoutePosting
{
public:
    RoutePosting(db::Database& db, const RouteImportSetup& setup, std::vector<std::int32_t> invoiceNumbers,
                 std::vector<std::int32_t> arNumbers)
        : m_db(db), m_setup(setup), m_invoiceNumbers(std::move(invoiceNumbers)),
          m_arNumbers(std::move(arNumbers)), m_customers(customers::customerTableDef()),
          m_invoices(invoicesUpdatedTable()), m_tracking(itemTrackingTable())
    {
    }

    void post(const RouteRecord& r)
    {
        m_line = r.line;
        switch (r.kind) {
        case RouteRecordKind::NewCustomer:
            return addNewCustomer(r.values);
        case RouteRecordKind::Invoice:
            return addInvoice(r);
        case RouteRecordKind::ArInvoice:
            return addReceivable(r.values, false);
        case RouteRecordKind::ArPayment:
            return addReceivable(r.values, true);
        case RouteRecordKind::Detail:
            return addDetail(r.values);
        default:
            return;
        }
    }

    int invoicesPosted = 0;
    int paymentsPosted = 0;

private:
    std::int32_t recordCustomer() const
    {
        return m_fileCustomer > kTemporaryCustomers ? m_newCustomer
                                                    : static_cast<std::int32_t>(m_fileCustomer);
    }

    void addNewCustomer(const QStringList& v)
    {
        const QVariant max =
            m_db.scalar(QStringLiteral("SELECT MAX(C_Number) FROM Customer WHERE C_Number >= 0"));
        const std::int32_t number = max.isNull() ? 0 : value::toLong(max) + 1;
        m_fileCustomer = value::toLong(QVariant(v[1]));
        static const char* const fields[] = {
            nullptr,          nullptr,     "c_salesman", "c_Name",  "c_coName",         "c_Address",
            "c_City",         "c_state",   "c_zip",      "c_phone", "C_SalesTaxNumber", "C_CigtLicenseNumber",
            "C_SalesTaxCode", "c_field01", "c_field02",  "c_memo"};
        db::Row row{{QStringLiteral("C_Number"), number}, {QStringLiteral("C_RetailCode"), v[1]}};
        for (int k = 2; k < 16; ++k)
            set(row, m_customers, QLatin1String(fields[k]), v[k]);
        m_db.insert(QStringLiteral("Customer"), row);
        m_known.remove(number);
        m_newCustomer = number;
    }

    void addInvoice(const RouteRecord& r)
    {
        m_invoice = m_invoiceNumbers.at(static_cast<size_t>(m_invoicesTaken++));
        m_salesperson = 0;
        bool salespersonNamed = false;
        db::Row row{{QStringLiteral("Invoice_Number"), m_invoice}};
        for (int k = 0; k < routeValueCount; ++k) {
            const QString& name = r.invoiceColumns[k];
            const QString& v = r.values[k];
            if (name == QLatin1String("Invoice_Date"))
                m_invoiceDay = dateOf(v, "Invoice_Date").toString(Qt::ISODate);
            if (name == QLatin1String("SalesTax_Code")) m_stateCode = v;
            if (name == QLatin1String("CountyTax_Code")) m_countyCode = v;
            if (name == QLatin1String("CityTax_Code")) m_cityCode = v;
            if (name.isEmpty()) break;
            if (name == QLatin1String("Invoice_Number") || name == QLatin1String("OK_Updated") ||
                name == QLatin1String("RefNew"))
                continue;
            if (name == QLatin1String("C_Number")) {
                m_fileCustomer = value::toLong(QVariant(v));
                if (m_fileCustomer > kTemporaryCustomers) m_newCustomer = customerOfTemporary(m_fileCustomer);
                row.set(QStringLiteral("C_Number"), recordCustomer());
                continue;
            }
            if (name.compare(QLatin1String("S_Number"), Qt::CaseInsensitive) == 0 && whole(v) > 0) {
                m_salesperson = whole(v);
                salespersonNamed = true;
            }
            set(row, m_invoices, name, v);
        }
        if (!salespersonNamed) m_salesperson = known(recordCustomer()).salesperson;
        hold(QStringLiteral("Invoices_Updated"), std::move(row));
        ++invoicesPosted;
    }

    std::int32_t customerOfTemporary(std::int64_t temporary)
    {
        const QVariant n =
            m_db.scalar(QStringLiteral("SELECT MIN(C_Number) FROM Customer WHERE C_RetailCode = :r"),
                        {{QStringLiteral(":r"), QString::number(temporary)}});
        if (n.isNull())
            throw Stop{QStringLiteral("Error: New Customer Assignment.  No customer was created for the "
                                      "temporary number %1")
                           .arg(temporary),
                       QStringLiteral("New Customer Error")};
        return value::toLong(n);
    }

    void addReceivable(const QStringList& v, bool payment)
    {
        const std::int32_t pNumber = m_arNumbers.at(static_cast<size_t>(m_arTaken++));
        std::int32_t account = 0;
        if (m_fileCustomer <= kTemporaryCustomers) account = known(recordCustomer()).statementAccount;
        const std::int32_t customer = account != 0 ? account : recordCustomer();
        const QString date = dateOf(v[1], "receivable date").toString(Qt::ISODate);
        const QVariant amount = money(v[4]).toVariant();
        // The amount keeps the sign the device gives it.
        hold(QStringLiteral("Cust_Receivables"),
             {{QStringLiteral("P_Number"), pNumber},
              {QStringLiteral("C_Number"), customer},
              {QStringLiteral("AR_Date"), date},
              {QStringLiteral("invoice_number"), payment ? 0 : m_invoice},
              {QStringLiteral("AR_Ref"), v[3]},
              {QStringLiteral("Amount"), amount},
              {QStringLiteral("AR_Type"), payment ? QStringLiteral("C") : QStringLiteral("I")}});
        if (!payment) return;
        hold(QStringLiteral("AR_Updated"), {{QStringLiteral("P_Number"), pNumber},
                                            {QStringLiteral("C_Number"), customer},
                                            {QStringLiteral("AR_Date"), date},
                                            {QStringLiteral("Batch"), QStringLiteral("R")},
                                            {QStringLiteral("AR_Ref"), v[3]},
                                            {QStringLiteral("Amount"), amount},
                                            {QStringLiteral("AR_Type"), QStringLiteral("C")}});
        const QString today = m_setup.now.date().toString(Qt::ISODate);
        holdSide(
            {{QStringLiteral("C_Number"), customer},
             {QStringLiteral("P_Number"), pNumber},
             {QStringLiteral("P_Ref"), v[3]},
             {QStringLiteral("P_Date"), today},
             {QStringLiteral("P_Amount"), amount},
             {QStringLiteral("Applied_To_InvoiceDate"), today},
             {QStringLiteral("Applied_To_Invoice"), 0},
             {QStringLiteral("Applied_Amount"), 0},
             {QStringLiteral("Posting_Date"), today},
             {QStringLiteral("Control_Date"), today},
             {QStringLiteral("Control_Time"), m_setup.now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {QStringLiteral("Status"), -1}});
        ++paymentsPosted;
    }

    void addDetail(const QStringList& v)
    {
        db::Row row{{QStringLiteral("C_Number"), recordCustomer()},
                    {QStringLiteral("Item_Number"), whole(v[6])}};
        if (whole(v[18]) == 1 && v[11] == QLatin1String("U")) {
            const double pack = number(v[25]);
            if (pack == 0)
                throw db::RowRefused(
                    err::InvalidArgument,
                    QStringLiteral("A cigarette line sold in units has no pack (item %1).").arg(v[6]));
            const double q = common::roundCents(number(v[10]) / pack);
            row.set(QStringLiteral("Quantity_Shipped"), q);
            row.set(QStringLiteral("Quantity_Ordered"), q);
        } else {
            set(row, m_tracking, QStringLiteral("Quantity_Shipped"), v[10]);
            set(row, m_tracking, QStringLiteral("Quantity_Ordered"), v[9]);
        }
        // The truck the line was sold from, for the route transfer's load from sales.
        row.set(QStringLiteral("WarehouseID"), m_salesperson);
        row.set(QStringLiteral("Invoice_Date"), m_invoiceDay);
        row.set(QStringLiteral("Invoice_Number"), m_invoice);
        set(row, m_tracking, QStringLiteral("Delivery_Code"), v[11]);
        row.set(QStringLiteral("Credit_ReturnToStock"), isFalse(v[26]) ? 0 : -1);
        Currency price = money(v[12]), cost = money(v[14]), net = money(v[57]);
        const Currency offPrice = money(v[32]), offCost = money(v[66]);
        if (offPrice != Currency() || offCost != Currency()) {
            const auto floored = [](Currency c) { return c < Currency() ? Currency() : c; };
            price = floored(price - offPrice);
            cost = floored(cost - offCost);
            net = floored(net - offCost);
        }
        row.set(QStringLiteral("Price"), price.toVariant());
        row.set(QStringLiteral("Cost"), cost.toVariant());
        row.set(QStringLiteral("Netcost"), net.toVariant());
        row.set(QStringLiteral("Taxable"), isFalse(v[16]) ? 0 : -1);
        const bool expanded = m_setup.otpTaxModel == 2;
        int level = 0;
        Currency state, county, city;
        if (expanded) {
            state = money(v[69]);
            county = money(v[70]);
            city = money(v[71]);
        } else {
            static const int firsts[] = {37, 40, 43, 46, 49, 52};
            static const int levels[] = {6, 1, 2, 3, 4, 5};
            bool found = false;
            for (int g = 0; g < 6 && !found; ++g) {
                const int at = firsts[g];
                if (money(v[at]) != Currency() || money(v[at + 1]) != Currency() ||
                    money(v[at + 2]) != Currency()) {
                    state = money(v[at]);
                    county = money(v[at + 1]);
                    city = money(v[at + 2]);
                    level = levels[g];
                    found = true;
                }
            }
            if (!found) level = whole(v[64]);
        }
        row.set(QStringLiteral("Tax_State"), state.toVariant());
        row.set(QStringLiteral("Tax_County"), county.toVariant());
        row.set(QStringLiteral("Tax_City"), city.toVariant());
        row.set(QStringLiteral("Tax_Info"), packTaxInfo(level, m_stateCode, m_countyCode, m_cityCode,
                                                        whole(v[58]), whole(v[59]), expanded ? 2 : 0));
        row.set(QStringLiteral("OTP_State_Code"), whole(m_stateCode));
        row.set(QStringLiteral("OTP_County_Code"), whole(m_countyCode));
        row.set(QStringLiteral("OTP_City_Code"), whole(m_cityCode));
        row.set(QStringLiteral("Sales_Cat"), whole(v[18]));
        row.set(QStringLiteral("OTP_Level"), whole(v[64]));
        hold(QStringLiteral("Item_Tracking"), std::move(row));
    }

public:
    // Writes what the records held: the rows of each table in a few statements (on a server a copy),
    // which a server takes far faster than a statement a row. A refusal of a row's own takes back what
    // this write made; the rows then go one at a time, in the order of their lines, so that the failure
    // names the line of the refused one, as a statement a row did. Any other failure ends the run and
    // names no line.
    void write()
    {
        if (m_held.empty()) return;
        const bool together = db::writeBatch(m_db, [&] {
            std::map<QString, std::vector<db::Row>> byTable;
            std::vector<db::Row> side;
            for (Held& h : m_held)
                (h.side ? side : byTable[h.table]).push_back(h.row);
            for (const auto& [table, rows] : byTable)
                db::insertRows(m_db, table, rows);
            m_db.sideInsertMany(m_setup.archivePath, QStringLiteral("AR_Details"), side);
        });
        if (!together) {
            db::Transaction oneByOne(m_db);
            for (const Held& h : m_held) {
                try {
                    if (h.side)
                        m_db.sideInsert(m_setup.archivePath, QStringLiteral("AR_Details"), h.row);
                    else
                        m_db.insert(h.table, h.row);
                } catch (const Error& e) {
                    if (!db::isRowRefusal(e)) throw;
                    throw RefusedAt{h.line, e};
                }
            }
            // Every row went in one at a time: the refusal came with the others.
            oneByOne.commit();
        }
        m_held.clear();
    }
    // Writes what the lines before this one held, leaving what it held itself: a record refused at
    // that line is told only once no row of an earlier line is refused, the first fault in the file
    // being the one told.
    void writeBefore(int line)
    {
        std::erase_if(m_held, [&](const Held& h) { return h.line >= line; });
        write();
    }
    // Held rows are written every few thousand, so that what is held stays small.
    bool holdsMany() const { return m_held.size() >= 5000; }

    // A row refused when the held rows were written, with the line it came from.
    struct RefusedAt {
        int line;
        Error error;
    };

private:
    struct Held {
        int line;
        bool side;
        QString table;
        db::Row row;
    };
    void hold(const QString& table, db::Row row) { m_held.push_back({m_line, false, table, std::move(row)}); }
    void holdSide(db::Row row) { m_held.push_back({m_line, true, QString(), std::move(row)}); }

    // What the postings read of a customer, once for each: the customers of a file are few, and a
    // server answers each read over the network.
    struct Known {
        std::int32_t salesperson = 0;
        std::int32_t statementAccount = 0;
    };
    const Known& known(std::int32_t customer)
    {
        if (const auto it = m_known.constFind(customer); it != m_known.constEnd()) return *it;
        Known k;
        if (const auto r = m_db.first(QStringLiteral("SELECT C_Salesman, C_StatementAccount FROM Customer "
                                                     "WHERE C_Number = :c"),
                                      {{QStringLiteral(":c"), customer}})) {
            k.salesperson = value::toLong(r->value(QStringLiteral("C_Salesman")), 0);
            k.statementAccount = value::toLong(r->value(QStringLiteral("C_StatementAccount")), 0);
        }
        return *m_known.insert(customer, k);
    }

    // A value handed over as text, converted to its field's type; an empty value of a field that is
    // no text keeps the field's default.
    static void set(db::Row& row, const db::TableDef& table, const QString& name, const QString& v)
    {
        const db::FieldDef& f = fieldOf(table, name);
        const QVariant stored = customers::storedValue(f, v);
        if (!stored.isNull()) row.set(f.name, stored);
    }

    db::Database& m_db;
    const RouteImportSetup& m_setup;
    std::vector<std::int32_t> m_invoiceNumbers, m_arNumbers;
    int m_invoicesTaken = 0, m_arTaken = 0;
    const db::TableDef& m_customers;
    db::TableDef m_invoices, m_tracking;

    std::int32_t m_invoice = 0;
    QVariant m_invoiceDay; // the invoice's date as stored, written once an invoice; Null before one
    QString m_stateCode, m_countyCode, m_cityCode;
    std::int64_t m_fileCustomer = 0;
    std::int32_t m_newCustomer = 0;
    std::int32_t m_salesperson = 0;
    int m_line = 0;
    std::vector<Held> m_held;
    QHash<std::int32_t, Known> m_known;
};

// The first invoice column that is no field of the posted invoices, with its line.
std::optional<Stop> unknownInvoiceColumn(const RouteSalesContent& content)
{
    const db::TableDef invoices = invoicesUpdatedTable();
    for (const RouteRecord& r : content.records) {
        if (r.kind != RouteRecordKind::Invoice) continue;
        for (const QString& name : r.invoiceColumns) {
            if (name.isEmpty()) break;
            if (name == QLatin1String("OK_Updated") || name == QLatin1String("RefNew")) continue;
            bool known = false;
            for (const db::FieldDef& f : invoices.fields)
                known = known || f.name.compare(name, Qt::CaseInsensitive) == 0;
            if (!known)
                return Stop{QStringLiteral("The invoice column '%1' (line %2) is no field of the posted "
                                           "invoices. Nothing was posted.")
                                .arg(name)
                                .arg(r.line),
                            QStringLiteral("Route Sales Import")};
        }
    }
    return std::nullopt;
}

} // namespace

RouteRecordKind routeRecordKind(const QString& line)
{
    static const std::pair<const char*, RouteRecordKind> kinds[] = {
        {"DEF:INVOICE", RouteRecordKind::InvoiceColumns},
        {"DEF:DETAIL", RouteRecordKind::DetailColumns},
        {"NEWCUST", RouteRecordKind::NewCustomer},
        {"INVOICE", RouteRecordKind::Invoice},
        {"AR-I", RouteRecordKind::ArInvoice},
        {"AR-C", RouteRecordKind::ArPayment},
        {"DETAIL", RouteRecordKind::Detail},
        {"ROUTE:", RouteRecordKind::Route},
        {"**END PROCESS**", RouteRecordKind::EndMark}};
    for (const auto& [tag, kind] : kinds)
        if (line.startsWith(QLatin1String(tag))) return kind;
    return RouteRecordKind::None;
}

std::optional<QStringList> parseValues(const QString& line)
{
    static const QStringList tags{QStringLiteral("INVOICE"), QStringLiteral("AR-I"), QStringLiteral("AR-C"),
                                  QStringLiteral("DETAIL")};
    return splitValues(line, tags);
}

std::optional<QStringList> loadRouteFieldNames(const QString& line, const QString& tag)
{
    return splitValues(line, {tag});
}

RouteSalesContent readRouteSales(const common::ExchangeLines& lines, RouteColumnLists& columns)
{
    RouteSalesContent out;
    // The column lists change only when the whole file has been read; after a line of too many
    // values only a line that is no record is still looked for, since that refuses the file first.
    RouteColumnLists read = columns;
    std::optional<Error> failed;
    int at = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        ++at;
        const RouteRecordKind kind = routeRecordKind(line);
        if (kind == RouteRecordKind::None && !line.trimmed().isEmpty()) return {{}, false, 0, 0, at};
        if (failed) continue;
        const auto tooMany = [&] {
            return Error(err::DatabaseGeneric,
                         QStringLiteral("Line %1 holds more than %2 values.").arg(at).arg(routeValueCount));
        };
        switch (kind) {
        case RouteRecordKind::InvoiceColumns:
        case RouteRecordKind::DetailColumns: {
            const bool invoice = kind == RouteRecordKind::InvoiceColumns;
            const auto names = loadRouteFieldNames(line, invoice ? QStringLiteral("DEF:INVOICE")
                                                                 : QStringLiteral("DEF:DETAIL"));
            if (!names) {
                failed = tooMany();
                break;
            }
            (invoice ? read.invoiceFieldNames : read.detailFieldNames) = *names;
            break;
        }
        case RouteRecordKind::EndMark:
            out.endMarkSeen = true;
            break;
        case RouteRecordKind::Route:
        case RouteRecordKind::None:
            break;
        default: {
            auto values = parseValues(line);
            if (!values) {
                failed = tooMany();
                break;
            }
            RouteRecord r{at, kind, std::move(*values), {}};
            if (kind == RouteRecordKind::Invoice) {
                r.invoiceColumns = read.invoiceFieldNames;
                ++out.invoiceRecords;
            }
            if (kind == RouteRecordKind::ArInvoice || kind == RouteRecordKind::ArPayment)
                ++out.receivableRecords;
            out.records.push_back(std::move(r));
        }
        }
    }
    columns = std::move(read);
    if (failed) throw *failed;
    return out;
}

QString routeBackupName(const QString& fileName, const QDateTime& at)
{
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 4)) + QLatin1Char('_') +
           at.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".RMU");
}

void registerRouteSalesData(data::Catalogue& c)
{
    c.addOrComplete(db::TableDef{
        kPostedFiles,
        {data::textField("File_Name", 255), data::textField("Checksum", 64),
         db::FieldDef{QStringLiteral("Posted_At"), db::FieldType::Date, 0, {}, false, db::Stamp::DateTime}},
        {data::indexOn("Checksum", "Checksum", true)}});
}

QString routeImportCompleteMessage(int invoices, int payments)
{
    return QStringLiteral("File processing complete\r\n\r\nTOTAL INVOICES: %1\r\nTOTAL PAYMENTS: %2")
        .arg(invoices)
        .arg(payments);
}

RouteImportOutcome importRouteSales(db::Database& db, Interaction& ui, const RouteImportSetup& setup,
                                    const QString& fileName, RouteColumnLists& columns,
                                    const std::function<void(int, int)>& progress)
{
    RouteImportOutcome out;
    const auto stopped = [&](RouteImportOutcome::Status status, const Stop& s) {
        out.status = status;
        out.message = s.message;
        out.title = s.title;
        return out;
    };
    const QString path = setup.remoteFolder + fileName;
    // Opened once and claimed, copied and read through that one open, so that what is posted is the
    // file that was checked. A link out of the data folder is no file a device left for it, nor is
    // what is no file at all: nothing is copied or read.
    const common::OpenedImport source = common::OpenedImport::openToLock(path, setup.dataFolder);
    if (const auto& refusal = source.refusal())
        return stopped(RouteImportOutcome::Status::Stopped, {*refusal, QStringLiteral("Route Sales Import")});
    if (source.missing()) throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: ") + path);
    if (!source.isOpen())
        throw Error(err::PermissionDenied, QStringLiteral("%1: %2").arg(
                                               path, QString::fromLocal8Bit(std::strerror(source.error()))));
    // Claimed for the whole run, the deletion included: a second workstation is turned away.
    if (!source.tryLock())
        return stopped(
            RouteImportOutcome::Status::InUse,
            {QStringLiteral("The file %1 is being processed on another workstation.").arg(fileName),
             QStringLiteral("Route Sales Import")});
    const QByteArray bytes = source.readAll();
    std::optional<QString> backup = existingBackupFolder(setup.dataFolder);
    if (!backup) {
        backup = setup.dataFolder + QStringLiteral("ROUTESAVE/");
        // A ROUTESAVE planted as a link out or as no folder is not made through: the copy's refusal
        // below tells it.
        if (files::makeFolder(setup.dataFolder + QStringLiteral("ROUTESAVE"), setup.dataFolder))
            ui.message(QStringLiteral("New 'Route Save' backup folder created"),
                       QStringLiteral("Route Sales"));
    }
    const QString copy = *backup + routeBackupName(fileName, setup.now);
    // Reached from the data folder, following no link out of it: a ROUTESAVE linked elsewhere gets no copy.
    if (!files::writeNewFile(copy, bytes, setup.dataFolder))
        ui.message(QStringLiteral("Path/File access error (%1)").arg(copy),
                   QStringLiteral("Error: ") + QString::number(err::PathFileAccess));

    const Stop damaged{QString(), QStringLiteral("Route Sales Import")};
    if (const auto refusal = common::importTextRefusal(fileName, bytes))
        return stopped(RouteImportOutcome::Status::Stopped, {*refusal, damaged.title});
    const RouteSalesContent content = readRouteSales(common::ExchangeLines(bytes), columns);
    // A line that is no record (a record moved by a leading blank, a tag in the wrong case) would be
    // passed over, and the file posted without it.
    if (content.strayLine != 0)
        return stopped(RouteImportOutcome::Status::Stopped,
                       {common::importRecordRefusal({fileName, content.strayLine},
                                                    QStringLiteral("The line is no record of a route file.")),
                        damaged.title});
    if (!content.endMarkSeen)
        return stopped(RouteImportOutcome::Status::Incomplete,
                       {QStringLiteral("*** File processing was not completed successfully ***"),
                        QStringLiteral("Process Route File")});
    if (content.records.empty())
        return stopped(RouteImportOutcome::Status::Stopped,
                       {common::importNothingText(fileName), damaged.title});
    if (const auto unknown = unknownInvoiceColumn(content))
        return stopped(RouteImportOutcome::Status::Stopped, *unknown);

    const QString checksum =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    const auto posted = [&]() -> std::optional<Stop> {
        const auto r = db.first(QStringLiteral("SELECT File_Name, Posted_At FROM Route_Sales_Files "
                                               "WHERE Checksum = :c"),
                                {{QStringLiteral(":c"), checksum}});
        if (!r) return std::nullopt;
        return Stop{QStringLiteral("This route sales file was posted on %1 as %2; it is not posted again.")
                        .arg(rowValue::text(*r, QStringLiteral("Posted_At")),
                             rowValue::text(*r, QStringLiteral("File_Name"))),
                    QStringLiteral("Route Sales Import")};
    };
    if (const auto already = posted()) return stopped(RouteImportOutcome::Status::AlreadyPosted, *already);

    // Every number before the transaction: the counters' Retry question must not hold the database.
    const Stop noNumber{QStringLiteral("No number was assigned, so nothing was posted."),
                        QStringLiteral("Route Sales Import")};
    std::vector<std::int32_t> invoiceNumbers, arNumbers;
    for (int i = 0; i < content.invoiceRecords; ++i) {
        const auto n = common::takeNextNumber(setup.dataFolder, ui, common::counterUse::invoiceNumber);
        if (!n) return stopped(RouteImportOutcome::Status::Stopped, noNumber);
        invoiceNumbers.push_back(*n);
    }
    for (int i = 0; i < content.receivableRecords; ++i) {
        const auto n = receivables::nextEntryNumber(setup.dataFolder, ui, common::counterUse::arNumber);
        if (!n) return stopped(RouteImportOutcome::Status::Stopped, noNumber);
        arNumbers.push_back(*n);
    }

    RoutePosting posting(db, setup, std::move(invoiceNumbers), std::move(arNumbers));
    {
        db::Transaction tx(db);
        if (const auto already = posted())
            return stopped(RouteImportOutcome::Status::AlreadyPosted, *already);
        db.insert(kPostedFiles,
                  {{QStringLiteral("File_Name"), fileName}, {QStringLiteral("Checksum"), checksum}});
        const int total = static_cast<int>(content.records.size());
        int done = 0;
        const auto refused = [&](int line, const Error& e) {
            return Error(e.number(),
                         QStringLiteral("Line %1 of %2: %3").arg(line).arg(fileName, e.description()));
        };
        try {
            for (const RouteRecord& r : content.records) {
                try {
                    posting.post(r);
                    if (posting.holdsMany()) posting.write();
                } catch (const Stop& s) {
                    posting.writeBefore(r.line);
                    tx.rollback();
                    return stopped(
                        RouteImportOutcome::Status::Stopped,
                        {s.message + QStringLiteral(" (line %1). Nothing was posted.").arg(r.line), s.title});
                } catch (const Error& e) {
                    // A failure that is no record's own (a statement stopped, the session lost) ends
                    // the run as it is, naming no line.
                    if (!db::isRowRefusal(e)) throw;
                    posting.writeBefore(r.line);
                    throw refused(r.line, e);
                }
                if (progress) progress(++done, total);
            }
            posting.write();
        } catch (const RoutePosting::RefusedAt& r) {
            throw refused(r.line, r.error);
        }
        db.deleteAfterCommit(source.fileRead());
        tx.commit();
    }
    db.finishSideWrites(); // posted, but not done while its side rows wait
    out.status = RouteImportOutcome::Status::Posted;
    out.invoicesPosted = posting.invoicesPosted;
    out.paymentsPosted = posting.paymentsPosted;
    out.message = routeImportCompleteMessage(out.invoicesPosted, out.paymentsPosted);
    out.title = QStringLiteral("Process Route File");
    return out;
}

} // namespace kx::posting
