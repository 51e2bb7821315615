/*
 * Turns the flat object list of a SceneSource into live objects, one step at a time. The first
 * pass creates objects with their components and queues a field job for each component; the second
 * works through that queue, when the targets of references already exist. Fatal errors stop the
 * stepping, while field errors pile up so that one run reports many of them. Either way Finish, or
 * the destructor if Finish was not called, closes the build that the constructor opened on the
 * scene.
 */
#include "engine/assets/SceneBuilder.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace qf {

// hasParent_ remembers that a parent was asked for. Once parent_ reads null, that tells a parent
// destroyed between steps from a build at the top of the scene. BeginBuild comes before the check
// of the source, because Finish and the destructor call EndBuild for a broken source too.
SceneBuilder::SceneBuilder(Scene& scene, std::shared_ptr<const SceneSource> source, Transform* parent)
    : scene_(scene), source_(std::move(source)), parent_(parent), hasParent_(parent != nullptr) {
    scene_.BeginBuild();
    if (!source_->ok()) {
        errors_ = source_->errors();
        fatal_ = true;
        return;
    }
    objects_.reserve(source_->objects().size());
    jobs_.reserve(source_->componentCount());
    contexts_.resize(source_->scopeRoots().size());
}

SceneBuilder::~SceneBuilder() {
    if (finished_) return;
    RollBack();
    scene_.EndBuild();
}

// An object step and a component step weigh the same, and componentCount includes transforms.
// Three objects with one extra component make 3 + 4 = 7 steps; after all objects and one field job
// the result is 4/7, about 0.57. A failed build reports 1, since it is done.
float SceneBuilder::progress() const {
    const size_t total = stepCount();
    if (done() || total == 0) return 1.0f;
    return static_cast<float>(stepsDone()) / static_cast<float>(total);
}

void SceneBuilder::Fatal(const std::string& path, const std::string& message) {
    errors_.push_back(source_->label() + ": " + (path.empty() ? "/" : path) + ": " + message);
    fatal_ = true;
}

bool SceneBuilder::Step(size_t maxSteps) {
    for (size_t n = 0; n < maxSteps && !done(); ++n) {
        if (!objectsCreated()) {
            CreateObject(created_++);
            // Happens once, between the passes: the roots must exist by now, and the first field
            // job may already resolve a reference.
            if (objectsCreated() && !fatal_) SetScopeRoots();
        } else {
            ApplyFields(jobs_[fieldsDone_++]);
        }
    }
    return done();
}

// A negative entry stands for the file itself, whose references start from all its top-level
// objects. Any other entry is the index of a template instance's root, so paths inside that
// instance start there.
void SceneBuilder::SetScopeRoots() {
    const std::vector<int>& scopeRoots = source_->scopeRoots();
    for (size_t k = 0; k < scopeRoots.size(); ++k) {
        if (scopeRoots[k] < 0) {
            contexts_[k].SetRoots(roots_);
        } else {
            GameObject* root = objects_[static_cast<size_t>(scopeRoots[k])].get();
            contexts_[k].SetRoots({root ? root->transform() : nullptr});
        }
    }
}

void SceneBuilder::CreateAll() {
    while (!objectsCreated() && !fatal_) Step(1);
}

