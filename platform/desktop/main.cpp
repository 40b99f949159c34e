/*
 * Parses the command line, then prints the usage or runs the program and passes on its exit code.
 */
#include "DesktopOptions.h"
#include "DesktopProgram.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const std::string program = argc > 0 ? argv[0] : "wbrn";
    DesktopOptions options;
    std::string error;
    if (!parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), error.c_str(), desktopUsage(program).c_str());
        // A bad command line gives 2, distinct from the 1 of a failed run.
        return 2;
    }
    if (options.help) {
        std::fputs(desktopUsage(program).c_str(), stdout);
        return 0;
    }
    return DesktopProgram(std::move(options)).run();
}
