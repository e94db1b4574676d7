#pragma once
// ValueDesc: a named, typed value description.

#include "ai/model/ValueType.h"

#include <string>

namespace kestrel::ai {

struct ValueDesc {
    std::string Name;
    ValueType Type = ValueType::Unknown;
};

} // namespace kestrel::ai
