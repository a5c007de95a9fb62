#pragma once

#include "common/tax_code_lists.h"

#include <QComboBox>
#include <QDate>

namespace kx::reports
{

// Fills a drop-down list with entries that carry their codes, the first one chosen.
inline void fillCodes(QComboBox* box, const common::CodeList& entries)
{
    box->clear();
    for (const common::CodeEntry& e : entries)
        box->addItem(e.text, static_cast<qlonglong>(e.code));
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// The code of the chosen entry; `otherwise` when none is chosen.
inline long codeOf(const QComboBox* box, long otherwise = -1)
{
    return box->currentIndex() < 0 ? otherwise : static_cast<long>(box->currentData().toLongLong());
}

// Today as the screens' date boxes show it, "mm/dd/yyyy".
inline QString todayText()
{
    return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
}

// A control its report screen has switched off ("Tag" property "OFF") stays disabled in both modes.
inline bool tagOff(const QWidget* w)
{
    return w->property("Tag").toString() == QLatin1String("OFF");
}

} // namespace kx::reports
