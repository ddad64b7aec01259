/*
 * Lists the texts expected on the form as plain data, with no code of its own. A row names an
 * object, says which of its texts is meant and gives the English source string. Two tables share
 * this row type: one for texts that are set again on a language change, the other for texts that
 * must stay as they are when the language changes. A text that moves from one group to the other
 * in the form has to move here as well. The tables are inline, so several test sources can include
 * the header and share one definition.
 */
#pragma once

// The texts the retranslation step sets, in its order, as the design's tables give them.

namespace formtext {

// Tells which text of an object a row describes, since one widget can carry several. Text and
// ToolTip belong to the widget itself. TabText and TabToolTip belong to a page's tab, and are kept
// by the tab widget and not by the page. Title is used for group boxes, Item0 and Item1 for the
// first two entries of a combo box, as in cbPass with Pass and Fail. Suffix is what a spin box
// shows after its number: with " / 0", a value of 3 reads "3 / 0". The enum is unscoped, so rows
// can write the bare names.
enum Property { Text, ToolTip, TabText, TabToolTip, Title, Item0, Item1, Suffix };

// A plain aggregate, filled by position from the braced rows below. object and source have the
// same type, so swapping these two fields would still compile and would quietly turn widget names
// into texts. The pointers refer to string literals, which live as long as the program, so rows
// own nothing and can be copied freely.
struct TextRow {
    // The object name as set on the widget, matched by exact spelling. The row for tabFile with
    // TabText means the label on that page's tab, while the row for tabWidget with ToolTip means
    // the tab widget's own tooltip.
    const char *object; // for tab texts: the page
    // Needed along with the object to tell rows apart: bnHelp has the tooltip "About" but the text
    // "Help", and btnSaveHtml and btnSaveHtml_Detail share a tooltip while their texts differ.
    Property property;
    // Qt finds a translation by the exact source string, so spaces and line breaks count. "CH4
    // Threshold " keeps its trailing space and "Font\nSettings" its line break; tidying either one
    // here would make it a different key from the one the form uses.
    const char *source; // "" : set empty, not looked up
};

// Rows follow the order of the retranslation step, not the layout on screen, so a new row belongs
// where the form sets that text. On the tab pages the row for the tab itself comes after the
// widgets of that page. Ampersands depend on the property: a tab label treats a single one as a
// shortcut marker, so tabMeas has "Measurement && Analysis" as TabText to show one ampersand,
// while its TabToolTip is written with just one. The array length is taken from the rows, so
// adding one needs no other change in this header.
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

    // Control panel: header and time base
    {"lbHorz", Text, "Horizontal"}, {"lbHorzInfo", Text, ""},
    {"label", Text, "Sample Rate"}, {"lbRecLen", Text, "Rec. Length"},
    {"label_4", Text, "Horz. Position"}, {"label_2", Text, "Time Div"},

    // trigger group and its threshold page
    {"gbTrigger", Title, "Trigger"}, {"lbPtcSrcDsA", Text, "Threshold"}, {"lbPtcSrcDsB", Text, "Threshold B"},

    // standard trigger page
    {"lbStdTrigSrcB", Text, "Source B"}, {"lbStdTrigSrcA", Text, "Source"},
    {"lbTrigWidthType", Text, "Type"}, {"bnStdTrigSlope", Text, "Rising"},
    {"bnStdTrigVideoType", Text, "Scan Line"}, {"lbStdTrigVideoType", Text, "Trigger On"},
    {"lbStdTrigThresB", Text, ""}, {"lbStdTrigScanLine", Text, "Scan Line"},
    {"lbTrigWidthType2", Text, "Type"}, {"bnTrigWidthType", Text, ""},
    {"lbTrigWidthValue", Text, "Width Time"}, {"bnTrigWidthValue", Text, ""},
    {"bnTrigWidthType2", Text, ""}, {"lbStdTrigThresA", Text, ""},
    {"lbStdTrigSlope", Text, "Slope"}, {"bnTrigCount", Text, ""},
    {"lbTrigCount", Text, "Event Count"}, {"bnStdTrigSrcB", Text, "CH2"},
    {"bnStdTrigSrcA", Text, "CH1"}, {"bnStdTrigThresA", Text, "1.6V"}, {"bnStdTrigThresB", Text, "1.6V"},

    // pattern page and its sub-pages
    {"label_8", Text, "CH4 Threshold "}, {"label_9", Text, "When Pattern"},
    {"bnTrigPatternThres1", Text, "1.6 V"}, {"label_6", Text, "CH2 Threshold "},
    {"label_5", Text, "CH1 Threshold "}, {"bnTrigPatternThres2", Text, "1.6 V"},
    {"bnTrigPattern", Text, "Entered"}, {"label_7", Text, "CH3 Threshold "},
    {"bnTrigPatternThres4", Text, "1.6 V"}, {"bnTrigPatternThres3", Text, "1.6 V"},
    {"bnTrigPattern1", Text, ""}, {"bnTrigPattern2", Text, ""}, {"bnTrigPattern3", Text, ""}, {"bnTrigPattern4", Text, ""},
    {"label_11", Text, ""}, {"label_12", Text, ""},
    {"label_13", Text, "> Time"}, {"bnPatternP1", Text, "0 ns"},
    {"label_14", Text, "Trigger Point"}, {"bnTrigPatternP2Posi", Text, "Pattern exits"},
    {"label_15", Text, "< Time"}, {"bnPatternP2", Text, "0 ns"},
    {"bnPatternR1", Text, "0 ns"}, {"bnPatternR2", Text, "0 ns"},
    {"label_17", Text, "> Time"}, {"label_18", Text, "< Time"},

