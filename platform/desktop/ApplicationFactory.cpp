/*
 * Builds the demo application from WBRN_DEMO_SHEET, whatever options the caller passes.
 */
#include "ApplicationFactory.h"

#include "DemoApplication.h"
#include "DesktopOptions.h"

std::unique_ptr<engine::Application> createDesktopApplication(const DesktopOptions&)
{
    return std::make_unique<DemoApplication>(WBRN_DEMO_SHEET);
}
