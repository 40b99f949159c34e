#pragma once

#include <memory>
#include <string>
#include <vector>

// Calls into the host application: static methods of one host class, looked up afresh by name
// and JNI signature on every call. A method the host lacks makes the call a no-op.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Path of the host class, "com/lumenfox/wbrn/Game".
    static std::string hostClassPath();

    // The installed back end; until one is installed every call is a failed lookup.
    static HostBridge& shared();
    // Null restores the back end without a host.
    static void install(std::unique_ptr<HostBridge> bridge);

    // "(Ljava/lang/String;…)R" with one string per argument; R is 'V' (void) or 'Z' (boolean).
    static std::string stringSignature(std::size_t argumentCount, char returnType);
    // Whether a call with `argumentCount` strings expecting `returnType` may use `signature`.
    static bool signatureMatches(const std::string& signature, std::size_t argumentCount, char returnType);

    // Calls a void method; false when the lookup failed (nothing was called).
    virtual bool callVoid(const std::string& method, const std::string& signature,
                          const std::vector<std::string>& arguments) = 0;
    // Calls a boolean method; a failed lookup yields false and sets *found to false.
    virtual bool callBool(const std::string& method, const std::string& signature,
                          const std::vector<std::string>& arguments, bool* found = nullptr) = 0;
};
