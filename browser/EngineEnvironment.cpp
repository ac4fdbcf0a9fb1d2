// SPDX-License-Identifier: Apache-2.0
#include "browser/EngineEnvironment.h"

#include <malloc.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "browser/PublicationScheme.h"
#include "platform/StartEnvironment.h"

namespace pubshell {

namespace {

// Whether any OpenGL driver is there for Qt's scene graph, under which the web view draws. A
// bare system (a container, a minimal install, the bundle on a machine without Mesa) has the
// dispatch libraries at most, and then Qt Quick finds no graphics back end and draws nothing.
// The dispatch library (glvnd, on every current distribution) finds its drivers by the files
// that each one installs in its vendor folders; looking there costs nothing, where loading a
// driver to see would cost start-up 2-3 ms.
bool HasOpenGlDriver() {
  if (const char* files = std::getenv("__EGL_VENDOR_LIBRARY_FILENAMES"); files && *files) return true;
  const char* dirs = std::getenv("__EGL_VENDOR_LIBRARY_DIRS");
  const std::string folders = dirs && *dirs ? dirs : "/etc/glvnd/egl_vendor.d:/usr/share/glvnd/egl_vendor.d";
  std::error_code error;
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    for (const auto& entry : std::filesystem::directory_iterator(folders.substr(start, end - start), error)) {
      if (entry.path().extension() == ".json") return true;
    }
    start = end + 1;
  }
  return false;
}

// The relocatable bundle carries, in its share folder, a font configuration with fonts, for
// systems that have none (a minimal install), where no page would have a letter.
void UseBundledFontsWhereMissing() {
  std::error_code error;
  if (std::getenv("FONTCONFIG_FILE") || std::filesystem::exists("/etc/fonts/fonts.conf", error)) return;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  // The programs lie in bin/ and libexec/pubshell/ of the bundle.
  for (const char* up : {"..", "../.."}) {
    const auto fonts = self.parent_path() / up / "share" / "fontconfig" / "fonts.conf";
    if (std::filesystem::exists(fonts, error)) {
      setenv("FONTCONFIG_FILE", fonts.lexically_normal().c_str(), 1);
      return;
    }
  }
}

std::string EnvOr(const char* name, const std::string& otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? value : otherwise;
}

// The folder where the sound client looks for the socket of the reader's own sound server, found
// as the client finds it; without $XDG_RUNTIME_DIR it is a link in the client's home, named
// after the machine.
std::string SoundClientRuntimeFolder() {
  if (const char* path = std::getenv("PULSE_RUNTIME_PATH")) return path;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) return std::string(runtime) + "/pulse";
  const std::string home = EnvOr("HOME", "");
  std::error_code error;
  std::string folder = home + "/.pulse";
  if (!std::filesystem::exists(folder, error))
    folder = EnvOr("XDG_CONFIG_HOME", home + "/.config") + "/pulse";
  std::string machine;
  for (const char* idFile : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    if (std::FILE* file = std::fopen(idFile, "r")) {
      char line[34] = "";
      if (std::fgets(line, sizeof line - 1, file)) machine.assign(line, std::strcspn(line, "\n"));
      std::fclose(file);
    }
    if (!machine.empty()) break;
  }
  char host[256] = "";
  if (machine.empty() && gethostname(host, sizeof host - 1) == 0) machine = host;
  return folder + "/" + machine + "-runtime";
}

// The engine plays sound through the PulseAudio client library, which makes what it misses: its
// runtime folder ($XDG_RUNTIME_DIR/pulse or, without that variable, a link in ~/.config/pulse to
// a new /tmp/pulse-*) as it looks for the server's socket, and a cookie (~/.config/pulse/cookie)
// once it has reached a server. What exists it only reads. What it would make holds nothing of
// use: no server listens in a runtime folder that is not there, and a new cookie is one that no
// server knows (the reader's own server knows the reader by the socket's credentials). So the
// client is then given a runtime folder that cannot be made, and a cookie of zeros that it reads
// in full and so never writes to.
void KeepSoundClientFromWriting() {
  std::error_code error;
  if (!std::filesystem::is_directory(SoundClientRuntimeFolder(), error))
    setenv("PULSE_RUNTIME_PATH", "/dev/null/pubshell", 1);
  const std::string home = EnvOr("HOME", "");
  const char* asked = std::getenv("PULSE_COOKIE");
  const bool cookie =
      asked ? std::filesystem::exists(asked, error)
            : std::filesystem::exists(EnvOr("XDG_CONFIG_HOME", home + "/.config") + "/pulse/cookie", error) ||
                  std::filesystem::exists(home + "/.pulse-cookie", error);
  if (!cookie) setenv("PULSE_COOKIE", "/dev/zero", 1);
}

// The C library's allocator serves a block of 128 KiB or more from a mapping of its own, which
// goes back to the system when the block is freed; but each such block freed raises that
// threshold (up to 32 MiB), and the larger blocks after it (a film's decoded frames, the Flash
// player's buffers, pictures being decoded) then come from the heap, which keeps what is freed
// there. After a Flash or film page the page process kept 150-250 MiB so. A fixed threshold
// keeps them returnable: this process's own allocator is set here; the engine's processes (and
// the programs started from here) read the variable when they start.
void KeepLargeBlocksReturnable() {
  constexpr int kThreshold = 128 * 1024;
  if (std::getenv("MALLOC_MMAP_THRESHOLD_")) return;
  setenv("MALLOC_MMAP_THRESHOLD_", std::to_string(kThreshold).c_str(), 1);
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, kThreshold);
#endif
}

