/*
 * Builds the fixed-column records of a Michigan return, with the worklist rows and log lines that
 * go with them. Stored values are first turned into text of an exact width, so a record is plain
 * concatenation and a wrong width in one field would shift all that follow it.
 * MichiganReturnWriter carries state between calls: take() sets the current invoice,
 * getInvoiceInfo() fills its texts and customer, startSchedule() makes the prefix, and
 * writeRecord() joins these with the amounts. writeLine() then converts the line to Windows-1252,
 * one byte a character, and notes values that cannot be written. Customers and vendors are cached
 * as they are looked up, and commitFiles() comes last, when the files are whole.
 */
#include "filings/michigan/michigan_records.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/format.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kx::filings
{

namespace
{

// Two blank columns: a state that is not known, the destination of a schedule that has none, and
// the gap behind each address of a record.
const QString miBlanks2 = QStringLiteral("  ");

// leftJustified() pads but does not cut, so the width must be at least 3. A two-column state
// therefore takes miBlanks2 instead: "N/A" there would push the rest of the record one column to
// the right.
QString miNotAvailable(int width)
{
    return QStringLiteral("N/A").leftJustified(width);
}

} // namespace

// Columns are counted in QChars, so a letter stored as "e" plus a combining acute would take two
// columns and could be parted from its mark by a cut. Composed it is the one character "é".
QString miComposed(const QString& text)
{
    // Marks begin at U+0300: a text below it has nothing to compose.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; })) return text;
    QString out = text.normalized(QString::NormalizationForm_C);
    // Marks still left after composing have no single character with their letter. They are
    // dropped after the composition, not before, or the accents that do compose would be lost too.
    out.removeIf([](QChar c) { return c.isMark(); });
    return out;
}

// The width is exact both ways: " Ann " at width 5 gives "Ann  ", "Annabel" gives "Annab".
// Composing and trimming come before the cut, so neither marks nor leading blanks use up columns.
QString miText(const QVariant& value, int width)
{
    return miComposed(value::toText(value)).trimmed().left(width).leftJustified(width);
}

// A value that gives no number counts as 0, so sums and amount fields need no case of their own
// for it.
double miNumber(const QVariant& value)
{
    return value::toNumber(value).value_or(0);
}

// ASCII letters and digits alone. QChar::isLetterOrNumber() would also let through "é" or digits
// of other scripts.
bool okFEIN(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

namespace
{

// The byte of a character of Windows-1252 outside Latin-1, 0 when it has none.
char cp1252HighByte(char16_t u)
{
    // The bytes 81, 8D, 8F, 90 and 9D do not appear because Windows-1252 assigns them no
    // character.
    switch (u) {
    case 0x20AC: return '\x80';
    case 0x201A: return '\x82';
    case 0x0192: return '\x83';
    case 0x201E: return '\x84';
    case 0x2026: return '\x85';
    case 0x2020: return '\x86';
    case 0x2021: return '\x87';
    case 0x02C6: return '\x88';
    case 0x2030: return '\x89';
    case 0x0160: return '\x8A';
    case 0x2039: return '\x8B';
    case 0x0152: return '\x8C';
    case 0x017D: return '\x8E';
    case 0x2018: return '\x91';
    case 0x2019: return '\x92';
    case 0x201C: return '\x93';
    case 0x201D: return '\x94';
    case 0x2022: return '\x95';
    case 0x2013: return '\x96';
    case 0x2014: return '\x97';
    case 0x02DC: return '\x98';
    case 0x2122: return '\x99';
    case 0x0161: return '\x9A';
    case 0x203A: return '\x9B';
    case 0x0153: return '\x9C';
    case 0x017E: return '\x9E';
    case 0x0178: return '\x9F';
    default: return 0;
    }
}

// A character of the text of a record as Windows-1252 writes it; 0 when it has none. Controls are no
// text of a record.
char cp1252Byte(char16_t u)
{
    // From A0 to FF the code and the byte are the same. The codes 80 to 9F are controls in Unicode
    // while those bytes are printable in Windows-1252, so copying U+0080 would write a euro sign;
    // they give 0 instead.
    if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    return u > 0xFF ? cp1252HighByte(u) : 0;
}

// Latin letters whose mark is part of the letter (a stroke, a bar, a hook), so that Unicode gives them
// no decomposition, with the letter a reader takes them for. By code.
constexpr std::pair<char16_t, char> kBaseLetters[] = {
    {0x0110, 'D'}, {0x0111, 'd'}, {0x0126, 'H'}, {0x0127, 'h'}, {0x0131, 'i'}, {0x0138, 'k'},
    {0x013F, 'L'}, {0x0140, 'l'}, {0x0141, 'L'}, {0x0142, 'l'}, {0x0149, 'n'}, {0x014A, 'N'},
    {0x014B, 'n'}, {0x0166, 'T'}, {0x0167, 't'}, {0x0180, 'b'}, {0x0181, 'B'}, {0x0187, 'C'},
    {0x0188, 'c'}, {0x0189, 'D'}, {0x018A, 'D'}, {0x0191, 'F'}, {0x0193, 'G'}, {0x0197, 'I'},
    {0x0198, 'K'}, {0x0199, 'k'}, {0x019A, 'l'}, {0x019D, 'N'}, {0x019E, 'n'}, {0x01A4, 'P'},
    {0x01A5, 'p'}, {0x01AB, 't'}, {0x01AC, 'T'}, {0x01AD, 't'}, {0x01AE, 'T'}, {0x01B2, 'V'},
    {0x01B3, 'Y'}, {0x01B4, 'y'}, {0x01B5, 'Z'}, {0x01B6, 'z'}, {0x01E4, 'G'}, {0x01E5, 'g'},
    {0x0221, 'd'}, {0x0234, 'l'}, {0x0235, 'n'}, {0x0236, 't'}, {0x0237, 'j'}, {0x023A, 'A'},
    {0x023B, 'C'}, {0x023C, 'c'}, {0x023D, 'L'}, {0x023E, 'T'}, {0x0243, 'B'}, {0x0246, 'E'},
    {0x0247, 'e'}, {0x0248, 'J'}, {0x0249, 'j'}, {0x024C, 'R'}, {0x024D, 'r'}, {0x024E, 'Y'},
    {0x024F, 'y'}, {0x0253, 'b'}, {0x0257, 'd'}, {0x0260, 'g'}, {0x0268, 'i'}, {0x0272, 'n'},
};

// The letter Windows-1252 writes for a Latin letter it does not hold: its base letter, the character
// decomposed to the end with its marks dropped ("ệ" is "ẹ" and a circumflex, "ẹ" is "e" and a dot
// below: "e"), or the letter of kBaseLetters. 0 for a character with no Latin letter.
char baseLetterByte(QChar c)
{
    QChar base = c;
    // decomposition() undoes one step at a time, hence the loop. A decomposition to a single
    // character passes the test below as well, having no further parts to check: the fullwidth "Ａ"
    // becomes "A".
    for (QString parts = base.decomposition(); !parts.isEmpty(); parts = base.decomposition()) {
        // A ligature or a letter pair ("ﬁ", "Ǆ", "Ŀ" as "L·") is no one letter with marks.
        if (!std::all_of(parts.begin() + 1, parts.end(), [](QChar p) { return p.isMark(); })) break;
        base = parts[0];
    }
    // The letter test keeps symbols out: "≠" decomposes to "=" and a stroke, and writing "=" would
    // turn its meaning round. It gives 0 and ends as "?".
    if (base != c && base.isLetterOrNumber())
        if (const char b = cp1252Byte(base.unicode())) return b;
    const auto* end = std::end(kBaseLetters);
    // The binary search needs kBaseLetters in ascending order of code; an entry added out of place
    // may not be found, nor others near it. "Ŀ", at which the loop above stops, gets its "L" here.
    const auto* it = std::lower_bound(std::begin(kBaseLetters), end, base.unicode(),
                                      [](const auto& entry, char16_t u) { return entry.first < u; });
    return it != end && it->first == base.unicode() ? it->second : 0;
}

} // namespace

qsizetype appendMichiganBytes(QByteArray& out, QStringView text)
{
    const qsizetype start = out.size();
    // The final size is known beforehand, so the loop writes through a pointer without growing the
    // array. This holds as long as each pass of the loop writes exactly one byte.
    out.resize(start + text.size());
    char* to = out.data() + start;
    qsizetype missing = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Nearly every character of a return is one of these.
        if ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF)) {
            *to++ = static_cast<char>(u);
            continue;
        }
        // From exact to approximate: the character's own byte, then its base letter, then "?". A
        // base letter is not counted as missing, so "ł" written "l" is not reported.
        char b = cp1252Byte(u);
        if (!b) b = baseLetterByte(c);
        if (!b) {
            b = '?';
            ++missing;
        }
        *to++ = b;
    }
    return missing;
}

