/*
 * Totals a period's sales by month and customer and writes them as tilde-separated lines, one for
 * each group that passes the tax code filter. createNySalesFile runs the whole path: it checks
 * dates and settings first, reads the sales page by page into groups, then has GroupWriter turn
 * each group into a line. The parsed "Tobacco Total" code decides which sales categories or price
 * classes count as tobacco and which as other. A refused entry or a period without sales ends in a
 * message and no file.
 */
#include "filings/newyork/newyork_sales_file.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "session/session.h"

#include <QStringList>
#include <array>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>

namespace kx::filings
{

namespace
{

// Title of the messages that stop a run before the database is read.
const QString kInvalid = QStringLiteral("Invalid Entry");

// Nine digits at most, so the largest value, 999999999, still fits an int and toInt cannot
// overflow.
std::optional<int> wholeNumber(const QString& text)
{
    if (text.isEmpty() || !common::isAllDigits(text) || text.size() > 9) return std::nullopt;
    return text.toInt();
}

// Collects the codes ended by "." (the text after the last "." is left) and what stands between "<"
// and ">", which may be several stretches.
struct SplitCode {
    QString identifier;
    QStringList codes;
};
// "<77>1.3." gives the identifier "77" and the codes "1" and "3"; "1.3" gives only "1". Codes are
// returned untrimmed and may be empty, which the callers treat differently.
SplitCode splitCode(QStringView text)
{
    SplitCode split;
    QString current;
    bool bracket = false;
    for (const QChar c : text) {
        if (bracket) {
            // Inside the brackets a "." is part of the identifier, and without a closing ">" the
            // rest of the text goes there.
            if (c == QLatin1Char('>'))
                bracket = false;
            else
                split.identifier += c;
        } else if (c == QLatin1Char('<')) {
            // A bracket does not end the code being collected: "1<7>2." yields the code "12".
            bracket = true;
        } else if (c == QLatin1Char('.')) {
            split.codes << current;
            current.clear();
        } else {
            current += c;
        }
    }
    return split;
}

// ASCII letters only, which is narrower than QChar::isLetter.
bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

// For the Jenkins window "NY<77>012.3." loses "NY", then gives identifier "77", price class 12 and
// category 3. The one price class switches the whole code to price class mode, in which
// GroupWriter ignores the categories. The first bad entry ends the parse with a refusal, so the
// caller must check that before using the codes.
TobaccoTotalParse parseTobaccoTotalCode(const QString& code, NySalesWindow window)
{
    TobaccoTotalParse parse;
    QStringView text(code);
    // The Jenkins Act window's code begins with its state selector. The New York window's code begins
    // with a category or "<"; a selector typed there anyway ("NY<77>1.") is passed over the same way.
    if (window == NySalesWindow::Jenkins)
        text = text.mid(qMin<qsizetype>(2, text.size()));
    else if (text.size() >= 2 && isLetter(text[0]) && isLetter(text[1]))
        text = text.mid(2);
    const SplitCode split = splitCode(text);
    if (!split.identifier.trimmed().isEmpty()) parse.codes.identifier = split.identifier;
    for (const QString& raw : split.codes) {
        const QString entry = raw.trimmed();
        // Empty entries are passed over here, so "1..3." is accepted.
        if (entry.isEmpty()) continue;
        const std::optional<int> n = wholeNumber(entry);
        if (!n) {
            parse.refusal =
                QStringLiteral("The 'Tobacco Total' entry \"%1\" is not a whole number.").arg(entry);
            return parse;
        }
        // The number of digits decides, not the value: in the Jenkins window "005" is price class
        // 5 and "5" is category 5. In the New York window both are category 5. Three digits keep
        // the index at 999 or below.
        if (window == NySalesWindow::Jenkins && entry.size() == 3) {
            parse.codes.priceClasses[static_cast<std::size_t>(*n)] = true;
            parse.codes.priceClassMode = true;
        } else if (*n > 12) {
            parse.refusal =
                QStringLiteral("The 'Tobacco Total' entry \"%1\" is not a sales category (0 to 12).")
                    .arg(entry);
            return parse;
        } else {
            parse.codes.categories[static_cast<std::size_t>(*n)] = true;
        }
    }
    return parse;
}

// Stricter than the Tobacco Total code: an empty entry, as in "5..7.", is refused. Text between
// "<" and ">" is dropped, since the identifier is not used.
PresetTaxCodeParse parsePresetTaxCodes(const QString& text)
{
    PresetTaxCodeParse parse;
    const SplitCode split = splitCode(text);
    for (const QString& raw : split.codes) {
        const QString entry = raw.trimmed();
        const std::optional<int> n = wholeNumber(entry);
        if (!n) {
            parse.refusal =
                QStringLiteral("The preset tax code entry \"%1\" is not a whole number.").arg(entry);
            return parse;
        }
        parse.codes.push_back(*n);
    }
    // Repeated codes count each time. The list stays filled beside this refusal, so the refusal
    // has to be checked first.
    if (parse.codes.size() > 12)
        parse.refusal = QStringLiteral("More than 12 preset tax codes are set (%1).").arg(parse.codes.size());
    return parse;
}

// For an end date of 31 January 2024 the New York window gives "NYS_20240131.txt", or
// "NYS_20240131J.txt" in the Jenkins layout. The Jenkins window gives "AB_20240131J.txt" with
// prefix "AB" and "20240131J.txt" without one. The start date is not in the name, so runs with the
// same end date, window, layout and prefix share it.
QString nySalesFileName(const NySalesFileRequest& request, const QDate& end)
{
    const QString stamp = end.toString(QStringLiteral("yyyyMMdd"));
    if (request.window == NySalesWindow::NewYork)
        return QStringLiteral("NYS_") + stamp +
               (request.jenkinsLayout ? QStringLiteral("J.txt") : QStringLiteral(".txt"));
    const QString prefix = request.prefix.trimmed();
    return (prefix.isEmpty() ? QString() : prefix + QLatin1Char('_')) + stamp + QStringLiteral("J.txt");
}

namespace
{

// The totals of one customer and month.
struct GroupTotals {
    // Indexed by sales category, 0 to 12. Slot 0 also takes lines whose category is missing or out
    // of range.
    std::array<double, 13> quantity{};
    std::array<double, 13> amount{};
    // One slot for each price class from 0 to 999, allocated once, as the same object serves every
    // group.
    std::vector<double> classAmount = std::vector<double>(1000, 0.0);
    std::vector<int> classesUsed; // price classes with an amount, so clearing costs what was added

