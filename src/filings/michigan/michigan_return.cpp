/*
 * Turns the Michigan window's entries into a finished return. runMichiganReturn checks the
 * request, asks its questions, then has processC and processT write through one shared
 * MichiganReturnWriter. Their output stays provisional until the amounts and characters have been
 * checked; then MI_Taxout is refilled and the files are committed, in that order. The small
 * functions before it supply the category flags, the cost column, the folder and the file names. A
 * refusal by check or by answer comes back as a Stop value, while an amount that is too wide is
 * thrown as an Error.
 */
#include "filings/michigan/michigan_return.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "platform/interaction.h"
#include "session/session.h"

namespace kx::filings
{

namespace
{
const QString miRunTitle = QStringLiteral("Michigan Tobacco Reporting");
const QString miCrlf = QStringLiteral("\r\n");
// Names the values the return cannot carry whole and asks whether to write it all the same; No, the
// answer Enter gives, stops the run.
bool writeUnwritable(Interaction& ui, const std::vector<MichiganUnwritable>& values)
{
    // At most 15 values are listed so that the question stays readable. With 17 entries, 15 lines
    // are followed by "... and 2 more values."; the count is of distinct field values, since
    // repeats in later records are held in each entry's own counter.
    constexpr std::size_t shown = 15;
    QStringList lines;
    for (std::size_t i = 0; i < values.size() && i < shown; ++i)
        lines << michiganUnwritableText(values[i]);
    if (values.size() > shown) lines << QStringLiteral("... and %1 more values.").arg(values.size() - shown);
    return ui.message(QStringLiteral("The Michigan return is written in the Windows-1252 character set. "
                                     "These values hold other characters and cannot be written whole:") +
                          miCrlf + miCrlf + lines.join(miCrlf) + miCrlf + miCrlf +
                          QStringLiteral("Write the return with them as shown ?") + miCrlf +
                          QStringLiteral("No writes nothing: correct the names (customer, vendor, item or "
                                         "filer) and run PROCESS again."),
                      miRunTitle, Buttons::YesNo, Icon::Question, Answer::No) == Answer::Yes;
}

} // namespace

MichiganCostBasis michiganCostBasis(int option114)
{
    // Every value other than 0 and 1, negative ones included, ends as MfgCost.
    return option114 == 0   ? MichiganCostBasis::NetCost
           : option114 == 1 ? MichiganCostBasis::BaseCost
                            : MichiganCostBasis::MfgCost;
}

QString michiganCostField(MichiganCostBasis basis)
{
    switch (basis) {
    case MichiganCostBasis::NetCost:
        return QStringLiteral("NetCost");
    case MichiganCostBasis::BaseCost:
        return QStringLiteral("BaseCost");
    case MichiganCostBasis::MfgCost:
        // MfgCost leaves the switch and shares the final return, so the function has a column name
        // to give whatever value it receives.
        break;
    }
    return QStringLiteral("Invoice_Cost");
}

void loadMichiganCategories(const QString& reportingCode, std::array<int, 13>& flags)
{
    // A "." ends an entry and is what triggers its check. For "MI 3.4." the loop sees "3.4.", sets
    // flags 3 and 4 and finishes with nothing pending; for "MI 3.4" the 4 is collected but never
    // marked. A code of three characters or fewer marks nothing.
    QString number;
    for (const QChar c : reportingCode.mid(3)) {
        if (c != QLatin1Char('.')) {
            number += c;
            continue;
        }
        bool ok = false;
        const int n = number.trimmed().toInt(&ok);
        // The range test guards the 13-element array. An entry of 0 does set flags[0], but the two
        // functions below start at 1, so it does not count as a category there.
        if (ok && n >= 0 && n <= 12) flags[n] = 1;
        // Cleared after a rejected entry too, so that its characters do not run into the next
        // number.
        number.clear();
    }
}

bool anyMichiganCategory(const std::array<int, 13>& flags)
{
    for (int n = 1; n <= 12; ++n)
        if (flags[n] == 1) return true;
    return false;
}

QString michiganCategoryCondition(const std::array<int, 13>& flags, const QString& field)
{
    // Flags 3 and 4 give "( Sales_Category=3  OR  Sales_Category=4 )". The outer parentheses let
    // the text be joined to other conditions with AND. With no flag set the result is "()", which
    // is no condition, so check anyMichiganCategory first.
    QString text = QStringLiteral("(");
    bool first = true;
    for (int n = 1; n <= 12; ++n) {
        if (flags[n] != 1) continue;
        if (!first) text += QStringLiteral(" OR ");
        first = false;
        text += QLatin1Char(' ') + field + QLatin1Char('=') + QString::number(n) + QLatin1Char(' ');
    }
    return text + QLatin1Char(')');
}

QString michiganReportingCode(Session& session)
{
    const Settings& s = session.settings;
    // An empty choice means the chooser was not used, and the code in the settings is taken
    // without a query.
    if (s.specialReportingChoice.isEmpty()) return s.specialReportingCode;
    // The chooser's entry text ("MI: Michigan") lists no category: the configured code does.
    const QVariant stored = session.mainDb().scalar(
        QStringLiteral("SELECT Option_Value FROM Options_Other WHERE ID_Number = :id"),
        {{QStringLiteral(":id"), 100}});
    return value::toText(stored);
}

QString michiganOutputFolder(const Session& session)
{
    const Settings& s = session.settings;
    return s.specialReportPath.isEmpty() ? s.dataFolder : s.specialReportPath;
}

QString michiganReturnFileName(const QDate& endDate)
{
    // Only the end date enters the name, so two runs that end on the same day share it, whatever
    // their start dates.
    return QStringLiteral("MITAX") + endDate.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
}

QString michiganLogFileName(const QDate& endDate, const QDateTime& now)
{
    // The time of the run, to the second, follows the end date, so repeated runs for one period
    // get separate logs.
    return QStringLiteral("MITAXLOG") + endDate.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
           now.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".txt");
}

