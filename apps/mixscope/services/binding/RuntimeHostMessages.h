#pragma once
// The binding's messages to the user. Every box runs through the modal-dialog seam.

// A modal critical box with a fixed text (translated in the context "RuntimeLibraryLoader").
void ShowRuntimeCritical(const char *text);

// While on, what the run time would show in a message box (jxusb's host messages) becomes a
// warning box on the GUI thread: at once from the GUI thread, queued from the run time's own
// threads, so that a reader or logger thread never waits for the user.
void ShowRuntimeHostMessages(bool on);
