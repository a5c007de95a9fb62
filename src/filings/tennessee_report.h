#pragma once

#include "filings/pact/pact_nacs.h"

#include <map>

// The Tennessee retail accountability file (one comma line per customer, invoice and NACS code of the
// period's posted sales) and the W2W export of the customers of status "W2W".
namespace kx::filings::pact
{

constexpr int kTennesseeFamily = 4;

// What the window reads when it opens: the set-up, the customer selection and the NACS table.
struct TennesseeSetup {
    QString D_W_ID = QStringLiteral("N/A"); // as stored
    bool accountSet = false;                // a non-blank account number was set up
    QString customerSelect = QStringLiteral("ALL");
    QString littleCigarNACS = QStringLiteral("N/A");
    bool allCustomers = true;
    std::vector<int> reportTaxCodes; // at most 21
    QString reportingText;
    NacsTable nacs;
};
TennesseeSetup getDist(Session& session);

// The customer of the current line.
struct TennesseeCustomer {
    int S_ShipID = 0;
    QString S_Name = QStringLiteral("N/A");
    QString S_Addr1, S_Addr2, S_City, S_ST, S_Zip, S_Zip5, S_Zip4, S_Phone, S_FEIN, S_TaxID, S_BeerID;
    int custTaxCode = 0;
};
// Found among the rows already read (by number), or else looked up.
TennesseeCustomer tennesseeCustomer(db::Database& main, const std::map<int, db::Row>& read, int number);

// What OK takes from the window: the two date boxes as typed.
struct TennesseeRequest {
    QString startText, endText;
};

// The retail accountability run: the account check, the question, the file and the closing message.
RunOutcome processTN(Session& session, const TennesseeSetup& setup, const TennesseeRequest& request,
                     const StatusText& status = {});

// The W2W set-up of W2W.txt: the price classes of little cigars and RYO tobacco (cigarettes are sales
// category 1 whatever "CIG=" lists), at most 51 a key.
struct W2WSetup {
    std::vector<int> cig, lcg, ryo;
};
// nullopt after "Setup file 'W2W.txt' not found" or "No valid selections found in setup file
// 'W2W.txt'" (titled "Load Setup").
std::optional<W2WSetup> loadW2W(Session& session);

RunOutcome processW2W(Session& session, const TennesseeRequest& request, const StatusText& status = {});

// OK: the two dates checked ("Please enter a valid ending date." first, titled "Invalid Date"), then
// the W2W export or the retail accountability file.
RunOutcome tennesseeOk(Session& session, const TennesseeSetup& setup, const TennesseeRequest& request,
                       bool w2w, const StatusText& status = {});

} // namespace kx::filings::pact
