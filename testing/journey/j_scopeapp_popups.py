"""Journeys of the oscilloscope's pop-ups on two simulated scopes: each is opened from its
control-panel button, something is changed in it, and the remote-control client on the program's
local socket (or, where the command tree has no query for it, the reopened dialog) reads the
change back from the window the main window stored it in."""
import os
import sys

from journeys import Widget, check, journey, launch, pass_first_run, plain

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from remote_frames import RemoteClient  # noqa: E402

# Model 500 decodes protocols (the simulator's own model does not).
SIM = {'JX_SIM_SCOPE': '2', 'JX_SIM_SCOPE_MODEL': '500'}


def answer_text(got):
    payload = got[2]
    return (payload.decode() if isinstance(payload, bytes) else (payload or '')).strip()


def query(client, command):
    got = client.ask(command)
    check(got[0] == 1, '%s answered %r' % (command, got))
    return answer_text(got)


def popup_of(app, cls, other_than=None):
    """The shown pop-up window of class `cls`; with `other_than`, not that one (a pop-up still
    closing after its menu was used is not the one opened again)."""
    def shown():
        return next((w for w in app.windows().get('windows', [])
                     if w.get('class') == cls and (other_than is None or w.get('id') != other_than.id)), None)
    return Widget(app, app.wait_until(shown, 'the %s pop-up' % cls))


def child(app, parent, name):
    found = app.find_in(parent, name=name)
    check(found, '%s has no %s' % (parent.get('class'), name))
    return found[0]


