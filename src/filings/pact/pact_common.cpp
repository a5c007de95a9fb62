/*
 * Provides the building blocks of a state filing run: checking the period, reading the
 * distributor's settings, looking up customers, vendors and tax codes, formatting fields, and
 * writing the finished files. A run typically gets its dates from checkPeriod, queries with
 * periodParams, and asks the caches for the parties of each line. Its output goes either as a list
 * of lines through finishRun or line by line through LineSpool, and both ways end in
 * writeFilesTogether, which gives files their final names. The caches hold what they have read for
 * as long as they live, so a later change in the database does not show in them.
 */
#include "filings/pact/pact_common.h"

#include "filings/state_file_format.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "db/row_values.h"
#include "session/session.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace kx::filings::pact
{

namespace
{

// Accepts only 0 to 9. QChar::isDigit would also accept the digits of other scripts.
bool pactIsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True when `text` holds `key` followed by `number` that ends there (end of text or a non-digit).
bool pactHoldsWhole(const QString& text, const QString& entry)
{
    // A hit that runs on into another digit does not end the search. For "PC=1" in "PC=12 PC=1"
    // the first hit is followed by 2 and is passed over; the second ends the text and counts.
    for (qsizetype at = text.indexOf(entry); at >= 0; at = text.indexOf(entry, at + 1)) {
        const qsizetype after = at + entry.size();
        if (after >= text.size() || !pactIsDigit(text.at(after))) return true;
    }
    return false;
}

// The column names are passed in because the customer and vendor tables name the same five fields
// differently.
Party pactPartyOf(const db::Row& r, const char* name, const char* address, const char* city,
                  const char* state, const char* zip)
{
    return {trimmedText(r.value(QLatin1String(name))), trimmedText(r.value(QLatin1String(address))),
            trimmedText(r.value(QLatin1String(city))), trimmedText(r.value(QLatin1String(state))),
            trimmedText(r.value(QLatin1String(zip)))};
}

} // namespace

PeriodCheck checkPeriod(Interaction& ui, const QString& startText, const QString& endText)
{
    PeriodCheck check;
    const auto start = value::toDate(startText);
    if (!start) {
        ui.message(QStringLiteral("Invalid Starting Date"), QStringLiteral("Invalid Entry"));
        check.badBox = 1;
        return check;
    }
    const auto end = value::toDate(endText);
    if (!end) {
        ui.message(QStringLiteral("Invalid Ending Date"), QStringLiteral("Invalid Entry"));
        check.badBox = 2;
        return check;
    }
    check.period = Period{*start, *end};
    return check;
}

std::map<int, QString> familyElements(db::Database& main, int family, bool trimmed)
{
    std::map<int, QString> out;
    // In description order, so of two rows of one element the one that sorts later wins.
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Description, Value FROM Distributor_Other "
                                                     "WHERE ID = :id ORDER BY Description"),
                                      {{QStringLiteral(":id"), family}})) {
        const QString d = rowValue::text(r, QStringLiteral("Description"));
        // The length is tested first because at() must not be called past the end. Two digits also
        // mean the conversion below cannot fail and gives 0 to 99; "7. Name" is skipped, "07.
        // Name" is element 7.
        if (d.size() < 2 || !pactIsDigit(d.at(0)) || !pactIsDigit(d.at(1))) continue;
        const QVariant value = r.value(QStringLiteral("Value"));
        out[d.left(2).toInt()] = trimmed ? trimmedText(value) : rowValue::text(value);
    }
    return out;
}

// Gathers characters until a point and converts what was gathered, so blanks around a code do no
// harm: "3. 7." gives 3 and 7, but "3.7" gives only 3. An empty text gives no codes.
std::vector<int> taxCodesOfList(const QString& text)
{
    std::vector<int> codes;
    QString gathered;
    for (const QChar c : text) {
        if (c != QLatin1Char('.')) {
            gathered += c;
            continue;
        }
        const QString code = gathered.trimmed();
        bool ok = false;
        const int n = code.toInt(&ok);
        // A number too large for an int also leaves ok false and stops the run here.
        if (!ok || code.isEmpty())
            throw Error(13, QStringLiteral("The tax code list \"%1\" holds \"%2\", which is not a tax code.")
                                .arg(text, code));
        codes.push_back(n);
        gathered.clear();
    }
    return codes;
}

