/*
 * Simulates the particles of one emitter, following a preset it only points to, so the preset must
 * stay alive while it is set. play zeroes the clock and the fractional carry and fires the burst;
 * advance then ages and moves the live particles, and goes on to emit by rate and loop only while
 * emitting. currentSize and currentColor work out the look from a particle's age and leave the
 * particle unchanged.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/ParticlePreset.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void ParticleSystem::setPreset(const ParticlePreset* p) {
    preset = p;
    if (p) {
        sortingLayer = p->layer;
        sortingOrder = p->order;
    }
}

void ParticleSystem::play() {
    emitting_ = preset != nullptr;
    runTime_ = 0;
    emitCarry_ = 0;
    if (emitting_)
        emit(preset->burst);
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::emit(int count) {
    if (!preset || count <= 0)
        return;
    const Vec3 origin = object().position();
    const ParticlePreset& p = *preset;
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        Particle q;
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float r = p.spawnRadius * std::sqrt(Random::range(0.0f, 1.0f));
        const float around = Random::range(0.0f, 360.0f) * kDegToRad;
        q.pos = {origin.x + r * std::cos(around), origin.y + r * std::sin(around)};
        const float dir = p.angle.pick() * kDegToRad;
        const float speed = p.speed.pick();
        q.vel = {speed * std::cos(dir), speed * std::sin(dir)};
        q.life = p.lifetime.pick();
        q.size = p.size.pick();
        q.spin = p.spin.pick();
        q.angle = Random::range(0.0f, 360.0f);
        if (hasStartColor)
            q.color = startColor;
        else if (!p.colors.empty())
            q.color = p.colors[static_cast<std::size_t>(
                Random::range(0, static_cast<int>(p.colors.size())))];
        particles_.push_back(q);
    }
}

void ParticleSystem::advance(float dt) {
    if (dt <= 0)
        return;
    // Age and move what is alive, dropping what has lived its life (order kept).
    std::size_t alive = 0;
    const float gravity = preset ? preset->gravity : 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle q = particles_[i];
        q.age += dt;
        if (q.age >= q.life)
            continue;
        q.vel.y += gravity * dt;
        q.pos.x += q.vel.x * dt;
        q.pos.y += q.vel.y * dt;
        q.angle += q.spin * dt;
        particles_[alive++] = q;
    }
    particles_.resize(alive);

    if (!emitting_ || !preset)
        return;
    runTime_ += dt;
    emitCarry_ += preset->rate * dt;
    // Whole particles are emitted and the fraction is kept: rate 10 with dt 0.25 makes 2.5, so 2
    // now and 0.5 carried over. They come after the move above, so they start at age 0.
    const int due = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    emit(due);
    if (runTime_ >= preset->duration) {
        if (preset->loop) {
            // Keeps the overshoot so loops hold their beat: at duration 1, a run time of 1.25
            // restarts at 0.25.
            runTime_ = std::fmod(runTime_, preset->duration);
            emit(preset->burst);
        } else {
            emitting_ = false;
        }
    }
}

float ParticleSystem::currentSize(const Particle& p) const {
    const float endSize = preset ? preset->endSize : 1;
    // A life of zero counts as finished, which avoids dividing by zero.
    const float t = p.life > 0 ? p.age / p.life : 1;
    return p.size * lerp(1.0f, endSize, t);
}

Color ParticleSystem::currentColor(const Particle& p) const {
    Color c = p.color;
    if (preset && preset->fadeOut && p.life > 0)
        c.a *= 1 - p.age / p.life;
    return c;
}

}  // namespace engine
