// SPDX-License-Identifier: Apache-2.0
#include "pages/MediaMarkup.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/AsciiText.h"
#include "pages/ActiveXControls.h"
#include "pages/HtmlTags.h"

namespace pubshell {

namespace {

using html::Attribute;
using html::Tag;

template <std::size_t N>
bool ClassIdIs(const Tag& tag, const std::array<std::string_view, N>& ids) {
  const std::string* classId = tag.Find("classid");
  if (!classId) return false;
  const std::string lowered = LowerAscii(*classId);
  for (auto id : ids)
    if (lowered.find(id) != std::string::npos) return true;
  return false;
}

constexpr std::array<std::string_view, 1> kFlashClassId = {kFlashControl};
// Media Player 7 and later, Media Player 6.4, ActiveMovie.
constexpr std::array<std::string_view, 3> kMediaPlayerClassIds = kMediaPlayerControls;

// RealPlayer G2 and later; its embed's types, for RealVideo and RealAudio alike.
constexpr std::array<std::string_view, 1> kRealPlayerClassId = {kRealPlayerControl};

bool IsRealPlayerType(const std::string* type) {
  if (!type) return false;
  const std::string lowered = LowerAscii(*type);
  return lowered.find("x-pn-realaudio") != std::string::npos ||
         lowered.find("vnd.rn-real") != std::string::npos;
}

MediaKind KindOfType(const std::string* type) {
  if (!type) return MediaKind::kNone;
  const std::string lowered = LowerAscii(*type);
  if (lowered.find("shockwave-flash") != std::string::npos ||
      lowered.find("futuresplash") != std::string::npos)
    return MediaKind::kFlash;
  if (lowered.rfind("audio/", 0) == 0 || lowered == "application/x-ms-wma") return MediaKind::kAudio;
  if (lowered.rfind("video/", 0) == 0 || lowered.find("mplayer2") != std::string::npos ||
      lowered.find("x-ms-wmp") != std::string::npos || lowered.find("x-oleobject") != std::string::npos)
    return MediaKind::kVideo;
  return MediaKind::kNone;
}

MediaKind KindOfSource(const std::string* source) {
  return source ? MediaKindOfName(*source) : MediaKind::kNone;
}

// The params that name the file an element plays, by its kind: the first of them written with a
// value. The one rule for the players (through the element's data-source) and `pubtool check`.
constexpr std::array<std::string_view, 3> kFlashSourceParams = {"movie", "src", "data"};
constexpr std::array<std::string_view, 3> kMediaSourceParams = {"url", "filename", "src"};

// What an element of plug-in markup becomes.
struct Replacement {
  MediaKind kind = MediaKind::kNone;
  std::vector<Attribute> own;     // the element's attributes kept as they were
  std::vector<Attribute> params;  // data-p-<name>
};

constexpr std::array<std::string_view, 12> kOwnAttributes = {"id",     "name",   "width",  "height",
                                                             "style",  "class",  "align",  "title",
                                                             "hspace", "vspace", "border", "tabindex"};

bool IsOwn(const std::string& name) {
  return std::find(kOwnAttributes.begin(), kOwnAttributes.end(), name) != kOwnAttributes.end();
}

void AddParam(Replacement& r, std::string name, const std::string& value) {
  std::string clean;
  for (char c : LowerAscii(name))
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') clean += c;
  if (clean.empty()) return;
  for (const auto& p : r.params)
    if (p.name == clean) return;  // the first one written holds, as in the plug-ins
  r.params.push_back({std::move(clean), value});
}

void AddOwn(Replacement& r, const Attribute& a) {
  for (const auto& o : r.own)
    if (o.name == a.name) return;
  r.own.push_back(a);
}

// Attributes of an <embed> (lone, or inside an object): its own ones and the rest as params;
// an inner embed's source is the object's movie, not a second one.
void TakeEmbed(Replacement& r, const Tag& embed, bool inner) {
  for (const auto& a : embed.attributes) {
    if (IsOwn(a.name))
      AddOwn(r, a);
    else if (a.name == "src" && inner && r.kind == MediaKind::kFlash)
      AddParam(r, "movie", a.value);
    else if (a.name != "pluginspage" && a.name != "codebase")
      AddParam(r, a.name, a.value);
  }
}

std::string Quoted(const std::string& value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out + '"';
}

// The file r plays, as the page wrote it; empty when it names none.
std::string SourceOf(const Replacement& r) {
  const auto names = r.kind == MediaKind::kFlash ? kFlashSourceParams : kMediaSourceParams;
  for (std::string_view name : names)
    for (const auto& p : r.params)
      if (p.name == name && !p.value.empty()) return p.value;
  return {};
}

std::string Element(const Replacement& r) {
  const bool flash = r.kind == MediaKind::kFlash;
  std::string out = flash ? "<pubshell-flash" : "<pubshell-media";
  if (!flash) out += r.kind == MediaKind::kAudio ? " data-kind=\"audio\"" : " data-kind=\"video\"";
  if (const std::string source = SourceOf(r); !source.empty()) out += " data-source=" + Quoted(source);
  for (const auto& a : r.own) out += ' ' + a.name + (a.value.empty() ? "" : '=' + Quoted(a.value));
  for (const auto& p : r.params) out += " data-p-" + p.name + '=' + Quoted(p.value);
  out += flash ? "></pubshell-flash>" : "></pubshell-media>";
  return out;
}

// The kind of media a source of a Media Player object or embed is, video unless it is a sound.
MediaKind PlayerKind(const std::string* source) {
  return KindOfSource(source) == MediaKind::kAudio ? MediaKind::kAudio : MediaKind::kVideo;
}

class Rewriter {
 public:
  Rewriter(std::string_view html, const MediaPlayerScripts& scripts,
           std::vector<PluginElement>* found = nullptr)
      : html_(html), scripts_(scripts), found_(found) {}

