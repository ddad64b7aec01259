/* scopeapi: the automation library of the oscilloscopes. An outside program finds and opens the
 * instruments, chooses the operation mode, sets up a standard acquisition, runs it on the
 * library's acquisition thread and reads the waveforms or a picture of the screen. Every call
 * works on the library's single core, which ScanDeviceList or SetWorkingDirectory creates;
 * GetErrorCode reports the last call's error (1 while no core exists).
 *
 * Plain C (C11 or C++): bool is one byte, integers have fixed widths. Units: volts per division
 * in microvolts, time per division in picoseconds, sample rates in samples per second, record
 * lengths in samples.
 *
 * Error codes: 0 none, 1 no core, 2 device index out of range, 3 opening the instruments failed,
 * 4 buffer too small, 5 value not accepted, 6 settings not accepted, 7 arming failed,
 * 8 unsupported sample width, 9 unknown EV standard, 10 channel index out of range,
 * 11 resolution not available on this model, 12 waveform data busy (a run holds it),
 * 13 unsupported picture file type, 14 picture file not written, 1000 EV or PS call outside its
 * mode, 1001 results not ready, 2000 standard-mode call in another mode, 2001 standard-mode
 * results not ready.
 *
 * Acquisition status: 0 idle, 1 run started, 2-4 instrument waiting (its states 3, 1, 2),
 * 5 captured, 6 analysing, 7 done, 8 stopped on request, 9 failed. 0 and 7-9 are at rest.
 *
 * These functions are bound by name. The functions that carry C++ and Qt types are reached by
 * ordinal number through a header of their own. */
#ifndef SCOPEAPI_H
#define SCOPEAPI_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#define SCOPEAPI_API __attribute__((visibility("default")))

#ifndef __cplusplus
#include <stddef.h>

/* The settings record of an electrical-validation run, as a C program fills it (C++ programs
 * take the same record from the program's own settings header). Every padding byte is a named
 * field, so a zeroed record followed by the fields a test needs is a complete record. */
typedef struct EV_SETTINGS_GENERAL
{
    uint8_t fDefaultClockCount;   /* 1: the clock count is the bus's default */
    uint8_t pad1[3];
    uint32_t iDefaultClockCount;
    uint32_t iClockCount;         /* bus clocks one acquisition must hold */
    uint8_t pad12[4];
    uint64_t i64ClockPeriod;      /* ps */
    uint64_t i64ReservedA;
    uint64_t i64SampleRate;       /* samples per second */
    uint32_t iMinDivisions;
    uint32_t iMaxDivisions;
    uint64_t i64ReservedB;
    double dbVerticalPosition;    /* divisions */
    int32_t iTriggerPosition;     /* percent of the record time */
    uint8_t pad68[4];
} EV_SETTINGS_GENERAL;

typedef struct EV_SETTINGS_LINE
{
    int16_t sSource;              /* oscilloscope channel of the line, -1 none */
    uint8_t ucProbeKind;          /* 0 x10 probe, 1 direct input */
    uint8_t ucProbeAtten;
    uint8_t ucReserved;
    uint8_t pad5[3];
    int64_t i64Threshold;         /* µV */
    uint8_t ucHysteresis;
    uint8_t pad17[7];
} EV_SETTINGS_LINE;

typedef struct EV_SETTINGS
{
    uint8_t fDefault;
    uint8_t pad1[3];
    uint32_t iBusType;            /* 0 I2C, 1 I3C, 2 SPI, 3 UART, 4 I2S, 5 RFFE, 6 PDM, 7 SPMI, 8 SMBus */
    uint32_t iLineCount;
    uint8_t pad12[4];
    EV_SETTINGS_GENERAL general;
    EV_SETTINGS_LINE lines[128];
    uint8_t limitBlock[4096];     /* I2C: tag "I2CV", limits and their masks */
    uint8_t busBlockA[1024];      /* the bus's protocol settings */
    uint8_t busBlockB[2048];      /* the bus's trigger settings */
} EV_SETTINGS;

