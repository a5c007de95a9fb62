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
//   'R' then one value per column: u8 tag (0 Null, 1 text, 2 bytes, 3 a double, 4 UTF-16), for 1, 2
//       and 4 a text (for 4 its UTF-16 units, two bytes each, as the file holds them), for 3 the
//       double's eight bytes
//   'E' at the end of a whole answer
// Whole numbers and money go as libmdb writes them out (text). What libmdb's text would lose is read
// from the row's own bytes: floating point numbers (tag 3), dates as their eight-byte day number and
// replication IDs as their sixteen bytes (tag 2; libmdb's dates pass through the local time zone and
// give up outside its range), binary and OLE values whole (tag 2; libmdb hands out an OLE value's
// reference), and the texts of a Jet 4 or later file as their UTF-16 units (tag 4; libmdb turns a
// character beyond U+FFFF into "??"). The reader types them.
// A failure is one line on stderr and exit code 2; what went out before it is to be thrown away.
// The checks here repeat those of the reader so that the helper never hands libmdb a file whose
// header or size is wrong, whoever starts it.

#include <glib.h>
#include <mdbtools.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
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
    // The catalogue itself must be whole, or tables would go missing without a word. It is read from
    // its own page: other writers leave out its row for itself, which nothing needs.
    MdbCatalogEntry catalogue{};
    catalogue.mdb = mdb;
    catalogue.object_type = MDB_TABLE;
    catalogue.table_pg = 2;
    std::strcpy(catalogue.object_name, "MSysObjects");
    MdbTableDef* objects = readTable(&catalogue);
    fetchAll(objects, path, [] {});
    mdb_free_tabledef(objects);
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

// A damaged long value, told with its field ("the field 'F' of the table 'T'") so that whoever meets
// the message knows which value to look at.
[[noreturn]] void damagedValue(const std::string& field, const char* why)
{
    fail("the value of " + field + " " + why);
}

// The file's pages, for the long values a row of one table refers to (read apart from libmdb's page
// buffer, which holds the row's own page).
class Pages {
public:
    Pages(const char* path, MdbHandle* mdb, std::uint32_t definitionPage)
        : m_file(std::fopen(path, "rb")), m_size(static_cast<std::size_t>(mdb->fmt->pg_size)),
          m_rowCountAt(mdb->fmt->row_count_offset), m_count(fileSize(path) / m_size), m_page(m_size),
          m_definitionPage(definitionPage)
    {
        if (!m_file) fail("the file cannot be opened");
    }
    ~Pages() { std::fclose(m_file); }
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;
    unsigned long long count() const { return m_count; }
    unsigned long long bytes() const { return m_count * m_size; }

    // The bytes of row (pointer & 0xff) of a page of long values (pointer >> 8). A pointer that names no
    // row of a data page, a row of a page a table owns (another table's or the one whose rows are read)
    // or a deleted row is damage: read as it stands it would hand out another value's bytes without a word.
    std::pair<const unsigned char*, std::size_t> row(std::uint32_t pointer, const std::string& field)
    {
        const std::uint32_t number = pointer >> 8, index = pointer & 0xff;
        if (number == 0 || number >= m_count) damagedValue(field, "lies outside the file");
        if (number != m_loaded) {
            if (!read(number, m_page.data(), m_size)) damagedValue(field, "cannot be read");
            m_loaded = number;
        }
        const unsigned char* p = m_page.data();
        const unsigned rows = u16(p + m_rowCountAt);
        if (p[0] != 0x01 || index >= rows || m_rowCountAt + 2 + 2 * rows > m_size)
            damagedValue(field, "lies outside its page");
        // A data page names its table's definition page in bytes 4 to 7; a page of long values names
        // none there ("LVAL").
        const std::uint32_t owner = u32(p + 4);
        if (owner == m_definitionPage) damagedValue(field, "lies in a row of its own table");
        if (isDefinitionPage(owner)) damagedValue(field, "lies in a page of another table");
        const unsigned offset = u16(p + m_rowCountAt + 2 + 2 * index);
        if (offset & 0x8000) damagedValue(field, "lies in a deleted row");
        const std::size_t at = offset & 0x1fff;
        const std::size_t end = index == 0 ? m_size : u16(p + m_rowCountAt + 2 * index) & 0x1fff;
        if (at > end || end > m_size) damagedValue(field, "lies outside its page");
        return {p + at, end - at};
    }

