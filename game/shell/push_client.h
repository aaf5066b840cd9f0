// The game's view of a push-notification client. Android will supply one; the desktop
// build has none, and tests install a fake.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace evc {

/// Whether the client's native parts can be used. Only Available (0) means yes.
enum class PushStatus : int {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdateRequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};
/// "Available", "UnavailableMissing", ...; "Unknown(N)" for a value outside the list.
std::string PushStatusName(PushStatus status);

struct PushTokenEvent {
  std::string token;
};

struct PushMessage {
  /// The sender's address; some messages carry none.
  std::optional<std::string> from;
};

struct PushMessageEvent {
  PushMessage message;
};

class PushClient {
 public:
  using StatusHandler = std::function<void(PushStatus)>;
  using TokenHandler = std::function<void(const void* sender, const PushTokenEvent&)>;
  using MessageHandler = std::function<void(const void* sender, const PushMessageEvent&)>;

  virtual ~PushClient() = default;
  /// Makes sure the native parts are usable; `done` runs once with the outcome, later,
  /// possibly on another thread.
  virtual void CheckAndFixDependencies(StatusHandler done) = 0;
  /// Obtains (and so initialises) the client's default application instance.
  virtual void DefaultInstance() = 0;
  /// Subscriptions return an id for Unsubscribe. Handlers may run on any thread.
  virtual int SubscribeTokenReceived(TokenHandler handler) = 0;
  virtual int SubscribeMessageReceived(MessageHandler handler) = 0;
  virtual void Unsubscribe(int id) = 0;
};

/// The platform's client, or nullptr where there is none (the desktop build).
PushClient* CurrentPushClient();
/// Installs the platform's client (or a test's fake); nullptr removes it. Not owned.
void SetPushClient(PushClient* client);

}  // namespace evc