    void clear()
    {
        quantity.fill(0);
        amount.fill(0);
        for (const int c : classesUsed)
            classAmount[static_cast<std::size_t>(c)] = 0;
        classesUsed.clear();
    }
    void addToClass(int priceClass, double value)
    {
        auto& slot = classAmount[static_cast<std::size_t>(priceClass)];
        // A slot still at zero is noted before its first amount goes in; clear resets only noted
        // classes, so an amount added past this method would leak into the next customer. A class
        // whose sum returns to zero may be noted twice, which does no harm.
        if (slot == 0 && value != 0) classesUsed.push_back(priceClass);
        slot += value;
    }
};

class GroupWriter
{
public:
    // Settings, request, codes and presets are kept as references, so they must outlive the
    // writer.
    GroupWriter(db::Database& db, const Settings& settings, const NySalesFileRequest& request,
                const TobaccoTotalCodes& codes, const std::vector<int>& presets, bool presetInForce)
        : m_lookup(db, QStringLiteral("SELECT %1 FROM Customer WHERE C_Number = :n").arg(customerFields())),
          m_settings(settings), m_request(request), m_codes(codes), m_presets(presets),
          m_presetInForce(presetInForce)
    {
    }

    // The customers of the period's lines, read at once: on a server a read for each customer and
    // month would wait on the network every time. A number not among them is still looked up.
    void read(db::Database& db, const QDate& start, const QDate& end)
    {
        db::Statement q(db, QStringLiteral("SELECT C_Number, %1 FROM Customer WHERE C_Number IN (SELECT "
                                           "t.C_Number FROM Item_Tracking t WHERE t.Invoice_Date >= :from "
                                           "AND t.Invoice_Date < :after)")
                                .arg(customerFields()));
        q.bind(QStringLiteral(":from"), start.toString(Qt::ISODate))
            .bind(QStringLiteral(":after"), end.addDays(1).toString(Qt::ISODate))
            .exec();
        while (q.next()) {
            const db::Row r = q.row();
            // emplace keeps the first row if a customer number comes up twice.
            m_read.emplace(value::toLong(r.value(QStringLiteral("C_Number")), 0), r);
        }
    }

