#pragma once
// The maker's account service, as the stand-in plays it: accounts by e-mail address with
// salted slow password hashes (PBKDF2-HMAC-SHA256 from the system's libcrypto), random tokens,
// and a geo-IP answer from the scenario's country list. Header-only, so the server library's
// source list stays as it is.
#include <dlfcn.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace makerserver {

// The few libcrypto functions the service needs, looked up at run time.
class Crypto {
 public:
  static Crypto& Get() {
    static Crypto c;
    return c;
  }
  bool ok() const { return pbkdf2_ && sha256_ && rand_; }

  // `n` random bytes as lower-case hex; empty when the generator fails.
  std::string RandomHex(std::size_t n) const {
    std::string bytes(n, '\0');
    if (!ok() || rand_(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(n)) != 1)
      return {};
    return Hex(bytes);
  }
  std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations) const {
    std::string out(32, '\0');
    if (!ok() ||
        pbkdf2_(password.data(), static_cast<int>(password.size()),
                reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                iterations, sha256_(), 32, reinterpret_cast<unsigned char*>(out.data())) != 1)
      return {};
    return Hex(out);
  }

 private:
  using Pbkdf2Fn = int (*)(const char*, int, const unsigned char*, int, int, const void*, int,
                           unsigned char*);
  using Sha256Fn = const void* (*)();
  using RandFn = int (*)(unsigned char*, int);

  Crypto() {
    void* lib = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;  // never closed: it serves the whole process
    pbkdf2_ = reinterpret_cast<Pbkdf2Fn>(dlsym(lib, "PKCS5_PBKDF2_HMAC"));
    sha256_ = reinterpret_cast<Sha256Fn>(dlsym(lib, "EVP_sha256"));
    rand_ = reinterpret_cast<RandFn>(dlsym(lib, "RAND_bytes"));
  }
  static std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    }
    return out;
  }

  Pbkdf2Fn pbkdf2_ = nullptr;
  Sha256Fn sha256_ = nullptr;
  RandFn rand_ = nullptr;
};

// Accounts and sessions, in memory for the server's life. Thread-safe.
class AccountService {
 public:
  static constexpr int kIterations = 120000;
  static constexpr std::chrono::minutes kAccessLifetime{30};

  struct Account {
    int64_t id = 0;
    std::string email;
    std::string salt, hash;  // hex
    int iterations = kIterations;
  };
  struct Tokens {
    std::string access, refresh;
    int64_t userId = 0;
    std::string email;
  };
  enum class Outcome { Ok, Invalid, Taken, WrongCredentials, Unavailable };

  bool available() const { return Crypto::Get().ok(); }

  Outcome SignUp(const std::string& email, const std::string& password, Tokens& out) {
    if (!available()) return Outcome::Unavailable;
    const std::string key = Key(email);
    if (!ValidEmail(key) || password.size() < kMinPassword || password.size() > 256)
      return Outcome::Invalid;
    Account a;
    a.email = key;
    a.salt = Crypto::Get().RandomHex(16);
    a.hash = Crypto::Get().Pbkdf2(password, a.salt, a.iterations);  // slow: outside the lock
    if (a.salt.empty() || a.hash.empty()) return Outcome::Unavailable;
    std::lock_guard lock(mutex_);
    if (accounts_.count(key)) return Outcome::Taken;
    a.id = nextId_++;
    accounts_[key] = a;
    return IssueLocked(a, out) ? Outcome::Ok : Outcome::Unavailable;
  }

  Outcome SignIn(const std::string& email, const std::string& password, Tokens& out) {
    if (!available()) return Outcome::Unavailable;
    std::optional<Account> a;
    {
      std::lock_guard lock(mutex_);
      auto it = accounts_.find(Key(email));
      if (it != accounts_.end()) a = it->second;
    }
    // An unknown address costs as much as a wrong password, so the answer time tells nothing.
    const Account probe = a ? *a : Account{0, "", std::string(32, '0'), "", kIterations};
    const std::string hash = Crypto::Get().Pbkdf2(password, probe.salt, probe.iterations);
    if (!a || hash.empty() || !SameText(hash, a->hash)) return Outcome::WrongCredentials;
    std::lock_guard lock(mutex_);
    return IssueLocked(*a, out) ? Outcome::Ok : Outcome::Unavailable;
  }

  // A new access token for a live refresh token; the refresh token stays.
  Outcome Refresh(const std::string& refresh, Tokens& out) {
    std::lock_guard lock(mutex_);
    auto it = refresh_.find(refresh);
    if (refresh.empty() || it == refresh_.end()) return Outcome::WrongCredentials;
    const Account* a = ById(it->second);
    if (!a) return Outcome::WrongCredentials;
    out = {};
    out.access = Crypto::Get().RandomHex(32);
    if (out.access.empty()) return Outcome::Unavailable;
    out.refresh = refresh;
    out.userId = a->id;
    out.email = a->email;
    access_[out.access] = {a->id, Now() + kAccessLifetime};
    return Outcome::Ok;
  }

  std::optional<Account> UserOf(const std::string& access) {
    std::lock_guard lock(mutex_);
    auto it = access_.find(access);
    if (access.empty() || it == access_.end() || it->second.expires < Now()) return std::nullopt;
    const Account* a = ById(it->second.userId);
    return a ? std::optional(*a) : std::nullopt;
  }

  // Ends the session of a refresh token, and every access token of its user.
  void SignOut(const std::string& refresh) {
    std::lock_guard lock(mutex_);
    auto it = refresh_.find(refresh);
    if (it == refresh_.end()) return;
    const int64_t id = it->second;
    refresh_.erase(it);
    std::erase_if(access_, [id](const auto& kv) { return kv.second.userId == id; });
  }

  void Reset() {
    std::lock_guard lock(mutex_);
    accounts_.clear();
    refresh_.clear();
    access_.clear();
  }

  static constexpr std::size_t kMinPassword = 6;

 private:
  using Clock = std::chrono::steady_clock;
  struct Access {
    int64_t userId;
    Clock::time_point expires;
  };

  static Clock::time_point Now() { return Clock::now(); }
  static std::string Key(std::string email) {
    for (char& c : email)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return email;
  }
  static bool ValidEmail(const std::string& e) {
    const auto at = e.find('@');
    return e.size() <= 254 && at != std::string::npos && at > 0 &&
           e.find('.', at) != std::string::npos && e.back() != '.' &&
           e.find_first_of(" \t\r\n") == std::string::npos;
  }
  // Compares without stopping at the first difference.
  static bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
  }
  const Account* ById(int64_t id) const {
    for (const auto& [k, a] : accounts_)
      if (a.id == id) return &a;
    return nullptr;
  }
  bool IssueLocked(const Account& a, Tokens& out) {
    out = {};
    out.access = Crypto::Get().RandomHex(32);
    out.refresh = Crypto::Get().RandomHex(32);
    if (out.access.empty() || out.refresh.empty()) return false;
    out.userId = a.id;
    out.email = a.email;
    refresh_[out.refresh] = a.id;
    access_[out.access] = {a.id, Now() + kAccessLifetime};
    return true;
  }

  std::mutex mutex_;
  std::map<std::string, Account> accounts_;  // by lower-case e-mail
  std::map<std::string, int64_t> refresh_;   // refresh token -> user id
  std::map<std::string, Access> access_;
  int64_t nextId_ = 1001;
};

}  // namespace makerserver
