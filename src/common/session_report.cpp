#include "common/session_report.h"

#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/printers.h"

namespace kx::common {

report::ReportControl reportControl(Session& session)
{
    report::ReportServices services;
    services.dataFolder = session.settings.dataFolder;
    services.database = [&session]() -> db::Database& { return session.mainDb(); };
    services.ui = &session.interaction();
    services.printers = &session.printers();
    // Read when the report runs, so a change of name shows at once.
    services.distributor = [&session] {
        db::Database& db = session.mainDb();
        if (!db.tables().contains(QStringLiteral("Distributor"), Qt::CaseInsensitive)) return QString();
        const auto row = db.first(QStringLiteral("SELECT D_Name FROM Distributor"));
        return row ? row->value(QStringLiteral("D_Name")).toString().trimmed() : QString();
    };
    return report::ReportControl(std::move(services));
}

report::ReportControl reportControl(Session& session, db::Database& database)
{
    report::ReportControl control = reportControl(session);
    report::ReportServices services = control.services();
    services.database = [&database]() -> db::Database& { return database; };
    return report::ReportControl(std::move(services));
}

ReportPrinting dotMatrixChoice(Session& session, const QString& file)
{
    const Settings& s = session.settings;
    const QString variant = file.left(file.size() - 4) + QStringLiteral("_dm.rpt");
    if (!s.dotMatrixReports || !files::resolvePath(variant)) return {file, s.defaultPrinterIndex};
    session.interaction().message(QStringLiteral("Printing dot matrix version of this report.\r\r"
                                                 "Be sure font/pitch settings are correct on the printer."),
                                  QStringLiteral("Dot Matrix Report"));
    return {variant, s.reportPrinterIndex};
}

void setPrinterAt(report::ReportControl& control, Session& session, int index)
{
    const auto printer = session.printers().addressAt(index).value_or(PrinterCatalog::Address{});
    control.setPrinterDriver(printer.driver);
    control.setPrinterName(printer.name);
    control.setPrinterPort(printer.port);
}

} // namespace kx::common