// For callers that want the bytes and not the count of "?"; noteUnwritable() uses it to show how a
// value would come out.
QByteArray michiganBytes(const QString& text)
{
    QByteArray out;
    appendMichiganBytes(out, text);
    return out;
}

// Gives for example: Record 12 (C103B, invoice 77, vendor 5), field 12 (name): "x☺" would be
// written "x?". Empty parts of the bracket are left out, and so is the bracket when all three are
// empty.
QString michiganUnwritableText(const MichiganUnwritable& u)
{
    QStringList of;
    if (!u.schedule.isEmpty()) of << u.schedule;
    if (!u.invoice.isEmpty()) of << QStringLiteral("invoice ") + u.invoice;
    if (!u.who.isEmpty()) of << u.who;
    QString text = QStringLiteral("Record %1").arg(u.record);
    if (!of.isEmpty()) text += QStringLiteral(" (") + of.join(QStringLiteral(", ")) + QLatin1Char(')');
    // One arg() call with all four texts replaces the places in a single pass. Chained calls would
    // also replace a "%4" that happens to stand in a stored value.
    text += QStringLiteral(", field %1 (%2): \"%3\" would be written \"%4\"")
                .arg(QString::number(u.field), u.fieldName, u.value, u.written);
    // The record named above is not part of this count: a value met in three records has more = 2.
    if (u.more > 0)
        text += u.more == 1 ? QStringLiteral(", also in 1 more record")
                            : QStringLiteral(", also in %1 more records").arg(u.more);
    return text;
}

