#pragma once

#include "platform/currency.h"
#include "db/db.h"
#include "pricelists/list_price.h"
#include "pricelists/price_list_options.h"

#include <QDate>
#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kx
{
class Session;
struct Settings;
namespace report
{
class ReportControl;
}
} // namespace kx

namespace kx::pricelists
{

// The work table the customer price lists print from. Every row carries the run key of the
// workstation that wrote it, so lists printed at the same time never see each other's rows.
db::TableDef cplistTable();

// This workstation's key in cplist: the machine, the workstation number and the process, so two
// programs running on one machine keep apart too.
QString priceListRunKey(const Settings& settings);
// A run's rows stay until the same program prints again, so the rows of a program of this machine
// and workstation that has ended would stay for good: start-up takes them away. Another machine's
// processes cannot be looked at from here; their rows go when that machine starts.
void deleteEndedPriceListRuns(db::Database& db, const QString& runKey);

// One row of cplist, in the order a row is filled.
struct CplistRow {
    std::int32_t c_number = 0;
    std::int32_t item_number = 0;
    QString upc_number;
    QString description;
    double pack = 0;
    QString size;
    Currency price;
    std::array<Currency, 6> P{}; // P1 .. P6
    Currency Taxes;
    Currency retail;
    double retailPct = 0;
    Currency OffInvoice_Amount;
    double CaseCount = 0;
    std::int32_t Sequence = 0;
    QString Promotion;
};

// The customer's retail rounding: the last digit d of the retail written with two decimals is
// replaced by the character at position d + 1 of the code. Only a numeric code of exactly ten
// characters rounds; any other code, and a retail of 0, leave the retail as it is.
Currency customerRetailRounding(Currency retail, const QString& code);

// The size printed for an item: raised to the unfair-trade minimum, at most its first 7 characters
// (trimmed) followed by "*".
QString listedSize(const QString& size, bool raisedToMinimum);

// The retail profit percent of a list row: on the unit retail when retailMode is 1, else on the
// retail of the pack; with printCost the retail holds the cost and the percent is the margin on the
// price. A basis of 0 gives 0.
double retailProfitPercent(Currency wsRetail, Currency wsPrice, double pack, bool printCost,
                           std::int32_t retailMode);

// "Prepared for: " and the customer, as the list's heading reads.
QString priceListHeader(std::int32_t customer, const QString& name, bool packUPC,
                        const std::optional<std::pair<QDate, QDate>>& purchasedBetween);

// What the report control is given: the report file (in the data folder), the eleven formulas, the
// sort field and the left margin in twips (none: the control's own margin stands).
struct PriceListReport {
    QString file;
    std::array<QString, 11> formulas;
    QString sortField;
    std::optional<int> leftMarginTwips;
};
PriceListReport priceListReport(const CustomerListOptions& options, bool noShow, std::int32_t customer,
                                const QString& header, const QString& distributor);

// The list offers "Include NYS Prepaid Taxes" to this customer (offersPrepaidTax on its state and
// status); false when it has no row.
bool offersPrepaidTax(db::Database& db, const Settings& settings, std::int32_t customer);

// The opening warning of a run, titled by its variant.
QString priceListWarning();
QString priceListTitle(bool noShow);

// Everything one run reads besides the items: the customer's price-list context and row, the
// exclusions and purchases preloaded, the subclasses and the shipper components. Loaded once per run.
class PriceListRun
{
public:
    // nullopt when the customer has no row. `today` decides the subclass cut-off dates.
    static std::optional<PriceListRun> load(db::Database& db, const Settings& settings, std::int32_t customer,
                                            const CustomerListOptions& options, bool noShow, QDate today);

    PriceListContext& context() { return m_ctx; }
    const QString& customerName() const { return m_name; }

    // The rows of the selected items, in sort-number order; nullopt when the selection holds no
    // item at all (before the run's own exclusions).
    std::optional<std::vector<CplistRow>> rows(db::Database& db) const;

private:
    PriceListRun(const Settings& settings, const CustomerListOptions& options)
        : m_settings(&settings), m_options(options)
    {
    }
    bool listed(const db::Row& item) const;
    std::optional<CplistRow> row(db::Database& db, const db::Row& item) const;
    void subclassValues(const db::Row& item, CplistRow& row, double percent) const;

    const Settings* m_settings;
    CustomerListOptions m_options;
    bool m_noShow = false;
    QDate m_today;
    std::int32_t m_customer = 0;
    QString m_name;
    QString m_state;
    QString m_zip;
    QString m_categories; // category_exclusion
    QString m_retailRounding;
    std::int32_t m_class = 0;
    PriceListContext m_ctx;
    PriceListOptions m_priceOptions;
    std::optional<QSet<std::int32_t>> m_purchased; // with "Show Only Items Purchased"
    QSet<std::int32_t> m_vendorsExcluded, m_itemsExcludedByState, m_itemsExcludedByZip, m_classesExcluded;
    QHash<QString, db::Row> m_subclasses; // by upper-case code
    QMultiHash<std::int32_t, std::pair<std::int32_t, double>>
        m_components; // shipper -> (component, quantity)
};

// Replaces this run key's rows of cplist by `rows`, in one transaction.
void writePriceList(db::Database& db, const QString& runKey, const std::vector<CplistRow>& rows);

// What the customer screen asks for, and how the run ended.
struct PriceListRunRequest {
    std::int32_t customer = 0;
    bool noShow = false;
    QString runKey;
};
enum class PriceListOutcome { Cancelled, NoItems, Printed, Failed };

// The run of a customer's price list: the warning, the options (askOptions; nullopt is Cancel), the
// minimum-price questions, the rows written in one transaction under the run key, and the report
// printed through `report` (its destination, copies and printer as the caller set them). A failure
// is shown as "Error: " and its number; rows written stay, nothing is printed.
PriceListOutcome runCustomerPriceList(Session& session, const PriceListRunRequest& request,
                                      const std::function<std::optional<CustomerListOptions>()>& askOptions,
                                      report::ReportControl& report);

} // namespace kx::pricelists