  std::optional<std::string> Run() {
    std::size_t at = 0;
    while (const auto tag = NextTag(at)) at = Visit(*tag);
    if (!changed_) return std::nullopt;
    out_.append(html_.substr(copied_));
    return std::move(out_);
  }

 private:
  // The next tag the parser reads as markup from at on (comments and raw text passed over).
  std::optional<Tag> NextTag(std::size_t at) const { return html::NextTag(html_, at); }

  // Handles one tag; where scanning goes on.
  std::size_t Visit(const Tag& tag) {
    if (tag.name == "object") return VisitObject(tag);
    if (tag.name == "embed") {
      Replacement r;
      r.kind =
          IsRealPlayerType(tag.Find("type")) ? PlayerKind(tag.Find("src")) : KindOfType(tag.Find("type"));
      if (r.kind == MediaKind::kNone) r.kind = KindOfSource(tag.Find("src"));
      if (r.kind == MediaKind::kNone) return tag.end;
      TakeEmbed(r, tag, false);
      Replace(tag.begin, tag.end, r);
      return tag.end;
    }
    if (tag.name == "bgsound") {
      Replacement r;
      r.kind = MediaKind::kAudio;
      for (const auto& a : tag.attributes) {
        if (IsOwn(a.name))
          AddOwn(r, a);
        else
          AddParam(r, a.name, a.value);
      }
      AddParam(r, "autostart", "true");
      AddParam(r, "hidden", "true");
      Replace(tag.begin, tag.end, r);
      return tag.end;
    }
    if (tag.name == "img" && tag.Find("dynsrc")) {
      Replacement r;
      r.kind = PlayerKind(tag.Find("dynsrc"));
      for (const auto& a : tag.attributes) {
        if (IsOwn(a.name))
          AddOwn(r, a);
        else if (a.name == "dynsrc")
          AddParam(r, "src", a.value);
        else if (a.name == "src")
          AddParam(r, "poster", a.value);
        else
          AddParam(r, a.name, a.value);
      }
      // IE started a dynsrc film when the page opened, unless told "mouseover" only.
      AddParam(r, "autostart", "true");
      Replace(tag.begin, tag.end, r);
      return tag.end;
    }
    return tag.after;
  }

