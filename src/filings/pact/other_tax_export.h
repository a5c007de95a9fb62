#pragma once

#include "filings/pact/other_tax_pact.h"

#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
class Session;
} // namespace kx

// The export files of the five-level other-tax window: "~"-delimited text, format "02" (invoice totals
// by other-tobacco level), "03" (Tennessee PACT Act), "04" and "05" (South Carolina PACT Act
// cigarettes and other tobacco).
namespace kx::filings
{

// What the window says at the export, and what it keeps for it.
struct OtherTaxExportRequest {
    QString format;           // two characters from the report definition
    std::vector<long> levels; // the selected levels
    QString fromText;
    QString toText;
    long stateCode = 0; // the code of the tax-code list's entry; 0 for "All State Tax Codes"
    std::array<long, 1000> priceClassOtpLevel{};
    std::map<long, QString> stateTaxCodeText; // list text by state tax code, for the PACT criteria
};

struct OtherTaxExportOutcome {
    bool written = false;
    QString path;
    int lines = 0;
};

// The output file the user names; nullopt when the dialog is cancelled.
using ExportFileChooser = std::function<std::optional<QString>()>;

// The whole export: the PACT criteria (shown), the checks, the selection, the file dialog, the lines
// (written under a temporary name and renamed when complete, so an export that fails leaves no file)
// and the closing count. Messages and the progress line go through `ui`; failures of the run reach the
// caller as kx::Error (the window shows them in its print failure box).
OtherTaxExportOutcome createExcelFile(Session& session, const OtherTaxExportRequest& request, Interaction& ui,
                                      const ExportFileChooser& chooseFile);

} // namespace kx::filings
