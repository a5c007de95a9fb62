#pragma once

#include "session/settings.h"
#include "db/db.h"

#include <array>
#include <vector>

namespace kx::admin {

// The workstation's LocalControl row as the set-up window edits it. Numbers stay text as typed.
struct WorkstationRecord {
    QString dataPath;
    QString remotePath;
    std::array<QString, 4> printerIndex;  // invoice, pick list, statement, other
    std::array<QString, 4> printerName;
    QString workstationId;
    QString wandPort;
    bool posFlag = false;
    QString pcType;
    bool invoiceFlag = false;
    QString scannerOption;

    bool operator==(const WorkstationRecord&) const = default;
};

WorkstationRecord loadWorkstation(db::Database& control);
// Stores the row; boxes that hold no number store 0.
void saveWorkstation(db::Database& control, const WorkstationRecord& r);
// "Reset All Printers": positions 0, names "N/A".
void resetPrinters(WorkstationRecord& r);
// What "Exit" hands the running program: the printer slots and the wand port.
void applyToSettings(Settings& s, const WorkstationRecord& r);

// The numbered workstation options.
struct WorkstationOption {
    std::int32_t id = 0;
    QString description;
    QString value;
};
std::vector<WorkstationOption> loadOptions(db::Database& control);
void saveOption(db::Database& control, const WorkstationOption& option); // an edited grid row
void deleteOption(db::Database& control, std::int32_t id);

// The choices of "Add Option", by position (0 is "Select Option").
const QStringList& optionChoices();
// "Add Option": choice 1 to 5; false when no option was chosen.
bool addOption(db::Database& control, int choice, const QString& typed);

} // namespace kx::admin
