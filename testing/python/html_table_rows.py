"""The table rows of an HTML page as the texts of their cells, read as a browser reads them."""
from html.parser import HTMLParser


class TableRows(HTMLParser):
    """Every table row of a page as the texts of its cells."""

    def __init__(self):
        super().__init__()
        self.rows, self.row, self.cell = [], None, None

    # A row or cell left open ends where the next one starts, as a browser reads it (the detail
    # sections leave their rows open).
    def handle_starttag(self, tag, attrs):
        if tag in ('tr', 'td', 'th'):
            self.close_cell()
        if tag == 'tr':
            if self.row:
                self.rows.append(self.row)
            self.row = []
        elif tag in ('td', 'th') and self.row is not None:
            self.cell = ''

    def close_cell(self):
        if self.row is not None and self.cell is not None:
            self.row.append(' '.join(self.cell.split()))
            self.cell = None

    def handle_endtag(self, tag):
        if tag in ('td', 'th'):
            self.close_cell()
        elif tag in ('tr', 'tbody', 'table') and self.row is not None:
            self.close_cell()
            self.rows.append(self.row)
            self.row = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
