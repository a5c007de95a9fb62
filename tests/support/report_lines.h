#pragma once

#include "reportengine/report.h"
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace kx::test
{

// The lines of every page of the report the control would print now, cells separated by " | ".
inline QStringList printedLines(report::ReportControl& control)
{
    const auto doc = control.prepare();
    QStringList lines;
    for (int page = 0; page < doc->pageCount(); ++page)
        lines << doc->pageText(page);
    return lines;
}


} // namespace kx::test
