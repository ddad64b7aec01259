/* An automation program as a user would write one: it loads libscopeapi.so by hand and drives
 * simulated oscilloscopes through the plain exports. Arguments: the library, the stand-in that
 * plugs the simulated scopes, a scratch folder, the number of scopes. Prints one line per failed
 * check and, when every check held, "all checks passed" and the picture it wrote. */
#define _POSIX_C_SOURCE 200809L

#include "libs/scopeapi/scopeapi.h"

#include <dlfcn.h>
#include <errno.h>
#include <math.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

/* Function pointers typed from the header, so that the header and the library agree. */
#define API(name) static __typeof__(&name) p_##name;
#define API_LIST(X)                                                                                 \
    X(ScanDeviceList) X(InitDevice) X(QueryDeviceSN) X(SetWorkingDirectory) X(SetOPMode)            \
    X(ShutdownDevice) X(GetErrorCode) X(STD_StartAcquisition) X(STD_ForceStop)                      \
    X(STD_GetAcquisitionStatus) X(STD_GetWaveformCount) X(STD_GetWaveform_Dbl) X(STD_GetWaveform_Int) \
    X(STD_GetWaveform_Raw) X(STD_SaveWaveformPicture) X(STD_SetChOnOff) X(STD_SetChBWL)             \
    X(STD_SetChCoupling) X(STD_SetChProbeAtten) X(STD_SetEdgeTrigger) X(STD_SetHwBit)               \
    X(STD_SetRecordLength) X(STD_SetTrigWaitMode) X(STD_GetMeasurementValue)                        \
    X(EV_SetSettings) X(EV_StartAnalysis) X(EV_StartFreeAcquisition) X(EV_ForceStop) X(EV_Terminate)  \
    X(EV_GetAcquisitionStatus) X(EV_GetResult) X(EV_GetTestCount) X(EV_GetTestFailCount)             \
    X(EV_GetWaveformCount) X(EV_ClearResult) X(PS_StartAnalysis) X(PS_GetAcquisitionStatus)          \
    X(PS_GetTestCount) X(PS_Terminate) X(PS_ClearResult)                                             \
    X(EV_GetDetailReport) X(EV_GetOverviewReport) X(EV_GetOverviewReportIndex) X(EV_GetOverviewReportRow) \
    X(PS_GetDetailReport) X(PS_GetOverviewReport) X(PS_GetOverviewReportIndex) X(PS_GetOverviewReportRow) \
    X(STD_AddBusDecode) X(STD_ClearBusDecode) X(STD_ClearMeasurement) X(STD_GetBusDecodeReport)      \
    X(STD_GetBusDecodeReportIndex) X(STD_GetBusDecodeReportRow) X(STD_GetMeasurementResult)          \
    X(STD_AddMeasurement) X(STD_AddMeasurementEx) X(STD_GetMeasurementCount) X(STD_GetMeasurementType)
API_LIST(API)

static int failures = 0;

#define CHECK(cond)                                                                                 \
    do {                                                                                            \
        if (!(cond)) {                                                                              \
            printf("FAILED line %d: %s (error code %d)\n", __LINE__, #cond,                         \
                   p_GetErrorCode ? (int)p_GetErrorCode() : -1);                                    \
            ++failures;                                                                             \
        }                                                                                           \
    } while (0)

/* The status once it rests at `want`, polling each millisecond for at most 20 s. */
static int waitStatus(int want)
{
    int s = -1;
    for (int i = 0; i < 20000; ++i) {
        s = p_STD_GetAcquisitionStatus();
        if (s == want || s == 9)
            return s;
        struct timespec t = {0, 1000000};
        nanosleep(&t, NULL);
    }
    return s;
}

/* The EV status once it rests (7, 8 or 9), polling every 50 ms as the oscilloscope program does,
 * for at most 60 s. */
static int waitEvRest(void)
{
    int s = -1;
    for (int i = 0; i < 1200; ++i) {
        s = p_EV_GetAcquisitionStatus();
        if (s >= 7 && s <= 9)
            return s;
        struct timespec t = {0, 50000000};
        nanosleep(&t, NULL);
    }
    return s;
}

static void putU16(uint8_t *at, uint16_t v)
{
    at[0] = (uint8_t)v;
    at[1] = (uint8_t)(v >> 8);
}

static void putU32(uint8_t *at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = (uint8_t)(v >> (8 * i));
}

static void putU64(uint8_t *at, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        at[i] = (uint8_t)(v >> (8 * i));
}

