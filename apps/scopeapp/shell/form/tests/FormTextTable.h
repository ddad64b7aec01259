#pragma once

// The texts the retranslation step sets, in its order, as the design's tables give them.

namespace formtext {

enum Property { Text, ToolTip, TabText, TabToolTip };

struct TextRow {
    const char *object; // for tab texts: the page
    Property property;
    const char *source; // "" : set empty, not looked up
};

inline const TextRow kTexts[] = {
    {"tabWidget", ToolTip, ""},
    {"bnOpenFile", ToolTip, "Open File"}, {"bnOpenFile", Text, "Open File"},
    {"bnSaveAs", ToolTip, "Save As"}, {"bnSaveAs", Text, "Save As"},
    {"bnAutoSave", ToolTip, "Auto Save"}, {"bnAutoSave", Text, "Auto Save"},
    {"bnOnlineUpdate", Text, "Online Update"},
    {"bnHelp", ToolTip, "About"}, {"bnHelp", Text, "Help"},
    {"bnEnvSetting", ToolTip, "Options"}, {"bnEnvSetting", Text, "Options"},
    {"bnFontSetting", ToolTip, "Font Settings"}, {"bnFontSetting", Text, "Font\nSettings"},
    {"tabFile", TabText, "File / Settings"}, {"tabFile", TabToolTip, "File / Settings"},

    {"lbDrawType", Text, "Draw Type"}, {"bnDrawType", Text, "Line"},
    {"label_46", Text, "Interpolation"}, {"bnInterpolation", Text, "Sin(x)/x"},
    {"bnPersistence", Text, "Off"}, {"lbPersist", Text, ""},
    {"lbRef", Text, "Reference Waveform"},
    {"bnOpenREF", ToolTip, "Open Reference Waveform File"}, {"bnOpenREF", Text, "Open REF"},
    {"label_48", Text, "Zoom View"}, {"bnZoomView", Text, "Off"},
    {"tabDisplay", TabText, "Display"}, {"tabDisplay", TabToolTip, "Display"},

    {"btnMath", ToolTip, "Math"}, {"btnMath", Text, "Math"},
    {"btnDecode", ToolTip, "Decode"}, {"btnDecode", Text, "Decode"},
    {"btnFFT", ToolTip, "FFT"}, {"btnFFT", Text, "FFT"},
    {"btnDVM", ToolTip, "DVM"}, {"btnDVM", Text, "DVM"},
    {"btnMeasurement", ToolTip, "Measurement"}, {"btnMeasurement", Text, "Measurement"},
    {"bnTimingSeq", ToolTip, "Timing Sequence Analysis"}, {"bnTimingSeq", Text, "Timing Sequence\nAnalysis"},
    {"tabMeas", TabText, "Measurement && Analysis"}, {"tabMeas", TabToolTip, "Measurement & Analysis"},

    {"btnEV", ToolTip, "Electrical Validation"}, {"btnEV", Text, "Electrical\nValidation"},
    {"bnOpenMEVFile", ToolTip, "Open EV File"}, {"bnOpenMEVFile", Text, "Open\nEV File"},
    {"btnReplayEVCaptureLog", ToolTip, "Load EVWorkFile.bin capture log and replay each record through EV decode"},
    {"btnReplayEVCaptureLog", Text, "Replay\nCapture"},
    {"tabEV", TabText, "Electrical Validation"}, {"tabEV", TabToolTip, "Electrical Validation"},

    {"lbCursorTrack", Text, "Tracking"}, {"bnCursorTrack", Text, "Independent"},
    {"bnCursor", Text, "None"}, {"bnHCursorInfo", Text, "None"},
    {"label_16", Text, "Type"}, {"label_19", Text, "Horizontal Info."},
    {"bnVCursorInfo", Text, "None"}, {"label_20", Text, "Vertical Info."},
    {"bnCursorGrpIdx", Text, "None"}, {"lbCursorGrpIdx", Text, "Cursor"},
    {"lbCursorTargetCh", Text, "Target Channel"}, {"bnCursorTargetCh", Text, "All"},
    {"tabCursor", TabText, "Cursor"}, {"tabCursor", TabToolTip, "Cursor"},

    {"lbClockSource", Text, "Clock Source"}, {"lbAcquireMode", Text, "Acquisition Mode"},
    {"bnAcquireMode", Text, "Sample"}, {"label_47", Text, "ADC Bits"},
    {"bnADCBit", Text, "8 bits"}, {"lbRoll", Text, "Roll Mode"}, {"bnRollMode", Text, "OFF"},
    {"tabAcquire", TabText, "Acquire"}, {"tabAcquire", TabToolTip, "Acquire"},

    {"bnSelfTest", Text, "Self Test"},
    {"bnCalibration", ToolTip, "Calibration"}, {"bnCalibration", Text, "Calibration"},
    {"lbTrigLaunch", Text, "Trigger Launcher"},
    {"btnVISAMonitor", ToolTip, "JxVISA Manager"}, {"btnVISAMonitor", Text, "JxVISA\nManager"},
    {"lbPassFail", Text, "Pass/Fail"}, {"lbLogger", Text, "Logger"},
    {"tabUtility", TabText, "Utility"}, {"tabUtility", TabToolTip, "Utility"},

    {"bnDemoSignals", ToolTip, "Demo Signals"}, {"bnDemoSignals", Text, "Signals"},
    {"tabDemo", TabText, "Demo"}, {"tabDemo", TabToolTip, "Demo"},
};

} // namespace formtext
