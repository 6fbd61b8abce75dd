#pragma once
// The slip buffer lives with the slip printing now; this name stays for the code that still includes it.
#include "slipprint/SlipBuffer.h"
