/*
 * Runs a report from its definition file to a window, a printer or a PDF file. run checks the
 * destination, then prepare loads the definition, settles formulas, sorting and visible parts,
 * builds the query and feeds its rows into a document, which run hands to the output. The
 * formulas, sort fields, selection and query set on the control must be in place before run.
 * Failures travel as Error; the runReport functions turn them into a message and a false result.
 */
#include "reportengine/report.h"

#include "db/db.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/print/print.h"
#include "platform/print/printers.h"
#include "reportengine/report_query.h"

#include <QFileInfo>

#include <map>

namespace kx::report {

namespace {

// Slots may be filled in any order: setting index 2 on an empty list gives two blank entries and
// then the text. prepare passes over entries that do not parse. A negative index is ignored.
void setSlot(QStringList& slots_, int index, const QString& text)
{
    if (index < 0) return;
    while (slots_.size() <= index)
        slots_ << QString();
    slots_[index] = text;
}

// The caller's own query in place of the definition's: the definition's fields are read from the
// query's columns of the same name, and a selection formula filters the query's rows around it.
Query ownQuery(db::Database& db, const Definition& def, const QString& sql, const db::Params& values,
               const Formula& selection, const FormulaValues& formulas)
{
    const QString inner = QStringLiteral("own_query");
    std::map<QString, std::vector<db::FieldDef>> tables;
    // Each field is redirected to the wrapped query, while its type is looked up in the real table
    // behind the definition, or in tableSource when the field belongs to the definition's main
    // table. A field not found there stays Text. The column lists are kept by lower-case table
    // name to save repeated lookups.
    auto resolve = [&](const FieldRef& f) {
        ResolvedField r{inner, f.field, db::FieldType::Text, f.aggregate};
        const QString table = f.table.compare(def.table, Qt::CaseInsensitive) == 0 && !def.tableSource.isEmpty()
                                  ? def.tableSource
                                  : f.table;
        auto& fields = tables[table.toLower()];
        if (fields.empty() && db.tables().contains(table, Qt::CaseInsensitive)) fields = db.fields(table);
        for (const db::FieldDef& fd : fields)
            if (fd.name.compare(f.field, Qt::CaseInsensitive) == 0) r.type = fd.type;
        return r;
    };
    Query q;
    QStringList list;
    auto select = [&](const FieldRef& f) {
        // A field used both in the layout and as a group is selected once. The alias is the
        // column's position, so the first is c0 and the second c1.
        if (q.indexOf(f) >= 0) return;
        ResolvedField r = resolve(f);
        list << db::Database::quoteName(inner) + QLatin1Char('.') + db::Database::quoteName(r.field) +
                    QStringLiteral(" AS ") + db::Database::quoteName(QStringLiteral("c%1").arg(q.columns.size()));
        // The column goes back to the definition's table name, because the document later looks up
        // its position with the definition's own field references.
        r.table = f.table;
        q.columns.push_back(r);
    };
    for (const FieldRef& f : def.fields())
        select(f);
    for (const Group& g : def.groups)
        select(g.field);
    // Without any field the SELECT list would be empty and the SQL invalid; the constant still
    // yields one row per record.
    if (list.isEmpty()) list << QStringLiteral("1");
    const SqlFilter filter =
        selection.toSql(resolve, formulas, QStringLiteral("s"), db.onServer(), def.rowFormulas);
    // Both texts are put in by one arg call, so a percent sign followed by a digit inside the
    // caller's SQL is not taken for a placeholder. No ORDER BY is added; the sort fields reach the
    // document through RunInfo.
    const QString from = QStringLiteral(" FROM (%1) %2").arg(sql, db::Database::quoteName(inner));
    const QString where = filter.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter.sql;
    q.sql = QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + from + where;
    q.countSql = QStringLiteral("SELECT COUNT(*)") + from + where;
    q.params = values;
    // The caller's values come before the filter's, in the order their parts stand in the SQL. The
    // count and the row query share this one list.
    q.params.insert(q.params.end(), filter.params.begin(), filter.params.end());
    return q;
}

} // namespace

ReportControl::ReportControl(ReportServices services) : m_services(std::move(services)) {}

void ReportControl::setFormula(int index, const QString& text)
{
    setSlot(m_formulas, index, text);
}

void ReportControl::setSortField(int index, const QString& text)
{
    setSlot(m_sortFields, index, text);
}

QString ReportControl::resolvedFile() const
{
    QString name = m_reportFileName.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty()) throw Error(err::ReportFileMissing, QStringLiteral("No report file was named."));
    const QFileInfo info(name);
    // A bare name is looked for in the data folder, but a name with a folder part is looked for
    // only there: reports\stmt.rpt gives folder reports and file stmt.rpt.
    const QString folder = name.contains(QLatin1Char('/')) ? info.path() : m_services.dataFolder;
    const auto found = files::findFile(folder, info.fileName());
    if (!found)
        throw Error(err::ReportFileMissing,
                    QStringLiteral("The report file %1 was not found.").arg(m_reportFileName));
    return *found;
}

