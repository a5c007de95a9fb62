#pragma once

#include "app/menu_state.h"
#include "session/session.h"

namespace kx::app {

// The distributor's own row as read at start-up, held for the main window's display.
struct DistributorRow {
    QVariant name, addr1, addr2, city, state, zip, phone, logo;
};

// Reads the Distributor row into the distributor settings (fails when the table or its row is missing).
DistributorRow readDistributor(Session& session, db::Database& main);
// The manufacturer-file program list: four fixed entries, the listed programs, "INFOMETRICS".
void fillProgramList(db::Database& main, MenuState& menu);
// Selects the list entry by manufacturerProgramIndex.
void selectProgram(const Settings& s, MenuState& menu);

// "(abc) def-ghij" from a phone of at least ten characters, " " otherwise.
QString formatPhone(const QVariant& phone);
// The distributor block of the main window: logo, name, address lines, city line and phone.
void showDistributor(const Settings& s, const DistributorRow& row, MenuState& menu);

} // namespace kx::app