// Nine columns of letters and digits: "12-3456789" gives "123456789". A value with none of them
// gives nine blanks.
QString miIdentifier(const QVariant& value)
{
    QString kept;
    // Other characters go before the cut to nine; cutting first would let the dash cost the last
    // digit.
    for (const QChar c : value::toText(value).trimmed())
        if (okFEIN(c)) kept += c;
    return kept.left(9).leftJustified(9);
}

// Dashes go before the cut for the same reason: "48201-1234" gives "482011234", with all nine
// digits kept.
QString miZip(const QVariant& value)
{
    return miComposed(value::toText(value)).trimmed().remove(QLatin1Char('-')).left(9).leftJustified(9);
}

// Accepts a date however the database driver hands it over: as a date, a date with time, or text.
// The result is an invalid QDate when there is none, so callers test isValid().
QDate michiganDateOf(const QVariant& value)
{
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    const QString text = value.toString();
    // The first ten characters are tried as yyyy-MM-dd, so a time behind them does not matter.
    // Other spellings go to the general conversion.
    const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
    return iso.isValid() ? iso : value::toDate(value).value_or(QDate());
}

// Eight columns either way; a value with no date gives eight blanks so that the fields behind it
// stay in place.
QString miDate(const QVariant& value)
{
    const QDate d = michiganDateOf(value);
    return d.isValid() ? d.toString(QStringLiteral("MMddyyyy")) : QString(8, QLatin1Char(' '));
}

// For conditions of the form ">= :start AND < :after". The upper bound is the day after the end,
// so a row stored with a time of day on the last day still falls in the range; "<= end" would lose
// it.
db::Params michiganDateParams(const QDate& start, const QDate& end)
{
    return {{QStringLiteral(":start"), start.toString(Qt::ISODate)},
            {QStringLiteral(":after"), end.addDays(1).toString(Qt::ISODate)}};
}

// What is the same in all records of the run is put together once here: the filer's address, its
// 27 columns of identifiers and the period.
MichiganReturnWriter::MichiganReturnWriter(db::Database& main, db::Database& mi,
                                           const MichiganRunSetup& setup, const MichiganStatus& status)
    : m_main(main), m_mi(mi), m_setup(setup), m_status(status)
{
    const MichiganFiler& f = m_setup.filer;
    // The filer's address goes as stored (a dash in the ZIP stays), each part kept to its columns.
    m_filerAddress = {miText(f.address, 30), miText(f.city, 20), miText(f.state, 2), miText(f.zip, 9)};
    // The reader of the file counts on nine columns for each filer identifier.
    m_filerIds =
        miText(m_setup.filerFein, 9) + miText(m_setup.filerLicense, 9) + miText(m_setup.filerBranch, 9);
    // The period is six columns and comes from the end date; the start date has no part in it.
    m_period = m_setup.endDate.toString(QStringLiteral("yyyyMM"));
}

// Makes the first 49 columns of the records that follow: 4 for the form and original or amended
// mark, 2 tax type, 6 period, 5 schedule code, 3 product code, 2 destination state and 27 filer
// identifiers. amountText() and noteUnwritable() read the code back from columns 12 to 16, so a
// change of this layout must reach them too.
void MichiganReturnWriter::startSchedule(const QString& code, const QString& taxType,
                                         const QString& productCode)
{
    // These two schedules take the destination from custState, so getInvoiceInfo() must have run
    // for the customer before this call, and the prefix must be made anew when the state changes.
    // "T103 " is compared with its trailing blank; the code has to be passed that way.
    const bool destination = code == QLatin1String("C103B") || code == QLatin1String("T103 ");
    schedulePrefix = QStringLiteral("MIA") + (m_setup.amended ? QLatin1Char('A') : QLatin1Char('O')) +
                     miText(taxType, 2) + m_period + code.left(5).leftJustified(5) + miText(productCode, 3) +
                     (destination ? custState.left(2).leftJustified(2) : miBlanks2) + m_filerIds;
    status(QStringLiteral("Processing Schedule: ") + code + QStringLiteral(" ... "));
}

