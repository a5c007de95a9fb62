// kx-jet-read: reads a Jet file through libmdb in a process of its own, for platform/jet_read.
//
//   kx-jet-read tables FILE         the user tables and their columns
//   kx-jet-read rows FILE TABLE [N...]  every row of the table: the columns numbered (from 0, in
//                                       that order), or every column
//
// It writes a stream on stdout that jet_read.cpp parses (all numbers little-endian):
//   text:  u32 length, then that many bytes of UTF-8
//   'T' text name, u16 column count, then per column: text name, u8 type byte, u32 size; then the
//       u32 row count the definition keeps
//   'R' then one value per column: u8 tag (0 Null, 1 text, 2 bytes, 3 a double), for 1 and 2 a
//       text, for 3 the double's eight bytes
//   'E' at the end of a whole answer
// Values go as libmdb writes them out (whole numbers, money and dates as text), but for the floating
// point numbers; the reader types them.
// A failure is one line on stderr and exit code 2; what went out before it is to be thrown away.
// The checks here repeat those of the reader so that the helper never hands libmdb a file whose
// header or size is wrong, whoever starts it.

#include <glib.h>
#include <mdbtools.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace
{

[[noreturn]] void fail(const std::string& why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(2);
}

void put(const void* data, std::size_t n)
{
    if (n && std::fwrite(data, 1, n, stdout) != n) std::exit(3); // the reader went away
}
void putU8(unsigned v)
{
    const unsigned char b = static_cast<unsigned char>(v);
    put(&b, 1);
}
void putU16(unsigned v)
{
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    put(b, 2);
}
void putU32(std::uint32_t v)
{
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    put(b, 4);
}
void putText(const char* s, std::size_t n)
{
    putU32(static_cast<std::uint32_t>(n));
    put(s, n);
}
void putText(const char* s) { putText(s, std::strlen(s)); }

// The header and size, as jet_read.cpp checks them.
void checkFile(const char* path)
{
    struct stat st {};
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) fail("the file cannot be opened");
    FILE* f = std::fopen(path, "rb");
    if (!f) fail("the file cannot be opened");
    unsigned char head[0x20] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got < sizeof head || head[0] != 0 ||
        (std::memcmp(head + 4, "Standard Jet DB", 15) != 0 && std::memcmp(head + 4, "Standard ACE DB", 15) != 0))
        fail("it is no Jet database");
    const unsigned version = head[0x14];
    if (version > 6) fail("its version is not known");
    const long page = version == 0 ? 2048 : 4096;
    if (st.st_size < 3 * page || st.st_size % page != 0) fail("it is cut off or has extra bytes");
}

MdbTableDef* readTable(MdbCatalogEntry* entry);
unsigned long long fileSize(const char* path)
{
    struct stat st {};
    stat(path, &st);
    return static_cast<unsigned long long>(st.st_size);
}

// Goes through the table's rows, handing each on (when each is given). A table cannot hold more
// rows than its file has room for (each needs its place in a page's offset table at least), so a
// damaged page chain that goes round ends; and a page lost to damage (cut off, zeroed) drops its rows
// without a word from libmdb, which the count the definition keeps tells.
template <typename Each>
void fetchAll(MdbTableDef* table, const char* path, Each each)
{
    mdb_rewind_table(table);
    const unsigned long long most = fileSize(path) / 2;
    unsigned long long count = 0;
    while (mdb_fetch_row(table)) {
        if (++count > most) fail(std::string("table ") + table->name + " runs on past the end of the file");
        each();
    }
    if (count != table->num_rows)
        fail(std::string("table ") + table->name + " holds " + std::to_string(count) + " of its " +
             std::to_string(table->num_rows) + " rows");
}

MdbHandle* openFile(const char* path)
{
    checkFile(path);
    MdbHandle* mdb = mdb_open(path, MDB_NOFLAGS);
    if (!mdb) fail("libmdb cannot open it");
    if (!mdb_read_catalog(mdb, MDB_ANY)) fail("its table catalogue cannot be read");
    // The catalogue itself must be whole, or tables would go missing without a word.
    MdbCatalogEntry* catalogue = nullptr;
    for (unsigned i = 0; i < mdb->num_catalog && !catalogue; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->table_pg == 2) catalogue = e;
    }
    if (!catalogue) fail("its table catalogue is missing");
    MdbTableDef* objects = readTable(catalogue);
    fetchAll(objects, path, [] {});
    mdb_free_tabledef(objects);
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);
    return mdb;
}

