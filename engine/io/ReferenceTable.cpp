/*
 * Collects references while objects are being built and binds them in one later pass. AddPath and
 * AddId queue a binder with the text for its log line, and RegisterId fills the id map that
 * Resolve reads. Resolve must therefore run after the objects and ids are in place.
 */
#include "engine/io/ReferenceTable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/FieldContext.h"

namespace engine {

// Builds the prefix for messages, such as "a.json: object 'Root/Door' field 'target'"; a null
// object shows as '?'.
std::string FieldContext::Describe() const {
  std::string s = file + ": object '" + (object ? object->Path() : std::string("?")) + "'";
  if (!field.empty()) s += " field '" + field + "'";
  return s;
}

void ReferenceTable::AddPath(GameObject& base, std::string path, Bind bind, std::string where) {
  Pending p;
  p.base = Ref<GameObject>(&base);
  p.path = std::move(path);
  p.bind = std::move(bind);
  p.where = std::move(where);
  pending_.push_back(std::move(p));
}

void ReferenceTable::AddId(int id, Bind bind, std::string where) {
  Pending p;
  p.id = id;
  p.bind = std::move(bind);
  p.where = std::move(where);
  pending_.push_back(std::move(p));
}

// Registering an id again replaces the earlier object.
void ReferenceTable::RegisterId(int id, GameObject& go) { ids_[id] = Ref<GameObject>(&go); }

GameObject* ReferenceTable::FindId(int id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second.Get();
}

int ReferenceTable::Resolve() {
  int failed = 0;
  // Binding may not add references, but take the list first all the same.
  auto pending = std::move(pending_);
  // A moved-from vector has no promised content, so it is cleared; a reference added by a binder
  // then waits for the next Resolve.
  pending_.clear();
  for (auto& p : pending) {
    GameObject* target = nullptr;
    std::string what;
    // A nonzero id marks an id reference, since AddPath leaves id at 0.
    if (p.id != 0) {
      target = FindId(p.id);
      what = "object id " + std::to_string(p.id);
    } else if (GameObject* base = p.base.Get()) {
      what = "path '" + p.path + "'";
      if (p.path == ".") {
        target = base;
      } else if (Transform* t = base->transform().Find(p.path)) {
        target = &t->gameObject();
      }
    } else {
      what = "path '" + p.path + "' (its root is gone)";
    }
    if (!target || target->IsDestroyed()) {
      LOG_ERROR("%s: reference to %s: no such object", p.where.c_str(), what.c_str());
      ++failed;
      continue;
    }
    std::string why;
    // The binder can still turn down an object that was found; that counts as a failure, and the
    // loop goes on to the other references.
    if (!p.bind(*target, why)) {
      LOG_ERROR("%s: reference to %s: object '%s' %s", p.where.c_str(), what.c_str(), target->Path().c_str(),
                why.c_str());
      ++failed;
    }
  }
  return failed;
}

}  // namespace engine