namespace
{
// Shared by the bulk read and the single read, so that both give customerBlockOf() the columns it
// looks up by name.
const QString miCustomerFields = QStringLiteral(
    "C_Number, C_Name, C_Address, C_City, C_State, C_Zip, C_SalesTaxNumber, C_ClassOfTrade, C_Status");
} // namespace

// Turns a customer row into texts already at record width. Without a row the block still has its
// full widths, with "N/A" where it fits, so a record can be written for an unknown customer.
MichiganReturnWriter::CustomerBlock MichiganReturnWriter::customerBlockOf(const std::optional<db::Row>& row)
{
    CustomerBlock b;
    if (!row) {
        b.name = miNotAvailable(35);
        b.id = miNotAvailable(9);
        b.address = miNotAvailable(30);
        b.city = miNotAvailable(20);
        b.state = miBlanks2;
        b.zip = miNotAvailable(9);
        b.type = QStringLiteral("RT");
        b.logName = QStringLiteral("N/A");
        return b;
    }
    const auto v = [&](const char* name) { return row->value(QLatin1String(name)); };
    b.found = true;
    b.name = miText(v("C_Name"), 35);
    b.id = miIdentifier(v("C_SalesTaxNumber"));
    b.address = miText(v("C_Address"), 30);
    b.city = miText(v("C_City"), 20);
    b.state = miText(v("C_State"), 2);
    b.zip = miZip(v("C_Zip"));
    b.cls = value::toText(v("C_ClassOfTrade")).trimmed();
    b.type = QStringLiteral("RT");
    const QString status = value::toText(v("C_Status")).trimmed();
    // Classes 001 and 002 take their type from the first two characters of the status: status
    // "PMX" gives "PM". Another class, or a status shorter than two characters, stays "RT".
    if ((b.cls == QLatin1String("001") || b.cls == QLatin1String("002")) && status.size() >= 2)
        b.type = status.left(2);
    // The name for the log is kept as stored, neither cut nor padded, since log fields are
    // separated by "~" and not by columns.
    b.logName = value::toText(v("C_Name"));
    return b;
}

void MichiganReturnWriter::loadCustomers()
{
    // The customers of the period's lines in one read: on a server a read of each would wait on the
    // network thousands of times over.
    m_customersLoaded = true;
    // The subquery picks the customers by invoice date, so one with many lines in the period is
    // still read once.
    db::Statement q(m_main, QStringLiteral("SELECT %1 FROM Customer WHERE C_Number IN (SELECT t.C_Number "
                                           "FROM Item_Tracking t WHERE t.Invoice_Date >= :start AND "
                                           "t.Invoice_Date < :after)")
                                .arg(miCustomerFields));
    q.bind(michiganDateParams(m_setup.startDate, m_setup.endDate));
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        const long long number = value::toLong(r.value(QLatin1String("C_Number")), 0);
        // The first row of a number wins. Numbers that cannot be read all become 0 and share one
        // entry.
        if (!m_customers.contains(number)) m_customers.insert(number, customerBlockOf(r));
    }
}

// Looks in the cache first, then reads the one customer. The result refers to an entry of
// m_customers, to which a later call may add; getInvoiceInfo() copies out what it needs.
const MichiganReturnWriter::CustomerBlock& MichiganReturnWriter::customer(long long number)
{
    // SQLite, in the program's own process, reads a customer by its key for less than a reading of
    // every customer of the period, of whom the schedules may name few.
    if (!m_customersLoaded && m_main.onServer()) loadCustomers();
    auto it = m_customers.constFind(number);
    if (it != m_customers.constEnd()) return *it;
    // Not among the period's customers: a number of no customer, told as such.
    const auto row =
        m_main.first(QStringLiteral("SELECT %1 FROM Customer WHERE C_Number = :n").arg(miCustomerFields),
                     {{QStringLiteral(":n"), number}});
    // A number without a row is stored as well, as an "N/A" block, so it is not asked for again on
    // its next line.
    return *m_customers.insert(number, customerBlockOf(row));
}

