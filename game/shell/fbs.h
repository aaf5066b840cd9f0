// Registers the device for push notifications when the game starts, and notes the
// registration token's arrival and every incoming message's sender in the debug log.
// Where the platform has no push client (the desktop build) it does nothing.
#pragma once
#include <memory>

#include "engine/component.h"
#include "engine/type_info.h"
#include "game/shell/push_client.h"
#include "game/shell/push_log_mailbox.h"

namespace evc {

class FBS : public eng::Component {
 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(eng::TypeInfo<FBS>& t);

  static constexpr char kTokenLine[] = "Received Registration Token: ";
  static constexpr char kMessageLine[] = "Received a new message from: ";
  static constexpr char kDependencyError[] =
      "Could not resolve all push notification dependencies: ";

  // The handlers write only to `log`: they may run on the client's thread, and after
  // this behaviour is gone.
  static void OnTokenReceived(PushLogMailbox& log, const void* sender, const PushTokenEvent& event);
  static void OnMessageReceived(PushLogMailbox& log, const void* sender,
                                const PushMessageEvent& event);
  static void OnDependenciesChecked(PushClient& client, PushLogMailbox& log, PushStatus status);

 private:
  PushClient* client_ = nullptr;
  std::shared_ptr<PushLogMailbox> mailbox_;
  int tokenSubscription_ = 0, messageSubscription_ = 0;
};

}  // namespace evc
