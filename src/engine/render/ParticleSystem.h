#pragma once
// Particle effects simulated on the CPU every frame (window or headless) and drawn as billboards.
// Particles are emitted at a rate and in bursts from a shape, live for their lifetime, move with
// their start speed under gravity, and take their colour and size from the start values times the
// over-lifetime curves. The material decides the blending ("Particles/Alpha Blended" or
// "Particles/Additive"); without one a soft round dot is alpha blended.
//
//     {"type": "ParticleSystem", "duration": 1, "looping": false, "rateOverTime": 0,
//      "bursts": [{"time": 0, "count": 30}], "startLifetime": [0.5, 1], "startSpeed": [2, 6],
//      "startSize": [0.2, 0.4], "gravityModifier": 1, "shape": 1, "radius": 0.2,
//      "colorOverLifetime": {"keys": [{"time": 0, "color": "#ffd060ff"}, {"time": 1, "color": "#ff400000"}]}}
#include "engine/render/ColorGradient.h"
#include "engine/render/FloatCurve.h"
#include "engine/render/RendererComponent.h"
#include <memory>
#include <vector>

namespace qf {

class Material;

enum class ParticleShape { Point = 0, Sphere = 1, Hemisphere = 2, Cone = 3, Box = 4, Circle = 5 };
// Local: particles move with the object. World: once emitted they stay where they are in the world.
enum class SimulationSpace { Local = 0, World = 1 };
enum class ParticleRenderMode { Billboard = 0, Stretched = 1, Horizontal = 2, Vertical = 3 };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle of the system
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;  // between cycles
    void Reflect(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("count", count);
        v.Field("cycles", cycles);
        v.Field("interval", interval);
    }
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age;
    float lifetime;
    float size;
    float rotation;  // degrees
    Color color;
};

class ParticleSystem : public RendererComponent {
    QF_COMPONENT(ParticleSystem)
public:
    static constexpr float kGravity = 9.81f;
    ParticleSystem() : RendererComponent(Kind::Particles) {}

    // ---- main ----------------------------------------------------------------------------------
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;  // starts on the first frame after it is enabled
    float startDelay = 0.0f;
    Vector2 startLifetime{5, 5};  // random between x and y
    Vector2 startSpeed{5, 5};
    Vector2 startSize{1, 1};
    Vector2 startRotation{0, 0};  // degrees
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    float drag = 0.0f;  // share of the speed lost per second
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    uint32_t randomSeed = 0;  // 0: a different sequence per system

    // ---- emission and shape --------------------------------------------------------------------
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;  // cones and boxes emit along +Z
    float radius = 1.0f;
    float angle = 25.0f;  // cone half-angle, degrees
    Vector3 boxSize{1, 1, 1};

    // ---- over lifetime and drawing -------------------------------------------------------------
    ColorGradient colorOverLifetime;
    FloatCurve sizeOverLifetime;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2.0f;  // stretched billboards
    std::shared_ptr<Material> material;

    // ---- control (this system and the systems below it) ----------------------------------------
    // Starts emitting from the beginning unless already playing.
    void Play();
    // Stops emitting; live particles run out their lifetime.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by `dt` seconds (LateUpdate does it with the frame's game time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle now.
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;
    // A particle's position in world space.
    Vector3 WorldPosition(const Particle& p) const;

    bool GetWorldBounds(Vector3& min, Vector3& max) const override;
    void BuildGeometry(const ViewBasis& view, DynamicGeometry& out) const override;
    const Material* drawMaterial() const override;
    void Reflect(FieldVisitor& v) override;

    // The soft round dot of systems without a material.
    static std::shared_ptr<Material> DefaultMaterial();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void PlaySelf();
    void StopSelf();
    void EmitOne();
    float Next01();
    float Between(const Vector2& range) { return range.x + (range.y - range.x) * Next01(); }

    std::vector<Particle> particles_;
    std::vector<int> burstCyclesDone_;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool autoPlayPending_ = false;
    uint32_t rng_ = 0;
    Vector3 boundsMin_{0}, boundsMax_{0};
    float largestSize_ = 0.0f;
};

}  // namespace qf
