// Contacts: Box2D reports them inside its step, where nothing may change, so
// they are only written down; after the steps each behaviour of both objects
// hears "contact began" once per other body.
#include <algorithm>
#include <set>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine {
using namespace physics_detail;

namespace {
bool live(const GameObject* o) {
    return o && !o->pendingDestroy();
}
}  // namespace

void Physics::Impl::BeginContact(b2Contact* contact) {
    const auto* a =
        reinterpret_cast<const FixtureTag*>(contact->GetFixtureA()->GetUserData().pointer);
    const auto* b =
        reinterpret_cast<const FixtureTag*>(contact->GetFixtureB()->GetUserData().pointer);
    if (a && b)
        contacts.push_back({*a, *b});
}

void Physics::Impl::deliver(World& w) {
    if (contacts.empty())
        return;
    const std::vector<ContactPair> pairs = std::move(contacts);
    contacts.clear();
    // Each receiver hears about each other object once, however many
    // fixtures or steps the contact began in.
    std::vector<std::pair<ObjectId, ObjectId>> messages;
    std::set<std::pair<ObjectId, ObjectId>> sent;
    auto add = [&](ObjectId receiver, ObjectId other) {
        if (receiver != other && sent.insert({receiver, other}).second)
            messages.push_back({receiver, other});
    };
    for (const ContactPair& c : pairs) {
        add(c.a.collider, c.b.body);
        add(c.a.body, c.b.body);
        add(c.b.collider, c.a.body);
        add(c.b.body, c.a.body);
    }
    for (const auto& [receiverId, otherId] : messages) {
        GameObject* receiver = w.find(receiverId);
        if (!live(receiver) || !live(w.find(otherId)))
            continue;
        for (Behaviour* b : receiver->getAll<Behaviour>()) {
            // Earlier notifications may have destroyed either object or
            // removed this behaviour: look again before each call.
            receiver = w.find(receiverId);
            GameObject* other = w.find(otherId);
            if (!live(receiver) || !live(other))
                break;
            const auto& comps = receiver->components();
            const bool attached = std::any_of(comps.begin(), comps.end(),
                                              [b](const auto& p) { return p.get() == b; });
            if (attached && b->isActiveAndEnabled())
                b->onContactBegin(*other);
        }
    }
}

}  // namespace engine
