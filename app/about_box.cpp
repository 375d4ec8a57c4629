#include "app/about_box.h"

// The About box window comes with the control panel's windows; until then
// the item is there and choosing it changes nothing.
void OpenAboutBox(void*) {}
