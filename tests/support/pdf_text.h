#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

namespace kx::test {

// The text of a PDF as poppler's pdftotext reads it, columns kept in place.
inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text with every run of blanks made one, for texts whose spacing follows the page's layout.
inline QString pdfWords(const QString& path)
{
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    return pdfText(path).replace(blanks, QStringLiteral(" "));
}

} // namespace kx::test
