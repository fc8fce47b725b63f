/*
 * Answers JSON requests from game clients: accounts and sign-in, registered functions, readable
 * nodes with listeners, and saved games. Handle checks and parses a frame, takes the mutex and
 * passes the request to Dispatch, which authenticates where the operation needs it. Refusals
 * travel as exceptions and become error replies in Handle. Functions write through WriteNode,
 * which queues each change in pending_; Run commits, then Notify pushes the queue to the listeners
 * of the path. When a connection closes, Forget has to be called with its peer, to drop its
 * listeners and run the work left with AtDisconnect.
 */
#include "server/backend.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "server/crypto.h"
#include "server/name_cleaner.h"
#include "server/request_fields.h"

namespace tg::server {
namespace {

using nlohmann::json;

constexpr const char* kAnonymousProvider = "Firebase";
// E-mail addresses are kept as links beside the provider links, so FindLink can tell which account
// owns an address; SignInReply leaves them out of the provider list.
constexpr const char* kEmailLink = "email";
constexpr int kMaxJsonDepth = 16;
constexpr int kMaxAvatarId = 10000;
constexpr size_t kMaxInstallations = 10;

// The texts clients compare: a provider's second link, a credential or e-mail owned by another account.
constexpr const char* kAlreadyLinked = "User has already been linked to the given provider.";
constexpr const char* kCredentialInUse =
    "This credential is already associated with a different user account.";
constexpr const char* kEmailInUse = "The email address is already in use by another account.";
constexpr const char* kAccountExists =
    "An account already exists with the same email address but different sign-in credentials. Sign in using "
    "a "
    "provider associated with this email address.";

// Nesting is checked before parsing: a deep frame would cost stack in every later walk of the value.
bool NestedTooDeep(std::string_view text) {
  // Sixteen open brackets pass and the seventeenth fails. Closers without an opener can take the
  // count below zero, but the parse that follows refuses such text.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Limits the provider to two known names. Neither contains a dot, which the signed credential text
// uses as its separator.
std::string Provider(const json& request) {
  std::string provider = Text(request, "provider", 32);
  if (provider != "playgames" && provider != "facebook") Deny("InvalidArgument", "unknown provider");
  return provider;
}

// Database paths: up to four segments of letters, digits, '_' and '-'.
bool ValidPath(const std::string& path) {
  // For "users/ab" the segments are "users" and "ab": start goes 0, 6, 9 and the loop ends past
  // the length of 8. The bound includes the length itself, so the empty segment after a trailing
  // slash is handed to Matches too.
  size_t segments = 0, start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (!Matches(path.substr(start, end - start), 64, "_-")) return false;
    ++segments;
    start = end + 1;
  }
  return segments <= 4;
}

// A signed expiry: digits only, so that nothing else in a token's text can be read as part of it.
double Seconds(std::string_view digits) {
  // Text that is empty, overflows or has anything after the number gives 0, which both callers
  // treat as expired: "1700" gives 1700, "1700.5" gives 0.
  int64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() ? static_cast<double>(value) : 0;
}

}  // namespace

json Backend::DefaultUserNode() {
  return {{"username", ""}, {"avatarId", 0}, {"wins", 0},     {"loses", 0},
          {"level", 0},     {"exp", 0},      {"rating", 1400}};
}

Backend::Backend(Storage& storage, BackendOptions options) : storage_(storage), options_(std::move(options)) {
  // The signing secret lives in the storage, so tokens and credentials stay valid across a
  // restart. A new secret would invalidate those issued before.
  if (auto stored = storage_.GetSetting("tokenSecret")) {
    secret_ = *stored;
  } else {
    secret_ = RandomHex(32);
    storage_.PutSetting("tokenSecret", secret_);
  }
  RegisterProfileFunctions();
  // Another server process's committed write reaches this process's listeners of the path.
  storage_.OnRemoteWrite([this](const std::string& path, const std::string& value) {
    std::lock_guard lock(mutex_);
    json parsed = json::parse(value, nullptr, false);
    if (!parsed.is_discarded()) NotifyPath(path, parsed);
  });
}

Backend::~Backend() {
  // The callback captured this; left in place, a later remote write would call into a destroyed
  // object.
  storage_.OnRemoteWrite(nullptr);
}

double Backend::Now() const {
  if (options_.now) return options_.now();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string Backend::Reply(const json& id, const json& data) {
  return json{{"id", id}, {"ok", true}, {"data", data}}.dump();
}

// The replace handler matters because a message can carry invalid UTF-8, on which a plain dump()
// throws. Handle calls this inside its catch blocks, so such an exception would escape from
// Handle.
std::string Backend::Refuse(const json& id, const Refusal& refusal) {
  return json{{"id", id}, {"ok", false}, {"code", refusal.code}, {"message", refusal.message}}.dump(
      -1, ' ', false, json::error_handler_t::replace);
}

std::vector<std::string> Backend::Handle(const std::shared_ptr<Peer>& peer, std::string_view text) {
  std::vector<std::string> out;
  json id = nullptr;
  try {
    if (text.size() > kMaxFrameBytes) Deny("InvalidArgument", "frame larger than 64 KB");
    if (NestedTooDeep(text)) Deny("InvalidArgument", "JSON nested too deep");
    json request = json::parse(text, nullptr, false);
    if (request.is_discarded()) Deny("InvalidArgument", "malformed JSON");
    if (!request.is_object()) Deny("InvalidArgument", "a request must be a JSON object");
    if (const json* given = Member(request, "id"); given && given->is_number_integer()) id = *given;
    if (id.is_null()) Deny("InvalidArgument", "missing request \"id\"");
    std::string op = Text(request, "op", 32);
    std::vector<std::string> after;
    // Held until the reply is built, so requests from several threads go through Dispatch one at a
    // time.
    std::lock_guard lock(mutex_);
    json data = Dispatch(peer, op, request, after);
    out.push_back(Reply(id, data));
    // Messages in after go behind the reply: a client learns its listenId before the first value
    // sent for it.
    for (auto& message : after) out.push_back(std::move(message));
  } catch (const Refusal& refusal) {
    out.push_back(Refuse(id, refusal));
  } catch (const StorageUnavailable& error) {
    // Caught ahead of std::exception, so that the client hears it may try again instead of
    // "internal error". The details go to stderr and not into the reply.
    std::fprintf(stderr, "tideglass-server: storage unavailable: %s\n", error.what());
    out.push_back(Refuse(id, {"Unavailable", "the storage is unavailable: try again"}));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tideglass-server: internal error: %s\n", error.what());
    out.push_back(Refuse(id, {"Internal", "internal error"}));
  }
  return out;
}

// The sign-in operations come first and do their own checks: apart from linkWithCredential they
// run without an id token. Unknown names are refused before authentication, saved games choose
// their own owner, and what is left at the end is "get".
json Backend::Dispatch(const std::shared_ptr<Peer>& peer, const std::string& op, const json& request,
                       std::vector<std::string>& after) {
  if (op == "signInAnonymously") return SignInAnonymously();
  if (op == "identitySignIn") return IdentitySignIn(request);
  if (op == "identityResume") return IdentityResume(request);
  if (op == "signInWithCredential") return SignInWithCredential(request);
  if (op == "linkWithCredential") return LinkWithCredential(request);
  if (op == "refreshToken") return RefreshToken(request);
  bool known = op == "call" || op == "get" || op == "listen" || op == "unlisten" || op == "savedGameWrite" ||
               op == "savedGameRead";
  if (!known) Deny("InvalidArgument", "unknown op");
  if (op == "savedGameWrite") return SavedGameWrite(SavedGameOwner(request), request);
  if (op == "savedGameRead") return SavedGameRead(SavedGameOwner(request), request);
  std::string uid = Authenticate(request);
  if (op == "call") return Call(peer, uid, request);
  if (op == "listen") return Listen(peer, uid, request, after);
  if (op == "unlisten") return Unlisten(peer, request);
  std::string path = Text(request, "path", 256);
  if (!ValidPath(path)) Deny("InvalidArgument", "invalid path");
  CheckReadable(uid, path);
  return ReadNode(path);
}

// The token reads "uid.expiry.signature", with the expiry cut to whole seconds. The "id." prefix
// enters only the signature, so a credential's signature, made with "cred.", does not pass for a
// token's.
std::string Backend::IssueToken(const std::string& uid, double expiresAt) const {
  std::string body = uid + "." + std::to_string(static_cast<int64_t>(expiresAt));
  return body + "." + HmacSha256Hex(secret_, "id." + body);
}

std::string Backend::Authenticate(const json& request) const {
  const json* token = Member(request, "token");
  if (!token || !token->is_string() || token->get_ref<const std::string&>().empty()) {
    Deny("Unauthenticated", "no token: sign in first");
  }
  const auto& text = token->get_ref<const std::string&>();
  // Splits at the first and the last dot; with a single dot the two are equal and the expiry is
  // missing. A further dot would land in the expiry, where Seconds turns it into 0.
  size_t first = text.find('.'), second = text.rfind('.');
  if (text.size() > 256 || first == std::string::npos || first == second) {
    Deny("Unauthenticated", "invalid token");
  }
  std::string body = text.substr(0, second);
  if (!SameSecret(text.substr(second + 1), HmacSha256Hex(secret_, "id." + body))) {
    Deny("Unauthenticated", "invalid token");
  }
  std::string uid = text.substr(0, first);
  if (Seconds(text.substr(first + 1, second - first - 1)) <= Now()) {
    Deny("Unauthenticated", "token expired: refresh it");
  }
  if (!storage_.GetAccount(uid)) Deny("Unauthenticated", "unknown account");
  return uid;
}

// Completes a sign-in: adds a refresh token, stores the account and builds the reply. Only the
// token's hash is stored, so its text cannot be read back later. Callers run this inside
// Atomically, so that the account and its links are saved together.
json Backend::SignInReply(const std::string& uid, const json& account) {
  std::string refresh = RandomHex(24);
  json stored = account;
  // One refresh token per installation signed in to the account; the oldest go first.
  json& hashes = stored["refresh"];
  // A new account has no "refresh" yet; operator[] made it null, and it becomes an array here.
  // With ten hashes kept, an eleventh sign-in removes the oldest, and that installation must sign
  // in again once its id token expires.
  if (!hashes.is_array()) hashes = json::array();
  hashes.push_back(Sha256Hex(refresh));
  while (hashes.size() > kMaxInstallations) hashes.erase(hashes.begin());
  storage_.PutAccount(uid, stored.dump());
  json providers = json::array();
  for (const auto& [provider, subject] : storage_.LinksOf(uid)) {
    if (provider != kEmailLink) providers.push_back(provider);
  }
  return {{"uid", uid},
          {"idToken", IssueToken(uid, Now() + options_.tokenTtlSeconds)},
          {"refreshToken", uid + "." + refresh},
          {"expiresIn", options_.tokenTtlSeconds},
          {"providerId", stored.value("provider", kAnonymousProvider)},
          {"providers", providers},
          {"displayName", stored.value("displayName", "")},
          {"isAnonymous", providers.empty()}};
}

json Backend::NewAccount(const std::string& provider) {
  return {{"created", Now()}, {"provider", provider}};
}

json Backend::SignInAnonymously() {
  std::string uid = RandomId(28);
  json reply;
  storage_.Atomically([&] { reply = SignInReply(uid, NewAccount(kAnonymousProvider)); });
  return reply;
}

// Signs in to a provider account, or creates it when the name is unused. The answer is a signed
// credential for signInWithCredential or linkWithCredential, not a backend token.
json Backend::IdentitySignIn(const json& request) {
  std::string provider = Provider(request);
  std::string account = Text(request, "account", 64);
  // Without dots in the name, the credential and session texts can be split at their dots again.
  if (!Matches(account, 64, "_-")) Deny("InvalidArgument", "an account name is letters, digits, _ and -");
  std::string password = Text(request, "password", 128);
  if (password.size() < 6) Deny("InvalidArgument", "a password has at least 6 characters");
  std::string email = Text(request, "email", 254, false);
  if (!email.empty() && (!Matches(email, 254, "@._+-") || email.find('@') == std::string::npos)) {
    Deny("InvalidArgument", "invalid email");
  }
  auto displayName = CleanName(Text(request, "displayName", 256, false));
  if (!displayName) Deny("InvalidArgument", "\"displayName\" is not UTF-8");

  json identity;
  if (auto stored = storage_.GetIdentity(provider, account)) {
    // For an existing account only the password counts: the e-mail and display name of the request
    // are checked for form but not stored.
    identity = json::parse(*stored);
    if (!SameSecret(PasswordHash(password, identity.value("salt", "")), identity.value("hash", ""))) {
      Deny("Unauthenticated", "wrong password for this account");
    }
  } else {
    std::string salt = RandomHex(16);
    identity = {{"salt", salt},
                {"hash", PasswordHash(password, salt)},
                {"email", email},
                {"displayName", displayName->empty() ? account : *displayName}};
  }
  // A device keeps its provider session: the session text resumes it without the password.
  std::string session = RandomHex(24);
  json& hashes = identity["sessions"];
  if (!hashes.is_array()) hashes = json::array();
  hashes.push_back(Sha256Hex(session));
  while (hashes.size() > kMaxInstallations) hashes.erase(hashes.begin());
  storage_.PutIdentity(provider, account, identity.dump());
  json reply = IdentityReply(provider, account, identity);
  reply["session"] = account + "." + session;
  return reply;
}

json Backend::IdentityReply(const std::string& provider, const std::string& account, const json& identity) {
  std::string body = provider + "." + account + "." +
                     std::to_string(static_cast<int64_t>(Now() + options_.credentialTtlSeconds));
  return {{"provider", provider},
          {"account", account},
          {"credential", body + "." + HmacSha256Hex(secret_, "cred." + body)},
          {"displayName", identity.value("displayName", "")}};
}

json Backend::IdentityResume(const json& request) {
  std::string provider = Provider(request);
  std::string session = Text(request, "session", 256);
  size_t dot = session.rfind('.');
  std::string account = dot == std::string::npos ? "" : session.substr(0, dot);
  // A session without a dot, or with nothing before it, gives an empty account; no identity is
  // looked up, known stays false and the request is refused like a wrong session.
  auto stored = account.empty() ? std::nullopt : storage_.GetIdentity(provider, account);
  bool known = false;
  json identity = stored ? json::parse(*stored) : json::object();
  if (const json* hashes = Member(identity, "sessions"); hashes && hashes->is_array()) {
    std::string hash = Sha256Hex(session.substr(dot + 1));
    for (const auto& kept : *hashes) known = known || SameSecret(hash, kept.get<std::string>());
  }
  if (!known) Deny("Unauthenticated", "invalid provider session: sign in again");
  return IdentityReply(provider, account, identity);
}

std::string Backend::SavedGameOwner(const json& request) const {
  // A provider's saved games belong to its account, whoever is signed in to the backend.
  if (Member(request, "credential") && !Member(request, "token")) {
    Identity identity = CheckCredential(request);
    return identity.provider + ":" + identity.subject;
  }
  return Authenticate(request);
}

Backend::Identity Backend::CheckCredential(const json& request) const {
  std::string provider = Provider(request);
  std::string credential = Text(request, "credential", 512);
  size_t last = credential.rfind('.');
  std::string body = last == std::string::npos ? "" : credential.substr(0, last);
  if (body.empty() || !SameSecret(credential.substr(last + 1), HmacSha256Hex(secret_, "cred." + body))) {
    Deny("InvalidArgument", "The supplied auth credential is malformed or has expired.");
  }
  // In "facebook.anna.1700" first is 8 and second is 13, so the account is the text between them.
  // The provider in the signed body has to match the request's, and equal positions mean a missing
  // part.
  size_t first = body.find('.'), second = body.rfind('.');
  if (body.substr(0, first) != provider || first == second) {
    Deny("InvalidArgument", "The supplied auth credential is malformed or has expired.");
  }
  if (Seconds(body.substr(second + 1)) <= Now()) {
    Deny("InvalidArgument", "The supplied auth credential is malformed or has expired.");
  }
  Identity identity{provider, body.substr(first + 1, second - first - 1), "", ""};
  if (auto stored = storage_.GetIdentity(provider, identity.subject)) {
    json record = json::parse(*stored);
    identity.email = record.value("email", "");
    identity.displayName = record.value("displayName", "");
  }
  return identity;
}

json Backend::SignInWithCredential(const json& request) {
  Identity identity = CheckCredential(request);
  json reply;
  // One transaction holds the lookup, the links and the account: a refusal or failure leaves no
  // link without an account.
  storage_.Atomically([&] {
    if (auto uid = storage_.FindLink(identity.provider, identity.subject)) {
      json account = json::parse(storage_.GetAccount(*uid).value_or("{}"));
      account["provider"] = identity.provider;
      reply = SignInReply(*uid, account);
      return;
    }
    // The address already belongs to some account. Creating another would split the player over
    // two, so the client has to sign in to the first and link this provider there.
    if (!identity.email.empty() && storage_.FindLink(kEmailLink, identity.email)) {
      Deny("AccountExistsWithDifferentCredential", kAccountExists);
    }
    std::string uid = RandomId(28);
    json account = NewAccount(identity.provider);
    account["displayName"] = identity.displayName;
    storage_.AddLink(identity.provider, identity.subject, uid);
    if (!identity.email.empty()) storage_.AddLink(kEmailLink, identity.email, uid);
    reply = SignInReply(uid, account);
  });
  return reply;
}

json Backend::LinkWithCredential(const json& request) {
  std::string uid = Authenticate(request);
  Identity identity = CheckCredential(request);
  json reply;
  storage_.Atomically([&] {
    for (const auto& [provider, subject] : storage_.LinksOf(uid)) {
      if (provider == identity.provider) Deny("ProviderAlreadyLinked", kAlreadyLinked);
    }
    // AddLink answers false when the link exists already; with this uid's own links ruled out
    // above, it belongs to someone else.
    if (!storage_.AddLink(identity.provider, identity.subject, uid)) {
      Deny("CredentialAlreadyInUse", kCredentialInUse);
    }
    // An address nobody owns falls back to uid and passes, as does one this account owns already;
    // only another account's uid differs.
    if (!identity.email.empty() && storage_.FindLink(kEmailLink, identity.email).value_or(uid) != uid) {
      Deny("EmailAlreadyInUse", kEmailInUse);  // rolls the link above back
    }
    if (!identity.email.empty()) storage_.AddLink(kEmailLink, identity.email, uid);
    json account = json::parse(storage_.GetAccount(uid).value_or("{}"));
    account["provider"] = identity.provider;
    if (account.value("displayName", "").empty()) account["displayName"] = identity.displayName;
    reply = SignInReply(uid, account);
  });
  return reply;
}

json Backend::RefreshToken(const json& request) {
  // The uid stands before the first dot and the token after it. The refresh token stays valid and
  // is not replaced, so the reply holds just a new id token.
  std::string token = Text(request, "refreshToken", 256);
  size_t dot = token.find('.');
  std::string uid = dot == std::string::npos ? "" : token.substr(0, dot);
  auto stored = uid.empty() ? std::nullopt : storage_.GetAccount(uid);
  json account = stored ? json::parse(*stored) : json::object();
  bool known = false;
  if (stored && account.contains("refresh") && account["refresh"].is_array()) {
    std::string hash = Sha256Hex(token.substr(dot + 1));
    for (const auto& kept : account["refresh"]) known = known || SameSecret(hash, kept.get<std::string>());
  }
  if (!known) {
    Deny("Unauthenticated", "invalid refresh token: sign in again");
  }
  return {{"uid", uid},
          {"idToken", IssueToken(uid, Now() + options_.tokenTtlSeconds)},
          {"expiresIn", options_.tokenTtlSeconds}};
}

// A second registration under the same name replaces the first. callerKey names the data field
// that must equal the caller's uid; an empty key turns that check off.
void Backend::RegisterFunction(const std::string& name, std::string callerKey, Handler handler) {
  std::lock_guard lock(mutex_);
  functions_[name] = {std::move(callerKey), std::move(handler)};
}

void Backend::AtDisconnect(const CallContext& call, const std::string& key, Handler work, json data) {
  // Work run from Forget has no peer, so it cannot queue itself again for a connection that is
  // gone.
  if (!call.peer) return;
  std::lock_guard lock(mutex_);
  // One entry per peer and key: calling again with the same key replaces the earlier work. The uid
  // is kept because no request is at hand when the work runs.
  departures_[call.peer][key] = {call.uid, std::move(work), std::move(data)};
}

json Backend::Call(const std::shared_ptr<Peer>& peer, const std::string& uid, const json& request) {
  std::string name = Text(request, "name", 64);
  auto it = functions_.find(name);
  if (it == functions_.end()) {
    Deny("NotFound", Matches(name, 64, "_") ? "unknown function: " + name : "unknown function");
  }
  const json* data = Member(request, "data");
  if (!data || !data->is_object()) Deny("InvalidArgument", "\"data\" must be an object");
  const Function& function = it->second;
  if (!function.callerKey.empty() && Text(*data, function.callerKey.c_str(), 128) != uid) {
    Deny("PermissionDenied", "\"" + function.callerKey + "\" is not the signed-in user");
  }
  CallContext context{*this, uid, peer.get()};
  return Run(context, function.handler, *data);
}

json Backend::Run(CallContext& context, const Handler& handler, const json& data) {
  json result;
  pending_.clear();
  try {
    storage_.Atomically([&] {
      pending_.clear();  // a shared engine may run the work again after a conflicting write elsewhere
      result = handler(context, data);
    });
  } catch (...) {
    // The transaction failed, so the changes it queued must not reach listeners.
    pending_.clear();
    throw;
  }
  Notify();
  return result;
}

void Backend::CheckReadable(const std::string& uid, const std::string& path) const {
  if (path == "users/" + uid) return;
  if (path.rfind("matchRoot/", 0) == 0) return;  // the duel rooms are shared by the players in them
  Deny("PermissionDenied", "this path is not readable by the signed-in user");
}

json Backend::ReadNode(const std::string& path) {
  auto stored = storage_.GetNode(path);
  return stored ? json::parse(*stored) : json(nullptr);
}

// Queues the value for listeners as well as storing it, so it belongs inside a Run. A ttl of zero
// or less sets no expiry.
void Backend::WriteNode(const std::string& path, const json& value, double ttlSeconds) {
  storage_.PutNode(path, value.dump());
  if (ttlSeconds > 0) storage_.ExpireNode(path, ttlSeconds);
  pending_.emplace_back(path, value);
}

// Listeners hear a write only once its transaction has committed.
void Backend::Notify() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (const auto& [path, value] : pending) NotifyPath(path, value);
}

void Backend::NotifyPath(const std::string& path, const json& value) {
  auto [begin, end] = listeners_.equal_range(path);
  for (auto it = begin; it != end;) {
    auto peer = it->second.peer.lock();
    // The entry does not keep its connection alive; one whose peer is gone is removed here, and
    // erase gives the next iterator.
    if (!peer) {
      it = listeners_.erase(it);
      continue;
    }
    peer->Push(json{{"push", "value"}, {"listenId", it->second.id}, {"path", path}, {"data", value}}.dump());
    ++it;
  }
}

json Backend::Listen(const std::shared_ptr<Peer>& peer, const std::string& uid, const json& request,
                     std::vector<std::string>& after) {
  std::string path = Text(request, "path", 256);
  if (!ValidPath(path)) Deny("InvalidArgument", "invalid path");
  CheckReadable(uid, path);
  long id = nextListenId_++;
  // The raw peer pointer serves as a key for comparison, which still works when the peer can no
  // longer be locked; Unlisten and Forget match on it.
  listeners_.emplace(path, Listener{peer, peer.get(), id, path});
  after.push_back(json{{"push", "value"}, {"listenId", id}, {"path", path}, {"data", ReadNode(path)}}.dump());
  return {{"listenId", id}};
}

json Backend::Unlisten(const std::shared_ptr<Peer>& peer, const json& request) {
  int64_t id = Integer(request, "listenId", 1, INT64_MAX);
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if (it->second.id == id && it->second.key == peer.get()) {
      listeners_.erase(it);
      return {{"listenId", id}};
    }
  }
  Deny("NotFound", "no such listener");
}

