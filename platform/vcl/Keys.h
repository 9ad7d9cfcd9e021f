#pragma once
// Keys as the programs expect them: virtual-key codes, and a held key as repeated key-downs.

#include "vcl/Types.h"

// Asks X11 to send a held key as repeated presses and one release; false where that is not X11.
bool EnableDetectableAutoRepeat();
// The virtual-key code of a Qt key.
uint16_t VirtualKeyFromQt(int qtKey, const QString& text);
