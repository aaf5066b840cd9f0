// The keys of the once-per-device hints: every step's key in every scene of the build, and
// the dancing game's own. Forgetting them shows every first hint again (for a younger
// sibling), from the grown-ups' corner.
#pragma once
#include <set>
#include <string>

namespace eng {
class Engine;
}

namespace evc {

/// Every hint key the scenes of the build table name (their TutorialManagers' steps, in
/// their objects and templates), and "danceTut". A scene file that cannot be read or parsed
/// is logged and skipped.
std::set<std::string> HintKeys(eng::Engine& engine);

/// Deletes every hint key from the preference store; returns how many were stored.
int ForgetHints(eng::Engine& engine);

}  // namespace evc
