/*
 * Keeps one process-wide pointer to the push client and turns its status codes into text.
 */
#include "game/shell/push_client.h"

#include <atomic>

namespace evc {

namespace {
// Atomic, so one thread can install a client while another reads the pointer. That does not keep
// the client alive: its owner must do so while it is in use.
std::atomic<PushClient*> gClient{nullptr};
}  // namespace

std::string PushStatusName(PushStatus status) {
  switch (status) {
    case PushStatus::Available:
      return "Available";
    case PushStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case PushStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case PushStatus::UnavailableMissing:
      return "UnavailableMissing";
    case PushStatus::UnavailablePermission:
      return "UnavailablePermission";
    case PushStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case PushStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case PushStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached by a number outside the enum: 9 gives "Unknown(9)".
  return "Unknown(" + std::to_string(static_cast<int>(status)) + ")";
}

PushClient* CurrentPushClient() { return gClient.load(); }
void SetPushClient(PushClient* client) { gClient.store(client); }

}  // namespace evc