/* The I2C settings of a bus at `kiloHertz`: SCL on channel 0 and SDA on channel 1, 3.3 V logic,
 * f_SCL within [fMin, fMax] Hz and t_LOW enabled without limits. */
static void fillI2c(EV_SETTINGS *s, int kiloHertz, uint64_t fMin, uint64_t fMax)
{
    memset(s, 0, sizeof *s);
    s->iBusType = 0;
    s->iLineCount = 2;
    s->general.iClockCount = 80;
    s->general.i64ClockPeriod = (uint64_t)(1e9 / kiloHertz);
    s->general.iMinDivisions = 3;
    s->general.iMaxDivisions = 7;
    s->general.dbVerticalPosition = -3.0;
    s->general.iTriggerPosition = 50;
    for (int i = 0; i < 128; ++i)
        s->lines[i].sSource = -1;
    s->lines[0].sSource = 0;
    s->lines[1].sSource = 1;
    memcpy(s->limitBlock, "I2CV", 4);
    putU64(s->limitBlock + 8, fMin);   /* f_SCL: both limits on (their "off" bits clear) */
    putU64(s->limitBlock + 16, fMax);
    s->limitBlock[26] = 1;
    putU16(s->limitBlock + 384, 1 << 5); /* t_LOW: enabled, limits off */
    putU16(s->limitBlock + 386, 1 << 5);
    putU16(s->limitBlock + 388, 1 << 5);
    putU64(s->busBlockA + 8, 3300000);  /* working voltage, µV */
}

/* The I3C settings of the kit's 1.8 V bus at 12.5 MHz: SCL on channel 0 and SDA on channel 1, the
 * legacy device 0x50 in the decoder's device list on a mixed bus; f_SCL_PP tested without limits,
 * t_CR_PP with the maximum its frequency gives, V_High from `vHighMin` µV. */
static void fillI3c(EV_SETTINGS *s, int mixed, uint64_t vHighMin)
{
    memset(s, 0, sizeof *s);
    s->iBusType = 1;
    s->iLineCount = 2;
    s->general.iClockCount = 1500;
    s->general.i64ClockPeriod = 80000;
    s->general.iMinDivisions = 3;
    s->general.iMaxDivisions = 7;
    s->general.dbVerticalPosition = -3.5;
    s->general.iTriggerPosition = -30;
    for (int i = 0; i < 128; ++i)
        s->lines[i].sSource = -1;
    s->lines[0].sSource = 0;
    s->lines[1].sSource = 1;
    uint8_t *L = s->limitBlock;
    L[48] = L[49] = L[50] = 1 << 1;              /* f_SCL_PP: enabled, no limits */
    L[904 + 38 / 8] = 1 << (38 % 8);             /* t_CR_PP: enabled, the minimum off */
    L[888 + 38 / 8] = 1 << (38 % 8);
    putU64(L + 56 + 16 * 38 + 8, 1000000);       /* its maximum, replaced by the derived one */
    L[946] = 1 << 1;                             /* V_High: its minimum on, the maximum off */
    L[945] = 1 << 1;
    putU64(L + 912 + 16, vHighMin);
    L[947] = mixed ? 0x05 : 0x04;                /* the bus, limits as given */
    uint8_t *G = s->busBlockA;
    putU64(G, 1800000);                          /* VDD, µV */
    putU64(G + 8, 12500000);                     /* SCL, Hz */
    G[20] = 0x01;                                /* decode options 4097 */
    G[21] = 0x10;
    putU64(G + 24 + 12, (uint64_t)0x80000 | (uint64_t)1 << 24 | ((uint64_t)(1u << 16 | 1u << 17)) << 32);
    putU64(G + 24 + 20, (uint64_t)0x50 << 16);
}

/* The UART settings of a +-5 V line on channel 0: 8N1 at `baud` nominal, sampled at 50 MS/s, a
 * capture of 130 bits, every parameter measured with its limits off but f_UART, within
 * `low`..`high` tenths of a percent. */
