/*
 * Serves the upkeep of tax codes and of the expanded model's rate rows: it fills pick lists,
 * checks typed input, words the questions put to the user, and reads and writes the tables behind
 * them. The check functions write nothing and return either a notice or nothing; the functions
 * that save do not repeat the format checks, so the matching check has to come first. A Selection
 * of state, county and city keys the rate rows, with 0 for a level that is not chosen. The last
 * functions describe a printed list as a RateListRun and run it.
 */
#include "taxes/tax_codes.h"

#include "common/session_report.h"
#include "common/text.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "session/session.h"

#include <cmath>

namespace kx::taxes
{

namespace
{
const QString invalidEntry = QStringLiteral("Invalid Entry");

// Knows only the two local tables: every level other than County gives the city table. Callers
// that can receive Level::State must branch before calling, as codeList and saveCodeListLine do.
QString localTable(Level level)
{
    return level == Level::County ? QStringLiteral("TaxRates_County") : QStringLiteral("TaxRates_City");
}

// The placeholder names are shared with ofSelection and with the query in rateLines, so a name
// changed here must change there too.
db::Params selectionParams(const Selection& sel)
{
    return {{QStringLiteral(":s"), sel.state},
            {QStringLiteral(":co"), sel.county},
            {QStringLiteral(":ci"), sel.city}};
}
// A county or city of 0 is compared like any other number. Selecting a state alone therefore finds
// the rows stored with 0 for both, not those of its counties and cities.
const QString ofSelection =
    QStringLiteral("Tax_Code_State = :s AND Tax_Code_County = :co AND Tax_Code_City = :ci");

// These four columns together pick out one rate row. The same key finds the row to update or
// delete, and forms the start of a new row in addRate.
db::Row rateKey(const Selection& sel, int otpNumber)
{
    return db::Row{{QStringLiteral("Tax_Code_State"), sel.state},
                   {QStringLiteral("Tax_Code_County"), sel.county},
                   {QStringLiteral("Tax_Code_City"), sel.city},
                   {QStringLiteral("OTP_Number"), otpNumber}};
}
} // namespace

// Code 7 with the description "North" becomes "007: North"; the padding keeps the codes aligned in
// the lists.
QString codeEntryText(const QVariant& code, const QString& description)
{
    return common::zeroPadLeft(code, 3) + QStringLiteral(": ") + description;
}

std::vector<CodeEntry> stateEntries(db::Database& db)
{
    std::vector<CodeEntry> out{{0, QStringLiteral("Select State Code")}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM TaxRates ORDER BY TaxCode")))
        out.push_back({value::toLong(r.value(QStringLiteral("TaxCode")), 0),
                       codeEntryText(r.value(QStringLiteral("TaxCode")),
                                     r.value(QStringLiteral("TaxDescription")).toString())});
    return out;
}

std::vector<CodeEntry> localEntries(db::Database& db, Level level, int state)
{
    const bool county = level == Level::County;
    // Neither 0 nor -1 can be mistaken for a code added through checkNewCode, which accepts 1 to
    // 255 only. The two entries stay at the top because the query's rows are appended after them.
    std::vector<CodeEntry> out{
        {0, county ? QStringLiteral("All Counties") : QStringLiteral("All Cities")},
        {-1, county ? QStringLiteral("Add New County Code") : QStringLiteral("Add New City Code")}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT TaxCode, TaxDescription FROM %1 WHERE StateTaxCode = :s "
                                "ORDER BY TaxCode")
                     .arg(localTable(level)),
                 {{QStringLiteral(":s"), state}}))
        out.push_back({value::toLong(r.value(QStringLiteral("TaxCode")), 0),
                       codeEntryText(r.value(QStringLiteral("TaxCode")),
                                     r.value(QStringLiteral("TaxDescription")).toString())});
    return out;
}

std::vector<CodeEntry> classificationEntries(db::Database& db)
{
    // These two types are offered even if OtherTaxes has no row for them. Their numbers are the
    // ones calcOTP looks for: 6 for cigarettes, 999 as the fallback for other types.
    std::vector<CodeEntry> out{{allOtherTypes, QStringLiteral("All OTP")},
                               {cigaretteType, QStringLiteral("CIGARETTE Rate / 200")}};
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT OT_Number, OT_Description FROM OtherTaxes ORDER BY OT_Number")))
        out.push_back({value::toLong(r.value(QStringLiteral("OT_Number")), 0),
                       codeEntryText(r.value(QStringLiteral("OT_Number")),
                                     r.value(QStringLiteral("OT_Description")).toString())});
    return out;
}