MichiganRunOutcome runMichiganReturn(Session& session, const MichiganRunRequest& r,
                                     const MichiganStatus& status)
{
    Interaction& ui = session.interaction();
    MichiganRunOutcome out;
    // The request's flags are the starting point and are returned even when a date is refused; the
    // reporting code's categories are added once both dates have passed.
    out.categoryFlags = r.categoryFlags;
    const std::optional<QDate> start = value::toDate(r.startText);
    if (!start) {
        ui.message(QStringLiteral("Invalid Starting Date"), QStringLiteral("Invalid Entry"));
        out.stop = MichiganRunOutcome::Stop::InvalidStart;
        return out;
    }
    const std::optional<QDate> end = value::toDate(r.endText);
    if (!end) {
        ui.message(QStringLiteral("Invalid Ending Date"), QStringLiteral("Invalid Entry"));
        out.stop = MichiganRunOutcome::Stop::InvalidEnd;
        return out;
    }
    loadMichiganCategories(r.reportingCode, out.categoryFlags);
    // Without a tobacco-total category the other-tobacco schedules have nothing to select by: refused
    // before anything is emptied or written.
    if (!anyMichiganCategory(out.categoryFlags)) {
        ui.message(QStringLiteral("No 'Tobacco Total' options have been set."),
                   QStringLiteral("Invalid Entry"));
        out.stop = MichiganRunOutcome::Stop::NoCategories;
        return out;
    }
    // Every record carries the filer's FEIN in 9 positions, which the state reads as its 9 digits.
    if (!isMichiganFein(r.filerFein.trimmed())) {
        const QString fein = r.filerFein.trimmed();
        ui.message((fein.isEmpty() ? QStringLiteral("The filer's FEIN is empty.")
                                   : QStringLiteral("The filer's FEIN \"%1\" is not 9 digits.").arg(fein)) +
                       QStringLiteral(" Type its 9 digits in the FEIN box (Options > Edit Filer Information) "
                                      "and run PROCESS again."),
                   QStringLiteral("Invalid Entry"));
        out.stop = MichiganRunOutcome::Stop::InvalidFein;
        return out;
    }
    const QString range = QStringLiteral("Date Range: ") + r.startText + QStringLiteral(" to ") + r.endText;
    // Anything but OK counts as a cancel, here and in the next question.
    if (ui.message(QStringLiteral("OK to process Michigan Cigarette/OTP file ?") + miCrlf + miCrlf + range +
                       miCrlf + miCrlf + QStringLiteral("Make sure to add PO/Invoices before processing"),
                   miRunTitle, Buttons::OkCancel) != Answer::Ok) {
        out.stop = MichiganRunOutcome::Stop::Cancelled;
        return out;
    }
    const std::unique_ptr<db::Database> mi = openMichiganDatabase(session);
    const db::Params period = michiganDateParams(*start, *end);
    // The upper bound is exclusive, so a receipt with a time of day on the end date still counts.
    // One matching row is enough, and the && means the second question is asked only when there is
    // none.
    if (!mi->first(QStringLiteral(
                       "SELECT 1 FROM MI_Receipts_Manual WHERE Date_Recd >= :start AND Date_Recd < :after"),
                   period) &&
        ui.message(QStringLiteral(
                       "No purchase/invoice records have been created in this date range.  OK to continue "
                       "(sales only) ?") +
                       miCrlf + miCrlf + range,
                   miRunTitle, Buttons::OkCancel) != Answer::Ok) {
        out.stop = MichiganRunOutcome::Stop::Cancelled;
        return out;
    }

    MichiganRunSetup setup;
    setup.startDate = *start;
    setup.endDate = *end;
    setup.amended = r.amended;
    setup.costField = michiganCostField(r.costBasis);
    setup.categoryFlags = out.categoryFlags;
    setup.filerFein = r.filerFein;
    setup.filerLicense = r.filerLicense;
    setup.filerBranch = r.filerBranch;
    setup.filer = loadMichiganFiler(*mi);
    out.startDate = *start;
    out.endDate = *end;
    out.folder = michiganOutputFolder(session);
    out.returnFileName = michiganReturnFileName(*end);
    out.returnFilePath = out.folder + out.returnFileName;

    // The writer keeps references to both databases, so mi has to outlive it; being declared
    // earlier, it does. The setup is copied into the writer, so it must be complete by this point.
    MichiganReturnWriter w(session.mainDb(), *mi, setup, status);
    // Both files are written under temporary names and take their own only when the run has worked.
    w.openReturnFile(out.returnFilePath);
    if (r.log) {
        out.logFilePath = session.settings.dataFolder + michiganLogFileName(*end, r.now);
        w.openLog(out.logFilePath);
    }
    // The order of these two calls is the order of the records in the file: cigarettes first, then
    // other tobacco.
    processC(w);
    processT(w);
    // Checked after both schedules, so the error names the wide amounts of the whole run at once.
    // The throw comes before MI_Taxout is emptied and before the files are committed.
    if (!w.tooWide().isEmpty())
        throw Error(6,
                    QStringLiteral("The Michigan return was not written: these amounts do not fit their 13 "
                                   "columns:\n") +
                        w.tooWide().join(QLatin1Char('\n')));
    // Both files are still under their temporary names: stopping here leaves everything as it was.
    if (!w.unwritable().empty() && !writeUnwritable(ui, w.unwritable())) {
        out.stop = MichiganRunOutcome::Stop::Unwritable;
        return out;
    }
    {
        // The delete and the inserts share one transaction, and its block closes before
        // commitFiles. A failing slice therefore leaves by exception with the files not yet
        // committed.
        db::Transaction t(*mi);
        mi->execute(QStringLiteral("DELETE FROM MI_Taxout"));
        // The rows arrive as plain value lists without names, so this order must match the order
        // in which the writer builds each row.
        const QStringList fields{QStringLiteral("Field6"),  QStringLiteral("Field12"),
                                 QStringLiteral("Field13"), QStringLiteral("Field17"),
                                 QStringLiteral("Field18"), QStringLiteral("Field33"),
                                 QStringLiteral("Field34")};
        w.forEachTaxoutSlice([&](const std::vector<QVariantList>& rows) {
            mi->insertMany(QStringLiteral("MI_Taxout"), fields, rows);
        });
        t.commit();
    }
    w.commitFiles();
    // Copied out because the writer ends with this function; michiganOtpDetailReport takes a
    // condition of the same name. The stop field is still None here, which is what makes ran()
    // true.
    out.strCatSelect2 = w.strCatSelect2;
    out.records = w.records();
    return out;
}

} // namespace kx::filings
