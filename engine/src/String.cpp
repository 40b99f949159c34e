/*
 * Wraps text in an autoreleased object and converts it to a number or truth value on request.
 */
#include "engine/String.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {

String* String::create(const std::string& text)
{
    auto* value = new String(text);
    value->autorelease();
    return value;
}

// The numeric conversions read a leading number and give 0 when there is none, so "12px" becomes
// 12.
int String::intValue() const { return std::atoi(text_.c_str()); }

float String::floatValue() const { return static_cast<float>(std::atof(text_.c_str())); }

double String::doubleValue() const { return std::atof(text_.c_str()); }

bool String::boolValue() const
{
    // Only empty text, "0" and "false" in any letter case are false; "0.0" and "no" are true.
    if (text_.empty() || text_ == "0") return false;
    std::string lower = text_;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower != "false";
}

String* String::deepCopy() const { return create(text_); }

} // namespace engine
