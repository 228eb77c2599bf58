#include "check/WholeFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <utility>

#include "check/Values.h"
#include "check/Words.h"
#include "common/Text.h"
#include "common/TextMode.h"

namespace check {
namespace {

// Whether the bytes are text saved as UTF-16: a UTF-16 byte-order mark, then nothing or text
// with a NUL byte, as every character of ASCII has in UTF-16. Bytes that only start like the
// mark are none (NUL bytes taken away from "\xFF\0\xFE" leave the mark's two bytes).
bool IsUtf16(std::string_view bytes) {
    return (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) &&
           (bytes.size() == 2 || bytes.find('\0') != std::string_view::npos);
}

// UTF-16 text with its byte-order mark as UTF-8 (without one); other bytes as they are.
std::string FromUtf16(std::string_view bytes) {
    if (!IsUtf16(bytes)) {
        return std::string(bytes);
    }
    const bool bigEndian = bytes.starts_with("\xFE\xFF");
    std::string text;
    std::uint32_t high = 0;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t a = static_cast<unsigned char>(bytes[i]);
        const std::uint32_t b = static_cast<unsigned char>(bytes[i + 1]);
        std::uint32_t unit = bigEndian ? (a << 8U) | b : (b << 8U) | a;
        if (unit >= 0xD800 && unit < 0xDC00) {
            high = unit;
            continue;
        }
        if (unit >= 0xDC00 && unit < 0xE000 && high != 0) {
            unit = 0x10000 + ((high - 0xD800) << 10U) + (unit - 0xDC00);
        }
        high = 0;
        text += common::Utf8Of(unit);
    }
    return text;
}

std::string WithoutNul(std::string_view bytes) {
    std::string mended(bytes);
    std::erase(mended, '\0');
    return mended;
}

// Carriage returns alone, or two before a line feed, made Windows line ends.
std::string WithWindowsLineEnds(std::string_view bytes) {
    std::string ends;
    ends.reserve(bytes.size());
    std::size_t at = 0;
    for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos;
         cr = bytes.find('\r', at)) {
        ends.append(bytes.substr(at, cr - at));
        ends += "\r\n";
        const bool doubled = bytes.compare(cr, 3, "\r\r\n") == 0;
        at = cr + (doubled ? 3 : bytes.compare(cr, 2, "\r\n") == 0 ? 2 : 1);
    }
    ends.append(bytes.substr(at));
    return ends;
}

// Unicode's line separator, paragraph separator and next-line character, in UTF-8: phones'
// notes apps and some web pages put them between lines, and editors show them as line breaks,
// but Windows ends a line only at a line feed.
constexpr std::string_view LINE_SEPARATORS[] = {"\xE2\x80\xA8", "\xE2\x80\xA9", "\xC2\x85"};

// Where the next of LINE_SEPARATORS in text starts, from at, and its length; npos for none.
std::pair<std::size_t, std::size_t> NextSeparator(std::string_view text, std::size_t at) {
    std::pair<std::size_t, std::size_t> next{std::string_view::npos, 0};
    for (const std::string_view separator : LINE_SEPARATORS) {
        const std::size_t found = text.find(separator, at);
        if (found < next.first) {
            next = {found, separator.size()};
        }
    }
    return next;
}

// The text with each of LINE_SEPARATORS made a Windows line end.
std::string WithLinesSplit(std::string_view bytes) {
    std::string split;
    split.reserve(bytes.size());
    std::size_t at = 0;
    for (auto [found, length] = NextSeparator(bytes, 0); found != std::string_view::npos;
         std::tie(found, length) = NextSeparator(bytes, at)) {
        split.append(bytes.substr(at, found - at));
        split += "\r\n";
        at = found + length;
    }
    split.append(bytes.substr(at));
    return split;
}

// The text with its line ends as an editor shows them, each a Windows line end: carriage
// returns alone or two before a line feed, and Unicode's line separators.
std::string WithEditorLineEnds(std::string_view bytes) {
    return WithLinesSplit(WithWindowsLineEnds(bytes));
}

// Marks that chat apps, web pages and forums paste before or around every line of a text, one
// row each: what a line starts with after any blanks, and how much of it the mark takes (0 where
// the line does not have it); the mark's name in a player's words. A line number may stand
// alone, on a line that was empty.
struct Decoration {
    std::size_t (*length)(std::string_view text);
    Words name;
};

