/*
 * Keeps the one installed host back end and builds the JNI signatures used to call it. A
 * placeholder that reports each method as missing fills the slot when there is no host, so callers
 * need no null check.
 */
#include "wbr/services/HostBridge.h"

#include <cstdio>

namespace {

// Stands in until a host is installed: every method is missing.
class AbsentHost final : public HostBridge {
public:
    bool callVoid(const std::string&, const std::string&, const std::vector<std::string>&) override
    {
        return false;
    }
    bool callBool(const std::string&, const std::string&, const std::vector<std::string>&, bool* found) override
    {
        if (found) *found = false;
        return false;
    }
};

std::unique_ptr<HostBridge>& installed()
{
    // Built on first use, so shared works before install has been called.
    static std::unique_ptr<HostBridge> bridge = std::make_unique<AbsentHost>();
    return bridge;
}

} // namespace

std::string HostBridge::hostClassPath()
{
    char path[64];
    std::snprintf(path, sizeof path, "com/%s/%s/Game", "lumenfox", "wbrn");
    return path;
}

HostBridge& HostBridge::shared() { return *installed(); }

void HostBridge::install(std::unique_ptr<HostBridge> bridge)
{
    // The old back end is destroyed here; references taken earlier from shared must not be used
    // afterwards.
    installed() = bridge ? std::move(bridge) : std::make_unique<AbsentHost>();
}

std::string HostBridge::stringSignature(std::size_t argumentCount, char returnType)
{
    // Two arguments and 'Z' give "(Ljava/lang/String;Ljava/lang/String;)Z".
    std::string signature = "(";
    for (std::size_t i = 0; i < argumentCount; ++i) signature += "Ljava/lang/String;";
    signature += ')';
    signature += returnType;
    return signature;
}

bool HostBridge::signatureMatches(const std::string& signature, std::size_t argumentCount, char returnType)
{
    return signature == stringSignature(argumentCount, returnType);
}
