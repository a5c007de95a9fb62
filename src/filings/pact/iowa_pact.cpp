/*
 * Builds the two tab-separated Iowa PACT files of a period, one of detail lines and one with a
 * single header line. createIowaFile checks the request, then walks the sales and after them the
 * purchase receipts, filling the shared IowaRunState with the current party, invoice and item
 * before each detail line is formed from it. getCust supplies the buyer of a sale; getPO and
 * GetVendor supply the seller of a purchase. The header is made last because it carries the count
 * of detail lines, and both files are then written together.
 */
#include "filings/pact/iowa_pact.h"

#include "filings/state_file_format.h"

#include "common/money.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "db/row_values.h"
#include "session/session.h"

#include <limits>

namespace kx::filings::pact
{

namespace
{

// As wide as the result of iowaQuantity, so a column without a quantity keeps its width.
const QString kIowaThirteenZeros = QStringLiteral("0000000000000");

// An element that is present but empty counts as not set and gives the fallback too.
QString iowaElement(const std::map<int, QString>& elements, int element, const QString& fallback)
{
    const auto it = elements.find(element);
    return it == elements.end() || it->second.isEmpty() ? fallback : it->second;
}

// Callers test a number with this before using it as an index into the state's tables. `highest`
// only goes into the message; the comparison is theirs.
Error iowaOutOfBounds(const QString& what, long long value, int highest)
{
    return Error(
        9, QStringLiteral("%1 %2 is outside the PACT tables (0 to %3).").arg(what).arg(value).arg(highest));
}

// The item's values of a sales or receipt line in the state's line variables.
struct IowaItemFacts {
    // All three serve as lookup keys: category and priceClass into the tobacco total tables,
    // otherType (from I_Field02) into otherTaxNames.
    int category = 0, priceClass = 0, otherType = 0;
    double pack = 0, unitOunces = 0, cigSticks = 0, cigPack = 0;
    QString description;
};

// Takes the current row of the sales or the receipts query, so both must select these eight
// columns under the same names.
template <typename Source> IowaItemFacts iowaItemFacts(const Source& row)
{
    IowaItemFacts f;
    f.category = rowValue::whole(row.value(QStringLiteral("Sales_Category")));
    f.priceClass = rowValue::whole(row.value(QStringLiteral("Price_Class")));
    f.otherType = rowValue::whole(row.value(QStringLiteral("I_Field02")));
    f.pack = rowValue::number(row.value(QStringLiteral("Pack")));
    f.unitOunces = rowValue::number(row.value(QStringLiteral("UnitOunces")));
    f.cigSticks = rowValue::number(row.value(QStringLiteral("Cig_Sticks")));
    f.cigPack = rowValue::number(row.value(QStringLiteral("Cig_Pack")));
    f.description = trimmedText(row.value(QStringLiteral("Description")));
    return f;
}

// The count of single units as sticks: units / pack x sticks per item, to the cent.
double iowaUnitSticks(double units, const IowaItemFacts& item, int itemNumber)
{
    // Pack is the divisor, so 0 is refused with the item's number. For example 5 units of an item
    // with Pack 10 and 200 sticks give 5 / 10 x 200 = 100 sticks.
    if (item.pack == 0)
        throw Error(11,
                    QStringLiteral("Item %1 is counted in units but has no Pack (Pack 0).").arg(itemNumber));
    return common::roundCents(units / item.pack * item.cigSticks);
}

// Cigarettes are split by pack size alone, 25 giving "B" and any other size "A". Other tobacco
// takes the first character of its type's name: "3 SNUFF" gives "3", while "PIPE" is not a known
// code and gives "6". The names come from loadOtherTaxNames, which createIowaFile does not call,
// so they have to be in the state before a run.
QString iowaCategoryCode(const IowaRunState& state, const IowaItemFacts& item)
{
    if (item.category == 1) return item.cigPack == 25 ? QStringLiteral("B") : QStringLiteral("A");
    if (item.otherType < 0 || item.otherType > 255)
        throw iowaOutOfBounds(QStringLiteral("Other-tobacco type"), item.otherType, 255);
    const QString name = state.otherTaxNames[static_cast<std::size_t>(item.otherType)];
    const QString code = name.isEmpty() ? QStringLiteral("6") : name.left(1);
    // The comparison is case-sensitive: a name starting with "c" ends up as "6", not "C".
    static const QStringList known{"A", "B", "C", "1", "2", "3", "4", "5"};
    return known.contains(code) ? code : QStringLiteral("6");
}

// The cigarette return takes category 1 and nothing else. The tobacco return never takes category
// 1, even when the 'Tobacco Total' list marks it, and needs a mark for the rest.
bool iowaReturnTakes(const IowaRunState& state, const IowaItemFacts& item)
{
    if (state.returnType == QLatin1String("CIG")) return item.category == 1;
    if (item.category == 1) return false;
    if (item.category < 0 || item.category > 12)
        throw iowaOutOfBounds(QStringLiteral("Sales category"), item.category, 12);
    if (item.priceClass < 0 || item.priceClass > 999)
        throw iowaOutOfBounds(QStringLiteral("Price class"), item.priceClass, 999);
    // One mark is enough: an item of marked price class 5 is taken although its category is not
    // marked, and the other way round.
    return state.tobaccoTotalPriceClasses[static_cast<std::size_t>(item.priceClass)] == 1 ||
           state.tobaccoTotalCategories[static_cast<std::size_t>(item.category)] == 1;
}

// Resets only what belongs to one item. The party and the purchase invoice stay, because they are
// read once per customer or PO and serve several lines. Without the reset a cigarette item would
// keep the ounces of the tobacco item before it, since ounces are set for other categories only.
void iowaClearItem(IowaRunState& state)
{
    state.tobaccoCategory.clear();
    state.itemDescription.clear();
    state.itemOunces = state.itemSticks = state.itemPrice = 0;
}

// Forms one detail line from the state and counts it, so it must be called exactly once per line
// written: the header reports this counter. `sale` decides the direction, which swaps the roles of
// distributor and party in the buyer and seller columns. Fields are told apart by position, so a
// column without a value is filled and not dropped.
QString iowaDetailLine(IowaRunState& state, bool sale)
{
    const IowaDistributor& d = state.dist;
    const IowaParty& p = state.party;
    RunNotes& cuts = state.warnings;
    // Raised before `where` is built, so a warning names the same number the line carries in its
    // second field.
    ++state.detailCount;
    const QString where = QStringLiteral("Detail line %1").arg(state.detailCount);
    const bool cigarettes = state.returnType == QLatin1String("CIG");
    // Cuts made through this helper leave a warning with the line and field. Columns that use
    // iowaTextCut directly are shortened without one.
    const auto text = [&](const QString& v, int n, const char* field) {
        return iowaText(v, n, cuts, where + QStringLiteral(", ") + QLatin1String(field));
    };
    // Buyer, then seller: the customer buys from the distributor, the distributor from the vendor.
    const QString buyerName = sale ? p.partyName : d.distName,
                  buyerAddress = sale ? p.partyAddress : d.distAddress;
    const QString buyerCity = sale ? p.partyCity : d.distCity, buyerState = sale ? p.partyState : d.distState;
    const QString buyerZip = sale ? p.partyZip : d.distZip, buyerFEIN = sale ? p.partyFEIN : d.distFEIN;
    const QString buyerLicense = sale ? p.partyLicense : d.distLicense;
    const QString sellerName = sale ? d.distName : p.partyName,
                  sellerAddress = sale ? d.distAddress : p.partyAddress;
    const QString sellerCity = sale ? d.distCity : p.partyCity,
                  sellerState = sale ? d.distState : p.partyState;
    const QString sellerZip = sale ? d.distZip : p.partyZip, sellerPhone = sale ? d.distPhone : p.partyPhone;
    // The fifth field is the state of the buyer: the customer's on a sale, the distributor's on a
    // purchase. Price is given for sales only. The seller's phone is split by position, so
    // "1234567890" becomes "123" and "4567890".
    return QStringList{state.confirmationNBR,
                       common::zeroPadLeft(state.detailCount, 5),
                       cigarettes ? QStringLiteral("PA1") : QStringLiteral("PA2"),
                       sale ? QStringLiteral("S") : QStringLiteral("P"),
                       sale ? p.partyState : d.distState,
                       iowaDate(state.invoiceDate),
                       text(state.invoiceNumber, 25, "invoice number"),
                       state.tobaccoCategory,
                       cigarettes ? kIowaThirteenZeros : iowaQuantity(state.itemOunces, 3),
                       iowaQuantity(state.itemSticks, 2),
                       text(state.itemDescription, 60, "description"),
                       QString(20, QLatin1Char(' ')),
                       sale ? iowaPrice(state.itemPrice) : QStringLiteral("0000000000.00"),
                       kIowaThirteenZeros,
                       text(buyerName, 60, "buyer's name"),
                       text(buyerAddress, 35, "buyer's address"),
                       iowaTextCut(buyerCity, 20),
                       text(buyerState, 2, "buyer's state"),
                       iowaTextCut(buyerZip, 9),
                       iowaTextCut(buyerFEIN, 9),
                       iowaTextCut(buyerLicense, 20),
                       text(sellerName, 60, "seller's name"),
                       text(sellerAddress, 35, "seller's address"),
                       iowaTextCut(sellerCity, 20),
                       sellerState,
                       iowaTextCut(sellerZip, 9),
                       sellerPhone.left(3),
                       sellerPhone.right(7)}
        .join(QLatin1Char('\t'));
}

} // namespace

// Elements 1 to 5 fall back on the distributor's settings. The later ones have no setting behind
// them and fall back on empty text, on a row of X for the e-mail or on nine blanks for the FEIN.
IowaDistributor loadDistrib(db::Database& main, const Settings& settings, bool cigaretteReturn)
{
    const std::map<int, QString> e = familyElements(main, kIowaFamily);
    IowaDistributor d;
    d.distName = iowaElement(e, 1, settings.distributorName);
    d.distAddress = iowaElement(e, 2, settings.distributorAddress);
    d.distCity = iowaElement(e, 3, settings.distributorCity);
    d.distState = iowaElement(e, 4, settings.distributorState);
    d.distZip = iowaElement(e, 5, settings.distributorZip);
    d.distContact = iowaElement(e, 6, {});
    d.distPhone = common::digitsOnly(iowaElement(e, 7, {}));
    d.distEmail = iowaElement(e, 8, QStringLiteral("XXXXXXXXXX"));
    d.distCigLicense = iowaElement(e, 9, {});
    d.distTobLicense = iowaElement(e, 10, {});
    d.distFEIN = iowaElement(e, 11, QString(9, QLatin1Char(' ')));
    d.transmissionType = iowaElement(e, 12, {});
    // Two licences are kept, and the return being made decides which one goes into the lines, the
    // header and the confirmation number.
    d.distLicense = cigaretteReturn ? d.distCigLicense : d.distTobLicense;
    // Always five characters: "AB1234567" gives "34567", and "123" is filled up with two blanks.
    d.licenseSuffix = common::padRight(d.distLicense.right(5), 5);
    return d;
}

void loadOtherTaxNames(db::Database& main, IowaRunState& state)
{
    // Emptied first, so that a type no longer in the table does not keep the name of an earlier
    // load.
    state.otherTaxNames.fill(QString());
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT OT_Number, OT_Description FROM OtherTaxes ORDER BY OT_Number"))) {
        const int n = rowValue::whole(r, QStringLiteral("OT_Number"));
        // The number becomes the index below. One outside the table stops the load, with the names
        // read so far already in place.
        if (n < 0 || n > 255) throw iowaOutOfBounds(QStringLiteral("Other-tobacco type"), n, 255);
        state.otherTaxNames[static_cast<std::size_t>(n)] =
            rowValue::text(r, QStringLiteral("OT_Description"));
    }
}