void Backend::Forget(const Peer* peer) {
  std::lock_guard lock(mutex_);
  std::erase_if(listeners_, [peer](const auto& entry) { return entry.second.key == peer; });
  // Taking the entries out of the map first means they run once at most, even if Forget is called
  // again for this peer.
  auto left = departures_.extract(peer);
  if (left.empty()) return;
  for (auto& [key, departure] : left.mapped()) {
    CallContext context{*this, departure.uid};
    try {
      // Each piece of work gets a transaction of its own, so a refused or failed one does not undo
      // or stop the others.
      Run(context, departure.work, departure.data);
    } catch (const Refusal&) {
      // Nothing left to do there: the room is gone, or the player had left it already.
    } catch (const std::exception& error) {
      std::fprintf(stderr, "tideglass-server: a closed connection's %s failed: %s\n", key.c_str(),
                   error.what());
    }
  }
}

size_t Backend::listenerCount() const {
  // The count can include listeners whose peer is already gone, until NotifyPath or Forget removes
  // them.
  std::lock_guard lock(mutex_);
  return listeners_.size();
}

json Backend::SavedGameWrite(const std::string& uid, const json& request) {
  std::string name = Id(request, "name");
  SavedGameRecord game{Text(request, "data", kMaxFrameBytes),
                       Integer(request, "playedTime", 0, INT64_MAX / 2), Now()};
  json reply;
  storage_.Atomically([&] {
    // The longer played time wins, so a fresh install never overwrites a longer game played elsewhere.
    auto stored = storage_.GetSavedGame(uid, name);
    // With 5000 ms stored, a save of 4000 is dropped and the reply says "stored"; one of exactly
    // 5000 is written.
    if (stored && stored->playedTimeMs > game.playedTimeMs) {
      reply = {{"kept", "stored"}, {"playedTime", stored->playedTimeMs}};
      return;
    }
    storage_.PutSavedGame(uid, name, game);
    reply = {{"kept", "written"}, {"playedTime", game.playedTimeMs}};
  });
  return reply;
}

