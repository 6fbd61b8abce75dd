#pragma once
// The print-run state lives with the slip printing now; this name stays for the code that still includes it.
#include "slipprint/PrintRunState.h"
