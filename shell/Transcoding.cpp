// SPDX-License-Identifier: Apache-2.0
#include "shell/Transcoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>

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

namespace {

std::optional<double> ClockSeconds(std::string_view text) {
  // HH:MM:SS.ss
  int hours = 0, minutes = 0;
  double seconds = 0;
  std::size_t at = 0;
  // Fields of at most six digits: a log that says more is not read.
  auto number = [&](int& out) {
    const std::size_t begin = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - begin < 6)
      out = out * 10 + (text[at++] - '0');
    return at > begin && !(at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])));
  };
  if (!number(hours) || at >= text.size() || text[at++] != ':' || !number(minutes) || at >= text.size() ||
      text[at++] != ':')
    return std::nullopt;
  int whole = 0;
  if (!number(whole)) return std::nullopt;
  seconds = whole;
  if (at < text.size() && text[at] == '.') {
    double scale = 0.1;
    for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, scale /= 10)
      seconds += (text[at] - '0') * scale;
  }
  return hours * 3600.0 + minutes * 60.0 + seconds;
}

}  // namespace

TranscodeLog ReadTranscodeLog(std::string_view log, std::string_view tail) {
  TranscodeLog read;
  if (const auto at = tail.rfind("time="); at != std::string_view::npos)
    read.reached = ClockSeconds(tail.substr(at + 5, 16));
  if (log.rfind("bwrap:", 0) == 0 || log.find("\nbwrap:") != std::string_view::npos)
    read.sandboxFailed = true;
  // What ffmpeg, its libraries, fluidsynth and the C library say when memory is refused.
  for (const std::string_view said :
       {"Cannot allocate memory", "Memory allocation error", "out of memory", "Out of memory",
        "std::bad_alloc", "Resource temporarily unavailable", "failed to map segment", "cannot allocate"})
    if (log.find(said) != std::string_view::npos || tail.find(said) != std::string_view::npos)
      read.outOfMemory = true;
  if (const auto at = log.find("Duration: "); at != std::string_view::npos)
    read.duration = ClockSeconds(log.substr(at + 10, 16));
  // "Stream mapping:" lists what each output stream is made into, before anything is written.
  const auto mapping = log.find("Stream mapping:");
  if (mapping != std::string_view::npos) {
    std::size_t at = log.find('\n', mapping);
    while (at != std::string_view::npos && log.substr(at + 1, 9) == "  Stream ") {
      const std::size_t end = log.find('\n', at + 1);
      const std::string_view line = log.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
      if (line.find("-> vp8") != std::string_view::npos) read.video = true;
      if (line.find("-> opus") != std::string_view::npos) read.audio = true;
      at = end;
    }
    read.outputOpened = log.find("Output #0") != std::string_view::npos;
  }
  return read;
}

bool EndedShort(std::optional<double> declared, std::optional<double> reached) {
  return declared && reached && *reached < *declared * 0.95 - 0.5;
}

std::string StreamType(const TranscodeLog& log) {
  if (log.video && log.audio) return "video/webm; codecs=\"vp8, opus\"";
  if (log.video) return "video/webm; codecs=\"vp8\"";
  return "audio/webm; codecs=\"opus\"";
}

namespace {

struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
  bool ok = true;
  std::uint32_t Big(int n) {
    std::uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
      if (at >= bytes.size()) {
        ok = false;
        return 0;
      }
      value = value << 8 | static_cast<unsigned char>(bytes[at++]);
    }
    return value;
  }
  std::uint32_t Variable() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint32_t byte = Big(1);
      value = value << 7 | (byte & 0x7F);
      if (!(byte & 0x80)) return value;
    }
    return value;
  }
};

}  // namespace