static void fillUart(EV_SETTINGS *s, int baud, int64_t low, int64_t high)
{
    memset(s, 0, sizeof *s);
    s->iBusType = 3;
    s->iLineCount = 1;
    s->general.iClockCount = 130;
    s->general.i64ClockPeriod = (uint64_t)(1e12 / baud);
    s->general.iMinDivisions = 3;
    s->general.iMaxDivisions = 7;
    s->general.iTriggerPosition = -40;
    for (int i = 0; i < 128; ++i)
        s->lines[i].sSource = -1;
    s->lines[0].sSource = 0;
    putU64(s->busBlockA + 0, 50000000);
    putU64(s->busBlockA + 8, 5000000);
    putU64(s->busBlockA + 16, 5000000);
    putU64(s->busBlockA + 24, (uint64_t)-5000000);
    putU64(s->busBlockA + 32, (uint64_t)baud);
    s->busBlockA[40] = 4; /* 8 data bits */
    memcpy(s->limitBlock, "UART", 4);
    s->limitBlock[88] = s->limitBlock[89] = s->limitBlock[90] = 0x1F;     /* times */
    s->limitBlock[184] = s->limitBlock[185] = s->limitBlock[186] = 0x0F;  /* levels */
    s->limitBlock[208] = s->limitBlock[209] = s->limitBlock[210] = 0x01;  /* f_Baud */
    putU64(s->limitBlock + 96, (uint64_t)low);                            /* f_UART */
    putU64(s->limitBlock + 104, (uint64_t)high);
    s->limitBlock[114] = 0x01;
}

/* The general part of a bus test's settings: bus type `busType` on channels 0 to `lines` - 1, a
 * capture of 500 clock periods of `clockPeriod` ps, 3 to 7 divisions of the VIO, 3.5 divisions
 * down, the trigger 40 % before the middle. */
static void fillBusGeneral(EV_SETTINGS *s, uint32_t busType, int lines, uint64_t clockPeriod)
{
    memset(s, 0, sizeof *s);
    s->iBusType = busType;
    s->iLineCount = (uint32_t)lines;
    s->general.iClockCount = 500;
    s->general.i64ClockPeriod = clockPeriod;
    s->general.iMinDivisions = 3;
    s->general.iMaxDivisions = 7;
    s->general.dbVerticalPosition = -3.5;
    s->general.iTriggerPosition = -40;
    for (int i = 0; i < 128; ++i)
        s->lines[i].sSource = i < lines ? (int16_t)i : -1;
}

/* The SPI settings of a 3.3 V 4-wire bus on channels 0 to 3 (SCLK, CS, SDI, SDO): a capture of
 * 500 periods of `kiloHertz`, every parameter measured with its limits off but f_SCLK, within
 * `low`..`high` Hz. */
static void fillSpi(EV_SETTINGS *s, int kiloHertz, uint64_t low, uint64_t high)
{
    fillBusGeneral(s, 2, 4, (uint64_t)(1e9 / kiloHertz));
    putU64(s->busBlockA, 3300000);
    s->busBlockA[17] = 1; /* chip select active low */
    s->busBlockA[18] = 8;
    s->busBlockA[33] = s->busBlockA[35] = 20;
    s->busBlockA[34] = s->busBlockA[36] = 80;
    putU64(s->limitBlock, low);
    putU64(s->limitBlock + 8, high);
    s->limitBlock[0x82] = 0x01;
    for (int m = 0; m < 3; ++m)
        putU16(s->limitBlock + 0x188 + 2 * m, 0x3FFF);
    s->limitBlock[0x210] = s->limitBlock[0x211] = s->limitBlock[0x212] = 0x03;
}

/* The PDM settings of a 1.8 V stereo link, CLK on channel 0 and DATA on 1: a capture of 500
 * periods of 3.072 MHz, every parameter measured with its limits off but f_CLK, within
 * `low`..`high` Hz. */
static void fillPdm(EV_SETTINGS *s, uint64_t low, uint64_t high)
{
    fillBusGeneral(s, 6, 2, 325520);
    putU64(s->busBlockA + 8, 1800000);
    s->busBlockA[24] = 4;
    s->busBlockA[25] = 48;
    s->busBlockA[27] = 2;
    putU64(s->limitBlock + 8, low);
    putU64(s->limitBlock + 16, high);
    s->limitBlock[26] = 0x01;
    for (int m = 0; m < 3; ++m)
        putU16(s->limitBlock + 160 + 2 * m, 0xFF);
    s->limitBlock[232] = s->limitBlock[233] = s->limitBlock[234] = 0x0F;
}

/* The I2S settings of a 3.3 V link of 16-bit I2S words, SCK, WS and SD on channels 0 to 2: a
 * capture of 500 periods of 2.5 MHz, every parameter measured with its limits off but f_SCK,
 * within `low`..`high` Hz. */
