// The Ellsgate layout: fixed-column sales lines (pmxfer.txt) that name the customer by the other
// system's code, kept in the customer's terms, and the item by its UPC. Each line carries its date.
#include "maintenance/import_fields.h"
#include "maintenance/import_kinds.h"

#include "common/import_checks.h"
#include "platform/convert.h"
#include "session/session.h"

namespace kx::maintenance
{

namespace
{

struct EllsgateLine {
    QString upc, description, code, quantity, date, name;
};

EllsgateLine cutEllsgate(const QString& l)
{
    EllsgateLine e{GetData(l, 1, 10).trimmed(),  GetData(l, 22, 30).trimmed(), GetData(l, 53, 6).trimmed(),
                   GetData(l, 65, 11).trimmed(), GetData(l, 76, 8).trimmed(),  GetData(l, 87, 30).trimmed()};
    if (e.code == QLatin1String("#0001") || e.code == QLatin1String("#0002")) e.code = QStringLiteral("100");
    return e;
}

// The fields a line must hold whole: it reaches the sale date's last column at least; the customer
// name after it may be cut short or missing, and the columns between fields are not read.
const common::FixedField kEllsgateUpc{QStringLiteral("UPC number"), 1, 10},
    kEllsgateQuantity{QStringLiteral("Quantity"), 65, 11}, kEllsgateDate{QStringLiteral("Sale date"), 76, 8};

std::optional<Finding> ellsgateShape(const ImportFile& file, qsizetype line, const QString& l)
{
    if (l.trimmed().isEmpty()) return std::nullopt;
    const common::ImportPlace at{file.name, line};
    auto r = common::fixedRecordRefusal(at, l, {kEllsgateDate.end(), true, {kEllsgateUpc, kEllsgateQuantity, kEllsgateDate}});
    // A quantity the number reader takes but that is not written plainly ("1E+2"): the columns do
    // not hold what the other system meant. Other text is told below and the line left out.
    if (!r && value::toNumber(common::fixedText(l, kEllsgateQuantity).trimmed()))
        r = common::fixedNumberRefusal(at, l, kEllsgateQuantity, false, true);
    if (!r) return std::nullopt;
    return Finding{*r, true, true};
}

// The customers by their terms (letter case aside) and the items by UPC as a number; the first of
// each in number order.
struct EllsgateLookups {
    QHash<QString, int> byTerms;
    QHash<qint64, int> byUpc;

    explicit EllsgateLookups(db::Database& db)
    {
        db::Statement c(db, QStringLiteral("SELECT C_Number, C_Terms FROM Customer ORDER BY C_Number"));
        c.exec();
        while (c.next()) {
            const QVariant terms = c.value(QStringLiteral("C_Terms"));
            const QString key = terms.toString().toCaseFolded();
            if (!terms.isNull() && !byTerms.contains(key))
                byTerms.insert(key, c.value(QStringLiteral("C_Number")).toInt());
        }
        byUpc = itemsByUpc(db);
    }
};

std::optional<Sale> checkEllsgate(const ImportFile& file, qsizetype line, const EllsgateLine& e,
                                  const EllsgateLookups& l, std::vector<Finding>& out)
{
    bool accept = true;
    Sale sale;
    if (const auto c = l.byTerms.find(e.code.toCaseFolded()); c != l.byTerms.end()) {
        sale.customer = *c;
    } else {
        out.push_back({QStringLiteral("ERROR: Customer ") + e.code + QStringLiteral(" - ") + e.name +
                           QStringLiteral(" not found"),
                       true});
        accept = false;
    }
    if (!value::isNumeric(e.upc)) {
        out.push_back({QStringLiteral("Warning: Non-numeric UPC Number: ") + e.upc + QStringLiteral("  ") +
                           e.description,
                       false});
        accept = false;
    } else if (const auto upc = upcNumber(e.upc); upc && l.byUpc.contains(*upc)) {
        sale.item = l.byUpc.value(*upc);
    } else {
        out.push_back({QStringLiteral("Warning: UPC Number ") + e.upc + QStringLiteral(" not found - ") +
                           e.description,
                       false});
        accept = false;
    }
    if (const auto q = value::toNumber(e.quantity)) {
        sale.quantity = *q;
        if (auto d = quantityDamage(file, line, e.quantity, *q)) {
            out.push_back(*d);
            accept = false;
        }
    } else {
        out.push_back({QStringLiteral("Warning: Non-numeric qty will be set to zero  Item: ") + e.description +
                           QStringLiteral("  Qty: ") + e.quantity,
                       false});
        accept = false;
    }
    if (const auto d = value::toDate(e.date)) {
        sale.date = *d;
    } else {
        out.push_back({QStringLiteral("Warning: Invalid Date  Item: ") + e.upc + QStringLiteral("  Qty: ") +
                           e.quantity + QStringLiteral(" Date: ") + e.date,
                       true});
        accept = false;
    }
    if (!accept) return std::nullopt;
    return sale;
}

} // namespace

ImportCheck verifyEllsgate(ImportRun& run, const ImportFile& file)
{
    ImportCheck result = salesQuestions({});
    const EllsgateLookups lookups(run.session.mainDb());
    const QStringList lines = linesOf(file.text);
    RecordProgress progress(run.session.interaction(), QStringLiteral("Checking sales ..."), lines.size());
    std::vector<Finding> findings;
    long long done = 0;
    for (const QString& l : lines) {
        findings.clear();
        ++done;
        if (auto d = ellsgateShape(file, done, l))
            findings.push_back(*d);
        else
            checkEllsgate(file, done, cutEllsgate(l), lookups, findings);
        list(run, result, findings);
        progress.done(done);
    }
    if (blankLines(lines)) result.emptyNotice = common::importNothingText(file.name);
    return result;
}

void processEllsgate(ImportRun& run, const ImportFile& file)
{
    processSales(run, file, QStringLiteral("Sales: (pmxfer.txt)"),
                 [&](db::Database& db, std::vector<Finding>& leftOut) {
                     const EllsgateLookups lookups(db);
                     std::vector<Sale> out;
                     const QStringList lines = linesOf(file.text);
                     for (qsizetype i = 0; i < lines.size(); ++i)
                         if (auto d = ellsgateShape(file, i + 1, lines[i]))
                             leftOut.push_back(*d);
                         else if (auto s = checkEllsgate(file, i + 1, cutEllsgate(lines[i]), lookups, leftOut))
                             out.push_back(*s);
                     return out;
                 });
}

} // namespace kx::maintenance