@journey('scopeapp', timeout=300)
def popups_store_into_the_active_window(args):
    """The channel panel of CH1 sets AC coupling, a position from its menu and a label, the
    trigger pop-up HF Reject: the remote client reads them back; the additional-channels dialog switches the digital channels
    on, adds a group bus renamed in the digital entry dialog, and adds an I2C and a CAN decode through the plug-ins' own settings dialogs (the CAN row's
    edit dialog names its protocol), and the dialog opened again from the Decode button lists
    them; a reference loaded from a saved waveform is scaled and switched off in its panel, which
    shows both when it is opened again, and moved down from its position menu."""
    app, _ = launch(args, env=SIM, first_run=False)
    # Two scopes of a model that stacks: the program asks how to use them; the first in single mode.
    chooser = app.wait_modal(cls='cMultiDevDlg')
    app.set(child(app, chooser, 'raSingle'), True)
    view = child(app, chooser, 'm_DevListview')
    app.click(app.find_in(view, name='qt_scrollarea_viewport')[0], x=30, y=8)
    app.wait_enabled(child(app, chooser, 'okButton'))
    app.press(chooser, 'OK')
    pass_first_run(app)
    client = RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))
    app.wait_for(name='bnRunStop')

    # The channel panel beside the channel buttons. (Under the offscreen platform a pop-up
    # panel closes when one of its menus opens: the panel is opened again after each choice,
    # which also shows the record the main window stored and handed back.)
    def channel_panel():
        app.click(app.wait_for(name='bnCh1'))
        panel = popup_of(app, 'ChannelSetting')
        app.hover(panel)
        return panel

    panel = channel_panel()
    app.shot('channel-panel', panel)
    app.click(child(app, panel, 'bnCoupling'))
    app.pick('AC')
    app.wait_until(lambda: query(client, 'CH1:COUPLING?') == 'AC', 'CH1:COUPLING? to answer AC')
    panel = channel_panel()
    check(plain(app.get(child(app, panel, 'bnCoupling')).get('text')) == 'AC', 'the reopened panel shows AC')
    # The position menu's "+2" entry: the trace two divisions up.
    app.click(child(app, panel, 'bnVoltOfs'))
    app.pick(offset_entry(app, '+2 '))
    app.wait_until(lambda: query(client, 'CH1:POSITION?') == '2', 'CH1:POSITION? to answer 2')
    panel = channel_panel()
    check(plain(app.get(child(app, panel, 'bnVoltOfs')).get('text')).startswith('+2.00 Div'),
          'the reopened panel shows the position %r' % app.get(child(app, panel, 'bnVoltOfs')).get('text'))
    volts = query(client, 'CH1:VOLTS?')
    app.click(child(app, panel, 'bnVDivL'))
    app.wait_until(lambda: query(client, 'CH1:VOLTS?') != volts, 'CH1:VOLTS? to change from %s' % volts)
    label = child(app, panel, 'enLabelName')
    app.set(label, 'SDA')
    app.wait_until(lambda: query(client, 'CH1:NAME?') == 'SDA', 'CH1:NAME? to answer SDA')
    app.shot('channel-panel-changed', panel)

    # The trigger pop-up under its button (a click on a channel button closes the panel first).
    app.click(app.wait_for(name='bnCh2'))
    app.click(app.wait_for(name='bnTrigAdv'))
    trig = popup_of(app, 'TrigAdvSetting')
    app.hover(trig)
    app.shot('trigger-popup', trig)
    app.click(child(app, trig, 'bnCoupling'))
    app.pick('HF Reject')
    app.wait_until(lambda: query(client, 'TRIGGER:A:COUPLING?') == 'HFREJ', 'TRIGGER:A:COUPLING? to answer HFREJ')
    app.click(app.wait_for(name='bnTrigAdv'))
    trig = popup_of(app, 'TrigAdvSetting', other_than=trig)
    check(plain(app.get(child(app, trig, 'bnCoupling')).get('text')) == 'HF Reject', 'the reopened pop-up shows HF Reject')
    app.click(app.wait_for(name='bnCh2'))

    # The additional channels: digital channels on, then an I2C decode made in the plug-in's
    # own dialog.
    app.click(app.wait_enabled(app.wait_for(name='bnDigital')))
    dialog = app.wait_modal(cls='AdditionalChSetting')
    group = child(app, dialog, 'gbLaCh')
    app.set(group, True)
    app.wait_until(lambda: app.get(group).get('checked'), 'the digital channels group to be ticked')
    # A group bus of the digital channels, renamed in the digital entry dialog.
    app.click(app.wait_enabled(child(app, dialog, 'bnAddLaCh')))
    app.pick('Add Group Bus')
    digital = child(app, dialog, 'tvLaChSetup')
    app.wait_until(lambda: any(plain(str(c)).startswith('Bus[') for r in app.get(digital).get('rows') or []
                               for c in r.get('cells', [])), 'the group bus in the digital table')
    edit = [w for w in app.find_in(digital, name='bnEdit') if w.get('visible')]
    check(edit, 'the digital row has an edit button')
    app.click(edit[-1])
    entry = app.wait_modal(cls='LaChSetting')
    app.set(child(app, entry, 'edName'), 'DATA')
    app.shot('digital-entry', entry)
    app.press(entry, 'OK')
    app.wait_modal(cls='AdditionalChSetting')
    app.wait_until(lambda: any('DATA' == plain(str(c)) for r in app.get(digital).get('rows') or []
                               for c in r.get('cells', [])), 'the renamed bus in the digital table')
    app.shot('additional-digital', dialog)
    app.set(child(app, dialog, 'tabPage'), 'Decode')
    add = app.wait_enabled(child(app, dialog, 'bnAddLaDecode'))
    app.click(add)
    app.pick('I2C')
    plugin = app.wait_until(lambda: (lambda m: m if m and m.get('class') != 'AdditionalChSetting' else None)(app.modal()),
                            "the I2C plug-in's settings dialog")
    check(plain(plugin.get('title')).startswith('I2C'), 'the plug-in dialog is %r' % plugin.get('title'))
    app.shot('i2c-plugin-dialog', plugin)
    app.press(plugin, 'OK')
    app.wait_modal(cls='AdditionalChSetting')
    table = child(app, dialog, 'tvDecodeSetup')
    rows = app.wait_until(lambda: app.get(table).get('rows'), 'the decode table to list the new decode')
    check(any('Bus_I2C' in [plain(str(c)) for c in r.get('cells', [])] for r in rows), 'the decode table holds %r' % (rows,))
    # A decoder whose display name differs from its own name ("CAN 2.0B/FD" / "CAN"): the edit
    # dialog opened from its row shows its protocol, not "---".
    app.click(add)
    app.pick('CAN 2.0B/FD')
    plugin = app.wait_until(lambda: (lambda m: m if m and m.get('class') != 'AdditionalChSetting' else None)(app.modal()),
                            "the CAN plug-in's settings dialog")
    app.press(plugin, 'OK')
    app.wait_modal(cls='AdditionalChSetting')
    rows = app.wait_until(lambda: (lambda r: r if len(r) >= 2 else None)(app.get(table).get('rows') or []),
                          'the decode table to list two decodes')
    app.shot('additional-decode', dialog)
    edits = [w for w in app.find_in(dialog, name='bnEdit') if w.get('visible')]
    check(len(edits) >= 2, 'the decode rows have %d edit buttons' % len(edits))
    app.click(edits[1])
    editor = app.wait_modal(cls='DecodeSetting')
    protocol = plain(app.get(child(app, editor, 'cbProtocol')).get('text'))
    check(protocol == 'CAN', 'the edit dialog shows the protocol %r' % protocol)
    app.shot('decode-edit', editor)
    app.press(editor, 'Cancel')
    app.wait_modal(cls='AdditionalChSetting')
    app.press(dialog, 'OK')
    app.no_modal()

    # Opened again from the Decode button, the dialog shows what the window stored.
    app.click(app.wait_enabled(app.wait_for(name='bnDecode')))
    again = app.wait_modal(cls='AdditionalChSetting')
    rows = app.get(child(app, again, 'tvDecodeSetup')).get('rows') or []
    check(any('Bus_I2C' in [plain(str(c)) for c in r.get('cells', [])] for r in rows), 'reopened, the decode table holds %r' % (rows,))
    check(app.get(child(app, again, 'gbLaCh')).get('checked'), 'reopened, the digital channels are still on')
    rows = app.get(child(app, again, 'tvLaChSetup')).get('rows') or []
    check(any('DATA' in [plain(str(c)) for c in r.get('cells', [])] for r in rows), 'reopened, the digital table holds %r' % (rows,))
    app.press(again, 'Cancel')
    app.no_modal()

    # A reference: the shown waveform saved through the remote client, loaded into REF 1 from
    # the Display tab, then scaled and switched off in its panel; reopened, the panel shows both.
    wave = os.path.join(app.out, 'ref-source.dso')
    got = client.ask('EXPORT DSO %s' % wave)
    check(got[0] == 0, 'EXPORT DSO answered %r' % (got,))
    app.wait_until(lambda: os.path.exists(wave) and os.path.getsize(wave) > 0, 'the waveform file')
    app.set(app.wait_for(name='tabWidget'), 'Display')
    app.click(app.wait_for(name='bnOpenREF'))
    opener = app.wait_modal(cls='OpenRefChDlg')
    app.click(child(app, opener, 'bnBrowse'))
    app.choose_file(wave)
    app.wait_enabled(child(app, opener, 'bnOK'))
    app.press(opener, 'Load File')
    app.no_modal()
    ref1 = app.wait_until(lambda: ref_button(app), 'an enabled reference button')
    app.click(ref1)
    ref = popup_of(app, 'RefChannelSetting')
    app.hover(ref)
    scale = child(app, ref, 'bnVoltDiv')
    before = plain(app.get(scale).get('text'))
    app.click(child(app, ref, 'bnVDivL'))
    app.wait_until(lambda: plain(app.get(scale).get('text')) != before, 'the reference scale to change')
    after = plain(app.get(scale).get('text'))
    app.click(child(app, ref, 'ckOnOff'))
    app.shot('reference-panel', ref)
    app.click(app.wait_for(name='bnCh1'))  # closes the panel
    app.wait_until(lambda: not any(w.get('class') == 'RefChannelSetting' for w in app.windows().get('windows', [])),
                   'the reference panel to close')
    app.click(ref_button(app))
    ref = popup_of(app, 'RefChannelSetting')
    app.hover(ref)
    check(plain(app.get(child(app, ref, 'bnVoltDiv')).get('text')) == after, 'reopened, the reference scale is %s' % after)
    check(not app.get(child(app, ref, 'ckOnOff')).get('checked'), 'reopened, the reference is still off')
    # The reference's position menu: "-1" moves it a division down.
    app.click(child(app, ref, 'bnVoltOfs'))
    app.pick(offset_entry(app, '-1 '))
    app.click(ref_button(app))
    ref = popup_of(app, 'RefChannelSetting', other_than=ref)
    app.hover(ref)
    shown = plain(app.get(child(app, ref, 'bnVoltOfs')).get('text'))
    check(shown.startswith('-1.00 Div'), 'reopened, the reference position is %r' % shown)
    app.click(app.wait_for(name='bnCh1'))

    app.shot('popups-after')
    app.quit()


def offset_entry(app, prefix):
    """The text of the open position menu's entry that starts with `prefix` ("+2 Div (+200 mV)")."""
    texts = [plain(i.get('text')) for i in app.menu_items()]
    found = [t for t in texts if t.startswith(prefix)]
    check(found, 'the position menu has no entry %r: %r' % (prefix, texts))
    return found[0]


def ref_button(app):
    """The first enabled reference button (the buttons beside "bnOpenREF")."""
    opener = app.wait_for(name='bnOpenREF')
    gx, gy, gw, gh = opener['geometry']
    for b in app.find(**{'class': 'QToolButton', 'visible': True}):
        x, y, w, h = b['geometry']
        if b.get('enabled') and not b.get('name') and abs(y - gy) < gh and x > gx:
            return b
    return None