// One matching entry of any of the three kinds is enough, and an empty text names no item. The
// prefixes are compared in capitals only.
bool selectionNames(const QString& text, int priceClass, int salesCategory, int otherTaxType)
{
    return pactHoldsWhole(text, QStringLiteral("PC=") + QString::number(priceClass)) ||
           pactHoldsWhole(text, QStringLiteral("SC=") + QString::number(salesCategory)) ||
           pactHoldsWhole(text, QStringLiteral("OT=") + QString::number(otherTaxType));
}

Party missingParty()
{
    return {QStringLiteral("N/A"), QStringLiteral("N/A"), QStringLiteral("N/A"), QStringLiteral("OK"),
            QStringLiteral("000000000")};
}

// The note is added before the replacement so that it quotes the text as it was stored. A text
// gets one note however many "~" it holds, and its length does not change.
QString tildeFree(const QString& text, RunNotes& notes, const QString& where)
{
    if (!text.contains(QLatin1Char('~'))) return text;
    notes.add(where + QStringLiteral(": \"~\" written as a blank in \"") + text + QLatin1Char('"'));
    QString t = text;
    t.replace(QLatin1Char('~'), QLatin1Char(' '));
    return t;
}

QString outputFolder(const Settings& settings)
{
    return settings.specialReportPath.isEmpty() ? settings.dataFolder : settings.specialReportPath;
}

