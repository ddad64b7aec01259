"""Journey: the analyser program started in each Chinese form opens the PCM, TDM and I2S settings
dialogs from the label menu's Add Protocol Decode; each shows every text in that form (its own
texts and those the audio dialogs share: channel names, latch edge and start pulse, the sound
options), and started in English again each is English."""
import bus_traffic
from j_mixscope_bus_decode import capture_project
from j_mixscope_plugin_dialogs_chinese import FORMS, check_dialogs
from journeys import journey

# Menu entry, its dialog's title in English, Traditional and Simplified Chinese, and the English
# names it keeps on purpose (none).
AUDIO_DIALOGS = [
    ('PCM', ('PCM Settings', 'PCM 參數設定', 'PCM 参数设置'), set()),
    ('TDM', ('TDM Settings', 'TDM 參數設定', 'TDM 参数设置'), set()),
    ('I2S', ('I2S Settings', 'I2S 參數設定', 'I2S 参数设置'), set()),
]


@journey('mixscope', timeout=600)
def audio_dialogs_in_chinese(args):
    """PCM, TDM and I2S settings dialogs in Traditional and Simplified Chinese, then English."""
    project = capture_project(args, 'idle.MSW', [1] * bus_traffic.SAMPLES)
    for code, form in FORMS:
        check_dialogs(args, project, code, form, AUDIO_DIALOGS)
    check_dialogs(args, project, None, 0, AUDIO_DIALOGS)
