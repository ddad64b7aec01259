/* The scope SDK: plain C exports of libscopehw.so for programs outside this suite. One SDK per
 * process: uDsoSDKInit opens every oscilloscope found (uDsoSDKInitStack a named set, as one
 * stacked instrument); the settings live in the SDK and reach the instruments at the next
 * capture; the read-out converts the raw codes with each channel's calibration. Channel c of
 * device d is global channel 4d + c. Every export clears the last error on entry, reports a
 * failure as false (0, or 64 for uDsoSDKGetStatus) with uDsoSDKGetErrorCode telling why, and
 * never throws. One calling thread is expected.
 *
 * This header is C as well as C++.
 *
 * Error codes: 1 null or unreadable/unwritable pointer, 2 value outside its enumeration, 3 channel
 * outside 0 .. 4N-1, 5 volt/div not a step of the instrument, 6 position or offset out of range,
 * 7 trigger position out of the record, 10 trigger type, 13 record length, 14 no instrument,
 * 15 probe factor 0, 16 sample rate, 22 a required file is missing beside the library
 * (libusbport.so, ZD5TFwPack.bin), 28 not initialised or device index out of range, 30 INI file
 * cannot be opened, 31 already initialised, 36 no waveform to read, 44 ADC resolution, 45 trigger
 * source, 46 opening failed, 47 no resolution entry fits, 48 output not writable, 49 capture logs
 * cannot be written, 50 a capture log cannot be read, 1001 not supported. */
#pragma once

#include <stdint.h>

#define SCOPEHW_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* The caller's capture record for uDsoSDKCapture: little-endian, 200 bytes. */
#pragma pack(push, 1)
typedef struct SdkCaptureSettings
{
    uint8_t reserved0[8];
    int64_t sampleRate;        /* samples per second */
    int64_t triggerLevel;      /* trigger source 0, microvolts */
    int64_t voltDiv[12];       /* microvolts per division, used when voltDivs is null */
    int64_t triggerPosition;   /* picoseconds from the record centre */
    int64_t waitTimeout;
    int32_t recordLength;      /* points */
    uint8_t reserved140[4];
    /* channels 0-5: bit i AC coupling, 8+i on, 16+i bandwidth limit code 2, 22+i code 1 */
    uint32_t channelBits;
    int32_t videoLine;
    int64_t delay;             /* horizontal delay, picoseconds */
    uint8_t reserved160[24];
    const int64_t *voltDivs;   /* per channel, or null */
    const int64_t *offsets;    /* per channel, microvolts; required */
} SdkCaptureSettings;
#pragma pack(pop)

/* Initialisation and shutdown. */
SCOPEHW_API int32_t uDsoSDKInit(void);
SCOPEHW_API int32_t uDsoSDKInitStack(const char *serials);   /* comma-separated serial numbers */
SCOPEHW_API int32_t uDsoSDKShutdown(void);
SCOPEHW_API int32_t uDsoSDKGetDeviceCount(void);
SCOPEHW_API int32_t uDsoSDKGetErrorCode(void);
SCOPEHW_API int32_t uDsoSDKGetErrorCodeEx(void);

/* Capture and status. */
SCOPEHW_API int32_t uDsoSDKCapture(const SdkCaptureSettings *settings);
SCOPEHW_API int32_t uDsoSDKCaptureEx(void);
SCOPEHW_API int32_t uDsoSDKDataReady(void);
/* 0 idle or ready, 5 armed, 3 waiting, 9 triggered, 1 other; 64 for a bad device. */
SCOPEHW_API int32_t uDsoSDKGetStatus(int32_t device);
SCOPEHW_API int32_t uDsoSDKForceTrig(void);
SCOPEHW_API int32_t uDsoSDKStop(void);
SCOPEHW_API int32_t uDsoSDKAutoset(void);

/* Read-out of device d's waveform: buffer holds 4 blocks of the record length, one per channel;
 * channelMask gets bit c for each channel without data (and 0x8000 for the status flag). probe
 * is four probe factors. */
SCOPEHW_API int32_t uDsoSDKReadDbl_mv(int32_t device, uint32_t *channelMask, double *buffer, const double *probe);
SCOPEHW_API int32_t uDsoSDKReadDbl_uv(int32_t device, uint32_t *channelMask, double *buffer, const double *probe);
SCOPEHW_API int32_t uDsoSDKReadDbl_mvuv(int32_t device, uint32_t *channelMask, double *buffer, const double *probe,
                                        int32_t milli);