QString dateStem(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString slashDate(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// Only the period's end goes into the name, so two runs whose periods end on the same day, with
// the same folder and suffix, write to the same file.
QString reportPath(const QString& folder, const Period& period, const char* suffix)
{
    return files::withSlash(folder) + dateStem(period.end) + QLatin1String(suffix);
}

QString apostrophed(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The sign is put back from the rounded value, not the given one: -0.004 at two decimals rounds to
// zero and gives ".00", without a minus. Working on the absolute value lets the leading zero be
// found for negative amounts as well, so -0.75 gives "-.75". Any decimals other than 3 round to
// cents.
QString pointAmount(double value, int decimals)
{
    const double rounded = decimals == 3 ? common::roundMills(value) : common::roundCents(value);
    QString t = QString::number(std::abs(rounded), 'f', decimals);
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    return (rounded < 0 ? QStringLiteral("-") : QString()) + t;
}

QString trimmedText(const QVariant& value)
{
    return value.isNull() ? QString() : common::trimBlanks(value.toString());
}

QDate storedDate(const QVariant& value)
{
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    const QString s = value.toString();
    // The first ten characters drop a time of day: "2024-03-31 14:05:00" is read as 2024-03-31.
    // Text in another form goes to the general conversion, and if that fails too the result is an
    // invalid QDate, which callers must test for.
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d.isValid() ? d : value::toDate(value).value_or(QDate());
}

// For a period ending 2024-03-31 the upper bound is 2024-04-01. It must be compared with "<",
// since "<=" would let in lines dated the day after the period.
db::Params periodParams(const Period& period)
{
    return {{QStringLiteral(":from"), period.start.toString(Qt::ISODate)},
            {QStringLiteral(":until"), period.end.addDays(1).toString(Qt::ISODate)}};
}

// Each file is written into a hidden new file of its folder held open, made following no link (a
// link or another account's file planted at any name is neither followed nor truncated), and renamed
// over its name only when every one is whole.
LineSpool::LineSpool(QString path) : m_path(std::move(path)), m_file(files::FileWriter::asNamed(m_path)) {}

LineSpool::~LineSpool() = default;

// A write error is kept instead of thrown, and the lines that follow are dropped.
// writeFilesTogether throws the kept error, so a run learns of it only when it hands the spool
// over.
void LineSpool::add(const QString& line)
{
    if (m_failure) return;
    try {
        m_file->write(files::toCp1252(line) + "\r\n");
    } catch (const Error& e) {
        m_failure = e;
    }
}

// Works in two stages: every file is written and synced first, and only then is the first one
// finished. An error in the first stage therefore leaves all the final names untouched.
void writeFilesTogether(const std::vector<std::pair<QString, QStringList>>& filesAndLines,
                        const std::vector<LineSpool*>& spooled)
{
    // Plain pointers to writers owned by the spools and by `written` below, so both must live
    // until the last loop is over.
    std::vector<files::FileWriter*> all;
    for (LineSpool* s : spooled) {
        if (s->m_failure) throw *s->m_failure;
        s->m_file->sync();
        all.push_back(s->m_file.get());
    }
    std::vector<std::unique_ptr<files::FileWriter>> written;
    for (const auto& [path, lines] : filesAndLines) {
        written.push_back(files::FileWriter::asNamed(path));
        written.back()->write(files::lineBytes(lines));
        written.back()->sync();
        all.push_back(written.back().get());
    }
    // From here on the files take their final names, in the order gathered: spooled ones first,
    // then the others.
    for (files::FileWriter* w : all)
        w->finish();
}

namespace
{
// Used by both load and find, so a customer has the same facts whichever way the row was read.
// Rows from either query must carry all these columns.
CustomerFacts customerFactsOf(const db::Row& r)
{
    CustomerFacts facts;
    facts.party = pactPartyOf(r, "C_Name", "C_Address", "C_City", "C_State", "C_Zip");
    facts.salesTaxNumber = trimmedText(r.value(QStringLiteral("C_SalesTaxNumber")));
    facts.cigtLicense = trimmedText(r.value(QStringLiteral("C_CigtLicenseNumber")));
    facts.otherLicense = trimmedText(r.value(QStringLiteral("C_OtherLicenseNumber")));
    facts.fein = trimmedText(r.value(QStringLiteral("C_FEIN")));
    facts.phone = trimmedText(r.value(QStringLiteral("C_Phone")));
    facts.coName = trimmedText(r.value(QStringLiteral("C_CoName")));
    facts.classOfTrade = trimmedText(r.value(QStringLiteral("C_ClassOfTrade")));
    facts.status = trimmedText(r.value(QStringLiteral("C_Status")));
    facts.taxCode = rowValue::whole(r, QStringLiteral("C_SalesTaxCode"));
    return facts;
}
} // namespace

// Optional, and meant to come before the first find. A customer already in the cache keeps the
// facts it has, because emplace does not replace an entry.
void CustomerCache::load(const Period& period)
{
    for (const auto& [number, row] :
         customersOfPeriod(m_db, QStringLiteral("Item_Tracking"), period.start, period.end))
        m_found.emplace(number, customerFactsOf(row));
}

// Returns null for a customer without a row. The pointer stays good as long as the cache lives:
// entries are never removed, and an unordered_map does not move its elements when it grows.
const CustomerFacts* CustomerCache::find(int number)
{
    auto it = m_found.find(number);
    if (it == m_found.end()) {
        std::optional<CustomerFacts> facts;
        if (const auto r = m_db.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n"),
                                      {{QStringLiteral(":n"), number}}))
            facts = customerFactsOf(*r);
        // A number that was not found is stored as well, as an empty optional, so that asking for
        // it again does not go back to the database.
        it = m_found.emplace(number, std::move(facts)).first;
    }
    return it->second ? &*it->second : nullptr;
}

const VendorFacts* VendorCache::find(int number)
{
    if (!m_loaded) {
        // The flag, not the size of the map, says that the table was read, so an empty table is
        // not queried at each look-up.
        m_loaded = true;
        for (const db::Row& r :
             m_db.rows(QStringLiteral("SELECT * FROM Vendor WHERE Primary_Vendor IS NOT NULL"))) {
            VendorFacts facts;
            facts.party = pactPartyOf(r, "V_Description", "V_Addr1", "V_City", "V_State", "V_Zip");
            facts.phone = trimmedText(r.value(QStringLiteral("V_Phone")));
            facts.tid = trimmedText(r.value(QStringLiteral("V_TID")));
            facts.fein = trimmedText(r.value(QStringLiteral("V_FEIN")));
            facts.status = rowValue::text(r, QStringLiteral("V_Status"));
            facts.taxCode = rowValue::whole(r, QStringLiteral("StateTax_Code"));
            facts.group = rowValue::whole(r, QStringLiteral("Vendor_Group"));
            // When several rows share a Primary_Vendor number, the first one read is kept.
            m_found.emplace(rowValue::whole(r, QStringLiteral("Primary_Vendor")), std::move(facts));
        }
    }
    const auto it = m_found.find(number);
    return it == m_found.end() ? nullptr : &it->second;
}

std::optional<QString> TaxRateCache::description(int code)
{
    // Code 0 is answered without reading the table, even if a row with that code exists.
    if (code == 0) return std::nullopt;
    if (!m_loaded) {
        m_loaded = true;
        for (const db::Row& r : m_db.rows(
                 QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates WHERE TaxCode IS NOT NULL")))
            m_found.emplace(rowValue::whole(r, QStringLiteral("TaxCode")),
                            rowValue::text(r, QStringLiteral("TaxDescription")));
    }
    const auto it = m_found.find(code);
    if (it == m_found.end()) return std::nullopt;
    return it->second;
}

// Blanks and letter case do not matter: " u " is a unit line. An empty code is not.
bool unitLine(const QString& deliveryCode)
{
    return common::trimBlanks(deliveryCode).compare(QLatin1String("U"), Qt::CaseInsensitive) == 0;
}

std::optional<double> lineSticks(double quantity, const QString& deliveryCode, double cigSticks, double pack)
{
    if (!unitLine(deliveryCode)) return quantity * cigSticks;
    if (pack == 0) return std::nullopt;
    return quantity * cigSticks / pack;
}

// Here the pack multiplies on the lines that are not units: 3 sold with a pack of 5 and 1.2 ounces
// a unit give 18 ounces, against 3.6 on a unit line. A pack of 0 makes such a line count 0 ounces.
double lineOunces(double quantity, const QString& deliveryCode, double pack, double unitOunces)
{
    if (unitLine(deliveryCode)) return quantity * unitOunces;
    return quantity * pack * unitOunces;
}

// `selected` decides, not whether there are lines: a selection that gave no lines still writes an
// empty file, while NoData leaves an earlier file in place. The end is set only after the write,
// so an outcome passed in fresh still reads Stopped if writing throws.
void finishRun(RunOutcome& outcome, bool selected, const QString& path, const QStringList& lines)
{
    if (!selected) {
        outcome.end = RunEnd::NoData;
        return;
    }
    writeFilesTogether({{path, lines}});
    outcome.end = RunEnd::Written;
    outcome.files = {path};
}

void tellWritten(Interaction& ui, const QString& lead, const RunOutcome& outcome)
{
    // value(0) gives an empty text when the outcome lists no file, where an index would be out of
    // range.
    ui.message(lead + kPactCrLf + kPactCrLf + QStringLiteral("File Name: ") + outcome.files.value(0),
               programTitle());
}

void tellWrittenNames(Interaction& ui, const RunOutcome& outcome)
{
    QString text =
        QStringLiteral("Process Complete.") + kPactCrLf + kPactCrLf + QStringLiteral("File Names: ");
    for (const QString& f : outcome.files)
        text += kPactCrLf + kPactCrLf + f;
    ui.message(text, programTitle());
}

void tellNoData(Interaction& ui, const QString& title)
{
    ui.message(QStringLiteral("No data found in this date range"), title);
}

bool confirmRun(Interaction& ui, const QString& title)
{
    // Any answer other than Ok counts as a no.
    return ui.message(QStringLiteral("OK to proceed ?"), title, Buttons::OkCancel) == Answer::Ok;
}

} // namespace kx::filings::pact
