// SPDX-License-Identifier: Apache-2.0
#include "pages/VbsPage.h"

#include <algorithm>
#include <memory>
#include <set>

#include "base/AsciiText.h"
#include "pages/HtmlTags.h"
#include "pages/VbsChecker.h"
#include "pages/VbsCompiler.h"
#include "pages/VbsParser.h"

namespace pubshell::vbs {

namespace {

using html::Attribute;
using html::Tag;

std::string Trimmed(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsHtmlBlank(text[begin])) ++begin;
  while (end > begin && IsHtmlBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// The character references an attribute's script uses: the named ones of ASCII and numeric ones
// below 128; others stay as written.
std::string DecodeReferences(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    static constexpr std::pair<const char*, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&nbsp;", ' '}};
    bool done = false;
    for (const auto& [name, c] : kNamed) {
      if (StartsWithNoCase(raw, i, name)) {
        out += c;
        i += std::string_view(name).size() - 1;
        done = true;
        break;
      }
    }
    if (done) continue;
    if (i + 2 < raw.size() && raw[i + 1] == '#') {
      std::size_t j = i + 2;
      const bool hex = j < raw.size() && (raw[j] == 'x' || raw[j] == 'X');
      if (hex) ++j;
      unsigned value = 0;
      const std::size_t digits = j;
      while (j < raw.size() && j - digits < 6) {
        const char c = raw[j];
        const int digit = c >= '0' && c <= '9'                            ? c - '0'
                          : hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                                          : -1;
        if (digit < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
        ++j;
      }
      if (j > digits && value > 0 && value < 128) {
        out += static_cast<char>(value);
        i = (j < raw.size() && raw[j] == ';') ? j : j - 1;
        continue;
      }
    }
    out += '&';
  }
  return out;
}

// Every start tag of html, in order; a raw-text element's comes with its text (end to textEnd)
// and the end of its end tag (after).
std::vector<Tag> ReadTags(std::string_view html) {
  std::vector<Tag> tags;
  for (auto tag = html::NextTag(html, 0); tag; tag = html::NextTag(html, tag->after))
    if (!tag->name.starts_with('/')) tags.push_back(std::move(*tag));
  return tags;
}

// An attribute's value as a script reads it: character references worked out; empty when none.
std::string ValueOf(const Attribute& attribute) {
  return DecodeReferences(attribute.value);
}

// Where an attribute's value stands as written, its quotes included: what a rewrite replaces (up
// to the attribute's end). A quoted value's closing quote stands between its text and that end.
std::size_t WrittenValueBegin(const Attribute& attribute) {
  const bool quoted = attribute.end > attribute.valueAt + attribute.value.size();
  return quoted ? attribute.valueAt - 1 : attribute.valueAt;
}

bool HasValue(const Attribute& attribute) {
  return attribute.valueAt != std::string_view::npos;
}

enum class Language { kNone, kJavaScript, kVbscript, kEncoded };

Language LanguageOf(const std::string& text) {
  const std::string lower = LowerAscii(Trimmed(text));
  if (lower.empty()) return Language::kNone;
  if (lower == "vbscript" || lower == "vbs" || lower == "text/vbscript" || lower == "text/vbs" ||
      lower == "application/x-vbscript")
    return Language::kVbscript;
  if (lower == "vbscript.encode") return Language::kEncoded;
  return Language::kJavaScript;
}

Language ScriptLanguage(const Tag& tag) {
  const Attribute* type = tag.FindAttribute("type");
  const Attribute* language = tag.FindAttribute("language");
  const Language byType = type ? LanguageOf(ValueOf(*type)) : Language::kNone;
  if (byType != Language::kNone) return byType;
  const Language byLanguage = language ? LanguageOf(ValueOf(*language)) : Language::kNone;
  return byLanguage == Language::kNone ? Language::kJavaScript : byLanguage;
}

// The lines of html, for positions.
class Lines {
 public:
  explicit Lines(std::string_view html) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < html.size(); ++i)
      if (html[i] == '\n') starts_.push_back(i + 1);
  }
  Position At(std::size_t offset) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const std::size_t line = static_cast<std::size_t>(after - starts_.begin());
    return {static_cast<int>(line), static_cast<int>(offset - starts_[line - 1]) + 1};
  }