// A mark, then blanks: the length of both, or 0 where the text does not start with the mark
// followed by a blank (or nothing, where alone is set).
std::size_t MarkThenBlanks(std::string_view text, std::string_view mark, bool alone) {
    if (!text.starts_with(mark)) {
        return 0;
    }
    const std::size_t end = text.find_first_not_of(" \t", mark.size());
    if (end == std::string_view::npos) {
        return alone ? text.size() : 0;
    }
    return end > mark.size() ? end : 0;
}

constexpr Decoration DECORATIONS[] = {
    {[](std::string_view text) -> std::size_t {
         for (const std::string_view mark : {"*", "-", "+", "\xE2\x80\xA2" /* bullet */}) {
             if (const std::size_t length = MarkThenBlanks(text, mark, false)) {
                 return length;
             }
         }
         return 0;
     },
     Words::ListMarks},
    {[](std::string_view text) -> std::size_t {
         const std::size_t digits = text.find_first_not_of("0123456789");
         if (digits == 0) {
             return 0;
         }
         if (digits == std::string_view::npos) {
             return text.size();
         }
         const bool punctuated =
             std::string_view(".):|").find(text[digits]) != std::string_view::npos;
         return MarkThenBlanks(text, text.substr(0, digits + (punctuated ? 1 : 0)), true);
     },
     Words::LineNumbers},
    {[](std::string_view text) -> std::size_t {
         std::size_t length = 0;
         while (const std::size_t mark = text.starts_with('>') ? 1 : 0) {
             text.remove_prefix(mark);
             const std::size_t blanks = std::min(text.find_first_not_of(" \t"), text.size());
             text.remove_prefix(blanks);
             length += mark + blanks;
         }
         return length;
     },
     Words::QuoteMarks},
};

// Whether the text stands between two marks of inline code ("`toggleKey=0x54`").
bool InInlineCode(std::string_view text) {
    return text.size() >= 2 && text.front() == '`' && text.back() == '`' &&
           !text.starts_with("```");
}

// Whether a line is a code fence, which opens or closes a block of code ("```ini").
bool IsCodeFence(std::string_view text) {
    return text.starts_with("```") || text.starts_with("~~~");
}

// A text's lines with their line ends, split after each line feed.
std::vector<std::string_view> LinesWithEnds(std::string_view bytes) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
        lines.push_back(bytes.substr(at, end - at));
        at = end;
    }
    return lines;
}

// What stands around a line's text and is none of it: its line end, blanks, and the characters
// an editor does not show (a byte-order mark, NUL bytes, Ctrl-Z characters).
constexpr std::string_view AROUND_TEXT = std::string_view(" \t\r\n\x1A\0", 6);

// A line's text, without what stands around it.
std::string_view TextOfLine(std::string_view line) {
    if (line.starts_with("\xEF\xBB\xBF")) {
        line.remove_prefix(3);
    }
    const std::size_t start = line.find_first_not_of(AROUND_TEXT);
    if (start == std::string_view::npos) {
        return line.substr(line.size());
    }
    return line.substr(start, line.find_last_not_of(AROUND_TEXT) + 1 - start);
}

// What stands around a line's text but blanks, which go with the marks: the part of line
// from..to without blanks.
std::string WithoutBlanks(std::string_view line, std::size_t from, std::size_t to) {
    std::string kept(line.substr(from, to - from));
    std::erase_if(kept, [](char c) { return c == ' ' || c == '\t'; });
    return kept;
}

