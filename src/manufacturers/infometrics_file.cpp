/*
 * Turns the filled work tables into one fixed-width INFOMETRICS text file and the counts that go
 * with it. writeInfometrics reads the distributor's identity and the item lookups, then builds the
 * records in the order DH, PD, IT, CD, SD, ST, CT. Each record grows field by field in an
 * InfometricsRecord, which pads, cuts or refuses a value by its format code, and the finished line
 * must have its type's length before it joins the list. The totals gathered on the way fill the
 * closing CT record, so that one has to come last. The file is written in a single step after all
 * records are built, so a refused value stops the run before any output.
 */
#include "manufacturers/infometrics_file.h"

#include "common/money.h"
#include "common/text.h"
#include "manufacturers/manufacturer_fields.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/files.h"
#include "db/row_values.h"

#include <QHash>
#include <QStringList>
#include <cmath>

namespace kx::manufacturers
{

namespace
{

// Null and blank text both come out empty, so callers test a missing value with isEmpty() alone.
QString infoTrimmed(const QVariant& v)
{
    return v.isNull() ? QString() : common::trimBlanks(value::toText(v));
}

// A number read as whole, rounded half away from zero.
qint64 infoWhole(const QVariant& v)
{
    return std::llround(rowValue::number(v));
}

// An invalid date gives empty text, which the field code "N" then fills with zeros: eight columns
// become "00000000" and the record keeps its length.
QString infoYmd(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// The line lengths of the record types.
int infoLineLength(const QString& type)
{
    // A length takes in the two type letters and the closing "X". For IT: 2 + 14 for the SKU +
    // five amounts of 10 + 4 blanks + 1 = 71. A field added, dropped or resized in
    // writeInfometrics or infoProductRecord needs its figure changed here too, or the run stops at
    // that record.
    static const QHash<QString, int> lengths{{QStringLiteral("DH"), 287}, {QStringLiteral("PD"), 233},
                                             {QStringLiteral("IT"), 71},  {QStringLiteral("CD"), 285},
                                             {QStringLiteral("SD"), 262}, {QStringLiteral("ST"), 59},
                                             {QStringLiteral("CT"), 99}};
    // An unlisted type yields 0, which no record's length matches, so a new type is refused until
    // it is entered above.
    return lengths.value(type);
}

// The distributor's identity: the `Distributor_Other` rows of family 3, each by the first two characters
// of its description; the last row of a code wins.
struct InfometricsDistributor {
    // A field whose code has no row stays empty and is written as blanks.
    QString id, name, addr1, addr2, city, state, contact, phone, email, fax;
    // Kept as stored, since the "Z" format of the DH record does the trimming and zero filling
    // itself.
    QVariant zip;
};

InfometricsDistributor infometricsDistributor(db::Database& main)
{
    // The rows come in the order of their whole description, so of two that begin with "01" the
    // one sorting later overwrites the name.
    InfometricsDistributor d;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT Description, Value FROM Distributor_Other "
                                                     "WHERE ID = 3 ORDER BY Description"))) {
        const QString code = value::toText(r.value(QStringLiteral("Description"))).left(2);
        const QVariant v = r.value(QStringLiteral("Value"));
        const auto pad = [&](int width) { return common::padRight(v, width); };
        if (code == QLatin1String("01"))
            d.name = pad(35);
        else if (code == QLatin1String("02")) {
            // The family has one address row; the second address line is set to blanks.
            d.addr1 = pad(30);
            d.addr2 = QString(30, QLatin1Char(' '));
        } else if (code == QLatin1String("03"))
            d.city = pad(25);
        else if (code == QLatin1String("04"))
            d.state = pad(2);
        else if (code == QLatin1String("05"))
            d.zip = v;
        else if (code == QLatin1String("06"))
            d.contact = pad(25);
        else if (code == QLatin1String("07"))
            d.phone = pad(18);
        else if (code == QLatin1String("08"))
            d.email = pad(45);
        else if (code == QLatin1String("09"))
            d.fax = pad(18);
        else if (code == QLatin1String("10"))
            d.id = pad(10);
    }
    return d;
}

// What a product record looks up of its item: the MSA description, the primary vendor's name and the
// promotion (the first row of the item by its text).
struct InfometricsLookups {
    // All three maps are keyed by item number and read once before the PD loop, which spares a
    // query for each item.
    QHash<qint64, QString> msaDescription;
    QHash<qint64, QString> maker;
    // First the promotion's text, second its MSA code.
    QHash<qint64, std::pair<QString, QString>> promotion;
};

