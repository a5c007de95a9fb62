/*
 * Turns groups of codes into small text files and back into a report condition. The code table
 * supplies the lines to choose from, the chosen lines are written to a file named after the typed
 * name and the kind, and loading parses each line back into its number. The kind decides table,
 * digits, extension and condition field, so a file must be loaded with the kind it was saved
 * under; nothing in its lines tells the kind.
 */
#include "reports/saved_selections.h"

#include "common/text.h"
#include "db/db.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

namespace kx::reports
{

namespace
{

struct KindFields {
    const char* query;
    const char* code;
    const char* description;
    int width; // 0: as stored
    // Ends in "=" so that a code can be appended directly.
    const char* field;
};

KindFields kindFields(common::MultipleKind kind)
{
    switch (kind) {
    case common::MultipleKind::Categories:
        return {"SELECT Sales_Category, Category_Desc FROM Sales_Categories ORDER BY Sales_Category",
                "Sales_Category", "Category_Desc", 2, "{Inventory.Sales_Category}="};
    case common::MultipleKind::Classes:
        return {"SELECT Price_Class, Class_Desc FROM Price_Classes ORDER BY Price_Class", "Price_Class",
                "Class_Desc", 3, "{Inventory.Price_Class}="};
    // Tax levels leave the switch for the return below, which also serves any kind without a case
    // of its own.
    case common::MultipleKind::TaxLevels: break;
    }
    return {"SELECT OT_Number, OT_Description FROM OtherTaxes ORDER BY OT_Number", "OT_Number",
            "OT_Description", 0, "{Inventory.I_Field02}="};
}

} // namespace

// loadSavedSetting cuts three characters off the file name, so each extension must stay two
// letters long.
QString savedExtension(common::MultipleKind kind)
{
    switch (kind) {
    case common::MultipleKind::Categories: return QStringLiteral("sc");
    case common::MultipleKind::Classes: return QStringLiteral("pc");
    case common::MultipleKind::TaxLevels: break;
    }
    return QStringLiteral("ot");
}

QStringList codeLines(db::Database& db, common::MultipleKind kind)
{
    const KindFields k = kindFields(kind);
    QStringList out;
    for (const db::Row& row : db.rows(QString::fromLatin1(k.query))) {
        const QVariant code = row.value(QString::fromLatin1(k.code));
        // Class 7 becomes "007" and tax level 12 stays "12"; the zeros are for reading only, as
        // loading turns the text back into a number.
        const QString written = k.width > 0 ? common::zeroPadLeft(code.toLongLong(), k.width)
                                            : QString::number(code.toLongLong());
        out << written + QStringLiteral(": ") + row.value(QString::fromLatin1(k.description)).toString();
    }
    return out;
}

QStringList savedSettingFiles(const QString& storedFolder, common::MultipleKind kind,
                              const QString& dataFolder)
{
    return files::regularFiles(storedFolder, {QStringLiteral("*.") + savedExtension(kind)}, dataFolder);
}

std::optional<QString> savedSettingPath(const QString& storedFolder, const QString& typedName,
                                        common::MultipleKind kind)
{
    const QString name = typedName.trimmed();
    // Tested after trimming: " Candy " as a category gives "Candy.sc" in the folder, while "a/b"
    // gives nothing.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name.contains(QStringLiteral("..")))
        return std::nullopt;
    return files::withSlash(storedFolder) + name + QLatin1Char('.') + savedExtension(kind);
}

QStringList readSavedSetting(const QString& path, const QString& dataFolder)
{
    QStringList out;
    for (const QString& item : files::commaItems(files::readText(path, dataFolder)))
        if (!item.isEmpty()) out << item;
    return out;
}

void writeSavedSetting(const QString& path, const QStringList& lines, const QString& dataFolder)
{
    QStringList quoted;
    // The quotes keep a line with a comma in its description together as one field when it is read
    // back.
    for (const QString& line : lines)
        quoted << QLatin1Char('"') + line + QLatin1Char('"');
    files::writeLines(path, quoted, files::Access::Default, dataFolder);
}

bool createSavedSetting(const QString& path, const QString& dataFolder)
{
    const files::PlaceOf at = files::placeOf(path, dataFolder);
    return files::linkNewFile(at.folder, at.name, {}, at.folder.newFileMode());
}

LoadedSelection loadSavedSetting(const QString& path, common::MultipleKind kind, const QString& dataFolder,
                                 const QString& classField)
{
    const KindFields k = kindFields(kind);
    // A classField given with another kind is ignored.
    const QString field = kind == common::MultipleKind::Classes && !classField.isEmpty()
                              ? classField
                              : QString::fromLatin1(k.field);
    LoadedSelection out;
    out.fileName = QFileInfo(path).fileName();
    // Takes off the dot and the two-letter extension: "Candy.sc" becomes "Candy".
    out.fileName.chop(3);
    QStringList terms, displays;
    QString summary;
    for (QString line : readSavedSetting(path, dataFolder)) {
        line = common::stripApostrophes(line);
        if (line.startsWith(QLatin1String("##"))) {
            // Several summary lines are joined without a separator, and blanks after the "##" are
            // kept.
            summary += line.mid(2);
            continue;
        }
        // The code runs up to the colon (tax level 12 is "12: ..."); a line without a numeric code
        // before a colon is no code line.
        line = line.trimmed();
        const int colon = line.indexOf(QLatin1Char(':'));
        bool ok = false;
        const long code = colon > 0 ? line.left(colon).trimmed().toLong(&ok) : 0;
        if (!ok) continue;
        // "01: Candy" and "05: Gum" give "({Inventory.Sales_Category}=1 OR
        // {Inventory.Sales_Category}=5)". The parentheses keep the alternatives together when the
        // condition is combined with others.
        terms << field + QString::number(code);
        displays << line.mid(colon + 1);
    }
    out.condition = terms.isEmpty() ? field + QStringLiteral("-1")
                                    : QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    out.display = summary.isEmpty() ? displays.join(QStringLiteral(" | ")) : summary;
    return out;
}

} // namespace kx::reports
