#pragma once

namespace kx::db::detail
{

// Has SQLite take its memory through a cache of small blocks kept per thread (sqlite_memory.cpp).
// Only before the engine starts: false, and nothing changed, when it has started already.
bool useEngineMemory();

} // namespace kx::db::detail