// Fills the texts writeRecord() and startSchedule() read from the current invoice. take() has to
// come first, or these are the texts of the line before.
void MichiganReturnWriter::getInvoiceInfo()
{
    invoiceDateText = miDate(currentInvoiceDate);
    // A sale has no ship date of its own here: both date fields carry the invoice date.
    // receiptSchedule() sets the two apart.
    shipDateText = invoiceDateText;
    invoiceNumberText = miText(currentInvoice, 30);
    const CustomerBlock& b = customer(currentCustomer);
    custName = b.name;
    custId = b.id;
    custType = b.type;
    custAddress = b.address;
    custCity = b.city;
    custState = b.state;
    custZip = b.zip;
    custClass = b.cls;
}

// Works on the customer getInvoiceInfo() loaded last. The state is compared as its two record
// columns, so a blank state of a class 001 or 002 customer counts as out of state.
bool MichiganReturnWriter::outOfState() const
{
    return (custClass == QLatin1String("001") || custClass == QLatin1String("002")) &&
           custState != QLatin1String("MI");
}

namespace
{
// Without a row the fields get "N/A" at full width, but the broker gets blanks. `who` carries the
// vendor's key in both cases, so a note about a record can name the vendor even when its name is
// not known.
MichiganVendor miVendorOf(const QString& key, const db::Row* row)
{
    MichiganVendor v;
    if (!row) {
        v.party.name = miNotAvailable(35);
        v.party.who = QStringLiteral("vendor ") + key;
        v.address = {miNotAvailable(30), miNotAvailable(20), miBlanks2, miNotAvailable(9)};
        v.fein = miNotAvailable(9);
        v.broker = QString(9, QLatin1Char(' '));
        return v;
    }
    const auto f = [&](const char* name) { return row->value(QLatin1String(name)); };
    v.found = true;
    v.party.name = miText(f("V_Description"), 35);
    v.party.who = QStringLiteral("vendor ") + key;
    v.address = {miText(f("V_Addr1"), 30), miText(value::toText(f("V_City")).left(20), 20),
                 miText(f("V_State"), 2), miZip(f("V_Zip"))};
    v.fein = miIdentifier(f("V_FEIN"));
    // The FEIN as stored, next to the cleaned nine columns of `fein`.
    v.rawFein = value::toText(f("V_FEIN"));
    v.broker = miIdentifier(f("V_Broker"));
    v.status = value::toText(f("V_Status"));
    v.brokerRep = value::toText(f("V_Broker_Rep"));
    return v;
}

// The vendor number comes from two databases, which may hold it in different types. Going through
// a number gives both the same key; a value that is no number gets the empty key.
QString miVendorKey(const QVariant& number)
{
    const std::optional<double> n = value::toNumber(number);
    return n ? value::numberText(*n) : QString();
}
} // namespace

// Finds a vendor by number in a list read whole at the first call. A number the list does not have
// gets an "N/A" entry that is kept, so the caller always has something to write.
const MichiganVendor& MichiganReturnWriter::vendor(const QVariant& number)
{
    if (!m_vendorsLoaded) {
        // Every vendor in one read (a distributor has a few hundred): the receipts name theirs from
        // the side database, which the main one cannot join.
        m_vendorsLoaded = true;
        db::Statement q(m_main, QStringLiteral("SELECT Primary_Vendor, V_Description, V_Addr1, V_City, "
                                               "V_State, V_Zip, V_FEIN, V_Broker, V_Status, V_Broker_Rep "
                                               "FROM Vendor WHERE Primary_Vendor IS NOT NULL"));
        q.exec();
        while (q.next()) {
            const db::Row r = q.row();
            const QString key = miVendorKey(r.value(QLatin1String("Primary_Vendor")));
            // Of rows with the same number the first one read is kept.
            if (!m_vendors.contains(key)) m_vendors.insert(key, miVendorOf(key, &r));
        }
    }
    const QString key = miVendorKey(number);
    auto it = m_vendors.constFind(key);
    if (it != m_vendors.constEnd()) return *it;
    return *m_vendors.insert(key, miVendorOf(key, nullptr));
}