 private:
  std::vector<std::size_t> starts_;
};

// A script's text as VBScript reads it: the lines that hide it from old browsers ("<!--", "-->"
// and JavaScript's "//-->" at a line's start) are comments.
std::string HiddenCommentsRemoved(std::string_view text) {
  std::string out(text);
  std::size_t lineStart = 0;
  while (lineStart < out.size()) {
    std::size_t at = lineStart;
    while (at < out.size() && (out[at] == ' ' || out[at] == '\t')) ++at;
    std::size_t end = out.find('\n', lineStart);
    if (end == std::string::npos) end = out.size();
    if (out.compare(at, 4, "<!--") == 0 || out.compare(at, 3, "-->") == 0 || out.compare(at, 5, "//-->") == 0)
      for (std::size_t k = at; k < end && out[k] != '\r'; ++k) out[k] = ' ';
    lineStart = end + 1;
  }
  return out;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  const auto hex = [](char c) {
    return c >= '0' && c <= '9'                     ? c - '0'
           : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                    : -1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// One place of the page where VBScript stands, and what the engine made of it.
struct Found {
  PageConstruct::Kind kind = PageConstruct::Kind::kBlock;
  std::size_t tag = 0;        // the element's tag
  std::size_t attribute = 0;  // kAttribute, kAddress: its attribute
  std::string source;
  Position origin;  // the page's position of the source's first character
  std::vector<std::string> params;
  std::string forTarget, forEvent;  // kEventScript
  std::unique_ptr<Parsed> parsed;
};

class PageReader {
 public:
  explicit PageReader(std::string_view html) : html_(html), lines_(html), tags_(ReadTags(html)) {
    FindConstructs();
    if (found_.empty()) return;
    ParseAndCheck();
  }

  const std::vector<Found>& Constructs() const { return found_; }
  const Findings& AllFindings() const { return findings_; }
  const Finding* Refusal() const {
    for (const Finding& finding : findings_)
      if (finding.Refuses()) return &finding;
    return nullptr;
  }

  // The page with its VBScript compiled, or taken out when refused.
  std::string Rewritten(std::string_view runtimeTag) const {
    return Apply(Refusal() ? RefusedEdits(runtimeTag) : CompiledEdits(runtimeTag));
  }

 private:
  void FindConstructs() {
    Language pageLanguage = Language::kNone;
    for (std::size_t t = 0; t < tags_.size(); ++t) {
      const Tag& tag = tags_[t];
      if (tag.name == "script") {
        const Language language = ScriptLanguage(tag);
        if (pageLanguage == Language::kNone) pageLanguage = language;
        if (language == Language::kJavaScript) {
          NoteJavaScriptNames(html_.substr(tag.end, tag.textEnd - tag.end));
          continue;
        }
        Found found;
        found.tag = t;
        found.origin = lines_.At(tag.end);
        if (language == Language::kEncoded) {
          Refuse(Finding::Kind::kUnsupported, lines_.At(tag.begin), "VBScript.Encode");
        } else if (tag.FindAttribute("src")) {
          Refuse(Finding::Kind::kUnsupported, lines_.At(tag.begin), "<script src> of VBScript");
        }
        found.source = HiddenCommentsRemoved(html_.substr(tag.end, tag.textEnd - tag.end));
        const Attribute* forAttribute = tag.FindAttribute("for");
        const Attribute* event = tag.FindAttribute("event");
        if (forAttribute && event) {
          found.kind = PageConstruct::Kind::kEventScript;
          found.forTarget = Trimmed(ValueOf(*forAttribute));
          ReadEventSignature(ValueOf(*event), found);
        }
        found_.push_back(std::move(found));
        continue;
      }
      for (const Attribute& attribute : tag.attributes) {
        if (attribute.name == "id" || attribute.name == "name") NoteHostName(ValueOf(attribute));
      }
      const Attribute* tagLanguage = tag.FindAttribute("language");
      const Language elementLanguage = tagLanguage ? LanguageOf(ValueOf(*tagLanguage)) : Language::kNone;
      for (std::size_t a = 0; a < tag.attributes.size(); ++a) {
        const Attribute& attribute = tag.attributes[a];
        if (!HasValue(attribute)) continue;
        const std::string value = Trimmed(ValueOf(attribute));
        const bool vbscriptPrefix = StartsWithNoCase(value, 0, "vbscript:");
        const bool isEvent = attribute.name.size() > 2 && attribute.name.starts_with("on");
        const bool isAddress = attribute.name == "href" || attribute.name == "action";
        if (isAddress && vbscriptPrefix) {
          Found found;
          found.kind = PageConstruct::Kind::kAddress;
          found.tag = t;
          found.attribute = a;
          found.origin = lines_.At(WrittenValueBegin(attribute));
          found.source = PercentDecoded(std::string_view(value).substr(9));
          found_.push_back(std::move(found));
          continue;
        }
        if (!isEvent) continue;
        bool vbscript = vbscriptPrefix;
        if (!vbscript && !StartsWithNoCase(value, 0, "javascript:") &&
            !StartsWithNoCase(value, 0, "jscript:")) {
          const Language language = elementLanguage != Language::kNone ? elementLanguage : pageLanguage;
          vbscript = language == Language::kVbscript || language == Language::kEncoded;
        }
        if (!vbscript) continue;
        Found found;
        found.kind = PageConstruct::Kind::kAttribute;
        found.tag = t;
        found.attribute = a;
        found.origin = lines_.At(WrittenValueBegin(attribute));
        found.source = vbscriptPrefix ? value.substr(9) : value;
        found_.push_back(std::move(found));
      }
    }
  }

  // event="FSCommand(command, args)": the event and the names of its arguments.
  static void ReadEventSignature(const std::string& signature, Found& found) {
    std::string text = Trimmed(signature);
    const std::size_t open = text.find('(');
    found.forEvent = LowerAscii(Trimmed(text.substr(0, open)));
    if (open == std::string::npos) return;
    const std::size_t close = text.find(')', open);
    std::string inside = text.substr(open + 1, (close == std::string::npos ? text.size() : close) - open - 1);
    std::size_t start = 0;
    while (start <= inside.size()) {
      std::size_t comma = inside.find(',', start);
      if (comma == std::string::npos) comma = inside.size();
      const std::string name = Trimmed(std::string_view(inside).substr(start, comma - start));
      if (!name.empty()) found.params.push_back(name);
      start = comma + 1;
    }
  }

  void NoteHostName(const std::string& name) {
    const std::string lower = LowerAscii(Trimmed(name));
    if (!lower.empty()) hostNames_.insert(lower);
  }

  // The globals a JavaScript block declares: function NAME and var NAME.
  void NoteJavaScriptNames(std::string_view script) {
    for (const std::string_view keyword : {std::string_view("function"), std::string_view("var")}) {
      std::size_t at = 0;
      while ((at = script.find(keyword, at)) != std::string_view::npos) {
        std::size_t j = at + keyword.size();
        const bool separated = j < script.size() && IsHtmlBlank(script[j]);
        while (j < script.size() && IsHtmlBlank(script[j])) ++j;
        std::size_t end = j;
        while (end < script.size() && (IsAsciiLetter(script[end]) || script[end] == '_' ||
                                       script[end] == '$' || (script[end] >= '0' && script[end] <= '9')))
          ++end;
        if (separated && end > j) NoteHostName(std::string(script.substr(j, end - j)));
        at = end > at + keyword.size() ? end : at + keyword.size();
      }
    }
  }

  void Refuse(Finding::Kind kind, Position at, std::string construct) {
    findings_.push_back({kind, at, std::move(construct)});
  }

  static Position InPage(const Position& origin, const Position& at) {
    return {origin.line + at.line - 1, at.line == 1 ? origin.column + at.column - 1 : at.column};
  }

  void ParseAndCheck() {
    std::vector<ScriptSource> sources;
    for (Found& found : found_) {
      found.parsed = std::make_unique<Parsed>(Parse(found.source));
      if (found.parsed->refused) {
        Finding finding = *found.parsed->refused;
        finding.at = InPage(found.origin, finding.at);
        findings_.push_back(std::move(finding));
      }
      sources.push_back(Source(found));
    }
    if (Refusal()) return;
    for (Finding& finding : Check(sources, hostNames_)) findings_.push_back(std::move(finding));
  }

  ScriptSource Source(const Found& found) const {
    ScriptSource source;
    source.program = &found.parsed->program;
    source.kind =
        found.kind == PageConstruct::Kind::kBlock ? ScriptSource::Kind::kBlock : ScriptSource::Kind::kHandler;
    source.firstLine = found.origin.line;
    source.firstColumn = found.origin.column;
    source.params = found.params;
    return source;
  }

  std::vector<ScriptSource> Sources() const {
    std::vector<ScriptSource> sources;
    for (const Found& found : found_) sources.push_back(Source(found));
    return sources;
  }

  // Where the runtime goes: before the first construct's element, with a copy of the page's
  // encoding declaration before it when that came later, so that the engine still finds it.
  std::size_t InsertionPoint() const { return tags_[found_.front().tag].begin; }

  std::string EncodingDeclarationAfter(std::size_t point) const {
    for (const Tag& tag : tags_) {
      if (tag.name == "body") break;
      if (tag.name != "meta" || tag.begin < point) continue;
      const Attribute* charset = tag.FindAttribute("charset");
      const Attribute* content = tag.FindAttribute("content");
      if (charset || (content && FindNoCase(ValueOf(*content), "charset") != std::string_view::npos))
        return std::string(html_.substr(tag.begin, tag.end - tag.begin));
    }
    return "";
  }

  struct Edit {
    std::size_t start, end;
    std::string text;
  };

  std::string Apply(std::vector<Edit> edits) const {
    std::stable_sort(edits.begin(), edits.end(),
                     [](const Edit& a, const Edit& b) { return a.start < b.start; });
    std::string out;
    std::size_t at = 0;
    for (const Edit& edit : edits) {
      if (edit.start < at) continue;
      out += html_.substr(at, edit.start - at);
      out += edit.text;
      at = edit.end;
    }
    out += html_.substr(at);
    return out;
  }

  std::string_view html_;
  Lines lines_;
  std::vector<Tag> tags_;
  std::vector<Found> found_;
  Findings findings_;
  std::set<std::string> hostNames_;

  std::vector<Edit> CompiledEdits(std::string_view runtimeTag) const;
  std::vector<Edit> RefusedEdits(std::string_view runtimeTag) const;
};

std::string EventName(std::string event) {
  if (event != "fscommand" && !event.starts_with("on")) event = "on" + event;
  return event;
}

std::vector<PageReader::Edit> PageReader::CompiledEdits(std::string_view runtimeTag) const {
  const PageCompiler compiler(Sources());
  std::vector<Edit> edits;
  const std::size_t point = InsertionPoint();
  edits.push_back({point, point,
                   EncodingDeclarationAfter(point) + std::string(runtimeTag) + "<script>" +
                       compiler.Prelude() + "</script>"});
  for (std::size_t i = 0; i < found_.size(); ++i) {
    const Found& found = found_[i];
    const Tag& tag = tags_[found.tag];
    switch (found.kind) {
      case PageConstruct::Kind::kBlock:
        edits.push_back({tag.begin, tag.after, "<script>" + compiler.Block(i) + "</script>"});
        break;
      case PageConstruct::Kind::kEventScript:
        edits.push_back({tag.begin, tag.after,
                         "<script>__pubshellVbs.forEvent(" + JsString(found.forTarget) + "," +
                             JsString(EventName(found.forEvent)) + "," + std::to_string(i) + ")</script>"});
        break;
      case PageConstruct::Kind::kAttribute: {
        const Attribute& attribute = tag.attributes[found.attribute];
        edits.push_back({WrittenValueBegin(attribute), attribute.end,
                         "\"__pubshellVbs.x(this," + std::to_string(i) + ",event)\""});
        break;
      }
      case PageConstruct::Kind::kAddress: {
        const Attribute& attribute = tag.attributes[found.attribute];
        edits.push_back({WrittenValueBegin(attribute), attribute.end,
                         "\"javascript:void __pubshellVbs.x(null," + std::to_string(i) + ")\""});
        break;
      }
    }
  }
  return edits;
}

std::vector<PageReader::Edit> PageReader::RefusedEdits(std::string_view runtimeTag) const {
  const Finding& refusal = *Refusal();
  std::vector<Edit> edits;
  const std::size_t point = InsertionPoint();
  const std::string construct = refusal.kind == Finding::Kind::kSyntax ? "" : refusal.construct;
  edits.push_back({point, point,
                   EncodingDeclarationAfter(point) + std::string(runtimeTag) +
                       "<script>__pubshellVbs.refuse(" + JsString(construct) + "," +
                       std::to_string(refusal.at.line) + ")</script>"});
  for (const Found& found : found_) {
    const Tag& tag = tags_[found.tag];
    switch (found.kind) {
      case PageConstruct::Kind::kBlock:
      case PageConstruct::Kind::kEventScript:
        edits.push_back({tag.begin, tag.after, "<script type=\"text/vbscript\"></script>"});
        break;
      case PageConstruct::Kind::kAttribute: {
        const Attribute& attribute = tag.attributes[found.attribute];
        edits.push_back({attribute.begin, attribute.end, ""});
        break;
      }
      case PageConstruct::Kind::kAddress: {
        const Attribute& attribute = tag.attributes[found.attribute];
        edits.push_back({WrittenValueBegin(attribute), attribute.end, "\"javascript:void 0\""});
        break;
      }
    }
  }
  return edits;
}

}  // namespace

bool MayHoldVbscript(std::string_view html) {
  return FindNoCase(html, "vbs") != std::string_view::npos;
}

const Finding* PageVbscript::Refusal() const {
  for (const Finding& finding : findings)
    if (finding.Refuses()) return &finding;
  return nullptr;
}

PageVbscript ReadPageVbscript(std::string_view html) {
  PageVbscript page;
  if (!MayHoldVbscript(html)) return page;
  const PageReader reader(html);
  for (const Found& found : reader.Constructs()) page.constructs.push_back({found.kind, found.origin.line});
  page.findings = reader.AllFindings();
  return page;
}

CompiledScript CompileScript(std::string_view source) {
  CompiledScript compiled;
  const Parsed parsed = Parse(source);
  if (parsed.refused) {
    compiled.findings.push_back(*parsed.refused);
    return compiled;
  }
  ScriptSource script;
  script.program = &parsed.program;
  compiled.findings = Check({script}, {});
  for (const Finding& finding : compiled.findings)
    if (finding.Refuses()) return compiled;
  const PageCompiler compiler({script});
  compiled.javascript = compiler.Prelude() + "\n" + compiler.Block(0);
  return compiled;
}

std::optional<std::string> CompileVbscriptInPage(std::string_view html, std::string_view runtimeTag) {
  if (!MayHoldVbscript(html)) return std::nullopt;
  const PageReader reader(html);
  if (reader.Constructs().empty()) return std::nullopt;
  return reader.Rewritten(runtimeTag);
}

}  // namespace pubshell::vbs
