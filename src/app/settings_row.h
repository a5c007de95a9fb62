#pragma once

#include "app/menu_state.h"
#include "session/session.h"

#include <functional>

namespace kx::app {

// Base name of the file (any extension) that makes a "BAR" installation the side that creates the
// price update file rather than the side that takes its prices from one.
inline QString priceCreateSideMarker() { return QStringLiteral("BAR_CreatePrices"); }
// Whether the data folder holds that marker: one of its own regular files of that base name.
bool hasCreateSideMarker(const QString& dataFolder);

// Runs one statement of start-up's tolerant stretch: a failure skips it without a word.
using Tolerate = std::function<void(const std::function<void()>&)>;

// The company-wide Settings row, item by item, each tolerant on its own. A failure to read the row
// (other than a database without the table) is thrown.
void readSettingsRow(Session& session, db::Database& main, MenuState& menu, const Tolerate& tolerate);
// The workstation's numbered options from its control database.
void readWorkstationOptions(Settings& s, db::Database& control);

} // namespace kx::app
