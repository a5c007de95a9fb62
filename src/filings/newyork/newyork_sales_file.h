#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace kx
{
class Interaction;
class Session;
} // namespace kx

// The monthly New York cigarette sales file: one "~"-delimited line per customer and calendar month
// of a date range, in the plain layout or the Jenkins Act layout. The New York reports window and the
// Jenkins Act window write it with the differences that NySalesWindow names.
namespace kx::filings
{

enum class NySalesWindow { NewYork, Jenkins };

// The tobacco totals named by the special-reporting code (option 100), e.g. "JA<77>2.3.105.": the
// identifier between the brackets, then sales categories ended by "."; in the Jenkins Act window a
// code of three characters names a price class and switches the run to price-class totals.
struct TobaccoTotalCodes {
    QString identifier = QStringLiteral("000000000");
    std::array<bool, 13> categories{};
    std::vector<bool> priceClasses = std::vector<bool>(1000, false);
    bool priceClassMode = false;
};

// nullopt-free parsing: `refusal` is empty when the code was read, otherwise the message that names
// the entry which is no whole number or out of its range.
struct TobaccoTotalParse {
    TobaccoTotalCodes codes;
    QString refusal;
};
TobaccoTotalParse parseTobaccoTotalCode(const QString& code, NySalesWindow window);

// The preset state tax codes of option 102 ("3.7."), at most 12.
struct PresetTaxCodeParse {
    std::vector<int> codes;
    QString refusal;
};
PresetTaxCodeParse parsePresetTaxCodes(const QString& text);

enum class NyLicence { SalesTax, Cigarette, Other };

// What the window's file panel says at "Create File".
struct NySalesFileRequest {
    NySalesWindow window = NySalesWindow::NewYork;
    QString startText;          // Text1, as typed
    QString endText;            // Text2, as typed
    std::optional<int> taxCode; // the code of Combo4's entry; nullopt for "All Tax Codes"
    NyLicence licence = NyLicence::SalesTax;
    bool jenkinsLayout = true; // New York window: Check1; the Jenkins Act window always
    QString prefix;            // Jenkins Act window: Text3
    QString folder;            // the folder list's folder, used when option 101 is empty
};

struct NySalesFileOutcome {
    bool written = false;
    QString path;
    int lines = 0;
};

// The file's name in the folder: "NYS_20090331J.txt", "NYS_20090331.txt", "ACME_20090331J.txt".
QString nySalesFileName(const NySalesFileRequest& request, const QDate& end);

// Checks the request, reads the sales lines of the range in one ordered query, writes the file
// (under a temporary name, renamed when complete) and tells the end. Messages and the progress line
// ("Processing customer: ...") go through `ui`; nothing is written to the database.
NySalesFileOutcome createNySalesFile(Session& session, const NySalesFileRequest& request, Interaction& ui);

} // namespace kx::filings
