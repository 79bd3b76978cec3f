#pragma once
// Ref<T>: a handle to an engine object that can outlive it. It answers
// whether the target is still alive, so nothing keeps a raw pointer to an
// object across frames.
//
// T is a game object, a component, a Transform (alive as long as its game
// object) or an interface that components implement (alive as long as the
// component that implements it). A Ref to one of these converts to a Ref to
// another with As<U>(), a checked conversion that is empty when the target
// is not a U.
#include <memory>
#include <type_traits>

namespace engine {

/// Base of everything a Ref can point at (game objects and components).
/// Not copyable: objects are made and destroyed only through their owner.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  /// The token every Ref to this object watches; it dies with the object.
  const std::shared_ptr<int>& LifeToken() const { return life_; }

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class Transform;
/// The object whose life a transform shares: its game object.
const Object& LifeOwner(const Transform& transform);

namespace detail {
/// The object whose life token a Ref to `target` watches, or null when the
/// target (an interface) is not implemented by an engine object.
template <class T>
const Object* LifeOwnerOf(const T* target) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<const Object*>(target);
  } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
    return &LifeOwner(*target);
  } else {
    static_assert(std::is_polymorphic_v<T>, "a Ref to an interface needs a virtual destructor on it");
    return dynamic_cast<const Object*>(target);
  }
}
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (!target) return;
    if (const Object* owner = detail::LifeOwnerOf(target))
      token_ = owner->LifeToken();
    else
      ptr_ = nullptr;  // an interface not implemented by an engine object cannot be watched
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The target, or nullptr once it has been destroyed.
  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }

  /// The same target seen as a U (a component as the interface it
  /// implements, or back); empty when the target is gone or is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<int> token_;
};

}  // namespace engine
