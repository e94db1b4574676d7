/*
 * Builds the fallback editor text, so a class named Add reads as Add().
 */
#include "ai/model/BaseExpression.h"

#include "ai/model/ClassDescriptor.h"

namespace kestrel::ai {

std::string BaseExpression::GetText(const ValueNamer& /*brain*/) const {
    std::string text(Descriptor().Name);
    text += "()";
    return text;
}

} // namespace kestrel::ai
