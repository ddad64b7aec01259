"""A model of the Smart Battery Data 1.1 word commands: for each argument "CC:WWWW" (command and
word in hex) one line "content|unit|value", where content and unit are what a report column shows
of the word and value the interpreter's value text, from the commands' units and number forms
(capacities in mAh or 10 mWh, times in minutes, temperature in 0.1 K, currents signed,
charge in percent, the date packed as day, month, year since 1980)."""
import sys

CAPACITY, MINUTES, MV, MA_SIGNED, MA, PERCENT, COUNT = 'cap', 'min', 'mV', 'mA+-', 'mA', '%', 'count'
KINDS = {
    0x01: CAPACITY, 0x02: MINUTES, 0x04: 'rate', 0x05: MINUTES, 0x06: MINUTES, 0x07: 'bool',
    0x08: 'temp', 0x09: MV, 0x0A: MA_SIGNED, 0x0B: MA_SIGNED, 0x0C: PERCENT, 0x0D: PERCENT,
    0x0E: PERCENT, 0x0F: CAPACITY, 0x10: CAPACITY, 0x11: MINUTES, 0x12: MINUTES, 0x13: MINUTES,
    0x14: MA, 0x15: MV, 0x17: COUNT, 0x18: CAPACITY, 0x19: MV, 0x1A: 'spec', 0x1B: 'date',
    0x1C: 'serial', 0x03: 'flags', 0x16: 'flags',
}
VERSIONS = {(1, 1): 'Version 1.0 ', (1, 2): 'Version 1.1 ', (1, 3): 'Version 1.1 with optional PEC support '}


def model(command, word):
    kind = KINDS.get(command, 'hex')
    signed = word - 0x10000 if word & 0x8000 else word
    if kind in (CAPACITY, 'rate'):
        unit = 'mA/10mW' if kind == 'rate' else 'mAh/10mWh'
        return str(word), unit, '%d mAh/10mWh' % word
    if kind == MINUTES:
        return str(word), 'minutes', '%d minutes' % word
    if kind == MV:
        return str(word), 'mV', '%d mV' % word
    if kind == MA_SIGNED:
        return str(signed), 'mA', '%d mA' % signed
    if kind == MA:
        return str(word), 'mA', '%d mA' % word
    if kind == COUNT:
        return str(word), 'count', '%d cycles' % word
    if kind == PERCENT:
        ok = 0 <= word <= 100
        return (str(word) if ok else '--'), '%', ('%d %%' % word if ok else '-- %')
    if kind == 'bool':
        return ('TRUE' if word else 'FALSE'), 'boolean', ('TRUE' if word else 'FALSE')
    if kind == 'temp':
        return str(word), '0.1K', '%.1f degree K' % (word / 10)
    if kind == 'spec':
        name = VERSIONS.get((word & 15, (word >> 4) & 15), 'Reserved ')
        vscale, ipscale = (word >> 8) & 15, word >> 12
        return ('%s Vscale=%d IPscale=%d' % (name, vscale, ipscale), '',
                '%s, Vscale(%d), IPscale(%d)' % (name, vscale, ipscale))
    if kind == 'date':
        day, month, year = word & 31, (word >> 5) & 15, word >> 9
        return '%d/%d/%d' % (day, month, year), 'D/M/Y', 'D(%d)/M(%d)/Y(%d)' % (day, month, year)
    if kind == 'flags':
        return '%04Xh' % word, 'bit flags', '%04Xh ' % word
    if kind == 'serial':
        return '%04X' % word, 'S/N', '%04Xh' % word
    return '%04Xh' % word, 'word', '%04Xh' % word


for arg in sys.argv[1:]:
    command, word = (int(x, 16) for x in arg.split(':'))
    print('|'.join(model(command, word)))