// Entries 1 to 12 are months and 13 to 16 quarters; any other entry gives nullopt. The dates are
// texts in the form "MM/dd/" plus the year as given.
std::optional<std::pair<QString, QString>> iowaPeriodDates(int entry, const QString& year)
{
    if (entry >= 1 && entry <= 12) {
        const QString month = common::zeroPadLeft(entry, 2);
        QString last = QStringLiteral("/28/");
        // The longest day that makes a valid date wins. Entry 2 with "2024" fails on 31 and 30 and
        // stops at "02/29/2024"; with "2023" all three fail and "/28/" stays.
        for (const char* day : {"/31/", "/30/", "/29/"})
            if (value::toDate(month + QLatin1String(day) + year)) {
                last = QLatin1String(day);
                break;
            }
        return std::pair{month + QStringLiteral("/01/") + year, month + last + year};
    }
    static const char* const quarters[4][2] = {
        {"01/01/", "03/31/"}, {"04/01/", "06/30/"}, {"07/01/", "09/30/"}, {"10/01/", "12/31/"}};
    // Entry 13 is row 0 of the table, so entry 14 with "2024" gives "04/01/2024" and "06/30/2024".
    if (entry >= 13 && entry <= 16)
        return std::pair{QLatin1String(quarters[entry - 13][0]) + year,
                         QLatin1String(quarters[entry - 13][1]) + year};
    return std::nullopt;
}