    // Appends one line, or none when the tax code filter rejects the customer. A customer without
    // a row is still written if no filter is set, with empty name and address fields and "N/A" as
    // licence.
    void write(int customer, int year, int month, const GroupTotals& t, QStringList& lines)
    {
        std::optional<db::Row> row;
        if (const auto it = m_read.find(customer); it != m_read.end()) {
            row = it->second;
        } else {
            // The statement is prepared once and reused for each missing number, so it is finished
            // after every read.
            m_lookup.bind(QStringLiteral(":n"), customer).exec();
            if (m_lookup.next()) row = m_lookup.row();
            m_lookup.finish();
        }
        const bool found = row.has_value();
        auto text = [&](const char* field) {
            return found ? common::trimBlanks(value::toText(row->value(QString::fromLatin1(field))))
                         : QString();
        };
        const QVariant taxCode = found ? row->value(QStringLiteral("C_SalesTaxCode")) : QVariant();
        const QString name = text("C_Name"), address = text("C_Address"), city = text("C_City"),
                      state = text("C_State"), zip = text("C_Zip");
        QString licence = m_request.licence == NyLicence::SalesTax    ? text("C_SalesTaxNumber")
                          : m_request.licence == NyLicence::Cigarette ? text("C_CigtLicenseNumber")
                                                                      : text("C_OtherLicenseNumber");
        if (licence.isEmpty()) licence = QStringLiteral("N/A");
        if (!passes(found, taxCode)) return;

        double tobacco = 0, other = 0;
        // Class 0 is in neither sum: it stands for lines without a usable price class. Category 1
        // amounts are not in the class sums either, because createNySalesFile does not add them
        // there.
        if (m_codes.priceClassMode) {
            for (std::size_t c = 1; c < 1000; ++c)
                (m_codes.priceClasses[c] ? tobacco : other) += t.classAmount[c];
        } else {
            // Category 1 has its own quantity and amount fields. The New York window also adds it
            // to tobacco when selected, but not to other when unselected. With amounts of 100, 40
            // and 7 in categories 1, 3 and 5, and 1 and 3 selected, New York gives tobacco 140 and
            // other 7; Jenkins gives 40 and 7.
            const std::size_t first = m_request.window == NySalesWindow::NewYork ? 1 : 2;
            for (std::size_t c = first; c <= 12; ++c) {
                if (m_codes.categories[c])
                    tobacco += t.amount[c];
                else if (c >= 2)
                    other += t.amount[c];
            }
        }
        const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
        const QString yyyy = QString::number(year);
        const QString quantity = value::numberText(t.quantity[1]);
        const QString amount = value::numberText(common::roundCents(t.amount[1]));
        QStringList f;
        // The layout follows the request and not the window. The Jenkins layout has 18 fields,
        // with name and address twice and March 2024 as "032024"; the other has 12, with "2024"
        // and "03" apart.
        if (m_request.jenkinsLayout) {
            f << m_codes.identifier << m_settings.distributorName << licence << name << address << city
              << state << zip << name << address << city << state << zip << mm + yyyy;
        } else {
            f << licence << name << address << city << state << zip << yyyy << mm;
        }
        f << quantity << amount << value::numberText(tobacco) << value::numberText(other);
        lines << f.join(QLatin1Char('~'));
    }

private:
    // Shared by the bulk read and the single look-up, so write finds the same columns in a row
    // from either one.
    static QString customerFields()
    {
        return QStringLiteral("C_SalesTaxCode, C_Name, C_SalesTaxNumber, C_Address, C_City, C_State, C_Zip, "
                              "C_CigtLicenseNumber, C_OtherLicenseNumber");
    }
    // Preset codes take precedence: while they are in force, the tax code of the request is not
    // looked at.
    bool passes(bool found, const QVariant& taxCode) const
    {
        const bool filtered = m_presetInForce || m_request.taxCode.has_value();
        if (!filtered) return true;
        // A customer without a row, or without a code, has no state tax code to match.
        if (!found || taxCode.isNull()) return false;
        const long code = value::toLong(taxCode, 0);
        if (m_presetInForce) return std::find(m_presets.begin(), m_presets.end(), code) != m_presets.end();
        return code == *m_request.taxCode;
    }

