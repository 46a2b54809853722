#pragma once
// Password hashes: libsodium's Argon2id strings (salt and cost inside).
// A password is never kept in clear; the server remembers a keyed digest of
// each password it has verified, so a client that logs in on every short
// connection costs one slow hash only once.
#include <map>
#include <mutex>
#include <string>

namespace passwords {
// Initialises libsodium; false when it cannot.
bool Init();
// A new salted Argon2id hash of the password.
std::string Hash(const std::string& password);
// The slow check of a password against a stored hash.
bool Verify(const std::string& hash, const std::string& password);
} // namespace passwords

// Verified passwords by user, as digests under a key made at start-up.
// Safe to use from several threads.
class TVerifiedCache final {
public:
    TVerifiedCache();
    // True when this user's password was verified against this very hash.
    bool Known(const std::string& user, const std::string& hash, const std::string& password) const;
    void Remember(const std::string& user, const std::string& hash, const std::string& password);

private:
    std::string Digest(const std::string& hash, const std::string& password) const;
    std::string Key;
    mutable std::mutex Lock;
    std::map<std::string, std::string> Entries;
};
