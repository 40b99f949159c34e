/*
 * Checks when the rating prompt falls due and how its counts are kept. The current time is passed
 * in as seconds, so tests step over days without waiting, and the state lives in a JSON file in a
 * temporary folder. Starting up counts a use and reporting an event counts an event; both return
 * whether a prompt is due. Recording the answer then decides when, if at all, the next one comes.
 */
#include "desktop/RatingPrompt.h"

#include "LogCapture.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kStart = 1'700'000'000;

TEST(RatingPromptTest, ConfigurationComesInTheHostCallsOrder)
{
    // The order is events, reminder time, uses, days and debug flag. The numbers all differ, so a
    // swap would show.
    const auto config = RatingPromptConfig::fromHostArguments({"5", "2.5", "3", "10", "false"});
    EXPECT_EQ(config.eventsUntilPrompt, 5);
    EXPECT_DOUBLE_EQ(config.timeBeforeReminder, 2.5);
    EXPECT_EQ(config.usesUntilPrompt, 3);
    EXPECT_DOUBLE_EQ(config.daysUntilPrompt, 10);
    EXPECT_FALSE(config.debugMode);

    // Empty or non-numeric text counts as 0. The debug flag accepts both "1" and "YES".
    const auto lenient = RatingPromptConfig::fromHostArguments({"", "soon", "2", "1", "1"});
    EXPECT_EQ(lenient.eventsUntilPrompt, 0);
    EXPECT_DOUBLE_EQ(lenient.timeBeforeReminder, 0);
    EXPECT_TRUE(lenient.debugMode);
    EXPECT_TRUE(RatingPromptConfig::fromHostArguments({"", "", "", "", "YES"}).debugMode);
}

TEST(RatingPromptTest, IsDueOnceUsesEventsAndDaysAreAllReached)
{
    testing_support::TempDir folder;
    RatingPrompt prompt(folder.file("rating.json"));
    RatingPromptConfig config;
    config.usesUntilPrompt = 2;
    config.eventsUntilPrompt = 1;
    config.daysUntilPrompt = 3;

    EXPECT_FALSE(prompt.initialize(config, kStart));            // one use
    EXPECT_FALSE(prompt.significantEvent(kStart + kDay));       // one event, still one use
    EXPECT_FALSE(prompt.initialize(config, kStart + 2 * kDay)); // two uses, two days
    // The last condition falls into place: exactly three days since the first use, with two uses
    // and two events.
    EXPECT_TRUE(prompt.significantEvent(kStart + 3 * kDay));
}

TEST(RatingPromptTest, AnswersDecideTheNextPrompt)
{
    testing_support::TempDir folder;
    RatingPromptConfig config;
    config.timeBeforeReminder = 1;

    RatingPrompt later(folder.file("later.json"));
    // The default thresholds are already met by the first use, so the answer alone decides what
    // follows.
    ASSERT_TRUE(later.initialize(config, kStart));
    later.recordPrompt(RatingAnswer::kRemindLater, kStart);
    EXPECT_FALSE(later.significantEvent(kStart + kDay / 2));
    // A full day equals the reminder time of 1, and reaching it is enough; half a day above was
    // not.
    EXPECT_TRUE(later.significantEvent(kStart + kDay));

    for (RatingAnswer final : {RatingAnswer::kRate, RatingAnswer::kDecline}) {
        // Each answer gets its own file, so one stored answer cannot affect the other.
        RatingPrompt prompt(folder.file(final == RatingAnswer::kRate ? "rated.json" : "declined.json"));
        ASSERT_TRUE(prompt.initialize(config, kStart));
        prompt.recordPrompt(final, kStart);
        EXPECT_FALSE(prompt.significantEvent(kStart + 100 * kDay));
    }

    config.debugMode = true;
    // Opens the file in which the loop stored a rating.
    RatingPrompt debug(folder.file("rated.json"));
    EXPECT_TRUE(debug.initialize(config, kStart)) << "debug mode prompts even after a rating";
}

TEST(RatingPromptTest, CountsSurviveARestartAndACorruptFileStartsAfresh)
{
    testing_support::TempDir folder;
    {
        RatingPrompt first(folder.file("rating.json"));
        first.initialize({}, kStart);
        first.significantEvent(kStart + 10);
        first.recordPrompt(RatingAnswer::kRemindLater, kStart + 20);
    }
    RatingPrompt second(folder.file("rating.json"));
    EXPECT_EQ(second.counts().uses, 1);
    EXPECT_EQ(second.counts().significantEvents, 1);
    EXPECT_EQ(second.counts().promptsShown, 1);
    EXPECT_EQ(second.counts().firstUseTime, kStart);
    EXPECT_EQ(second.counts().lastPromptTime, kStart + 20);

    // Cut off in the middle of the object. The 4 in it must not be taken over.
    folder.write("rating.json", "{\"uses\": 4,");
    // Must exist before the next prompt, whose constructor reads the file and logs the failure.
    testing_support::LogCapture log;
    RatingPrompt corrupt(folder.file("rating.json"));
    EXPECT_EQ(corrupt.counts().uses, 0);
    EXPECT_TRUE(log.contains("unreadable"));
}

} // namespace
