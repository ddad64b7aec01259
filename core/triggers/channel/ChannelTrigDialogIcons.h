#pragma once
// The pictures of the channel-trigger dialogs' buttons (Default here; OK and Cancel with the
// clause dialogs'). They live in static libraries, so the resources are registered by hand.

void InitChannelTrigDialogIcons();
