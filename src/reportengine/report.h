#pragma once

#include "db/db.h"
#include "reportengine/report_document.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace kx {
class Error;
class Interaction;
class PrinterCatalog;
namespace db {
class Database;
}
} // namespace kx

namespace kx::report {

enum class Destination { Window, Printer, File };

struct RunResult {
    int pages = 0;
    long long rows = 0;
    QString file; // the PDF written, for the file destination and the built-in PDF printer
};

// What a report run needs of the program that runs it. The program's session hands these over
// (common::reportControl), so the report layer knows nothing of sessions or of the tables it
// takes its page header from.
struct ReportServices {
    QString dataFolder;                      // where report names without a folder are looked for
    std::function<db::Database&()> database; // the database the definitions read
    Interaction* ui = nullptr;               // progress and the preview window
    const PrinterCatalog* printers = nullptr;
    std::function<QString()> distributor;    // the name at the head of every page, read at each run
    // Named formulas every report may show (the distributor's address and telephone), read at each run;
    // they take the place of the file's defaults, and the program's formulas take theirs.
    std::function<FormulaValues()> standingFormulas;
};

// In place of the report control the windows print through: they name a report definition file,
// hand over a selection formula, named formulas and sort fields, choose where it goes and run it.
// Properties keep their values from one run to the next, as the control's did.
class ReportControl
{
public:
    explicit ReportControl(ReportServices services);
    const ReportServices& services() const { return m_services; }

    // The definition file: a name in the data folder, or a full path (the windows pass the data folder
    // followed by the name). The name matches without regard to letter case.
    void setReportFileName(const QString& name) { m_reportFileName = name; }
    const QString& reportFileName() const { return m_reportFileName; }

    void setSelectionFormula(const QString& formula) { m_selection = formula; }
    const QString& selectionFormula() const { return m_selection; }

    // A complete SELECT with its ORDER BY that takes the place of the definition's own query; its
    // values are bound by name (":from" and the like). The definition's fields are read from the
    // columns of the same name, letter case aside; rows print in the query's order, and a selection
    // formula, when one is set, keeps only the rows it selects. An empty text: the definition's query.
    void setSqlQuery(const QString& sql, db::Params values = {})
    {
        m_sqlQuery = sql;
        m_sqlValues = std::move(values);
    }
    const QString& sqlQuery() const { return m_sqlQuery; }

    // Named formulas by position, each "name=value"; an empty text leaves the slot unused.
    void setFormula(int index, const QString& text);
    QString formula(int index) const { return m_formulas.value(index); }
    const QStringList& formulas() const { return m_formulas; }

    // Sort fields by position, each "+{table.field}" or "-{table.field}"; when any is set they take the
    // place of the definition's own sort.
    void setSortField(int index, const QString& text);
    QString sortField(int index) const { return m_sortFields.value(index); }

    void setDestination(Destination d) { m_destination = d; }
    Destination destination() const { return m_destination; }
    // The PDF file written for Destination::File.
    void setPrintFileName(const QString& path) { m_printFileName = path; }
    const QString& printFileName() const { return m_printFileName; }
    void setCopies(int copies) { m_copies = copies < 1 ? 1 : copies; }
    int copies() const { return m_copies; }
    // Printer collation of the copies; kept for the print dialog, the engine prints whole copies.
    void setCollate(bool collate) { m_collate = collate; }
    bool collate() const { return m_collate; }

    // The printer by its device name (empty: the workstation's default). Driver and port are kept for
    // the windows that copy them; the device name alone chooses the printer.
    void setPrinterName(const QString& name) { m_printerName = name; }
    const QString& printerName() const { return m_printerName; }
    void setPrinterDriver(const QString& driver) { m_printerDriver = driver; }
    const QString& printerDriver() const { return m_printerDriver; }
    void setPrinterPort(const QString& port) { m_printerPort = port; }
    const QString& printerPort() const { return m_printerPort; }

    // The page orientation in place of the definition's own; nullopt: the definition's.
    void setOrientation(std::optional<QPageLayout::Orientation> orientation) { m_orientation = orientation; }
    std::optional<QPageLayout::Orientation> orientation() const { return m_orientation; }
    // The left margin in twips (1440 to the inch), from the sheet's edge to the report's left side;
    // a label sheet's first column starts there. Unset: the layout's own margin.
    void setLeftMargin(int twips) { m_leftMargin = twips < 0 ? 0 : twips; }
    std::optional<int> leftMargin() const { return m_leftMargin; }

    // Title of the preview window; empty: the report's own title.
    void setWindowTitle(const QString& title) { m_windowTitle = title; }
    const QString& windowTitle() const { return m_windowTitle; }

    // Runs the report to its destination. Nothing is printed when it fails with a kx::Error: 20507
    // when the definition file is missing, 20525 when it cannot be read, 20515 for a formula or sort
    // field that cannot be read or used, 3078/3265 for a table or field the definition names that the
    // database lacks, 484 for a printer the workstation does not have, 482 when the printer fails.
    RunResult run();

    // Reads the rows and lays the report out, as run() does before printing. Progress is shown
    // through the Interaction.
    std::unique_ptr<ReportDocument> prepare();

    // The definition file that run() would read; 20507 when there is none.
    QString resolvedFile() const;

private:
    ReportServices m_services;
    QString m_reportFileName;
    QString m_selection;
    QString m_sqlQuery;
    db::Params m_sqlValues;
    QStringList m_formulas;
    QStringList m_sortFields;
    Destination m_destination = Destination::Window;
    QString m_printFileName;
    int m_copies = 1;
    bool m_collate = false;
    QString m_printerName;
    QString m_printerDriver;
    QString m_printerPort;
    QString m_windowTitle;
    std::optional<QPageLayout::Orientation> m_orientation;
    std::optional<int> m_leftMargin;
};

// The report windows' print error box: "An error occurred during printing." titled "Print Error: "
// followed by the error number and the suffix (some windows add the report file). A few windows say
// it without the full stop: they pass their own text.
QString printErrorText();
void showPrintError(Interaction& ui, int number, const QString& titleSuffix = {},
                    const QString& text = printErrorText());

// Runs the report; on a failure shows the print error box and returns false.
bool runReport(ReportControl& report, Interaction& ui, const QString& titleSuffix = {});
// Runs the report; on a failure hands it, with its number and description, to the caller's own box
// and returns false.
bool runReport(ReportControl& report, const std::function<void(const Error&)>& failureBox);

} // namespace kx::report