std::unique_ptr<ReportDocument> ReportControl::prepare()
{
    const QString path = resolvedFile();
    Definition def = Definition::load(path, m_services.dataFolder);
    if (m_orientation) def.orientation = *m_orientation;

    // Later values win: the definition's formulas first, then the standing ones, then those set on
    // this control. Everything evaluated below needs this finished set.
    FormulaValues values = def.formulas;
    if (m_services.standingFormulas)
        for (auto& [name, value] : m_services.standingFormulas())
            values[name] = value;
    for (const QString& text : m_formulas)
        if (const auto f = parseNamedFormula(text)) values[f->name] = f->value;
    const Formula selection = Formula::parse(m_selection);
    std::vector<SortField> sorts;
    for (const QString& text : m_sortFields)
        if (const auto s = parseSortField(text)) sorts.push_back(*s);

    RunInfo info;
    info.documentName = QFileInfo(path).completeBaseName();
    info.printed = QDateTime::currentDateTime();
    info.suppressDetails = !def.suppressDetails.isEmpty() && def.suppressDetails.evaluate(values);
    // Hidden columns are removed before the query is built and before the document receives the
    // definition. A column without a condition stays.
    std::erase_if(def.columns, [&](const Column& c) { return !c.show.isEmpty() && !c.show.evaluate(values); });
    std::vector<Template> shownHeader;
    // Conditions belong to header lines by index, and the list of them may be shorter: with 3
    // lines and 2 conditions the third line is always shown. The conditions are cleared afterwards
    // because their indexes no longer fit the remaining lines.
    for (size_t i = 0; i < def.headerLines.size(); ++i)
        if (i >= def.headerShow.size() || def.headerShow[i].isEmpty() || def.headerShow[i].evaluate(values))
            shownHeader.push_back(def.headerLines[i]);
    def.headerLines = std::move(shownHeader);
    def.headerShow.clear();
    info.formulas = values;
    // Sort fields set on the control replace the definition's and are not added to them.
    info.sorts = sorts.empty() ? def.sorts : sorts;
    // A margin of 720 becomes 36 points, half an inch.
    if (m_leftMargin) info.leftMargin = *m_leftMargin / 20.0; // twips to points

    // A report of a side database reads that database alone, opened for the run.
    std::unique_ptr<db::Database> side;
    if (!def.database.isEmpty()) {
        // A file of the data folder itself, named by one name part: a report file any account of the
        // group may write must not lead the run to a database elsewhere.
        QString named;
        try {
            named = files::pathInFolder(m_services.dataFolder, def.database);
        } catch (const Error& e) {
            throw Error(e.number(),
                        QStringLiteral("The report %1 reads the database '%2', which is no file of "
                                       "the data folder: %3")
                            .arg(QFileInfo(path).fileName(), def.database, e.description()));
        }
        const auto found = files::findFile(m_services.dataFolder, def.database);
        side = db::Database::open(found ? *found : named);
    }
    // A side database closes when prepare returns, so all rows must be in the document by then.
    db::Database& db = side ? *side : m_services.database();
    const Query query = m_sqlQuery.trimmed().isEmpty()
                            ? buildQuery(db, def, selection, sorts, values)
                            : ownQuery(db, def, m_sqlQuery, m_sqlValues, selection, values);
    info.distributor = m_services.distributor ? m_services.distributor() : QString();

    Interaction& ui = *m_services.ui;
    ProgressScope scope(ui);
    const QString text = QStringLiteral("Reading the records of %1 ...").arg(QFileInfo(path).fileName());
    // The total is counted by a query of its own, and here it serves only the progress display;
    // the loop below ends when the rows do.
    const long long total = db.scalar(query.countSql, query.params).toLongLong();
    ui.progress(text, 0, total);
    // The lookup captures a copy of the query because the document outlives this function.
    auto doc = std::make_unique<ReportDocument>(def, info, query.columns,
                                                [query](const FieldRef& f) { return query.indexOf(f); });
    db::Statement rows(db, query.sql);
    rows.bind(query.params);
    rows.exec();
    long long n = 0;
    while (rows.next()) {
        doc->addRow(rows.row().values());
        // With 1,200 rows, progress is shown at 500 and 1,000.
        if (++n % 500 == 0) ui.progress(text, n, total);
    }
    doc->finish();
    return doc;
}

