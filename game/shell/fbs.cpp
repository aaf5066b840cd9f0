/*
 * Carries push events into the engine's log by way of a mailbox. Start subscribes callbacks that
 * put lines into it, and Update empties it each frame. The callbacks hold the mailbox by shared
 * pointer and never the component, so one that comes late still has somewhere to write.
 */
#include "game/shell/fbs.h"

#include "engine/engine.h"

namespace evc {

void FBS::Describe(eng::TypeInfo<FBS>&) {}

void FBS::OnTokenReceived(PushLogMailbox& log, const void*, const PushTokenEvent&) {
  // The token identifies the device: it stays out of the log.
  log.Info(kTokenLine);
}

void FBS::OnMessageReceived(PushLogMailbox& log, const void*, const PushMessageEvent& event) {
  // A message without a sender is logged with nothing after the prefix.
  log.Info(kMessageLine + event.message.from.value_or(""));
}

void FBS::OnDependenciesChecked(PushClient& client, PushLogMailbox& log, PushStatus status) {
  if (status == PushStatus::Available) {
    client.DefaultInstance();
  } else {
    log.Error(kDependencyError + PushStatusName(status));
  }
}

void FBS::Start() {
  client_ = CurrentPushClient();
  // Without a client mailbox_ stays null, which Update checks for.
  if (!client_) return;
  mailbox_ = std::make_shared<PushLogMailbox>();
  // The token often arrives after the splash has gone: stay to hand its line to the log.
  if (!gameObject().parent()) gameObject().DontDestroyOnLoad();

  PushClient* client = client_;
  std::shared_ptr<PushLogMailbox> mailbox = mailbox_;
  client->CheckAndFixDependencies(
      [client, mailbox](PushStatus status) { OnDependenciesChecked(*client, *mailbox, status); });
  tokenSubscription_ =
      client->SubscribeTokenReceived([mailbox](const void* sender, const PushTokenEvent& event) {
        OnTokenReceived(*mailbox, sender, event);
      });
  messageSubscription_ = client->SubscribeMessageReceived(
      [mailbox](const void* sender, const PushMessageEvent& event) {
        OnMessageReceived(*mailbox, sender, event);
      });
}

void FBS::Update() {
  if (mailbox_) mailbox_->DrainInto(engine().log);
}

void FBS::OnDestroy() {
  // No client means that Start made neither mailbox nor subscriptions.
  if (!client_) return;
  client_->Unsubscribe(tokenSubscription_);
  client_->Unsubscribe(messageSubscription_);
  // Comes after unsubscribing, to save lines that arrived since the last Update.
  mailbox_->DrainInto(engine().log);
}

}  // namespace evc