json Backend::SavedGameRead(const std::string& uid, const json& request) {
  auto stored = storage_.GetSavedGame(uid, Id(request, "name"));
  if (!stored) return {{"found", false}};
  return {{"found", true},
          {"data", stored->data},
          {"playedTime", stored->playedTimeMs},
          {"modified", stored->modified}};
}

void Backend::RegisterProfileFunctions() {
  RegisterFunction("setPlayerProfile", "userId", [](CallContext& call, const json& data) {
    auto name = CleanName(Text(data, "username", 1024));
    if (!name) Deny("InvalidArgument", "\"username\" is not UTF-8");
    if (name->empty()) Deny("InvalidArgument", "\"username\" is empty");
    int64_t avatar = Integer(data, "avatarId", 0, kMaxAvatarId);
    std::string path = "users/" + call.uid;
    json node = call.backend.ReadNode(path);
    // Existing nodes keep wins, rating and the rest; only name and avatar are overwritten.
    if (!node.is_object()) node = DefaultUserNode();
    node["username"] = *name;
    node["avatarId"] = avatar;
    call.backend.WriteNode(path, node);
    return json{{"username", *name}, {"avatarId", avatar}};
  });
  RegisterFunction("getUserInfo", "", [](CallContext& call, const json& data) {
    json node = call.backend.ReadNode("users/" + Id(data, "userId"));
    if (!node.is_object()) Deny("NotFound", "no such user");
    json info = json::object();
    // Copies a fixed list of fields, so others in the node, such as exp, stay out of the answer. A
    // field missing from the node is skipped.
    for (const char* key : {"username", "wins", "loses", "level", "rating", "avatarId"}) {
      if (node.contains(key)) info[key] = node[key];
    }
    return info;
  });
}

}  // namespace tg::server
