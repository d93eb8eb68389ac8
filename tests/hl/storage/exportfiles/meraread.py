#!/usr/bin/env python3
"""Reads a Mera header (INI, Windows-1251, LF line ends) and the sample file of each channel section beside
it, and prints them as JSON: the sections in order, their keys, and each channel's samples (a NaN, the
format's "no value", as null; an infinity as its text). Fails (exit code 1) on a CR in the header or a sample
file whose size is not whole samples.
"""
import configparser
import json
import math
import os
import sys

import numpy

path = sys.argv[1]
raw = open(path, "rb").read()
assert b"\r" not in raw, "CR in the header"
parser = configparser.ConfigParser(interpolation=None)
parser.optionxform = str
parser.read_string(raw.decode("cp1251"))

dtypes = {"R8": "<f8", "R4": "<f4", "UI2": "<u2"}
sections = parser.sections()
keys = {s: dict(parser[s]) for s in sections}
data = {}
for s in sections[1:]:
    dtype = numpy.dtype(dtypes[parser[s]["YFormat"]])
    file = os.path.join(os.path.dirname(path), s + ".dat")
    assert os.path.getsize(file) % dtype.itemsize == 0, file
    values = numpy.fromfile(file, dtype=dtype)
    data[s] = [None if math.isnan(v) else (v if math.isfinite(v) else str(v)) for v in values.astype(float).tolist()]
print(json.dumps({"sections": sections, "keys": keys, "data": data}))