// Writes one inbound schedule from the receipts of the period: each row gives a record of the
// return and a worklist row. The three names are columns of MI_Receipts_Manual: `selected` picks
// the rows where it is not 0, the others give the amounts. f34Field may be null for a schedule
// with one amount.
void MichiganReturnWriter::receiptSchedule(const QString& code, const QString& taxType, const char* selected,
                                           const char* f33Field, const char* f34Field)
{
    startSchedule(code, taxType, {});
    // A column name cannot be a bound parameter, so `selected` goes into the statement's text and
    // must be a fixed name from the code. "<> 0" also leaves out rows where the column is NULL.
    db::Statement q(m_mi, QStringLiteral("SELECT * FROM MI_Receipts_Manual WHERE Date_Recd >= :start AND "
                                         "Date_Recd < :after AND %1 <> 0 ORDER BY Receipt_ID")
                              .arg(QLatin1String(selected)));
    q.bind(michiganDateParams(m_setup.startDate, m_setup.endDate));
    q.exec();
    while (q.next()) {
        const db::Row r = q.row();
        const MichiganVendor& v = vendor(r.value(QLatin1String("primary_vendor")));
        // Name and address come from the vendor, but the FEIN and type come from the receipt
        // itself, as they were saved with it.
        const MichiganParty party{v.party.name, miText(r.value(QLatin1String("supplier_FEIN")), 9),
                                  miText(r.value(QLatin1String("supplier_type")), 2), v.party.who};
        // These members must be set before amountText() below, which names the invoice when an
        // amount is too wide, and before writeRecord(), which puts them into the record.
        invoiceDateText = miDate(r.value(QLatin1String("Invoice_Date")));
        invoiceNumberText = miText(r.value(QLatin1String("Invoice_Number")), 30);
        shipDateText = miDate(r.value(QLatin1String("Date_Recd")));
        const QString f33 = amountText(miNumber(r.value(QLatin1String(f33Field))));
        // Without a second amount f34 stays empty: the record then has 13 blanks there, while the
        // worklist row gets "0".
        const QString f34 = f34Field ? amountText(miNumber(r.value(QLatin1String(f34Field)))) : QString();
        writeRecord(party, {}, v.address, Direction::Inbound, f33, f34);
        addSchedule(code, party.name, party.id, invoiceDateText, invoiceNumberText, f33,
                    f34Field ? f34 : QStringLiteral("0"));
    }
}

// Worklist rows go to a temporary file and not into memory. The file is made with the first row,
// so a run without rows makes none.
void MichiganReturnWriter::addSchedule(const QString& section, const QString& f12, const QString& f13,
                                       const QString& f17, const QString& f18, const QString& f33,
                                       const QString& f34)
{
    if (!m_taxout) {
        m_taxout = std::make_unique<QTemporaryFile>();
        if (!m_taxout->open()) throw Error(61, QStringLiteral("Disk full"));
        m_taxoutOut.setDevice(m_taxout.get());
    }
    // Seven strings a row, in this order. forEachTaxoutSlice() reads them back by count alone, so
    // a field added here must be added there, or the rows run into each other.
    m_taxoutOut << section << f12 << f13 << f17 << f18 << f33 << f34;
    if (m_taxoutOut.status() != QDataStream::Ok) throw Error(61, QStringLiteral("Disk full"));
    ++m_taxoutRows;
}

// Hands the rows back in the order they were added, a slice at a time. `take` is not called when
// there are none, and must not keep the reference it gets, as the vector is cleared and used
// again.
void MichiganReturnWriter::forEachTaxoutSlice(
    const std::function<void(const std::vector<QVariantList>&)>& take)
{
    if (!m_taxout) return;
    // Rows may still be in the file's write buffer; they are flushed before reading starts again
    // from the beginning.
    if (!m_taxout->flush() || !m_taxout->seek(0)) throw Error(61, QStringLiteral("Disk full"));
    constexpr qsizetype slice = 5000;
    QDataStream in(m_taxout.get());
    std::vector<QVariantList> rows;
    rows.reserve(static_cast<std::size_t>(std::min(slice, m_taxoutRows)));
    for (qsizetype n = 0; n < m_taxoutRows; ++n) {
        QVariantList row;
        row.reserve(7);
        for (int f = 0; f < 7; ++f) {
            QString text;
            in >> text;
            row.push_back(text);
        }
        if (in.status() != QDataStream::Ok) throw Error(61, QStringLiteral("Disk full"));
        rows.push_back(std::move(row));
        // A slice goes out when full or at the last row: 12000 rows give slices of 5000, 5000 and
        // 2000.
        if (static_cast<qsizetype>(rows.size()) == slice || n + 1 == m_taxoutRows) {
            take(rows);
            rows.clear();
        }
    }
}

// Thirteen columns, right-aligned, two decimals: 1234.5 gives "1234.50" behind six blanks. The
// widest positive amount that fits is 9999999999.99.
QString MichiganReturnWriter::amountText(double value)
{
    const QString text = value::formatNumber(value, QStringLiteral("0.00"));
    if (text.size() > 13) {
        // Asterisks keep the columns in place and cannot be taken for an amount, as a cut number
        // could be. The entry in m_tooWide tells which amount it was; schedule and invoice are
        // those of the record being made.
        m_tooWide << QStringLiteral("%1 (schedule %2, invoice %3)")
                         .arg(text, schedulePrefix.mid(12, 5).trimmed(), invoiceNumberText.trimmed());
        return QString(13, QLatin1Char('*'));
    }
    return text.rightJustified(13);
}

