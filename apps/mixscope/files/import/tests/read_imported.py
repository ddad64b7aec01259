"""Reads a project the importer wrote with the converted-project reader of the LAW tests and
prints its transitions, label names and sample rate as JSON.
Usage: read_imported.py <project>"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'law', 'tests'))
import read_converted  # noqa: E402

p = read_converted.read_project(sys.argv[1])
print(json.dumps({'transitions': p['transitions'], 'labels': [l['name'] for l in p['labels']], 'rate': p['rate']}))
