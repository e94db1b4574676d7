#pragma once
#include "ai/model/Brain.h"
