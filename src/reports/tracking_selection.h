#pragma once

#include "common/lookup_requests.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The item-tracking screen's selection fields and the condition and formula texts its queries build
// from them. Everything here is pure: the screen hands in what its controls hold and shows or sends on
// what comes back.
namespace kx::reports
{

// ---- Boxes checked when the focus leaves them

// The customer or vendor box: "all" in any letter case or a number stays as typed, anything else
// becomes "All".
QString allOrNumberBox(const QString& text);
// A number box: a number stays as typed, anything else becomes the fallback ("0", "9999999").
QString numberBox(const QString& text, const QString& fallback);
// A date box: a valid date ("m/d/yyyy" with one or two digits) rewritten as "mm/dd/yyyy"; nothing
// when the text is no date.
std::optional<QString> dateBox(const QString& text);
// What a date box holds after a refused date: today as "m/d/yyyy".
QString refusedDateText(const QDate& today);

// ---- Condition builders

// The condition of a multiple selection: the codes of the kind's range (categories 1 to 12, classes
// 1 to 999, tax levels 1 to 255) as alternatives in parentheses, or the kind's "=-1" condition, which
// selects nothing, when none is in range. `pending` tells whether any code was.
struct MultipleCondition {
    QString condition;
    bool pending = false;
    std::vector<long> codes; // the codes in range, which the condition names
};
MultipleCondition buildMultiple(common::MultipleKind kind, const common::CodeSet& codes);

using common::SubclassChoice;
// What a subclass report adds: the text to append to the record selection (empty when it selects
// every subclass and class) and formula slot 1.
struct SubclassCondition {
    QString recordSelect;
    QString slot;
};
SubclassCondition checkSubclass(const SubclassChoice& choice);

// A saved selection loaded into an opener: the file's name without its extension, the condition in
// place of the list of its kind, and the display text. Empty condition: none is loaded.
struct LoadedSelection {
    QString fileName;
    QString condition;
    QString display;
    bool loaded() const { return !condition.isEmpty(); }
    bool operator==(const LoadedSelection&) const = default;
};

// The display texts of a run's category and class selection and formula slots 1 and 2. A loaded
// saved selection's display text is used as it stands; otherwise the list's current entry is named.
// The texts are the run's own: nothing of them stays for a later run.
struct StoredFormulas {
    QString displaySC, displayPC;
    std::array<QString, 2> formulas; // "newSelectionsSC='...'", "newSelectionsPC='...'"
};
StoredFormulas setStoredFormulas(const LoadedSelection& categories, const LoadedSelection& classes,
                                 const QString& categoryEntry, const QString& classEntry);
// A display text the report can hold: over 254 characters it becomes "*" and its first 253.
QString reportDisplayText(const QString& text);

// ---- The stored-numbers folder

// What the data folder's "storedNumbers" folder offers the screen: missing (no lists, no saved
// settings), present (its customer-number lists, possibly none) or unreachable (a path that cannot be
// listed, with the box to show).
struct StoredFolder {
    enum class State { Missing, Present, Unreachable };
    State state = State::Missing;
    QString path;
    QStringList lists; // the "*.txt" names, sorted
    QString errorText;
    QString errorTitle;
};
QString storedNumbersFolder(const QString& dataFolder);
StoredFolder checkStoredFolder(const QString& dataFolder);

} // namespace kx::reports