// The marks pasted before or around every line that holds text (but code fences, "```ini",
// which a block of code pasted from a chat starts and ends with), in the order they are taken
// away, and each line's text without them; nothing where no mark stands on every such line.
struct Decorated {
    std::vector<Words> marks;
    std::vector<std::string> texts;  // per line with its line end, the line without its marks
};
// Whether has holds for the text of every line that holds text but a code fence, of which
// there is one at least.
template <typename Has>
bool OnEveryLine(const std::vector<std::string_view>& texts, Has has) {
    bool any = false;
    for (const std::string_view text : texts) {
        if (!text.empty() && !IsCodeFence(text)) {
            if (!has(text)) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

// Takes the marks that stand on every line that holds text off texts, each line's text, outer
// first, each mark at most once, and gives them in that order.
std::vector<Words> TakeMarksOnEveryLine(std::vector<std::string_view>& texts) {
    std::vector<Words> marks;
    const auto take = [&](Words mark, auto cut) {
        for (std::string_view& text : texts) {
            if (!text.empty() && !IsCodeFence(text)) {
                text = common::TrimBlanks(cut(text));
            }
        }
        marks.push_back(mark);
    };
    const auto taken = [&](Words mark) {
        return std::find(marks.begin(), marks.end(), mark) != marks.end();
    };
    for (bool found = true; found;) {
        found = false;
        for (const Decoration& decoration : DECORATIONS) {
            if (!taken(decoration.name) &&
                OnEveryLine(texts, [&](std::string_view t) { return decoration.length(t) > 0; })) {
                take(decoration.name,
                     [&](std::string_view t) { return t.substr(decoration.length(t)); });
                found = true;
            }
        }
        if (!taken(Words::InlineCodeMarks) && OnEveryLine(texts, InInlineCode)) {
            take(Words::InlineCodeMarks,
                 [](std::string_view t) { return t.substr(1, t.size() - 2); });
            found = true;
        }
    }
    return marks;
}

// Whether the first line with text but a code fence starts with a mark or stands in inline
// code: else no mark stands on every line.
bool FirstLineMarked(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
        const std::string_view text = TextOfLine(bytes.substr(at, end - at));
        if (!text.empty() && !IsCodeFence(text)) {
            return InInlineCode(text) ||
                   std::any_of(std::begin(DECORATIONS), std::end(DECORATIONS),
                               [&](const Decoration& d) { return d.length(text) > 0; });
        }
        at = end;
    }
    return false;
}

Decorated DecorationsOf(std::string_view bytes) {
    Decorated decorated;
    if (!FirstLineMarked(bytes)) {
        return decorated;  // most files: none of their lines is split for it
    }
    const std::vector<std::string_view> lines = LinesWithEnds(bytes);
    std::vector<std::string_view> texts;
    for (const std::string_view line : lines) {
        texts.push_back(TextOfLine(line));
    }
    decorated.marks = TakeMarksOnEveryLine(texts);
    if (decorated.marks.empty()) {
        return decorated;
    }
    // Each line keeps what stands around its text (its byte-order mark, its line end) but
    // blanks. A code fence stays as it is: the reader skips it as it skips any line that is no
    // setting, and the lines keep their numbers.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::string_view text = TextOfLine(line);
        if (texts[i].empty() || IsCodeFence(texts[i])) {
            decorated.texts.emplace_back(line);
            continue;
        }
        const std::size_t start = static_cast<std::size_t>(text.data() - line.data());
        decorated.texts.push_back(WithoutBlanks(line, 0, start) + std::string(texts[i]) +
                                  WithoutBlanks(line, start + text.size(), line.size()));
    }
    return decorated;
}

// A line's text without the marks the file has pasted before or around every line, in the
// order DecorationsOf found them.
std::string_view WithoutMarks(std::string_view text, const std::vector<Words>& marks) {
    text = common::TrimBlanks(text);
    for (const Words mark : marks) {
        if (mark == Words::InlineCodeMarks) {
            text = InInlineCode(text) ? common::TrimBlanks(text.substr(1, text.size() - 2)) : text;
            continue;
        }
        for (const Decoration& decoration : DECORATIONS) {
            if (decoration.name == mark) {
                text = common::TrimBlanks(text.substr(decoration.length(text)));
            }
        }
    }
    return text;
}

// The text without the marks pasted before or around every line as an editor shows it, which
// takes its line ends as the editor does too.
std::string WithoutDecorations(std::string_view bytes) {
    if (DecorationsOf(AsEditorShows(bytes)).marks.empty()) {
        return std::string(bytes);
    }
    const Decorated decorated = DecorationsOf(WithEditorLineEnds(bytes));
    std::string mended;
    for (const std::string& line : decorated.texts) {
        mended += line;
    }
    return mended;
}

// The text without its Ctrl-Z characters, and from the line of the first one on, as an
// editor shows it: what the Ctrl-Z hid joins the start of its line, which the finding asks to
// retype.
std::string WithoutCtrlZ(std::string_view bytes) {
    const std::size_t end = bytes.find(common::TEXT_MODE_END);
    if (end == std::string_view::npos) {
        return std::string(bytes);
    }
    const std::size_t lineEnd = bytes.rfind('\n', end);
    const std::size_t line = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    return std::string(bytes.substr(0, line)) + AsEditorShows(bytes.substr(line));
}

// What one edit of the whole file mends, before its lines are fixed: each with its mend, the
// change as the report and --fix show it, and how the report introduces a mistake it hides
// ("once the Ctrl-Z is gone, ..."); and whether, where the mistake is found, the mends after
// it are made too wherever they change the text: the check of a file saved as UTF-16 sees
// none of its text, and NUL bytes hide the rest of their lines, so what a Ctrl-Z or a line
// end hides there cannot be told before they are gone. In the order they are mended.
struct WholeFileMend {
    FindingKind kind;
    std::string (*mend)(std::string_view bytes);
    Words before;
    Words after;
    Words once;
    bool mendsTheRest;
};
constexpr WholeFileMend WHOLE_FILE_MISTAKES[] = {
    {FindingKind::Utf16File, FromUtf16, Words::Utf16Before, Words::Utf16After, Words::Utf16Once,
     true},
    {FindingKind::NulBytes, WithoutNul, Words::NulBytesBefore, Words::MendedNone,
     Words::NulBytesOnce, true},
    {FindingKind::HiddenByCtrlZ, WithoutCtrlZ, Words::CtrlZBefore, Words::MendedNone,
     Words::CtrlZOnce, false},
    {FindingKind::LineEnds, WithEditorLineEnds, Words::LineEndsBefore, Words::LineEndsAfter,
     Words::LineEndsOnce, false},
    {FindingKind::Decorations, WithoutDecorations, Words::DecorationsBefore,
     Words::DecorationsAfter, Words::DecorationsOnce, false},
};

// What a line the reader does not see holds for the player: Tavrinel's section line, or a
// setting where the player takes it for one of Tavrinel's: in its section (which section lines
// passed set in inSection), in a file without one, or in another section where the lines the
// reader sees give the setting nowhere surely (the player moves it under Tavrinel's section).
struct Hidden {
    bool sectionLine;
    std::size_t setting;
};

std::optional<Hidden> HiddenIn(std::string_view text, bool& inSection, const PlayerReading& reading,
                               const std::vector<Words>& marks) {
    // As an editor shows it, where a NUL byte is no character, and without the marks pasted
    // before or around every line of the file.
    std::string shown(text);
    std::erase(shown, '\0');
    shown = std::string(WithoutMarks(shown, marks));
    const Shape shape = ShapeOf(shown);
    const std::optional<SectionLine> section = AsSectionLine(shape);
    inSection = section ? IsTavrinelSection(section) : inSection;
    if (IsTavrinelSection(section)) {
        return Hidden{true, 0};
    }
    const std::optional<SettingLine> named = AsSettingLine(shape);
    if (section || !named) {
        return std::nullopt;
    }
    const std::size_t k = named->setting;
    const bool givenSurely = reading.meant[k].line != NO_LINE && reading.meant[k].sure;
    if (inSection || reading.header == NO_LINE || !givenSurely) {
        return Hidden{false, k};
    }
    return std::nullopt;
}

// Where the next line break within a line's text comes, from at, as an editor shows it: a
// carriage return, or one of LINE_SEPARATORS; its position (npos for none) and length.
std::pair<std::size_t, std::size_t> NextBreak(std::string_view text, std::size_t at) {
    const std::pair<std::size_t, std::size_t> separator = NextSeparator(text, at);
    const std::size_t cr = text.find('\r', at);
    return cr < separator.first ? std::pair<std::size_t, std::size_t>{cr, 1} : separator;
}

// Other systems' line ends (carriage returns alone, or two before a line feed) and Unicode's
// line separators, where one hides a section line or a setting: one finding for the file, as
// one save mends every line. The text before a line's first break is the line the reader
// reads, which hides only a section line: the reader sees one only alone on its line.
void FindLineEnds(const std::vector<Line>& lines, const PlayerReading& reading,
                  std::size_t readerHeader, const std::vector<Words>& marks, CheckResult& result) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view content = lines[i].content;
        auto [at, length] = NextBreak(content, 0);
        if (at == std::string_view::npos) {
            continue;
        }
        const bool separator = content[at] != '\r';
        std::optional<Hidden> hidden;
        std::string head(WithoutMarks(content.substr(0, at), marks));
        std::erase(head, '\0');
        const std::optional<SectionLine> section = AsSectionLine(ShapeOf(head));
        if (IsTavrinelSection(section) && (section->exactForm || separator) && i != readerHeader) {
            hidden = Hidden{true, 0};
        }
        bool inSection = reading.inTavrinel[i] || IsTavrinelSection(reading.Section(i));
        std::size_t hiding = at;  // the break before the line hidden
        while (!hidden && at != std::string_view::npos) {
            hiding = at;
            const std::size_t start = at + length;
            std::tie(at, length) = NextBreak(content, start);
            hidden = HiddenIn(content.substr(start, std::min(at, content.size()) - start),
                              inSection, reading, marks);
        }
        if (hidden) {
            const bool doubled = content.find('\r') + 1 == content.size() && lines[i].ended;
            const Words words = content[hiding] != '\r' ? Words::LineSeparators
                                : doubled               ? Words::LineEndsDoubled
                                                        : Words::LineEndsMac;
            const std::string_view mark = content.substr(hiding, NextBreak(content, hiding).second);
            result.findings.push_back(
                {FindingKind::LineEnds, Applies::Fix, i + 1,
                 Said(words, {{"hidden", hidden->sectionLine ? Say(Words::TheSectionLine)
                                                             : SETTING_NAMES[hidden->setting]},
                              {"separator", common::Visible(mark)},
                              {"save", Say(Words::SaveWithWindowsLineEnds)}})});
            return;
        }
    }
}

