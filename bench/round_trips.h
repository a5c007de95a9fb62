#pragma once

#include <cstdint>

// The round trips this program makes to a server: each time it sends again after it has received an
// answer on the same connection, as strace counts a request and its awaited reply. Counted in the
// socket calls libpq makes, so every statement, copy and catalogue read of Qt's driver counts alike,
// and statements sent one after another without waiting count once.
namespace kx::bench
{

std::uint64_t roundTrips();

// The round trips made while it lives.
class CountedRoundTrips
{
public:
    CountedRoundTrips() : m_start(roundTrips()) {}
    std::uint64_t count() const { return roundTrips() - m_start; }

private:
    std::uint64_t m_start;
};

} // namespace kx::bench
