/*
 * Simulates particles on the CPU and turns the live ones into quads facing the view or a fixed
 * direction. Each LateUpdate may start a pending effect and then calls Simulate, which ages and
 * moves particles, fires bursts, emits at the steady rate and refreshes the bounds. Bursts, the
 * rate and outside callers all go through Emit, which draws its rolls from the system's own
 * generator. Play, Stop and Clear pass the request on to the systems gathered from the object and
 * its children. BuildGeometry and GetWorldBounds only read the state that Simulate and Emit leave
 * behind.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/Material.h"
#include <algorithm>
#include <cmath>

namespace qf {
namespace {

constexpr int kParticleLimit = 100000;

uint32_t NextSeed() {
    // Particle randomness never draws on the game's generator, so effects cannot change game rolls.
    static uint64_t counter = 0;
    // The counter gives successive calls different inputs even while the game's seed stays the
    // same; the shifts and multiplications then spread that small difference over all bits.
    uint64_t z = Random::seed() + 0x9E3779B97F4A7C15ull * ++counter;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    const uint32_t s = static_cast<uint32_t>(z ^ (z >> 31));
    // Zero is replaced because it means "not seeded yet" to PlaySelf and Emit, and because the
    // xorshift in Next01 would stay at zero forever.
    return s ? s : 1u;
}

std::shared_ptr<Texture> SoftDot() {
    constexpr int n = 32;
    auto t = std::make_shared<Texture>(n, n);
    t->SetName("Default-Particle");
    std::vector<uint8_t>& px = t->mutablePixels();
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            // Opacity falls from the centre to nothing at the inscribed circle, and squaring it
            // softens the edge. The four middle pixels lie about 0.044 from the centre, which
            // gives 0.956 squared, or alpha 233; the corners lie beyond 1 and clamp to 0.
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &px[(size_t(y) * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * a * 255.0f + 0.5f);
        }
    }
    return t;
}

}  // namespace

// One instance is built on first use and handed to every caller, so changing it changes all
// systems that draw without a material of their own.
std::shared_ptr<Material> ParticleSystem::DefaultMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("Particles/Alpha Blended");
        mat->SetName("Default-Particle");
        mat->mainTexture = SoftDot();
        return mat;
    }();
    return m;
}

// A 32-bit xorshift step. Only the top 24 bits are used, which a float holds exactly, so the
// result can be 0 but never reaches 1.
float ParticleSystem::Next01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::OnEnable() {
    RendererComponent::OnEnable();
    // Decided on the first frame, so that code setting up a new effect can still switch it off.
    autoPlayPending_ = true;
}

void ParticleSystem::LateUpdate() {
    // The start is handled before Simulate, so an effect without a delay already emits in its
    // first frame.
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (playOnAwake) PlaySelf();
    }
    Simulate(Time::deltaTime());
}

void ParticleSystem::PlaySelf() {
    // Clearing the flag here keeps the automatic start from undoing a Play that was followed by a
    // Stop before the first frame.
    autoPlayPending_ = false;
    if (playing_ && emitting_) return;
    // Seeding happens once per system: a later Play continues the random sequence instead of
    // repeating it, even with a fixed randomSeed.
    if (!rng_) rng_ = randomSeed ? randomSeed : NextSeed();
    particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, kParticleLimit)));
    playing_ = emitting_ = true;
    time_ = 0.0f;
    delayLeft_ = std::max(startDelay, 0.0f);
    emitCarry_ = 0.0f;
    burstCyclesDone_.assign(bursts.size(), 0);
}

// Particles are left alone, and Simulate goes on moving them until they expire, so isPlaying() can
// be false while IsAlive() is still true.
void ParticleSystem::StopSelf() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Play() {
    std::vector<ParticleSystem*> all;
    gameObject()->GetComponentsInChildren(all, true);
    for (ParticleSystem* ps : all) ps->PlaySelf();
}

void ParticleSystem::Stop() {
    std::vector<ParticleSystem*> all;
    gameObject()->GetComponentsInChildren(all, true);
    for (ParticleSystem* ps : all) ps->StopSelf();
}

void ParticleSystem::Clear() {
    std::vector<ParticleSystem*> all;
    gameObject()->GetComponentsInChildren(all, true);
    for (ParticleSystem* ps : all) ps->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    if (!rng_) rng_ = randomSeed ? randomSeed : NextSeed();
    // Past the free room every further particle would be refused: a huge burst count costs nothing.
    const int room = std::clamp(maxParticles, 0, kParticleLimit) - static_cast<int>(particles_.size());
    for (int i = 0; i < std::min(count, room); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= std::clamp(maxParticles, 0, kParticleLimit)) return;
    Vector3 pos(0), dir(0, 0, 1);
    auto onSphere = [&] {
        // A uniform height together with a uniform angle spreads directions evenly over the
        // sphere's surface; picking two uniform angles would crowd them at the poles.
        const float z = Next01() * 2 - 1, a = Next01() * 2 * math::kPi, r = std::sqrt(std::max(0.0f, 1 - z * z));
        return Vector3(r * std::cos(a), r * std::sin(a), z);
    };
    switch (shape) {
        case ParticleShape::Point:
            dir = onSphere();
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere:
            dir = onSphere();
            if (shape == ParticleShape::Hemisphere) dir.z = std::fabs(dir.z);
            // The cube root fills the volume evenly. A roll of 0.125 lands at half the radius, and
            // the ball inside half the radius holds exactly one eighth of the volume.
            pos = dir * (radius * std::cbrt(Next01()));
            break;
        case ParticleShape::Cone: {
            // The square root does the same for a disc: a roll of 0.25 lands at half the radius,
            // which encloses a quarter of the area.
            const float a = Next01() * 2 * math::kPi, r = std::sqrt(Next01());
            const Vector2 d(r * std::cos(a), r * std::sin(a));
            // The same disc point sets both start and direction, so a particle at the centre flies
            // straight along +Z and one at the rim leaves at the full angle. The clamp to 89
            // degrees keeps the tangent from blowing up near 90.
            const float spread = std::tan(std::clamp(angle, 0.0f, 89.0f) * math::kDeg2Rad);
            pos = Vector3(d * radius, 0);
            dir = glm::normalize(Vector3(d * spread, 1.0f));
            break;
        }
        case ParticleShape::Box:
            pos = (Vector3(Next01(), Next01(), Next01()) - 0.5f) * boxSize;
            break;
        case ParticleShape::Circle: {
            const float a = Next01() * 2 * math::kPi;
            dir = Vector3(std::cos(a), std::sin(a), 0);
            pos = dir * (radius * std::sqrt(Next01()));
            break;
        }
    }
    Particle p;
    // Speed, lifetime, size and rotation are rolled in this order after the shape's own rolls.
    // Reordering them, or adding a roll, changes how every effect with a fixed randomSeed looks.
    const float speed = Between(startSpeed);
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.age = 0.0f;
    // The lower limit keeps age / lifetime a valid division in CurrentColor and CurrentSize.
    p.lifetime = std::max(Between(startLifetime), 1e-4f);
    p.size = Between(startSize);
    p.rotation = Between(startRotation);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Live particles move first; the ones emitted this step start at age 0.
    Vector3 gravity(0, -kGravity * gravityModifier, 0);
    if (simulationSpace == SimulationSpace::Local && gameObject()) gravity = transform()->InverseTransformDirection(gravity);
    // With drag 0.5 and a step of 0.1 s, 0.95 of the velocity remains. The clamp makes a long step
    // stop the particle rather than turn it round.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and the index stays put, so the moved one is still
            // processed in this step. Removal is cheap, but the particles do not keep their
            // emission order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }

    if (playing_ && emitting_) {
        float step = dt;
        if (delayLeft_ > 0) {
            delayLeft_ -= step;
            // Only the part of the step after the delay counts as emission time: with 0.1 s of
            // delay left and a step of 0.25 s, the system runs for 0.15 s.
            step = delayLeft_ < 0 ? -delayLeft_ : 0.0f;
            if (delayLeft_ < 0) delayLeft_ = 0;
        }
        // The burst list is public and may change during play; the counters must match its size
        // before they are indexed below.
        if (burstCyclesDone_.size() != bursts.size()) burstCyclesDone_.resize(bursts.size(), 0);
        if (delayLeft_ <= 0) {
            const float length = std::max(duration, 0.05f);
            time_ += step;
            // Each round handles one cycle, so a long step skips no bursts. With a length of 1 and
            // time_ going from 0 to 2.5, the rounds end at 1, 1 and 0.5, and a burst at time 0
            // fires three times. The guard bounds the work of one step; time left over stays in
            // time_ for the next.
            for (int guard = 0; guard < 1000 && emitting_; ++guard) {
                const float cycleEnd = std::min(time_, length);
                for (size_t b = 0; b < bursts.size(); ++b) {
                    const ParticleBurst& burst = bursts[b];
                    // A burst at 0.2 with 3 cycles and interval 0.1 fires at 0.2, 0.3 and 0.4. The
                    // counter stops repeats within a cycle, and repetitions falling after the
                    // cycle's end are dropped.
                    while (burstCyclesDone_[b] < std::max(burst.cycles, 1) &&
                           burst.time + burstCyclesDone_[b] * burst.interval <= cycleEnd) {
                        Emit(burst.count);
                        ++burstCyclesDone_[b];
                    }
                }
                if (time_ < length) break;
                if (!looping) {
                    emitting_ = false;
                    break;
                }
                time_ -= length;
                std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
            }
            if (emitting_) {
                // The fraction is carried over, so the rate holds at any frame rate: 10 per second
                // at 0.016 s adds 0.16 a step, and the seventh step reaches 1.12, emits one and
                // keeps 0.12.
                emitCarry_ += std::max(rateOverTime, 0.0f) * step;
                const int n = static_cast<int>(emitCarry_);
                emitCarry_ -= static_cast<float>(n);
                Emit(n);
            }
        }
    }
    // A system that ran to its end counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;

    largestSize_ = 0.0f;
    if (particles_.empty()) return;
    boundsMin_ = boundsMax_ = particles_[0].position;
    for (const Particle& p : particles_) {
        boundsMin_ = glm::min(boundsMin_, p.position);
        boundsMax_ = glm::max(boundsMax_, p.position);
        largestSize_ = std::max(largestSize_, p.size);
    }
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (colorOverLifetime.empty()) return p.color;
    const Color k = colorOverLifetime.Evaluate(p.age / p.lifetime);
    return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    return sizeOverLifetime.empty() ? p.size : p.size * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

bool ParticleSystem::GetWorldBounds(Vector3& min, Vector3& max) const {
    if (particles_.empty()) return false;
    // Sizes may grow over the lifetime; a generous pad keeps growing particles inside.
    const float pad = largestSize_ * std::max(1.0f, sizeOverLifetime.empty() ? 1.0f : 4.0f);
    if (simulationSpace == SimulationSpace::World) {
        min = boundsMin_ - Vector3(pad);
        max = boundsMax_ + Vector3(pad);
        return true;
    }
    const Matrix4& m = transform()->localToWorldMatrix();
    const Vector3 c = Vector3(m * Vector4((boundsMin_ + boundsMax_) * 0.5f, 1.0f));
    const glm::mat3 a(glm::abs(Vector3(m[0])), glm::abs(Vector3(m[1])), glm::abs(Vector3(m[2])));
    // The pad is added in world units after the transform, because BuildGeometry does not scale
    // particle sizes by the object's matrix either.
    const Vector3 e = a * ((boundsMax_ - boundsMin_) * 0.5f) + Vector3(pad);
    min = c - e;
    max = c + e;
    return true;
}

// Picks a right and an up axis for each particle, scales them to half its size and adds one quad
// around its world position.
void ParticleSystem::BuildGeometry(const ViewBasis& view, DynamicGeometry& out) const {
    const bool local = simulationSpace == SimulationSpace::Local;
    const Matrix4& m = transform()->localToWorldMatrix();
    for (const Particle& p : particles_) {
        const Vector3 pos = local ? Vector3(m * Vector4(p.position, 1.0f)) : p.position;
        const float half = CurrentSize(p) * 0.5f;
        const uint32_t color = DynamicGeometry::Pack(CurrentColor(p));
        Vector3 r = view.right, u = view.up;
        switch (renderMode) {
            case ParticleRenderMode::Billboard: break;
            case ParticleRenderMode::Horizontal:
                r = Vector3(1, 0, 0);
                u = Vector3(0, 0, 1);
                break;
            case ParticleRenderMode::Vertical: {
                u = Vector3(0, 1, 0);
                const Vector3 side = glm::cross(u, pos - view.position);
                // Seen straight along the up axis the cross product vanishes and cannot be
                // normalized, so the view's right axis stands in.
                r = glm::length(side) > 1e-6f ? glm::normalize(side) : view.right;
                break;
            }
            case ParticleRenderMode::Stretched: {
                // A w of 0 leaves the object's translation out, as a velocity is a direction.
                const Vector3 v = local ? Vector3(m * Vector4(p.velocity, 0.0f)) : p.velocity;
                const float speed = glm::length(v);
                if (speed > 1e-5f) {
                    u = v / speed;
                    const Vector3 side = glm::cross(u, pos - view.position);
                    r = glm::length(side) > 1e-6f ? glm::normalize(side) : view.right;
                    // Length is size times lengthScale: size 0.2 with scale 2 gives a quad 0.2
                    // wide and 0.4 long. This path ignores the particle's rotation, while
                    // particles too slow to have a direction are drawn as plain billboards.
                    const Vector3 along = u * (half * std::max(lengthScale, 0.0f));
                    out.AddQuad(pos - r * half - along, pos + r * half - along, pos - r * half + along,
                                pos + r * half + along, color);
                    continue;
                }
                break;
            }
        }
        if (p.rotation != 0.0f) {
            const float a = p.rotation * math::kDeg2Rad, c = std::cos(a), s = std::sin(a);
            // Both axes are computed from the old pair before either is replaced, which keeps them
            // perpendicular.
            const Vector3 r2 = r * c + u * s, u2 = u * c - r * s;
            r = r2;
            u = u2;
        }
        r *= half;
        u *= half;
        out.AddQuad(pos - r - u, pos + r - u, pos - r + u, pos + r + u, color);
    }
}

const Material* ParticleSystem::drawMaterial() const {
    if (material) return material.get();
    static const std::shared_ptr<Material> standard = DefaultMaterial();
    return standard.get();
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    ReflectRenderer(v);
    v.Field("duration", duration);
    v.Field("looping", looping);
    v.Field("playOnAwake", playOnAwake);
    v.Field("startDelay", startDelay);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startRotation", startRotation);
    v.Field("startColor", startColor);
    v.Field("gravityModifier", gravityModifier);
    v.Field("drag", drag);
    v.Field("simulationSpace", simulationSpace);
    v.Field("maxParticles", maxParticles);
    v.Field("randomSeed", randomSeed);
    v.Field("rateOverTime", rateOverTime);
    v.Field("bursts", bursts);
    v.Field("shape", shape);
    v.Field("radius", radius);
    v.Field("angle", angle);
    v.Field("boxSize", boxSize);
    v.Field("colorOverLifetime", colorOverLifetime);
    v.Field("sizeOverLifetime", sizeOverLifetime);
    v.Field("renderMode", renderMode);
    v.Field("lengthScale", lengthScale);
    v.Field("material", material);
    v.Method("Play", this, &ParticleSystem::Play);
    v.Method("Stop", this, &ParticleSystem::Stop);
    v.Method("Clear", this, &ParticleSystem::Clear);
    v.Method("Emit", this, &ParticleSystem::Emit);
    v.Method("isPlaying", this, &ParticleSystem::isPlaying);
    v.Method("particleCount", this, &ParticleSystem::particleCount);
}

QF_REGISTER_COMPONENT(ParticleSystem);

}  // namespace qf
