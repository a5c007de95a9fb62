#!/usr/bin/python3
# Writes a workbook for the import tests: make_xls.py PATH, with a JSON object on standard input
# {"sheets": [{"name": "Sheet1", "rows": [[...], ...]}]}; the first row of a sheet gives the column
# names. A cell is a number, a text, null (left empty) or {"date": "yyyy-mm-dd"}.
import datetime
import json
import sys

import xlwt

spec = json.load(sys.stdin)
book = xlwt.Workbook()
dated = xlwt.easyxf(num_format_str="mm/dd/yyyy")
for sheet in spec["sheets"]:
    s = book.add_sheet(sheet["name"])
    for r, row in enumerate(sheet["rows"]):
        for c, v in enumerate(row):
            if v is None:
                continue
            if isinstance(v, dict):
                s.write(r, c, datetime.datetime.strptime(v["date"], "%Y-%m-%d"), dated)
            else:
                s.write(r, c, v)
book.save(sys.argv[1])