namespace
{
// The code typed, rounded to the nearest whole number with halves to the even one.
std::optional<double> typedCode(const QString& codeText)
{
    const std::optional<double> n = value::toNumber(codeText);
    if (!n) return std::nullopt;
    // In the default floating-point rounding mode 2.5 gives 2 and 3.5 gives 4. The result stays a
    // double so that a huge entry can be range-checked before anything converts it to int.
    return std::nearbyint(*n);
}
} // namespace

std::optional<CodeRefusal> checkNewCode(const QString& codeText, const QString& descriptionText)
{
    const std::optional<double> code = typedCode(codeText);
    if (!code)
        return CodeRefusal{{QStringLiteral("Invalid Tax Code - Non-numeric Data"), invalidEntry},
                           CodeBox::Code};
    // The range applies to the rounded code: 0.6 counts as 1 and passes, 0.5 becomes 0 and is
    // refused, and 255.4 passes as 255.
    if (*code < 1 || *code > 255)
        return CodeRefusal{{QStringLiteral("Invalid Tax Code - Valid Number Range 1-255"), invalidEntry},
                           CodeBox::Code};
    // A description made of blanks alone counts as missing. The CodeBox in each refusal tells the
    // caller which entry box it concerns.
    if (common::trimBlanks(descriptionText).isEmpty())
        return CodeRefusal{{QStringLiteral("Please enter a 'Tax Code Description'"), invalidEntry},
                           CodeBox::Description};
    return std::nullopt;
}

AddCodeResult addTaxCode(db::Database& db, Level level, int state, const QString& codeText,
                         const QString& descriptionText)
{
    // Needs a text that checkNewCode has accepted, since the optional is read without a test. Both
    // use typedCode, so the number stored is the one that was range-checked.
    const int code = static_cast<int>(*typedCode(codeText));
    const QString table = localTable(level);
    // A code has to be unique within its state only, so county 12 may exist under two different
    // states.
    if (db.first(QStringLiteral("SELECT TaxCode FROM %1 WHERE StateTaxCode = :s AND TaxCode = :c").arg(table),
                 {{QStringLiteral(":s"), state}, {QStringLiteral(":c"), code}}))
        return {false,
                {QStringLiteral("Existing Tax Code: ") + QString::number(code) + QStringLiteral(" Was Found"),
                 invalidEntry}};
    db.insert(table, db::Row{{QStringLiteral("TaxCode"), code},
                             {QStringLiteral("TaxDescription"), common::trimBlanks(descriptionText)},
                             {QStringLiteral("StateTaxCode"), state}});
    return {true, {QStringLiteral("New Tax Code Was Created"), QStringLiteral("ADD TAX CODE")}};
}

QString rateDescription(int otpNumber, const QString& typeDescription)
{
    // The two special types take a fixed text whatever OtherTaxes says about them. Any other type
    // without a row there ends up with an empty description.
    if (otpNumber == cigaretteType) return QStringLiteral("CIGARETTES PER 200 STICKS");
    if (otpNumber == allOtherTypes) return QStringLiteral("ALL UNSPECIFIED OTP");
    return typeDescription;
}

std::vector<RateLine> rateLines(db::Database& db, const Selection& sel)
{
    std::vector<RateLine> out;
    // The LEFT JOIN keeps rate rows whose type has no OtherTaxes row; an inner join would drop
    // them from the list although they still take part in the tax.
    for (const db::Row& r :
         db.rows(QStringLiteral(
                     "SELECT o.*, t.OT_Description AS type_description FROM TaxRates_OTP o "
                     "LEFT JOIN OtherTaxes t ON o.OTP_Number = t.OT_Number "
                     "WHERE o.Tax_Code_State = :s AND o.Tax_Code_County = :co AND o.Tax_Code_City = :ci "
                     "ORDER BY o.OTP_Number"),
                 selectionParams(sel))) {
        const OtpRate rate = otpRateFromRow(r);
        out.push_back(
            {rate, rateDescription(rate.otpNumber, r.value(QStringLiteral("type_description")).toString())});
    }
    return out;
}

