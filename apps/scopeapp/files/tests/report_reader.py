"""Reads a waveform report the way its users' tools do and prints what it holds as JSON.

Usage:
  report_reader.py html REPORT.html [PICTURE.png]
                                           tables (rows of cell texts) and images, by html.parser;
                                           the first embedded picture kept when a path is given
  report_reader.py browser REPORT.html SHOT.png
                                           the same page in headless Chromium, with a screenshot
  report_reader.py odt REPORT.odt          the package's entries and the tables of content.xml
  report_reader.py pdf REPORT.pdf          the page count, the media box of the first page and
                                           per page the texts drawn, one per text object, in order
"""
import base64
import io
import json
import os
import re
import struct
import sys
import tempfile
import time
import zipfile
import zlib
import xml.etree.ElementTree as ET
from html.parser import HTMLParser


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    w, h = struct.unpack(">II", data[16:24])
    return [w, h]


class Tables(HTMLParser):
    def __init__(self, keep=None):
        super().__init__(convert_charrefs=True)
        self.keep = keep
        self.tables = []      # per table: rows, each a list of [text, bold, align]
        self.stack = []
        self.images = []
        self.bold = 0
        self.align = None
        self.cell = None
        self.text = []
        self.paragraphs = []
        self.in_p = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "table":
            self.stack.append([])
        elif tag == "tr" and self.stack:
            self.stack[-1].append([])
        elif tag == "td":
            self.cell = ["", False, None]
        elif tag == "b" and self.cell is not None:
            self.cell[1] = True
        elif tag == "div" and self.cell is not None:
            self.cell[2] = a.get("align")
        elif tag == "img":
            src = a.get("src", "")
            entry = {"alt": a.get("alt"), "prefix": src[:22]}
            if src.startswith("data:image/png;base64,"):
                data = base64.b64decode(src[22:])
                entry["size"] = png_size(data)
                if self.keep and len(self.images) == 0:
                    with open(self.keep, "wb") as f:
                        f.write(data)
            self.images.append(entry)
        elif tag == "p":
            self.in_p = True
            self.text = []

    def handle_endtag(self, tag):
        if tag == "table" and self.stack:
            self.tables.append(self.stack.pop())
        elif tag == "td" and self.cell is not None and self.stack and self.stack[-1]:
            self.stack[-1][-1].append(self.cell)
            self.cell = None
        elif tag == "p" and self.in_p:
            self.paragraphs.append("".join(self.text))
            self.in_p = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell[0] += data
        if self.in_p:
            self.text.append(data)


def read_html(path, keep=None):
    parser = Tables(keep)
    with open(path, encoding="utf-8") as f:
        parser.feed(f.read())
    # The picture sits in a table of its own: one cell, no text.
    sections = [t for t in parser.tables if not (len(t) == 1 and len(t[0]) == 1 and t[0][0][0] == "")]
    return {"tables": sections, "images": parser.images, "paragraphs": parser.paragraphs,
            "all_tables": len(parser.tables)}


def read_browser(path, shot):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    options.add_argument("--headless=new")
    options.add_argument("--window-size=1400,1200")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    # A profile of its own, removed with it: without one the browser makes one in the temporary
    # folder, and one a killed browser left stays there.
    profile = tempfile.TemporaryDirectory(prefix="browser-")
    options.add_argument("--user-data-dir=" + profile.name)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get("file://" + os.path.abspath(path))
        # The load event can come before a large picture is decoded on a busy machine.
        for _ in range(100):
            if driver.execute_script("return Array.from(document.images).every(i => i.complete && i.naturalWidth > 0);"):
                break
            time.sleep(0.1)
        out = driver.execute_script("""
            const tables = Array.from(document.querySelectorAll('table')).filter(
                t => !t.querySelector('img'));
            return {
              tables: tables.map(t => Array.from(t.rows).map(r => Array.from(r.cells).map(c => c.innerText))),
              images: Array.from(document.images).map(i => [i.alt, i.naturalWidth, i.naturalHeight]),
              headings: Array.from(document.querySelectorAll('i')).map(e => e.innerText)
            };""")
        driver.save_screenshot(shot)
    finally:
        driver.quit()
        profile.cleanup()
    return out


def read_odt(path):
    ns = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
          "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
          "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"}
    with zipfile.ZipFile(path) as z:
        infos = z.infolist()
        first = infos[0]
        out = {"first": first.filename, "first_stored": first.compress_type == zipfile.ZIP_STORED,
               "mimetype": z.read("mimetype").decode("ascii"), "names": [i.filename for i in infos]}
        root = ET.fromstring(z.read("content.xml"))
    tables = []
    T = "{%s}" % ns["table"]
    for t in root.iter(T + "table"):
        columns = 0
        for col in t.findall(T + "table-column"):
            columns += int(col.get(T + "number-columns-repeated", "1"))
        rows = []
        for r in t.iter(T + "table-row"):
            cells = []
            for c in r:
                if c.tag == T + "table-cell":
                    text = "".join(c.itertext()).strip()
                    cells.append({"text": text, "span": int(c.get(T + "number-columns-spanned", "1")),
                                  "image": c.find(".//{%s}image" % ns["draw"]) is not None})
            rows.append(cells)
        tables.append({"columns": columns, "rows": rows})
    out["tables"] = tables
    out["paragraphs"] = ["".join(p.itertext()) for p in root.iter("{%s}p" % ns["text"])
                         if p.find("..") is None]
    return out