// Marks pasted before or around every line (list marks, line numbers, quote marks, inline
// code), where they hide a section line or a setting: one finding for the file, on the first
// line they hide.
void FindDecorations(const Decorated& decorated, const PlayerReading& reading,
                     CheckResult& result) {
    if (decorated.marks.empty()) {
        return;
    }
    bool inSection = false;
    for (std::size_t i = 0; i < decorated.texts.size(); ++i) {
        const std::string_view line = decorated.texts[i];
        const std::optional<Hidden> hidden =
            HiddenIn(line.substr(0, line.find_first_of("\r\n")), inSection, reading, {});
        if (!hidden) {
            continue;
        }
        std::vector<std::string> marks;
        for (const Words mark : decorated.marks) {
            if (std::find(marks.begin(), marks.end(), Say(mark)) == marks.end()) {
                marks.push_back(Say(mark));
            }
        }
        result.findings.push_back(
            {FindingKind::Decorations, Applies::Fix, 1,
             Said(Words::Decorations,
                  {{"marks", Listed(marks)},
                   {"hidden", hidden->sectionLine ? Say(Words::TheSectionLine)
                                                  : SETTING_NAMES[hidden->setting]}})});
        return;
    }
}

// A Ctrl-Z, with what it hides as an editor shows it: what the player sees there. Besides
// what HiddenIn finds, a line that names a setting Tavrinel takes from its default, in any
// form and any marks, is hidden from the check too: an all-clear is only earned once the
// check of the file without the Ctrl-Z has read it.
void FindCtrlZ(std::string_view bytes, const std::vector<Line>& lines, const PlayerReading& reading,
               const std::vector<Words>& marks, CheckResult& result) {
    const std::size_t end = bytes.find(common::TEXT_MODE_END);
    if (end == std::string_view::npos) {
        return;
    }
    // The line the Ctrl-Z is on: the last line, or a line after the last line feed.
    const std::size_t line = lines.empty()        ? 0
                             : lines.back().ended ? lines.size()
                                                  : lines.size() - 1;
    const std::string text = common::TranslateTextMode(AsEditorShows(bytes.substr(end + 1)));
    const std::vector<Line> after = SplitLines(text);
    std::vector<std::string> hidden;
    bool anyText = false;
    bool inSection =
        !lines.empty() &&
        (reading.inTavrinel.back() || IsTavrinelSection(reading.Section(reading.LineCount() - 1)));
    for (std::size_t j = 0; j < after.size(); ++j) {
        anyText = anyText || !ShapeOf(after[j].content).text.empty();
        std::optional<Hidden> what = HiddenIn(after[j].content, inSection, reading, marks);
        const std::array<bool, 2> named = SettingsNamedIn(after[j].content);
        for (const std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            if (!what && named[k] && SETTING_ROWS[k].setting(result).origin != Origin::Line) {
                what = Hidden{false, k};
            }
        }
        if (what) {
            hidden.push_back(what->sectionLine
                                 ? Say(Words::SectionLineOn, {{"line", LineWord(line + j)}})
                                 : Say(Words::SettingOn, {{"name", SETTING_NAMES[what->setting]},
                                                          {"line", LineWord(line + j)}}));
        }
    }
    const std::string_view before = line < lines.size() ? lines[line].content : "";
    const bool looksEmpty = common::TrimBlanks(before).empty() &&
                            (after.empty() || common::TrimBlanks(after[0].content).empty());
    const std::string mend = Say(looksEmpty ? Words::DeleteLooksEmpty : Words::RetypeLine);
    const std::string ctrlZ = Say(Words::CtrlZCharacter);
    if (!hidden.empty()) {
        result.findings.push_back(
            {FindingKind::HiddenByCtrlZ, Applies::Fix, line + 1,
             Said(Words::HiddenByCtrlZ,
                  {{"ctrlZ", ctrlZ}, {"hidden", Listed(hidden)}, {"mend", mend}})});
    } else if (anyText) {
        result.hints.push_back({FindingKind::TextAfterCtrlZ, Applies::Hint, line + 1,
                                Said(Words::TextAfterCtrlZ, {{"ctrlZ", ctrlZ}, {"mend", mend}})});
    }
}

}  // namespace