    db::Statement m_lookup;
    std::unordered_map<long long, db::Row> m_read;
    const Settings& m_settings;
    const NySalesFileRequest& m_request;
    const TobaccoTotalCodes& m_codes;
    const std::vector<int>& m_presets;
    bool m_presetInForce;
};

// Dates are kept as ISO text; the month is read from it without building a date for each line.
void yearMonth(const QVariant& stored, int& year, int& month)
{
    const QString text = stored.toString();
    if (text.size() >= 7 && text[4] == QLatin1Char('-')) {
        year = QStringView(text).left(4).toInt();
        month = QStringView(text).mid(5, 2).toInt();
        return;
    }
    const std::optional<QDate> d = value::toDate(stored);
    year = d ? d->year() : 0;
    month = d ? d->month() : 0;
}

// Missing or out-of-range values become 0, so the result can index an array of last + 1 slots.
int inRange(const QVariant& v, int last)
{
    const int n = value::toLong(v, 0);
    return n >= 0 && n <= last ? n : 0;
}

} // namespace

// The outcome is filled in only after the file is written, so each earlier return hands back an
// untouched one.
NySalesFileOutcome createNySalesFile(Session& session, const NySalesFileRequest& request, Interaction& ui)
{
    const Settings& s = session.settings;
    NySalesFileOutcome outcome;
    const std::optional<QDate> start = value::toDate(request.startText);
    if (!start) {
        ui.message(QStringLiteral("Invalid Starting Date."), kInvalid);
        return outcome;
    }
    const std::optional<QDate> end = value::toDate(request.endText);
    if (!end) {
        ui.message(QStringLiteral("Invalid Ending Date."), kInvalid);
        return outcome;
    }
    if (s.specialReportingCode.isEmpty()) {
        ui.message(QStringLiteral("No 'Tobacco Total' options have been set."), kInvalid);
        return outcome;
    }
    const TobaccoTotalParse parsed = parseTobaccoTotalCode(s.specialReportingCode, request.window);
    if (!parsed.refusal.isEmpty()) {
        ui.message(parsed.refusal, kInvalid);
        return outcome;
    }
    const bool presetInForce = !s.specialReportId.isEmpty();
    PresetTaxCodeParse presets;
    if (presetInForce) {
        presets = parsePresetTaxCodes(s.specialReportId);
        if (!presets.refusal.isEmpty()) {
            ui.message(presets.refusal, kInvalid);
            return outcome;
        }
    }
    // A report path in the settings overrides the folder of the request.
    const QString folder = files::withSlash(s.specialReportPath.isEmpty() ? request.folder.trimmed()
                                                                          : s.specialReportPath.trimmed());
    const QString path = folder + nySalesFileName(request, *end);

    db::Database& db = session.mainDb();
    const bool jenkins = request.window == NySalesWindow::Jenkins;
    // The whole of the ending day counts, whatever time a line carries. The lines are read in the
    // table's own order and summed by month and customer as they come: sorting them first had the
    // engine walk an index and fetch every line's page out of turn, and hold the month to sort it.
    // A page at a time after the last line read: a server hands a result over whole.
    constexpr int linesPerPage = 10000;
    // The upper bound is the day after the end: for 31 January the text "2024-01-31T15:00" is
    // below "2024-02-01" and so counts. The ORDER BY is essential, as the next page starts after
    // the last Tracking_ID read.
    db::Statement lines(db,
                        QStringLiteral("SELECT t.Tracking_ID, t.C_Number, i.Sales_Category, i.Price_Class, "
                                       "t.Quantity_Shipped, t.Invoice_Date, t.Price FROM Item_Tracking t "
                                       "INNER JOIN Inventory i ON t.Item_Number = i.Item_Number "
                                       "WHERE t.Tracking_ID > :line AND t.Invoice_Date >= :from "
                                       "AND t.Invoice_Date < :after ORDER BY t.Tracking_ID LIMIT %1")
                            .arg(linesPerPage));

    // One month of one customer; only the price classes it sold, so a month of thousands of
    // customers takes what their records need.
    struct Group {
        std::array<double, 13> quantity{};
        std::array<double, 13> amount{};
        std::map<int, double> classAmount;
    };
    // The key order is also the order of the file: by year, then month, then customer.
    std::map<std::tuple<int, int, int>, Group> groups; // year, month, customer
    auto last = groups.end();
    const ProgressScope progress(ui);
    qlonglong after = std::numeric_limits<qint32>::min(); // below every line: the key is a Long
    // A full page means there may be more, a short one ends the loop. 25,000 lines take three
    // pages of 10,000, 10,000 and 5,000; exactly 10,000 lines take a second, empty read.
    for (int read = linesPerPage; read == linesPerPage;) {
        lines.bind(QStringLiteral(":line"), after)
            .bind(QStringLiteral(":from"), start->toString(Qt::ISODate))
            .bind(QStringLiteral(":after"), end->addDays(1).toString(Qt::ISODate))
            .exec();
        for (read = 0; lines.next(); ++read) {
            after = lines.value(QStringLiteral("Tracking_ID")).toLongLong();
            const int c = value::toLong(lines.value(QStringLiteral("C_Number")), 0);
            int y = 0, m = 0;
            yearMonth(lines.value(QStringLiteral("Invoice_Date")), y, m);
            const std::tuple<int, int, int> key{y, m, c};
            // The lines of one invoice come together: the group of the last line is the likely one.
            if (last == groups.end() || last->first != key) last = groups.try_emplace(key).first;
            Group& g = last->second;
            const int category = inRange(lines.value(QStringLiteral("Sales_Category")), 12);
            // A line without quantity or price adds nothing.
            const double quantity =
                value::toNumber(lines.value(QStringLiteral("Quantity_Shipped"))).value_or(0);
            const double amount =
                value::toNumber(lines.value(QStringLiteral("Price"))).value_or(0) * quantity;
            g.quantity[static_cast<std::size_t>(category)] += quantity;
            g.amount[static_cast<std::size_t>(category)] += amount;
            // Only the Jenkins window can be in price class mode, so the class sums are not
            // gathered for New York.
            if (jenkins && category != 1)
                g.classAmount[inRange(lines.value(QStringLiteral("Price_Class")), 999)] += amount;
        }
    }
    // Tests the sales read, not the lines written: if the tax code filter rejects every customer,
    // a file without lines is still produced.
    if (groups.empty()) {
        ui.message(QStringLiteral("No data found in this date range"), QStringLiteral("No Sales Records"));
        return outcome;
    }

    GroupWriter writer(db, s, request, parsed.codes, presets.codes, presetInForce);
    // Takes the same dates as the sales query, so the customers of the groups are covered by one
    // read.
    writer.read(db, *start, *end);
    GroupTotals totals;
    QStringList out;
    std::optional<int> customer;
    for (const auto& [key, g] : groups) {
        const auto [year, month, c] = key;
        if (!customer || c != *customer) ui.progress(QStringLiteral("Processing customer: %1").arg(c), 0, 0);
        customer = c;
        // The group's sparse class sums are spread into the full array that write expects, and
        // cleared after each group so that the next one starts from zero.
        totals.quantity = g.quantity;
        totals.amount = g.amount;
        for (const auto& [priceClass, amount] : g.classAmount)
            totals.addToClass(priceClass, amount);
        writer.write(c, year, month, totals, out);
        totals.clear();
    }
    files::writeLines(path, out, files::Access::Default, folder);
    outcome.written = true;
    outcome.path = path;
    outcome.lines = static_cast<int>(out.size());
    ui.message(QStringLiteral("Process Complete.\r\n\r\nFile Name: ") + path, programTitle());
    return outcome;
}

} // namespace kx::filings
