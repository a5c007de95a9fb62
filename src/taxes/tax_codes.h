#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "taxes/otp_rates.h"

#include <QString>
#include <optional>
#include <vector>

namespace kx
{
class Session;
}

namespace kx::taxes
{

// A list entry with the code behind it.
struct CodeEntry {
    int code = 0;
    QString text;
};
// A code zero-padded to three digits, ": " and the description (012: ...).
QString codeEntryText(const QVariant& code, const QString& description);

enum class Level { State = 0, County = 1, City = 2 };

// "Select State Code" (0), then every state in code order.
std::vector<CodeEntry> stateEntries(db::Database& db);
// "All Counties" (0), "Add New County Code" (-1), then the state's counties; the same for cities.
std::vector<CodeEntry> localEntries(db::Database& db, Level level, int state);
// "All OTP" (999), "CIGARETTE Rate / 200" (6), then the OTP types.
std::vector<CodeEntry> classificationEntries(db::Database& db);

// A refusal or a notice: the text and title of the box.
struct Notice {
    QString text;
    QString title;
};

// Adding a county or city code under a state. Refusals of the boxes name the box at fault.
enum class CodeBox { Code, Description };
struct CodeRefusal {
    Notice notice;
    CodeBox box = CodeBox::Code;
};
std::optional<CodeRefusal> checkNewCode(const QString& codeText, const QString& descriptionText);
// Adds the code after checkNewCode passed: "Existing Tax Code: ..." when the state has it already,
// else "New Tax Code Was Created".
struct AddCodeResult {
    bool created = false;
    Notice notice;
};
AddCodeResult addTaxCode(db::Database& db, Level level, int state, const QString& codeText,
                         const QString& descriptionText);

// The selection the rate area works on: a state alone, a state and a county, or a state and a city.
struct Selection {
    int state = 0;
    int county = 0;
    int city = 0;
};

// One line of the rate grid.
struct RateLine {
    OtpRate rate;
    QString description;
};
// "CIGARETTES PER 200 STICKS" for 6, "ALL UNSPECIFIED OTP" for 999, else the type's description.
QString rateDescription(int otpNumber, const QString& typeDescription);
std::vector<RateLine> rateLines(db::Database& db, const Selection& sel);

// The grid's checks of an edited cell, by column: nullopt when the text may be saved.
std::optional<Notice> checkOptionCell(const QString& text);
std::optional<Notice> checkRateCell(const QString& text);
// Saves an edited line; the line is found by its selection and OTP type.
void saveRateLine(db::Database& db, const OtpRate& rate);

// Steps 1 and 2 of adding a rate record: a rate that is not a number, a type the selection has.
std::optional<Notice> checkNewRate(db::Database& db, const Selection& sel, int otpType,
                                   const QString& rateText);
// The lines of the question; the entries as the lists show them (empty county or city: not chosen).
QString addRateQuestion(const QString& stateEntry, const QString& countyEntry, const QString& cityEntry,
                        const QString& typeEntry, const QString& rateText, const QString& optionEntry);
void addRate(db::Database& db, const Selection& sel, int otpType, const QString& rateText, int option);

// Deleting rate records: the question names every line that will go, and only those go.
std::optional<Notice> checkDelete(int gridRows, int selectedRows);
QString deleteQuestion(const std::vector<RateLine>& lines);
void deleteRates(db::Database& db, const Selection& sel, const std::vector<RateLine>& lines);

// The list area: every code of a level with its description and sales-tax rate.
struct CodeListLine {
    int state = 0;
    int code = 0;
    QString description;
    double salesTaxRate = 0;
    bool unfairTrade = false;
};
std::vector<CodeListLine> codeList(db::Database& db, Level level);
// The description is kept as typed: the last two characters of a state's are flags another filing reads.
void saveCodeListLine(db::Database& db, Level level, const CodeListLine& line);

// New York's prepaid cigarette sales tax, the one row.
struct NysSalesTax {
    QString desc10, desc20, desc25;
    Currency tax10, tax20, tax25;
};
NysSalesTax nysSalesTax(db::Database& db);
void saveNysSalesTax(db::Database& db, const NysSalesTax& row);

// A run of an OTP rate list: the report, its selection formula and the first formula.
struct RateListRun {
    QString reportName;
    QString selection;
    QString firstFormula;
};
// All codes, in the layout asked for.
RateListRun allCodesList(Level layout);
// The current selection: the layout follows the selection (county, else city, else state).
RateListRun currentSelectionList(const Selection& sel, const QString& stateEntry);
// Prints it through the report layer; a failure shows "An error occurred during printing" titled
// "Print Error: " and the number. Returns false then.
bool printRateList(Session& session, const RateListRun& run);

} // namespace kx::taxes
