// SPDX-License-Identifier: Apache-2.0
#include "pages/TranscodeCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace pubshell {

std::string MissingTool(const TranscodeTools& tools, bool midi) {
  if (tools.bwrap.empty()) return "bubblewrap";
  if (tools.ffmpeg.empty()) return "ffmpeg";
  if (midi && tools.fluidsynth.empty()) return "fluidsynth";
  if (midi && tools.soundFont.empty()) return "General MIDI sound font";
  return {};
}

SystemLayout ReadSystemLayout() {
  SystemLayout layout;
  for (const char* folder : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
    std::error_code error;
    if (std::filesystem::is_symlink(folder, error)) {
      const auto target = std::filesystem::read_symlink(folder, error);
      if (!error) layout.links.emplace_back(folder, target.string());
    } else if (std::filesystem::is_directory(folder, error)) {
      layout.folders.emplace_back(folder);
    }
  }
  return layout;
}

namespace {

// The file's extension as the sandbox names it (ffmpeg's probe takes it as a hint), only
// letters and digits.
std::string SandboxName(const std::string& file) {
  const auto slash = file.find_last_of('/');
  const auto dot = file.find_last_of('.');
  std::string extension;
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    for (char c : file.substr(dot + 1))
      if (std::isalnum(static_cast<unsigned char>(c)) && extension.size() < 8)
        extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension.empty() ? "/media/input" : "/media/input." + extension;
}

void Bind(std::vector<std::string>& args, const std::string& kind, const std::string& from,
          const std::string& to) {
  args.insert(args.end(), {kind, from, to});
}

bool HasOneFrameRate(const std::string& file) {
  std::string lowered = file.substr(file.find_last_of('/') + 1);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string_view extension : {".avi", ".divx"})
    if (lowered.size() > extension.size() && lowered.ends_with(extension)) return true;
  return false;
}

bool UnderUsr(const std::string& path) {
  return path.rfind("/usr/", 0) == 0;
}

// ffmpeg's side of it: WebM, VP8 and Opus, made as fast as the machine allows, to its output.
std::vector<std::string> EncoderArguments() {
  return {"-hide_banner", "-nostdin", "-nostats", "-loglevel", "info"};
}

constexpr int kKeyFrameSeconds = 4;

void AppendOutput(std::vector<std::string>& args, bool audioOnly, const TranscodeSpeed& speed) {
  if (!audioOnly)
    args.insert(args.end(),
                {"-map", "0:v:0?", "-c:v", "libvpx", "-deadline", "realtime", "-cpu-used",
                 std::to_string(speed.cpuUsed), "-b:v", "1500k", "-qmin", "4", "-qmax", "48", "-threads",
                 std::to_string(speed.encodeThreads),
                 // A key frame every few seconds whatever the frame rate: the page's
                 // player lets go of what was played up to one.
                 "-force_key_frames", "expr:gte(t,n_forced*" + std::to_string(kKeyFrameSeconds) + ")"});
  args.insert(args.end(), {"-map", "0:a:0?", "-c:a", "libopus", "-b:a", "128k", "-ac", "2", "-sn", "-dn",
                           "-f", "webm", "-cluster_time_limit", "1000", "pipe:1"});
}

}  // namespace

TranscodeSpeed SpeedFor(int cores) {
  cores = std::max(cores, 1);
  TranscodeSpeed speed;
  speed.decodeThreads = std::min(cores, 4);
  speed.encodeThreads = cores >= 4 ? 2 : 1;
  // Two cores or fewer share one with the engine's playing: the encoder's coarser speed keeps
  // a 1280x720 film ahead of the reader there.
  speed.cpuUsed = cores <= 2 ? 12 : 8;
  return speed;
}

