#pragma once
// A decode run to its end on the calling thread, for work that runs its decodes one after the
// other off the user-interface thread (the batch report conversion). It takes the program's one
// analysis slot, so that it waits for a decode the windows started and they wait for it.

class LaDecodeHandler;

// Runs handler's bound decoder over its capture: true when the decoder produced records and was
// not force-stopped; false also without a plug-in or capture data. With notify the handler's
// results are finished as after a threaded decode (record count, report table).
bool RunDecodeSync(LaDecodeHandler &handler, bool notify);