RunResult ReportControl::run()
{
    const PrinterCatalog& printers = *m_services.printers;
    // Fail before reading anything when the output cannot be had.
    if (m_destination == Destination::Printer) {
        // An empty printer name means the default device. The PDF printer is accepted by name, as
        // it need not be a device of the system.
        const QString device = m_printerName.isEmpty() ? printers.defaultDeviceName() : m_printerName;
        if (device != PrinterCatalog::pdfPrinterName() && !printers.isSystemDevice(device))
            throw print::noSuchPrinter(device);
    }
    if (m_destination == Destination::File && m_printFileName.trimmed().isEmpty())
        throw Error(err::BadFileName, QStringLiteral("No file was named for the report."));

    const auto doc = prepare();
    // The file name stays empty for a window; the other two destinations fill it in below.
    RunResult result{doc->pageCount(), doc->rowCount(), {}};
    Interaction& ui = *m_services.ui;
    ProgressScope scope(ui);
    const auto progress = [&ui](int done, int count) {
        ui.progress(QStringLiteral("Printing page %1 of %2 ...").arg(done).arg(count), done, count);
    };
    switch (m_destination) {
    case Destination::Window:
        printers.preview(*doc, m_windowTitle.isEmpty() ? doc->title() : m_windowTitle, ui,
                         m_services.dataFolder);
        break;
    case Destination::Printer:
        result.file = print::printPages(printers, *doc, m_printerName, m_copies,
                                        m_services.dataFolder, progress);
        break;
    case Destination::File:
        print::writePdf(*doc, m_printFileName, progress);
        result.file = m_printFileName;
        break;
    }
    return result;
}

QString printErrorText()
{
    return QStringLiteral("An error occurred during printing.");
}

void showPrintError(Interaction& ui, int number, const QString& titleSuffix, const QString& text)
{
    ui.message(text, QStringLiteral("Print Error: ") + QString::number(number) + titleSuffix, Buttons::Ok);
}

bool runReport(ReportControl& report, Interaction& ui, const QString& titleSuffix)
{
    // The box shows the error's number in its title but not its description, since no text is
    // passed and the default is used.
    return runReport(report, [&](const Error& e) { showPrintError(ui, e.number(), titleSuffix); });
}

bool runReport(ReportControl& report, const std::function<void(const Error&)>& failureBox)
{
    // Only Error is caught; other exceptions pass through to the caller. The page and row counts
    // from run are dropped, so a caller that needs them has to call run itself.
    try {
        report.run();
        return true;
    } catch (const Error& e) {
        failureBox(e);
        return false;
    }
}

} // namespace kx::report