/* The raw codes with each channel's centre code, offset (volts) and gain (volts per code), and
 * the trigger position in picoseconds (saturated to 32 bits) when triggerPosition is not null. */
SCOPEHW_API int32_t uDsoSDKReadExRaw(int32_t device, uint32_t *channelMask, uint16_t *buffer, double *centres,
                                     double *offsets, double *gains, int32_t *triggerPosition);
/* out[j] = ((raw[j] - centre) * gain + offset + channelOffset) * probe, in mV or µV; the
 * channel offset in volts. */
SCOPEHW_API int32_t uDsoSDKRawToDbl_mv(const uint16_t *raw, double *out, int32_t count, double centre, double offset,
                                       double gain, double channelOffset, double probe);
SCOPEHW_API int32_t uDsoSDKRawToDbl_uv(const uint16_t *raw, double *out, int32_t count, double centre, double offset,
                                       double gain, double channelOffset, double probe);
SCOPEHW_API int32_t uDsoSDKRawToDbl_mvuv(const uint16_t *raw, double *out, int32_t count, double centre,
                                         double offset, double gain, double channelOffset, double probe,
                                         int32_t milli);
/* Segment `segment` of device d: count codes per channel into buffer (4 blocks of count). Normal
 * capture has segment 0 only. timeoutMs < 0 waits while the capture may still deliver it. */
SCOPEHW_API int32_t uDsoSDKFetchWaveform(int32_t device, int32_t segment, int32_t count, uint16_t *buffer,
                                         int32_t timeoutMs);

/* Acquisition and timing settings. */
SCOPEHW_API int32_t uDsoSDKSetSampleRate(uint64_t rate);
SCOPEHW_API int32_t uDsoSDKGetSampleRate(uint64_t *rate);
SCOPEHW_API int32_t uDsoSDKSetRecordLength(int32_t points);
SCOPEHW_API int32_t uDsoSDKGetRecordLength(int32_t *points);
SCOPEHW_API int32_t uDsoSDKSetRecordLengthEx(int32_t points, int32_t segments);
SCOPEHW_API int32_t uDsoSDKSetTrigPos(int64_t ps);
SCOPEHW_API int32_t uDsoSDKGetTrigPos(int64_t *ps);
SCOPEHW_API int32_t uDsoSDKSetDelayTime(int64_t ps);
SCOPEHW_API int32_t uDsoSDKGetDelayTime(int64_t *ps);
SCOPEHW_API int32_t uDsoSDKSetHoldoffTime(int64_t ps);
SCOPEHW_API int32_t uDsoSDKGetHoldoffTime(int64_t *ps);
SCOPEHW_API int32_t uDsoSDKSetWaitMode(int32_t mode, int64_t timeout);
SCOPEHW_API int32_t uDsoSDKGetWaitMode(int32_t *mode, int64_t *timeout);
SCOPEHW_API int32_t uDsoSDKSetTrigCouple(int32_t coupling);
SCOPEHW_API int32_t uDsoSDKGetTrigCouple(int32_t *coupling);
SCOPEHW_API int32_t uDsoSDKSetHwBit(int32_t bits);
SCOPEHW_API int32_t uDsoSDKGetHwBit(int32_t *bits);

/* Channel settings. */
SCOPEHW_API int32_t uDsoSDKSetVoltDiv(int32_t channel, int32_t uvPerDiv);
SCOPEHW_API int32_t uDsoSDKSetVoltDivEx(int32_t channel, int32_t uvPerDiv);
SCOPEHW_API int32_t uDsoSDKGetVoltDiv(int32_t channel, int32_t *uvPerDiv);
SCOPEHW_API int32_t uDsoSDKSetVoltOfs(int32_t channel, int32_t uv);
SCOPEHW_API int32_t uDsoSDKGetVoltOfs(int32_t channel, int32_t *uv);
SCOPEHW_API int32_t uDsoSDKSetVoltPos(int32_t channel, uint32_t position);
SCOPEHW_API int32_t uDsoSDKGetVoltPos(int32_t channel, uint32_t *position);
SCOPEHW_API int32_t uDsoSDKSetBWL(int32_t channel, int32_t limit);
SCOPEHW_API int32_t uDsoSDKGetBWL(int32_t channel, int32_t *limit);
SCOPEHW_API int32_t uDsoSDKSetCoupling(int32_t channel, int32_t coupling);
SCOPEHW_API int32_t uDsoSDKGetCoupling(int32_t channel, int32_t *coupling);
SCOPEHW_API int32_t uDsoSDKSetChOnOff(int32_t channel, int32_t on);
SCOPEHW_API int32_t uDsoSDKGetChOnOff(int32_t channel);
SCOPEHW_API int32_t uDsoSDKSetAcquireMode(int32_t channel);
SCOPEHW_API int32_t uDsoSDKGetAcquireMode(int32_t channel);

