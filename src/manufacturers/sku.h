#pragma once

#include "common/text.h"

#include <QString>

namespace kx::manufacturers
{

// The manufacturer SKU: the deal's number and the reported item's, each zero-padded to six digits;
// 0 as the deal for an item sold without one.
inline QString skuNumber(qint64 deal, qint64 item)
{
    return common::zeroPadLeft(deal, 6) + common::zeroPadLeft(item, 6);
}

} // namespace kx::manufacturers
