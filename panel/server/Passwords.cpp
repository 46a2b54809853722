/*
 * Hashes passwords with libsodium and remembers, per user, a keyed digest of the last one that
 * passed, so a repeated login can skip the slow hash. Remember writes such an entry and Known
 * compares against it; Lock guards the map, so the two may run on different threads. The digest
 * key is random for each cache object, so entries mean nothing outside it.
 */
#include "Passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace passwords {

bool Init() {
    return sodium_init() >= 0;
}

std::string Hash(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Недостаточно памяти для хеширования пароля");
    // The string carries its salt and cost settings, so Verify needs nothing else to repeat the
    // computation.
    return out;
}

bool Verify(const std::string& hash, const std::string& password) {
    // crypto_pwhash_STRBYTES counts the terminating zero, so a string of that length or more
    // cannot come from Hash.
    if (hash.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

} // namespace passwords

TVerifiedCache::TVerifiedCache() : Key(crypto_generichash_KEYBYTES, '\0') {
    randombytes_buf(Key.data(), Key.size());
}

std::string TVerifiedCache::Digest(const std::string& hash, const std::string& password) const {
    std::string out(crypto_generichash_BYTES, '\0');
    crypto_generichash_state state;
    crypto_generichash_init(&state, reinterpret_cast<const unsigned char*>(Key.data()), Key.size(),
                            out.size());
    // The + 1 takes in the terminating zero as a divider: without it, "ab" with "c" and "a" with
    // "bc" would both be digested as "abc".
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(hash.data()), hash.size() + 1);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(password.data()),
                              password.size());
    crypto_generichash_final(&state, reinterpret_cast<unsigned char*>(out.data()), out.size());
    return out;
}

bool TVerifiedCache::Known(const std::string& user, const std::string& hash,
                           const std::string& password) const {
    const std::string digest = Digest(hash, password);
    std::lock_guard<std::mutex> guard(Lock);
    const auto it = Entries.find(user);
    // sodium_memcmp takes the same time wherever the bytes differ, but it needs equal lengths,
    // hence the size test before it.
    return it != Entries.end() && it->second.size() == digest.size() &&
           sodium_memcmp(it->second.data(), digest.data(), digest.size()) == 0;
}

void TVerifiedCache::Remember(const std::string& user, const std::string& hash, const std::string& password) {
    const std::string digest = Digest(hash, password);
    std::lock_guard<std::mutex> guard(Lock);
    Entries[user] = digest;
}
