#include "app/workstation_init.h"
#include "orders/daily_update.h"
#include "quiet_interaction.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The daily update of a busy day: 1,500 invoices of 25 lines each must post in under 30 seconds,
// sole use and the one transaction included.
namespace
{

constexpr int kInvoices = 1500;
constexpr int kLines = 25;

// Says Yes to the run's confirmation.
class YesInteraction : public kx::bench::QuietInteraction
{
public:
    kx::Answer message(const QString&, const QString&, kx::Buttons buttons, kx::Icon) override
    {
        return buttons == kx::Buttons::YesNo ? kx::Answer::Yes : kx::Answer::Ok;
    }
};

struct Day {
    QTemporaryDir dir;
    YesInteraction ui;
    kx::FixedPrinterCatalog printers{{QStringLiteral("Office Laser")}, QStringLiteral("Office Laser")};
    std::unique_ptr<kx::Session> session;
    const QDate today = QDate::currentDate();

    Day()
    {
        const QString program = dir.path() + QStringLiteral("/program/");
        const QString data = dir.path() + QStringLiteral("/data/");
        kx::app::initWorkstation(program, data);
        session = std::make_unique<kx::Session>(program, ui, printers);
        kx::Settings& s = session->settings;
        s.dataFolder = data;
        s.mainDbPath = data + QStringLiteral("Kestrix.mdb");
        s.lastOfficeCopyInvoice = 999999;
        s.validationBypass = true; // the posting alone; the checks have their own benchmark
        kx::db::Database& db = session->mainDb();
        kx::db::Transaction tx(db);
        kx::db::Statement line(
            db, QStringLiteral("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Sales_Category, "
                               "Delivery_Code, Quantity_Shipped, Quantity_Ordered, Pack, Price, Price_Reference, "
                               "Cost, NetCost, BaseCost, AvgCost, OffInvoice_Amount, OffInvoice_Cost, Taxable, "
                               "Cigarette_Tax_State, Other_Tax02_County, OTP_Level, TaxAddedToPrice, TaxAddedToCost) "
                               "VALUES (:o, :l, :i, :k, :d, :q, :q, 10, 4.25, 4.1, 3.1, 3.0, 2.9, 3.05, :off, 0, -1, "
                               ":cig, :otp, 2, 0, 1)"));
        for (int n = 1; n <= kInvoices; ++n)
            for (int l = 1; l <= kLines; ++l) {
                const int category = l % 4 == 0 ? 1 : 2 + l % 5;
                line.bind(QStringLiteral(":o"), n)
                    .bind(QStringLiteral(":l"), l)
                    .bind(QStringLiteral(":i"), 1000 + (n * 7 + l) % 4000)
                    .bind(QStringLiteral(":k"), category)
                    .bind(QStringLiteral(":d"), l % 8 == 0 ? QStringLiteral("U") : QString())
                    .bind(QStringLiteral(":q"), double(1 + l % 6))
                    .bind(QStringLiteral(":off"), l % 10 == 0 ? 0.5 : 0.0)
                    .bind(QStringLiteral(":cig"), category == 1 ? 0.85 : 0.0)
                    .bind(QStringLiteral(":otp"), category == 3 ? 0.12 : 0.0)
                    .exec();
            }
        tx.commit();
    }

    // The day's invoices again, and no trace of an earlier posting.
    void invoices()
    {
        kx::db::Database& db = session->mainDb();
        kx::db::Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM Item_Tracking"));
        db.execute(QStringLiteral("DELETE FROM Invoices_Updated"));
        kx::db::Statement invoice(
            db, QStringLiteral("INSERT INTO Invoices (Invoice_Number, Invoice_Date, Invoice_Order_Number, C_Number, "
                               "S_Number, SalesTax_Code, CountyTax_Code, CityTax_Code, Sales01, Sales02, "
                               "Invoice_Total, Invoice_SalesTax, reference, Invoice_ChangedTo, Invoice_Deleted, "
                               "OK_Updated) VALUES (:n, :d, :n, :c, 4, 12, 3, 0, 120.5, 80.25, 210.4, 9.65, :r, "
                               ":x, 0, 0)"));
        for (int n = 1; n <= kInvoices; ++n)
            invoice.bind(QStringLiteral(":n"), n)
                .bind(QStringLiteral(":d"), today.addDays(-(n % 3)).toString(Qt::ISODate))
                .bind(QStringLiteral(":c"), 100 + n % 300)
                .bind(QStringLiteral(":r"), n % 2 ? QString() : QStringLiteral("PO %1").arg(n))
                .bind(QStringLiteral(":x"), 0)
                .exec();
        tx.commit();
    }
};

} // namespace

static void BM_DailyUpdatePosting(benchmark::State& state)
{
    Day day;
    const QString cutoff = day.today.toString(QStringLiteral("MM/dd/yyyy"));
    for (auto _ : state) {
        state.PauseTiming();
        day.invoices();
        state.ResumeTiming();
        auto update = kx::orders::DailyUpdate::load(*day.session);
        if (!update || update->run({cutoff}) != kx::orders::RunEnd::Done ||
            update->totals().invoices != kInvoices) {
            state.SkipWithError("not posted");
            break;
        }
    }
}
BENCHMARK(BM_DailyUpdatePosting)->Unit(benchmark::kMillisecond)->Iterations(3);