std::optional<Notice> checkOptionCell(const QString& text)
{
    const std::optional<double> n = value::toNumber(text);
    if (!n) return Notice{QStringLiteral("Non-numeric Entry."), invalidEntry};
    // The limits are tested on the number as typed, without rounding, so 9.2 is refused rather
    // than taken as 9.
    if (*n < 0 || *n > 9) return Notice{QStringLiteral("Invalid Option: Valid Options 0 - 9"), invalidEntry};
    return std::nullopt;
}

std::optional<Notice> checkRateCell(const QString& text)
{
    if (!value::isNumeric(text)) return Notice{QStringLiteral("Non-numeric Entry."), invalidEntry};
    return std::nullopt;
}

void saveRateLine(db::Database& db, const OtpRate& rate)
{
    // The line's own jurisdiction and type form the key, so neither can be changed here.
    // OTP_SpecialRule is not among the columns written and keeps its stored value.
    db.update(QStringLiteral("TaxRates_OTP"), rateKey({rate.state, rate.county, rate.city}, rate.otpNumber),
              db::Row{{QStringLiteral("OTP_Rate"), rate.rate.toVariant()},
                      {QStringLiteral("OTP_Option"), rate.option},
                      {QStringLiteral("OTP_BreakPoint"), rate.breakPoint.toVariant()},
                      {QStringLiteral("OTP_Rate2"), rate.rate2.toVariant()}});
}

std::optional<Notice> checkNewRate(db::Database& db, const Selection& sel, int otpType,
                                   const QString& rateText)
{
    const QString title = QStringLiteral("Add Tax Record");
    if (!value::isNumeric(rateText))
        return Notice{QStringLiteral("Invalid Rate ... Non-numeric data."), title};
    // The type joins the selection's parameters, so only a row of the same type at the same
    // jurisdiction blocks the new one. addRate inserts without looking, which makes this the step
    // that prevents duplicates.
    db::Params p = selectionParams(sel);
    p.push_back({QStringLiteral(":t"), otpType});
    if (db.first(QStringLiteral("SELECT OTP_Number FROM TaxRates_OTP WHERE ") + ofSelection +
                     QStringLiteral(" AND OTP_Number = :t"),
                 p))
        return Notice{QStringLiteral("Existing Tax Record Found ... No Duplicates Allowed."), title};
    return std::nullopt;
}

QString addRateQuestion(const QString& stateEntry, const QString& countyEntry, const QString& cityEntry,
                        const QString& typeEntry, const QString& rateText, const QString& optionEntry)
{
    QStringList lines{QStringLiteral("STATE: ") + stateEntry};
    // At most one local line is shown, and the county wins if both texts are given. With both
    // empty the question names the state alone.
    if (!countyEntry.isEmpty())
        lines << QStringLiteral("COUNTY: ") + countyEntry;
    else if (!cityEntry.isEmpty())
        lines << QStringLiteral("CITY: ") + cityEntry;
    // Each empty string becomes a blank line once the parts are joined.
    lines << QString() << QStringLiteral("Type: ") + typeEntry << QString()
          << QStringLiteral("Rate: ") + rateText + QStringLiteral("  ") + optionEntry << QString()
          << QString() << QStringLiteral("OK to add new tax record ?");
    return lines.join(QStringLiteral("\r\n"));
}

void addRate(db::Database& db, const Selection& sel, int otpType, const QString& rateText, int option)
{
    db::Row row = rateKey(sel, otpType);
    // The rate text must have passed checkNewRate. The break point and second rate are not part of
    // the new row; saveRateLine can write them later.
    row.set(QStringLiteral("OTP_Rate"), value::toCurrency(rateText).toVariant());
    row.set(QStringLiteral("OTP_Option"), option);
    row.set(QStringLiteral("OTP_SpecialRule"), 0);
    db.insert(QStringLiteral("TaxRates_OTP"), row);
}

std::optional<Notice> checkDelete(int gridRows, int selectedRows)
{
    const QString title = QStringLiteral("Delete Tax Record");
    // The empty grid is tested first because it also means that nothing is selected; in the other
    // order the user would be told to select a record that does not exist.
    if (gridRows == 0) return Notice{QStringLiteral("There are no tax records to delete"), title};
    if (selectedRows == 0) return Notice{QStringLiteral("Please select a record to delete"), title};
    return std::nullopt;
}