InfometricsLookups infometricsLookups(db::Database& main)
{
    // The left join keeps items without a matching vendor, because their MSA description is still
    // needed.
    InfometricsLookups l;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT i.Item_Number, i.MSA_Description, v.V_Description FROM Inventory i "
                                  "LEFT JOIN Vendor v ON v.Primary_Vendor = i.Primary_Vendor"))) {
        const qint64 item = rowValue::whole(r, QStringLiteral("Item_Number"));
        l.msaDescription.insert(item, infoTrimmed(r.value(QStringLiteral("MSA_Description"))));
        // An item without a vendor name gets no entry; the later lookup then returns empty text
        // and the P_Mfg columns are blank.
        if (!r.isNull(QStringLiteral("V_Description")))
            l.maker.insert(item, infoTrimmed(r.value(QStringLiteral("V_Description"))));
    }
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT Item_Number, Promotion, MSA_Promotion_Code "
                                  "FROM Inventory_Promotion ORDER BY Item_Number, Promotion"))) {
        const qint64 item = rowValue::whole(r, QStringLiteral("Item_Number"));
        // The query sorts by promotion within the item, so skipping the later rows keeps the first
        // by text. Without the check, insert would replace it and leave the last.
        if (l.promotion.contains(item)) continue;
        l.promotion.insert(item, {infoTrimmed(r.value(QStringLiteral("Promotion"))),
                                  infoTrimmed(r.value(QStringLiteral("MSA_Promotion_Code")))});
    }
    return l;
}

// A UPC under the mask of twelve zeros in its 14 columns: a number with its leading zeros, any other text
// as it stands.
void appendInfoUpc(InfometricsRecord& rec, const QVariant& upc, const char* field)
{
    // A blank UPC is written as twelve zeros and two blanks. "12345" becomes "000000012345" and
    // two blanks, while a number of 13 digits keeps them all, since the mask sets the fewest
    // digits and the 14 columns set the most. Text that is not a number is cut at 14 characters.
    const QString t = infoTrimmed(upc);
    if (t.isEmpty() || value::isNumeric(t))
        rec.appendMasked(t.isEmpty() ? 0.0 : value::toDouble(t), QStringLiteral("000000000000"), 14,
                         QStringLiteral("AL"), field);
    else
        rec.appendField(t, 14, QStringLiteral("AL"), field);
}

bool isZeroInfoUpc(const QVariant& v)
{
    return rowValue::number(v) == 0;
}

// Two characters of a NACS code as a number; 0 when they are not digits.
int infoNacsPart(const QString& code, int from)
{
    // mid() past the end gives a shorter text, so a code of four characters has 0 as its third
    // part instead of failing.
    const QString part = code.mid(from, 2);
    return part.size() == 2 && common::isAllDigits(part) ? part.toInt() : 0;
}