std::optional<std::pair<QString, QString>> iowaYearDates(Interaction& ui, const QString& start,
                                                         const QString& end, const QString& year)
{
    // The first six characters are month and day with their slashes: "04/01/2023" and the year
    // "2024" give "04/01/2024". A start that is no date with the new year brings the message and
    // nullopt.
    const QString from = start.left(6) + year;
    if (!value::toDate(from)) {
        ui.message(QStringLiteral("Invalid Year"), QStringLiteral("Invalid Entry"));
        return std::nullopt;
    }
    return std::pair{from, end.left(6) + year};
}

// In January the year just ended is offered: 15 January 2024 gives 2023, 1 February 2024 gives
// 2024.
int iowaDefaultYear(const QDate& today)
{
    return today.month() == 1 ? today.year() - 1 : today.year();
}

QString iowaDefaultPrefix(const QString& distributorName)
{
    // Without a blank the whole name is used. A first word of 15 letters is cut to 12, and a name
    // that starts with a blank gives an empty prefix.
    const qsizetype blank = distributorName.indexOf(QLatin1Char(' '));
    return (blank < 0 ? distributorName : distributorName.left(blank)).left(12);
}

common::CodeList iowaTaxCodeEntries(db::Database& main)
{
    // Code -1 marks the entry that stands for no particular code; the rows that follow are shown
    // with at least two digits, so code 5 starts with "05: ".
    common::CodeList list{{QStringLiteral("All Tax Codes"), -1}};
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates ORDER BY TaxCode"))) {
        const int code = rowValue::whole(r, QStringLiteral("TaxCode"));
        list.push_back({common::zeroPadLeft(code, 2) + QStringLiteral(": ") +
                            rowValue::text(r, QStringLiteral("TaxDescription")),
                        code});
    }
    return list;
}

