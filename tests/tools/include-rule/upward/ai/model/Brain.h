#pragma once
// The deliberate fault: the model reaches up into the run time.
#include "ai/runtime/State.h"
