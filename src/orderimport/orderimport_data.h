#pragma once

#include "data/catalogue.h"

namespace kx::orderimport
{

// The order intake's tables and default reports: the marks of import files, pre-books and their
// import, trade shows, the input screens, and the pre-book and trade-show reports.
void registerOrderImportData(data::Catalogue& c);

} // namespace kx::orderimport
