/*
 * Maintains the other-tax types in OtherTaxes and the report definitions in OtherTaxes_Reports. A
 * new type passes through checkNewOtherTax, whose result feeds the question text and then
 * addOtherTax, which does not repeat the checks. Report rows are changed and removed by their old
 * contents, through a condition and parameters that both functions share.
 */
#include "taxes/other_taxes.h"

#include "common/text.h"
#include "platform/convert.h"
#include "taxes/otp_rates.h"

#include <cmath>

namespace kx::taxes
{

std::vector<OtherTaxType> otherTaxTypes(db::Database& db)
{
    std::vector<OtherTaxType> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT OT_Number, OT_Description FROM OtherTaxes ORDER BY OT_Number")))
        out.push_back({value::toLong(r.value(QStringLiteral("OT_Number")), 0),
                       r.value(QStringLiteral("OT_Description")).toString()});
    return out;
}

void setOtherTaxDescription(db::Database& db, int number, const QString& description)
{
    // Stores the description as given; the trimming and the test for an empty one belong to
    // checkNewOtherTax alone.
    db.update(QStringLiteral("OtherTaxes"), db::Row{{QStringLiteral("OT_Number"), number}},
              db::Row{{QStringLiteral("OT_Description"), description}});
}

// The first failed check decides the answer, with the ID tested before the description. The
// database is not consulted, so a number already in use passes here and fails in addOtherTax.
std::variant<EntryRefusal, NewOtherTax> checkNewOtherTax(const QString& idText,
                                                         const QString& descriptionText)
{
    const QString title = QStringLiteral("Invalid Entry");
    const QString id = common::trimBlanks(idText);
    if (id.isEmpty())
        return EntryRefusal{QStringLiteral("Please enter an 'Other Tax Level ID'"), title, EntryBox::Id};
    const std::optional<double> n = value::toNumber(id);
    // The fraction is dropped before the range test: 7.9 becomes 7 and 255.9 becomes 255, while
    // 0.5 becomes 0 and is refused.
    const double whole = n ? std::floor(*n) : 0;
    if (!n || whole < 1 || whole > 255)
        return EntryRefusal{QStringLiteral("ID must be a unique numeric value from 1 to 255"), title,
                            EntryBox::Id};
    // Compares the whole part, so 6.5 is refused as well.
    if (whole == cigaretteType)
        return EntryRefusal{
            QStringLiteral("ID '6' is reserved for cigarette tracking. Please select another ID"), title,
            EntryBox::Id};
    const QString description = common::trimBlanks(descriptionText);
    if (description.isEmpty())
        return EntryRefusal{QStringLiteral("Please enter a description"), title, EntryBox::Description};
    return NewOtherTax{static_cast<int>(whole), description};
}

QString addOtherTaxQuestion(const NewOtherTax& type)
{
    // The description is filled in last, so a "%1" typed into it is not taken for a place marker.
    return QStringLiteral("OK to add %1 : %2\r\n\r\nNote: Other Tax IDs cannot be deleted")
        .arg(type.number)
        .arg(type.description);
}

void addOtherTax(db::Database& db, const NewOtherTax& type)
{
    // Both link columns start out equal to the type's own number.
    db.insert(QStringLiteral("OtherTaxes"),
              db::Row{{QStringLiteral("OT_Number"), type.number},
                      {QStringLiteral("OT_Description"), type.description},
                      {QStringLiteral("OT_Number_ReportLink"), type.number},
                      {QStringLiteral("OT_Number_ReportLinkByte"), type.number}});
}

std::vector<OtherTaxReport> otherTaxReports(db::Database& db)
{
    std::vector<OtherTaxReport> out;
    for (const db::Row& r :
         db.rows(QStringLiteral("SELECT OT_ReportDescription, OT_ReportName FROM OtherTaxes_Reports "
                                "ORDER BY OT_ReportDescription, OT_ReportName")))
        out.push_back({r.value(QStringLiteral("OT_ReportDescription")).toString(),
                       r.value(QStringLiteral("OT_ReportName")).toString()});
    return out;
}

void addOtherTaxReport(db::Database& db, const OtherTaxReport& report)
{
    db.insert(QStringLiteral("OtherTaxes_Reports"),
              db::Row{{QStringLiteral("OT_ReportDescription"), report.description},
                      {QStringLiteral("OT_ReportName"), report.fileName}});
}

namespace
{
// In SQL a comparison with null is never true, so without COALESCE on both sides a row with an
// empty column stored as null could not be found.
const QString sameRow = QStringLiteral("COALESCE(OT_ReportDescription, '') = COALESCE(:d, '') "
                                       "AND COALESCE(OT_ReportName, '') = COALESCE(:n, '')");
// The names must match the placeholders in sameRow.
db::Params rowParams(const OtherTaxReport& r)
{
    return {{QStringLiteral(":d"), r.description}, {QStringLiteral(":n"), r.fileName}};
}
} // namespace

void changeOtherTaxReport(db::Database& db, const OtherTaxReport& before, const OtherTaxReport& after)
{
    // The old values find the row under :d and :n; the new ones need names of their own because
    // both sets go into one statement.
    db::Params p = rowParams(before);
    p.push_back({QStringLiteral(":nd"), after.description});
    p.push_back({QStringLiteral(":nn"), after.fileName});
    db.execute(QStringLiteral(
                   "UPDATE OtherTaxes_Reports SET OT_ReportDescription = :nd, OT_ReportName = :nn WHERE ") +
                   sameRow,
               p);
}

// Rows equal in both columns cannot be told apart and are deleted together.
void removeOtherTaxReport(db::Database& db, const OtherTaxReport& report)
{
    db.execute(QStringLiteral("DELETE FROM OtherTaxes_Reports WHERE ") + sameRow, rowParams(report));
}

} // namespace kx::taxes
