/*
 * Reads and writes the company's Settings row and the numbered rows of Options_Other, and merges
 * the option definitions offered for adding. The edit and delete checks look only at the OptionRow
 * they are given, while the save and delete functions write without checking protection, so a
 * caller has to ask the check first. The database is the only state kept between calls, apart from
 * the built-in definitions, which are read once and then shared.
 */
#include "admin/option_editor.h"

#include "platform/convert.h"
#include "platform/error.h"

#include <QFile>
#include <map>

namespace kx::admin
{

namespace
{
const QString kProtectedDescription = QStringLiteral("Protected Item ... Description Edit Not Allowed");
const QString kProtectedVersion = QStringLiteral("Protected Item ... DB Version Edit Not Allowed");
constexpr int kDescriptionWidth = 30;

// A NULL value or description comes out as empty text. Rows are protected with -1, so any number
// other than 0 counts as protected.
OptionRow optionRow(const db::Row& r)
{
    return {r.value(QStringLiteral("ID_Number")).toInt(), r.value(QStringLiteral("Description")).toString(),
            r.value(QStringLiteral("Option_Value")).toString(),
            r.value(QStringLiteral("Protected")).toInt() != 0};
}
} // namespace

db::Row loadCompanySettings(db::Database& main)
{
    const QString sql = QStringLiteral("SELECT * FROM Settings LIMIT 1");
    if (auto row = main.first(sql)) return *row;
    // A new database comes without the row; the window edits one, so it makes it.
    main.execute(QStringLiteral("INSERT INTO Settings (Invoice_Copies) VALUES (:copies)"),
                 {{QStringLiteral(":copies"), 0}});
    // Read back instead of built here, so the caller gets every column with what the database
    // filled in, not just Invoice_Copies.
    return *main.first(sql);
}

void saveCompanySettings(db::Database& main, const db::Row& values)
{
    // Without a column the statement would end after SET, which is not valid SQL.
    if (values.size() == 0) return;
    QStringList assignments;
    db::Params params;
    for (int i = 0; i < values.size(); ++i) {
        // Placeholders are numbered by position because column names cannot be bound and need not
        // suit a placeholder. Columns A and B give A = :v0, B = :v1, with the names quoted.
        const QString p = QStringLiteral(":v%1").arg(i);
        assignments << db::Database::quoteName(values.names()[i]) + QStringLiteral(" = ") + p;
        params.push_back({p, values.values()[i]});
    }
    main.execute(QStringLiteral("UPDATE Settings SET ") + assignments.join(QStringLiteral(", ")), params);
}

std::vector<OptionRow> loadOptionRows(db::Database& main, OptionView view)
{
    QString where;
    // Host takes everything outside 1000 to 1999, so 999 and 2000 are Host rows, while 1099 is
    // Remote and 1100 RemoteFtp. A row numbered 1151 to 1999 appears in no view.
    switch (view) {
    case OptionView::Host:
        where = QStringLiteral("ID_Number < 1000 OR ID_Number > 1999");
        break;
    case OptionView::Remote:
        where = QStringLiteral("ID_Number BETWEEN 1000 AND 1099");
        break;
    case OptionView::RemoteFtp:
        where = QStringLiteral("ID_Number BETWEEN 1100 AND 1150");
        break;
    }
    std::vector<OptionRow> result;
    for (const db::Row& r : main.rows(QStringLiteral("SELECT ID_Number, Description, Option_Value, Protected "
                                                     "FROM Options_Other WHERE ") +
                                      where + QStringLiteral(" ORDER BY ID_Number")))
        result.push_back(optionRow(r));
    return result;
}

void addOptionRow(db::Database& main, const QString& idText, const QString& descriptionText)
{
    // Converted before the insert, so an entry that is no number throws with nothing written.
    const std::int32_t id = value::toLong(QVariant(idText));
    main.execute(QStringLiteral("INSERT INTO Options_Other (ID_Number, Description, Option_Value, Protected) "
                                "VALUES (:id, :description, NULL, -1)"),
                 {{QStringLiteral(":id"), id},
                  {QStringLiteral(":description"), descriptionText.left(kDescriptionWidth)}});
}

void saveOptionDescription(db::Database& main, std::int32_t id, const QString& description)
{
    main.execute(
        QStringLiteral("UPDATE Options_Other SET Description = :description WHERE ID_Number = :id"),
        {{QStringLiteral(":description"), description.left(kDescriptionWidth)}, {QStringLiteral(":id"), id}});
}

// A number without a row changes nothing and raises no error, because the UPDATE then matches no
// row. Protection does not matter here; valueEditRefusal is the check that goes before it.
void saveOptionValue(db::Database& main, std::int32_t id, const QString& value)
{
    main.execute(QStringLiteral("UPDATE Options_Other SET Option_Value = :value WHERE ID_Number = :id"),
                 {{QStringLiteral(":value"), value}, {QStringLiteral(":id"), id}});
}

db::Row filingStateRow(const QString& state)
{
    const QString code = state.trimmed().toUpper();
    // Only plain A to Z pass; QChar's own letter test would also let accented letters through.
    const auto letter = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    // The length is tested first, so both characters exist when they are looked at. " oh " has
    // become OH and passes; "Ohio" and "O1" throw.
    if (code.size() != 2 || !letter(code[0]) || !letter(code[1]))
        throw Error(3163,
                    QStringLiteral("The filing state is its two-letter code (OH, CA, MI, ...), not \"%1\".")
                        .arg(state));
    return db::Row{{QStringLiteral("ID_Number"), kFilingStateOption},
                   {QStringLiteral("Description"), QStringLiteral("Special reporting code")},
                   {QStringLiteral("Option_Value"), code},
                   {QStringLiteral("Protected"), -1}};
}

bool setFilingStateIfUnset(db::Database& main, const QString& state)
{
    // Built ahead of the lookup, so a malformed state throws even when the folder already has its
    // row.
    const db::Row row = filingStateRow(state);
    db::Transaction t(main);
    // An existing row wins whatever its value, even an empty one. Leaving here skips the commit,
    // and nothing has been written yet.
    if (main.first(QStringLiteral("SELECT ID_Number FROM Options_Other WHERE ID_Number = :id"),
                   {{QStringLiteral(":id"), kFilingStateOption}}))
        return false;
    main.insert(QStringLiteral("Options_Other"), row);
    t.commit();
    return true;
}

void deleteOptionRow(db::Database& main, std::int32_t id)
{
    main.execute(QStringLiteral("DELETE FROM Options_Other WHERE ID_Number = :id"),
                 {{QStringLiteral(":id"), id}});
}

std::optional<QString> descriptionEditRefusal(const OptionRow& row)
{
    if (row.isProtected) return kProtectedDescription;
    return std::nullopt;
}

// Protection does not lock the value: a protected row refuses a new description but takes a new
// value. Only the database-version row is held back, and only without the support overrides.
std::optional<QString> valueEditRefusal(const OptionRow& row, bool supportOverrides)
{
    if (row.id == kDatabaseVersionOption && !supportOverrides) return kProtectedVersion;
    return std::nullopt;
}

DeleteCheck deleteCheck(const OptionRow& row, bool supportOverrides)
{
    // Tested before protection, so that this row is refused outright and not merely asked about.
    // With the overrides it is treated like any other row: Ask if protected, Delete if not.
    if (row.id == kDatabaseVersionOption && !supportOverrides) return DeleteCheck::Refuse;
    if (row.isProtected) return DeleteCheck::Ask;
    return DeleteCheck::Delete;
}

QString deleteRefusalText()
{
    return QStringLiteral("Protected Item ... DB Version Delete Not Allowed");
}

QString deleteQuestionText()
{
    return QStringLiteral("Protected Item ... Are You Sure ?");
}

std::vector<OptionDefinition> loadOptionDefinitions(db::Database& definitions)
{
    std::vector<OptionDefinition> result;
    for (const db::Row& r :
         definitions.rows(QStringLiteral("SELECT ID_Number, Description, Notes, Default_Option_Value "
                                         "FROM options_other ORDER BY ID_Number")))
        result.push_back({r.value(QStringLiteral("ID_Number")).toInt(),
                          r.value(QStringLiteral("Description")).toString(),
                          r.value(QStringLiteral("Notes")).toString(),
                          r.value(QStringLiteral("Default_Option_Value")).toString()});
    return result;
}

const std::vector<OptionDefinition>& builtInOptionDefinitions()
{
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid. If the resource cannot be opened, the list stays empty for that whole time.
    static const std::vector<OptionDefinition> known = [] {
        std::vector<OptionDefinition> out;
        QFile f(QStringLiteral(":/admin/option_definitions.txt"));
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QStringList cells = QString::fromUtf8(line).split(QLatin1Char('\t'));
            // Skips lines without all four cells (number, description, notes, default value), such
            // as the empty piece after a final line break.
            if (cells.size() < 4) continue;
            out.push_back({cells[0].toInt(), cells[1], cells[2], cells[3]});
        }
        return out;
    }();
    return known;
}

