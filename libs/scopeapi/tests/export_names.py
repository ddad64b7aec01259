"""The export scan of the chief header lists exactly the device and standard-mode functions and
the functions without an implementation, and the built library defines exactly those."""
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
""".split()


def main():
    names_header, library, nm = sys.argv[1:4]
    scanned = re.findall(r"X\((\w+)\)", open(names_header).read())
    ok = True
    if sorted(scanned) != sorted(EXPECTED) or len(scanned) != len(set(scanned)):
        print("scan lists", sorted(set(scanned) ^ set(EXPECTED)), "beyond or short of the expected")
        ok = False
    out = subprocess.run([nm, "-D", "--defined-only", library], capture_output=True, text=True, check=True).stdout
    defined = {line.split()[-1].split("@")[0] for line in out.splitlines() if line.strip()}
    if defined != set(EXPECTED):
        print("library defines", sorted(defined ^ set(EXPECTED)), "beyond or short of the expected")
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