  std::size_t VisitObject(const Tag& object) {
    // The object's content: its params and an <embed> for other browsers, up to its end tag.
    std::vector<Tag> params;
    std::optional<Tag> embed;
    std::size_t depth = 1, at = object.end, end = std::string_view::npos;
    while (const auto tag = NextTag(at)) {
      at = tag->after;
      if (tag->name == "object") ++depth;
      if (tag->name == "/object" && --depth == 0) {
        end = tag->end;
        break;
      }
      if (depth != 1) continue;
      if (tag->name == "param") params.push_back(*tag);
      if (tag->name == "embed" && !embed) embed = *tag;
    }
    Replacement r;
    if (ClassIdIs(object, kFlashClassId) || KindOfType(object.Find("type")) == MediaKind::kFlash) {
      r.kind = MediaKind::kFlash;
    } else if (ClassIdIs(object, kMediaPlayerClassIds) || ClassIdIs(object, kRealPlayerClassId)) {
      r.kind = MediaKind::kVideo;  // or a sound, by the file it plays: below
    } else if (!object.Find("classid")) {
      r.kind = KindOfType(object.Find("type"));
      if (r.kind == MediaKind::kNone) r.kind = KindOfSource(object.Find("data"));
    }
    // Markup of another kind, or an object that never ends: left to the engine.
    if (r.kind == MediaKind::kNone || end == std::string_view::npos) return object.end;
    for (const auto& a : object.attributes) {
      if (IsOwn(a.name))
        AddOwn(r, a);
      else if (a.name == "data")
        AddParam(r, r.kind == MediaKind::kFlash ? "movie" : "url", a.value);
      else if (a.name == "classid" && r.kind != MediaKind::kFlash)
        AddParam(r, "classid", a.value);  // which player: its scripting differs
      else if (a.name != "classid" && a.name != "codebase" && a.name != "type")
        AddParam(r, a.name, a.value);
    }
    for (const auto& p : params) {
      const std::string* name = p.Find("name");
      const std::string* value = p.Find("value");
      if (name) AddParam(r, *name, value ? *value : std::string());
    }
    if (embed) TakeEmbed(r, *embed, true);
    if (r.kind != MediaKind::kFlash &&
        (ClassIdIs(object, kMediaPlayerClassIds) || ClassIdIs(object, kRealPlayerClassId))) {
      const std::string source = SourceOf(r);
      r.kind = PlayerKind(source.empty() ? nullptr : &source);
    }
    Replace(object.begin, end, r);
    return end;
  }

  void Replace(std::size_t begin, std::size_t end, const Replacement& r) {
    if (found_) found_->push_back({r.kind, SourceOf(r), LineAt(begin)});
    out_.append(html_.substr(copied_, begin - copied_));
    bool& announced = r.kind == MediaKind::kFlash ? flashAnnounced_ : mediaAnnounced_;
    if (!announced) {
      out_ += r.kind == MediaKind::kFlash ? scripts_.flash : scripts_.media;
      announced = true;
    }
    out_ += Element(r);
    copied_ = end;
    changed_ = true;
  }

  int LineAt(std::size_t at) {
    lines_ += static_cast<int>(std::count(html_.begin() + static_cast<std::ptrdiff_t>(counted_),
                                          html_.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    counted_ = at;
    return lines_;
  }

  std::string_view html_;
  const MediaPlayerScripts& scripts_;
  std::vector<PluginElement>* found_;
  std::size_t counted_ = 0;
  int lines_ = 1;
  std::string out_;
  std::size_t copied_ = 0;
  bool changed_ = false;
  bool flashAnnounced_ = false;
  bool mediaAnnounced_ = false;
};

}  // namespace

bool MayHoldPluginMarkup(std::string_view html) {
  for (std::string_view needle : {"<object", "<embed", "<bgsound", "dynsrc"})
    if (FindNoCase(html, needle, 0) != std::string_view::npos) return true;
  return false;
}

std::optional<std::string> RewritePluginMarkup(std::string_view html, const MediaPlayerScripts& scripts) {
  if (!MayHoldPluginMarkup(html)) return std::nullopt;
  return Rewriter(html, scripts).Run();
}

std::vector<PluginElement> FindPluginMarkup(std::string_view html) {
  std::vector<PluginElement> found;
  if (MayHoldPluginMarkup(html)) Rewriter(html, MediaPlayerScripts{}, &found).Run();
  return found;
}

}  // namespace pubshell