_Static_assert(sizeof(EV_SETTINGS_GENERAL) == 72, "EV_SETTINGS_GENERAL is 72 bytes");
_Static_assert(sizeof(EV_SETTINGS_LINE) == 24, "EV_SETTINGS_LINE is 24 bytes");
_Static_assert(offsetof(EV_SETTINGS, general) == 16, "general at 16");
_Static_assert(offsetof(EV_SETTINGS, lines) == 88, "lines at 88");
_Static_assert(offsetof(EV_SETTINGS, limitBlock) == 3160, "limit block at 3160");
_Static_assert(offsetof(EV_SETTINGS, busBlockA) == 7256, "protocol block at 7256");
_Static_assert(offsetof(EV_SETTINGS, busBlockB) == 8280, "trigger block at 8280");
_Static_assert(sizeof(EV_SETTINGS) == 10328, "EV_SETTINGS is 10,328 bytes");
_Static_assert(offsetof(EV_SETTINGS_GENERAL, i64ClockPeriod) == 16 && offsetof(EV_SETTINGS_GENERAL, iTriggerPosition) == 64,
               "general fields");
_Static_assert(offsetof(EV_SETTINGS_LINE, i64Threshold) == 8 && offsetof(EV_SETTINGS_LINE, ucHysteresis) == 16,
               "line fields");
#endif