    // the trigger group's own rows
    {"label_25", Text, "Mode"}, {"bnTrigWaitMode", Text, "Auto"}, {"bnTrigAdv", Text, "more..."},
    {"bnTrigType", Text, "Edge"}, {"bnTrigSetDlg", ToolTip, "Trigger Settings"}, {"bnTrigSetDlg", Text, "..."},

    // lower part of the standard page
    {"lbDebugInfo", Text, "TextLabel"},
    {"gbMeasure", Title, "Measure"},
    {"bnDigital", ToolTip, "Digital Channels"}, {"bnDigital", Text, "Digital"},
    {"bnMath", ToolTip, "Math"}, {"bnMath", Text, "Math"},
    {"bnFFT", ToolTip, "FFT"}, {"bnFFT", Text, "FFT"},
    {"bnDecode", ToolTip, "Decode"}, {"bnDecode", Text, "Decode"},
    {"groupBox_2", Title, "Display"},

    // electrical-validation page
    {"gbEVStopCond", Title, "Stop conditions"}, {"ckEVAcqStop", Text, "Stop when acquired"},
    {"lbEVAcqStop", Text, "time(s)"}, {"ckEVFailStop", Text, "Stop when Result Fail >"},
    {"lbEVErrStop", Text, "time(s)"}, {"lbEVInfoTitle", Text, "Information:"}, {"lbEVInfo", Text, "---"},
    {"bnEVBrowseFirst", ToolTip, "First Waveform"}, {"bnEVBrowseFirst", Text, "<<"},
    {"bnEVBrowsePrev", ToolTip, "Previous Waveform"}, {"bnEVBrowsePrev", Text, "<"},
    {"spEVBrowse", Suffix, " / 0"},
    {"bnEVBrowseNext", ToolTip, "Next Waveform"}, {"bnEVBrowseNext", Text, ">"},
    {"bnEVBrowseLast", ToolTip, "Last Waveform"}, {"bnEVBrowseLast", Text, ">>"},
    {"bnEVClear", ToolTip, "Clear EV Result"}, {"bnEVClear", Text, "Clear Validation Result"},
    {"btnSaveHtml", ToolTip, "Save EV HTML Report"}, {"btnSaveHtml", Text, "Save HTML"},
    {"btnSaveHtml_Detail", ToolTip, "Save EV HTML Report"}, {"btnSaveHtml_Detail", Text, "Save Detail"},
    {"btnSaveEVPrj", ToolTip, "Save EV Project"}, {"btnSaveEVPrj", Text, "Save EV Project"},
    {"gbRGB", Title, "RGB"},
    {"cbPass", Item0, "Pass"}, {"cbPass", Item1, "Fail"},
    {"cbEven", Item0, "Even"}, {"cbEven", Item1, "Odd"},
    {"label_3", Text, "R"}, {"label_10", Text, "G"}, {"label_21", Text, "B"},
    {"btnApplyColor", Text, "Apply"},
    {"btnEV_2", ToolTip, "EV Settings"}, {"btnEV_2", Text, "Settings"},
    {"btnEVMarkList", ToolTip, "EV Exclude List - open the side panel listing right-clicked points to exclude on next Re-Analysis"},
    {"btnEVMarkList", Text, "Exclude List"},
    {"bnImportPS", Text, "Import Settings"},
    {"bnExitEV", ToolTip, "Exit"}, {"bnExitEV", Text, "Exit"},
};

// Texts the form sets once and never translates.
inline const TextRow kOnceTexts[] = {
    {"bnAutoset", Text, "Auto"}, {"bnDefault", Text, "Default"}, {"bnClear", Text, "Clear"},
    {"bnForceTrig", Text, "Force"}, {"bnSampleRate", Text, "500MSa/s"}, {"bnTimeDiv", Text, "10ms"},
    {"bnTimeOfs", Text, "+0 s"}, {"bnRecordLength", Text, "10M points"},
    {"bnPtcTrigSrcDsThresA", Text, "1.6V"}, {"bnPtcTrigSrcDsThresB", Text, "1.6V"},
    {"bnPtcTrigSrcDsAutoThres", Text, "Auto\nThreshold"}, {"bnRunStop", Text, ""}, {"bnSingle", Text, ""},
    {"bnStopEV", Text, ""}, {"bnFreeRunEV", Text, ""}, {"bnRunStopEV", Text, ""}, {"bnSingleEV", Text, ""},
    {"bnScrnType1x1", Text, ""}, {"bnScrnType2x1", Text, ""}, {"bnScrnType3x1", Text, ""}, {"bnScrnType4x1", Text, ""}, {"bnScrnType1x2", Text, ""}, {"bnScrnType2x2", Text, ""}, {"bnScrnType1x3", Text, ""}, {"bnScrnType1x4", Text, ""},
    {"bnCh1", Text, ""}, {"bnCh2", Text, ""}, {"bnCh3", Text, ""}, {"bnCh4", Text, ""}, {"bnCh5", Text, ""}, {"bnCh6", Text, ""}, {"bnCh7", Text, ""}, {"bnCh8", Text, ""}, {"bnCh9", Text, ""}, {"bnCh10", Text, ""}, {"bnCh11", Text, ""}, {"bnCh12", Text, ""}, {"bnCh13", Text, ""}, {"bnCh14", Text, ""}, {"bnCh15", Text, ""}, {"bnCh16", Text, ""},
};

} // namespace formtext
