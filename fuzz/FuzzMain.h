#pragma once
// Shared set-up for the fuzz targets: an offscreen Qt application for the targets that need
// widgets, and the input written to a file for the readers that take a file name.

#include "rtl/Rtl.h"

#include <cstddef>
#include <cstdint>

namespace fuzz {
void ensureApplication(); // offscreen QApplication, Application object, scripted boxes
AnsiString writeInput(const uint8_t* data, size_t size, const char* name); // a file in a private folder
AnsiString privateFolder();
// From now on every input box is answered OK with this text, every open dialog with this file.
void answerInputWith(const AnsiString& text);
void answerOpenWith(const AnsiString& file);
} // namespace fuzz
