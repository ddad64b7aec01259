"""Journeys of the oscilloscope program's settings: the Options dialog reached from the running
program, a choice stored and found again after a restart, and the about box and the compensation
instructions reached from their buttons' menus."""
import os
import re

from journeys import check, journey, launch, plain

CAPTURED_TIME = 'Show Waveform Captured Time'


def settings_file(app):
    return os.path.join(app.home, 'Documents', 'Mirel', 'ZUV', 'EnvSettings.kzr')


def stored_text(path, key):
    """The value of a "[key]" + line end + value + ";" section, up to the first ";", blanks and
    line ends around it left out; None when the key is absent."""
    if not os.path.exists(path):
        return None
    with open(path, 'rb') as f:
        data = f.read()
    at = data.find(b'[' + key.encode('latin-1') + b']')
    if at < 0:
        return None
    start = at + len(key.encode('latin-1')) + 2
    end = data.find(b';', start)
    return data[start:end if end >= 0 else len(data)].decode('latin-1').strip()


def open_options(app):
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'File / Settings')
    app.click(app.wait_enabled(app.wait_for(name='bnEnvSetting')))
    return app.wait_for(name='EnvSettingDlg')


def captured_time_box(app, dialog):
    boxes = app.find_in(dialog, name='envEditor5')
    check(boxes, 'the Options dialog has no "%s" line' % CAPTURED_TIME)
    return boxes[0]


@journey('scopeapp', timeout=300)
def options_choice_survives_restart(args):
    """Options from the File tab: "Show Waveform Captured Time" switched off and OK; the settings
    file holds 0, and after a restart the Options dialog shows the line switched off."""
    app, _ = launch(args, env={})
    dialog = open_options(app)
    box = captured_time_box(app, dialog)
    check(box.get('checked') is True, 'the captured time is not shown by default: %r' % box)
    check(app.shot('options-before', dialog), 'no picture of the Options dialog')
    app.click(box)
    check(app.get(box).get('checked') is False, 'the click did not switch the line off')
    app.press(dialog, 'OK')
    app.wait_until(lambda: not app.find(name='EnvSettingDlg', visible=True), 'the Options dialog to close')
    path = settings_file(app)
    check(stored_text(path, CAPTURED_TIME) == '0', 'not stored: %r' % stored_text(path, CAPTURED_TIME))
    app.quit()

    again, _ = launch(args, env={}, keep_home=True)
    check(stored_text(path, CAPTURED_TIME) == '0', 'the restart changed the stored choice')
    dialog = open_options(again)
    box = captured_time_box(again, dialog)
    check(box.get('checked') is False, 'after the restart the line shows %r' % box)
    again.shot('options-after-restart', dialog)
    again.press(dialog, 'Cancel')
    again.quit()


@journey('scopeapp', timeout=300)
def save_as_choices_survive_restart(args):
    """The save-as choices a run keeps in the settings file are read back, and left whole, by the
    next start and its close: two restarts over a file whose choices a reader of the bytes wrote."""
    app, _ = launch(args, env={})
    path = settings_file(app)
    app.wait_until(lambda: os.path.exists(path), 'the settings file of the first start')
    app.quit()
    choices = {'DSO_SAVEAS_FILESEL': '3', 'DSO_SAVEAS_RANGE': '1', 'DSO_SAVEAS_CHSEL': '5',
               'DSO_SAVEAS_TIMEUNIT': '2', 'DSO_SAVEAS_REPORTOPTION': '7'}
    with open(path, 'ab') as f:
        for key, value in choices.items():
            f.write(('[%s]\r\n%s;\r\n' % (key, value)).encode('latin-1'))
    for start in range(2):
        again, _ = launch(args, env={}, keep_home=True)
        again.quit()
        for key, value in choices.items():
            check(stored_text(path, key) == value,
                  'start %d: %s holds %r' % (start + 1, key, stored_text(path, key)))


@journey('scopeapp', timeout=300)
def about_and_compensation_from_menus(args):
    """The Help button's menu opens the about box (once, raised on the second request); the
    Calibration button's first entry shows the compensation instructions, and Cancel closes them."""
    app, _ = launch(args, env={})
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'File / Settings')
    for attempt in range(2):
        app.click(app.wait_enabled(app.wait_for(name='bnHelp')))
        app.pick('About')
        about = app.wait_for(name='JxAbout')
    check(len(app.find(name='JxAbout', visible=True)) == 1, 'two about boxes are open')
    check(app.shot('about', about), 'no picture of the about box')
    app.press(about, 'Close')
    app.wait_until(lambda: not app.find(name='JxAbout', visible=True), 'the about box to close')

    app.set(tabs, 'Utility')
    calibration = app.wait_for(name='bnCalibration')
    if calibration.get('enabled'):
        app.click(calibration)
        app.pick('Signal path compensation (SPC)')
        dialog = app.wait_modal()
        check(plain(dialog.get('class', '')) == 'SPCSetupDlg', 'the menu showed %r' % dialog)
        app.shot('compensation', dialog)
        app.press(dialog, 'Cancel')
        app.no_modal()
    app.quit()
