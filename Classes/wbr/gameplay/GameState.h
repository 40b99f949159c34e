#pragma once

#include "engine/Ref.h"

#include <string>

class b2World;

enum CurrentState { kStateMenu = 0, kStatePlaying = 1, kStateFailBack = 2, kStateFailFront = 3 };

enum GameDifficultyLevels { kDifficultyEasy = 1, kDifficultyHard = 2, kDifficultyBrutal = 3 };

// Power kinds of the tokens; 0 is no power.
enum PowerUpType { kPowerNone = 0 };

// No game events are counted yet; the enumeration is where their kinds belong.
enum kDataEvent { kDataEventNone = 0 };

// A game event handed to GameState::processEvents.
class KyEventParams : public engine::Ref {
public:
    KyEventParams(kDataEvent kind, std::string eventName, float eventCount)
        : event(kind), name(std::move(eventName)), count(eventCount) {}

    kDataEvent event;
    std::string name;
    float count;
};

// The game's one shared record: scores, difficulty, chosen bird, phase of play and the world.
class GameState : public engine::Ref {
public:
    static GameState* sharedGameState();

    virtual int getChosenBirdieNumber() const { return chosenBirdieNumber; }
    virtual void setChosenBirdieNumber(int number) { chosenBirdieNumber = number; }
    virtual CurrentState getState() const { return state; }
    virtual void setState(CurrentState phase) { state = phase; }
    virtual int getActivePower() const { return activePower; }
    virtual void setActivePower(int power) { activePower = power; }
    virtual std::string getEndGameMessage() const { return endGameMessage; }
    virtual void setEndGameMessage(std::string message) { endGameMessage = std::move(message); }

    void loadGameState();
    void saveGameState();
    void loadBasedTopScoreForCurrentDifficulty();
    void setGameDifficultyLevel(GameDifficultyLevels level);
    void setCurrentGameTime(float seconds) { currentGameTime += seconds; }
    float getCurrentGameTime() const { return currentGameTime; }

    void scoreFetchRequest();
    void scoreSyncRequest();
    void scoreSaveRequest();

    void handleEvent(kDataEvent event, const std::string& name);
    void handleEventWithCount(kDataEvent event, const std::string& name, float count);
    bool processEvents(const KyEventParams& params);

    static std::string getBirdieTitleForNumber(int number);
    // "TOPSCORE" followed by the difficulty number.
    static std::string topScoreKey(int difficulty);

    int score = 0;
    int topScore = 0;
    int difficultyLevel = kDifficultyHard;
    b2World* world = nullptr;

private:
    GameState() = default;
    void syncTopScoreToFriends(bool saveOnly);

    float currentGameTime = 0;
    int chosenBirdieNumber = 1;
    CurrentState state = kStateMenu;
    int activePower = kPowerNone;
    std::string endGameMessage;
};
