/*
 * Reads, checks and stores the rows of ADJ_Definitions, where a one-letter AR_Type keeps the kinds
 * apart. definitionRefusal judges a draft without touching the database, and
 * addReferenceDefinition writes what it is handed, so the check has to come first. Reading and
 * writing both take the letter from definitionType, which is how a stored row is found again under
 * its kind.
 */
#include "receivables/reference_definitions.h"

namespace kx::receivables
{

QString definitionType(DefinitionKind kind)
{
    switch (kind) {
    case DefinitionKind::Adjustment:
        return QStringLiteral("A");
    case DefinitionKind::Payment:
        return QStringLiteral("C");
    case DefinitionKind::Batch:
        return QStringLiteral("B");
    }
    return {};
}

std::vector<ReferenceDefinition> referenceDefinitions(db::Database& db, DefinitionKind kind)
{
    std::vector<ReferenceDefinition> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT AR_Ref, GL_AccountName, AR_Type FROM ADJ_Definitions "
                                "WHERE AR_Type = :t ORDER BY AR_Ref"),
                 {{QStringLiteral(":t"), definitionType(kind)}}))
        out.push_back({r.value(QStringLiteral("AR_Ref")).toString(),
                       r.value(QStringLiteral("GL_AccountName")).toString(),
                       r.value(QStringLiteral("AR_Type")).toString()});
    return out;
}

int referenceLength(DefinitionKind kind)
{
    // With a one-character code and the colon in front, as storedReference builds it, 8 typed
    // characters become 10 stored ones.
    return kind == DefinitionKind::Batch ? 8 : 10;
}

std::optional<DefinitionRefusal> definitionRefusal(const DefinitionDraft& d)
{
    // The reference is tested first, so a batch draft with both boxes blank is sent to the
    // reference box.
    if (d.reference.trimmed().isEmpty())
        return DefinitionRefusal{QStringLiteral("Please enter unique reference text"),
                                 DefinitionField::Reference};
    if (d.kind == DefinitionKind::Batch && d.batchCode.trimmed().isEmpty())
        return DefinitionRefusal{QStringLiteral("Please enter a single character code."),
                                 DefinitionField::BatchCode};
    return std::nullopt;
}

QString storedReference(const DefinitionDraft& d)
{
    // Code "V" with reference " June " is stored as "V:June".
    if (d.kind == DefinitionKind::Batch)
        return d.batchCode.trimmed() + QLatin1Char(':') + d.reference.trimmed();
    return d.reference.trimmed();
}

void addReferenceDefinition(db::Database& db, const DefinitionDraft& d)
{
    db.insert(QStringLiteral("ADJ_Definitions"), {{QStringLiteral("AR_Ref"), storedReference(d)},
                                                  {QStringLiteral("GL_AccountName"), d.accountName.trimmed()},
                                                  {QStringLiteral("AR_Type"), definitionType(d.kind)}});
}

} // namespace kx::receivables
