#!/usr/bin/env python3
"""Reads a LabVIEW Measurement text file and prints what it holds as JSON.

Checks the layout on the way: CR LF after every line, the file header, "Channels", one value per channel on
each segment header line, the columns line, and data lines of an empty X field and one field per channel,
each value written as %12.9g. Fails (exit code 1) on anything else.
"""
import json
import sys

path, encoding = sys.argv[1], sys.argv[2]
raw = open(path, "rb").read()
assert raw.endswith(b"\r\n"), "the last line has no CR LF"
lines = raw.decode(encoding).split("\r\n")[:-1]
assert not any("\n" in l or "\r" in l for l in lines), "a bare CR or LF inside a line"

pos = 0
assert lines[pos] == "LabVIEW Measurement", lines[pos]
header = []
pos += 1
while lines[pos] != "***End_of_Header***":
    key, _, value = lines[pos].partition("\t")
    header.append([key, value])
    pos += 1
pos += 1
assert lines[pos] == "", "no empty line after the file header"
pos += 1
key, count = lines[pos].split("\t")
assert key == "Channels", key
channels = int(count)
pos += 1
segment = []
while lines[pos] != "***End_of_Header***":
    fields = lines[pos].split("\t")
    assert len(fields) == channels + 1, lines[pos]
    segment.append(fields)
    pos += 1
pos += 1
columns = lines[pos].split("\t")
pos += 1

rows = []
for line in lines[pos:]:
    fields = line.split("\t")
    assert len(fields) == channels + 1, line
    assert fields[0] == "", "the X column is not empty: " + line
    row = []
    for text in fields[1:]:
        if text == "":
            row.append(None)
            continue
        value = float(text)
        if text.strip().lstrip("-").isdigit():
            row.append(int(text))
        else:
            assert text == "%12.9g" % value, "not %12.9g: " + repr(text)
            row.append(value)
    rows.append(row)

samples = [s for s in segment if s[0] == "Samples"]
assert samples and all(int(v) == len(rows) for v in samples[0][1:]), (samples, len(rows))
print(json.dumps({"header": header, "channels": channels, "segment": segment, "columns": columns, "rows": rows}))
