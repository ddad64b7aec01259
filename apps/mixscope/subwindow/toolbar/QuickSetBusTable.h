#pragma once
// The buses of the quick-set menu's bus form, ended by a row with id -1.

struct QuickSetBusRow
{
    int id;                        // the row id the window's quick set receives
    int trigType;                  // trigger type; 2 ("Single Level") for a bus without its own trigger
    const char *name;              // up to 35 characters; empty for the default entry
    int portFlags;                 // non-zero when the bus has a port of its own on the device
    const char *const *subOptions; // null-ended option texts, or null
};

extern const QuickSetBusRow QuickSetBusTable[];
