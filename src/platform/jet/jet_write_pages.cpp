// The pages of a file being written: handing out page numbers, data pages and the rows placed on
// them, page usage maps, and the database definition page that opens the file.

#include "platform/jet/jet_write_parts.h"

#include "platform/error.h"

#include <nettle/arcfour.h>

#include <algorithm>
#include <cstring>

namespace kx::jet::writing
{

QByteArray newDataPage(quint32 owner)
{
    QByteArray p(kPage, '\0');
    p[0] = 0x01;
    p[1] = 0x01;
    put16(p, 2, kPage - kDataHeader);
    put32(p, 4, owner);
    return p;
}

// Adds a row to a data or long-value page; false when it does not fit.
bool placeRow(QByteArray& page, int& rows, const QByteArray& row)
{
    const int free = quint8(page[2]) | (quint8(page[3]) << 8);
    if (rows >= kMaxRowsPerPage || row.size() + 2 > free) return false;
    const int end = rows == 0 ? kPage : (quint8(page[kDataHeader + 2 * (rows - 1)]) |
                                         ((quint8(page[kDataHeader + 2 * (rows - 1) + 1]) & 0x1f) << 8));
    const int at = end - row.size();
    std::memcpy(page.data() + at, row.constData(), size_t(row.size()));
    put16(page, kDataHeader + 2 * rows, quint16(at));
    ++rows;
    put16(page, 12, quint16(rows));
    put16(page, 2, quint16(free - row.size() - 2));
    return true;
}

// A page usage map row: inline when the pages lie within one stretch, else the list of map pages
// (written by the caller through newPages).
QByteArray usageMap(std::vector<quint32> pages, const std::function<quint32()>& newPage,
                    const std::function<void(quint32, const QByteArray&)>& writePage)
{
    std::sort(pages.begin(), pages.end());
    if (pages.empty() || pages.back() - pages.front() < quint32(kMapBits)) {
        QByteArray row(64, '\0');
        const quint32 start = pages.empty() ? 0 : pages.front();
        put32(row, 1, start);
        for (quint32 p : pages)
            row[5 + int((p - start) / 8)] = char(quint8(row[5 + int((p - start) / 8)]) | (1 << ((p - start) % 8)));
        return row;
    }
    QByteArray row(1 + 4 * kMapPagePointers, '\0');
    row[0] = 0x01;
    size_t i = 0;
    for (int m = 0; m < kMapPagePointers && i < pages.size(); ++m) {
        const quint32 first = quint32(m) * kMapPageBits;
        if (pages[i] >= first + kMapPageBits) continue;
        QByteArray map(kPage, '\0');
        map[0] = 0x05;
        map[1] = 0x01;
        for (; i < pages.size() && pages[i] < first + kMapPageBits; ++i) {
            const quint32 bit = pages[i] - first;
            map[4 + int(bit / 8)] = char(quint8(map[4 + int(bit / 8)]) | (1 << (bit % 8)));
        }
        const quint32 at = newPage();
        writePage(at, map);
        put32(row, 1 + 4 * m, at);
    }
    return row;
}

void FileWriter::writePage(quint32 number, const QByteArray& page)
{
    if (!file.seek(qint64(number) * kPage) || file.write(page) != kPage)
        throw Error(err::DiskFull, QStringLiteral("Cannot write '%1': %2").arg(temp, file.errorString()));
}

void FileWriter::flushData(TableInfo& t)
{
    if (t.rowsOnPage == 0) return;
    writePage(t.pageNumber, t.page);
    t.rowsOnPage = 0;
}

void FileWriter::putRow(TableInfo& t, const QByteArray& row, quint32& page, int& number)
{
    if (t.rowsOnPage == 0 || !placeRow(t.page, t.rowsOnPage, row)) {
        flushData(t);
        t.pageNumber = allocate();
        t.pages.push_back(t.pageNumber);
        t.page = newDataPage(t.definitionPage);
        placeRow(t.page, t.rowsOnPage, row);
    }
    page = t.pageNumber;
    number = t.rowsOnPage - 1;
}

void FileWriter::header()
{
    QByteArray p(kPage, '\0');
    p[1] = 0x01;
    std::memcpy(p.data() + 4, "Standard Jet DB", 15);
    p[0x14] = 0x01;
    QByteArray masked(128, '\0');
    put16(masked, 0x3c - 0x18, 1252); // code page
    put32(masked, 0x6e - 0x18, 0x0409); // sort order General
    // The engine keeps these bytes behind a fixed RC4 key.
    static const quint8 key[4] = {0xc7, 0xda, 0x39, 0x6b};
    arcfour_ctx rc4;
    arcfour_set_key(&rc4, sizeof key, key);
    arcfour_crypt(&rc4, size_t(masked.size()), reinterpret_cast<quint8*>(p.data() + 0x18),
                  reinterpret_cast<const quint8*>(masked.constData()));
    writePage(0, p);
}

void FileWriter::finishAll()
{
    for (TableInfo& t : tables) {
        flushData(t);
        for (ColumnInfo& c : t.columns)
            if (c.lvalRows > 0) {
                writePage(c.lvalPageNumber, c.lvalPage);
                c.lvalRows = 0;
            }
    }
}

} // namespace kx::jet::writing
