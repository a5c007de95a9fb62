#pragma once

#include "session/settings.h"
#include "db/db.h"

#include <optional>
#include <vector>

namespace kx::admin
{

// The company's one settings row, field by field as the options window binds it. Every reader takes
// the first row; the editor writes the edited values to every row so that no reader sees stale ones.
db::Row loadCompanySettings(db::Database& main);
void saveCompanySettings(db::Database& main, const db::Row& values);

// The three views of the option grid.
enum class OptionView { Host, Remote, RemoteFtp };

struct OptionRow {
    std::int32_t id = 0;
    QString description;
    QString value;
    bool isProtected = false;
};
std::vector<OptionRow> loadOptionRows(db::Database& main, OptionView view);
// "Add Option": the ID box must hold a whole number (13 Type mismatch otherwise); the description is
// cut to 30 characters; the row is protected and has no value. 3022 when the number is taken.
void addOptionRow(db::Database& main, const QString& idText, const QString& descriptionText);
void saveOptionDescription(db::Database& main, std::int32_t id, const QString& description);
void saveOptionValue(db::Database& main, std::int32_t id, const QString& value);
void deleteOptionRow(db::Database& main, std::int32_t id);

// The state whose filings "Special Reporting" opens (option 100): a row for it switches the entry on
// from the next start. Written only where the data folder has no such row yet (true then); the state is
// its two-letter code, upper-cased. 3163 for anything but two letters.
constexpr std::int32_t kFilingStateOption = 100;
db::Row filingStateRow(const QString& state);
bool setFilingStateIfUnset(db::Database& main, const QString& state);

// The database-version row guarded by the support overrides.
constexpr std::int32_t kDatabaseVersionOption = 9999;

// Why an edited grid cell is refused (the text of the "Edit Option" box), or nullopt to store it.
std::optional<QString> descriptionEditRefusal(const OptionRow& row);
std::optional<QString> valueEditRefusal(const OptionRow& row, bool supportOverrides);

// What the grid does before it deletes a row.
enum class DeleteCheck { Refuse, Ask, Delete };
DeleteCheck deleteCheck(const OptionRow& row, bool supportOverrides);
QString deleteRefusalText();  // shown with DeleteCheck::Refuse, OK only
QString deleteQuestionText(); // asked with DeleteCheck::Ask, Yes and No

// A known option of the definitions database, read only.
struct OptionDefinition {
    std::int32_t id = 0;
    QString description;
    QString notes;
    QString defaultValue;
};
std::vector<OptionDefinition> loadOptionDefinitions(db::Database& definitions);
// Every option the program reads, with a short description, what it does and its usual value, as the
// program knows them.
const std::vector<OptionDefinition>& builtInOptionDefinitions();
// What the option lookup lists, by number: the program's own definitions, each replaced by the row of
// the definitions database at definitionsPath of the same number, with that database's further rows.
std::vector<OptionDefinition> knownOptions(const QString& definitionsPath);
// The value of an option row the company already has, or nullopt.
std::optional<QString> existingOptionValue(db::Database& main, std::int32_t id);
// Adds the defined option, protected, with the value trimmed.
void addDefinedOption(db::Database& main, const OptionDefinition& definition, const QString& value);
QString addDefinedOptionQuestion(const OptionDefinition& definition, const QString& value);

// The default pricing account box after it loses the focus: the whole number it holds, 0 for
// empty or non-numeric text.
QString pricingAccountText(const QString& typed);

} // namespace kx::admin
