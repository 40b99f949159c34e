#pragma once

#include "wbr/services/HostBridge.h"

// The host bridge over the Java VM: each call finds the host class's static method afresh.
// A missing class or method, or a Java exception thrown by the method, is a failed call.
class JniHost : public HostBridge {
public:
    bool callVoid(const std::string& method, const std::string& signature,
                  const std::vector<std::string>& arguments) override;
    bool callBool(const std::string& method, const std::string& signature, const std::vector<std::string>& arguments,
                  bool* found = nullptr) override;

private:
    enum class Outcome { kMissing, kThrew, kReturned };
    Outcome invoke(const std::string& method, const std::string& signature,
                   const std::vector<std::string>& arguments, char returnType, bool* result);
};
