#pragma once

#include "db/db.h"

#include <QString>
#include <optional>
#include <vector>

namespace kx::receivables
{

// The distributor's own references: of adjustments ("A"), payments ("C") and payment batches ("B"),
// each with the general-ledger account it is booked to.
enum class DefinitionKind { Adjustment, Payment, Batch };
QString definitionType(DefinitionKind kind);

struct ReferenceDefinition {
    QString ref;
    QString accountName;
    QString type;
};
// The definitions of one kind, ordered by reference.
std::vector<ReferenceDefinition> referenceDefinitions(db::Database& db, DefinitionKind kind);

// A kind takes new definitions while it holds fewer than this many.
constexpr int kMaxDefinitionsPerKind = 50;
// How many characters the reference box takes for the kind.
int referenceLength(DefinitionKind kind);

// What the entry boxes hold when "Add New" is pressed.
struct DefinitionDraft {
    DefinitionKind kind = DefinitionKind::Adjustment;
    QString batchCode;
    QString reference;
    QString accountName;
};
enum class DefinitionField { Reference, BatchCode };
struct DefinitionRefusal {
    QString text; // titled "Invalid Entry"
    DefinitionField field;
};
std::optional<DefinitionRefusal> definitionRefusal(const DefinitionDraft& draft);
// The reference as stored: trimmed, a batch's prefixed with its code and ":".
QString storedReference(const DefinitionDraft& draft);
// Adds the definition; a reference that exists already, of any kind, fails with 3022.
void addReferenceDefinition(db::Database& db, const DefinitionDraft& draft);

// The general-ledger account list loaded from the accounting program, when the data folder has it.
inline QString glListFileName()
{
    return QStringLiteral("gl_list.txt");
}

} // namespace kx::receivables