    static unsigned u16(const unsigned char* p) { return p[0] | p[1] << 8; }
    static std::uint32_t u32(const unsigned char* p)
    {
        return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }

private:
    bool read(std::uint32_t number, unsigned char* to, std::size_t n)
    {
        return std::fseek(m_file, static_cast<long>(number * m_size), SEEK_SET) == 0 &&
               std::fread(to, 1, n, m_file) == n;
    }
    // Whether page n of the file is a table definition (type 0x02), asked once for each page.
    bool isDefinitionPage(std::uint32_t n)
    {
        if (n == 0 || n >= m_count) return false;
        const auto known = m_definitions.find(n);
        if (known != m_definitions.end()) return known->second;
        unsigned char type = 0;
        const bool definition = read(n, &type, 1) && type == 0x02;
        m_definitions.emplace(n, definition);
        return definition;
    }

    FILE* m_file;
    std::size_t m_size, m_rowCountAt;
    unsigned long long m_count;
    std::vector<unsigned char> m_page;
    std::uint32_t m_loaded = 0;
    std::uint32_t m_definitionPage; // of the table whose rows are read
    std::map<std::uint32_t, bool> m_definitions;
};

// The whole of a memo or OLE value from its reference (its 12 bytes, then an inline value): inline,
// in one row of a page of its own, or in a chain of such rows, each naming the next first; the last
// two only from a field of the reference's 12 bytes. A chain
// that ends early, comes back to a part it has been through or goes on past the length its reference
// gives (a part holding more, a last part naming another) is damage, told with the field's name; so
// are an inline value declaring fewer bytes than its field holds, a value in one row declaring fewer
// bytes than that row holds and a chain declaring none that names a part, which the engine never
// writes (its inline and one-row values fill their space, and only an inline value is empty): read as
// they stand they would hand out a part of the value, or none of it.
void longValue(Pages& pages, const unsigned char* ref, std::size_t refSize, std::string& out,
               const std::string& field)
{
    const auto damaged = [&](const char* why) { damagedValue(field, why); };
    out.clear();
    if (refSize < 12) damaged("has its reference cut short");
    const std::uint32_t head = Pages::u32(ref);
    const std::size_t length = head & 0x3fffffff;
    // No value is longer than the file that holds it.
    if (length > pages.bytes()) damaged("is longer than its file");
    if (head & 0x80000000u) {
        if (length > refSize - 12) damaged("is cut short");
        if (length < refSize - 12) damaged("declares fewer bytes than its field holds");
        out.assign(reinterpret_cast<const char*>(ref + 12), length);
        return;
    }
    // A value kept in other pages leaves only its reference in the row, the field's own 12 bytes. A
    // longer field is an inline value whose head was damaged: read as a reference it would hand out
    // another row's bytes, or, naming none, nothing at all.
    if (refSize != 12)
        fail("the value of " + field + " refers to " +
             (head & 0x40000000u ? "a row of another page" : "a chain of other pages") + " from a field of " +
             std::to_string(refSize) + " bytes, where such a reference is the field's 12 bytes alone");
    std::uint32_t pointer = Pages::u32(ref + 4);
    if (head & 0x40000000u) {
        const auto [data, size] = pages.row(pointer, field);
        if (length > size) damaged("is cut short");
        if (length < size) damaged("declares fewer bytes than its row holds");
        out.assign(reinterpret_cast<const char*>(data), length);
        return;
    }
    if (length == 0 && pointer != 0) damaged("declares no bytes but names a part");
    std::set<std::uint32_t> seen;
    while (out.size() < length) {
        if (pointer == 0) damaged("is cut short");
        if (!seen.insert(pointer).second) damaged("runs round in a loop of its parts");
        const auto [data, size] = pages.row(pointer, field);
        if (size < 4) damaged("is cut short");
        pointer = Pages::u32(data);
        if (size - 4 > length - out.size()) damaged("runs on past the length its reference gives");
        out.append(reinterpret_cast<const char*>(data) + 4, size - 4);
    }
    if (!seen.empty() && pointer != 0) damaged("runs on past the length its reference gives");
}