// Reads the list that follows the first three characters of the code and marks the price classes
// and categories it names. Each entry ends with a full stop, and its length tells the two kinds
// apart: three characters are a price class, any other length a category. After the first three
// characters, "005.<note>7." marks price class 5 and then category 7. Text after the last full
// stop is not used.
void readTobaccoTotals(const QString& code, IowaRunState& state)
{
    if (code.size() < 3)
        throw Error(
            5, QStringLiteral("The special-reporting code \"%1\" holds no 'Tobacco Total' list.").arg(code));
    QString token;
    bool skipping = false;
    for (const QChar c : code.mid(3)) {
        // The brackets are tested before the full stop, so a full stop inside "<...>" does not end
        // an entry. Digits gathered before a "<" are kept and continue after the ">".
        if (c == QLatin1Char('<')) {
            skipping = true;
        } else if (c == QLatin1Char('>')) {
            skipping = false;
        } else if (skipping) {
            continue;
        } else if (c == QLatin1Char('.')) {
            bool ok = false;
            const int value = token.trimmed().toInt(&ok);
            // An empty entry, as between two full stops in a row, is not a number either and is
            // refused here.
            if (!ok)
                throw Error(
                    13, QStringLiteral("The 'Tobacco Total' list \"%1\" holds \"%2\", which is not a number.")
                            .arg(code, token));
            // The length is that of the untrimmed entry, so blanks count: "005" is price class 5,
            // "05" is category 5.
            if (token.size() == 3) {
                if (value < 0 || value > 999)
                    throw iowaOutOfBounds(QStringLiteral("Price class"), value, 999);
                state.tobaccoTotalPriceClasses[static_cast<std::size_t>(value)] = 1;
            } else {
                if (value < 0 || value > 12)
                    throw iowaOutOfBounds(QStringLiteral("Sales category"), value, 12);
                state.tobaccoTotalCategories[static_cast<std::size_t>(value)] = 1;
            }
            // Done for both kinds; otherwise the next entry would be appended to this one.
            token.clear();
        } else {
            token += c;
        }
    }
}

// Gives exactly `width` characters. With width 5, "AB" gets three blanks, and "ABCDEFG" becomes
// "ABCDE" with a warning that quotes the full text and the place in `where`.
QString iowaText(const QString& value, int width, RunNotes& cuts, const QString& where)
{
    const QString t = common::padRight(value, width);
    if (t.size() <= width) return t;
    cuts.add(where + QStringLiteral(": \"") + t + QStringLiteral("\" cut to %1 characters").arg(width));
    return t.left(width);
}

// The same width rule as iowaText, for columns where a cut is not reported.
QString iowaTextCut(const QString& value, int width)
{
    return common::padRight(value, width).left(width);
}

// Writes a quantity 13 characters wide with only the decimals it needs: 12.5 becomes
// "00000000012.5". `decimals` sets the rounding, 2 for cents and any other value for mills, and
// not the number of digits shown.
QString iowaQuantity(double value, int decimals)
{
    const double rounded = decimals == 2 ? common::roundCents(value) : common::roundMills(value);
    QString t = value::numberText(std::abs(rounded));
    // Drops the zero before the point; filling from the left then puts zeros back, so 0.5 still
    // reads "00000000000.5".
    if (t.startsWith(QLatin1String("0."))) t.remove(0, 1);
    if (t.size() < 13) t.prepend(QString(13 - t.size(), QLatin1Char('0')));
    // The sign takes the place of the first character, which keeps the width: -12.5 becomes
    // "-0000000012.5".
    return rounded < 0 ? QLatin1Char('-') + t.right(12) : t;
}

// Unlike iowaQuantity it always shows two decimals: 12.5 becomes "0000000012.50", the same shape
// as the zero price on purchase lines.
QString iowaPrice(double value)
{
    const double rounded = common::roundCents(value);
    QString t = QString::number(std::abs(rounded), 'f', 2);
    if (t.size() < 13) t.prepend(QString(13 - t.size(), QLatin1Char('0')));
    return rounded < 0 ? QLatin1Char('-') + t : t;
}