static void fillI2s(EV_SETTINGS *s, uint64_t low, uint64_t high)
{
    fillBusGeneral(s, 4, 3, 400000);
    putU64(s->busBlockA, 3300000);
    putU64(s->busBlockA + 8, 2500000);
    s->busBlockA[18] = 15;
    putU64(s->limitBlock, low);
    putU64(s->limitBlock + 8, high);
    s->limitBlock[18] = 0x01;
    for (int m = 0; m < 3; ++m)
        putU32(s->limitBlock + 216 + 4 * m, 0xDBF);
    s->limitBlock[264] = s->limitBlock[265] = s->limitBlock[266] = 0x03;
}

/* The MIPI RFFE settings of a 1.8 V bus, SCLK on channel 0 and SDATA on 1, at the bus owner
 * master in the standard frequency range: a capture of 500 periods of 10 MHz, every parameter
 * measured with its limits off but f_SCLK, within `low`..`high` Hz. */
static void fillRffe(EV_SETTINGS *s, uint64_t low, uint64_t high)
{
    fillBusGeneral(s, 5, 2, 100000);
    putU64(s->busBlockA, 1800000);
    putU64(s->limitBlock, low);
    putU64(s->limitBlock + 8, high);
    s->limitBlock[18] = 0x01;
    for (int m = 0; m < 3; ++m)
        putU32(s->limitBlock + 536 + 8 * m, 0xFFFFFFFFu);
    s->limitBlock[592] = s->limitBlock[593] = s->limitBlock[594] = 0x03;
    s->limitBlock[596] = 1;
}

/* One EV analysis on the traffic the scopes play; the test count and fail count after it. */
static void evRun(int *count, int *failed)
{
    CHECK(p_EV_StartAnalysis());
    /* Before the pass is done there are no results to read. */
    const int n = p_EV_GetTestCount();
    const int error = p_GetErrorCode();
    if (p_EV_GetAcquisitionStatus() != 7)
        CHECK(n == 0 && error == 1001);
    CHECK(waitEvRest() == 7);
    *count = p_EV_GetTestCount();
    CHECK(p_GetErrorCode() == 0);
    *failed = p_EV_GetTestFailCount();
    CHECK(p_GetErrorCode() == 0);
}

struct GetterResult
{
    int count;
    int error;
};

static void *getterThread(void *arg)
{
    struct GetterResult *r = arg;
    r->count = p_STD_GetWaveformCount(0);
    r->error = p_GetErrorCode();
    return NULL;
}

int main(int argc, char **argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: %s libscopeapi.so simscopes.so folder scopes\n", argv[0]);
        return 2;
    }
    const char *folder = argv[3];
    const int scopes = atoi(argv[4]);

    void *sims = dlopen(argv[2], RTLD_NOW | RTLD_GLOBAL);
    void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!sims || !lib) {
        printf("FAILED to load: %s\n", dlerror());
        return 1;
    }
    void (*setWaiting)(int) = (void (*)(int))dlsym(sims, "simscopes_set_waiting");
    int (*codeOf)(const char *, int, double) = (int (*)(const char *, int, double))dlsym(sims, "simscopes_code_of");
    void (*playI2c)(int) = (void (*)(int))dlsym(sims, "simscopes_play_i2c");
    void (*playI3c)(int) = (void (*)(int))dlsym(sims, "simscopes_play_i3c");
    void (*playUart)(int) = (void (*)(int))dlsym(sims, "simscopes_play_uart");
    void (*playSpi)(int) = (void (*)(int))dlsym(sims, "simscopes_play_spi");
    void (*playPdm)(void) = (void (*)(void))dlsym(sims, "simscopes_play_pdm");
    void (*playI2s)(void) = (void (*)(void))dlsym(sims, "simscopes_play_i2s");
    void (*playRffe)(void) = (void (*)(void))dlsym(sims, "simscopes_play_rffe");
