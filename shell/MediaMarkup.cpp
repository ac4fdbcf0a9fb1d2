// SPDX-License-Identifier: Apache-2.0
#include "shell/MediaMarkup.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace pubshell {

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

std::string Lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - std::min(at, text.size()) < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Lower(text[at + i]) != prefix[i]) return false;
  return true;
}

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
  for (std::size_t at = from; at + needle.size() <= text.size(); ++at)
    if (StartsWithNoCase(text, at, needle)) return at;
  return std::string_view::npos;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == ':' || c == '.';
}

struct Attribute {
  std::string name;   // lower case
  std::string value;  // as written, quotes taken off
};

struct Tag {
  std::string name;  // lower case; "/object" for an end tag
  std::vector<Attribute> attributes;
  std::size_t begin = 0;
  std::size_t end = 0;  // one past '>'

  const std::string* Find(std::string_view attribute) const {
    for (const auto& a : attributes)
      if (a.name == attribute) return &a.value;
    return nullptr;
  }
};

// The tag that opens at html[at] == '<', read as the HTML parser reads it; nullopt when the
// text there is no tag (or never ends).
std::optional<Tag> ReadTag(std::string_view html, std::size_t at) {
  Tag tag;
  tag.begin = at;
  std::size_t i = at + 1;
  if (i < html.size() && html[i] == '/') ++i;
  const std::size_t nameBegin = i;
  while (i < html.size() && IsNameChar(html[i])) ++i;
  if (i == nameBegin) return std::nullopt;
  tag.name = Lowered(html.substr(at + 1, i - at - 1));
  while (i < html.size()) {
    while (i < html.size() && (IsSpace(html[i]) || html[i] == '/')) ++i;
    if (i >= html.size()) return std::nullopt;
    if (html[i] == '>') {
      tag.end = i + 1;
      return tag;
    }
    const std::size_t attributeBegin = i;
    while (i < html.size() && !IsSpace(html[i]) && html[i] != '>' && html[i] != '=' &&
           (html[i] != '/' || i == attributeBegin))
      ++i;
    Attribute attribute{Lowered(html.substr(attributeBegin, i - attributeBegin)), {}};
    while (i < html.size() && IsSpace(html[i])) ++i;
    if (i < html.size() && html[i] == '=') {
      ++i;
      while (i < html.size() && IsSpace(html[i])) ++i;
      if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
        const char quote = html[i];
        const std::size_t close = html.find(quote, i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        attribute.value = std::string(html.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        const std::size_t valueBegin = i;
        while (i < html.size() && !IsSpace(html[i]) && html[i] != '>') ++i;
        attribute.value = std::string(html.substr(valueBegin, i - valueBegin));
      }
    }
    tag.attributes.push_back(std::move(attribute));
  }
  return std::nullopt;
}

// Where text the parser does not read as markup ends, for a comment or a raw-text element
// opened at at; npos when at opens neither.
std::size_t SkipUnparsed(std::string_view html, std::size_t at, const Tag* tag) {
  if (StartsWithNoCase(html, at, "<!--")) {
    const std::size_t close = html.find("-->", at + 4);
    return close == std::string_view::npos ? html.size() : close + 3;
  }
  static constexpr std::array<std::string_view, 6> kRawText = {"script", "style", "textarea",
                                                               "xmp",    "title", "noscript"};
  if (!tag || std::find(kRawText.begin(), kRawText.end(), tag->name) == kRawText.end())
    return std::string_view::npos;
  const std::size_t close = FindNoCase(html, "</" + tag->name, tag->end);
  if (close == std::string_view::npos) return html.size();
  const std::size_t gt = html.find('>', close);
  return gt == std::string_view::npos ? html.size() : gt + 1;
}

template <std::size_t N>
bool ClassIdIs(const Tag& tag, const std::array<std::string_view, N>& ids) {
  const std::string* classId = tag.Find("classid");
  if (!classId) return false;
  const std::string lowered = Lowered(*classId);
  for (auto id : ids)
    if (lowered.find(id) != std::string::npos) return true;
  return false;
}

constexpr std::array<std::string_view, 1> kFlashClassId = {"d27cdb6e-ae6d-11cf-96b8-444553540000"};
// Media Player 7 and later, Media Player 6.4, ActiveMovie.
constexpr std::array<std::string_view, 3> kMediaPlayerClassIds = {"6bf52a52-394a-11d3-b153-00c04f79faa6",
                                                                  "22d6f312-b0f6-11d0-94ab-0080c74c7e95",
                                                                  "05589fa1-c356-11ce-bf01-00aa0055595a"};

// RealPlayer G2 and later; its embed's types, for RealVideo and RealAudio alike.
constexpr std::array<std::string_view, 1> kRealPlayerClassId = {"cfcdaa03-8be4-11cf-b84b-0020afbbccfa"};

bool IsRealPlayerType(const std::string* type) {
  if (!type) return false;
  const std::string lowered = Lowered(*type);
  return lowered.find("x-pn-realaudio") != std::string::npos ||
         lowered.find("vnd.rn-real") != std::string::npos;
}

MediaKind KindOfType(const std::string* type) {
  if (!type) return MediaKind::kNone;
  const std::string lowered = Lowered(*type);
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
  for (char c : Lowered(name))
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

std::string Element(const Replacement& r) {
  const bool flash = r.kind == MediaKind::kFlash;
  std::string out = flash ? "<pubshell-flash" : "<pubshell-media";
  if (!flash) out += r.kind == MediaKind::kAudio ? " data-kind=\"audio\"" : " data-kind=\"video\"";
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
  std::optional<Tag> NextTag(std::size_t at) const {
    while ((at = html_.find('<', at)) != std::string_view::npos) {
      if (const std::size_t skipped = SkipUnparsed(html_, at, nullptr); skipped != std::string_view::npos) {
        at = skipped;
        continue;
      }
      auto tag = ReadTag(html_, at);
      if (!tag) {
        ++at;
        continue;
      }
      if (const std::size_t skipped = SkipUnparsed(html_, at, &*tag); skipped != std::string_view::npos) {
        at = skipped;
        continue;
      }
      return tag;
    }
    return std::nullopt;
  }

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
    return tag.end;
  }

  std::size_t VisitObject(const Tag& object) {
    // The object's content: its params and an <embed> for other browsers, up to its end tag.
    std::vector<Tag> params;
    std::optional<Tag> embed;
    std::size_t depth = 1, at = object.end, end = std::string_view::npos;
    while (const auto tag = NextTag(at)) {
      at = tag->end;
      if (tag->name == "object") ++depth;
      if (tag->name == "/object" && --depth == 0) {
        end = tag->end;
        break;
      }
      if (depth != 1) continue;
      if (tag->name == "param") params.push_back(*tag);
      if (tag->name == "embed" && !embed) embed = *tag;
    }
    const auto param = [&](std::string_view name) -> const std::string* {
      for (const auto& p : params) {
        const std::string* n = p.Find("name");
        if (n && Lowered(*n) == name) return p.Find("value");
      }
      return nullptr;
    };
    Replacement r;
    if (ClassIdIs(object, kFlashClassId) || KindOfType(object.Find("type")) == MediaKind::kFlash) {
      r.kind = MediaKind::kFlash;
    } else if (ClassIdIs(object, kMediaPlayerClassIds) || ClassIdIs(object, kRealPlayerClassId)) {
      const std::string* source = param("url");
      if (!source) source = param("filename");
      if (!source) source = param("src");
      r.kind = PlayerKind(source);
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

  static std::string SourceOf(const Replacement& r) {
    for (const char* name : {"movie", "src", "url", "filename", "data"})
      for (const auto& p : r.params)
        if (p.name == name && !p.value.empty()) return p.value;
    return {};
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
