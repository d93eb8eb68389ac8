#!/usr/bin/env python3
"""Reads a workbook with openpyxl and pandas and prints it as JSON: per sheet its name, its rows (each cell as
[kind, value, number format, bold], kind "n" number, "s" text, "b" boolean, or null for an empty cell) and the
data row count pandas finds. With --xml it prints the <v> texts of the first sheet's XML instead.
"""
import json
import re
import sys
import zipfile

path = sys.argv[1]
if len(sys.argv) > 2 and sys.argv[2] == "--xml":
    with zipfile.ZipFile(path) as z:
        xml = z.read("xl/worksheets/sheet1.xml").decode()
    print(json.dumps(re.findall(r"<v>([^<]*)</v>", xml)))
    sys.exit(0)

import openpyxl
import pandas

book = openpyxl.load_workbook(path)
frames = pandas.read_excel(path, sheet_name=None, header=None)
sheets = []
for ws in book.worksheets:
    rows = []
    for row in ws.iter_rows():
        cells = []
        for c in row:
            if c.value is None:
                cells.append(None)
                continue
            kind = {"n": "n", "s": "s", "b": "b", "inlineStr": "s"}[c.data_type]
            cells.append([kind, c.value, c.number_format, bool(c.font.b)])
        rows.append(cells)
    sheets.append({"name": ws.title, "rows": rows, "pandasRows": len(frames[ws.title])})
print(json.dumps(sheets))
