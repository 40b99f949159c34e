/*
 * Turns a flag's text into a dialog policy by exact, case-sensitive match; kAsk has no name here.
 */
#include "DesktopHostOptions.h"

std::optional<DialogPolicy> dialogPolicyFromName(const std::string& name)
{
    if (name == "ok") return DialogPolicy::kOk;
    if (name == "cancel") return DialogPolicy::kCancel;
    return std::nullopt;
}
