// Ref<T>: a reference to a scene object or component that knows when its target
// has been destroyed. Scene fields that point at other objects are Refs, so a
// destroyed target reads as empty instead of dangling.
#pragma once
#include <memory>

namespace eng {

/// Base of everything a Ref can point at; carries the liveness token.
class Tracked {
 public:
  Tracked() : token_(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;
  std::weak_ptr<char> Token() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U>
  Ref(const Ref<U>& other) { Reset(other.get()); }

  void Reset(T* target) {
    ptr_ = target;
    if (target) {
      token_ = static_cast<const Tracked*>(target)->Token();
    } else {
      token_.reset();
    }
  }
  /// The target, or nullptr when none was set or it has been destroyed.
  T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace eng
