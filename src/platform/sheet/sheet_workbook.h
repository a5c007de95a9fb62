#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// Worksheets of a workbook file in the spreadsheet's binary format (.xls), read row by row as the
// database engine's spreadsheet driver read them: the first row gives the column names, the rows
// below it are the records.
namespace kx::sheet
{

struct Worksheet {
    QString name;
    QStringList columns; // the first row's texts, in column order
    // The records: one value per column, null for an empty cell; numbers as double, texts as QString,
    // dates as QDate, dates with a time as QDateTime, times as QTime.
    std::vector<QVariantList> rows;

    // The position of a column by name, without regard to case; -1 when there is none.
    int column(const QString& name) const;
};

// The names of the workbook's worksheets, in order. 53 when the file is missing, 3343 when it is no
// workbook that can be read.
QStringList worksheetNames(const QString& path);
// One worksheet by name (without regard to case), or the first when name is empty. Failures as above;
// 3078 when the workbook has no worksheet of that name.
Worksheet readWorksheet(const QString& path, const QString& name = {});

} // namespace kx::sheet
