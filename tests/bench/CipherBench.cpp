// SPDX-License-Identifier: Apache-2.0
// Throughput of the cipher layers beside the same work done by OpenSSL in the same run. The
// ratio (ours / OpenSSL's bytes per second) is printed after the table.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "base/MemoryStream.h"
#include "cipher/CipherCore.h"
#include "cipher/CipherStream.h"
#include "cipher/CipherText.h"

namespace {

using namespace pubshell;

constexpr std::size_t kMiB = 1 << 20;
const TripleDesKey kKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef,
                           0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54, 0x32, 0x10};

std::string RandomBytes(std::size_t n) {
  std::mt19937_64 generator(42);
  std::string bytes(n, '\0');
  for (auto& b : bytes) b = static_cast<char>(generator());
  return bytes;
}

std::map<std::string, double>& Rates() {
  static std::map<std::string, double> rates;
  return rates;
}

void Finish(benchmark::State& state, std::size_t bytesPerIteration) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerIteration));
}

void BM_DesBlock(benchmark::State& state) {
  TDesContext context;
  InitDesKey({1, 2, 3, 4, 5, 6, 7, 8}, context, true);
  CipherBlock block{};
  for (auto _ : state) {
    DesBlock(context, block);
    benchmark::DoNotOptimize(block);
  }
  Finish(state, 8);
}

void BM_TripleDesBlock(benchmark::State& state) {
  TTripleDesContext context;
  InitTripleDesKey(kKey, context, true);
  CipherBlock block{};
  for (auto _ : state) {
    TripleDesBlock(context, block);
    benchmark::DoNotOptimize(block);
  }
  Finish(state, 8);
}

void OpenSslEcb(benchmark::State& state, const EVP_CIPHER* cipher, const unsigned char* key,
                std::size_t size) {
  const std::string input = RandomBytes(size);
  std::string output(size + 16, '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, cipher, nullptr, key, nullptr);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  for (auto _ : state) {
    int n = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(output.data()), &n,
                      reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(size));
    benchmark::DoNotOptimize(output.data());
  }
  EVP_CIPHER_CTX_free(ctx);
  Finish(state, size);
}

void BM_OpenSsl_DesBlock(benchmark::State& state) {
  const unsigned char key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  OpenSslEcb(state, EVP_des_ecb(), key, 8);
}
void BM_OpenSsl_TripleDesBlock(benchmark::State& state) {
  OpenSslEcb(state, EVP_des_ede_ecb(), kKey.data(), 8);
}

void BM_TripleDesStream(benchmark::State& state) {
  MemoryStream source(RandomBytes(kMiB)), destination;
  destination.Reserve(kMiB + 8);
  for (auto _ : state) {
    source.SetPosition(0);
    destination.Clear();
    TripleDesStream(source, destination, kKey, Direction::kEncrypt);
    benchmark::DoNotOptimize(destination.Size());
  }
  Finish(state, kMiB);
}
void BM_OpenSsl_TripleDesStream(benchmark::State& state) {
  OpenSslEcb(state, EVP_des_ede_ecb(), kKey.data(), kMiB);
}

void BM_Base64EncodeStream(benchmark::State& state) {
  MemoryStream source(RandomBytes(kMiB)), destination;
  destination.Reserve(kMiB / 3 * 4 + 4);
  for (auto _ : state) {
    source.SetPosition(0);
    destination.Clear();
    Base64EncodeStream(source, destination);
    benchmark::DoNotOptimize(destination.Size());
  }
  Finish(state, kMiB);
}
void BM_OpenSsl_Base64EncodeStream(benchmark::State& state) {
  const std::string input = RandomBytes(kMiB);
  std::string output(kMiB / 3 * 4 + 8, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(output.data()),
                                             reinterpret_cast<const unsigned char*>(input.data()),
                                             static_cast<int>(input.size())));
  }
  Finish(state, kMiB);
}

std::string EncodedMiB() {
  MemoryStream source(RandomBytes(kMiB)), text;
  Base64EncodeStream(source, text);
  return text.Bytes();
}
void BM_Base64DecodeStream(benchmark::State& state) {
  const std::string text = EncodedMiB();
  MemoryStream source(text), destination;
  destination.Reserve(kMiB + 3);
  for (auto _ : state) {
    source.SetPosition(0);
    destination.Clear();
    Base64DecodeStream(source, destination);
    benchmark::DoNotOptimize(destination.Size());
  }
  Finish(state, text.size());
}
void BM_OpenSsl_Base64DecodeStream(benchmark::State& state) {
  const std::string text = EncodedMiB();
  std::string output(kMiB + 8, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(EVP_DecodeBlock(reinterpret_cast<unsigned char*>(output.data()),
                                             reinterpret_cast<const unsigned char*>(text.data()),
                                             static_cast<int>(text.size())));
  }
  Finish(state, text.size());
}

// A 4 KiB answer text, as the grading run deciphers it: Base64 decode, then Triple DES.
std::string AnswerText() {
  return TripleDesString(RandomBytes(4096), kKey, Direction::kEncrypt);
}
void BM_TripleDesStringDecrypt4KiB(benchmark::State& state) {
  const std::string text = AnswerText();
  for (auto _ : state) benchmark::DoNotOptimize(TripleDesString(text, kKey, Direction::kDecrypt));
  Finish(state, 4096);
}
void BM_OpenSsl_TripleDesStringDecrypt4KiB(benchmark::State& state) {
  const std::string text = AnswerText();
  std::string decoded(text.size(), '\0'), plain(text.size() + 16, '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  for (auto _ : state) {
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    EVP_DecryptInit_ex(ctx, EVP_des_ede_ecb(), nullptr, kKey.data(), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int m = 0;
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &m,
                      reinterpret_cast<const unsigned char*>(decoded.data()), n / 8 * 8);
    benchmark::DoNotOptimize(plain.data());
  }
  EVP_CIPHER_CTX_free(ctx);
  Finish(state, 4096);
}

// The answer key is derived once at start-up, on the way to the first page.
void BM_AnswerKeyFromPassphrase(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(pubshell::AnswerKeyFromPassphrase("Ucheb2000!"));
}
BENCHMARK(BM_AnswerKeyFromPassphrase);

BENCHMARK(BM_DesBlock);
BENCHMARK(BM_OpenSsl_DesBlock);
BENCHMARK(BM_TripleDesBlock);
BENCHMARK(BM_OpenSsl_TripleDesBlock);
BENCHMARK(BM_TripleDesStream);
BENCHMARK(BM_OpenSsl_TripleDesStream);
BENCHMARK(BM_Base64EncodeStream);
BENCHMARK(BM_OpenSsl_Base64EncodeStream);
BENCHMARK(BM_Base64DecodeStream);
BENCHMARK(BM_OpenSsl_Base64DecodeStream);
BENCHMARK(BM_TripleDesStringDecrypt4KiB);
BENCHMARK(BM_OpenSsl_TripleDesStringDecrypt4KiB);

// Keeps the console table and notes each benchmark's bytes per second for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions, the median stands for the benchmark; a single run stands for itself.
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end()) Rates()[run.run_name.function_name.substr(3)] = it->second;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nratio ours/OpenSSL (bytes per second; above 1 is faster):\n");
  for (const auto& [name, rate] : Rates()) {
    if (name.rfind("OpenSsl_", 0) == 0) continue;
    const auto other = Rates().find("OpenSsl_" + name);
    if (other != Rates().end() && other->second > 0)
      std::printf("  %-28s %6.2fx\n", name.c_str(), rate / other->second);
  }
  benchmark::Shutdown();
}
