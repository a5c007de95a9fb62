// The record-selection screens' lists and how their entries read back as numbers.
#include "reports/data_selection.h"
#include "db/row_values.h"

#include "platform/convert.h"
#include "db/db.h"
#include "platform/files.h"

#include <QFile>

#include <QRegularExpression>

namespace kx::reports
{

namespace
{
// Text that reads as a whole number comes back without leading zeros, "00005" as "5". Everything
// else, empty text included, comes back trimmed but otherwise unchanged.
QString plainNumber(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? QString::number(n) : t;
}

// The width is a minimum: at width 3, 7 gives "007" and 1234 stays "1234". A null value counts as
// 0 and shows as zeros.
QString padded(const QVariant& v, int width)
{
    return QStringLiteral("%1").arg(v.toLongLong(), width, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QString> faultMessage(const ReportSelection& s)
{
    if (s.faults.empty()) return std::nullopt;
    // Faults are added at the back as the boxes are read, so the front one belongs to the box read
    // first.
    const BoxFault& f = s.faults.front();
    if (f.date) return QStringLiteral("Please enter dates as mm/dd/yyyy: \"%1\" is not a date.").arg(f.text);
    // The arg call with two texts fills both places in one pass, so a "%2" typed into the box is
    // shown as typed and not replaced.
    return QStringLiteral("%1 needs a whole number: \"%2\" is not one.").arg(f.caption, f.text);
}

qint64 rangeNumber(ReportSelection& s, const QString& caption, const QString& text, qint64 fallback)
{
    // Nine digits keep the number below 1,000,000,000, which fits a 32-bit integer. A sign, a
    // decimal point or an empty box does not match and becomes a fault.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch()) {
        // The fault keeps the text as typed, blanks included. The fallback only lets the caller go
        // on reading the other boxes, so the caller has to look at the faults before using the
        // range.
        s.faults.push_back({caption, text});
        return fallback;
    }
    return t.toLongLong();
}

QDate boxDate(ReportSelection& s, const QString& caption, const QString& text, bool earliestAllowed)
{
    const QString t = text.trimmed();
    // This is the same date that ReportSelection starts with as its fromDate. Where the word is
    // not allowed, it falls through to the date patterns and ends as a fault.
    if (earliestAllowed && t.compare(QLatin1String("Earliest"), Qt::CaseInsensitive) == 0) return QDate(1900, 1, 1);
    // The first pattern wants two digits for month and day; the second also takes one. "3/5/2024"
    // fails the first and is read by the second as March 5. A day that does not exist, such as
    // 02/30/2024, fails both.
    for (const char* f : {"MM/dd/yyyy", "M/d/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    // The last value marks a date box, which makes faultMessage choose the wording with
    // mm/dd/yyyy.
    s.faults.push_back({caption, text, true});
    return {};
}

QString multipleSelections()
{
    return QStringLiteral("Multiple Selections");
}

// The same two steps serve both tax models: the fixed entries first, then the table's rows. The
// model decides the captions, the number of digits and whether the state narrows the query;
// stateCode has no effect outside the expanded model.
common::CodeList localTaxCodes(db::Database& db, common::LocalTax which, long stateCode, bool expandedModel)
{
    const bool county = which == common::LocalTax::County;
    const QString table = county ? QStringLiteral("TaxRates_County") : QStringLiteral("TaxRates_City");
    common::CodeList out;
    if (expandedModel) {
        out = {{county ? QStringLiteral("All Counties") : QStringLiteral("All Cities"), allCode},
               {county ? QStringLiteral("000: No County") : QStringLiteral("000: No City"), 0}};
    } else {
        out = {{QStringLiteral("All Tax Codes"), allCode}, {QStringLiteral("00: No Tax"), 0}};
    }
    // The table name is one of the two constants above, so it can be joined into the statement,
    // while the state goes in as a bound value.
    const QString sql = QStringLiteral("SELECT TaxCode, TaxDescription FROM ") + table +
                        (expandedModel ? QStringLiteral(" WHERE StateTaxCode = :state") : QString()) +
                        QStringLiteral(" ORDER BY TaxCode");
    db::Params params;
    // The parameter is passed only when the statement contains :state, so the two conditions must
    // change together.
    if (expandedModel) params = {{QStringLiteral(":state"), static_cast<qlonglong>(stateCode)}};
    for (const db::Row& r : db.rows(sql, params)) {
        const QVariant code = r.value(QStringLiteral("TaxCode"));
        out.push_back({padded(code, expandedModel ? 3 : 2) + QStringLiteral(": ") + rowValue::asText(r, "TaxDescription"),
                       static_cast<long>(code.toLongLong())});
    }
    return out;
}

// Suits entries that end in their code, such as vendors and customers: a colon inside the name
// does no harm because the last one counts. Without a colon the search gives -1, the start becomes
// 0 and the whole entry is read.
QString numberAfterLastColon(const QString& entry)
{
    return plainNumber(entry.mid(entry.lastIndexOf(QLatin1Char(':')) + 1));
}

// Suits entries that begin with their code, where the description may hold further colons. Without
// a colon the whole entry is read, since left() with -1 returns all of the text.
QString numberBeforeFirstColon(const QString& entry)
{
    return plainNumber(entry.left(entry.indexOf(QLatin1Char(':'))));
}

QStringList statesOfFile(const QString& dataFolder)
{
    QStringList out;
    const auto path = files::findFile(dataFolder, QStringLiteral("states.txt"));
    if (!path) return out;
    QString text;
    try {
        text = files::fromCp1252(files::openToRead(*path, dataFolder).readAll());
    } catch (const Error&) {
        return out; // a link out of the folder or a pipe: no list
    }
    // Items as a delimited read gives them: commas and line ends part them, quotes keep commas in.
    QString item;
    // The flag any records that a quote or comma has already made an item, even an empty one.
    // "OH,,PA" therefore gives three items with an empty one in the middle, while a blank line
    // gives none.
    bool quoted = false, any = false;
    const auto add = [&] {
        const QString t = item.trimmed();
        if (any || !t.isEmpty()) out << t.left(2);
        item.clear();
        any = false;
    };
    // Traced for OH,"PA, east" with CR LF at its end: the comma closes OH, the quoted comma joins
    // the second item, CR closes it as "PA", and LF finds nothing open and adds nothing.
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            // Quote marks only switch the state and are not kept in the item. Inside quotes, line
            // ends are ordinary characters too.
            quoted = !quoted;
            any = true;
        } else if (!quoted && c == QLatin1Char(',')) {
            any = true;
            add();
        } else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))) {
            if (!item.trimmed().isEmpty() || any) add();
        } else {
            item += c;
        }
    }
    // Closes the last item when the text does not end in a line end.
    if (!item.trimmed().isEmpty() || any) add();
    return out;
}

