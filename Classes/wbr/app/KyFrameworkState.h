#pragma once

#include "wbr/app/tagResource.h"

#include <string>

// What start-up chose and found, for later readers such as the splash: the resolution record,
// the bundle versions and the content server's base URL.
class KyFrameworkState {
public:
    static KyFrameworkState* sharedFrameworkState();
    virtual ~KyFrameworkState() = default;

    virtual tagResource getSelectedResolution() const { return selectedResolution; }
    virtual void setSelectedResolution(tagResource resolution) { selectedResolution = resolution; }

    // The build setting unless overridden; empty means no server.
    const std::string& getContentBaseUrl() const { return contentBaseUrl; }
    // The desktop program's override. A non-empty URL gets the trailing "/" the URL patterns need.
    void setContentBaseUrl(const std::string& url);

    // Stored by the previous run (0 when none), and this build's.
    int previousBundleVersion = 0;
    int bundleVersion = 0;

private:
    KyFrameworkState();

    tagResource selectedResolution;
    std::string contentBaseUrl;
};
