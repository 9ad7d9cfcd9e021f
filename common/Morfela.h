/*
 * Declares the version text of the Morfela build of the unscrambling unit.
 */
#pragma once
#include "UnScramble.h"

AnsiString MorfelaVersion(); // "12 July 00"
