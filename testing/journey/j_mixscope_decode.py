"""Journeys of the analyser program's decoders: the plug-ins of the plug-in folder offered where
a person adds a decode."""
import glob
import os

from journeys import check, journey, launch, open_la_window, open_label_menu, read_env_file, plain


def plugins_of(args):
    return sorted(os.path.basename(p) for p in glob.glob(os.path.join(args.plugins, 'dec_*.so')))


def check_decode_menu(args, env):
    app, main = launch(args, env=env)
    plugins = plugins_of(args)
    check(len(plugins) >= 26, 'the plug-in folder %s holds %d decoders' % (args.plugins, len(plugins)))
    # The start-up scan leaves one cache section a plug-in before any window is made.
    cache = os.path.join(app.home, 'Documents', 'Mirel', 'ZUV', 'DecodeEnv.kzr')
    sections = app.wait_until(lambda: os.path.exists(cache) and read_env_file(cache), 'the decoder cache')
    check(sorted(k.rsplit('/', 1)[1] for k in sections) == plugins,
          'start-up scan cached %r, the folder holds %r' % (sorted(sections), plugins))
    names = sorted(bytes(v[40:72]).split(b'\0')[0].decode('latin-1') for v in sections.values())

    open_la_window(app)
    menu = open_label_menu(app)
    add = [a for a in app.find_in(menu, **{'class': 'QAction'}) if plain(a['text']) == 'Add Protocol Decode']
    check(add and add[0]['enabled'], '"Add Protocol Decode" is missing or disabled: %r' % add)
    app.shot('label-menu')
    sub = app.pick('Add Protocol Decode')
    app.shot('decode-menu')
    # One entry a plug-in, under initial-letter heads (a blank row keeps a head off a column's foot).
    items = app.get(sub)['items']
    offered = sorted(t for t in items if t and t not in [chr(c) for c in range(65, 91)])
    check(offered == sorted(names), 'the decode menu offers %r, the plug-ins are %r' % (offered, names))
    app.do('dismiss', id=sub['id'])
    app.quit()


@journey('mixscope')
def demo_decode_menu(args):
    """Demo mode: the label menu's Add Protocol Decode offers every plug-in of the folder."""
    check_decode_menu(args, {})


@journey('mixscope')
def sim_decode_menu(args):
    """Two simulated analysers: the same menu offers every plug-in."""
    check_decode_menu(args, {'JX_SIM_ANALYSER': 2})