std::vector<OptionDefinition> knownOptions(const QString& definitionsPath)
{
    // The map keeps one definition per number and hands them out in ascending order, so no sort is
    // needed. With 100 and 200 built in and 200 and 300 in the database, the result is 100 as
    // built in, then 200 and 300 from the database.
    std::map<std::int32_t, OptionDefinition> byNumber;
    for (const OptionDefinition& d : builtInOptionDefinitions()) byNumber[d.id] = d;
    // The definitions database is optional; without it the built-in definitions stand alone.
    if (db::Database::exists(definitionsPath)) {
        auto definitions = db::Database::open(definitionsPath);
        for (OptionDefinition& d : loadOptionDefinitions(*definitions)) byNumber[d.id] = std::move(d);
    }
    std::vector<OptionDefinition> out;
    out.reserve(byNumber.size());
    // Moves out of the map's own copies, so the shared built-in list keeps its texts.
    for (auto& [id, d] : byNumber) out.push_back(std::move(d));
    return out;
}

std::optional<QString> existingOptionValue(db::Database& main, std::int32_t id)
{
    const auto row =
        main.first(QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = :id"),
                   {{QStringLiteral(":id"), id}});
    // No row and a row without a value are different answers: nullopt for the first, empty text
    // for the second.
    if (!row) return std::nullopt;
    return row->value(QStringLiteral("Option_Value")).toString();
}

