// Singleton<T>: one live instance of a scene behaviour T (T derives from Singleton<T>).
// A persistent one also survives scene loads, and a copy arriving with a later scene
// gives way to it, so that what it plays goes on undisturbed.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/type_info.h"

namespace evc {

template <class T>
class Singleton : public eng::Component {
 public:
  /// Set in the scene: the instance survives scene loads.
  bool isPersistant = false;

  /// The current instance, or nullptr when there is none or it has been destroyed.
  static T* Instance() { return instance_.get(); }

  void Awake() override {
    if (isPersistant) {
      if (T* existing = instance_.get();
          existing && existing != this && !existing->gameObject().destroyRequested()) {
        scene().Destroy(&gameObject());
      } else {
        instance_ = static_cast<T*>(this);
      }
      gameObject().DontDestroyOnLoad();
      return;
    }
    instance_ = static_cast<T*>(this);
  }

  static void Describe(eng::TypeInfo<Singleton<T>>& t) {
    t.Field("isPersistant", &Singleton<T>::isPersistant);
  }

 private:
  static inline eng::Ref<T> instance_;
};

}  // namespace evc