#ifdef __cplusplus
struct EV_SETTINGS; /* the program's own settings record, of the same layout */
extern "C" {
#endif

/* ---- Devices and modes. */
/* Scans for instruments (creating the core when none exists); the number found. */
SCOPEAPI_API int32_t ScanDeviceList(void);
/* Opens the instruments named by their serial numbers, separated by ","; blanks are ignored. */
SCOPEAPI_API bool InitDevice(const char *serialNumbers);
/* The serial number of found instrument `index`, without a terminating NUL. */
SCOPEAPI_API bool QueryDeviceSN(int32_t index, char *buffer, int32_t size);
/* Creates the core with this work folder, or sets the core's work folder. */
SCOPEAPI_API bool SetWorkingDirectory(const char *path);
/* 0 standard, 1 electrical validation, 2 power sequence; a run in progress is stopped first. */
SCOPEAPI_API bool SetOPMode(int32_t mode);
/* Ends the acquisition thread and closes the instruments; the core stays. */
SCOPEAPI_API void ShutdownDevice(void);
SCOPEAPI_API int32_t GetErrorCode(void);

/* ---- Standard mode (mode 0). */
SCOPEAPI_API bool STD_StartAcquisition(void);
SCOPEAPI_API bool STD_ForceStop(void);
SCOPEAPI_API int32_t STD_GetAcquisitionStatus(void);
/* The getters need status 7; they answer the channel's full sample count even when the buffer
 * (given in bytes) takes fewer samples. */
SCOPEAPI_API int32_t STD_GetWaveformCount(int32_t channel);
SCOPEAPI_API int32_t STD_GetWaveform_Dbl(int32_t channel, double *buffer, int32_t bufferBytes);
SCOPEAPI_API int32_t STD_GetWaveform_Int(int32_t channel, int32_t *buffer, int32_t bufferBytes);   /* µV */
/* Raw codes (8- or 16-bit by the channel) and the scale: volts = gain x (code - zero) + offset. */
SCOPEAPI_API int32_t STD_GetWaveform_Raw(int32_t channel, char *buffer, int32_t bufferBytes, double *zeroCode,
                                         double *offset, double *gain);
/* The screen as ".bmp", ".png", ".jpg" or ".jpeg" (suffix case as written). */
SCOPEAPI_API bool STD_SaveWaveformPicture(const char *path, int32_t width, int32_t height);
SCOPEAPI_API bool STD_SetChOnOff(int32_t channel, int32_t on);
SCOPEAPI_API bool STD_SetChBWL(int32_t channel, int32_t limit);         /* 0 full, 1 and 2 limits */
SCOPEAPI_API bool STD_SetChCoupling(int32_t channel, int32_t coupling); /* 0 or 1 */
SCOPEAPI_API bool STD_SetChProbeAtten(int32_t channel, double factor);
SCOPEAPI_API bool STD_SetChVoltDiv(int32_t channel, uint64_t voltDiv);
SCOPEAPI_API bool STD_SetChVoltOfs(int32_t channel, double offset);     /* divisions */
/* Edge 0 rising, 1 falling, 2 either; the channel is one of the first instrument's. */
SCOPEAPI_API bool STD_SetEdgeTrigger(int32_t channel, uint32_t edge, uint64_t level);
SCOPEAPI_API bool STD_SetHwBit(uint32_t bits);                          /* 8, 12, 14, 15, 16 */
SCOPEAPI_API bool STD_SetRecordLength(int32_t samples);
SCOPEAPI_API bool STD_SetSampleRate(uint64_t rate);
SCOPEAPI_API bool STD_SetTimeDiv(uint64_t timeDiv);
SCOPEAPI_API bool STD_SetTrigWaitMode(int32_t mode);                    /* 0-3 */

/* ---- Electrical validation (mode 1). EV_SetSettings chooses the test by its standard name
 * ("I2C", "MIPI I3C", ...; a different name replaces the test, after a running pass has come to
 * rest) and applies its set-up; error 9 for an unknown name, 6 for refused settings. The other
 * EV_ functions answer error 1000 outside mode 1 or without a test; the results need status 7
 * (error 1001 before). */
SCOPEAPI_API bool EV_SetSettings(const char *standardName, const EV_SETTINGS *settings);
SCOPEAPI_API bool EV_StartAnalysis(void);
SCOPEAPI_API bool EV_StartFreeAcquisition(void);
SCOPEAPI_API bool EV_ForceStop(void);
/* True also in another mode (error 1000 then, and the thread stays). */
SCOPEAPI_API bool EV_Terminate(int32_t wait);
SCOPEAPI_API int32_t EV_GetAcquisitionStatus(void);
/* Always 0: the outcome is the error code (0 ready, 1001 not ready, 1000 wrong mode). */
SCOPEAPI_API int32_t EV_GetResult(void);
SCOPEAPI_API int32_t EV_GetTestCount(void);
SCOPEAPI_API int32_t EV_GetTestFailCount(void);
SCOPEAPI_API int32_t EV_GetWaveformCount(int32_t channel);
SCOPEAPI_API int32_t EV_GetWaveform_Dbl(int32_t channel, double *buffer, int32_t bufferBytes);
SCOPEAPI_API int32_t EV_GetWaveform_Int(int32_t channel, int32_t *buffer, int32_t bufferBytes);
SCOPEAPI_API int32_t EV_GetWaveform_Raw(int32_t channel, char *buffer, int32_t bufferBytes, double *zeroCode,
                                        double *offset, double *gain);
SCOPEAPI_API bool EV_SaveWaveformPicture(const char *path, int32_t width, int32_t height);
SCOPEAPI_API bool EV_SaveHtmlReport(const char *path);
SCOPEAPI_API bool EV_ClearResult(void);
SCOPEAPI_API void EV_SetAcquisitionIdx(uint32_t index);
SCOPEAPI_API void EV_ResetDerivedAggregates(void);
SCOPEAPI_API void EV_TrimToAcqCount(uint32_t count);
/* The analog self test of the SMBus EV path on a simulated exchange; it needs neither an
 * instrument nor the core. `folder` is a work folder (local 8-bit encoding, native separators
 * accepted) whose Temp/EV is used; `out` receives the result lines, zero-terminated, cut to `size`
 * bytes. True when every check passed; false without touching `out` for a null folder or buffer
 * or a size below 2. */
SCOPEAPI_API bool DsoAPI_RunSMBusAnalogSelfTest(const char *folder, char *out, int32_t size);

/* The MIPI SPMI analog self test: simulated SCLK and SDATA traces through the whole SPMI EV path
 * and its HTML reports below folder/Temp/EV, without core or instrument. out receives a
 * zero-terminated status text of at most size bytes, one "name=value" field for every step.
 * True only when the run was evaluated, its reports verified and its detail shows the expected
 * command; false with out untouched for a null argument or a size below 2. */
SCOPEAPI_API bool DsoAPI_RunSPMIAnalogSelfTest(const char *folder, char *out, int32_t size);

/* ---- Power sequence (mode 2). PS_SetSettings takes the program's list of power-sequence
 * settings (a C++ list: C programs cannot build one) and creates the test when none exists. */
SCOPEAPI_API bool PS_SetSettings(const void *settingsList);
SCOPEAPI_API bool PS_StartAnalysis(void);
SCOPEAPI_API bool PS_StartFreeAcquisition(void);
SCOPEAPI_API bool PS_ForceStop(void);
SCOPEAPI_API bool PS_Terminate(int32_t wait);
SCOPEAPI_API int32_t PS_GetAcquisitionStatus(void);
SCOPEAPI_API int32_t PS_GetResult(void);
SCOPEAPI_API int32_t PS_GetTestCount(void);
SCOPEAPI_API int32_t PS_GetTestFailCount(void);
SCOPEAPI_API int32_t PS_GetWaveformCount(int32_t channel);
SCOPEAPI_API int32_t PS_GetWaveform_Dbl(int32_t channel, double *buffer, int32_t bufferBytes);
SCOPEAPI_API int32_t PS_GetWaveform_Int(int32_t channel, int32_t *buffer, int32_t bufferBytes);
SCOPEAPI_API int32_t PS_GetWaveform_Raw(int32_t channel, char *buffer, int32_t bufferBytes, double *zeroCode,
                                        double *offset, double *gain);
SCOPEAPI_API bool PS_SaveWaveformPicture(const char *path, int32_t width, int32_t height);
SCOPEAPI_API bool PS_SaveHtmlReport(const char *path);
SCOPEAPI_API bool PS_ClearResult(void);

/* ---- Functions without an implementation: they take no notice of their arguments, touch
 * neither the core nor the error code, and answer their constant. */
SCOPEAPI_API bool EV_GetDetailReport(void);
SCOPEAPI_API bool EV_GetOverviewReport(void);
SCOPEAPI_API bool EV_GetOverviewReportIndex(void);
SCOPEAPI_API bool EV_GetOverviewReportRow(void);
SCOPEAPI_API bool PS_GetDetailReport(void);
SCOPEAPI_API bool PS_GetOverviewReport(void);
SCOPEAPI_API bool PS_GetOverviewReportIndex(void);
SCOPEAPI_API bool PS_GetOverviewReportRow(void);
SCOPEAPI_API bool STD_AddBusDecode(void);
SCOPEAPI_API bool STD_ClearBusDecode(void);
SCOPEAPI_API bool STD_ClearMeasurement(void);
SCOPEAPI_API bool STD_GetBusDecodeReport(void);
SCOPEAPI_API bool STD_GetBusDecodeReportIndex(void);
SCOPEAPI_API bool STD_GetBusDecodeReportRow(void);
SCOPEAPI_API bool STD_GetMeasurementResult(void);
SCOPEAPI_API int32_t STD_AddMeasurement(void);
SCOPEAPI_API int32_t STD_AddMeasurementEx(void);
SCOPEAPI_API int32_t STD_GetMeasurementCount(void);
SCOPEAPI_API int32_t STD_GetMeasurementType(void);
SCOPEAPI_API double STD_GetMeasurementValue(void);

#ifdef __cplusplus
}
/* The functions bound by ordinal number, which take the library's own C++ records. */
#include "libs/scopeapi/ScopeApiOrdinals.h"
#endif

#endif
