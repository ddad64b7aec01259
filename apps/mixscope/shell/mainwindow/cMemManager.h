#pragma once
// Memory the analyser windows may plan their capture storage with.

#include <QObject>

class cMemManager : public QObject
{
    Q_OBJECT

public:
    cMemManager();

    // Reads the available memory, trims the heap (best effort) and reads the process's resident
    // size; usable = 80 % of available.
    void updateMemoryStatus();
    // 0 to 100; anything else gives 50.
    void setMemoryPercent(unsigned int percent);

    int iAvailKB = 0;
    int iWorkingSetKB = 0;
    int iUsableKB = 0;
    int iMemoryPercent = 50;
};

// Installed memory in MiB; 0 when it cannot be asked.
unsigned int totalPhysicalMemoryMB();