namespace
{
// A null field gives 0, the code that the tax lists use for "no tax".
long codeField(const db::Row& r, const char* name)
{
    return static_cast<long>(r.value(QString::fromLatin1(name)).toLongLong());
}
} // namespace

// The code stands before the first colon, so numberBeforeFirstColon gets 1 back from "01 : Candy".
// The first and last entries carry negative codes, which keeps them apart from categories numbered
// from 0 up.
common::CodeList categoryList(db::Database& db)
{
    common::CodeList l{{QStringLiteral("All Sales Categories"), allCode}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category")))
        l.push_back({padded(r.value(QStringLiteral("Sales_Category")), 2) + QStringLiteral(" : ") +
                         rowValue::asText(r, "Category_Desc").trimmed(),
                     codeField(r, "Sales_Category")});
    l.push_back({multipleSelections(), multipleCode});
    return l;
}

// Built like the category list but with three digits, as price classes run to 999 in the default
// range.
common::CodeList priceClassList(db::Database& db)
{
    common::CodeList l{{QStringLiteral("All Price Classes"), allCode}};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class")))
        l.push_back({padded(r.value(QStringLiteral("Price_Class")), 3) + QStringLiteral(" : ") +
                         rowValue::asText(r, "Class_Desc").trimmed(),
                     codeField(r, "Price_Class")});
    l.push_back({multipleSelections(), multipleCode});
    return l;
}

// The number is shown without padding here. loadSelectionLists puts its own entries before and
// after these rows.
common::CodeList taxLevelRows(db::Database& db)
{
    common::CodeList l;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT OT_Number, OT_Description FROM OtherTaxes ORDER BY OT_Number")))
        l.push_back({rowValue::asText(r, "OT_Number").trimmed() + QStringLiteral(" : ") +
                         rowValue::asText(r, "OT_Description").trimmed(),
                     codeField(r, "OT_Number")});
    return l;
}

// Codes stay texts so that their leading zeros survive: "001" is not the same code as "1". The
// empty code of "All" matches the empty tradeClass that selects every class.
TextCodeList tradeClassList(db::Database& db)
{
    TextCodeList l{{QStringLiteral("All"), QString()},
                   {QStringLiteral("000:Retail (RAZEZEZU)"), QStringLiteral("000")},
                   {QStringLiteral("001:Distributor (RAZEZEZU)"), QStringLiteral("001")},
                   {QStringLiteral("002:Other (RAZEZEZU)"), QStringLiteral("002")}};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Trade_Code, Trade_Desc FROM Class_Of_Trade ORDER BY Trade_Code")))
        l.push_back({rowValue::asText(r, "Trade_Code").trimmed() + QLatin1Char(':') + rowValue::asText(r, "Trade_Desc"),
                     rowValue::asText(r, "Trade_Code").trimmed()});
    return l;
}

// Code 0 selects the customers without sales tax and is a real choice, unlike -1, which sets no
// condition.
common::CodeList stateTaxCodeList(db::Database& db)
{
    common::CodeList l{{QStringLiteral("All Tax Codes"), allCode}, {QStringLiteral("00: No Sales Tax"), 0}};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates ORDER BY TaxCode")))
        l.push_back({padded(r.value(QStringLiteral("TaxCode")), 2) + QStringLiteral(": ") +
                         rowValue::asText(r, "TaxDescription"),
                     codeField(r, "TaxCode")});
    return l;
}

SelectionLists loadSelectionLists(db::Database& db, const QString& dataFolder)
{
    SelectionLists l;
    l.vendors = {{QStringLiteral("All Vendors"), allCode}};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Primary_Vendor, V_Description FROM Vendor ORDER BY V_Description")))
        l.vendors.push_back({rowValue::asText(r, "V_Description").trimmed() + QStringLiteral(" : ") +
                                 padded(r.value(QStringLiteral("Primary_Vendor")), 5),
                             codeField(r, "Primary_Vendor")});
    // The Vendor table may lack the Vendor_Group column, and a query naming a missing column would
    // fail. The fields are checked first, and without the column the group list stays empty.
    bool groups = false;
    for (const db::FieldDef& f : db.fields(QStringLiteral("Vendor")))
        groups = groups || f.name.compare(QLatin1String("Vendor_Group"), Qt::CaseInsensitive) == 0;
    if (groups)
        for (const db::Row& r : db.rows(QStringLiteral(
                 "SELECT DISTINCT Vendor_Group FROM Vendor WHERE Vendor_Group <> 0 ORDER BY Vendor_Group")))
            l.vendorGroups.push_back({padded(r.value(QStringLiteral("Vendor_Group")), 5), codeField(r, "Vendor_Group")});
    // These three entries share one code, so the code alone cannot tell active from inactive
    // customers; the text or place of the chosen entry has to.
    l.customers = {{QStringLiteral("All Customers"), allCode},
                   {QStringLiteral("Active Customers"), allCode},
                   {QStringLiteral("Inactive Customers"), allCode}};
    // The number as second key gives customers of the same name a fixed order.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT C_Number, C_Name FROM Customer ORDER BY C_Name, C_Number")))
        l.customers.push_back({rowValue::asText(r, "C_Name").trimmed() + QStringLiteral(" : ") +
                                   padded(r.value(QStringLiteral("C_Number")), 5),
                               codeField(r, "C_Number")});
    l.salesmen = {{QStringLiteral("All Salesmen"), allCode}};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT S_Number, S_Desc FROM Salesman ORDER BY S_Number")))
        l.salesmen.push_back({padded(r.value(QStringLiteral("S_Number")), 2) + QStringLiteral(" : ") +
                                  rowValue::asText(r, "S_Desc").trimmed(),
                              codeField(r, "S_Number")});
    l.categories = categoryList(db);
    l.priceClasses = priceClassList(db);
    // Here "all" is -2, because -1 already means any level above 0. The codes agree with the
    // values of reportSelectionMode.
    l.taxLevels = {{QStringLiteral("All Items"), -2},
                   {QStringLiteral("All OTP Tax Levels"), -1},
                   {QStringLiteral("No OTP Tax Level (0)"), 0}};
    for (const common::CodeEntry& e : taxLevelRows(db))
        l.taxLevels.push_back(e);
    l.taxLevels.push_back({multipleSelections(), multipleCode});
    l.routes = {{QStringLiteral("All"), QString()}};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT route_number, description FROM routes ORDER BY description")))
        l.routes.push_back({rowValue::asText(r, "route_number").trimmed() + QStringLiteral(": ") +
                                rowValue::asText(r, "description"),
                            rowValue::asText(r, "route_number").trimmed()});
    l.tradeClasses = tradeClassList(db);
    // "All" is there even when states.txt is missing or cannot be read.
    l.states = QStringList{QStringLiteral("All")} + statesOfFile(dataFolder);
    l.stateTaxCodes = stateTaxCodeList(db);
    return l;
}

} // namespace kx::reports
