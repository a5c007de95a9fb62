#pragma once

#include "filings/florida/florida_codes.h"
#include "filings/florida/florida_file.h"

#include <QString>
#include <functional>
#include <optional>

namespace kx
{
class Session;
}

namespace kx::filings
{

// What the Florida window hands its run: the boxes as typed and the menu ticks.
struct FloridaRequest {
    QString startText;
    QString endText;
    QString fein;
    QString license;
    QString prefix;
    QString folder;             // the folder list's folder, used when no state report folder is set
    std::optional<int> taxCode; // nullopt: all tax codes
    bool showMappings = false;
    bool write81 = false;
    bool write82 = false;
};

// The run's status labels: its phase, the customer-month and the customer in hand.
struct FloridaStatus {
    std::function<void(const QString&)> phase;
    std::function<void(const QString&)> month;
    std::function<void(const QString&)> customer;
};

struct FloridaOutcome {
    bool written = false;
    QString file;
    FloridaAmounts companyTotals{};
    FloridaAmounts writtenTotals{};
    int count81 = 0;
    int count82 = 0;
    bool noLicense = false;
    QStringList cuts;
};

// "Create File": checks the boxes, asks, totals the posted sales of the period by customer, month
// and Florida product code, keeps the reported customer-months in the work table and writes the file
// (and the copies asked for); then tells the totals and warnings and offers the customer list. The
// work table is rebuilt in one transaction and the files are written whole or not at all; a run
// holds the work table to itself, so a second workstation's run waits its turn. floridaDb is the
// Florida database's path; productCodes the entries the completion message lists.
FloridaOutcome runFloridaReport(Session& session, const QString& floridaDb, const FloridaRequest& request,
                                const std::vector<FloridaEntry>& productCodes,
                                const FloridaStatus& status = {});

} // namespace kx::filings
