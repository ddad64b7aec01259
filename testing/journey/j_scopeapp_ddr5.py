"""Journey of the oscilloscope program's JEDEC I3C (DDR5) electrical validation on simulated scopes
playing a 1.8 V I3C bus. The wizard offers no DDR5 row: a DDR5 run comes from an EV settings file.
One is made as a user of the automation library would, from the wizard's MIPI I3C settings
exported to a .MEV file with the DDR5 bus type, and opened with the EV tab's Open EV File; its
run is the DDR5 test's, whose overview shows that test's own default limits. Leaving EV mode
afterwards asks the exit question and leaves the program running."""
import os
import struct
import tempfile

from journeys import check, journey, launch
from j_scopeapp_ev_i3c import SIM_EV_I3C, counts, overview_rows

# The records of the binary EV settings file: a big-endian tag and length before each payload.
SIGNATURE_TAG, BUS_TYPE_TAG = 10, 100
MIPI_I3C, JEDEC_DDR5 = 1, 9


def with_bus_type(source, target, bus_type):
    """The .MEV file `source` written to `target` with its bus-type record set to `bus_type`;
    checks that the source was a MIPI I3C file."""
    with open(source, 'rb') as f:
        data = bytearray(f.read())
    at, tags = 0, []
    while at + 8 <= len(data):
        tag, length = struct.unpack_from('>ii', data, at)
        tags.append(tag)
        if tag == BUS_TYPE_TAG:
            check(length == 4 and struct.unpack_from('<I', data, at + 8)[0] == MIPI_I3C,
                  'the exported file is not a MIPI I3C file')
            struct.pack_into('<I', data, at + 8, bus_type)
        at += 8 + length
    check(at == len(data) and tags[:2] == [SIGNATURE_TAG, BUS_TYPE_TAG], 'the exported file reads %r' % tags[:4])
    with open(target, 'wb') as f:
        f.write(bytes(data))


def export_mipi_i3c_settings(app, path):
    """The wizard's MIPI I3C settings with their defaults, exported from its last page to `path`;
    the wizard is then closed without applying them."""
    app.set(app.wait_for(name='tabWidget'), 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    wizard = app.wait_modal(title='Electrical Validation')
    app.set(app.wait_for(name='EVList', within=wizard['id']), 'MIPI I3C')
    app.wait_for(name='EVI3C_General', within=wizard['id'])
    for _ in range(3):
        app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    app.wait_for(name='EVI3C_EVParam', within=wizard['id'])
    app.click(app.wait_enabled(app.wait_for(name='btnExport', within=wizard['id'])))
    app.choose_file(path)
    app.wait_until(lambda: os.path.exists(path), 'the exported settings file')
    app.keys(wizard, key='Esc')
    app.no_modal()


@journey('scopeapp', timeout=300)
def ev_ddr5_settings_file_runs_the_ddr5_test(args):
    """On two simulated scopes playing an I3C bus, a JEDEC I3C (DDR5) EV settings file opened from
    the EV tab enters EV mode; an analysing run of one acquisition is the DDR5 test's: its overview
    shows the DDR5 defaults (t_SCO from 500 ps to 12 ns, which the bus's 16 ns fails, V_Low at most
    300 mV, V_High at least 700 mV), not the I2C test's rows. The EV panel's Settings says that the
    wizard cannot show DDR5 settings and, answered No, keeps them (it says so again). Exit then asks
    "Exit Electrical Validation" with the unsaved-changes question, and Exit leaves EV mode only."""
    app, _ = launch(args, env=SIM_EV_I3C)
    with tempfile.TemporaryDirectory(prefix='scope-ddr5-') as folder:
        mipi = os.path.join(folder, 'mipi.MEV')
        ddr5 = os.path.join(folder, 'ddr5.MEV')
        export_mipi_i3c_settings(app, mipi)
        with_bus_type(mipi, ddr5, JEDEC_DDR5)

        app.set(app.wait_for(name='tabWidget'), 'Electrical Validation')
        app.click(app.wait_enabled(app.wait_for(name='bnOpenMEVFile')))
        app.choose_file(ddr5)
        app.no_modal()
        # EV mode in free run: stopped, then an analysing run of one acquisition to its own stop.
        app.click(app.wait_enabled(app.wait_for(name='bnStopEV')))
        app.no_modal()
        app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
        app.set(app.wait_for(name='ckEVAcqStop'), True)
        app.set(app.wait_for(name='spEVAcqStop'), 1)
        info = app.wait_for(name='lbEVInfo')
        app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
        app.wait_until(lambda: counts(app.get(info).get('text', ''))[0] >= 1, 'a counted acquisition', timeout=240)
        app.wait_enabled(app.wait_for(name='bnFreeRunEV'), timeout=120)
        app.shot('ev-ddr5-analysed')
        check(counts(app.get(info).get('text', '')) == (1, 1), 'the run counts %r' % app.get(info).get('text', ''))
        rows = app.wait_until(lambda: overview_rows(app) or None, 'the overview', timeout=60)
        print('overview rows: %s' % sorted(rows))
        sco = rows.get('t<sub>SCO</sub>')
        check(sco is not None and sco[2:4] == ['500.000 ps', '12.000 ns'] and sco[9] == 'Fail',
              't_SCO reads %r' % (sco,))
        low, high = rows.get('V<sub>Low</sub>'), rows.get('V<sub>High</sub>')
        check(low is not None and low[3] == '300.000 mV', 'V_Low reads %r' % (low,))
        check(high is not None and high[2] == '700.000 mV', 'V_High reads %r' % (high,))

    # The EV panel's Settings: the wizard has no DDR5 bus, so the button says so and keeps the
    # window's settings; asked again, it says so again (they are still DDR5's, not I2C's).
    for k in range(2):
        app.click(app.wait_enabled(app.wait_for(name='btnEV_2')))
        box = app.wait_modal(cls='JxMessageBox')
        said = ' '.join(str(w.get('text') or '') for w in app.find_in(box, **{'class': 'QLabel'}))
        if not k:
            app.shot('ev-ddr5-settings', box)
        check('JEDEC I3C (DDR5)' in said and 'cannot show' in said, 'the Settings button says %r' % said)
        check(not app.find(name='EVList', visible=True), 'the wizard opened over the DDR5 settings')
        app.press(box, 'No')
        app.no_modal()

    # Leaving EV mode after a counted run: the exit question with its unsaved-changes text.
    app.click(app.wait_enabled(app.wait_for(name='bnExitEV')))
    box = app.wait_modal(title='Exit Electrical Validation')
    app.shot('ev-ddr5-exit', box)
    check(box.get('message') == 'Are you sure you want to exit the program? All unsaved changes will be lost.',
          'the exit box asks %r' % box.get('message'))
    app.press(box, 'Exit')
    app.no_modal()
    # Only EV mode was left: the ribbon's EV button is offered again.
    app.wait_enabled(app.wait_for(name='btnEV'))
    app.shot('ev-ddr5-left')
    app.quit()