// Entry i of the source becomes objects_[i]. That holds because the source lists parents before
// their children, and because a creation that fails before the push ends the build.
void SceneBuilder::CreateObject(size_t index) {
    const SceneSource::ObjectEntry& e = source_->objects()[index];
    Transform* parent = nullptr;
    if (e.parent >= 0) {
        GameObject* p = objects_[static_cast<size_t>(e.parent)].get();
        if (!p) return Fatal(e.path, "the parent object was destroyed while the file was loading");
        parent = p->transform();
    } else if (hasParent_) {
        parent = parent_.get();
        if (!parent) return Fatal(e.path, "the object to load under was destroyed while the file was loading");
    }

    std::unique_ptr<Component> made = ComponentRegistry::Create(e.transformType);
    auto* asTransform = dynamic_cast<Transform*>(made.get());
    if (!asTransform) return Fatal(e.transformPath + "/type", "'" + e.transformType + "' is not a transform type");
    // Ownership moves to the typed pointer only after the cast has succeeded; on the error path
    // above, made still frees the component.
    made.release();
    std::unique_ptr<Transform> transform(asTransform);

    GameObject* go = scene_.CreateGameObject(e.name, std::move(transform), parent);
    objects_.push_back(Ref<GameObject>(go));
    if (e.parent < 0) roots_.push_back(go->transform());
    go->SetLayer(e.layer);
    if (!e.active) go->SetActive(false);

    // The transform's job is queued ahead of those of the object's other components, so its fields
    // are applied first.
    jobs_.push_back({Ref<Component>(go->transform()), e.transformJson, e.transformPath, true, e.scope, nullptr});
    for (const SceneSource::ComponentEntry& ce : e.components) {
        Component* c = go->AddComponent(ce.type);
        if (!c) return Fatal(ce.path + "/type", "unknown component type '" + ce.type + "'");
        if (!ce.enabled) c->SetEnabled(false);
        // The job points into the source's entries and JSON, which stay put because source_ shares
        // ownership of them for the builder's lifetime.
        jobs_.push_back({Ref<Component>(c), ce.json, ce.path, false, e.scope, ce.overrides.empty() ? nullptr : &ce.overrides});
    }
}

// Overrides are read after the template's own values, so they win for the fields they name. They
// carry the scope of the file that placed the instance, so their references resolve there and not
// inside the template.
void SceneBuilder::ApplyFields(FieldJob& job) {
    Component* c = job.component.get();
    if (!c) return Fatal(job.path, "the component was destroyed while the file was loading");
    if (job.json) Read(*c, *job.json, job.path, job.scope, !job.isTransform);
    if (job.overrides)
        for (const SceneSource::FieldOverride& o : *job.overrides) Read(*c, *o.json, o.path, o.scope, false);
}

void SceneBuilder::Read(Component& c, const Json& json, const std::string& path, int scope, bool claimEnabled) {
    FieldVisitor reader = FieldVisitor::Reader(json, contexts_[static_cast<size_t>(scope)], path);
    // The first pass has already used these two keys, so they are claimed here instead of being
    // left to the component's Reflect.
    reader.Claim("type");
    if (claimEnabled) reader.Claim("enabled");
    c.Reflect(reader);
    reader.FinishRead();
    for (const std::string& e : reader.errors()) errors_.push_back(source_->label() + ": " + e);
}

// Calling it again only repeats the result. The rollback comes before EndBuild, so that closing a
// failed build finds none of its objects left to wake.
bool SceneBuilder::Finish() {
    if (finished_) return !failed();
    Step(static_cast<size_t>(-1));
    finished_ = true;
    if (failed()) RollBack();
    scene_.EndBuild();
    return !failed();
}

// The list of top-level objects is copied first, and they are destroyed last to first. The raw
// transform pointers in roots_ and in the contexts must be dropped along with the objects.
void SceneBuilder::RollBack() {
    const std::vector<GameObject*> tops = roots();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) scene_.DestroyImmediate(*it);
    objects_.clear();
    roots_.clear();
    jobs_.clear();
    for (SceneFieldContext& context : contexts_) context.SetRoots({});
}

std::vector<GameObject*> SceneBuilder::roots() const {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < objects_.size(); ++i)
        if (source_->objects()[i].parent < 0)
            if (GameObject* go = objects_[i].get()) out.push_back(go);
    return out;
}

void SceneBuilder::LogErrors() const {
    // With 45 errors, 40 are written, then a line for the 5 others, then the summary with the full
    // count.
    constexpr size_t kShown = 40;
    for (size_t i = 0; i < errors_.size() && i < kShown; ++i) Log::Error(errors_[i]);
    if (errors_.size() > kShown) Log::Error("... and " + std::to_string(errors_.size() - kShown) + " more errors");
    if (!errors_.empty())
        Log::Error(source_->label() + ": not loaded (" + std::to_string(errors_.size()) +
                   (errors_.size() == 1 ? " error)" : " errors)"));
}

}  // namespace qf
