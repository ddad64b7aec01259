"""Reads an MCTP record detail (HTML) back with Python's html.parser.

Argument: the detail file. Prints one JSON object: "cells", the text of every table cell in
order with its background colour; "links", each [href, text]; "text", the document's text."""
import html.parser
import json
import re
import sys


class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.cells, self.links, self.text = [], [], ''
        self.cell = None
        self.link = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag in ('td', 'th'):
            m = re.search(r'background:(#[0-9A-Fa-f]{6})', a.get('style', '') or '')
            self.cell = [m.group(1) if m else '', '']
            self.cells.append(self.cell)
        elif tag == 'a':
            self.link = [a.get('href', ''), '']
            self.links.append(self.link)
        elif tag == 'br':
            self.text += '\n'

    def handle_endtag(self, tag):
        if tag in ('td', 'th'):
            self.cell = None
        elif tag == 'a':
            self.link = None

    def handle_data(self, data):
        self.text += data
        if self.cell is not None:
            self.cell[1] += data
        if self.link is not None:
            self.link[1] += data


r = Reader()
r.feed(open(sys.argv[1], encoding='utf-8').read())
print(json.dumps({'cells': r.cells, 'links': r.links, 'text': r.text}, ensure_ascii=False))