// A text as the UTF-16 units the file holds: two bytes each, or in the compressed form (0xFF 0xFE,
// then runs of one-byte characters, a 0 byte switching between those and runs of two-byte ones).
void utf16(const unsigned char* b, std::size_t n, std::string& out)
{
    out.clear();
    if (n < 2 || b[0] != 0xff || b[1] != 0xfe) {
        out.assign(reinterpret_cast<const char*>(b), n & ~std::size_t{1});
        return;
    }
    bool narrow = true;
    for (std::size_t i = 2; i < n;) {
        if (b[i] == 0) {
            narrow = !narrow;
            ++i;
        } else if (narrow) {
            out.push_back(static_cast<char>(b[i++]));
            out.push_back('\0');
        } else if (i + 1 < n) {
            out.append(reinterpret_cast<const char*>(b + i), 2);
            i += 2;
        } else {
            break;
        }
    }
}

// How a column's values go out.
enum class Way {
    Text,      // libmdb's text
    Number,    // a Double or Single as a double (tag 3)
    Bytes,     // the value's bytes in the row (tag 2)
    Long,      // an OLE value whole (tag 2)
    Units,     // a text's UTF-16 units (tag 4)
    LongUnits, // a memo's UTF-16 units (tag 4)
};

Way wayOf(const MdbHandle* mdb, int type)
{
    const bool wide = mdb->f->jet_version != MDB_VER_JET3; // Jet 3 keeps texts in a code page
    switch (type) {
    case MDB_FLOAT:
    case MDB_DOUBLE: return Way::Number;
    case MDB_DATETIME:
    case MDB_REPID:
    case MDB_BINARY: return Way::Bytes;
    case MDB_OLE: return Way::Long;
    case MDB_TEXT: return wide ? Way::Units : Way::Text;
    case MDB_MEMO: return wide ? Way::LongUnits : Way::Text;
    default: return Way::Text;
    }
}

// The longest text libmdb writes out whole; only Jet 3 memos come that way.
constexpr std::size_t kBindSize = 256 * 1024;