// Makes the PD record of one PMUirTable row. Descriptions and maker come from the lookups by
// SKU_Number; where the item has no MSA description, the row's own Item_Desc stands in.
InfometricsRecord infoProductRecord(const db::Row& r, const InfometricsLookups& lookups)
{
    const qint64 item = infoWhole(r.value(QStringLiteral("SKU_Number")));
    const QString sku = QString::number(item);
    QString description = lookups.msaDescription.value(item);
    if (description.isEmpty()) description = infoTrimmed(r.value(QStringLiteral("Item_Desc")));
    QString promoDescription;
    QString promoCode;
    // The promotion is looked up only for a row with a promotion code other than 0. If the item
    // has no promotion row, both texts stay empty and their columns blank.
    if (infoWhole(r.value(QStringLiteral("Promo_Code"))) != 0) {
        const auto found = lookups.promotion.constFind(item);
        if (found != lookups.promotion.constEnd()) std::tie(promoDescription, promoCode) = *found;
    }
    const QVariant upc = r.value(QStringLiteral("UPC_Number"));
    const QVariant caseUpc = r.value(QStringLiteral("CaseUPC"));
    const QVariant retailUpc = r.value(QStringLiteral("RetailUPC"));
    const QString nacs = infoTrimmed(r.value(QStringLiteral("NACS")));
    // The three numbers stay 0 for an empty or all-zero code, which leaves all three category
    // fields blank below.
    int cat = 0, subCat = 0, flCat = 0;
    if (!nacs.isEmpty() && nacs != QLatin1String("000000")) {
        cat = infoNacsPart(nacs, 0);
        subCat = infoNacsPart(nacs, 2);
        flCat = infoNacsPart(nacs, 4);
    }
    const QString size = infoTrimmed(r.value(QStringLiteral("Size")));

    InfometricsRecord rec(QStringLiteral("PD"), QStringLiteral("item ") + sku);
    rec.appendField(sku, 14, QStringLiteral("AL"), "P_SKU");
    // A case or retail UPC that counts as zero is replaced by the item's own UPC, so the three UPC
    // columns can carry the same number.
    appendInfoUpc(rec, isZeroInfoUpc(caseUpc) ? upc : caseUpc, "P_UPCC");
    appendInfoUpc(rec, upc, "P_UPCB");
    appendInfoUpc(rec, isZeroInfoUpc(retailUpc) ? upc : retailUpc, "P_UPCE");
    rec.appendField(description, 50, QStringLiteral("AL"), "P_Desc");
    rec.appendField(lookups.maker.value(item), 40, QStringLiteral("AL"), "P_Mfg");
    // Both branches fill two columns, so the fields behind them keep their places whichever is
    // taken.
    const auto part = [&](int value, bool blank, const char* field) {
        if (blank)
            rec.blanks(2);
        else
            rec.appendField(QString::number(value), 2, QStringLiteral("N"), field);
    };
    // A zero category is blank, but the two parts after it are blank only when they are zero as
    // well. "030000" gives "03", "00", "00"; "000102" gives two blanks, "01", "02".
    part(cat, cat == 0, "P_Cat");
    part(subCat, cat == 0 && subCat == 0, "P_SCat");
    part(flCat, cat == 0 && flCat == 0, "P_FLCat");
    rec.blanks(6); // P_UOI
    rec.appendField(r.value(QStringLiteral("NACS_Unit")), 1, QStringLiteral("AL"), "P_RptUnt");
    rec.appendField(size, 10, QStringLiteral("AL"), "P_RtlSz");
    // A pack with more than five digits is refused with the field's name instead of being cut, as
    // the "N" code does not shorten numbers.
    rec.appendField(QString::number(infoWhole(r.value(QStringLiteral("Pack")))), 5, QStringLiteral("N"),
                    "P_CnsmrUnt");
    rec.appendText(size.toUpper() == QLatin1String("SHIPPER*") ? QStringLiteral("Y") : QStringLiteral("N"));
    rec.appendField(promoDescription, 35, QStringLiteral("AL"), "P_PromoDesc");
    rec.appendField(promoCode, 14, QStringLiteral("AL"), "P_PromoCode");
    rec.blanks(6);
    rec.appendText(QStringLiteral("X"));
    return rec;
}

} // namespace

// The type opens the line and so counts toward its length. The second argument is not written to
// the file; it names the item or store in the message of a field that does not fit.
InfometricsRecord::InfometricsRecord(const QString& type, QString of) : m_type(type), m_of(std::move(of))
{
    m_line = type;
}

// Adds the text as it is, with no padding or width check; a wrong length shows up when the
// finished record is measured.
InfometricsRecord& InfometricsRecord::appendText(const QString& text)
{
    m_line += text;
    return *this;
}

