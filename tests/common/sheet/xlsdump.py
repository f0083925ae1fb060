#!/usr/bin/python3
"""Prints what an .xls workbook holds as JSON, read back with xlrd.

Cells, fonts, colours, alignment, borders, widths, heights, merges and grid
lines come from xlrd (formatting_info=True); the page settings, protection and
selection, which xlrd does not report, from the sheet's own records.
Rows and columns are counted from 1.
"""
import json
import struct
import sys

import xlrd
from xlrd import compdoc


def colour(book, index):
    rgb = book.colour_map.get(index)
    return list(rgb) if rgb is not None else None


def fmt(book, xf_index):
    xf = book.xf_list[xf_index]
    font = book.font_list[xf.font_index]
    b = xf.border
    return {
        "font": {
            "name": font.name,
            "height": font.height,
            "bold": bool(font.bold),
            "italic": bool(font.italic),
            "underline": font.underline_type,
            "struck": bool(font.struck_out),
            "colour": colour(book, font.colour_index),
        },
        "hor": xf.alignment.hor_align,
        "vert": xf.alignment.vert_align,
        "wrap": bool(xf.alignment.text_wrapped),
        "locked": bool(xf.protection.cell_locked),
        "left": [b.left_line_style, colour(book, b.left_colour_index) if b.left_line_style else None],
        "right": [b.right_line_style, colour(book, b.right_colour_index) if b.right_line_style else None],
        "top": [b.top_line_style, colour(book, b.top_colour_index) if b.top_line_style else None],
        "bottom": [b.bottom_line_style, colour(book, b.bottom_colour_index) if b.bottom_line_style else None],
    }


def records(stream, start):
    pos = start
    while pos + 4 <= len(stream):
        rid, size = struct.unpack_from("<HH", stream, pos)
        yield rid, stream[pos + 4:pos + 4 + size]
        pos += 4 + size
        if rid == 0x000A:
            return


def unicode_string(data, offset, lenlen):
    n = struct.unpack_from("<H" if lenlen == 2 else "<B", data, offset)[0]
    offset += lenlen
    flags = data[offset]
    offset += 1
    if flags & 1:
        return data[offset:offset + 2 * n].decode("utf-16-le")
    return data[offset:offset + n].decode("latin-1")


def sheet_records(path, book):
    with open(path, "rb") as f:
        doc = compdoc.CompDoc(f.read(), logfile=sys.stderr)
    stream = doc.get_named_stream("Workbook")
    out = {"protect": False, "scenprotect": False, "objprotect": False, "password": None,
           "protection_records": []}
    start = book._sh_abs_posn[0] - book.base
    for rid, data in records(stream, start):
        if rid == 0x0014:
            out["header"] = unicode_string(data, 0, 2) if data else ""
        elif rid == 0x0015:
            out["footer"] = unicode_string(data, 0, 2) if data else ""
        elif rid in (0x0026, 0x0027, 0x0028, 0x0029):
            out[{0x26: "left", 0x27: "right", 0x28: "top", 0x29: "bottom"}[rid]] = struct.unpack("<d", data)[0]
        elif rid == 0x0083:
            out["hcenter"] = bool(struct.unpack("<H", data)[0])
        elif rid == 0x002B:
            out["printgrid"] = bool(struct.unpack("<H", data)[0])
        elif rid == 0x00A1:
            flags = struct.unpack_from("<H", data, 10)[0]
            out["landscape"] = not (flags & 0x02)
            out["header_margin"], out["footer_margin"] = struct.unpack_from("<dd", data, 16)
        elif rid in (0x0012, 0x00DD, 0x0063):
            name = {0x0012: "PROTECT", 0x00DD: "SCENPROTECT", 0x0063: "OBJPROTECT"}[rid]
            value = struct.unpack("<H", data)[0]
            out[name.lower()] = bool(value)
            out["protection_records"].append([name, value])
        elif rid == 0x0013:
            out["password"] = struct.unpack("<H", data)[0]
        elif rid == 0x001D:
            r1, r2, c1, c2 = struct.unpack_from("<HHBB", data, 9)
            out["selection"] = [r1 + 1, c1 + 1, r2 + 1, c2 + 1]
    return out


def main(path, rows=None):
    book = xlrd.open_workbook(path, formatting_info=True, on_demand=False)
    sh = book.sheet_by_index(0)
    types = {xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_BLANK: "blank"}
    cells = []
    used_xf = set()
    for r in range(sh.nrows):
        if rows and not any(a <= r + 1 <= b for a, b in rows):
            continue
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            cells.append([r + 1, c + 1, types.get(cell.ctype, str(cell.ctype)), cell.value, cell.xf_index])
            used_xf.add(cell.xf_index)
    out = {
        "sheets": book.sheet_names(),
        "nrows": sh.nrows,
        "ncols": sh.ncols,
        "cells": cells,
        "formats": {str(i): fmt(book, i) for i in sorted(used_xf)},
        "colwidths": {str(c + 1): info.width for c, info in sh.colinfo_map.items()},
        "rowheights": {str(r + 1): [info.height, bool(info.height_mismatch)]
                       for r, info in sh.rowinfo_map.items() if not rows or any(a <= r + 1 <= b for a, b in rows)},
        "merged": [[r1 + 1, r2, c1 + 1, c2] for r1, r2, c1, c2 in sh.merged_cells],
        "gridlines": bool(sh.show_grid_lines),
        "defcolwidth": sh.defcolwidth,
    }
    out.update(sheet_records(path, book))
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    # xlsdump.py FILE [FIRST-LAST,...]: only the cells of those rows.
    wanted = None
    if len(sys.argv) > 2:
        wanted = [tuple(int(x) for x in span.split("-")) for span in sys.argv[2].split(",")]
    main(sys.argv[1], wanted)