QString deleteQuestion(const std::vector<RateLine>& lines)
{
    auto named = [](const RateLine& l) {
        return QString::number(l.rate.otpNumber) + QStringLiteral("  ") + l.description;
    };
    // Expects at least one line, which checkDelete ensures by turning away an empty selection. One
    // line gives a single sentence; two or more give a list with the count above and below it.
    if (lines.size() == 1)
        return QStringLiteral("OK to delete tax record: ") + named(lines.front()) + QStringLiteral(" ?");
    QStringList text{QStringLiteral("OK to delete %1 tax records:").arg(lines.size())};
    for (const RateLine& l : lines)
        text << named(l);
    text << QString() << QStringLiteral("OK to delete these %1 tax records ?").arg(lines.size());
    return text.join(QStringLiteral("\r\n"));
}

void deleteRates(db::Database& db, const Selection& sel, const std::vector<RateLine>& lines)
{
    // Only the type number comes from each line; the jurisdiction comes from the selection. It
    // must be the selection the lines were loaded with, or rows of the same types at another
    // jurisdiction would be deleted.
    for (const RateLine& l : lines)
        db.remove(QStringLiteral("TaxRates_OTP"), rateKey(sel, l.rate.otpNumber));
}

std::vector<CodeListLine> codeList(db::Database& db, Level level)
{
    std::vector<CodeListLine> out;
    // Both queries return the same column names so that one loop can read either. For a state,
    // state_code repeats its own code; the local query supplies a constant 0 for Unfair_Trade, so
    // counties and cities come out as false.
    const QString sql =
        level == Level::State
            ? QStringLiteral("SELECT TaxCode AS state_code, TaxCode, TaxDescription, TaxRate, Unfair_Trade "
                             "FROM TaxRates ORDER BY TaxCode")
            : QStringLiteral(
                  "SELECT StateTaxCode AS state_code, TaxCode, TaxDescription, TaxRate, 0 AS Unfair_Trade "
                  "FROM %1 ORDER BY StateTaxCode, TaxCode")
                  .arg(localTable(level));
    for (const db::Row& r : db.rows(sql))
        out.push_back({value::toLong(r.value(QStringLiteral("state_code")), 0),
                       value::toLong(r.value(QStringLiteral("TaxCode")), 0),
                       r.value(QStringLiteral("TaxDescription")).toString(),
                       r.value(QStringLiteral("TaxRate")).toDouble(),
                       value::toLong(r.value(QStringLiteral("Unfair_Trade")), 0) != 0});
    return out;
}

void saveCodeListLine(db::Database& db, Level level, const CodeListLine& line)
{
    if (level == Level::State) {
        // The flag is stored as -1 for true, while codeList accepts any non-zero value as true.
        db.update(QStringLiteral("TaxRates"), db::Row{{QStringLiteral("TaxCode"), line.code}},
                  db::Row{{QStringLiteral("TaxDescription"), line.description},
                          {QStringLiteral("TaxRate"), line.salesTaxRate},
                          {QStringLiteral("Unfair_Trade"), line.unfairTrade ? -1 : 0}});
        return;
    }
    // State and code are both needed in the key, since the same number can belong to several
    // states. Unfair_Trade is left out, as it is for states only.
    db.update(localTable(level),
              db::Row{{QStringLiteral("StateTaxCode"), line.state}, {QStringLiteral("TaxCode"), line.code}},
              db::Row{{QStringLiteral("TaxDescription"), line.description},
                      {QStringLiteral("TaxRate"), line.salesTaxRate}});
}

NysSalesTax nysSalesTax(db::Database& db)
{
    NysSalesTax out;
    const auto r =
        db.first(QStringLiteral("SELECT Desc10, Desc20, Desc25, Tax10, Tax20, Tax25 FROM NYS_SalesTax"));
    // Without a row the caller gets a default NysSalesTax, and saving it later creates the row.
    if (!r) return out;
    out.desc10 = r->value(QStringLiteral("Desc10")).toString();
    out.desc20 = r->value(QStringLiteral("Desc20")).toString();
    out.desc25 = r->value(QStringLiteral("Desc25")).toString();
    out.tax10 = Currency::fromVariant(r->value(QStringLiteral("Tax10")));
    out.tax20 = Currency::fromVariant(r->value(QStringLiteral("Tax20")));
    out.tax25 = Currency::fromVariant(r->value(QStringLiteral("Tax25")));
    return out;
}

