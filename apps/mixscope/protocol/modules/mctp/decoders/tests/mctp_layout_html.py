"""Reads the two HTML renderings of an MCTP detail layout back with Python's html.parser.

Arguments: the table file and the field-list file. Prints one JSON object: "table", a list of
rows, each a list of cells {tag, colspan, rowspan, background, text}; "fields", a list of
lines {label, nbsp, name, value}.
"""
import html.parser
import json
import re
import sys


class TableReader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows = []
        self.cell = None
        self.tables = 0

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'table':
            self.tables += 1
        elif tag == 'tr':
            self.rows.append([])
        elif tag in ('td', 'th'):
            m = re.search(r'background:(#[0-9A-Fa-f]{6})', a.get('style', ''))
            self.cell = {'tag': tag, 'colspan': int(a.get('colspan', '1')), 'rowspan': int(a.get('rowspan', '1')),
                         'background': m.group(1) if m else '', 'text': ''}
            self.rows[-1].append(self.cell)

    def handle_endtag(self, tag):
        if tag in ('td', 'th'):
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell['text'] += data


class FieldReader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.lines = []
        self.line = None
        self.part = None

    def start_line(self):
        if self.line is None:
            self.line = {'label': '', 'rest': '', 'value': ''}

    def handle_starttag(self, tag, attrs):
        self.start_line()
        if tag == 'br':
            self.finish()
        elif tag == 'span':
            assert dict(attrs).get('style') == 'color:#2E86C1;font-weight:bold;'
            self.part = 'label'
        elif tag == 'b':
            self.part = 'value'

    def handle_endtag(self, tag):
        if tag in ('span', 'b'):
            self.part = None

    def handle_data(self, data):
        self.start_line()
        self.line[self.part or 'rest'] += data

    def finish(self):
        rest = self.line['rest']
        nbsp = len(rest) - len(rest.lstrip('\xa0'))
        name = rest.lstrip('\xa0')
        if self.line['value'] or name.endswith(' = '):
            name = name[:-3]
        self.lines.append({'label': self.line['label'], 'nbsp': nbsp, 'name': name, 'value': self.line['value']})
        self.line = None


table = TableReader()
table.feed(open(sys.argv[1], encoding='utf-8').read())
table.close()
fields = FieldReader()
fields.feed(open(sys.argv[2], encoding='utf-8').read())
fields.close()
assert table.tables == 1
assert fields.line is None, 'a field line without its <br>'
print(json.dumps({'table': table.rows, 'fields': fields.lines}))
