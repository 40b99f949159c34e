/*
 * Feeds contacts taken from a real physics world straight into the listener and checks the list it
 * keeps. A pair begun twice is stored twice, each end removes the earliest equal record, and an
 * end without a match changes nothing.
 */
#include "wbr/gameplay/KyContactListener.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

TEST(ContactRecords, DuplicatePairsGoOnePerEndInOrder)
{
    // Three overlapping boxes give the world three real contacts to report by hand.
    b2World world(b2Vec2(0, 0));
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    for (int i = 0; i < 3; ++i) world.CreateBody(&definition)->CreateFixture(&box, 1);
    world.Step(1.0f / 60, 8, 3);
    b2Contact* first = world.GetContactList();
    ASSERT_NE(first, nullptr);
    b2Contact* second = first->GetNext();
    ASSERT_NE(second, nullptr);
    const KyContactListener::ContactRecord p(first->GetFixtureA(), first->GetFixtureB());
    const KyContactListener::ContactRecord q(second->GetFixtureA(), second->GetFixtureB());
    using Records = std::vector<KyContactListener::ContactRecord>;

    // The listener is not attached to the world, so its list changes only through the calls below:
    // p q p, then q p, then q, which a further end of p leaves alone, then empty.
    KyContactListener listener;
    listener.BeginContact(first);
    listener.BeginContact(second);
    listener.BeginContact(first);
    ASSERT_EQ(listener.getContacts(), (Records{p, q, p}));
    listener.EndContact(first);
    EXPECT_EQ(listener.getContacts(), (Records{q, p}));
    listener.EndContact(first);
    EXPECT_EQ(listener.getContacts(), (Records{q}));
    listener.EndContact(first);
    EXPECT_EQ(listener.getContacts(), (Records{q}));
    listener.EndContact(second);
    EXPECT_TRUE(listener.getContacts().empty());
}
