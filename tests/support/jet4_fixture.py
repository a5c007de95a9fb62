#!/usr/bin/env python3
"""Writes small Jet 4 database files for the tests, from the public notes on the format's page layout.

  jet4_fixture.py OUT.mdb SPEC.json

SPEC.json: {"tables": [{"name": ..., "columns": [[name, type, size], ...], "rows": [[value, ...], ...]}],
            "catalogue_own_row": true}
with the types "yesno", "byte", "integer", "long", "currency", "single", "double", "datetime",
"text" (size in characters), "memo", "ole", "guid". A value is null (Null), a number, a text,
true/false, a date "yyyy-mm-dd[ hh:mm:ss]" or its stored day number, a currency as a decimal text
("12.3456") or number, an OLE value as the hex text of its bytes, a GUID as "{...}".
Without "catalogue_own_row" (false) the catalogue has no row for itself, as some writers leave it.

What is written: the database definition page (page 0), a data page holding the usage maps
(page 1), the catalogue MSysObjects (its definition on page 2, its rows on data pages), and for each
table its definition pages (chained by next page when the columns do not fit one page) and its data
pages, all pages of a table marked in its usage map (an inline map, or for many pages a map of map
pages). No indexes; texts in plain two-byte form; memo values inline in the row.
"""
import datetime
import json
import struct
import sys
import uuid

PAGE = 4096
DATA_HEADER = 14  # type, 1, free space, definition page, stamp, row count

TYPES = {"yesno": 0x01, "byte": 0x02, "integer": 0x03, "long": 0x04, "currency": 0x05,
         "single": 0x06, "double": 0x07, "datetime": 0x08, "text": 0x0A, "ole": 0x0B, "memo": 0x0C, "guid": 0x0F}
FIXED_SIZE = {0x01: 0, 0x02: 1, 0x03: 2, 0x04: 4, 0x05: 8, 0x06: 4, 0x07: 8, 0x08: 8, 0x0F: 16}
TAG = 1625


def ucs2(text):
    return text.encode("utf-16-le", "surrogatepass")


class Column:
    def __init__(self, number, name, kind, size):
        self.number = number
        self.name = name
        self.type = TYPES[kind]
        self.fixed = self.type in FIXED_SIZE
        self.size = FIXED_SIZE[self.type] if self.fixed else (size * 2 if self.type == 0x0A else 0)
        self.fixed_offset = 0
        self.var_index = 0


def encode_fixed(col, value):
    t = col.type
    if t == 0x02:
        return struct.pack("<B", int(value))
    if t == 0x03:
        return struct.pack("<h", int(value))
    if t == 0x04:
        return struct.pack("<I", int(value) & 0xFFFFFFFF)
    if t == 0x05:
        return struct.pack("<q", currency_raw(value))
    if t == 0x06:
        return struct.pack("<f", float(value))
    if t == 0x07:
        return struct.pack("<d", float(value))
    if t == 0x08:
        return struct.pack("<d", jet_date(value))
    if t == 0x0F:
        return uuid.UUID(value).bytes_le
    raise ValueError(t)


def currency_raw(value):
    text = str(value)
    negative = text.startswith("-")
    text = text.lstrip("-")
    whole, _, frac = text.partition(".")
    frac = (frac + "0000")[:4]
    raw = int(whole or "0") * 10000 + int(frac)
    return -raw if negative else raw


def jet_date(text):
    if isinstance(text, (int, float)):
        return float(text)
    fmt = "%Y-%m-%d %H:%M:%S" if " " in text else "%Y-%m-%d"
    moment = datetime.datetime.strptime(text, fmt)
    delta = moment - datetime.datetime(1899, 12, 30)
    return delta.days + delta.seconds / 86400.0