void FindWholeFileMistakes(std::string_view bytes, const std::vector<Line>& lines,
                           const PlayerReading& reading, std::size_t readerHeader,
                           CheckResult& result) {
    if (IsUtf16(bytes)) {
        result.findings.push_back(
            {FindingKind::Utf16File, Applies::Fix, 1,
             Said(Words::Utf16File, {{"saveWithoutBom", Say(Words::SaveWithoutBom)}})});
        return;  // its bytes are no text, and their NUL bytes no mistake
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].content.find('\0') != std::string_view::npos) {
            result.findings.push_back(
                {FindingKind::NulBytes, Applies::Fix, i + 1, Said(Words::NulBytes)});
        }
    }
    // Marks pasted before or around every line, found as an editor shows the whole file: the
    // lines that other whole-file mistakes hide are read without them too.
    const Decorated decorated = DecorationsOf(AsEditorShows(bytes));
    FindLineEnds(lines, reading, readerHeader, decorated.marks, result);
    FindDecorations(decorated, reading, result);
    FindCtrlZ(bytes, lines, reading, decorated.marks, result);
}

std::string AsEditorShows(std::string_view text) {
    std::string shown(text);
    std::erase(shown, '\0');
    std::erase(shown, common::TEXT_MODE_END);
    shown = WithWindowsLineEnds(shown);  // one copy less at a time than the calls nested
    return WithLinesSplit(shown);
}

