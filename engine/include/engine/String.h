#pragma once

#include "engine/Ref.h"

#include <string>

namespace engine {

// Text value of plists and JSON: every scalar arrives as one of these.
class String : public Ref {
public:
    static String* create(const std::string& text);

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    void setString(const std::string& text) { text_ = text; }
    std::size_t length() const { return text_.size(); }

    // Leading numeric prefix as with atoi/atof: "12abc" is 12, "abc" is 0.
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    // "0", "false" (any case) and the empty text are false; everything else is true.
    bool boolValue() const;

    bool isEqual(const String* other) const { return other && other->text_ == text_; }
    String* deepCopy() const;

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

} // namespace engine
