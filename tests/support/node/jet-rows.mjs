// Prints a table of a Jet file as mdb-reader reads it, a reader that shares no code with libmdb or
// the program's writer: {"columns": [...], "rows": [[...], ...]} in the order of the file's data
// pages. A date is {"date": "yyyy-mm-ddThh:mm:ss.sss"} (the day and time the file holds, no zone), a
// binary value {"hex": "..."}; numbers, texts, yes/no and Null as JSON has them.
import { readFileSync } from "node:fs";
import MDBReader from "mdb-reader";

const [file, table] = process.argv.slice(2);
const reader = new MDBReader(readFileSync(file));
const t = reader.getTable(table);
const columns = t.getColumnNames();
const shown = (v) => {
    if (v instanceof Date) return { date: v.toISOString().replace("Z", "") };
    if (Buffer.isBuffer(v) || v instanceof Uint8Array) return { hex: Buffer.from(v).toString("hex") };
    if (typeof v === "bigint") return v.toString();
    return v === undefined ? null : v;
};
const rows = t.getData().map((r) => columns.map((c) => shown(r[c])));
// U+FEFF goes escaped: Qt's JSON reader decodes each string's UTF-8 as Qt does, dropping a leading one.
process.stdout.write(JSON.stringify({ columns, rows }).replace(/\ufeff/g, "\\ufeff"));