bool IsWholeFileMistake(FindingKind kind) {
    return std::any_of(std::begin(WHOLE_FILE_MISTAKES), std::end(WHOLE_FILE_MISTAKES),
                       [&](const WholeFileMend& row) { return row.kind == kind; });
}

bool HasWholeFileMistake(const CheckResult& result) {
    return AnyFinding(result, [](const CountedFinding& f) { return IsWholeFileMistake(f.kind); });
}

MendedFile WithWholeFileMended(std::string_view bytes, const CheckResult& result) {
    const auto found = [&](FindingKind kind) {
        return AnyFinding(result, [&](const CountedFinding& f) { return f.kind == kind; });
    };
    MendedFile mended;
    mended.bytes = bytes;
    std::vector<std::string> mends;
    bool theRest = false;  // a mistake found mends the rest
    for (const WholeFileMend& row : WHOLE_FILE_MISTAKES) {
        const bool mistake = found(row.kind);
        std::string next = mistake || theRest ? row.mend(mended.bytes) : mended.bytes;
        theRest = theRest || (mistake && row.mendsTheRest);
        if (next != mended.bytes) {
            mended.bytes = std::move(next);
            mended.changes.push_back({0, Say(row.before), Say(row.after)});
            mends.push_back(Say(row.once));
        }
    }
    mended.once = Listed(mends);
    return mended;
}

}  // namespace check
