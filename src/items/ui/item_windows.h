#pragma once

#include "common/ui/window_registry.h"

namespace kx::items
{

// The item area's windows: the item screen "InvMaint" (the main menu's items button), item creation
// "ItemAdd", the item screen's own lookups and side records (under "InvMaint/" and the entry's name)
// and the item and code pickers under their window names. A picker opened through the registry by a
// window that has no typed call of it answers as that window expects: into its entry boxes by name
// (Text1, OInput, txtFromCat, ...) and into its properties named as the answer (lookupNumber,
// alphaItem, strSub, itemSelect, msaCode, nacsCode, qb_vendor); it reads the opener's `fromWhere`
// property.
void registerItemWindows(common::WindowRegistry& registry);
// The quick additions: "addItem2" (a typed dialog, the UPC in, the new item number out), "itemInfo"
// (typed, the item number in, the stored entries out), "additem" and "addItemGrid".
void registerQuickAddWindows(common::WindowRegistry& registry);

} // namespace kx::items