#define RESOLVE(name)                                                                               \
    *(void **)(&p_##name) = dlsym(lib, #name);                                                      \
    if (!p_##name) {                                                                                \
        printf("FAILED to resolve %s\n", #name);                                                   \
        return 1;                                                                                   \
    }
    API_LIST(RESOLVE)
    CHECK(setWaiting != NULL && codeOf != NULL && playI2c != NULL && playI3c != NULL && playUart != NULL &&
          playSpi != NULL && playPdm != NULL && playI2s != NULL && playRffe != NULL);

    /* No core yet; the stubs answer their constants all the same, the others their failure. */
    CHECK(p_GetErrorCode() == 1);
    CHECK(p_STD_GetMeasurementValue() == 0.0);
    CHECK(!p_EV_GetDetailReport() && !p_EV_GetOverviewReport() && !p_EV_GetOverviewReportIndex() &&
          !p_EV_GetOverviewReportRow());
    CHECK(!p_PS_GetDetailReport() && !p_PS_GetOverviewReport() && !p_PS_GetOverviewReportIndex() &&
          !p_PS_GetOverviewReportRow());
    CHECK(!p_STD_AddBusDecode() && !p_STD_ClearBusDecode() && !p_STD_ClearMeasurement() &&
          !p_STD_GetBusDecodeReport() && !p_STD_GetBusDecodeReportIndex() && !p_STD_GetBusDecodeReportRow() &&
          !p_STD_GetMeasurementResult());
    CHECK(p_STD_AddMeasurement() == 0 && p_STD_AddMeasurementEx() == 0 && p_STD_GetMeasurementCount() == 0 &&
          p_STD_GetMeasurementType() == 0);
    CHECK(p_EV_Terminate(1) && p_PS_Terminate(1));
    CHECK(p_EV_GetTestCount() == 0 && !p_EV_StartAnalysis() && !p_EV_SetSettings("I2C", NULL));
    CHECK(p_GetErrorCode() == 1);

    char work[512];
    snprintf(work, sizeof work, "%s/work/", folder);
    CHECK(p_SetWorkingDirectory(work));
    struct stat st;
    CHECK(stat(work, &st) == 0 && S_ISDIR(st.st_mode));
    CHECK(p_GetErrorCode() == 0);

    /* Before an instrument is open, no channel is one of an instrument's. */
    CHECK(!p_STD_SetEdgeTrigger(0, 0, 1000000) && p_GetErrorCode() == 10);

    const int found = p_ScanDeviceList();
    CHECK(found == scopes);
    char names[256] = "";
    char first[16] = ""; /* the first instrument opened carries channels 0-3 */
    for (int i = 0; i < found; ++i) {
        char sn[64];
        memset(sn, 'X', sizeof sn);
        CHECK(!p_QueryDeviceSN(i, sn, 3) && p_GetErrorCode() == 4);
        const int len = 8; /* "ZS-SIMnn" */
        CHECK(p_QueryDeviceSN(i, sn, len));
        CHECK(sn[len] == 'X');  /* no NUL written */
        sn[len] = '\0';
        if (i)
            strcat(names, ", ");
        else
            strcpy(first, sn);
        strcat(names, sn);
    }
    char sn[64];
    CHECK(!p_QueryDeviceSN(found, sn, sizeof sn) && p_GetErrorCode() == 2);
    CHECK(!p_InitDevice("") && p_GetErrorCode() == 5);
    CHECK(p_InitDevice(names));
    CHECK(p_SetOPMode(0));

    /* EV and power-sequence calls in standard mode. */
    CHECK(!p_EV_StartAnalysis() && p_GetErrorCode() == 1000);
    CHECK(p_EV_GetTestCount() == 0 && p_GetErrorCode() == 1000);
    CHECK(p_EV_Terminate(1) && p_GetErrorCode() == 1000);
    CHECK(!p_PS_StartAnalysis() && p_GetErrorCode() == 1000);
    CHECK(p_PS_GetAcquisitionStatus() == 0 && p_GetErrorCode() == 1000);

    const int channels = 4 * scopes;
    CHECK(!p_STD_SetChOnOff(channels, 1) && p_GetErrorCode() == 10);
    CHECK(p_STD_SetChBWL(0, 1) && p_STD_SetChBWL(0, 2));
    CHECK(!p_STD_SetChBWL(0, 3) && p_GetErrorCode() == 5);
    CHECK(p_STD_SetChBWL(0, 0));
    CHECK(!p_STD_SetChCoupling(0, 2) && p_GetErrorCode() == 5);
    CHECK(p_STD_SetTrigWaitMode(3) && p_STD_SetTrigWaitMode(0));
    CHECK(!p_STD_SetTrigWaitMode(4) && p_GetErrorCode() == 5);
    CHECK(!p_STD_SetHwBit(13) && p_GetErrorCode() == 5);
    if (scopes == 1) {
        CHECK(p_STD_SetHwBit(8));               /* a 500: class 30 */
    } else {
        CHECK(!p_STD_SetHwBit(8) && p_GetErrorCode() == 11); /* a 502 among them */
    }
    for (int ch = 0; ch < channels; ++ch) {
        const int ok = p_STD_SetEdgeTrigger(ch, 0, 100000);
        CHECK(ok == (ch < 4));
        if (!ok)
            CHECK(p_GetErrorCode() == 10);
    }
    CHECK(!p_STD_SetEdgeTrigger(0, 3, 0) && p_GetErrorCode() == 5);
    CHECK(p_STD_SetEdgeTrigger(0, 0, 100000));
    CHECK(p_STD_SetChProbeAtten(0, 1.0) && p_STD_SetChProbeAtten(1, 1.0));
    CHECK(p_STD_SetRecordLength(1000));

    /* Results are not ready before a run. */
    CHECK(p_STD_GetWaveformCount(0) == 0 && p_GetErrorCode() == 2001);

    CHECK(p_STD_StartAcquisition());
    CHECK(waitStatus(7) == 7);
    const int n = p_STD_GetWaveformCount(0);
    CHECK(n == 1000);
    CHECK(p_STD_GetWaveformCount(channels) == 0 && p_GetErrorCode() == 10);

    double volts[12];
    for (int i = 0; i < 12; ++i)
        volts[i] = -1000.0;
    CHECK(p_STD_GetWaveform_Dbl(0, volts, 80) == n);
    CHECK(volts[10] == -1000.0 && volts[11] == -1000.0);
    char codes[1000];
    double zero = 0, offset = 0, gain = 0;
    CHECK(p_STD_GetWaveform_Raw(0, codes, sizeof codes, &zero, &offset, &gain) == n);
    CHECK(gain > 0.0);
    for (int i = 0; i < 10; ++i) {
        const double fromCode = gain * ((unsigned char)codes[i] - zero) + offset;
        CHECK(fabs(volts[i] - fromCode) < 1e-9);
    }
    /* The simulator's 0.25 V through its front end, within one code. */
    const int expected = codeOf(first, 0, 0.25);
    for (int i = 0; i < n; ++i)
        if (abs((unsigned char)codes[i] - expected) > 1) {
            printf("FAILED: sample %d has code %d, the front end gives %d\n", i, (unsigned char)codes[i], expected);
            ++failures;
            break;
        }
    int32_t micro[4];
    CHECK(p_STD_GetWaveform_Int(1, micro, sizeof micro) == n);
    CHECK(p_STD_GetWaveform_Raw(1, codes, sizeof codes, &zero, &offset, &gain) == n);
    const double fromCode = gain * ((unsigned char)codes[0] - zero) + offset;
    CHECK(micro[0] == (int32_t)(fromCode * 1e6) || abs(micro[0] - (int32_t)(fromCode * 1e6)) <= 1);
    CHECK(abs((unsigned char)codes[0] - codeOf(first, 1, -0.1)) <= 1);

    /* Pictures. */
    char path[600];
    snprintf(path, sizeof path, "%s/screen.PNG", folder);
    CHECK(!p_STD_SaveWaveformPicture(path, 640, 480) && p_GetErrorCode() == 13);
    char locked[560];
    snprintf(locked, sizeof locked, "%s/locked", folder);
    mkdir(locked, 0555);
    chmod(locked, 0555);
    snprintf(path, sizeof path, "%s/screen.png", locked);
    const int lockedWritable = access(locked, W_OK) == 0; /* root writes anywhere */
    if (!lockedWritable)
        CHECK(!p_STD_SaveWaveformPicture(path, 640, 480) && p_GetErrorCode() == 14);
    /* A folder that cannot exist (its parent is a file) fails for root too. */
    char plain[560];
    snprintf(plain, sizeof plain, "%s/plain", folder);
    FILE *f = fopen(plain, "w");
    if (f)
        fclose(f);
    snprintf(path, sizeof path, "%s/screen.png", plain);
    CHECK(!p_STD_SaveWaveformPicture(path, 640, 480) && p_GetErrorCode() == 14);
    snprintf(path, sizeof path, "%s/screen.png", folder);
    CHECK(p_STD_SaveWaveformPicture(path, 640, 480));

    /* A run that waits for a trigger: a getter on another thread finds the data busy, and a
     * stop ends the wait with status 8. */
    setWaiting(1);
    CHECK(p_STD_StartAcquisition());
    CHECK(waitStatus(3) == 3);
    struct GetterResult r = {-1, -1};
    pthread_t t;
    pthread_create(&t, NULL, getterThread, &r);
    pthread_join(t, NULL);
    CHECK(r.count == 0 && r.error == 12);
    CHECK(p_STD_ForceStop());
    CHECK(p_STD_GetAcquisitionStatus() == 8);
    setWaiting(0);

    /* An I2C EV run: settings filled here, 100 kHz traffic within its limits, 400 kHz traffic
     * within and then outside the frequency limits. */
    CHECK(p_SetOPMode(1));
    playI2c(100);
    static EV_SETTINGS settings;
    fillI2c(&settings, 100, 90000, 110000);
    CHECK(!p_EV_SetSettings("No Such Bus", &settings) && p_GetErrorCode() == 9);
    CHECK(p_EV_GetTestCount() == 0 && p_GetErrorCode() == 1000); /* the unknown name left no test */
    CHECK(p_EV_SetSettings("I2C", &settings) && p_GetErrorCode() == 0);
    CHECK(p_EV_ClearResult());
    int count = -1, failed = -1;
    evRun(&count, &failed);
    CHECK(count == 1 && failed == 0);
    CHECK(p_EV_GetWaveformCount(0) > 0);
    p_EV_GetResult();
    CHECK(p_GetErrorCode() == 0);
    playI2c(400);
    fillI2c(&settings, 400, 390000, 410000);
    CHECK(p_EV_SetSettings("I2C", &settings)); /* the same test: its results stay */
    evRun(&count, &failed);
    CHECK(count == 2 && failed == 0);
    fillI2c(&settings, 400, 150000, 200000);
    CHECK(p_EV_SetSettings("I2C", &settings));
    evRun(&count, &failed);
    CHECK(count == 3 && failed == 1);
    if (count != 3 || failed != 1)
        printf("EV counts %d, %d\n", count, failed);
    CHECK(p_PS_GetTestCount() == 0 && p_GetErrorCode() == 1000);
    /* The run's capture log: its header carries the I2C result blob as it stood before the first
     * logged acquisition. */
    char logPath[600];
    snprintf(logPath, sizeof logPath, "%sTemp/EVWorkFile.bin", work);
    FILE *log = fopen(logPath, "rb");
    CHECK(log != NULL);
    if (log) {
        unsigned char head[44];
        CHECK(fread(head, 1, sizeof head, log) == sizeof head);
        fclose(log);
        CHECK(memcmp(head, "CRVE", 4) == 0 && head[7] == 3);
        const uint32_t type = (uint32_t)head[32] << 24 | head[33] << 16 | head[34] << 8 | head[35];
        const uint32_t blob = (uint32_t)head[36] << 24 | head[37] << 16 | head[38] << 8 | head[39];
        CHECK(type == 0 && blob > 12);
        CHECK(head[40] == 0x00 && head[41] == 0x49 && head[42] == 0x32 && head[43] == 0x43);
    }

    /* A MIPI I3C run on the kit's mixed bus: within the limits, then with V_High's minimum above
     * the bus's 1.78 V highs. */
    playI3c(1);
    fillI3c(&settings, 1, 1500000);
    CHECK(p_EV_SetSettings("MIPI I3C", &settings) && p_GetErrorCode() == 0);
    CHECK(p_EV_ClearResult());
    evRun(&count, &failed);
    CHECK(count == 1 && failed == 0);
    fillI3c(&settings, 1, 1900000);
    CHECK(p_EV_SetSettings("MIPI I3C", &settings));
    evRun(&count, &failed);
    CHECK(count == 2 && failed == 1);
    if (count != 2 || failed != 1)
        printf("MIPI I3C counts %d, %d\n", count, failed);
    /* The JEDEC I3C (DDR5) test takes the place of the MIPI I3C one, with its own default limits
     * on the kit's pure bus: the kit's SDA changes 16 ns after SCL falls, past its 12 ns t_SCO
     * maximum. */
    playI3c(0);
    fillI3c(&settings, 0, 1900000);
    settings.limitBlock[947] = 0x00;
    CHECK(p_EV_SetSettings("JEDEC I3C (DDR5)", &settings) && p_GetErrorCode() == 0);
    CHECK(p_EV_ClearResult());
    evRun(&count, &failed);
    CHECK(count == 1 && failed == 1);
    if (count != 1 || failed != 1)
        printf("JEDEC I3C (DDR5) counts %d, %d\n", count, failed);

    /* A UART EV run: another standard makes a test of its own, which starts with no results. The
     * 9600 bit/s line's frames within f_UART limits of -0.5..0.5 %, then outside 0.3..0.5 % (the
     * decoder times a bit 0.16 % short). */
    playUart(9600);
    fillUart(&settings, 9600, -5, 5);
    CHECK(p_EV_SetSettings("UART(RS232)", &settings) && p_GetErrorCode() == 0);
    CHECK(p_EV_GetTestCount() == 0);
    evRun(&count, &failed);
    CHECK(count == 1 && failed == 0);
    fillUart(&settings, 9600, 3, 5);
    CHECK(p_EV_SetSettings("UART(RS232)", &settings));
    evRun(&count, &failed);
    CHECK(count == 2 && failed == 1);
    if (count != 2 || failed != 1)
        printf("UART EV counts %d, %d\n", count, failed);

    /* An SPI EV run on a 10 MHz bus, within f_SCLK limits of 9.9-10.1 MHz, then outside 11-12 MHz. */
    playSpi(10000);
    fillSpi(&settings, 10000, 9900000, 10100000);
    CHECK(p_EV_SetSettings("SPI", &settings) && p_GetErrorCode() == 0);
    evRun(&count, &failed);
    CHECK(count == 1 && failed == 0);
    fillSpi(&settings, 10000, 11000000, 12000000);
    CHECK(p_EV_SetSettings("SPI", &settings));
    evRun(&count, &failed);
    CHECK(count == 2 && failed == 1);
    if (count != 2 || failed != 1)
        printf("SPI EV counts %d, %d\n", count, failed);

    /* A PDM EV run on the 2.8224 MHz link, within f_CLK limits of 2.8-2.9 MHz, then outside
     * 3.2-3.3 MHz. */
    playPdm();
    fillPdm(&settings, 2800000, 2900000);
    CHECK(p_EV_SetSettings("PDM", &settings) && p_GetErrorCode() == 0);
    evRun(&count, &failed);
    CHECK(count == 1 && failed == 0);
    fillPdm(&settings, 3200000, 3300000);
    CHECK(p_EV_SetSettings("PDM", &settings));
    evRun(&count, &failed);
    CHECK(count == 2 && failed == 1);
    if (count != 2 || failed != 1)
        printf("PDM EV counts %d, %d\n", count, failed);

    /* An I2S EV run on the 2.7 MHz link, within f_SCK limits of 2.6-2.8 MHz, then outside
     * 2.8-2.9 MHz. */
    playI2s();
    fillI2s(&settings, 2600000, 2800000);
    CHECK(p_EV_SetSettings("I2S", &settings) && p_GetErrorCode() == 0);
    evRun(&count, &failed);
    CHECK(count == 1 && failed == 0);
    fillI2s(&settings, 2800000, 2900000);
    CHECK(p_EV_SetSettings("I2S", &settings));
    evRun(&count, &failed);
    CHECK(count == 2 && failed == 1);
    if (count != 2 || failed != 1)
        printf("I2S EV counts %d, %d\n", count, failed);

    /* A MIPI RFFE EV run on the 10 MHz bus, whose slow extended read runs at 5 MHz: within f_SCLK
     * limits of 0.1-10.5 MHz (the clock's periods before the capture's first decoded frame count
     * in it, the idle gap before it among them), then outside 11-12 MHz. */
    playRffe();
    fillRffe(&settings, 100000, 10500000);
    CHECK(p_EV_SetSettings("MIPI RFFE", &settings) && p_GetErrorCode() == 0);
    evRun(&count, &failed);
    CHECK(count == 1 && failed == 0);
    fillRffe(&settings, 11000000, 12000000);
    CHECK(p_EV_SetSettings("MIPI RFFE", &settings));
    evRun(&count, &failed);
    CHECK(count == 2 && failed == 1);
    if (count != 2 || failed != 1)
        printf("RFFE EV counts %d, %d\n", count, failed);
    CHECK(p_EV_Terminate(1) && p_GetErrorCode() == 0);
    CHECK(p_SetOPMode(0));

    p_ShutdownDevice();
    CHECK(p_GetErrorCode() == 0);

    /* Unloading with a parked acquisition thread returns. */
    CHECK(p_ScanDeviceList() == scopes);
    CHECK(p_InitDevice(names));
    CHECK(p_STD_StartAcquisition());
    CHECK(waitStatus(7) == 7);
    CHECK(dlclose(lib) == 0);

    if (failures) {
        printf("%d checks failed\n", failures);
        return 1;
    }
    printf("all checks passed\npicture %s%s\n", path, lockedWritable ? " (read-only folder case skipped: root)" : "");
    return 0;
}
