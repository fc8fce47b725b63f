// The cloud backend as the core sees it: whether it can be used and whether a player is signed in.
// Until the backend is built it is unavailable and nobody is signed in.
#pragma once

namespace tg {

class FirebaseController {
 public:
  static bool isAvailable() { return false; }
  static bool HasSignedInUser() { return false; }
};

}  // namespace tg
