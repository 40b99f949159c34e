/*
 * Keeps one state object, created on first use and never deleted, and normalises the content URL
 * as it is stored.
 */
#include "wbr/app/KyFrameworkState.h"

#include "wbrn/Settings.h"

KyFrameworkState* KyFrameworkState::sharedFrameworkState()
{
    static KyFrameworkState* state = new KyFrameworkState();
    return state;
}

KyFrameworkState::KyFrameworkState() { setContentBaseUrl(wbrn::settings::kContentServerUrl); }

void KyFrameworkState::setContentBaseUrl(const std::string& url)
{
    contentBaseUrl = url;
    // The empty test must come first, since back() is undefined on an empty string.
    if (!contentBaseUrl.empty() && contentBaseUrl.back() != '/') contentBaseUrl += '/';
}
