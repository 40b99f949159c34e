#pragma once

#include <box2d/box2d.h>

#include <utility>
#include <vector>

// Records the fixture pairs that touch, in the order their contacts began.
class KyContactListener : public b2ContactListener {
public:
    using ContactRecord = std::pair<b2Fixture*, b2Fixture*>;

    void BeginContact(b2Contact* contact) override;
    // Removes the first matching record; an unknown pair changes nothing.
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    const std::vector<ContactRecord>& getContacts() const { return contacts; }

private:
    std::vector<ContactRecord> contacts;
};
