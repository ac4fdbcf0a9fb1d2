// SPDX-License-Identifier: Apache-2.0
// The constants of the passphrase digest, made by a public recipe rather than picked, so that
// anyone can rebuild them and nothing is hidden in them. They are the first 32 bits of the
// fractional parts of square and cube roots of the first primes, the same recipe and numbers
// as the constants of SHA-256 (FIPS 180-4, section 4.2.2 and 5.3.3):
//  - initial digest buffer: the cube roots of the first 64 primes (2 to 311), 64 words,
//    stored least significant byte first (word j in bytes 4j to 4j+3);
//  - initial key words W0..W3: the square roots of the first 4 primes (2, 3, 5, 7);
//  - schedule constants S0..S3: the square roots of the next 4 primes (11, 13, 17, 19).
// They are computed here at compile time; the tests check them against the published values.
#pragma once

#include <array>
#include <cstdint>

namespace pubshell::digest_constants {

__extension__ typedef unsigned __int128 TWide;

constexpr std::array<std::uint32_t, 64> FirstPrimes() {
  std::array<std::uint32_t, 64> primes{};
  std::uint32_t candidate = 2;
  for (std::size_t found = 0; found < primes.size(); ++candidate) {
    bool prime = true;
    for (std::uint32_t d = 2; d * d <= candidate; ++d) prime = prime && candidate % d != 0;
    if (prime) primes[found++] = candidate;
  }
  return primes;
}

// floor(value^(1/power)) for power 2 or 3, by bisection over integers.
constexpr TWide IntegerRoot(TWide value, int power) {
  TWide low = 0, high = TWide{1} << 40;
  while (low + 1 < high) {
    const TWide mid = (low + high) / 2;
    const TWide raised = power == 2 ? mid * mid : mid * mid * mid;
    (raised <= value ? low : high) = mid;
  }
  return low;
}

// The first 32 fractional bits of p^(1/power): floor((p * 2^(32*power))^(1/power)) mod 2^32.
constexpr std::uint32_t FractionBits(std::uint32_t p, int power) {
  return static_cast<std::uint32_t>(IntegerRoot(TWide{p} << (32 * power), power));
}

constexpr std::array<std::uint8_t, 256> MakeInitialDigest() {
  const auto primes = FirstPrimes();
  std::array<std::uint8_t, 256> bytes{};
  for (std::size_t j = 0; j < 64; ++j) {
    const std::uint32_t w = FractionBits(primes[j], 3);
    for (int b = 0; b < 4; ++b) bytes[4 * j + b] = static_cast<std::uint8_t>(w >> (8 * b));
  }
  return bytes;
}

constexpr std::array<std::uint32_t, 4> MakeSquareRootWords(std::size_t first) {
  const auto primes = FirstPrimes();
  return {FractionBits(primes[first], 2), FractionBits(primes[first + 1], 2),
          FractionBits(primes[first + 2], 2), FractionBits(primes[first + 3], 2)};
}

inline constexpr std::array<std::uint8_t, 256> kInitialDigest = MakeInitialDigest();
inline constexpr std::array<std::uint32_t, 4> kInitialKeyWords = MakeSquareRootWords(0);
inline constexpr std::array<std::uint32_t, 4> kScheduleConstants = MakeSquareRootWords(4);

}  // namespace pubshell::digest_constants