// Does not look for a row of the same number itself; existingOptionValue tells a caller whether
// there is one.
void addDefinedOption(db::Database& main, const OptionDefinition& definition, const QString& value)
{
    main.execute(QStringLiteral("INSERT INTO Options_Other (ID_Number, Description, Option_Value, Protected) "
                                "VALUES (:id, :description, :value, -1)"),
                 {{QStringLiteral(":id"), definition.id},
                  {QStringLiteral(":description"), definition.description.left(kDescriptionWidth)},
                  {QStringLiteral(":value"), value.trimmed()}});
}

QString addDefinedOptionQuestion(const OptionDefinition& definition, const QString& value)
{
    // Shows the description and value in full, although addDefinedOption stores the description
    // cut to 30 characters and the value trimmed.
    return QStringLiteral("OK to add option: ") + QString::number(definition.id) + QStringLiteral("\n\n") +
           definition.description + QStringLiteral("\n\nValue= ") + value;
}

QString pricingAccountText(const QString& typed)
{
    try {
        // The 0 is the result for text that holds no number, so the catch is left for numbers out
        // of range.
        return QString::number(value::toLong(QVariant(typed), 0));
    } catch (const Error&) {
        return QStringLiteral("0"); // too large for an account number
    }
}

} // namespace kx::admin
