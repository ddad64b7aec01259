// usbport: the oscilloscopes' USB device manager. One manager per process lists the instruments
// (starting those in their controller's boot loader, identifying each by its EEPROM identity
// record), shares what it found with other processes through a registry in shared memory,
// connects instruments by their index in its list and moves commands, bulk data, control
// requests, EEPROM contents and FPGA configurations to them. Every export works on that one
// manager; none throws or shows a message, and failures are results only.
#pragma once

#include <stdint.h>

#define USBPORT_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Manager
USBPORT_API bool InitUSBMng(void);
USBPORT_API bool CloseUSBMng(void);
USBPORT_API bool RegProductID(uint32_t group);
USBPORT_API uint32_t GetRegProductID(void);
USBPORT_API int32_t GetDeviceCnt(void);
USBPORT_API uint32_t GetDeviceInfo(void *out);   // 20,368 bytes when given
USBPORT_API int32_t GetProcessIDCnt(void);

// Devices by index
USBPORT_API bool ConnectDev(uint32_t n, uint8_t open);
USBPORT_API bool IsConnect(uint32_t n);
USBPORT_API uint32_t GetUSBType(uint32_t n);
USBPORT_API uint32_t GetTestCode(uint32_t n, uint32_t type, void *buffer);
USBPORT_API bool SetTestCode(uint32_t n, uint32_t type, uint32_t *value);

// Transfers
USBPORT_API bool WriteCmd(uint32_t n, uint32_t command, uint32_t parameter);
USBPORT_API bool WriteData(uint32_t n, const void *buffer, uint32_t length);
USBPORT_API bool ReadData(uint32_t n, void *buffer, uint32_t *length);
USBPORT_API void ClearLeakData(uint32_t n);
USBPORT_API void SetWaitTimeOut(uint32_t n, uint32_t ms);
USBPORT_API bool ReadFromCtrlEndPoint(uint32_t n, uint8_t request, uint16_t index, uint16_t value, void *buffer,
                                      uint32_t *length);
USBPORT_API bool WriteToCtrlEndPoint(uint32_t n, uint8_t request, uint16_t index, uint16_t value, void *buffer,
                                     uint32_t length);
USBPORT_API bool RW_TCA(uint32_t n, uint8_t *buffer, int32_t length, uint8_t channel, uint8_t address, uint8_t write);

// Store and configuration
USBPORT_API bool ReadEeprom(uint32_t n, uint32_t address, void *buffer, uint32_t length);
USBPORT_API bool WriteEeprom(uint32_t n, uint32_t address, const void *buffer, uint32_t length);
USBPORT_API bool ReadEepromEx(uint32_t n, void *record);   // the 188 decoded identity bytes
USBPORT_API bool SetFPGAMasterEnd(uint32_t n);
USBPORT_API bool LoadFpgaFw(uint32_t n, const uint8_t *stream, uint32_t size);

#ifdef __cplusplus
}
#endif
