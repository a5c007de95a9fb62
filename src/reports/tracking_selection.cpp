/*
 * Turns raw screen input into text a report can use: box contents are normalised, code sets and
 * subclass choices become selection conditions, and display texts become quoted formula slots. The
 * functions keep no state between calls, so the order of calls does not matter, and only the
 * stored-folder check reads the disk. Where a choice leaves nothing usable, the condition builders
 * write a "=-1" term instead of dropping the condition, because a dropped condition would widen
 * the report to everything.
 */
#include "reports/tracking_selection.h"

#include "common/report_formulas.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>

namespace kx::reports
{

namespace
{

bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// A kind's formula field with its comparison sign, and the highest code it takes, inclusive. The
// lowest is 1 for all kinds and is tested in buildMultiple.
struct MultipleField {
    const char* field;
    long top;
};

MultipleField multipleField(common::MultipleKind kind)
{
    switch (kind) {
    case common::MultipleKind::Categories: return {"{inventory.sales_category}=", 12};
    case common::MultipleKind::Classes: return {"{inventory.price_class}=", 999};
    // Tax levels leave the switch for the return below it, which also gives the function a value
    // on every path.
    case common::MultipleKind::TaxLevels: break;
    }
    return {"{inventory.i_field02}=", 255};
}

} // namespace

QString allOrNumberBox(const QString& text)
{
    // The text goes back untrimmed, so " all " keeps its blanks; a reader of the box has to trim
    // it, as the screen's selection() does.
    if (text.trimmed().compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0 || isNumber(text)) return text;
    return QStringLiteral("All");
}

QString numberBox(const QString& text, const QString& fallback)
{
    return isNumber(text) ? text : fallback;
}

std::optional<QString> dateBox(const QString& text)
{
    // "3/5/2024" becomes "03/05/2024", while "2/30/2024" is refused because no such day exists.
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

QString refusedDateText(const QDate& today)
{
    return today.toString(QStringLiteral("M/d/yyyy"));
}

MultipleCondition buildMultiple(common::MultipleKind kind, const common::CodeSet& codes)
{
    const MultipleField f = multipleField(kind);
    const QString field = QString::fromLatin1(f.field);
    QStringList terms;
    std::vector<long> inRange;
    for (const long code : codes) {
        // Codes outside the range are dropped without a message. For categories, the codes 3, 12
        // and 40 give "({inventory.sales_category}=3 OR {inventory.sales_category}=12)".
        if (code < 1 || code > f.top) continue;
        terms << field + QString::number(code);
        inRange.push_back(code);
    }
    if (terms.isEmpty()) return {field + QStringLiteral("-1"), false, {}};
    return {QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')'), true, inRange};
}

SubclassCondition checkSubclass(const SubclassChoice& choice)
{
    SubclassCondition out;
    QString text = QStringLiteral("Item Subclass: ");
    if (choice.allSubclasses) {
        text += QStringLiteral("All");
    } else {
        // The entry reads "05 : Premium": the code is what stands before the colon, without the blank.
        const QString code = choice.entry.section(QLatin1Char(':'), 0, 0).trimmed();
        text += code;
        // The fragment brings its own leading " And ", so it only fits behind a condition that is
        // already there.
        out.recordSelect += QStringLiteral(" And {Inventory.Price_Subclass}=") + common::quotedText(code);
    }
    text += QStringLiteral("   Customer Class: ");
    QStringList terms, numbers;
    for (std::size_t n = 0; n < choice.classes.size(); ++n) {
        // The position in the array is the class number itself, counted from 0.
        if (!choice.classes[n]) continue;
        terms << QStringLiteral("{Customer.C_class}=") + QString::number(n);
        numbers << QString::number(n);
    }
    // With all classes checked no class condition is written, so customers are not filtered by
    // class at all.
    if (numbers.size() == static_cast<int>(choice.classes.size())) {
        text += QStringLiteral("All");
    } else if (terms.isEmpty()) {
        // No class checked selects no customer, rather than an empty pair of parentheses.
        out.recordSelect += QStringLiteral(" And {Customer.C_class}=-1");
    } else {
        text += numbers.join(QStringLiteral(", "));
        out.recordSelect += QStringLiteral(" And (") + terms.join(QStringLiteral(" Or ")) + QLatin1Char(')');
    }
    out.slot = common::quotedFormula(QStringLiteral("subclassText"), text);
    return out;
}

QString reportDisplayText(const QString& text)
{
    // A text of 300 characters comes out as "*" and 253 characters, 254 in total, so the result
    // stays within the limit that is tested.
    if (text.size() <= 254) return text;
    return QLatin1Char('*') + text.left(253);
}

StoredFormulas setStoredFormulas(const LoadedSelection& categories, const LoadedSelection& classes,
                                 const QString& categoryEntry, const QString& classEntry)
{
    StoredFormulas f;
    f.displaySC = reportDisplayText(categories.loaded() ? categories.display
                                                        : QStringLiteral("Sales Category:  ") + categoryEntry);
    f.displayPC = reportDisplayText(classes.loaded() ? classes.display
                                                     : QStringLiteral("Price Class:  ") + classEntry);
    // The texts are quoted after they were shortened, so the cut cannot take off a closing quote.
    f.formulas = {common::quotedFormula(QStringLiteral("newSelectionsSC"), f.displaySC),
               common::quotedFormula(QStringLiteral("newSelectionsPC"), f.displayPC)};
    return f;
}

QString storedNumbersFolder(const QString& dataFolder)
{
    return files::withSlash(dataFolder) + QStringLiteral("storedNumbers");
}

StoredFolder checkStoredFolder(const QString& dataFolder)
{
    StoredFolder out;
    out.path = storedNumbersFolder(dataFolder);
    const QFileInfo info(out.path);
    // Returns the default state, Missing, with the path already filled in.
    if (!info.exists()) return out;
    QDir dir(out.path);
    // A plain file with the folder's name counts as unreachable too, not as missing.
    if (!info.isDir() || !dir.isReadable()) {
        out.state = StoredFolder::State::Unreachable;
        out.errorText = QStringLiteral("Stored Numbers: Path not found or path contains invalid characters.") +
                        QStringLiteral("\r\n\r\n") + out.path;
        out.errorTitle = QStringLiteral("76");
        return out;
    }
    out.state = StoredFolder::State::Present;
    // A fixed sub-folder of the data folder: walked from it, so one linked out of it lists nothing.
    out.lists = files::regularFiles(out.path, {QStringLiteral("*.txt")}, dataFolder);
    return out;
}

} // namespace kx::reports
