#pragma once

#include <optional>

class QWidget;

namespace kx
{
class Session;
}

namespace kx::receivables
{

// "Customer Number Lookup" for the receivables screen: a customer by number, or with the password
// lookup on by lookup code, phone or number; nullopt after Cancel.
std::optional<long> C_LookupnAR(Session& session, QWidget* parent);

// "New Order: Customer Selection": every customer by name, `current` selected at opening; nullopt after
// Cancel, or after "Customer Number Mis-Match" when the customer chosen is no longer on file.
std::optional<long> ARLookup(Session& session, long current, QWidget* parent);

} // namespace kx::receivables