/* Trigger setters: the plain form takes sources 0 and 1, the Ex form 0-3; another source is
 * stored as 4. */
SCOPEHW_API int32_t uDsoSDKSetEdgeTrig(int32_t source, int32_t slope, int64_t level);
SCOPEHW_API int32_t uDsoSDKSetEdgeTrigEx(int32_t source, int32_t slope, int64_t level);
SCOPEHW_API int32_t uDsoSDKSetVideoTrig(int32_t source, int32_t standard, int32_t line);
SCOPEHW_API int32_t uDsoSDKSetVideoTrigEx(int32_t source, int32_t standard, int32_t line);
SCOPEHW_API int32_t uDsoSDKSetWidthTrig(int32_t source, int32_t p1, int32_t p2, int32_t p3, int64_t time,
                                        int64_t level);
SCOPEHW_API int32_t uDsoSDKSetWidthTrigEx(int32_t source, int32_t p1, int32_t p2, int32_t p3, int64_t time,
                                          int64_t level);
SCOPEHW_API int32_t uDsoSDKSetRuntTrig(int32_t source, int32_t p1, int32_t p2, int32_t p3, int64_t time,
                                       int64_t level0, int64_t level1);
SCOPEHW_API int32_t uDsoSDKSetRuntTrigEx(int32_t source, int32_t p1, int32_t p2, int32_t p3, int64_t time,
                                         int64_t level0, int64_t level1);
SCOPEHW_API int32_t uDsoSDKSetPatternTrig(int32_t source0, int32_t source1, int32_t pattern0, int32_t pattern1,
                                          int32_t qualifier, int64_t time, int64_t level0, int64_t level1);
SCOPEHW_API int32_t uDsoSDKSetPatternTrigEx(int32_t source0, int32_t source1, int32_t pattern0, int32_t pattern1,
                                            int32_t qualifier, int64_t time, int64_t level0, int64_t level1);
SCOPEHW_API int32_t uDsoSDKSetStateTrig(int32_t source0, int32_t source1, int32_t pattern0, int32_t pattern1,
                                        int32_t qualifier, int64_t level0, int64_t level1);
SCOPEHW_API int32_t uDsoSDKSetStateTrigEx(int32_t source0, int32_t source1, int32_t pattern0, int32_t pattern1,
                                          int32_t qualifier, int64_t level0, int64_t level1);

/* The INI file: one "Key = v0, v1, ..." line per setting, ";" starts a comment. */
SCOPEHW_API int32_t uDsoSDKReadIniFile(const char *path);

/* Device information: kind 0 vendor, 1 product, 2 serial (texts), 3 hardware and 4 firmware
 * version, 5 product id (32-bit), 7 calibration (twelve doubles), 9 temperature (double). */
SCOPEHW_API int32_t uDsoSDKGetHwInfo(int32_t device, int32_t kind, void *out);
SCOPEHW_API int32_t uDsoSDKGetVendorName(int32_t device, char *out);
SCOPEHW_API int32_t uDsoSDKGetProductName(int32_t device, char *out);
SCOPEHW_API int32_t uDsoSDKGetSerialNum(int32_t device, char *out);
SCOPEHW_API int32_t uDsoSDKGetHwVer(int32_t device, int32_t *out);
SCOPEHW_API int32_t uDsoSDKGetFwVer(int32_t device, int32_t *out);
SCOPEHW_API int32_t uDsoSDKGetProductID(int32_t device, int32_t *out);
SCOPEHW_API int32_t uDsoSDKGetCalibrationData(int32_t device, double *out);
SCOPEHW_API int32_t uDsoSDKGetTemperature(int32_t device, double *out);
SCOPEHW_API int32_t uDsoSDKGetSwVer(int32_t *version);

