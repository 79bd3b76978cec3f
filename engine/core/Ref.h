#pragma once
// Ref<T>: a handle to an engine object that can outlive it. It answers
// whether the target is still alive, so nothing keeps a raw pointer to an
// object across frames.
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

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) token_ = static_cast<const Object*>(target)->LifeToken();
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
  void Reset() { ptr_ = nullptr; token_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<int> token_;
};

}  // namespace engine
