"""Journeys of the oscilloscope program's EV settings wizard: the pages of the MIPI two-wire buses
follow what the user enters, on a simulated scope."""
import json
import os
import tempfile

from journeys import check, journey, launch

# One simulated scope of a model that validates (EV settings need a connected instrument).
EV_SCOPE = {'JX_SIM_SCOPE': '1', 'JX_SIM_SCOPE_MODEL': '504'}


def next_enabled(app, wizard):
    return app.get(app.wait_for(name='btnNext', within=wizard['id'])).get('enabled')


def wait_next(app, wizard, enabled, what):
    app.wait_until(lambda: bool(next_enabled(app, wizard)) == enabled, what)


def open_bus(app, wizard, folder, word, label):
    given = os.path.join(folder, label + '.json')
    with open(given, 'w', encoding='utf-8') as f:
        json.dump({'importSchema': 'Electrical Validation', 'protocol': word}, f)
    app.click(app.wait_enabled(app.wait_for(name='btnImport', within=wizard['id'])))
    app.choose_file(given)


def walk_trigger(app, wizard, label, command, entry):
    """On the bus's Trigger page: a pattern wider than its field keeps Next disabled, the
    defaults give every entry its don't-care text and enable Next again."""
    app.wait_for(name='EV%s_Trigger' % label.upper(), within=wizard['id'], visible=True)
    app.set(app.wait_for(name='cbCmdType', within=wizard['id'], visible=True), command)
    field = app.wait_enabled(app.wait_for(name=entry, within=wizard['id'], visible=True))
    app.set(field, '123456789h')
    wait_next(app, wizard, False, 'Next disabled by a %s pattern too wide for its field' % label)
    check(app.shot('ev-%s-trigger-refused' % label, wizard), 'no picture of the %s trigger page' % label)
    app.click(app.wait_for(name='btnDefault', within=wizard['id']))
    wait_next(app, wizard, True, 'Next enabled again by the %s trigger defaults' % label)
    data = app.get(app.wait_for(name='leData1', within=wizard['id'])).get('text')
    check(data == 'XXh', '%s: the first data entry reads %r after the defaults' % (label, data))
    check(app.get(app.wait_for(name='cbCmdType', within=wizard['id'])).get('text') == 'Any Command',
          '%s: the defaults leave a command chosen' % label)


@journey('scopeapp', timeout=300)
def ev_mipi_pages_follow_their_entries(args):
    """The EV wizard's MIPI RFFE and MIPI SPMI pages follow their entries: on SPMI's General page
    SCLK and SDATA on one channel keep Next disabled until they part; on each Trigger page a
    pattern wider than its field keeps Next disabled, and Default gives back the don't-care
    patterns, "Any Command" and an enabled Next."""
    app, _ = launch(args, env=EV_SCOPE)
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    wizard = app.wait_modal(title='Electrical Validation')
    folder = tempfile.mkdtemp(prefix='ev-mipi-')

    open_bus(app, wizard, folder, 'MIPI RFFE', 'rffe')
    app.wait_for(name='EVRFFE_General', within=wizard['id'], visible=True)
    app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    walk_trigger(app, wizard, 'rffe', 'Extended Register Write', 'leSlaveAddr')

    open_bus(app, wizard, folder, 'MIPI SPMI', 'spmi')
    app.wait_for(name='EVSPMI_General', within=wizard['id'], visible=True)
    sda = app.wait_for(name='cbSDA', within=wizard['id'], visible=True)
    app.set(sda, 'DSO Channel 1')
    wait_next(app, wizard, False, 'Next disabled by SCLK and SDATA on one channel')
    check(app.shot('ev-spmi-general-one-channel', wizard), 'no picture of the SPMI General page')
    app.set(sda, 'DSO Channel 2')
    wait_next(app, wizard, True, 'Next enabled once SDATA has a channel of its own')
    app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    walk_trigger(app, wizard, 'spmi', 'Register Write', 'leRegAddr')

    app.keys(wizard, key='Escape')
    app.no_modal()
    app.quit()
