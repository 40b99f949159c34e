#pragma once

#include "DesktopHostOptions.h"

#include <string>
#include <vector>

enum class DialogAnswer { kOk, kCancel };

// Native dialogs on a computer: an SDL message box, or the answer the policy gives at once.
class DesktopDialogs {
public:
    explicit DesktopDialogs(DialogPolicy policy) : policy_(policy) {}

    // `buttons` holds the OK text first and, when there is one, the Cancel text. Blocks while
    // the box is shown; a box that cannot be shown counts as Cancel.
    DialogAnswer ask(const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons) const;

private:
    DialogPolicy policy_;
};
