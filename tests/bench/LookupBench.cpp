// SPDX-License-Identifier: Apache-2.0
// Finding a publication's file in a folder of 10,000 entries: by its exact name, in another
// letter case (the folder read once, then from memory), and a name that is in no case there.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/PublicationFiles.h"

namespace {

namespace fs = std::filesystem;

struct BigFolder {
  BigFolder() {
    char pattern[] = "/tmp/pubshell-lookup-XXXXXX";
    root = std::string(mkdtemp(pattern)) + "/";
    fs::create_directories(root + "CONTENT");
    for (int i = 0; i < 10000; ++i) std::ofstream(root + "CONTENT/PAGE" + std::to_string(i) + ".HTM") << i;
  }
  ~BigFolder() { fs::remove_all(root); }
  std::string root;
};

BigFolder& Folder() {
  static BigFolder folder;
  return folder;
}

void Lookup(benchmark::State& state, const char* name) {
  const pubshell::PublicationFiles files(Folder().root);
  for (auto _ : state) benchmark::DoNotOptimize(files.Locate(name));
}

void FirstLookupInAnotherCase(benchmark::State& state) {
  for (auto _ : state) {
    const pubshell::PublicationFiles files(Folder().root);  // nothing read yet
    benchmark::DoNotOptimize(files.Locate("content/page5000.htm"));
  }
}

BENCHMARK_CAPTURE(Lookup, ExactName, "CONTENT/PAGE5000.HTM");
BENCHMARK_CAPTURE(Lookup, AnotherCase, "content/page5000.htm");
BENCHMARK_CAPTURE(Lookup, InNoCase, "content/missing.htm");
BENCHMARK(FirstLookupInAnotherCase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
