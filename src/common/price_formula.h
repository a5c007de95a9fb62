#pragma once

#include "platform/sheet/sheet.h"

#include <QString>
#include <memory>
#include <optional>

namespace kx
{
class Interaction;
}

// Price-class formulas derive an item's base cost, prices, unit price and retail price from its own
// figures. A formula is spreadsheet syntax in which the tokens NET, COST, W, PRICE and PACK stand
// for the item's figures; they are replaced, in any letter case, where they stand as whole words (not
// inside ROUNDDOWN or POWER), and the result goes to the spreadsheet.
namespace kx::common
{

// The formula settings the item screen fills before each evaluation and reads afterwards.
struct FormulaSettings {
    // Formula texts, trimmed; one of fewer than two characters counts as no formula.
    QString formulaBaseCost;
    QString formulaPrice1;
    QString formulaPrice2;
    QString formulaPrice3;
    QString formulaPrice4;
    QString formulaUnitPrice;
    QString formulaRetail;

    // Token values. COST and PRICE become the computed base cost and price 1 as soon as those exist.
    double formulaNetValue = 0;
    double formulaCostValue = 0;
    double formulaPriceValue = 0;
    double formulaPackValue = 0;
    double formulaWeightValue = 0;

    // Results rounded to cents; -1 is no result (no formula, not evaluated, or invalid).
    double formulaBaseCostResult = -1;
    double formulaPrice1Result = -1;
    double formulaPrice2Result = -1;
    double formulaPrice3Result = -1;
    double formulaPrice4Result = -1;
    double formulaUnitPriceResult = -1;
    double formulaRetailResult = -1;

    // The last formula after token replacement, as handed to the spreadsheet.
    QString formulaText;
    bool formulaOk = false;
    // Held while formula pricing is on; without it every formula is reported invalid.
    std::shared_ptr<sheet::Sheet> formulaSheet;
};

// Evaluates the seven formulas in the order base cost, price 1 to 4, unit price, retail. The first
// invalid formula is reported ("Invalid pricing formula: ", titled "Invalid Formula") and ends the
// run: the results before it are kept, it and the later ones stay -1.
void evaluatePriceFormulas(FormulaSettings& s, Interaction& ui);

// Upper-cases the formula and replaces every NET, then COST, then W that stands as a whole word (no
// letter, digit or underscore right before or after it); the outcome goes to formulaText.
void substituteCostTokens(FormulaSettings& s, const QString& formula);
// Upper-cases the formula and replaces every whole-word PRICE, then PACK; the outcome goes to
// formulaText.
void substitutePriceTokens(FormulaSettings& s, const QString& formula);

// The text with the first whole-word occurrence of the token (case-sensitive) replaced by the value's
// text form; nullopt when the token does not occur as a whole word.
std::optional<QString> replaceFirstToken(const QString& text, QStringView token, double value);

// The value of the substituted formula, or -1 after reporting it invalid and clearing formulaOk.
// A formula the spreadsheet refuses, one whose value is an error value, not a number (TRUE) or a
// number beyond the range of an amount (1E+20), and a missing spreadsheet object are all invalid.
double evaluateFormula(FormulaSettings& s, const QString& text, Interaction& ui);
// The same test without telling anyone: the value, or nothing for an invalid formula (and without a
// spreadsheet object), for callers that report it once their work is done.
std::optional<double> formulaValue(const sheet::Sheet* sheet, const QString& text);

} // namespace kx::common
