#include "app/settings_row.h"

#include "platform/convert.h"
#include "platform/files.h"

#include <QFileInfo>
#include <algorithm>

namespace kx::app {

namespace {
bool truth(const QVariant& v)
{
    if (v.isNull()) throw Error(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return value::toDouble(v) != 0;
}
} // namespace

bool hasCreateSideMarker(const QString& dataFolder)
{
    // The folder's own regular files only: a link or a pipe put at the marker's name is no marker.
    const QStringList names = files::regularFiles(dataFolder, {}, dataFolder);
    return std::any_of(names.begin(), names.end(), [](const QString& name) {
        return QFileInfo(name).completeBaseName().compare(priceCreateSideMarker(), Qt::CaseInsensitive) == 0;
    });
}

void readSettingsRow(Session& session, db::Database& main, MenuState& menu, const Tolerate& tolerate)
{
    Settings& s = session.settings;
    std::optional<db::Row> row;
    // A row that is not there leaves the defaults; a database that could not be read stops start-up
    // with its reason (thrown), as the option rows do: every rule would otherwise run on defaults.
    try {
        row = main.first(QStringLiteral("SELECT * FROM Settings"));
    } catch (const Error& e) {
        if (e.number() != err::TableMissing) throw;
    }
    // Without a row every read below fails; a failing test lets its guarded statements run.
    auto field = [&](const char* name) -> QVariant {
        if (!row) throw Error(err::NoCurrentRecord, QStringLiteral("No current record."));
        return row->value(QString::fromLatin1(name));
    };
    auto test = [&](const std::function<bool()>& condition) {
        try {
            return condition();
        } catch (...) {
            return true;
        }
    };

    tolerate([&] { s.dotMatrixReports = truth(field("Flag04")); });
    // A null Flag05 is simply not true; only an unreadable one takes the guarded branch.
    if (test([&] {
            const QVariant v = field("Flag05");
            return !v.isNull() && truth(v);
        }))
        s.upcTrimMode = 2;
    tolerate([&] { s.invoiceFormatCount = value::toLong(field("Number02")); });
    s.settingsPricingOption.clear();
    if (test([&] { return !field("Pricing_Option").isNull(); }))
        tolerate([&] { s.settingsPricingOption = field("Pricing_Option").toString().trimmed().toUpper(); });
    tolerate([&] { s.buyersGuideFormat = value::toDouble(field("Number03")); });
    tolerate([&] { s.poReportSuffix = value::requireText(field("Text02")); });
    if (test([&] { return field("Pricing_Option").toString() == QLatin1String("BAR"); })) {
        tolerate([&] {
            const bool createSide = hasCreateSideMarker(s.dataFolder);
            menu.enable(QStringLiteral("mnuCreatePrice"), createSide);
            menu.enable(QStringLiteral("mnuUpdatePrice"), !createSide);
        });
    }
    if (test([&] { return !s.useAvgCost; })) tolerate([&] { s.useNetCost = truth(field("use_netcost")); });
    tolerate([&] { s.securityOn = truth(field("security_on")); });
    tolerate([&] { s.interestRate = value::toDouble(field("interest_rate")); });
    tolerate([&] { s.altServerPath = value::requireText(field("alt_server_path")); });
    // No setting names no alternate server, rather than the root folder: nothing is copied then.
    if (s.altServerPath.trimmed().isEmpty())
        s.altServerPath.clear();
    else if (!s.altServerPath.trimmed().endsWith(QLatin1Char('/')))
        s.altServerPath = s.altServerPath.trimmed() + QLatin1Char('/');
}

void readWorkstationOptions(Settings& s, db::Database& control)
{
    s.workstationPricingOption.clear();
    s.workstationInvoiceFormat.clear();
    s.workstationCashDrawer.clear();
    s.workstationPoleDisplay.clear();
    s.workstationHandheldType.clear();
    for (const db::Row& r : control.rows(QStringLiteral("SELECT ID_Number, Option_Value FROM Workstation_Options"))) {
        const QVariant raw = r.value(QStringLiteral("Option_Value"));
        const QString value = raw.isNull() ? QString() : raw.toString().trimmed();
        if (value.isEmpty()) continue;
        switch (r.value(QStringLiteral("ID_Number")).toInt()) {
        case 1: s.workstationPricingOption = value.toUpper(); break;
        case 2: s.workstationInvoiceFormat = value; break;
        case 3:
            s.workstationCashDrawer = value.toUpper();
            s.cashDrawerOnPrinterPort = false;
            break;
        case 4: s.workstationPoleDisplay = value; break;
        case 5: s.workstationHandheldType = value; break;
        default: break;
        }
    }
}

} // namespace kx::app