MdbTableDef* readTable(MdbCatalogEntry* entry)
{
    MdbTableDef* table = mdb_read_table(entry);
    if (!table) fail(std::string("the definition of table ") + entry->object_name + " cannot be read");
    if (!mdb_read_columns(table))
        fail(std::string("the columns of table ") + entry->object_name + " cannot be read");
    if (table->num_cols > MDB_MAX_COLS || !table->columns || table->columns->len != table->num_cols)
        fail(std::string("the definition of table ") + entry->object_name + " is damaged");
    return table;
}

void tables(const char* path)
{
    MdbHandle* mdb = openFile(path);
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry)) continue;
        MdbTableDef* table = readTable(entry);
        putU8('T');
        putText(entry->object_name);
        putU16(table->num_cols);
        for (unsigned c = 0; c < table->num_cols; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            putText(col->name);
            putU8(static_cast<unsigned>(col->col_type));
            putU32(static_cast<std::uint32_t>(col->col_size));
        }
        putU32(table->num_rows);
        mdb_free_tabledef(table);
    }
    putU8('E');
    mdb_close(mdb);
}

// A Double or Single as the eight bytes of a double, from where libmdb found it in the row (tag 3);
// false when the place is not within the page.
bool exactNumber(MdbHandle* mdb, const MdbColumn* col)
{
    const int size = col->col_type == MDB_DOUBLE ? 8 : 4;
    if (col->cur_value_len != size || col->cur_value_start < 0 ||
        col->cur_value_start + size > static_cast<int>(mdb->fmt->pg_size))
        return false;
    double value = 0;
    if (size == 8) {
        std::memcpy(&value, mdb->pg_buf + col->cur_value_start, 8);
    } else {
        float f = 0;
        std::memcpy(&f, mdb->pg_buf + col->cur_value_start, 4);
        value = f;
    }
    putU8(3);
    put(&value, 8);
    return true;
}

// The longest value handed on whole; longer memo texts are cut there.
constexpr std::size_t kBindSize = 256 * 1024;

void rows(const char* path, const char* name, const std::vector<int>& chosen)
{
    MdbHandle* mdb = openFile(path);
    mdb_set_bind_size(mdb, kBindSize);
    MdbCatalogEntry* entry = nullptr;
    for (unsigned i = 0; i < mdb->num_catalog && !entry; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && g_ascii_strcasecmp(e->object_name, name) == 0) entry = e;
    }
    if (!entry) fail(std::string("it has no table ") + name);
    MdbTableDef* table = readTable(entry);
    std::vector<int> numbers = chosen;
    if (numbers.empty())
        for (unsigned c = 0; c < table->num_cols; ++c) numbers.push_back(static_cast<int>(c));
    // Only the columns bound are written out by libmdb, which is most of its work on a wide table.
    const unsigned n = static_cast<unsigned>(numbers.size());
    std::vector<std::vector<char>> values(n, std::vector<char>(kBindSize + 1));
    std::vector<int> lengths(n);
    std::vector<int> types(n);
    std::vector<MdbColumn*> columns(n);
    for (unsigned c = 0; c < n; ++c) {
        if (numbers[c] < 0 || numbers[c] >= static_cast<int>(table->num_cols)) fail("no such column");
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, numbers[c]));
        columns[c] = col;
        types[c] = col->col_type;
        if (mdb_bind_column(table, numbers[c] + 1, values[c].data(), &lengths[c]) == -1)
            fail("a column cannot be read");
    }
    fetchAll(table, path, [&] {
        putU8('R');
        for (unsigned c = 0; c < n; ++c) {
            const int len = lengths[c];
            if (len <= 0) {
                putU8(0);
            } else if ((types[c] == MDB_DOUBLE || types[c] == MDB_FLOAT) && exactNumber(mdb, columns[c])) {
                // libmdb writes a number out with fewer digits than it has: its bytes go instead.
            } else if (types[c] == MDB_BINARY || types[c] == MDB_OLE) {
                putU8(2);
                putText(values[c].data(), static_cast<std::size_t>(len) > kBindSize ? kBindSize : len);
            } else {
                putU8(1);
                putText(values[c].data(), std::strlen(values[c].data()));
            }
        }
    });
    putU8('E');
    mdb_free_tabledef(table);
    mdb_close(mdb);
}

} // namespace

int main(int argc, char** argv)
{
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    if (argc == 3 && std::strcmp(argv[1], "tables") == 0)
        tables(argv[2]);
    else if (argc >= 4 && std::strcmp(argv[1], "rows") == 0) {
        std::vector<int> chosen;
        for (int i = 4; i < argc; ++i) chosen.push_back(std::atoi(argv[i]));
        rows(argv[2], argv[3], chosen);
    }
    else
        fail("usage: kx-jet-read tables FILE | rows FILE TABLE [N...]");
    std::fflush(stdout);
    return 0;
}
