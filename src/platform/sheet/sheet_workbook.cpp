/*
 * Each call opens the workbook through the FreeXL library, takes what it needs and closes it
 * again, so no handle outlives a call. A worksheet is chosen by matching its name to a position,
 * made the active one, measured and copied cell by cell into Qt values. The library's result codes
 * all become exceptions, so a caller gets a whole result or none.
 */
#include "platform/sheet/sheet_workbook.h"

#include "platform/error.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <freexl.h>

namespace kx::sheet
{

namespace
{

// One open workbook, closed however the reading ends.
class Workbook
{
public:
    explicit Workbook(const QString& path)
    {
        // Tested first so that a missing file gets its own error; a folder counts as missing too.
        if (!QFileInfo(path).isFile())
            throw Error(err::FileNotFoundBasic, QStringLiteral("File not found: %1").arg(path));
        if (freexl_open(QFile::encodeName(path).constData(), &m_handle) != FREEXL_OK) {
            // A constructor that throws gets no destructor call, so a handle left by the failed
            // open is closed here.
            if (m_handle) freexl_close(m_handle);
            m_handle = nullptr;
            throw Error(err::NotADatabase, QStringLiteral("%1 is no workbook that can be read.").arg(path));
        }
        m_path = path;
    }
    ~Workbook()
    {
        if (m_handle) freexl_close(m_handle);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    QStringList names() const
    {
        unsigned int count = 0;
        check(freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count));
        QStringList out;
        for (unsigned int i = 0; i < count; ++i) {
            const char* name = nullptr;
            check(freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name));
            out << QString::fromUtf8(name ? name : "");
        }
        return out;
    }

    Worksheet read(int index, const QString& name) const
    {
        // The size and cell calls below refer to the active worksheet, so this selection has to
        // come first.
        check(freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)));
        unsigned int rows = 0;
        unsigned short columns = 0;
        check(freexl_worksheet_dimensions(m_handle, &rows, &columns));
        Worksheet sheet;
        sheet.name = name;
        // With 4 rows and 3 columns this gives 3 names and 3 records; with 1 row, names and no
        // records.
        for (unsigned short c = 0; c < columns; ++c)
            sheet.columns << (rows > 0 ? cell(0, c).toString() : QString());
        for (unsigned int r = 1; r < rows; ++r) {
            QVariantList values;
            values.reserve(columns);
            for (unsigned short c = 0; c < columns; ++c)
                values << cell(r, c);
            sheet.rows.push_back(std::move(values));
        }
        return sheet;
    }

private:
    QVariant cell(unsigned int row, unsigned short column) const
    {
        // The texts in v belong to the library; every case builds its own Qt value from them, so
        // the result stays good after the workbook is closed.
        FreeXL_CellValue v;
        check(freexl_get_cell_value(m_handle, row, column, &v));
        switch (v.type) {
        // Widened so that whole numbers and fractions reach the caller as one type.
        case FREEXL_CELL_INT: return static_cast<double>(v.value.int_value);
        case FREEXL_CELL_DOUBLE: return v.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(v.value.text_value);
        case FREEXL_CELL_DATE: return QDate::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate);
        case FREEXL_CELL_DATETIME:
            return QDateTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case FREEXL_CELL_TIME: return QTime::fromString(QString::fromLatin1(v.value.text_value), QStringLiteral("HH:mm:ss"));
        // Empty cells and types not listed above become a null value.
        default: return {};
        }
    }
    void check(int result) const
    {
        if (result != FREEXL_OK)
            throw Error(err::NotADatabase, QStringLiteral("%1 cannot be read (workbook error %2).").arg(m_path).arg(result));
    }

    const void* m_handle = nullptr;
    QString m_path;
};

} // namespace

int Worksheet::column(const QString& name) const
{
    // Of columns with equal names the first wins: with Id, Name, ID, asking for "id" gives 0.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList worksheetNames(const QString& path)
{
    // The temporary workbook lives until the list is built, then closes.
    return Workbook(path).names();
}

Worksheet readWorksheet(const QString& path, const QString& name)
{
    const Workbook book(path);
    const QStringList names = book.names();
    if (names.isEmpty()) throw Error(err::TableMissing, QStringLiteral("%1 holds no worksheet.").arg(path));
    if (name.isEmpty()) return book.read(0, names.front());
    // The sheet returned carries its name as the workbook spells it, not as the caller did.
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return book.read(i, names[i]);
    throw Error(err::TableMissing, QStringLiteral("%1 has no worksheet '%2'.").arg(path, name));
}

} // namespace kx::sheet
