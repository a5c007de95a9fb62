#pragma once

#include "data/patches/patch.h"

#include <map>

namespace kx::data {

// The steps of each range of patches, by patch number; patchList() puts them under their names.
using PatchSteps = std::map<int, std::vector<PatchStep>>;
void addPatches792To808(PatchSteps& steps);
void addPatches814To818(PatchSteps& steps);
void addPatch819(PatchSteps& steps);
void addPatches822To840(PatchSteps& steps);
void addPatches1040To1200(PatchSteps& steps);
void addPatches1370To1490(PatchSteps& steps);
void addPatches1210To1360(PatchSteps& steps);
void addPatches842To930(PatchSteps& steps);
void addPatches940To1030(PatchSteps& steps);
// The patches that order their steps themselves, by patch number.
using PatchEntries = std::map<int, std::function<void(PatchRunner&, const Patch&)>>;
void addPatchEntries1210To1360(PatchEntries& entries);

} // namespace kx::data