std::optional<double> MidiDuration(std::string_view bytes) {
  Reader r{bytes};
  if (bytes.substr(0, 4) != "MThd") return std::nullopt;
  r.at = 4;
  const std::uint32_t headerLength = r.Big(4);
  const std::size_t headerEnd = r.at + headerLength;
  r.Big(2);  // format
  const std::uint32_t tracks = r.Big(2);
  const std::uint32_t division = r.Big(2);
  if (!r.ok || headerLength < 6 || division == 0 || (division & 0x8000)) return std::nullopt;
  r.at = headerEnd;
  // Every track's events on one tick axis: the tempo changes and each track's last tick.
  std::map<std::uint64_t, std::uint32_t> tempos{{0, 500000}};
  std::uint64_t lastTick = 0;
  std::uint32_t read = 0;
  for (std::uint32_t t = 0; t < tracks && r.ok && r.at + 8 <= bytes.size(); ++t, ++read) {
    if (bytes.substr(r.at, 4) != "MTrk") return std::nullopt;
    r.at += 4;
    const std::uint32_t length = r.Big(4);
    const std::size_t end = std::min(bytes.size(), r.at + length);
    std::uint64_t tick = 0;
    unsigned status = 0;
    while (r.ok && r.at < end) {
      tick += r.Variable();
      unsigned byte = r.Big(1);
      if (byte < 0x80) {  // running status: the byte is data
        --r.at;
        byte = status;
      }
      if (byte == 0xFF) {
        const unsigned type = r.Big(1);
        const std::uint32_t size = r.Variable();
        if (type == 0x51 && size == 3) {
          tempos[tick] = r.Big(3);
        } else {
          r.at += size;
        }
        if (type == 0x2F) break;
      } else if (byte == 0xF0 || byte == 0xF7) {
        r.at += r.Variable();
      } else if (byte >= 0x80) {
        status = byte;
        r.at += (byte & 0xF0) == 0xC0 || (byte & 0xF0) == 0xD0 ? 1 : 2;
      } else {
        return std::nullopt;
      }
    }
    lastTick = std::max(lastTick, tick);
    r.at = end;
  }
  if (!r.ok || read == 0) return std::nullopt;
  double seconds = 0;
  std::uint64_t from = 0;
  std::uint32_t tempo = 500000;
  for (const auto& [at, value] : tempos) {
    if (at >= lastTick) break;
    seconds += static_cast<double>(at - from) * tempo / 1e6 / division;
    from = at;
    tempo = value;
  }
  seconds += static_cast<double>(lastTick - from) * tempo / 1e6 / division;
  return seconds;
}

std::optional<double> AsfDuration(std::string_view head) {
  // The header object's File Properties Object, by its GUID as the file stores it.
  static constexpr unsigned char kFileProperties[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                                        0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
  const std::string_view guid(reinterpret_cast<const char*>(kFileProperties), sizeof kFileProperties);
  const std::size_t at = head.find(guid);
  // GUID, object size, file id, file size, creation date, packets: then play duration (100 ns),
  // send duration, preroll (ms).
  const std::size_t duration = at + 16 + 8 + 16 + 8 + 8 + 8;
  if (at == std::string_view::npos || duration + 24 > head.size()) return std::nullopt;
  const auto little = [&](std::size_t from) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(head[from + i]);
    return value;
  };
  const double play = static_cast<double>(little(duration)) / 1e7;
  const double preroll = static_cast<double>(little(duration + 16)) / 1e3;
  if (play <= preroll) return std::nullopt;
  return play - preroll;
}

std::optional<double> DeclaredDuration(std::string_view name, std::string_view head) {
  if (IsMidiName(name)) return MidiDuration(head);
  if (head.substr(0, 4) == std::string_view("\x30\x26\xB2\x75", 4)) return AsfDuration(head);
  return std::nullopt;
}

std::size_t DeclarationSize(std::string_view name) {
  return IsMidiName(name) ? 4 * 1024 * 1024 : 64 * 1024;
}

bool HoldsNoTune(std::string_view name, std::string_view head) {
  if (!IsMidiName(name)) return false;
  // A RIFF-wrapped tune (.rmi) and SMPTE-timed ones are left to the synthesizer.
  if (head.substr(0, 4) == "RIFF") return false;
  if (head.substr(0, 4) != "MThd") return true;
  const auto seconds = MidiDuration(head);
  return seconds && *seconds <= 0;
}

}  // namespace pubshell
