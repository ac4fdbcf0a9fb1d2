// SPDX-License-Identifier: Apache-2.0
// Paths as the shell reads them: plain text whose folder delimiters are a fixed set of
// characters ("/" here; "\" and ":" for publications on Windows). Nothing is resolved,
// normalised, decoded or folded to one case.
#pragma once

#include <string>
#include <string_view>

namespace pubshell {

inline constexpr std::string_view kWindowsDelimiters = "\\:";
inline constexpr std::string_view kNativeDelimiters = "/";
inline constexpr char kNativeSeparator = '/';

// Everything up to and including the last delimiter; empty when there is none.
std::string FolderPart(std::string_view path, std::string_view delimiters = kNativeDelimiters);
// Everything after the last delimiter, or the whole text.
std::string FileNamePart(std::string_view path, std::string_view delimiters = kNativeDelimiters);
// The position of the extension's dot: the last "." after the last delimiter; npos if none.
std::size_t ExtensionDot(std::string_view path, std::string_view delimiters = kNativeDelimiters);

// A relative path of the publication, written with "\" by its Windows-era authors, in the
// native form.
std::string NativeRelativePath(std::string_view path);

}  // namespace pubshell
