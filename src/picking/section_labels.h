#pragma once

#include "db/db.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kx
{
class Session;
namespace print
{
class TextDocument;
}
namespace report
{
class ReportControl;
}
namespace orders
{
struct OrderContext;
}
} // namespace kx

// The "'SECTION' Picklists / Labels" entries of the order screen: the section pick report (summary
// and detail) over the non-invoiced orders of one section or one route, and the labels of section X,
// one per unit ordered, printed on the label printer; labelled orders are marked.
namespace kx::picking
{

// The label database of the data folder and its work tables.
inline QString labelsFileName()
{
    return QStringLiteral("labels.mdb");
}
// productLabels: one row per section label. Each row carries its run (the workstation and the run's
// number there), so workstations labelling at the same time never touch each other's rows.
db::TableDef productLabelsTableDef();
// labelRuns: the runs whose rows are in productLabels; an ended run's rows go with the next run of
// its workstation, as do those of a run that started more than a day before and never ended.
db::TableDef labelRunsTableDef();
// Opens labels.mdb, making it (or the fields of the run) when an older data folder lacks them.
std::unique_ptr<db::Database> openLabelsDatabase(Session& session);

enum class SectionForm { Summary, Detail };

struct SectionHooks {
    // routeChoose, with "All Routes" disabled: the route number chosen; nullopt after Cancel.
    std::function<std::optional<QString>(bool picklistedOnly)> routeChoose;
    // Runs the pick report; by default report::ReportControl::run().
    std::function<void(report::ReportControl&)> run;
    // Prints the run's labels on the label printer; by default print::printPages.
    std::function<void(const print::TextDocument&, const QString& deviceName)> printLabels;
};

// The report file of the section pick report: the detail of a section (not ROUTE) has its own file,
// the name without its last four characters followed by "D.rpt".
QString sectionReportFile(const QString& dataFolder, const QString& sectionPicklistReport,
                          const QString& sectionName, SectionForm form);
// The record selection of the section form and of the route form.
QString sectionSelection(const QString& sectionName);
QString routeSelection(const QString& route);

// mnuSectionSummary_Click, mnuSectionDetail_Click.
void printSectionReport(Session& session, report::ReportControl& crystalReport1,
                        const orders::OrderContext& context, SectionForm form, const SectionHooks& hooks);

// The outcome of a label run, for the bench and the tests.
struct SectionLabelRun {
    std::int32_t runNumber = 0;
    int labels = 0;
    int ordersMarked = 0;
};

// printSectionLabels: selection 0 for all non-invoiced orders, anything else the order on screen.
// nullopt when nothing was asked to print (the guard, No, or a failure told as "Section Labels
// Printing").
std::optional<SectionLabelRun> printSectionLabels(Session& session, const orders::OrderContext& context,
                                                  int selection, const SectionHooks& hooks = {});

} // namespace kx::picking
