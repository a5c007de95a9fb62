#pragma once

#include "filings/pact/pact_nacs.h"

// The California cigarette tax filing: one "~" file of the period's cigarette receipts on purchase
// orders (receipt schedule) and cigarette sales to California retailers (disbursement schedule).
namespace kx::filings::pact
{

constexpr int kCaliforniaFamily = 7;

// What the window fixes when it opens.
struct CaliforniaSetup {
    QString D_W_ID = QStringLiteral("N/A");
    bool accountSet = false;
    int prepaidVendorGroup = 0; // from the special-reporting code; 0: no purchases count as prepaid
};
CaliforniaSetup californiaSetup(db::Database& main, const QString& specialReportingCode);
// The vendor group of a code ("CA 12." and "CA:12" give 12, "CA" and "CA: California" 0).
int prepaidVendorGroup(const QString& specialReportingCode);

// The UPC field: a 12- or 9-character UPC gets a leading 0, a UPC of 0 is a blank, between quotes.
QString californiaUpc(const QVariant& upc);

struct CaliforniaRequest {
    QString startText, endText;
};

// OK: the two dates checked ("Please enter a valid ending date." first, titled "Invalid Date"), the
// account check, the question, both schedules and the closing message.
RunOutcome processCA(Session& session, const CaliforniaSetup& setup, const CaliforniaRequest& request,
                     const StatusText& status = {});

} // namespace kx::filings::pact
