#pragma once

#include "data/catalogue.h"

namespace kx::filings
{

// The New York schedules' work table CG6 and the default definitions of the five schedule reports.
void registerNewYorkData(data::Catalogue& c);

// The schedule report files the New York window prints, in the order of its report list.
QStringList newYorkReportFiles();

} // namespace kx::filings
