/*
 * Copies one item's row from the main database into Inventory_Labels of labels.mdb, once for each
 * label wanted, and runs a report over the copies. printPricingLabels drives the rest: it opens
 * the label database, fills it, builds the report's file name and selection, then runs the report.
 * The workstation number ties these steps together, since the fill deletes and writes by it and
 * the selection reads by it.
 */
#include "items/pricing_labels.h"

#include "common/session_report.h"
#include "data/catalogue.h"
#include "platform/error.h"
#include "platform/files.h"
#include "reportengine/report.h"
#include "session/session.h"

#include <algorithm>

namespace kx::items
{

using data::textField;
using data::typedField;
using db::FieldType;

db::TableDef inventoryLabelsTableDef()
{
    // fillInventoryLabels writes these fields by name, so a field renamed or added here has to be
    // changed in its list and its SELECT too.
    return db::TableDef{
        QStringLiteral("Inventory_Labels"),
        {typedField("Workstation", FieldType::Long, 0), typedField("Item_Number", FieldType::Long),
         textField("Description", 50), textField("Size", 8), typedField("Pack", FieldType::Long),
         typedField("Price1", FieldType::Currency), typedField("Price2", FieldType::Currency),
         typedField("Price3", FieldType::Currency), typedField("Price4", FieldType::Currency),
         typedField("Price5", FieldType::Currency), typedField("Price6", FieldType::Currency)},
        {db::IndexDef{QStringLiteral("Workstation"), {QStringLiteral("Workstation")}, false, false}}};
}

namespace
{
QString labelsPath(const QString& dataFolder)
{
    const QString name = QStringLiteral("labels.mdb");
    // Without a match the plain path is returned, so that callers can test it and name it in their
    // error. Folder and name are joined as they are, so dataFolder has to end with its separator.
    return files::findFile(dataFolder, name).value_or(dataFolder + name);
}
} // namespace

bool hasLabelsDatabase(const QString& dataFolder)
{
    return db::Database::exists(labelsPath(dataFolder));
}

std::unique_ptr<db::Database> openInventoryLabels(Session& session)
{
    const QString path = labelsPath(session.settings.dataFolder);
    if (!db::Database::exists(path))
        throw Error(err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    auto labels = db::Database::open(path);
    const db::TableDef def = inventoryLabelsTableDef();
    if (!labels->hasTable(def.name))
        labels->createTable(def);
    else
        data::addMissingFields(*labels, def);
    return labels;
}

int fillInventoryLabels(Session& session, db::Database& labels, std::int32_t itemNumber, int count)
{
    const auto item = session.mainDb().first(
        QStringLiteral("SELECT Item_Number, Description, Size, Pack, Price1, Price2, Price3, Price4, "
                       "Price5, Price6 FROM Inventory WHERE Item_Number = :item"),
        {{QStringLiteral(":item"), itemNumber}});
    const std::int32_t workstation = session.settings.workstationId;
    db::Transaction t(labels);
    // The delete does not depend on the item being found, so an unknown item leaves this
    // workstation with no rows instead of the last item's labels. It shares one transaction with
    // the insert.
    labels.execute(QStringLiteral("DELETE FROM Inventory_Labels WHERE Workstation = :w"),
                   {{QStringLiteral(":w"), workstation}});
    int written = 0;
    if (item) {
        const QStringList copied = {QStringLiteral("Item_Number"), QStringLiteral("Description"),
                                    QStringLiteral("Size"),        QStringLiteral("Pack"),
                                    QStringLiteral("Price1"),      QStringLiteral("Price2"),
                                    QStringLiteral("Price3"),      QStringLiteral("Price4"),
                                    QStringLiteral("Price5"),      QStringLiteral("Price6")};
        QStringList fields{QStringLiteral("Workstation")};
        QVariantList values{workstation};
        for (const QString& f : copied) {
            fields << f;
            values << item->value(f);
        }
        // Every copy is the same list of values, in the order of fields. A negative count is taken
        // as 0, because converted to size_t it would become a huge number of rows.
        labels.insertMany(QStringLiteral("Inventory_Labels"), fields,
                          std::vector<QVariantList>(std::size_t(std::max(count, 0)), values));
        written = std::max(count, 0);
    }
    t.commit();
    return written;
}

QString pricingLabelsReportFile(const QString& dataFolder, const QString& pricingReport)
{
    if (pricingReport.isEmpty()) return dataFolder + QStringLiteral("pricingLabels8167.rpt");
    return dataFolder + pricingReport + QStringLiteral(".rpt");
}

QString inventoryLabelsSelection(std::int32_t workstation)
{
    return QStringLiteral("{Inventory_Labels.Workstation} = ") + QString::number(workstation);
}

void printPricingLabels(Session& session, std::int32_t itemNumber, const PricingLabelChoice& choice,
                        const std::function<void(report::ReportControl&)>& run)
{
    // Leaving here keeps the rows of the workstation's previous run, as nothing has been opened or
    // deleted yet.
    if (choice.labelsToPrint <= 0) return;
    const Settings& s = session.settings;
    Interaction& ui = session.interaction();
    try {
        // The handle is declared before the control that reports on it, so it is destroyed after
        // it.
        const auto labels = openInventoryLabels(session);
        fillInventoryLabels(session, *labels, itemNumber, choice.labelsToPrint);
        report::ReportControl control = common::reportControl(session, *labels);
        // A choice without a report falls back to the setting, while a choice holding an empty
        // name leads to the default file.
        const QString file =
            pricingLabelsReportFile(s.dataFolder, choice.pricingReport.value_or(s.pricingReport));
        control.setReportFileName(file);
        control.setSelectionFormula(inventoryLabelsSelection(s.workstationId));
        if (s.reportNameDisplay)
            ui.message(QStringLiteral("Report Name: ") + file, QStringLiteral("Print"), Buttons::Ok);
        if (run)
            run(control);
        else
            control.run();
    } catch (const Error& e) {
        ui.message(e.description(), QStringLiteral("Pricing Labels Error: ") + QString::number(e.number()),
                   Buttons::Ok);
    }
}

} // namespace kx::items
