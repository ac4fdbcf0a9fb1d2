// SPDX-License-Identifier: Apache-2.0
// main.ini of any bytes, read with the keys the shell reads and with keys taken from the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "shell/IniFile.h"
#include "shell/PublicationLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pubshell;
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(16);
  const std::string key = input.ConsumeRandomLengthString(16);
  const IniFile ini(input.ConsumeRemainingBytesAsString());
  if (ini.ReadString("Main", "Title", "x").size() > 2047) std::abort();
  (void)ini.ReadInteger("Test", "Proc", kDefaultPassPercent);
  (void)ini.ReadInteger("Test", "Time", kDefaultTestMinutes);
  const std::int32_t fonts = ini.ReadInteger("Font", "Num", 0);
  for (std::int32_t i = 1; i <= fonts && i <= 64; ++i) (void)ini.ReadString("Font", FontKey(i), "");
  if (ini.ReadString(section, key, "fallback").size() > 2047) std::abort();
  (void)ini.ReadInteger(section, key, 7);
  return 0;
}