void saveNysSalesTax(db::Database& db, const NysSalesTax& row)
{
    const db::Params p{{QStringLiteral(":d10"), row.desc10},
                       {QStringLiteral(":d20"), row.desc20},
                       {QStringLiteral(":d25"), row.desc25},
                       {QStringLiteral(":t10"), row.tax10.toVariant()},
                       {QStringLiteral(":t20"), row.tax20.toVariant()},
                       {QStringLiteral(":t25"), row.tax25.toVariant()}};
    // The one row; a database that lost it gets it back rather than losing the edit.
    db::Transaction tx(db);
    // The UPDATE has no WHERE because the table is meant to hold a single row. A count of 0 shows
    // that there was none, and the INSERT then uses the same parameters.
    if (db.execute(QStringLiteral("UPDATE NYS_SalesTax SET Desc10 = :d10, Desc20 = :d20, Desc25 = :d25, "
                                  "Tax10 = :t10, Tax20 = :t20, Tax25 = :t25"),
                   p) == 0)
        db.execute(QStringLiteral("INSERT INTO NYS_SalesTax (Desc10, Desc20, Desc25, Tax10, Tax20, Tax25) "
                                  "VALUES (:d10, :d20, :d25, :t10, :t20, :t25)"),
                   p);
    tx.commit();
}

namespace
{
QString layoutReport(Level layout)
{
    switch (layout) {
    case Level::County:
        return QStringLiteral("TaxCode_ListNew_County.rpt");
    case Level::City:
        return QStringLiteral("TaxCode_ListNew_City.rpt");
    case Level::State:
        break;
    }
    // Serves Level::State, and also any value outside the three cases.
    return QStringLiteral("TaxCode_ListNew.rpt");
}
} // namespace

RateListRun allCodesList(Level layout)
{
    // An empty selection formula puts no limit on the records, so the list covers every
    // jurisdiction.
    return {layoutReport(layout), {}, {}};
}

RateListRun currentSelectionList(const Selection& sel, const QString& stateEntry)
{
    // The county is tested first, so with both a county and a city set the county layout is used
    // and the city stays out of the formula. State 36, county 0 and city 5 give the city layout
    // with Tax_Code_State 36 and Tax_Code_City 5.
    const Level layout = sel.county != 0 ? Level::County : sel.city != 0 ? Level::City : Level::State;
    QString selection = QStringLiteral("{TaxRates_OTP.Tax_Code_State}= ") + QString::number(sel.state);
    if (layout == Level::County)
        selection += QStringLiteral(" AND {TaxRates_OTP.Tax_Code_County}= ") + QString::number(sel.county);
    else if (layout == Level::City)
        selection += QStringLiteral(" AND {TaxRates_OTP.Tax_Code_City}= ") + QString::number(sel.city);
    // An apostrophe in a state's name is doubled so that it stays inside the formula's text.
    return {layoutReport(layout), selection,
            QStringLiteral("dispState='") +
                QString(stateEntry).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'')};
}

bool printRateList(Session& session, const RateListRun& run)
{
    const QString file = files::withSlash(session.settings.dataFolder) + run.reportName;
    if (session.settings.reportNameDisplay)
        session.interaction().message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"));
    try {
        report::ReportControl control = common::reportControl(session);
        // Formula 0 is emptied before the report is set up and then takes the run's own text,
        // which is empty for allCodesList.
        control.setFormula(0, QString());
        control.setReportFileName(file);
        control.setSelectionFormula(run.selection);
        control.setFormula(0, run.firstFormula);
        control.run();
        return true;
    } catch (const Error& e) {
        // An Error is shown to the user here and reported as false, so the caller need not show it
        // again. Exceptions of other types pass on to the caller.
        report::showPrintError(session.interaction(), e.number(), {},
                               QStringLiteral("An error occurred during printing"));
        return false;
    }
}

} // namespace kx::taxes
