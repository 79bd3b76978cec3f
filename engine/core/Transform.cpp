/*
 * Derives world position, rotation and scale from local values by walking up the parent chain, and
 * converts world values back when they are set. Nothing is cached, so a world read costs more the
 * deeper the object sits. The hierarchy itself lives in GameObject and Scene: the parent's
 * children_ or the scene's roots_ owns the object, and SetParent and SetSiblingIndex move that
 * ownership between or within those lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

const Object& LifeOwner(const Transform& transform) { return transform.gameObject(); }

namespace {
// Splits an affine map into position, rotation and scale (x scale negative
// when mirrored). Skew, which a rotated non-uniform parent can produce, is
// dropped, as any 2D engine without skew must.
void Decompose(const Affine2& m, Vec2& pos, float& degrees, Vec2& scale) {
  pos = {m.tx, m.ty};
  float det = m.Determinant();
  float len = std::sqrt(m.a * m.a + m.b * m.b);
  // With the x axis collapsed to zero there is no direction to read an angle from, and the
  // divisions below would be by zero.
  if (len < 1e-9f) {
    degrees = 0;
    scale = {0, std::sqrt(m.c * m.c + m.d * m.d)};
    return;
  }
  if (det >= 0) {
    degrees = std::atan2(m.b, m.a) * kRad2Deg;
    // The determinant is the product of both scales, so dividing by the x length leaves y. An x
    // axis of (0, 2) and a y axis of (-3, 0) give 90 degrees and scale (2, 3).
    scale = {len, det / len};
  } else {
    // A mirror is put down to x whichever axis caused it: a scale of (1, -1) comes back as (-1, 1)
    // with a half turn.
    degrees = std::atan2(-m.b, -m.a) * kRad2Deg;
    scale = {-len, det / -len};
  }
}
}  // namespace

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

Affine2 Transform::LocalToWorld() const {
  Affine2 local = Affine2::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
  if (auto* p = parent()) return p->LocalToWorld() * local;
  return local;
}

Vec3 Transform::position() const {
  Affine2 m = LocalToWorld();
  float z = 0;
  // Depth is a plain sum up the chain, untouched by parent rotation or scale; SetPosition relies
  // on this when it subtracts the parent's z.
  for (const Transform* t = this; t; t = t->parent()) z += t->localPosition_.z;
  return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
  if (auto* p = parent()) {
    Vec2 local = p->WorldToLocal().Apply(world.xy());
    localPosition_ = {local.x, local.y, world.z - p->position().z};
  } else {
    localPosition_ = world;
  }
}

float Transform::rotation() const {
  Vec2 pos, scale;
  float deg;
  Decompose(LocalToWorld(), pos, deg, scale);
  return deg;
}

void Transform::SetRotation(float worldDegrees) {
  auto* p = parent();
  if (!p) {
    localRotation_ = worldDegrees;
    return;
  }
  float parentDeg = p->rotation();
  bool mirrored = p->LocalToWorld().Determinant() < 0;
  // A mirrored parent reverses the sense of local rotation. For world 90 under a parent at 30, the
  // local angle is 60, or -60 when the parent is mirrored.
  localRotation_ = WrapAngle(mirrored ? parentDeg - worldDegrees : worldDegrees - parentDeg);
}

Vec2 Transform::lossyScale() const {
  Vec2 pos, scale;
  float deg;
  Decompose(LocalToWorld(), pos, deg, scale);
  return scale;
}

Vec2 Transform::right() const { return LocalToWorld().ApplyVector({1, 0}).Normalized(); }
Vec2 Transform::up() const { return LocalToWorld().ApplyVector({0, 1}).Normalized(); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  GameObject& self = *owner_;
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(*this)) {
    LOG_WARN("object '%s' cannot become a child of its own descendant '%s'", self.name_.c_str(),
             newParent->owner_->name_.c_str());
    return;
  }
  // Read before relinking, since the world values depend on the current parent.
  Affine2 world = LocalToWorld();
  float worldZ = position().z;

  // Take ownership out of the old container.
  std::unique_ptr<GameObject> owned;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& from) {
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &self; });
    if (it != from.end()) {
      owned = std::move(*it);
      from.erase(it);
    }
  };
  if (self.parent_)
    take(self.parent_->children_);
  else if (self.scene_)
    take(self.scene_->roots_);
  // Nothing has been changed yet at this point, so giving up leaves the object where it was.
  if (!owned) {
    LOG_ERROR("object '%s' has no owner; parent not changed", self.name_.c_str());
    return;
  }

  if (newParent) {
    GameObject& p = newParent->gameObject();
    self.parent_ = &p;
    if (p.scene_ != self.scene_) self.SetSceneTree(p.scene_);
    p.children_.push_back(std::move(owned));
  } else {
    self.parent_ = nullptr;
    self.scene_->roots_.push_back(std::move(owned));
  }

  // Without keepWorld the local values stay and the object jumps with its new parent.
  if (keepWorld) {
    Affine2 local = newParent ? newParent->WorldToLocal() * world : world;
    Vec2 pos, scale;
    float deg;
    Decompose(local, pos, deg, scale);
    float parentZ = newParent ? newParent->position().z : 0;
    localPosition_ = {pos.x, pos.y, worldZ - parentZ};
    localRotation_ = deg;
    // The 2D map holds no z scale, so the local one is kept.
    localScale_ = {scale.x, scale.y, localScale_.z};
  }
  // Both run last, when parent, owning list and local values are final.
  self.NotifyParentChanged();
  self.RefreshActiveTree();
}

int Transform::childCount() const { return int(owner_->children_.size()); }

// A bad index throws std::out_of_range; a negative one turns into a huge size_t and throws as
// well.
Transform& Transform::GetChild(int index) const { return owner_->children_.at(size_t(index))->transform_; }

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with the name is taken for good: if the rest of the path fails below it, a
    // later namesake is not tried.
    for (auto& ch : at->owner_->children_)
      if (ch->name_ == part) {
        next = &ch->transform_;
        break;
      }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return int(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->scene_->roots_;
  int from = GetSiblingIndex();
  if (from < 0) return;
  // The index is the final place, counted with the object already removed. In A, B, C, D, moving A
  // to 2 gives B, C, A, D; 99 is clamped to the last place.
  index = std::clamp(index, 0, int(list.size()) - 1);
  auto owned = std::move(list[size_t(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(owned));
}

}  // namespace engine