// Whether the row just fetched holds a value for the column, by its null mask (the mask's bit set):
// libmdb gives a Null and an empty text alike as no bytes. The mask is the row's last bytes, one bit
// per column the row was written with; a column added since is Null in it.
bool present(MdbHandle* mdb, MdbTableDef* table, const MdbColumn* col)
{
    int start = 0;
    size_t size = 0;
    if (table->cur_row == 0 || mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &size) != 0)
        return false;
    start &= 0x1fff; // the row's flags are in the offset's top bits
    if (static_cast<size_t>(start) + size > static_cast<size_t>(mdb->fmt->pg_size)) return false;
    const auto* row = reinterpret_cast<const unsigned char*>(mdb->pg_buf) + start;
    const bool wide = mdb->f->jet_version != MDB_VER_JET3;
    const unsigned written = wide ? (size >= 2 ? row[0] | row[1] << 8 : 0) : (size >= 1 ? row[0] : 0);
    const unsigned number = static_cast<unsigned>(col->col_num);
    const std::size_t mask = (written + 7) / 8;
    if (number >= written || mask > size) return false;
    return (row[size - mask + number / 8] >> (number % 8)) & 1;
}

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
    Pages pages(path, mdb, static_cast<std::uint32_t>(entry->table_pg));
    std::vector<int> numbers = chosen;
    if (numbers.empty())
        for (unsigned c = 0; c < table->num_cols; ++c) numbers.push_back(static_cast<int>(c));
    // Only the columns bound are written out by libmdb, which is most of its work on a wide table;
    // those read from the row's bytes are left unbound (libmdb still tells where each value lies).
    const unsigned n = static_cast<unsigned>(numbers.size());
    std::vector<std::vector<char>> values(n);
    std::vector<int> lengths(n);
    std::vector<Way> ways(n);
    std::vector<MdbColumn*> columns(n);
    std::vector<std::string> fields(n); // "the field 'F' of the table 'T'", for a damaged value
    for (unsigned c = 0; c < n; ++c) {
        if (numbers[c] < 0 || numbers[c] >= static_cast<int>(table->num_cols)) fail("no such column");
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, numbers[c]));
        columns[c] = col;
        fields[c] = std::string("the field '") + col->name + "' of the table '" + entry->object_name + "'";
        ways[c] = wayOf(mdb, col->col_type);
        // A Yes/No column's value is in the row's null mask, which only a bound column is told.
        if (ways[c] != Way::Text) continue;
        values[c].resize(kBindSize + 1);
        if (mdb_bind_column(table, numbers[c] + 1, values[c].data(), &lengths[c]) == -1)
            fail("a column cannot be read");
    }
    const int pageSize = static_cast<int>(mdb->fmt->pg_size);
    std::string data, whole; // kept from row to row, so that a memo's bytes take no allocation of their own
    fetchAll(table, path, [&] {
        putU8('R');
        for (unsigned c = 0; c < n; ++c) {
            const MdbColumn* col = columns[c];
            if (ways[c] == Way::Text) {
                if (lengths[c] <= 0) {
                    const bool empty = col->col_type == MDB_TEXT && present(mdb, table, col);
                    putU8(empty ? 1 : 0);
                    if (empty) putText("", 0);
                } else {
                    putU8(1);
                    putText(values[c].data(), std::strlen(values[c].data()));
                }
                continue;
            }
            const int start = col->cur_value_start, size = col->cur_value_len;
            if (size <= 0) {
                // An empty text or binary value is kept as no bytes with its null-mask bit set.
                const bool units = ways[c] == Way::Units;
                const bool bytes = col->col_type == MDB_BINARY;
                const bool empty = (units || bytes) && present(mdb, table, col);
                putU8(empty ? (units ? 4 : 2) : 0);
                if (empty) putText("", 0);
                continue;
            }
            if (start < 0 || start + size > pageSize) fail("a value lies outside its page");
            const unsigned char* at = reinterpret_cast<const unsigned char*>(mdb->pg_buf) + start;
            switch (ways[c]) {
            case Way::Number: {
                double value = 0;
                if (size == 8) {
                    std::memcpy(&value, at, 8);
                } else if (size == 4) {
                    float f = 0;
                    std::memcpy(&f, at, 4);
                    value = f;
                } else {
                    fail("a number has a size of its own");
                }
                putU8(3);
                put(&value, 8);
                break;
            }
            case Way::Bytes:
                putU8(2);
                putText(reinterpret_cast<const char*>(at), static_cast<std::size_t>(size));
                break;
            case Way::Long:
                longValue(pages, at, static_cast<std::size_t>(size), data, fields[c]);
                putU8(2);
                putText(data.data(), data.size());
                break;
            case Way::Units:
                utf16(at, static_cast<std::size_t>(size), data);
                putU8(4);
                putText(data.data(), data.size());
                break;
            case Way::LongUnits: {
                longValue(pages, at, static_cast<std::size_t>(size), whole, fields[c]);
                utf16(reinterpret_cast<const unsigned char*>(whole.data()), whole.size(), data);
                putU8(4);
                putText(data.data(), data.size());
                break;
            }
            case Way::Text: break;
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
