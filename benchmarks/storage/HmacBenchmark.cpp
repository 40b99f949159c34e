/*
 * Measures the throughput of the game's own HMAC-SHA256 beside OpenSSL's, with the same key and
 * the same message bytes, for a 64-byte and a 64 KiB message.
 */
#include "wbr/storage/HmacSha256.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A key of the game's shape: a short name followed by the 55-character secret.
const std::string kKey = "facebookconnected" + std::string(55, 's');

// A repeatable pattern starting 7, 38, 69 and repeating every 256 bytes.
std::vector<unsigned char> message(std::size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 31 + 7);
    return bytes;
}

void ownHmacOneShot(benchmark::State& state)
{
    const std::vector<unsigned char> data = message(static_cast<std::size_t>(state.range(0)));
    unsigned char mac[32];
    for (auto _ : state) {
        // Lengths are passed in bits here, in bytes to OpenSSL. The 72-byte key is 576 bits, well
        // within 16 bits, and 64 KiB is 524288 bits.
        hmac_sha256(mac, kKey.data(), static_cast<std::uint16_t>(kKey.size() * 8), data.data(),
                    static_cast<std::uint32_t>(data.size() * 8));
        benchmark::DoNotOptimize(mac);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void opensslHmac(benchmark::State& state)
{
    const std::vector<unsigned char> data = message(static_cast<std::size_t>(state.range(0)));
    unsigned char mac[32];
    unsigned int length = 0;
    for (auto _ : state) {
        HMAC(EVP_sha256(), kKey.data(), static_cast<int>(kKey.size()), data.data(), data.size(), mac, &length);
        // Keeps the compiler from discarding a result nobody reads.
        benchmark::DoNotOptimize(mac);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK(ownHmacOneShot)->Arg(64)->Arg(64 * 1024);
BENCHMARK(opensslHmac)->Arg(64)->Arg(64 * 1024);
