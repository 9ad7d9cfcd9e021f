/*
 * Declares the version text of the Scrivex build of the unscrambling unit.
 */
#pragma once
#include "UnScramble.h"

AnsiString ScrivexVersion(); // "15 Mar 04"
