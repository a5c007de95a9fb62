#pragma once

#include "db/db.h"
#include "platform/interaction.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kx::posting
{

// What the invoice register prints, as the order screen hands it to the register selection and gets
// it back. The opener's values stay where the selection writes nothing.
struct RegisterSelection {
    QString tempStr;                    // the invoice date as typed; empty after Cancel: nothing printed
    int register_type = 0;              // 0 salesperson, 1 invoice number, 2 order number, 10/11 alternate
    bool customRegister = false;        // the custom register report
    bool register_from_updated = false; // from the posted invoices
    int register_select = 0;            // the alternate register, 1 to 5
    long register_userselect = -1;      // the user, -1 for all
    long register_laneselect = -1;      // the lane (workstation), -1 for all
    bool register_usedate = false;      // the one date only
};

// The selection window's controls as OK reads them.
struct RegisterForm {
    QString dateText;               // Text3
    bool bySalesman = false;        // Option1
    bool custom = false;            // Option3
    bool byOrderNumber = false;     // Option4
    bool allDatesToCutoff = true;   // Check3
    bool fromUpdated = false;       // mnuUpdated
    int alternate = 0;              // Combo1 index, 0 = "Select Alternate Register"
    bool alternateAllDates = false; // Check2
    QString lane;                   // Combo2 text, "All" at index 0
    int laneIndex = 0;
    QString user; // Combo3 text
    int userIndex = 0;
};

// The alternate registers in their list order; index 0 chooses none.
QStringList alternateRegisterNames();

// OK: the opener's selection with the form's choices written in; nullopt when the date is not a date
// (the window stays open with its box).
std::optional<RegisterSelection> chooseRegister(const RegisterSelection& opener, const RegisterForm& form);

// The lanes (workstations) and the users of invoiced orders not yet posted, in number order. An empty
// value stops the list where it is and is told in a box titled "Load Lane" or "Load Users".
QStringList registerLanes(db::Database& db, Interaction& ui);
QStringList registerUsers(db::Database& db, Interaction& ui);

} // namespace kx::posting