// Switches that would open the engine to a debugger or give the pages a way out.
bool IsRefusedSwitch(std::string_view option) {
  for (std::string_view refused :
       {"--remote-debugging", "--remote-allow-origins", "--proxy-", "--no-proxy-server",
        "--host-resolver-rules", "--force-webrtc-ip-handling-policy", "--webrtc-ip-handling-policy"}) {
    if (option.rfind(refused, 0) == 0) return true;
  }
  return false;
}

}  // namespace

std::string EngineSwitches(std::string_view asked, const std::vector<std::string_view>& options,
                           bool asRoot) {
  std::vector<std::string_view> kept;
  for (std::size_t start = 0; start < asked.size();) {
    const std::size_t end = std::min(asked.find(' ', start), asked.size());
    if (end > start) kept.push_back(asked.substr(start, end - start));
    start = end + 1;
  }
  for (std::string_view option : options)
    if (option.rfind("--", 0) == 0 && option.find(' ') == std::string_view::npos) kept.push_back(option);
  std::string switches;
  for (std::string_view option : kept) {
    if (IsRefusedSwitch(option)) continue;
    switches.append(option).push_back(' ');
  }
  // No request leaves through the network stack, whatever asks: every connection goes to a
  // proxy that cannot be reached (port 0 is refused before a packet is sent), loopback
  // included, and WebRTC sends nothing by UDP that does not go through that proxy. The pages'
  // requests are refused before this (PageRules.h); WebRTC's are not requests the engine lets
  // the shell see.
  switches +=
      "--proxy-server=socks5://127.0.0.1:0 --proxy-bypass-list=<-loopback> "
      "--force-webrtc-ip-handling-policy=disable_non_proxied_udp";
  // The engine keeps the pictures it has decoded in shared memory (one file of 4 MiB per
  // segment) until they pass its limit, which on the desktop is 512 MiB, or a quarter of the
  // machine's memory: a lesson of a few hundred pictures fills it within minutes, and the page
  // process then holds half a gigabyte it does not need. The low-end mode bounds it at an eighth
  // (64 MiB); pictures are decoded again when they come back. See docs/performance.md, memory.
  if (switches.find("--disable-low-end-device-mode") == std::string::npos)
    switches += " --enable-low-end-device-mode";
  // The engine's sandbox cannot run as root, nor the GPU process there; readers are not root.
  if (asRoot && switches.find("--disable-gpu") == std::string::npos) switches += " --disable-gpu";
  return switches;
}

void PrepareApplication(int argc, char** argv) {
  RememberStartEnvironment();
  UseBundledFontsWhereMissing();
  KeepSoundClientFromWriting();
  RegisterPublicationScheme();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the web view needs it
  // Nothing is written to disk, not even Qt's cache of compiled shaders, nor the graphics
  // driver's (Mesa's, by both its names, and NVIDIA's), which it would keep in the cache
  // folder of the home of the system's user list, whatever $HOME says.
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
  setenv("__GL_SHADER_DISK_CACHE", "0", 1);
  // No one attaches a debugger to a reader's pages from outside.
  unsetenv("QTWEBENGINE_REMOTE_DEBUGGING");
  // Screen readers see the pages, not only the window: Qt's engine on Linux hands the page's
  // accessibility tree to the desktop only when allowed to. It builds the tree only while an
  // assistive technology listens, so without one this costs nothing.
  setenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1", 0);
  // Without a driver the scene graph draws in software, and so does the engine; the X11
  // platform then makes no OpenGL at all (its GLX probe would stop the program).
  if (!std::getenv("QT_QUICK_BACKEND") && !HasOpenGlDriver()) {
    setenv("QT_QUICK_BACKEND", "software", 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 0);
  }
  // Without a graphics device (a virtual display, a remote session) OpenGL is the driver's
  // software rasteriser, which compiles every shader of the scene graph anew at each start now
  // that its cache is off (300 ms): the scene graph's own software renderer needs none.
  std::error_code noDevice;
  if (!std::getenv("QT_QUICK_BACKEND") && !std::filesystem::exists("/dev/dri", noDevice))
    setenv("QT_QUICK_BACKEND", "software", 1);
  const bool asRoot = geteuid() == 0;
  // The engine's sandbox cannot run as root; readers are not root and keep it.
  if (asRoot) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  KeepLargeBlocksReturnable();
  const char* asked = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  std::vector<std::string_view> options;
  for (int i = 1; i < argc; ++i) options.emplace_back(argv[i]);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", EngineSwitches(asked ? asked : "", options, asRoot).c_str(), 1);
}

std::vector<char*> WithoutRemoteDebugging(int argc, char** argv) {
  std::vector<char*> kept;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.rfind("--remote-debugging", 0) == 0 || arg.rfind("--remote-allow-origins", 0) == 0) continue;
    kept.push_back(argv[i]);
  }
  kept.push_back(nullptr);
  return kept;
}

}  // namespace pubshell
