#pragma once

#include "db/db.h"
#include "platform/interaction.h"
#include "session/settings.h"

namespace kx::posting
{

struct ReceiptCheckResult {
    int itemsChecked = 0;
    int problems = 0;       // items not on file or not matching
    int corrected = 0;      // of those, set right
    bool confirmed = false; // the receipts read were marked confirmed
};

// validateInventoryReceipts: every item's stock against its stock before its first unconfirmed receipt
// plus all its unconfirmed receipts (the PO receipt log). Each item out of line is shown; with option
// 4025 (and not validate-only) it is set to the expected stock and logged in PO_EXCEPTION_LOG.TXT.
// Unless validate-only, the confirmed receipts of an earlier check go and, when no problem is left
// uncorrected, the receipts read are confirmed (not those added meanwhile); all of it in one
// transaction, after the messages. A failure shows "<number> <description>" titled "PO Receipt
// Validation" and changes nothing.
ReceiptCheckResult validateInventoryReceipts(Interaction& ui, db::Database& main, const Settings& s,
                                             bool validateOnly);

} // namespace kx::posting