/* Measurements on raw codes (signed, 12 bits) of one or two channels. The record is little-endian,
 * 112 bytes; the second sample pointer null measures channel 0 alone. Ids 0-30 (or 2500-2530):
 * 0 frequency, 1 period, 2 maximum, 3 minimum, 4 top, 5 base, 6 peak to peak, 7 amplitude, 8 RMS,
 * 9 mean, 10/11 high/low duty, 12/13 high/low time, 14/15 rise/fall time, 16/17 positive/negative
 * overshoot, 18 middle, 19 cycle RMS, 20 cycle mean, 21/22 rising/falling delay to channel 1,
 * 23/24 rising/falling preshoot, 25 phase, 26 average frequency, 27-29 rising, falling and all
 * edges, 30 period spread. Volts, seconds, hertz, percent, degrees, counts. Errors 1 null
 * pointer, 15 no channel blocks, 18 id refused, 19 range refused, 20 run failed or stopped. */
#pragma pack(push, 1)
typedef struct SdkMeasureRecord
{
    int64_t sampleRate;
    int32_t further;
    int32_t channelWord[2];
    uint8_t reserved20[4];
    double position[2];
    double centre[2];         /* code of the offset */
    double offset[2];         /* volts */
    double gain[2];           /* volts per code */
    int32_t voltDivFactor[2]; /* 1: results in volts */
    const int16_t *samples[2];
} SdkMeasureRecord;
#pragma pack(pop)

/* types: ids ended by -1 (30 at most); valid[j] and values[j] for types[j] over [start, end). */
SCOPEHW_API int32_t uDsoSDKMeasurement(const int32_t *types, int32_t start, int32_t end,
                                       const SdkMeasureRecord *record, const volatile uint8_t *stopFlag,
                                       int32_t *valid, double *values);
/* The same step by step, on channel 0. */
SCOPEHW_API int32_t uDsoSDKMeasExInit(int32_t channel, int32_t channelWord, double position, double centre,
                                      double offset, double gain, int32_t voltDivFactor, int64_t sampleRate,
                                      int32_t further, const int16_t *samples);
SCOPEHW_API int32_t uDsoSDKMeasExAddType(int32_t id);
SCOPEHW_API int32_t uDsoSDKMeasExStart(int32_t start, int32_t end, const volatile uint8_t *stopFlag);
SCOPEHW_API int32_t uDsoSDKMeasExGetResult(int32_t id);
SCOPEHW_API double uDsoSDKMeasExGetValue(int32_t id);
SCOPEHW_API int32_t uDsoSDKMeasExFreeResource(void);

/* Spectrum of count samples (millivolts): N = the largest power of two not above count (at most
 * 65,536); N/2 bins of 16 bytes, each bin's value twice. outputKind 0 linear (mV), 1 dBV, 2 dBm;
 * window 0 middle half, 1 Blackman, 2 Hann, 3 Hamming, 4 Blackman-Harris, 5 triangle, 6 cosine,
 * 7 Lanczos, 8 Gaussian, another the previous one. */
SCOPEHW_API int32_t uDsoSDKGetFFTData(const double *samples, int32_t count, int32_t outputKind, int32_t window,
                                      double *output);

/* Where segmented capture writes its logs (else beside the library). */
SCOPEHW_API int32_t uDsoSDKSetWorkDir(const char *folder);
SCOPEHW_API int32_t uDsoSDKSetting(void);

/* Not supported here: error 1001. */
SCOPEHW_API int32_t uDsoSDKRead(void);
SCOPEHW_API int32_t uDsoSDKSetEnv(void);
SCOPEHW_API int32_t uDsoSDKFGSetting(void);
SCOPEHW_API int32_t uDsoSDKSelectGroup(void);
SCOPEHW_API int32_t uDsoSDKGetUsbDeviceHandle(void);
SCOPEHW_API int32_t uDsoSDKPassFailInit(void);
SCOPEHW_API int32_t uDsoSDKPassFailCheck(void);
SCOPEHW_API int32_t uDsoSDKPassFailGetMask(void);

#ifdef __cplusplus
}
#endif