def encode_row(columns, values):
    """A row: column count, fixed columns, variable columns, end of data, the offsets of the variable
    columns last to first, their count and the null mask."""
    n = len(columns)
    fixed_len = sum(c.size for c in columns if c.fixed)
    fixed = bytearray(fixed_len)
    mask = bytearray((n + 7) // 8)
    var_cols = [c for c in columns if not c.fixed]
    var_data = bytearray()
    var_offsets = []
    start = 2 + fixed_len
    for c, v in zip(columns, values):
        present = v is not None
        if c.type == 0x01:
            present = bool(v)
        elif present and c.fixed:
            fixed[c.fixed_offset:c.fixed_offset + c.size] = encode_fixed(c, v)
        if present:
            mask[c.number // 8] |= 1 << (c.number % 8)
    for c in var_cols:
        v = values[c.number]
        var_offsets.append(start + len(var_data))
        if v is None:
            continue
        if c.type == 0x0A:
            var_data += ucs2(str(v))[:c.size]
        else:  # memo or OLE, inline after its 12-byte head
            data = bytes.fromhex(v) if c.type == 0x0B else ucs2(str(v))
            var_data += struct.pack("<III", len(data) | 0x80000000, 0, 0) + data
    row = bytearray(struct.pack("<H", n)) + fixed + var_data
    if var_cols:
        eod = len(row)
        row += struct.pack("<H", eod)
        for off in reversed(var_offsets):
            row += struct.pack("<H", off)
        row += struct.pack("<H", len(var_cols))
    row += mask
    return bytes(row)


class Writer:
    def __init__(self):
        self.pages = [None, None]  # page 0 and the usage map page are made last
        self.maps = []  # rows of page 1

    def add_page(self, data=None):
        self.pages.append(data)
        return len(self.pages) - 1

    def add_map(self, record):
        self.maps.append(record)
        return (1 << 8) | (len(self.maps) - 1)

    def data_pages(self, tdef_page, rows):
        """Rows packed into data pages, each page's rows from its end downward."""
        pages = []
        current = []
        used = DATA_HEADER
        for r in rows:
            if current and used + len(r) + 2 > PAGE:
                pages.append(current)
                current, used = [], DATA_HEADER
            current.append(r)
            used += len(r) + 2
        if current:
            pages.append(current)
        numbers = []
        for rows_of_page in pages:
            numbers.append(self.add_page(data_page(tdef_page, rows_of_page)))
        return numbers

    def usage_map(self, pages):
        """An inline map when the pages fit 64 bytes of it, else a map of map pages."""
        if not pages:
            return bytes(5)
        low, high = min(pages), max(pages)
        if high - low < 59 * 8:
            bits = bytearray(59)
            for p in pages:
                bits[(p - low) // 8] |= 1 << ((p - low) % 8)
            return bytes([0]) + struct.pack("<I", low) + bytes(bits)
        per_page = (PAGE - 4) * 8
        pointers = []
        for k in range(high // per_page + 1):
            covered = [p - k * per_page for p in pages if k * per_page <= p < (k + 1) * per_page]
            if not covered:
                pointers.append(0)
                continue
            page = bytearray(PAGE)
            page[0], page[1] = 0x05, 0x01
            for p in covered:
                page[4 + p // 8] |= 1 << (p % 8)
            pointers.append(self.add_page(bytes(page)))
        return bytes([1]) + b"".join(struct.pack("<I", p) for p in pointers)


def data_page(tdef_page, rows):
    page = bytearray(PAGE)
    page[0], page[1] = 0x01, 0x01
    struct.pack_into("<I", page, 4, tdef_page)
    struct.pack_into("<H", page, 12, len(rows))
    end = PAGE
    for i, r in enumerate(rows):
        end -= len(r)
        page[end:end + len(r)] = r
        struct.pack_into("<H", page, DATA_HEADER + 2 * i, end)
    free = end - (DATA_HEADER + 2 * len(rows))
    struct.pack_into("<H", page, 2, free)
    return bytes(page)


def definition(columns, num_rows, used_map, free_map, system):
    """The table definition as one block, split over as many pages as it needs."""
    n = len(columns)
    n_var = sum(1 for c in columns if not c.fixed)
    head = bytearray(63)
    head[0], head[1] = 0x02, 0x01
    struct.pack_into("<I", head, 12, TAG)
    struct.pack_into("<I", head, 16, num_rows)
    head[40] = 0x53 if system else 0x4E
    struct.pack_into("<HHH", head, 41, n, n_var, n)
    struct.pack_into("<II", head, 47, 0, 0)
    struct.pack_into("<II", head, 55, used_map, free_map)
    body = bytearray()
    for c in columns:
        entry = bytearray(25)
        entry[0] = c.type
        struct.pack_into("<I", entry, 1, TAG)
        struct.pack_into("<HHH", entry, 5, c.number, c.var_index if not c.fixed else 0, c.number)
        if c.type in (0x0A, 0x0C):
            struct.pack_into("<H", entry, 11, 0x409)
        entry[15] = (0x01 if c.fixed else 0) | 0x02
        struct.pack_into("<HH", entry, 21, c.fixed_offset, c.size)
        body += entry
    for c in columns:
        name = ucs2(c.name)
        body += struct.pack("<H", len(name)) + name
    body += struct.pack("<H", 0xFFFF)
    block = head + body
    struct.pack_into("<I", block, 8, len(block) - 8)
    chunks = [block[:PAGE]]
    rest = block[PAGE:]
    while rest:
        chunks.append(bytearray(8) + rest[:PAGE - 8])
        chunks[-1][0], chunks[-1][1] = 0x02, 0x01
        rest = rest[PAGE - 8:]
    pages = []
    for chunk in chunks:
        page = bytearray(PAGE)
        page[:len(chunk)] = chunk
        struct.pack_into("<H", page, 2, PAGE - len(chunk) - 8 if PAGE - len(chunk) >= 8 else 0)
        pages.append(page)
    return pages


def make_columns(spec):
    columns = [Column(i, name, kind, size) for i, (name, kind, size) in enumerate(spec)]
    offset = 0
    var = 0
    for c in columns:
        if c.fixed:
            c.fixed_offset = offset
            offset += c.size
        else:
            c.var_index = var
            var += 1
    return columns


def add_table(w, name, column_spec, rows, system=False):
    """Reserves the definition pages first, so that the table's number is its first page."""
    columns = make_columns(column_spec)
    probe = definition(columns, 0, 0, 0, system)
    tdef_pages = [w.add_page() for _ in probe]
    encoded = [encode_row(columns, r) for r in rows]
    data = w.data_pages(tdef_pages[0], encoded)
    used = w.add_map(w.usage_map(data))
    free = w.add_map(bytes(5))
    pages = definition(columns, len(rows), used, free, system)
    for i, p in enumerate(pages):
        if i + 1 < len(pages):
            struct.pack_into("<I", p, 4, tdef_pages[i + 1])
        w.pages[tdef_pages[i]] = bytes(p)
    return tdef_pages[0]


CATALOG_COLUMNS = [["Id", "long", 0], ["ParentId", "long", 0], ["Name", "text", 128],
                   ["Type", "integer", 0], ["Flags", "long", 0], ["LvProp", "memo", 0]]


def write(path, tables, own_row=True):
    w = Writer()
    # The catalogue's definition is always page 2: reserve it, fill it once the tables are placed.
    catalog_cols = make_columns(CATALOG_COLUMNS)
    catalog_probe = definition(catalog_cols, 0, 0, 0, True)
    assert len(catalog_probe) == 1
    assert w.add_page() == 2
    entries = [[2, 0x0F000000, "MSysObjects", 1, 0x80000002, None]] if own_row else []
    for t in tables:
        page = add_table(w, t["name"], t["columns"], t["rows"])
        entries.append([page, 0x0F000000, t["name"], 1, 0, None])
    encoded = [encode_row(catalog_cols, e) for e in entries]
    data = w.data_pages(2, encoded)
    used = w.add_map(w.usage_map(data))
    free = w.add_map(bytes(5))
    w.pages[2] = bytes(definition(catalog_cols, len(entries), used, free, True)[0])
    # Page 1: the usage maps, rows of a data page that belongs to no table.
    maps = data_page(0, w.maps)
    w.pages[1] = maps
    w.pages[0] = definition_page()
    with open(path, "wb") as f:
        for p in w.pages:
            assert p is not None and len(p) == PAGE
            f.write(p)


def definition_page():
    page = bytearray(PAGE)
    page[0], page[1] = 0x00, 0x01
    page[4:20] = b"Standard Jet DB\x00"
    page[0x14] = 0x01
    # The header from 0x18 is kept under a fixed RC4 key; a key field that reads back as zero under
    # it marks the pages as not encrypted.
    plain = bytearray(128)
    page[0x18:0x18 + 128] = rc4(HEADER_KEY, bytes(plain))
    return bytes(page)


HEADER_KEY = struct.pack("<I", 0x6B39DAC7)


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out = bytearray()
    i = j = 0
    for b in data:
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out.append(b ^ s[(s[i] + s[j]) & 0xFF])
    return bytes(out)


def main():
    with open(sys.argv[2]) as f:
        spec = json.load(f)
    write(sys.argv[1], spec["tables"], spec.get("catalogue_own_row", True))


if __name__ == "__main__":
    main()
