/*
 * Supplies the New York windows with their list entries, the date range of a chosen period and the
 * distributor's data for Schedule F. The code lists share one builder, which puts an "All" entry
 * before the entries made from a table's rows. The number of that entry is what later filters
 * compare with: 0 in nyTaxCodes, kAllCodes in the other lists. Positions in the report and period
 * lists carry meaning too, since planNySchedule and scheduleFPeriodName work from them. The
 * database and the report file are only read here.
 */
#include "filings/newyork/newyork_window_data.h"

#include "common/text.h"
#include "platform/convert.h"
#include "db/db.h"
#include "platform/files.h"
#include "session/settings.h"

namespace kx::filings
{

namespace
{

// "<code padded><separator><description>" per row, after the first entry.
common::CodeList codeList(db::Database& db, const QString& sql, const QString& codeField,
                          const QString& descField, int width, const QString& separator,
                          common::CodeEntry first, bool trimDescription)
{
    // With width 2 and separator ": ", code 7 described as "Albany" becomes the text "07: Albany"
    // with the number 7. `first` goes in before the query, so an empty table still gives a list of
    // one entry.
    common::CodeList out{std::move(first)};
    for (const db::Row& r : db.rows(sql)) {
        const QVariant code = r.value(codeField);
        QString desc = value::toText(r.value(descField));
        if (trimDescription) desc = desc.trimmed();
        out.push_back({common::zeroPadLeft(code, width) + separator + desc, value::toLong(code, 0)});
    }
    return out;
}

} // namespace

common::CodeList nyStateTaxCodes(db::Database& db)
{
    return codeList(db, QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates ORDER BY TaxCode"),
                    QStringLiteral("TaxCode"), QStringLiteral("TaxDescription"), 2, QStringLiteral(": "),
                    {QStringLiteral("All Tax Codes"), kAllCodes}, false);
}

QString nyTaxCodeCaption(NyTaxLevel level)
{
    switch (level) {
    case NyTaxLevel::State:
        return QStringLiteral("State Tax Code:");
    case NyTaxLevel::County:
        return QStringLiteral("County Tax Code:");
    case NyTaxLevel::City:
        return QStringLiteral("City Tax Code:");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

common::CodeList nyTaxCodes(db::Database& db, NyTaxLevel level)
{
    // Both arrays are indexed by the number of the level, so their order must follow State,
    // County, City in the enumeration.
    static const char* const tables[] = {"TaxRates", "TaxRates_County", "TaxRates_City"};
    static const char* const firsts[] = {"All State Tax Codes", "All County Tax Codes", "All City Tax Codes"};
    const auto i = static_cast<std::size_t>(level);
    // "All" must be 0 here, because planNySchedule and createScheduleF filter by tax code whenever
    // it is not 0.
    return codeList(db,
                    QStringLiteral("SELECT TaxCode, TaxDescription FROM %1 ORDER BY TaxCode")
                        .arg(QString::fromLatin1(tables[i])),
                    QStringLiteral("TaxCode"), QStringLiteral("TaxDescription"), 2, QStringLiteral(": "),
                    {QString::fromLatin1(firsts[i]), 0}, false);
}

common::CodeList nySalesCategories(db::Database& db)
{
    // Descriptions are trimmed here and for the price classes, while those of the tax codes are
    // shown as stored.
    return codeList(db,
                    QStringLiteral("SELECT Sales_Category, Category_Desc FROM Sales_Categories "
                                   "ORDER BY Sales_Category"),
                    QStringLiteral("Sales_Category"), QStringLiteral("Category_Desc"), 2,
                    QStringLiteral(" : "), {QStringLiteral("All Sales Categories"), kAllCodes}, true);
}

common::CodeList nyPriceClasses(db::Database& db)
{
    return codeList(db,
                    QStringLiteral("SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class"),
                    QStringLiteral("Price_Class"), QStringLiteral("Class_Desc"), 3, QStringLiteral(" : "),
                    {QStringLiteral("All Price Classes"), kAllCodes}, true);
}

QStringList nySections(db::Database& db)
{
    QStringList out{QStringLiteral("All")};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT DISTINCT Section2 FROM Inventory ORDER BY Section2"))) {
        // Trimmed only to test for blank. The text is passed on as stored, because the filters
        // compare it with Section2 for equality.
        const QString section = value::toText(r.value(QStringLiteral("Section2")));
        if (!section.trimmed().isEmpty()) out << section;
    }
    return out;
}

QStringList nyFixedReports()
{
    // The index of an entry is the position planNySchedule decides by. Inserting or moving one
    // would make the later entries print another report and shift the user's reports, which are
    // expected from 12 on.
    return {QStringLiteral("Select a Report"),
            QStringLiteral("Resident Agent Cigarette Tax Report - Detail"),
            QStringLiteral("Resident Agent Cigarette Tax Report - Summary"),
            QStringLiteral("Schedule A - Unstamped Cigarettes Aquired - Detail"),
            QStringLiteral("Schedule A - Unstamped Cigarettes Aquired - Summary"),
            QStringLiteral("Native American Sales - Detail"),
            QStringLiteral("Native American Sales - Summary"),
            QStringLiteral("Native American Sales (Inventory) - Detail"),
            QStringLiteral("Native American Sales (Inventory) - Summary"),
            QStringLiteral("Schedule A - OTP Ounces Aquired - Detail"),
            QStringLiteral("Schedule A - OTP Ounces Aquired - Summary"),
            QStringLiteral("Create NYC Schedule F File")};
}

std::vector<UserReport> readUserReports(const QString& dataFolder)
{
    std::vector<UserReport> out;
    const std::optional<QString> path = files::findFile(dataFolder, QStringLiteral("SpecialRept.txt"));
    // Having no such file is no error; the list then ends with the fixed reports.
    if (!path) return out;
    const QString text = files::readText(*path, dataFolder);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList items = files::commaItems(line);
        // A line without items takes no place, so the following report moves up. planNySchedule
        // finds a report by its index in this vector, not by its line in the file.
        if (items.isEmpty()) continue;
        if (static_cast<int>(out.size()) == kMaxUserReports) break;
        // value() gives an empty string for a missing item, so a short line is kept. If its type
        // is empty, planNySchedule refuses it at printing.
        out.push_back({items.value(0), items.value(1), items.value(2)});
    }
    return out;
}

int nyReportingYear(const QDate& today)
{
    // January still belongs to the old year: 15 January 2010 gives 2009, 1 February 2010 gives
    // 2010.
    return today.month() == 1 ? today.year() - 1 : today.year();
}

std::optional<DateRangeText> nyPeriodRange(int position, const QString& yearText, int firstQuarterMonth)
{
    const QString y = yearText;
    bool numeric = false;
    const int year = y.trimmed().toInt(&numeric);
    // Position 0 is no period, 1 to 12 are months and 13 to 16 quarters. Anything else, or a year
    // that is no whole number, has no range.
    if (position < 1 || position > 16 || !numeric) return std::nullopt;
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (position <= 12) {
        // Counts down to the month's real last day: February 2008 stops at 29, April at 30. The
        // floor of 28 ends the loop even for a year QDate does not accept, such as 0.
        int last = 31;
        while (last > 28 && !QDate::isValid(year, position, last))
            --last;
        return DateRangeText{two(position) + QStringLiteral("/01/") + y,
                             two(position) + QLatin1Char('/') + two(last) + QLatin1Char('/') + y};
    }
    const int quarter = position - 13;
    if (firstQuarterMonth == 12) {
        // The December quarter begins in the year before the one entered: 2009 gives 12/01/2008 to
        // 02/28/2009, while 2008 ends on 02/29/2008.
        if (quarter == 0)
            return DateRangeText{
                QStringLiteral("12/01/") + QString::number(year - 1),
                (QDate::isValid(year, 2, 29) ? QStringLiteral("02/29/") : QStringLiteral("02/28/")) + y};
        // The first entries stay empty because quarter 0 has already returned.
        static const char* const from[] = {"", "03/01/", "06/01/", "09/01/"};
        static const char* const to[] = {"", "05/31/", "08/31/", "11/30/"};
        return DateRangeText{QString::fromLatin1(from[quarter]) + y, QString::fromLatin1(to[quarter]) + y};
    }
    // Calendar quarters serve every first month but 12, the same split scheduleFPeriodName makes,
    // so the header's name and the dates agree.
    static const char* const from[] = {"01/01/", "04/01/", "07/01/", "10/01/"};
    static const char* const to[] = {"03/31/", "06/30/", "09/30/", "12/31/"};
    return DateRangeText{QString::fromLatin1(from[quarter]) + y, QString::fromLatin1(to[quarter]) + y};
}

ScheduleFInfo loadScheduleFInfo(db::Database& db, const Settings& settings)
{
    ScheduleFInfo info;
    // Numbered like the descriptions in Distributor_Other, hence the empty element 0. Settings
    // give 1 to 5, 6 to 9 start from defaults, and 10 is the month in which the first quarter
    // begins.
    info.element = {QString(),
                    settings.distributorName,
                    settings.distributorAddress,
                    settings.distributorCity,
                    settings.distributorState,
                    settings.distributorZip,
                    QStringLiteral("XXXXXXXXXX"),
                    QStringLiteral("CW-999999999 "),
                    QStringLiteral("SJ-09999 "),
                    QStringLiteral("Sub-jobber "),
                    QStringLiteral("1")};
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Description, Value FROM Distributor_Other "
                                                   "WHERE ID = 1 ORDER BY Description"))) {
        const QString key = value::toText(r.value(QStringLiteral("Description"))).left(2);
        bool ok = false;
        const int n = key.toInt(&ok);
        // The first two characters carry the number: "07. NY State License Number" sets element 7.
        // Descriptions that begin otherwise, or with a number outside 1 to 10, are passed over. If
        // two share a number, the later one in the sort order wins.
        if (!ok || key.size() != 2 || n < 1 || n > 10) continue;
        info.element[static_cast<std::size_t>(n)] = value::toText(r.value(QStringLiteral("Value"))).trimmed();
        // Set even when the value is blank, which is why createScheduleF tests the text as well.
        info.fromRow[static_cast<std::size_t>(n)] = true;
    }
    // Text that is no number puts both the month and element 10 back to 1, which means calendar
    // quarters.
    const std::optional<double> month = value::toNumber(info.element[10]);
    info.firstQuarterMonth = month ? static_cast<int>(*month) : 1;
    if (!month) info.element[10] = QStringLiteral("1");
    return info;
}

QString jenkinsFilePrefix(const QString& distributorName)
{
    // "Acme Tobacco Co" gives "Acme". A name without a blank is cut to 12 characters, and one that
    // begins with a blank gives an empty prefix.
    const int blank = static_cast<int>(distributorName.indexOf(QLatin1Char(' ')));
    return (blank < 0 ? distributorName : distributorName.left(blank)).left(12);
}

} // namespace kx::filings