// Joins one record from the arguments and the members set before. f33 and a non-empty f34 are
// added as they come, so they must be 13 columns wide already, as amountText() makes them.
void MichiganReturnWriter::writeRecord(const MichiganParty& party, const QString& productBlock,
                                       const MichiganAddress& other, Direction direction, const QString& f33,
                                       const QString& f34)
{
    static const QString blanks44(44, QLatin1Char(' '));
    static const QString blanks79(79, QLatin1Char(' '));
    static const QString blanks13(13, QLatin1Char(' '));
    // The filer is the receiver of inbound goods and the sender of the others; `other` takes the
    // opposite side.
    const QString from = direction == Direction::Inbound ? other.text() : m_filerAddress.text();
    const QString to = direction == Direction::Inbound ? m_filerAddress.text() : other.text();
    QString line;
    // The record has 429 columns: 49 of prefix, 46 for the party, 44 blanks, 46 for dates and
    // invoice number, 79 of product, 126 for the addresses with their gaps, and 39 of amounts. The
    // line end brings it to 431.
    line.reserve(431);
    line += schedulePrefix;
    line += miText(party.name, 35);
    line += miText(party.id, 9);
    line += party.type.left(2).leftJustified(2);
    line += blanks44;
    line += invoiceDateText;
    line += invoiceNumberText;
    line += shipDateText;
    // Manufacturer name, number and product description, 35 + 9 + 35 columns; blank when the
    // record has no product of its own.
    line += productBlock.isEmpty() ? blanks79 : productBlock.left(79).leftJustified(79);
    line += from;
    line += miBlanks2;
    line += to;
    line += miBlanks2;
    line += f33;
    line += f34.isEmpty() ? blanks13 : f34;
    line += blanks13;
    writeLine(line, party.who, direction);
}

namespace
{
// The fields of a record from field 7 on: number, first column (from 0), width and name.
struct MichiganField {
    int number;
    int start;
    int width;
    const char* name;
};
// The positions repeat the layout of startSchedule() and writeRecord() and must change with them:
// the name starts at 49 and is 35 wide, so the identification number starts at 84. Dates, amounts
// and filler are not listed, being made of plain characters by the code itself.
constexpr MichiganField michiganFields[] = {
    {7, 17, 3, "product code"},
    {8, 20, 2, "destination state"},
    {9, 22, 9, "filer FEIN"},
    {10, 31, 9, "filer licence"},
    {11, 40, 9, "filer branch"},
    {12, 49, 35, "name"},
    {13, 84, 9, "identification number"},
    {14, 93, 2, "type"},
    {18, 147, 30, "invoice number"},
    {20, 185, 35, "manufacturer name"},
    {21, 220, 9, "manufacturer number"},
    {22, 229, 35, "product description"},
    {23, 264, 30, "ship-from street"},
    {24, 294, 20, "ship-from city"},
    {25, 314, 2, "ship-from state"},
    {26, 316, 9, "ship-from ZIP"},
    {28, 327, 30, "ship-to street"},
    {29, 357, 20, "ship-to city"},
    {30, 377, 2, "ship-to state"},
    {31, 379, 9, "ship-to ZIP"},
};
} // namespace

// Finds which fields of a line hold the characters that became "?". It cuts the finished line
// apart again, so the callers need not check their values one by one.
void MichiganReturnWriter::noteUnwritable(const QString& line, const QString& who, Direction direction)
{
    QByteArray bytes;
    for (const MichiganField& f : michiganFields) {
        const QString value = line.mid(f.start, f.width);
        bytes.clear();
        if (appendMichiganBytes(bytes, value) == 0) continue;
        const QString trimmed = value.trimmed();
        // Field and text together identify an entry. A customer's name on hundreds of records is
        // thus reported once, with the first record it was met in and a count of the others.
        const QString key = QString::number(f.number) + QLatin1Char('|') + trimmed;
        if (const auto it = m_unwritableIndex.constFind(key); it != m_unwritableIndex.constEnd()) {
            ++m_unwritable[*it].more;
            continue;
        }
        // The filer's identifiers, and its address on the filer's side of the record, are the filer's.
        const bool filerSide =
            (f.number >= 9 && f.number <= 11) ||
            (direction == Direction::Inbound ? f.number >= 28 : f.number >= 23 && f.number <= 26);
        // The index is taken before the entry is added, when the size of the list is the position
        // the entry will get.
        m_unwritableIndex.insert(key, m_unwritable.size());
        // m_records already counts the current line, so record numbers start at 1. The last text
        // is the bytes turned back into characters, to show the value as a reader of the file
        // would see it.
        m_unwritable.push_back({m_records, schedulePrefix.mid(12, 5).trimmed(), invoiceNumberText.trimmed(),
                                filerSide ? QStringLiteral("filer") : who, f.number, QLatin1String(f.name),
                                trimmed, files::fromCp1252(michiganBytes(trimmed)), 0});
    }
}

