#pragma once
// Qt 5.15's offscreen platform never frees the screen it adds (nor what hangs off it). Test
// programs call this once their application object exists, so that under LeakSanitizer only
// that screen is exempt from the leak check at exit; without a leak checker it does nothing.

void ignoreOffscreenScreenLeaks();
