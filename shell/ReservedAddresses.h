// SPDX-License-Identifier: Apache-2.0
// The five reserved addresses through which pages drive the shell, matched whole and exactly:
// another case, a missing slash or a query is no command.
#pragma once

#include <array>

namespace pubshell {

inline constexpr char kExitAddress[] = "http://exit/";
inline constexpr char kBackAddress[] = "http://back/";
inline constexpr char kFlashInstallerAddress[] = "http://fp_inst/";
inline constexpr char kCodecInstallerAddress[] = "http://vc_inst/";
inline constexpr char kResultAddress[] = "http://res/";

inline constexpr std::array<const char*, 5> kReservedAddresses{
    kExitAddress, kBackAddress, kFlashInstallerAddress, kCodecInstallerAddress, kResultAddress};

}  // namespace pubshell