void MichiganReturnWriter::writeLine(const QString& line, const QString& who, Direction direction)
{
    // Counted before noteUnwritable() runs, which uses the number.
    ++m_records;
    // One pass gives the bytes and tells whether a character had to be written "?".
    m_bytes.clear();
    if (appendMichiganBytes(m_bytes, line) != 0) noteUnwritable(line, who, direction);
    // With no return file open the line is kept as text in m_lines, without a line end. Its
    // unwritable characters have been noted all the same.
    if (!m_file) {
        m_lines << line;
        return;
    }
    m_bytes += "\r\n";
    m_file->write(m_bytes);
}

// Customer, item and category stay as the database gave them, so the log can show them unchanged;
// invoice, date and quantity are converted, with 0 or an invalid date when they cannot be.
MichiganLine michiganLineOf(const db::Row& r)
{
    MichiganLine l;
    l.customer = r.value(QLatin1String("C_Number"));
    l.invoice = value::toLong(r.value(QLatin1String("Invoice_Number")), 0);
    l.date = michiganDateOf(r.value(QLatin1String("Invoice_Date")));
    l.item = r.value(QLatin1String("Item_Number"));
    l.category = r.value(QLatin1String("Sales_Category"));
    l.quantity = miNumber(r.value(QLatin1String("Quantity_Shipped")));
    return l;
}

// Makes the line's invoice the current one. The customer's texts still belong to the earlier line
// until getInvoiceInfo() is called.
void MichiganReturnWriter::take(const MichiganLine& l)
{
    currentCustomer = value::toLong(l.customer, 0);
    currentInvoice = l.invoice;
    currentInvoiceDate = l.date;
}

// Gives the last nine of the log's eleven columns; writeLog() puts customer number and name in
// front. The order must match the header written by openLog().
void MichiganReturnWriter::logLine(const MichiganLine& l, double sticks, double cost, double lineSticks,
                                   double lineCost)
{
    // Tested here too, so that without a log the texts are not made for nothing.
    if (!m_log) return;
    writeLog(l.customer,
             QStringList{QString::number(l.invoice), l.date.toString(QStringLiteral("MM/dd/yyyy")),
                         value::toText(l.item), value::toText(l.category), value::numberText(l.quantity),
                         value::numberText(sticks), value::numberText(cost), value::numberText(lineSticks),
                         value::numberText(lineCost)}
                 .join(QLatin1Char('~')));
}

void MichiganReturnWriter::writeLog(const QVariant& customerNumber, const QString& body)
{
    if (!m_log) return;
    // Uses the same cache as the records, so a customer already looked up costs no further read.
    const CustomerBlock& b = customer(value::toLong(customerNumber, 0));
    const QString line =
        value::toText(customerNumber) + QLatin1Char('~') + b.logName + QLatin1Char('~') + body;
    const QByteArray bytes = files::toCp1252(line) + "\r\n";
    m_log->write(bytes);
}

namespace
{
// Written into a hidden new file of its folder, made following no link, renamed over the name when the
// return is whole: a link planted at the name is replaced, never written through.
std::unique_ptr<files::FileWriter> miOpenSaveFile(const QString& path)
{
    return files::FileWriter::asNamed(path);
}
} // namespace

// To be called before the first record: lines written earlier went to m_lines and are not moved
// into the file.
void MichiganReturnWriter::openReturnFile(const QString& path)
{
    m_file = miOpenSaveFile(path);
}

void MichiganReturnWriter::openLog(const QString& path)
{
    m_log = miOpenSaveFile(path);
    const QByteArray header = "Customer~Name~Invoice~Invoice Date~Item~Category~Quantity~Sticks~Cost~Total "
                              "Sticks~Total Cost\r\n";
    m_log->write(header);
}

// The files do not get their final names without this call. Either may not have been opened, and
// is then passed over.
void MichiganReturnWriter::commitFiles()
{
    // Both files are synced before the first is finished. In a single loop the return could
    // already have its name when the log's data failed to reach the disk.
    for (files::FileWriter* f : {m_file.get(), m_log.get()})
        if (f) f->sync();
    for (files::FileWriter* f : {m_file.get(), m_log.get()})
        if (f) f->finish();
}

} // namespace kx::filings
