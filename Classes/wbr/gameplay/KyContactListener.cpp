/*
 * Box2D calls these hooks as fixtures start and stop touching; records match only with the same
 * fixtures in the same order.
 */
#include "wbr/gameplay/KyContactListener.h"

#include <algorithm>

void KyContactListener::BeginContact(b2Contact* contact)
{
    contacts.emplace_back(contact->GetFixtureA(), contact->GetFixtureB());
}

void KyContactListener::EndContact(b2Contact* contact)
{
    const ContactRecord ended(contact->GetFixtureA(), contact->GetFixtureB());
    auto found = std::find(contacts.begin(), contacts.end(), ended);
    if (found != contacts.end()) contacts.erase(found);
}