def pdf_objects(data):
    return {int(m.group(1)): m.group(2) for m in re.finditer(rb"(\d+) 0 obj(.*?)endobj", data, re.S)}


def pdf_stream(body):
    m = re.search(rb"stream\r?\n(.*?)\r?\nendstream", body, re.S)
    if not m:
        return b""
    raw = m.group(1)
    return zlib.decompress(raw) if b"/FlateDecode" in body else raw


def pdf_cmap(text):
    """A ToUnicode CMap's glyph -> text table (bfchar entries and bfrange runs)."""
    table = {}
    for block in re.findall(rb"beginbfchar(.*?)endbfchar", text, re.S):
        for g, u in re.findall(rb"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>", block):
            table[int(g, 16)] = bytes.fromhex(u.decode()).decode("utf-16-be")
    for block in re.findall(rb"beginbfrange(.*?)endbfrange", text, re.S):
        for a, b, u, listed in re.findall(
                rb"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(?:<([0-9A-Fa-f]+)>|\[([^\]]*)\])", block):
            first, last = int(a, 16), int(b, 16)
            if u:
                for k, g in enumerate(range(first, last + 1)):
                    table[g] = chr(int(u, 16) + k)
            else:
                for g, v in zip(range(first, last + 1), re.findall(rb"<([0-9A-Fa-f]+)>", listed)):
                    table[g] = bytes.fromhex(v.decode()).decode("utf-16-be")
    return table


def pdf_page_texts(data):
    """Per page, the text of each BT ... ET object, as the writer draws one per call."""
    objs = pdf_objects(data)
    fonts = {}
    for body in objs.values():
        m = re.search(rb"/ToUnicode (\d+) 0 R", body)
        if m and b"/Type /Font" in body:
            fonts[body] = pdf_cmap(pdf_stream(objs[int(m.group(1))]))
    by_number = {n: fonts[b] for n, b in objs.items() if b in fonts}
    root = next(b for b in objs.values() if b"/Type /Pages" in b)
    kids = [int(k) for k in re.findall(rb"(\d+) 0 R", re.search(rb"/Kids\s*\[(.*?)\]", root, re.S).group(1))]
    pages = []
    for kid in kids:
        page = objs[kid]
        resources = page
        m = re.search(rb"/Resources (\d+) 0 R", page)
        if m:
            resources = objs[int(m.group(1))]
        names = {name.decode(): by_number.get(int(num), {})
                 for name, num in re.findall(rb"/(F\d+) (\d+) 0 R", resources)}
        contents = [int(c) for c in re.findall(rb"/Contents (\d+) 0 R", page)]
        texts, current, cmap = [], None, {}
        for c in contents:
            for tok in re.finditer(rb"/(F\d+) [\d.]+ Tf|<([0-9A-Fa-f]+)> Tj|\bBT\b|\bET\b", pdf_stream(objs[c])):
                t = tok.group(0)
                if tok.group(1):
                    cmap = names.get(tok.group(1).decode(), {})
                elif tok.group(2):
                    h = tok.group(2).decode()
                    for i in range(0, len(h), 4):
                        current = (current or "") + cmap.get(int(h[i:i + 4], 16), "?")
                elif t == b"BT":
                    current = ""
                elif t == b"ET":
                    if current:
                        # The embedded faces map the blank to a tab.
                        texts.append(current.replace("\t", " "))
                    current = None
        pages.append(texts)
    return pages


def read_pdf(path):
    with open(path, "rb") as f:
        data = f.read()
    pages = re.findall(rb"/Type\s*/Page(?![s\w])", data)
    box = re.search(rb"/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\]", data)
    return {"header": data[:5].decode("latin-1"), "pages": len(pages),
            "mediabox": [float(v) for v in box.groups()] if box else None,
            "eof": data.rstrip().endswith(b"%%EOF"), "texts": pdf_page_texts(data)}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    if kind == "html":
        out = read_html(path, sys.argv[3] if len(sys.argv) > 3 else None)
    elif kind == "browser":
        out = read_browser(path, sys.argv[3])
    elif kind == "odt":
        out = read_odt(path)
    elif kind == "pdf":
        out = read_pdf(path)
    else:
        raise SystemExit("unknown kind " + kind)
    print(json.dumps(out))


if __name__ == "__main__":
    main()
