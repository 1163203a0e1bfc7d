/*
 * Keeps signed-in sessions in memory and slows repeated failed sign-ins. SessionStore::Begin hands
 * out a random token, and Find exchanges it for a copy of the session while restarting its idle
 * time. For SignInThrottle a caller asks Wait before a try and reports the result with Failed or
 * Succeeded. Both classes guard their map with a mutex of their own and read the time through the
 * clock function they were given.
 */
#include "sessions.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace web {

std::string RandomToken()
{
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the random number generator gave no session token");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    token.reserve(bytes.size() * 2);
    for (const unsigned char b : bytes) {
        // The high half goes first, so the byte 0x3F becomes "3f".
        token += kDigits[b >> 4];
        token += kDigits[b & 0x0F];
    }
    return token;
}

bool SameToken(const std::string& a, const std::string& b)
{
    // Two empty texts count as different, so a missing token never matches another missing one.
    if (a.size() != b.size() || a.empty()) return false;
    unsigned char difference = 0;
    // Differing bits are collected without leaving the loop early: 'a' (0x61) against 'c' (0x63)
    // leaves 0x02 set to the end.
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

SessionStore::SessionStore(std::chrono::seconds idle, std::size_t maxSessions, Now now)
    : idle_(idle), maxSessions_(std::max<std::size_t>(maxSessions, 1)), now_(std::move(now))
{
}

// The caller must hold mutex_. A session idle for exactly idle_ still stays, as in Find.
void SessionStore::DropIdle(Clock::time_point now)
{
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        it = now - it->second.lastUse > idle_ ? sessions_.erase(it) : std::next(it);
    }
}

std::string SessionStore::Begin(const std::string& user, std::shared_ptr<SessionConnection> server)
{
    Kept kept{{user, RandomToken(), std::move(server)}, now_()};
    std::string token = RandomToken();
    const std::lock_guard<std::mutex> lock(mutex_);
    DropIdle(kept.lastUse);
    if (sessions_.size() >= maxSessions_) {
        // The map cannot be empty here, because the constructor raises maxSessions_ to at least 1.
        const auto idlest = std::min_element(sessions_.begin(), sessions_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        sessions_.erase(idlest);
    }
    sessions_.emplace(token, std::move(kept));
    return token;
}

std::optional<Session> SessionStore::Find(const std::string& token)
{
    const Clock::time_point now = now_();
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = sessions_.find(token);
    if (it == sessions_.end()) return std::nullopt;
    if (now - it->second.lastUse > idle_) {
        sessions_.erase(it);
        return std::nullopt;
    }
    it->second.lastUse = now;
    // The copy shares the connection through its shared_ptr, so a request already running keeps it
    // even if the session ends meanwhile.
    return it->second.session;
}

void SessionStore::End(const std::string& token)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    sessions_.erase(token);
}

std::size_t SessionStore::Count()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    DropIdle(now_());
    return sessions_.size();
}

SignInThrottle::SignInThrottle(std::size_t maxAddresses, Now now)
    : maxAddresses_(std::max<std::size_t>(maxAddresses, 1)), now_(std::move(now))
{
}

std::chrono::seconds SignInThrottle::DelayAfter(int failures)
{
    if (failures < kFreeFailures) return std::chrono::seconds(0);
    // The cap on doublings bounds the shift: 3 failures give 1 s, 5 give 4 s, and 9 or more give
    // 64 s, cut to kMaxDelay.
    const int doublings = std::min(failures - kFreeFailures, 6);
    return std::min(std::chrono::seconds(1LL << doublings), kMaxDelay);
}

std::chrono::seconds SignInThrottle::Wait(const std::string& address)
{
    const Clock::time_point now = now_();
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = addresses_.find(address);
    if (it == addresses_.end()) return std::chrono::seconds(0);
    const Clock::time_point allowed = it->second.last + DelayAfter(it->second.failures);
    if (now >= allowed) return std::chrono::seconds(0);
    // Rounded up: a wait of 0.2 s is given as 1 s.
    return std::chrono::ceil<std::chrono::seconds>(allowed - now);
}

void SignInThrottle::Failed(const std::string& address)
{
    const Clock::time_point now = now_();
    const std::lock_guard<std::mutex> lock(mutex_);
    // Only an address not yet listed needs room; a known one just has its count raised.
    if (addresses_.size() >= maxAddresses_ && addresses_.find(address) == addresses_.end()) {
        // Forget the address whose last failure is oldest.
        const auto oldest = std::min_element(addresses_.begin(), addresses_.end(),
                                             [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
        addresses_.erase(oldest);
    }
    Record& record = addresses_[address];
    ++record.failures;
    record.last = now;
}

void SignInThrottle::Succeeded(const std::string& address)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    addresses_.erase(address);
}

}  // namespace web