// Formats one value into exactly `width` columns by its code. "A" sets text to the right and "AL"
// to the left, both cutting what is too long. "Z" cuts too and fills with zeros at the end. The
// other codes treat the value as a number, fill with zeros in front and throw when it is too long,
// because a number with digits missing would be a different number.
InfometricsRecord& InfometricsRecord::appendField(const QVariant& value, int width, const QString& code,
                                                  const char* field)
{
    QString t = value.isNull() ? QString() : oneLine(value::toText(value));
    const QChar zero = QLatin1Char('0');
    if (code == QLatin1String("A") || code == QLatin1String("AL")) {
        // leftJustified and rightJustified do not shorten, so the cut has to come first.
        t = common::trimBlanks(t).left(width);
        return appendText(code == QLatin1String("A") ? t.rightJustified(width) : t.leftJustified(width));
    }
    // The hyphen goes and zeros fill the end: "12345-6789" gives "123456789", "12345" gives
    // "123450000", and an empty value gives all zeros.
    if (code == QLatin1String("Z")) {
        t = common::trimBlanks(t.remove(QLatin1Char('-')));
        return appendText(t.left(width).leftJustified(width, zero));
    }
    if (code == QLatin1String("N-")) {
        t = common::trimBlanks(t);
        if (t.startsWith(QLatin1Char('-'))) t = QStringLiteral("-") + t.mid(2);
    } else {
        // The decimal point is removed, not rounded away: "12.50" under "N" is written as the
        // digits 1250, zero-filled.
        t.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    }
    // The sign is set aside so that the zeros go behind it. Under "N", "-5" in five columns
    // becomes "-0005"; padding the whole text would give "000-5".
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QString digits = negative ? t.mid(1) : t;
    const int room = negative ? width - 1 : width;
    if (digits.size() > room) tooWide(field, value::toText(value), width);
    return appendText((negative ? QStringLiteral("-") : QString()) + digits.rightJustified(room, zero));
}

// Formats a number by its mask first and then places it in `width` columns. Unlike in appendField,
// "A" and "AL" do not cut here: a text still too wide is refused.
InfometricsRecord& InfometricsRecord::appendMasked(double value, const QString& mask, int width,
                                                   const QString& code, const char* field)
{
    // The mask does not count the sign, so a negative amount can be one character too long. -12.5
    // under "000000000.00" is "-000000012.50", 13 characters; dropping the zero behind the sign
    // gives "-00000012.50", which fits 12.
    QString t = maskText(value, mask);
    // The sign takes the place of the mask's first zero.
    if (t.startsWith(QLatin1Char('-')) && t.size() > width && t.at(1) == QLatin1Char('0'))
        t = QStringLiteral("-") + t.mid(2);
    if (t.size() > width) tooWide(field, maskText(value, mask), width);
    if (code == QLatin1String("A")) return appendText(t.rightJustified(width));
    if (code == QLatin1String("AL")) return appendText(t.leftJustified(width));
    return appendField(t, width, QStringLiteral("N-"), field);
}

// Throws in every case, so the callers need no exit of their own after it. The message names
// record type, item or store, field and width, enough to find the value in the data.
void InfometricsRecord::tooWide(const char* field, const QString& value, int width) const
{
    throw Error(err::Overflow, QStringLiteral("INFOMETRICS %1 record%2: %3 %4 does not fit its %5 columns.")
                                   .arg(m_type, m_of.isEmpty() ? QString() : QStringLiteral(" of ") + m_of,
                                        QLatin1String(field), value)
                                   .arg(width));
}

// Only the mask's length and the place of its point matter, not its other characters. The result
// has at least as many digits as the mask; a larger number comes out longer, and the caller has to
// check the width.
QString maskText(double value, const QString& mask)
{
    const int point = mask.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(mask.size()) - point - 1;
    const int before = point < 0 ? static_cast<int>(mask.size()) : point;
    // Multiplying can land just under a half: 1.005 * 100 is 100.49999999999999 in a double.
    // Fifteen digits bring it back to 100.5, so the next step gives 101 and the text ends in
    // "1.01" rather than "1.00".
    const double scale = std::pow(10.0, decimals);
    // Rounded half away from zero on the value as written to fifteen digits, as roundCents does.
    const double scaled = QString::number(std::fabs(value) * scale, 'g', 15).toDouble();
    const auto units = static_cast<qint64>(std::floor(scaled + 0.5));
    // The digits are padded as one whole number and the point is put in afterwards: 101 under
    // "0000000.00" is "000000101", then "0000001.01".
    QString digits = QString::number(units).rightJustified(before + decimals, QLatin1Char('0'));
    if (decimals > 0) digits.insert(digits.size() - decimals, QLatin1Char('.'));
    // An amount that rounds to nothing loses its sign, so -0.004 at two decimals is not written as
    // a negative zero.
    return (value < 0 && units != 0 ? QStringLiteral("-") : QString()) + digits;
}

