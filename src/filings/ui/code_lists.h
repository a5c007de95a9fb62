#pragma once

#include "common/tax_code_lists.h"

#include <QComboBox>

namespace kx::filings
{

// A list whose entries carry their codes as item data, selecting none yet.
inline void fillCodes(QComboBox* box, const common::CodeList& list)
{
    box->clear();
    for (const common::CodeEntry& e : list)
        box->addItem(e.text, static_cast<qlonglong>(e.code));
}

} // namespace kx::filings
