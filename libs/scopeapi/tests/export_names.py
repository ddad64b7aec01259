"""The export scan of the chief header lists exactly the device, standard-mode, EV and
power-sequence functions, the functions without an implementation and the ordinal lookup, and
the built library defines exactly those C names; its only C++ names are the capture-log class's."""
import re
import subprocess
import sys

EXPECTED = """
ScanDeviceList InitDevice QueryDeviceSN SetWorkingDirectory SetOPMode ShutdownDevice GetErrorCode
STD_StartAcquisition STD_ForceStop STD_GetAcquisitionStatus STD_GetWaveformCount STD_GetWaveform_Dbl
STD_GetWaveform_Int STD_GetWaveform_Raw STD_SaveWaveformPicture STD_SetChOnOff STD_SetChBWL
STD_SetChCoupling STD_SetChProbeAtten STD_SetChVoltDiv STD_SetChVoltOfs STD_SetEdgeTrigger STD_SetHwBit
STD_SetRecordLength STD_SetSampleRate STD_SetTimeDiv STD_SetTrigWaitMode
EV_GetDetailReport EV_GetOverviewReport EV_GetOverviewReportIndex EV_GetOverviewReportRow
PS_GetDetailReport PS_GetOverviewReport PS_GetOverviewReportIndex PS_GetOverviewReportRow
STD_AddBusDecode STD_ClearBusDecode STD_ClearMeasurement STD_GetBusDecodeReport
STD_GetBusDecodeReportIndex STD_GetBusDecodeReportRow STD_GetMeasurementResult
STD_AddMeasurement STD_AddMeasurementEx STD_GetMeasurementCount STD_GetMeasurementType
STD_GetMeasurementValue
EV_SetSettings EV_StartAnalysis EV_StartFreeAcquisition EV_ForceStop EV_Terminate EV_GetAcquisitionStatus
EV_GetResult EV_GetTestCount EV_GetTestFailCount EV_GetWaveformCount EV_GetWaveform_Dbl EV_GetWaveform_Int
EV_GetWaveform_Raw EV_SaveWaveformPicture EV_SaveHtmlReport EV_ClearResult EV_SetAcquisitionIdx
EV_ResetDerivedAggregates EV_TrimToAcqCount
DsoAPI_RunSMBusAnalogSelfTest DsoAPI_RunSPMIAnalogSelfTest
PS_SetSettings PS_StartAnalysis PS_StartFreeAcquisition PS_ForceStop PS_Terminate PS_GetAcquisitionStatus
PS_GetResult PS_GetTestCount PS_GetTestFailCount PS_GetWaveformCount PS_GetWaveform_Dbl PS_GetWaveform_Int
PS_GetWaveform_Raw PS_SaveWaveformPicture PS_SaveHtmlReport PS_ClearResult
DsoAPIOrdinal
""".split()


def main():
    names_header, library, nm = sys.argv[1:4]
    scanned = re.findall(r"X\((\w+)\)", open(names_header).read())
    ok = True
    if sorted(scanned) != sorted(EXPECTED) or len(scanned) != len(set(scanned)):
        print("scan lists", sorted(set(scanned) ^ set(EXPECTED)), "beyond or short of the expected")
        ok = False
    out = subprocess.run([nm, "-D", "--defined-only", library], capture_output=True, text=True, check=True).stdout
    names = {line.split()[-1].split("@")[0] for line in out.splitlines() if line.strip()}
    defined = {n for n in names if not n.startswith("_Z")}
    if defined != set(EXPECTED):
        print("library defines", sorted(defined ^ set(EXPECTED)), "beyond or short of the expected")
        ok = False
    out = subprocess.run([nm, "-D", "--defined-only", "-C", library], capture_output=True, text=True, check=True).stdout
    cxx = {line.split(None, 2)[-1] for line in out.splitlines() if "::" in line or "(" in line}
    foreign = sorted(n for n in cxx if not n.startswith("EVCaptureLog::"))
    if foreign or not any(n.startswith("EVCaptureLog::ReadNextRecord") for n in cxx):
        print("C++ names other than the capture log's, or the capture log missing:", foreign)
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