// Reads PMUirTable, PMRoiTable and PMExtractTable as an extraction left them, so that has to run
// first. No lock is taken here; the one from holdWorkTables has to last until this returns, or
// another run could refill the tables between two of these queries. Either callback may be empty.
InfometricsFile writeInfometrics(db::Database& main, const InfometricsFileRequest& request,
                                 const QString& dataFolder, const StatusText& status,
                                 const StatusText& progress)
{
    const auto say = [&](const QString& text) {
        if (status) status(text);
    };
    const auto count = [&](const QString& text) {
        if (progress) progress(text);
    };
    InfometricsFile out;
    // A reference into the result, so whatever is counted below is returned with the file names.
    InfometricsCounts& n = out.counts;
    const QString dateText = infoYmd(request.endDate);
    // The short name has the date alone; the full name adds the distributor's ID and, for test
    // data, the prefix "TEST_".
    out.shortFileName = dateText + QStringLiteral(".TXT");
    const InfometricsDistributor d = infometricsDistributor(main);
    // The distributor's ID comes from a record: the name it makes must stay in the folder.
    out.fileName = files::pathInFolder(
        request.folder, (request.testData ? QStringLiteral("TEST_") : QString()) + common::trimBlanks(d.id) +
                            QLatin1Char('_') + dateText + QStringLiteral(".TXT"));

    QStringList lines;
    const auto add = [&](const InfometricsRecord& rec) {
        // Every field is held to its width, so a record of another length is a fault of this writer.
        if (rec.str().size() != infoLineLength(rec.str().left(2)))
            throw Error(err::Overflow, QStringLiteral("INFOMETRICS %1 record of %2 characters.")
                                           .arg(rec.str().left(2))
                                           .arg(rec.str().size()));
        lines << rec.str();
    };
    const QString AL = QStringLiteral("AL");

    InfometricsRecord dh(QStringLiteral("DH"), QString());
    // The field order is the file's column order. An unset identity field becomes blanks, except
    // the zip, which becomes nine zeros.
    dh.appendField(d.id, 10, AL, "D_W_ID")
        .appendField(d.name, 35, AL, "D_W_Name")
        .appendField(d.addr1, 30, AL, "D_W_Addr1")
        .appendField(d.addr2, 30, AL, "D_W_Addr2")
        .appendField(d.city, 25, AL, "D_W_City")
        .appendField(d.state, 2, AL, "D_W_ST")
        .appendField(d.zip, 9, QStringLiteral("Z"), "D_W_Zip")
        .appendField(d.contact, 25, AL, "D_W_Contact")
        .appendField(d.phone, 18, AL, "D_W_Phone")
        .appendField(d.fax, 18, AL, "D_W_Fax")
        .appendField(d.email, 45, AL, "D_W_EMail")
        .appendField(QStringLiteral("W"), 1, AL, "D_Period")
        .appendField(dateText, 8, QStringLiteral("N"), "D_End_Date")
        .appendField(infoYmd(request.fileDate), 8, QStringLiteral("N"), "D_FileDate")
        .appendField(request.resubmit ? QStringLiteral("R") : QStringLiteral("N"), 1, AL, "D_Resub")
        .appendText(QStringLiteral("YYYYYY"))
        .blanks(13)
        .appendText(QStringLiteral("X"));
    add(dh);

    // Four digits at least: 7 shows as "0007", and 12345 shows in full.
    const auto counter = [](qint64 v) { return QString::number(v).rightJustified(4, QLatin1Char('0')); };
    const QString items = QStringLiteral("SELECT * FROM PMUirTable ORDER BY UIR_ID");
    say(QStringLiteral("Writing PD Records ...."));
    const InfometricsLookups lookups = infometricsLookups(main);
    // The rows are read once and serve both the PD and the IT loop, so the two record types list
    // the same items in the same order.
    const std::vector<db::Row> itemRows = main.rows(items);
    for (const db::Row& r : itemRows) {
        // Counted before the record is built, so the number shown is that of the item in hand if
        // it is refused.
        count(counter(++n.pd));
        add(infoProductRecord(r, lookups));
    }

    count(QString());
    say(QStringLiteral("Writing IT Records ...."));
    for (const db::Row& r : itemRows) {
        count(counter(++n.it));
        const qint64 item = infoWhole(r.value(QStringLiteral("SKU_Number")));
        const double onHand = rowValue::number(r, QStringLiteral("Inventory"));
        const qint64 received = infoWhole(r.value(QStringLiteral("Recd_Units")));
        const qint64 onOrder = infoWhole(r.value(QStringLiteral("OnOrder_Units")));
        // The on-hand goes into the total as stored, and the mask rounds it for the record. The
        // received and ordered units were made whole above, so their totals are the sums of the
        // figures written.
        n.onHand += onHand;
        n.received += static_cast<double>(received);
        n.onOrder += static_cast<double>(onOrder);
        InfometricsRecord it(QStringLiteral("IT"), QStringLiteral("item ") + QString::number(item));
        it.appendField(QString::number(item), 14, AL, "P_SKU")
            .appendMasked(onHand, QStringLiteral("0000000000"), 10, AL, "I_OnHand")
            .appendMasked(static_cast<double>(received), QStringLiteral("0000000000"), 10, AL, "I_Rcvd")
            .appendMasked(rowValue::number(r, QStringLiteral("Recd_Dollars")), QStringLiteral("0000000.00"),
                          10, AL, "I_RcvdD")
            .appendMasked(static_cast<double>(onOrder), QStringLiteral("0000000000"), 10, AL, "I_OnOrd")
            .appendMasked(rowValue::number(r, QStringLiteral("OnOrder_Dollars")),
                          QStringLiteral("0000000.00"), 10, AL, "I_OnOrdD")
            .blanks(4)
            .appendText(QStringLiteral("X"));
        add(it);
    }

    say(QStringLiteral("Writing CD Records ...."));
    // There is one CD record whatever the week holds; it is the single account that all stores are
    // put under.
    ++n.cd;
    const QString independent = QStringLiteral("INDEPENDENT ACCOUNTS");
    InfometricsRecord cd(QStringLiteral("CD"), QString());
    // Nine nines are given for eight columns and "AL" cuts them to "99999999", the billing ID that
    // the SD and ST records carry.
    cd.appendField(QStringLiteral("999999999"), 8, AL, "C_BillID")
        .appendField(independent, 35, AL, "C_NAME")
        .blanks(30 + 30 + 25 + 2 + 9 + 25 + 18 + 18 + 45)
        .appendField(independent, 35, AL, "C_Chain")
        .blanks(2)
        .appendText(QStringLiteral("X"));
    add(cd);

    say(QStringLiteral("Writing SD Records ...."));
    count(QString());
    // Salesman number and name by customer. The inner join leaves out a customer whose salesman
    // has no row; the lookup then gives two empty texts, and the store is still written with those
    // columns blank.
    QHash<qint64, std::pair<QString, QString>> reps;
    for (const db::Row& r :
         main.rows(QStringLiteral("SELECT c.C_Number, c.C_Salesman, s.S_Desc FROM Customer c "
                                  "INNER JOIN Salesman s ON c.C_Salesman = s.S_Number "
                                  "WHERE c.C_Number IN (SELECT C_Number FROM PMRoiTable)")))
        reps.insert(rowValue::whole(r, QStringLiteral("C_Number")),
                    {common::zeroPadLeft(r.value(QStringLiteral("C_Salesman")), 4),
                     infoTrimmed(value::toText(r.value(QStringLiteral("S_Desc"))).left(25))});
    for (const db::Row& r : main.rows(QStringLiteral("SELECT * FROM PMRoiTable ORDER BY ROI_ID"))) {
        ++n.sd;
        const qint64 customer = rowValue::whole(r, QStringLiteral("C_Number"));
        const auto rep = reps.value(customer);
        InfometricsRecord sd(QStringLiteral("SD"), QStringLiteral("store ") + QString::number(customer));
        sd.appendField(QStringLiteral("99999999"), 8, AL, "C_BillID")
            .appendField(QString::number(customer), 8, AL, "S_ShipID")
            .appendText(QStringLiteral("NN"))
            .appendField(r.value(QStringLiteral("C_Name")), 35, AL, "S_Name")
            .appendField(r.value(QStringLiteral("C_Address1")), 30, AL, "S_Addr1")
            .appendField(r.value(QStringLiteral("C_Address2")), 30, AL, "S_Addr2")
            .appendField(r.value(QStringLiteral("C_City")), 25, AL, "S_City")
            .appendField(r.value(QStringLiteral("C_State")), 2, AL, "S_ST")
            .appendField(r.value(QStringLiteral("C_Zip")), 9, QStringLiteral("Z"), "S_Zip")
            .blanks(25) // S_Contact
            .appendField(infoTrimmed(r.value(QStringLiteral("C_Phone"))), 18, AL, "S_Phone")
            .blanks(18) // S_Fax
            .appendText(QStringLiteral("N"))
            .blanks(4) // S_Type, always 0
            .appendField(rep.first, 8, AL, "S_RepID")
            .appendField(rep.second, 25, AL, "S_Rep")
            .blanks(11)
            .appendText(QStringLiteral("X"));
        add(sd);
    }

    say(QStringLiteral("Writing ST Records ...."));
    // The total is kept in whole cents, so adding many lines builds up no binary fraction error
    // and CT_TtlD equals the sum of the ST amounts.
    qint64 cents = 0;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT C_Number, Item_Number, Quantity_Shipped, Price, "
                                                     "Invoice_Date FROM PMExtractTable "
                                                     "ORDER BY C_Number, SKU_Number, Line_ID"))) {
        const qint64 customer = rowValue::whole(r, QStringLiteral("C_Number"));
        count(QString::number(customer));
        ++n.st;
        const double units = rowValue::number(r, QStringLiteral("Quantity_Shipped"));
        // Each line is rounded to cents before it is added, so the total follows the written
        // amounts: 3 units at 2.35 make 7.05 and add 705.
        const double dollars =
            common::roundCents(rowValue::money(r, QStringLiteral("Price")).toDouble() * units);
        n.units += units;
        cents += std::llround(dollars * 100);
        InfometricsRecord st(QStringLiteral("ST"),
                             QStringLiteral("store %1, item %2")
                                 .arg(customer)
                                 .arg(rowValue::whole(r, QStringLiteral("Item_Number"))));
        st.appendField(QStringLiteral("99999999"), 8, AL, "ST_BillID")
            .appendField(QString::number(customer), 8, AL, "ST_ShipID")
            .appendField(QString::number(rowValue::whole(r, QStringLiteral("Item_Number"))), 14, AL, "ST_SKU")
            .appendMasked(units, QStringLiteral("00000.00"), 8, QStringLiteral("N-"), "ST_Units")
            .appendMasked(dollars, QStringLiteral("0000000.00"), 10, QStringLiteral("N-"), "ST_Dllrs")
            .appendField(infoYmd(rowValue::date(r, QStringLiteral("Invoice_Date"))), 8, QStringLiteral("N"),
                         "ST_TransDate")
            .appendText(QStringLiteral("X"));
        add(st);
    }
    // Has to stand before the CT record, which takes its dollar total from here.
    n.dollars = static_cast<double>(cents) / 100.0;

    say(QStringLiteral("Writing CT Record ...."));
    const QString A = QStringLiteral("A");
    InfometricsRecord ct(QStringLiteral("CT"), QString());
    // Takes the counts and totals of all loops above; DH and CT are not counted themselves. The
    // masks fill their columns exactly, so a count above 999999 in a six-column field stops the
    // run.
    ct.appendMasked(static_cast<double>(n.pd), QStringLiteral("000000"), 6, A, "CT_TtlPD")
        .appendMasked(static_cast<double>(n.it), QStringLiteral("000000"), 6, A, "CT_TtlIT")
        .appendMasked(static_cast<double>(n.cd), QStringLiteral("000000"), 6, A, "CT_TtlCD")
        .appendMasked(static_cast<double>(n.sd), QStringLiteral("000000"), 6, A, "CT_TtlSD")
        .appendMasked(static_cast<double>(n.st), QStringLiteral("000000000000"), 12, A, "CT_TtlST")
        .appendMasked(n.units, QStringLiteral("000000000.00"), 12, A, "CT_TtlU")
        .appendMasked(n.dollars, QStringLiteral("000000000.00"), 12, A, "CT_TtlD")
        .appendMasked(n.onHand, QStringLiteral("000000000.00"), 12, A, "CT_TtlOHU")
        .appendMasked(n.received, QStringLiteral("000000000.00"), 12, A, "CT_TtlIRU")
        .appendMasked(n.onOrder, QStringLiteral("000000000.00"), 12, A, "CT_TtlOOU")
        .appendText(QStringLiteral("X"));
    add(ct);

    // Reached only when every record has passed its field and length checks.
    files::writeLines(out.fileName, lines, files::Access::Default, dataFolder);
    return out;
}

} // namespace kx::manufacturers
