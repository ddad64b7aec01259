#pragma once
// Version of the running operating-system kernel.

#include <QString>

struct KernelVersion
{
    int major = 0;
    int minor = 0;
    int patch = 0; // the third number, which stands where other systems put a build number
};

KernelVersion QueryKernelVersion();

// The version of a kernel release text such as "6.1.0-18-amd64"; missing numbers are 0.
KernelVersion KernelVersionFromRelease(const QString &release);

// major.minor.patch in decimal, e.g. "6.1.0".
QString KernelVersionText(const KernelVersion &version);
