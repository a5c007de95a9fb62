#include "common/session_report.h"

#include "platform/files.h"
#include "platform/interaction.h"
#include "platform/print/printers.h"
#include "db/row_values.h"

namespace kx::common {

report::ReportControl reportControl(Session& session)
{
    report::ReportServices services;
    services.dataFolder = session.settings.dataFolder;
    services.database = [&session]() -> db::Database& { return session.mainDb(); };
    services.ui = &session.interaction();
    services.printers = &session.printers();
    // Read when the report runs, so a change of name or address shows at once.
    services.distributor = [&session] { return distributorName(session.mainDb()); };
    services.standingFormulas = [&session] { return distributorFormulas(session.mainDb()); };
    return report::ReportControl(std::move(services));
}

namespace {

std::optional<db::Row> distributorRow(db::Database& db)
{
    if (!db.tables().contains(QStringLiteral("Distributor"), Qt::CaseInsensitive)) return std::nullopt;
    return db.first(
        QStringLiteral("SELECT D_Name, D_Addr1, D_Addr2, D_City, D_State, D_Zip, D_Phone FROM Distributor"));
}

} // namespace

QString distributorName(db::Database& db)
{
    const auto row = distributorRow(db);
    return row ? rowValue::text(*row, QStringLiteral("D_Name")).trimmed() : QString();
}

report::FormulaValues distributorFormulas(db::Database& db)
{
    const auto row = distributorRow(db);
    const auto field = [&row](const char* name) {
        return row ? rowValue::text(*row, QString::fromLatin1(name)).trimmed() : QString();
    };
    QStringList street{field("D_Addr1"), field("D_Addr2")};
    street.removeAll(QString());
    QString city = field("D_City");
    const QString state = field("D_State"), zip = field("D_Zip");
    if (!state.isEmpty()) city += (city.isEmpty() ? QString() : QStringLiteral(", ")) + state;
    if (!zip.isEmpty()) city += (city.isEmpty() ? QString() : QStringLiteral("  ")) + zip;
    // Ten digits or more read as (area) exchange-line, the last four being the line.
    QString phone = field("D_Phone");
    if (phone.size() >= 10)
        phone = QStringLiteral("(%1) %2-%3").arg(phone.left(3), phone.mid(3, 3), phone.right(4));
    if (!phone.isEmpty()) phone = QStringLiteral("Phone: ") + phone;
    return {{QStringLiteral("distributorAddress"), report::Value::text(street.join(QStringLiteral(", ")))},
            {QStringLiteral("distributorCity"), report::Value::text(city)},
            {QStringLiteral("distributorPhone"), report::Value::text(phone)}};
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
