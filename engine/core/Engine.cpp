/*
 * Runs the frame loop and the deferred destruction of objects and components. Destroy requests
 * only set flags and queue references; FlushDestroys later runs the closing hooks and erases the
 * owning pointers. Within a frame, the clock is advanced first because physics, updates and
 * routines depend on it, and the flush comes after rendering so that queued objects outlive the
 * callbacks that queued them.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
Engine* gEngine = nullptr;

// Routines are stopped before the hooks run. A component that never awoke gets neither OnDisable
// nor OnDestroy, so OnDestroy can rely on Awake having been called.
void EndComponent(Component& c, RoutineScheduler& routines) {
  routines.StopAllFor(c);
  if (c.HasAwoken()) {
    c.OnDisableIfActive();
    c.OnDestroy();
  }
}
}  // namespace

Engine::Engine() {
  if (gEngine) LOG_ERROR("a second engine was created; the first one is replaced");
  gEngine = this;
}

Engine::~Engine() {
  // Scenes are unloaded and the queue is flushed while the systems still exist, so closing hooks
  // can still reach them. The global pointer is cleared last, and only if a later engine has not
  // taken it over.
  scenes_.UnloadAll();
  FlushDestroys();
  systems_.clear();
  if (gEngine == this) gEngine = nullptr;
}

Engine& Engine::Get() { return *gEngine; }
Engine* Engine::TryGet() { return gEngine; }

void Engine::QueueDestroy(GameObject& go) {
  // The flag alone does not prove that an object is queued: MarkDestroyedTree also flags the
  // children of a queued parent, which have no entry of their own. Only an object found in the
  // list is skipped.
  if (go.destroyed_ &&
      std::any_of(destroyObjects_.begin(), destroyObjects_.end(), [&](auto& r) { return r.Get() == &go; }))
    return;
  go.MarkDestroyedTree();
  destroyObjects_.emplace_back(go);
}

void Engine::QueueDestroy(Component& component) {
  if (component.destroyed_) return;
  // Flagged at once, so IsActiveAndEnabled turns false and the frame loop stops updating it before
  // the flush frees it.
  component.destroyed_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::FlushDestroys() {
  // Hooks may destroy more; loop until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queues are moved out before hooks run, because a hook may queue more. Such additions
    // land in the emptied members and are handled by the next pass of the loop.
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();

    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c) continue;
      EndComponent(*c, routines_);
      auto& list = c->gameObject_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    for (auto& r : objects) {
      GameObject* go = r.Get();
      if (!go) continue;
      go->ForEachInTree([&](GameObject& g) {
        // Walked by index, since a hook may add a component and reallocate the vector.
        for (size_t i = 0; i < g.components_.size(); ++i) EndComponent(*g.components_[i], routines_);
      });
      auto& owner = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
      auto it = std::find_if(owner.begin(), owner.end(), [&](auto& p) { return p.get() == go; });
      if (it != owner.end()) owner.erase(it);  // frees the subtree
    }
  }
}

void Engine::CollectComponents(std::vector<Component*>& out) {
  out.clear();
  // Depth first, parents before children; inactive subtrees are skipped whole.
  auto visit = [&](auto& self, GameObject& g) -> void {
    if (!g.activeSelf_ || g.destroyed_) return;
    for (auto& c : g.components_)
      if (c->enabled() && !c->destroyed_ && c->HasAwoken()) out.push_back(c.get());
    for (size_t i = 0; i < g.children_.size(); ++i) self(self, *g.children_[i]);
  };
  scenes_.ForEachRoot([&](GameObject& root) { visit(visit, root); });
}

void Engine::Frame(float unscaledDeltaTime) {
  time_.frameCount++;
  time_.unscaledDeltaTime = unscaledDeltaTime;
  time_.unscaledTime += unscaledDeltaTime;
  // With a timeScale of 0, deltaTime is 0: game time and physics stand still while unscaledTime
  // runs on.
  time_.deltaTime = unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;

  // 2. Physics: fixed steps of engine time.
  time_.fixedAccumulator += time_.deltaTime;
  constexpr double kStep = Time::kFixedDeltaTime;
  int steps = 0;
  // Time worth 2.5 steps runs two and keeps the half for the next frame. The small tolerance lets
  // a step run when rounding leaves the accumulator just short, which can make it slightly
  // negative; the clamp below resets that.
  while (time_.fixedAccumulator + 1e-7 >= kStep && steps < 8) {
    time_.fixedAccumulator -= kStep;
    for (auto& s : systems_) s->FixedStep(Time::kFixedDeltaTime);
    ++steps;
  }
  if (steps == 8) time_.fixedAccumulator = 0;  // a long stall: drop the backlog
  if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;

  for (auto& s : systems_) s->PreUpdate();

  // 3. Start, then Update.
  CollectComponents(frameComponents_);
  // All Start calls finish before the first Update. The active state is checked again for each
  // component, because an earlier hook may have disabled or destroyed it since the list was
  // collected.
  for (Component* c : frameComponents_)
    if (!c->HasStarted() && c->IsActiveAndEnabled()) {
      c->MarkStarted();
      c->Start();
    }
  for (Component* c : frameComponents_)
    if (c->HasStarted() && c->IsActiveAndEnabled()) c->Update();

  // 4. Routines.
  routines_.ResumeFrameWaits();

  // 5. LateUpdate.
  CollectComponents(frameComponents_);
  for (Component* c : frameComponents_)
    if (c->HasStarted() && c->IsActiveAndEnabled()) c->LateUpdate();

  // 6. Render.
  for (auto& s : systems_) s->Render();

  // 7. End-of-frame routines.
  routines_.ResumeEndOfFrame();

  // 8. Destroys, then scene loads and unloads.
  FlushDestroys();
  scenes_.ProcessPending();
  for (auto& s : systems_) s->EndFrame();
}

}  // namespace engine