QString iowaDate(const QDate& date)
{
    // An invalid date gives an empty field; 5 March 2024 gives "20240305".
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

void getCust(db::Database& main, IowaRunState& state, int customerNumber)
{
    // Starts from a fresh party, so nothing of the previous customer can reach this one's lines
    // when the row is missing or a field is empty.
    state.party = IowaParty{};
    const auto read = state.customersRead.find(customerNumber);
    // The rows read ahead for the period are tried first; a customer not among them is looked up
    // singly.
    const auto r = read != state.customersRead.end()
                       ? std::optional<db::Row>(read->second)
                       : main.first(QStringLiteral("SELECT * FROM Customer WHERE C_Number = :n"),
                                    {{QStringLiteral(":n"), customerNumber}});
    // A missing customer is a warning and not an error: the run goes on, and the lines that follow
    // use the default party.
    if (!r) {
        state.warnings.add(QStringLiteral("Warning: Customer not found. Customer= ") +
                           QString::number(customerNumber));
        return;
    }
    IowaParty& p = state.party;
    p.partyName = trimmedText(r->value(QStringLiteral("C_Name")));
    p.partyAddress = trimmedText(r->value(QStringLiteral("C_Address")));
    p.partyCity = trimmedText(r->value(QStringLiteral("C_City")));
    p.partyState = common::padRight(trimmedText(r->value(QStringLiteral("C_State"))), 2);
    p.partyZip = trimmedText(r->value(QStringLiteral("C_Zip")));
    p.partyFEIN = trimmedText(r->value(QStringLiteral("C_FEIN")));
    // The other licence number stands in when the FEIN is blank, so the buyer's FEIN column can
    // hold either.
    if (p.partyFEIN.isEmpty()) p.partyFEIN = trimmedText(r->value(QStringLiteral("C_OtherLicenseNumber")));
    p.custClassOfTrade = trimmedText(r->value(QStringLiteral("C_ClassOfTrade")));
    p.partyLicense = trimmedText(r->value(QStringLiteral("C_SalesTaxNumber")));
    p.custSalesTaxCode = rowValue::whole(*r, QStringLiteral("C_SalesTaxCode"));
}

// Sets the invoice and the seller for the purchase lines of one PO. A PO number can have several
// headers, so the one posted on the day of receipt is wanted.
void getPO(db::Database& main, IowaRunState& state, int poNumber, const QDate& dateReceived)
{
    // These values stay when no header matches: the lines then show "NOT FOUND" and the day of
    // receipt as invoice date.
    state.invoiceNumber = QStringLiteral("NOT FOUND");
    state.invoiceDate = dateReceived;
    int vendor = 0;
    std::optional<db::Row> r;
    if (const auto read = state.poHeadersRead.find(poNumber); read != state.poHeadersRead.end()) {
        // The validity test is needed because two invalid dates compare equal, and a receipt
        // without a date would match a header without one. When the PO was read ahead but no
        // header has the day, no further query is made.
        for (const db::Row& h : read->second)
            if (dateReceived.isValid() &&
                storedDate(h.value(QStringLiteral("Posting_Date"))) == dateReceived) {
                r = h;
                break;
            }
    } else {
        // The range runs from the day up to, but not including, the next one, so a posting date
        // stored with a time of day still matches.
        r = main.first(QStringLiteral("SELECT Primary_Vendor, Invoice_Number, Invoice_Date "
                                      "FROM PO_Header_Updated WHERE PO_Number = :po "
                                      "AND Posting_Date >= :day AND Posting_Date < :next"),
                       {{QStringLiteral(":po"), poNumber},
                        {QStringLiteral(":day"), dateReceived.toString(Qt::ISODate)},
                        {QStringLiteral(":next"), dateReceived.addDays(1).toString(Qt::ISODate)}});
    }
    if (r) {
        vendor = rowValue::whole(*r, QStringLiteral("Primary_Vendor"));
        state.invoiceNumber = trimmedText(r->value(QStringLiteral("Invoice_Number")));
        state.invoiceDate = storedDate(r->value(QStringLiteral("Invoice_Date")));
    } else {
        state.warnings.add(QStringLiteral("Warning: PO Header not found. PO= %1 Posted: %2")
                               .arg(poNumber)
                               .arg(slashDate(dateReceived)));
    }
    // Called even when no header was found, with vendor 0, so that the seller of the previous PO
    // is replaced.
    GetVendor(main, state, vendor);
}

// Fills the party as seller. The fields are reset one by one and not as a whole: FEIN, licence and
// tax code keep what getCust left, which does no harm because purchase lines take those columns
// from the distributor.
void GetVendor(db::Database& main, IowaRunState& state, int vendorNumber)
{
    IowaParty& p = state.party;
    p.partyName = QStringLiteral("N/A");
    p.partyState = QStringLiteral("  ");
    p.partyAddress.clear();
    p.partyCity.clear();
    p.partyZip.clear();
    p.partyPhone.clear();
    std::optional<db::Row> r;
    // Once the vendors have been read ahead, that map is the full answer and a number missing from
    // it counts as not found. Only without the map is the table asked.
    if (state.vendorsRead) {
        if (const auto read = state.vendorsRead->find(vendorNumber); read != state.vendorsRead->end())
            r = read->second;
    } else {
        r = main.first(QStringLiteral("SELECT * FROM Vendor WHERE Primary_Vendor = :n"),
                       {{QStringLiteral(":n"), vendorNumber}});
    }
    if (r) {
        p.partyName = trimmedText(r->value(QStringLiteral("V_Description")));
        p.partyAddress = trimmedText(r->value(QStringLiteral("V_Addr1")));
        p.partyCity = trimmedText(r->value(QStringLiteral("V_City")));
        p.partyState = common::padRight(trimmedText(r->value(QStringLiteral("V_State"))), 2);
        p.partyZip = trimmedText(r->value(QStringLiteral("V_Zip")));
        p.partyPhone = trimmedText(r->value(QStringLiteral("V_Phone")));
    } else {
        state.warnings.add(QStringLiteral("Warning: Vendor not found. Vendor= ") +
                           QString::number(vendorNumber));
    }
    // Runs for a missing vendor too. Ten characters are needed because the detail line takes the
    // first three and the last seven as separate fields.
    p.partyPhone = common::padRight(common::digitsOnly(p.partyPhone), 10);
}

// Joins up to nine characters of the licence, the two-digit year of the period's end, the day
// number and the occurrence. It needs state.dist and state.endDate, and has to run before the
// first detail line, since each line and the header start with this number.
void createConfirmationNBR(IowaRunState& state, const QString& occurrence, const QDate& today)
{
    const int year = state.endDate.year();
    // Counted from 1 January of the year the period ends in, not of today's year. With a period
    // ending in 2024, 1 February 2024 gives 32, written "032"; with one ending in 2023, 15 January
    // 2024 gives 380.
    const qint64 day = QDate(year, 1, 1).daysTo(today) + 1;
    state.confirmationNBR =
        state.dist.distLicense.left(9) + QString::number(year % 100).rightJustified(2, QLatin1Char('0')) +
        common::zeroPadLeft(QVariant::fromValue(day), 3) + common::zeroPadLeft(occurrence, 2);
    state.reportPeriod = state.endDate.toString(QStringLiteral("yyyyMM"));
}

void addDetailSales(IowaRunState& state)
{
    // The state must hold the customer as party, and the detail file must be open.
    state.detailFile->add(iowaDetailLine(state, true));
}

void addDetailPurchases(IowaRunState& state)
{
    // The state must hold the vendor as party, so getPO has to have run for the receipt's PO.
    state.detailFile->add(iowaDetailLine(state, false));
}

// Call it after the last detail line: the count is taken from the state as it stands, so 42 lines
// give "00000042". Licence, FEIN, name, address, contact and e-mail add a warning when they are
// cut.
void createHeaderFile(IowaRunState& state, bool original, const QString& revision)
{
    state.filingType = original ? QStringLiteral("O") : QStringLiteral("A");
    const IowaDistributor& d = state.dist;
    RunNotes& cuts = state.warnings;
    const auto text = [&](const QString& v, int n, const char* field) {
        return iowaText(v, n, cuts, QStringLiteral("Header, ") + QLatin1String(field));
    };
    // Assigned and not appended, so the header file holds one line however often this runs.
    state.headerLines = {QStringList{state.confirmationNBR,
                                     common::zeroPadLeft(state.detailCount, 8),
                                     state.reportPeriod,
                                     state.filingType,
                                     d.transmissionType,
                                     QStringLiteral("PAH"),
                                     d.licenseSuffix,
                                     text(d.distLicense, 20, "licence"),
                                     text(d.distFEIN, 9, "FEIN"),
                                     revision,
                                     text(d.distName, 60, "name"),
                                     text(d.distAddress, 35, "address"),
                                     iowaTextCut(d.distCity, 20),
                                     d.distState,
                                     iowaTextCut(d.distZip, 9),
                                     common::padRight(QStringLiteral("USA"), 20),
                                     text(d.distContact, 60, "contact"),
                                     d.distPhone.left(3),
                                     d.distPhone.right(7),
                                     QString(5, QLatin1Char(' ')),
                                     text(d.distEmail, 60, "e-mail")}
                             .join(QLatin1Char('\t'))};
}

// Runs the whole job in a fixed order: checks and question, file names, sales, receipts, header,
// writing. Each early return leaves the outcome without RunEnd::Written, and badBox tells the
// caller which date was refused, 1 for the start and 2 for the end.
IowaOutcome createIowaFile(Session& session, IowaRunState& state, const IowaRequest& request,
                           const StatusText& status)
{
    Interaction& ui = session.interaction();
    const Settings& settings = session.settings;
    IowaOutcome outcome;
    const auto start = value::toDate(request.startText);
    if (!start) {
        ui.message(QStringLiteral("Invalid Starting Date."), QStringLiteral("Invalid Entry"));
        outcome.badBox = 1;
        return outcome;
    }
    const auto end = value::toDate(request.endText);
    if (!end) {
        ui.message(QStringLiteral("Invalid Ending Date."), QStringLiteral("Invalid Entry"));
        outcome.badBox = 2;
        return outcome;
    }
    if (request.returnEntry != 1 && request.returnEntry != 2) {
        ui.message(QStringLiteral("Please select a return."), QStringLiteral("Invalid Selection"));
        return outcome;
    }
    if (settings.specialReportingCode.isEmpty()) {
        ui.message(QStringLiteral("No 'Tobacco Total' options have been set."),
                   QStringLiteral("Invalid Entry"));
        return outcome;
    }
    // Read before the question, so a list that cannot be read stops the run before the user is
    // asked and before a file is opened.
    readTobaccoTotals(settings.specialReportingCode, state);
    if (ui.message(QStringLiteral("OK to Create PACT File ?") + kPactCrLf + kPactCrLf +
                       QStringLiteral("Date Range: ") + request.startText + QStringLiteral(" thru ") +
                       request.endText,
                   QStringLiteral("PACT FILE"), Buttons::YesNo) != Answer::Yes)
        return outcome;
    state.presetTaxCodes = taxCodesOfList(settings.specialReportId);
    // Twelve preset codes are the limit; index 12 is the thirteenth, which the message names.
    if (state.presetTaxCodes.size() > 12)
        throw Error(9, QStringLiteral("The preset tax codes \"%1\" name more than 12 codes; the 13th is %2.")
                           .arg(settings.specialReportId)
                           .arg(state.presetTaxCodes[12]));

    // A path in the settings takes precedence over the folder of the request.
    QString folder =
        (settings.specialReportPath.isEmpty() ? request.folder : settings.specialReportPath).trimmed();
    folder = files::withSlash(folder);
    const bool cigarettes = request.returnEntry == 1;
    state.returnType = cigarettes ? QStringLiteral("CIG") : QStringLiteral("TOB");
    const QString prefix = request.prefix.trimmed();
    // With prefix "ABC" and the cigarette return the name is "ABC_", the date stem, "CIG" and then
    // "D.tab" or "H.tab". An empty prefix leaves out the underscore too.
    const QString stem = folder + (prefix.isEmpty() ? QString() : prefix + QLatin1Char('_')) +
                         dateStem(*end) + state.returnType;
    outcome.detailFileName = stem + QStringLiteral("D.tab");
    outcome.headerFileName = stem + QStringLiteral("H.tab");
    state.endDate = *end;
    const Period period{*start, *end};

    db::Database& main = session.mainDb();
    // The quarter's lines are read in the table's own order and sorted whole by the engine, which
    // costs the same per line however long the quarter. Left to itself SQLite walks the customer
    // index to spare the sort and fetches every line's page out of turn: once a customer's lines
    // span more pages than its cache holds, nearly every line reads a page again, and the cost per
    // line grows with the quarter. A range of the key that takes every line has it read the table in
    // its own order, and the customer sorted as a sum leaves the index nothing to spare. Lines alike
    // in every sorted field keep the order they were posted in.
    db::Statement sales(
        main,
        QStringLiteral(
            "SELECT t.C_Number, i.Sales_Category, i.Price_Class, i.Description, i.Pack, i.UnitOunces, "
            "i.I_Field02, "
            "i.Cig_Pack, i.Cig_Sticks, t.Item_Number, t.Quantity_Shipped, t.Invoice_Number, t.Invoice_Date, "
            "t.Price, t.Delivery_Code "
            "FROM Item_Tracking t INNER JOIN Inventory i ON i.Item_Number = t.Item_Number "
            "WHERE t.Tracking_ID > :below AND t.Invoice_Date >= :from AND t.Invoice_Date < :until "
            "ORDER BY t.C_Number + 0, t.Invoice_Date, i.Sales_Category, t.Item_Number, t.Invoice_Number, "
            "t.Tracking_ID"));
    sales.bind(periodParams(period));
    // below every line: the key is a Long
    sales.bind(QStringLiteral(":below"), static_cast<qlonglong>(std::numeric_limits<qint32>::min()));
    sales.exec();
    // The first row is fetched before the detail file is opened, so a period without sales ends
    // here with no file begun, whether or not it has receipts. The loop below is a do-while
    // because this row is already current.
    if (!sales.next()) {
        tellNoData(ui);
        return outcome;
    }

    state.dist = loadDistrib(main, settings, cigarettes);
    state.detailFile.reset(); // what a failed run left goes first: the new one takes the same name
    state.detailFile = std::make_shared<LineSpool>(outcome.detailFileName);
    state.headerLines.clear();
    state.warnings = RunNotes{};
    state.detailCount = 0;
    // Needs the distributor and the end date, both set above.
    createConfirmationNBR(state, request.occurrence, request.today);

    state.customersRead = customersOfPeriod(main, QStringLiteral("Item_Tracking"), period.start, period.end);
    // Empty at first, so the first line reads its customer whatever the number is, 0 included.
    std::optional<int> previousCustomer;
    do {
        const int customer = rowValue::whole(sales.value(QStringLiteral("C_Number")));
        if (status) status(QStringLiteral("Processing customer: ") + QString::number(customer));
        // The query is ordered by customer, so each is read once and the party stays for all of
        // that customer's lines.
        if (customer != previousCustomer) getCust(main, state, customer);
        previousCustomer = customer;
        bool taxPasses = true;
        const int taxCode = state.party.custSalesTaxCode;
        // Preset codes take precedence: when there are any, the tax code chosen in the request is
        // not looked at. With neither, every customer passes.
        if (!state.presetTaxCodes.empty())
            taxPasses = std::find(state.presetTaxCodes.begin(), state.presetTaxCodes.end(), taxCode) !=
                        state.presetTaxCodes.end();
        else if (request.taxCode)
            taxPasses = taxCode == *request.taxCode;

        iowaClearItem(state);
        const IowaItemFacts item = iowaItemFacts(sales);
        const int itemNumber = rowValue::whole(sales.value(QStringLiteral("Item_Number")));
        const double quantity = rowValue::number(sales.value(QStringLiteral("Quantity_Shipped")));
        const bool units = unitLine(rowValue::text(sales.value(QStringLiteral("Delivery_Code"))));
        state.itemDescription = item.description;
        state.invoiceNumber = QString::number(rowValue::whole(sales.value(QStringLiteral("Invoice_Number"))));
        state.invoiceDate = storedDate(sales.value(QStringLiteral("Invoice_Date")));
        // Whole items are multiplied directly, so 3 items of 200 sticks give 600; single units go
        // through the pack.
        state.itemSticks = units ? iowaUnitSticks(quantity, item, itemNumber) : item.cigSticks * quantity;
        if (item.category != 1)
            state.itemOunces =
                lineOunces(quantity, units ? QStringLiteral("U") : QString(), item.pack, item.unitOunces);
        // Only customers of trade class "001" have their price reported; the others get a zero
        // price.
        state.itemPrice = state.party.custClassOfTrade == QLatin1String("001")
                              ? rowValue::number(sales.value(QStringLiteral("Price")))
                              : 0;
        state.tobaccoCategory = iowaCategoryCode(state, item);
        // The line's values are worked out before this test, but only a line that passes both the
        // tax code and the return is counted and written.
        if (taxPasses && iowaReturnTakes(state, item)) addDetailSales(state);
    } while (sales.next());

    db::Statement receipts(
        main,
        QStringLiteral(
            "SELECT r.PO_Number, r.Date_Received, i.Sales_Category, i.Price_Class, i.Description, i.Pack, "
            "i.UnitOunces, i.I_Field02, i.Cig_Pack, i.Cig_Sticks, r.Item_Number, r.Units_Received, "
            "r.BrokenUnitsRecd "
            "FROM Receiving_Updated r INNER JOIN Inventory i ON i.Item_Number = r.Item_Number "
            "WHERE r.Receiving_Code = 'P' AND r.Date_Received >= :from AND r.Date_Received < :until "
            "ORDER BY r.PO_Number, r.Date_Received, i.Sales_Category, r.Item_Number"));
    receipts.bind(periodParams(period));
    receipts.exec();
    state.poHeadersRead.clear();
    // Reads the headers of every PO with a receipt in the period in one query. They are kept as a
    // list per number, from which getPO picks by posting date.
    for (const db::Row& r : main.rows(QStringLiteral("SELECT PO_Number, Posting_Date, Primary_Vendor, "
                                                     "Invoice_Number, Invoice_Date FROM PO_Header_Updated "
                                                     "WHERE PO_Number IN (SELECT r.PO_Number FROM "
                                                     "Receiving_Updated r WHERE r.Receiving_Code = 'P' AND "
                                                     "r.Date_Received >= :from AND r.Date_Received < "
                                                     ":until)"),
                                      periodParams(period)))
        state.poHeadersRead[rowValue::whole(r, QStringLiteral("PO_Number"))].push_back(r);
    // Makes the map exist even if the table has no rows; from here on GetVendor relies on it and
    // sends no queries.
    state.vendorsRead.emplace();
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT * FROM Vendor WHERE Primary_Vendor IS NOT NULL")))
        state.vendorsRead->emplace(rowValue::whole(r, QStringLiteral("Primary_Vendor")), r);
    std::optional<int> previousPo;
    while (receipts.next()) {
        const int po = rowValue::whole(receipts.value(QStringLiteral("PO_Number")));
        if (status) status(QStringLiteral("Processing PO: ") + QString::number(po));
        if (po != previousPo)
            getPO(main, state, po, storedDate(receipts.value(QStringLiteral("Date_Received"))));
        previousPo = po;
        iowaClearItem(state);
        const IowaItemFacts item = iowaItemFacts(receipts);
        const int itemNumber = rowValue::whole(receipts.value(QStringLiteral("Item_Number")));
        // A receipt counts either in single units or in whole items: when broken units are not 0,
        // the whole items received are left out of both figures.
        const double broken = rowValue::number(receipts.value(QStringLiteral("BrokenUnitsRecd")));
        const double received = rowValue::number(receipts.value(QStringLiteral("Units_Received")));
        state.itemDescription = item.description;
        state.itemSticks = broken != 0 ? iowaUnitSticks(broken, item, itemNumber) : received * item.cigSticks;
        // With 1.5 ounces per unit and Pack 10, 5 broken units give 7.5 ounces and 2 whole items
        // give 2 x 10 x 1.5 = 30.
        if (item.category != 1)
            state.itemOunces =
                broken != 0 ? broken * item.unitOunces : received * item.pack * item.unitOunces;
        state.tobaccoCategory = iowaCategoryCode(state, item);
        // Purchases are not filtered by tax code, which belongs to customers; only the return
        // decides.
        if (iowaReturnTakes(state, item)) addDetailPurchases(state);
    }

    createHeaderFile(state, request.original, request.revision);
    // Header and detail go out in one call, after both are finished.
    writeFilesTogether({{outcome.headerFileName, state.headerLines}}, {state.detailFile.get()});
    // Lets go of the state's hold on the detail file once it is written, so the next run starts
    // without one.
    state.detailFile.reset();
    // Set only after the write, so an error thrown on the way never leaves an outcome marked as
    // written.
    outcome.end = RunEnd::Written;
    ui.message(QStringLiteral("Process Complete.") + kPactCrLf + kPactCrLf +
                   QStringLiteral("Files Created: ") + kPactCrLf + kPactCrLf + outcome.headerFileName +
                   kPactCrLf + outcome.detailFileName,
               programTitle());
    return outcome;
}

} // namespace kx::filings::pact
