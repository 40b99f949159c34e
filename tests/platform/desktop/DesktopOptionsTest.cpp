/*
 * Feeds argument lists, without a leading program name, to parseDesktopOptions and checks either
 * the fields it fills or the text of its refusal. Parsing goes through one local helper that
 * starts from fresh options and an empty error, so a test can parse several times with the same
 * variables. The last test compares the usage text with the option table instead of parsing.
 */
#include "DesktopOptions.h"

#include <gtest/gtest.h>

namespace {

bool parse(const std::vector<std::string>& arguments, DesktopOptions& options, std::string& error)
{
    // Without this reset, a value left by an earlier parse in the same test could satisfy a later
    // check, and the default checks would see old fields.
    options = DesktopOptions();
    error.clear();
    return parseDesktopOptions(arguments, options, error);
}

} // namespace

TEST(DesktopOptions, ValuesLandInTheirFields)
{
    DesktopOptions options;
    std::string error;
    // The content folder uses the joined form with an equals sign while the others pass the value
    // as the next argument, so both spellings are covered.
    ASSERT_TRUE(parse({"--headless", "--size", "640x480", "--content=/c", "--data-dir", "/d", "--seed", "7",
                       "--frames", "30", "--fixed-dt", "0.02", "--screenshot", "s.png", "--log-level", "debug"},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frameSize, engine::Size(640, 480));
    EXPECT_EQ(options.contentDir, "/c");
    EXPECT_EQ(options.dataDir, "/d");
    EXPECT_EQ(options.seed, 7);
    EXPECT_EQ(options.frames, 30);
    // An unset optional becomes 0 here and fails the comparison, rather than being read while
    // empty.
    EXPECT_DOUBLE_EQ(options.fixedDt.value_or(0), 0.02);
    EXPECT_EQ(options.screenshotPath, "s.png");
    EXPECT_EQ(options.logLevel, engine::LogLevel::kDebug);
    // This needs its own parse because a time limit and a frame limit are refused together, and
    // the list above already sets frames.
    ASSERT_TRUE(parse({"--seconds", "2.5"}, options, error));
    EXPECT_DOUBLE_EQ(options.seconds.value_or(0), 2.5);
}

TEST(DesktopOptions, GameAndHostFlagsLandInTheirFields)
{
    DesktopOptions options;
    std::string error;
    // The null renderer and the background time are both refused without --headless, so it has to
    // be in this list.
    ASSERT_TRUE(parse({"--headless", "--renderer", "null", "--autoplay", "--autoplay-skill", "0.25", "--background-at",
                       "3", "--content-server", "http://127.0.0.1:8000/", "--dialogs", "cancel", "--offline", "--store",
                       "amazon", "--open-store-page"},
                      options, error))
        << error;
    EXPECT_TRUE(options.nullRenderer);
    EXPECT_TRUE(options.autoplay);
    EXPECT_DOUBLE_EQ(options.autoplaySkill, 0.25);
    EXPECT_DOUBLE_EQ(options.backgroundAt.value_or(0), 3);
    EXPECT_EQ(options.contentServerUrl, "http://127.0.0.1:8000/");
    EXPECT_EQ(options.dialogs, DialogPolicy::kCancel);
    EXPECT_TRUE(options.offline);
    EXPECT_EQ(options.storeName, "amazon");
    EXPECT_TRUE(options.openStorePage);

    // Defaults: software drawing, the build's server, the policy left to the mode.
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_FALSE(options.nullRenderer);
    EXPECT_FALSE(options.contentServerUrl.has_value());
    EXPECT_FALSE(options.dialogs.has_value());
    EXPECT_EQ(options.storeName, "google");
    // An empty server text means no server at all.
    ASSERT_TRUE(parse({"--content-server="}, options, error)) << error;
    // The field is now set but empty, which differs from the unset state checked above: an unset
    // optional would not compare equal to the empty text.
    EXPECT_EQ(options.contentServerUrl, "");
}

TEST(DesktopOptions, WrongArgumentsAreRefusedWithAReason)
{
    // Each row pairs an argument list with a fragment its error must contain. Some rows probe
    // limits, such as a width of 0 or a skill of 1.5; others join values that are accepted
    // elsewhere but conflict or lack a companion flag.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--nonsense"}, "unknown option --nonsense"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "640"}, "bad value for --size"},
        {{"--size", "0x480"}, "bad value for --size"},
        {{"--seconds", "-1"}, "bad value for --seconds"},
        {{"--frames", "ten"}, "bad value for --frames"},
        {{"--fixed-dt", "0"}, "bad value for --fixed-dt"},
        {{"--log-level", "loud"}, "bad value for --log-level"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--seconds", "1", "--frames", "2"}, "not both"},
        {{"--autoplay-skill", "1.5"}, "bad value for --autoplay-skill"},
        {{"--dialogs", "maybe"}, "bad value for --dialogs"},
        {{"--content-server", "file:///etc/"}, "bad value for --content-server"},
        {{"--renderer", "opengl"}, "bad value for --renderer"},
        {{"--renderer", "null"}, "needs --headless"},
        {{"--background-at", "2"}, "needs --headless"},
        {{"--headless", "--renderer", "null", "--screenshot", "s.png"}, "needs the software renderer"},
    };
    for (const auto& [arguments, reason] : cases) {
        // Names the failing row by its first argument, so a row must never have an empty list.
        SCOPED_TRACE(arguments.front());
        DesktopOptions options;
        std::string error;
        EXPECT_FALSE(parse(arguments, options, error));
        // Checking the reason as well catches a row that is refused for some other cause.
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(DesktopOptions, UsageListsEveryFlagOfTheTable)
{
    const std::string usage = desktopUsage("wbrn");
    // Walking the table means a newly added option is checked without editing this test.
    for (const DesktopOptionRow& row : desktopOptionTable()) EXPECT_NE(usage.find(row.name), std::string::npos) << row.name;
}
