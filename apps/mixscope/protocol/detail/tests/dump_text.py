"""Independent reader of a record detail text: Python's html.parser turns the markup into its
text (character references resolved); prints it as JSON so that every space and line survives."""
import html.parser
import json
import sys


class Text(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []

    def handle_data(self, data):
        self.parts.append(data)


p = Text()
p.feed(open(sys.argv[1], encoding='utf-8').read())
p.close()
print(json.dumps(''.join(p.parts)))
