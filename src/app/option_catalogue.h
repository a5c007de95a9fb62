#pragma once

#include "app/menu_state.h"
#include "session/settings.h"

#include <QDate>
#include <QVariant>
#include <variant>
#include <vector>

namespace kx::app
{

// How an option row's text becomes its setting.
enum class ValueForm {
    Y,           // "Y" (any case) sets true; anything else leaves the setting
    N,           // "N" (any case) sets false; anything else leaves the setting
    Num,         // a numeric value is converted to the setting's type; anything else leaves it
    Num0,        // as Num, but a value that is not numeric sets 0
    Text,        // the value as stored; null is an error
    Trim,        // the value without surrounding blanks; null is an error
    Folder,      // blank or null gives ""; otherwise the value with "/" at its end
    Report,      // the value followed by ".rpt" (blank or null gives ".rpt")
    ReportIfSet, // as Report when the value is not blank; otherwise the setting is left
    Date,        // a recognised date sets it; anything else leaves it
    Floor,       // a numeric value rounded down to a whole number; anything else leaves the setting
    Rule,        // the row's own rule does all the work
    ByRow,       // set by the rule of another entry of the same row; only its start value is here
};

// Where a setting's start value comes from before the option rows are read.
enum class StartFrom {
    Value,            // the entry's start value
    DataFolder,       // the data folder
    FlagFile,         // the flag-file test already decided it: not reassigned
    Today,            // today's date
    TodayMinus30Days, // today's date less 30 days
};

using SettingMember =
    std::variant<std::monostate, bool Settings::*, std::int16_t Settings::*, std::int32_t Settings::*,
                 double Settings::*, Currency Settings::*, QDate Settings::*, QString Settings::*>;

// What a row's rule may touch while the option rows are read.
struct OptionContext {
    Settings& s;
    MenuState& menu;
    QDate today;
};

// A row's own rule. It must convert everything it needs before it stores anything, so that a value
// it cannot use (a kx::Error) leaves every setting of the row as it was.
using RowRule = void (*)(OptionContext& c, const QVariant& value);

struct OptionEntry {
    int id = 0;
    const char* setting = ""; // the setting's name; "" for a row that stores nothing
    SettingMember member;
    ValueForm form = ValueForm::Rule;
    QVariant start; // the start value when startFrom is Value; null is false, 0 or ""
    StartFrom startFrom = StartFrom::Value;
    // With Rule: the whole row. With any other form: runs after the form has taken the value (a "Y"
    // row that sets its setting, a numeric value in a Num row, every value of a Text row, ...).
    RowRule rule = nullptr;
};

// Every option row start-up reads, ordered by id. A row with several settings has one entry per
// setting; the first carries the rule, the others are ByRow.
const std::vector<OptionEntry>& optionCatalogue();

// Applies an entry's value form (not its rule). Returns whether the form took the value; throws
// kx::Error, having stored nothing, when the value cannot be used.
bool applyValueForm(const OptionEntry& e, const QVariant& value, Settings& s);

} // namespace kx::app