namespace {

// bwrap and its arguments up to "--": the system read-only, the one file, nothing else.
std::vector<std::string> Sandbox(const TranscodeTools& tools, const SystemLayout& layout,
                                 const std::string& file, const std::string& inside) {
  std::vector<std::string> args = {tools.bwrap,     "--unshare-all", "--die-with-parent",
                                   "--new-session", "--cap-drop",    "ALL",
                                   "--ro-bind",     "/usr",          "/usr"};
  for (const auto& [folder, target] : layout.links) args.insert(args.end(), {"--symlink", target, folder});
  for (const auto& folder : layout.folders) Bind(args, "--ro-bind", folder, folder);
  // The loader's cache and the alternatives it leads through (Debian's BLAS, the default sound set).
  Bind(args, "--ro-bind-try", "/etc/ld.so.cache", "/etc/ld.so.cache");
  Bind(args, "--ro-bind-try", "/etc/alternatives", "/etc/alternatives");
  for (const std::string* tool : {&tools.ffmpeg, &tools.fluidsynth, &tools.soundFont})
    if (!tool->empty() && !UnderUsr(*tool)) Bind(args, "--ro-bind", *tool, *tool);
  args.insert(args.end(), {"--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp"});
  Bind(args, "--ro-bind", file, inside);
  // Few malloc arenas and one OpenMP thread (fluidsynth's): each thread and arena reserves memory
  // that counts against the sandbox's limit whether it is used or not.
  args.insert(args.end(), {"--chdir", "/tmp", "--clearenv", "--setenv", "PATH", "/usr/bin:/bin", "--setenv",
                           "MALLOC_ARENA_MAX", "2", "--setenv", "OMP_NUM_THREADS", "1", "--"});
  return args;
}

}  // namespace

std::vector<std::string> ProbeCommand(const TranscodeTools& tools, const SystemLayout& layout,
                                      const std::string& file) {
  const std::string inside = SandboxName(file);
  std::vector<std::string> args = Sandbox(tools, layout, file, inside);
  const auto slash = tools.ffmpeg.find_last_of('/');
  args.push_back(tools.ffmpeg.substr(0, slash + 1) + "ffprobe");
  args.insert(args.end(),
              {"-v", "error", "-show_entries", "stream=codec_name,codec_type", "-of", "csv=p=0", inside});
  return args;
}

std::vector<std::string> TranscodeCommand(const TranscodeTools& tools, const SystemLayout& layout,
                                          const std::string& file, bool midi, bool audioOnly,
                                          const TranscodeRun& run) {
  const std::string inside = SandboxName(file);
  const TranscodeSpeed speed = SpeedFor(run.cores);
  std::vector<std::string> args = Sandbox(tools, layout, file, inside);
  // Before the input: ffmpeg seeks there, decodes from the key frame before and drops what comes
  // before the time, and the output's clock starts at 0 (the page's player offsets it).
  std::vector<std::string> start;
  if (run.startAt > 0) start = {"-ss", std::to_string(run.startAt)};
  if (!midi) {
    args.push_back(tools.ffmpeg);
    const auto encoder = EncoderArguments();
    args.insert(args.end(), encoder.begin(), encoder.end());
    args.insert(args.end(), start.begin(), start.end());
    args.insert(args.end(), {"-threads", std::to_string(speed.decodeThreads), "-i", inside});
    // An AVI's pictures come at its one rate, and an empty chunk repeats the picture before (a
    // capture's dropped frames; ffmpeg's own AVIs with MP3 sound begin with two). ffmpeg leaves
    // a hole in the time there, at which the engine's player waits for good: the hole is filled.
    if (!audioOnly && HasOneFrameRate(file)) args.insert(args.end(), {"-fps_mode:v", "cfr"});
    AppendOutput(args, audioOnly, speed);
    return args;
  }
  // MIDI: the synthesizer renders raw samples, which ffmpeg encodes; every name is an argument
  // of the fixed script, never part of it. The two share the transcode's memory ($5 and $6 KiB).
  std::vector<std::string> encoder = EncoderArguments();
  // The synthesizer cannot seek: the encoder reads its samples up to the time and drops them.
  encoder.insert(encoder.end(), start.begin(), start.end());
  encoder.insert(encoder.end(), {"-f", "s16le", "-ar", "48000", "-ac", "2", "-i", "pipe:0"});
  AppendOutput(encoder, true, speed);
  std::string script =
      "{ ulimit -d \"$5\" && exec \"$1\" -q -n -i -g 0.6 -T raw -F - -r 48000 \"$3\" \"$4\"; } | "
      "{ ulimit -d \"$6\" && exec \"$2\"";
  for (std::size_t i = 0; i < encoder.size(); ++i) script += " \"${" + std::to_string(i + 7) + "}\"";
  script += "; }";
  args.insert(args.end(), {"/bin/sh", "-c", script, "sh", tools.fluidsynth, tools.ffmpeg, tools.soundFont,
                           inside, std::to_string((kTranscodeMemory - kSoundEncoderMemory) >> 10),
                           std::to_string(kSoundEncoderMemory >> 10)});
  args.insert(args.end(), encoder.begin(), encoder.end());
  return args;
}

}  // namespace pubshell
