#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace kx::customers
{

// Stop, credit-limit and delivery-amount boxes: an empty or non-numeric entry becomes "0", a number
// stays as typed.
QString zeroUnlessNumber(const QString& text);
// Chain-account, pricing-account and e-invoice-format boxes: "0" unless numeric, else the whole
// number (halves to the even neighbour); a number too large for the field also becomes "0".
QString wholeNumberOrZero(const QString& text);
// A terms name of 13 characters or more keeps its first 12.
QString cutTermsName(const QString& text);

// Expiry-date boxes: an empty entry becomes today's date as mm/dd/yy; a date stays as typed;
// nullopt for anything else, which the screen refuses.
std::optional<QString> expiryDateEntry(const QString& text, const QDate& today);

// The messages of the three expiry-date boxes, by field.
QString invalidExpiryMessage(const QString& field);

} // namespace kx::customers
