#include "check/SettingsCheck.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <system_error>
#include <tuple>

#include "check/Mistakes.h"
#include "check/Platform.h"
#include "check/PlayerReading.h"
#include "check/ReaderModel.h"
#include "check/Values.h"
#include "check/WholeFile.h"
#include "check/Words.h"
#include "common/KeyNames.h"
#include "common/Text.h"
#include "common/TextMode.h"
#include "common/Utf8.h"
#include "settings/IniFile.h"
#include "toggle/SettingsLoading.h"
#include "toggle/ToggleScript.h"

namespace check {
namespace {

namespace fs = std::filesystem;

enum class FileState { Read, Missing, Unreadable };

// Reads the whole file at path (UTF-8), in binary, into bytes; for Unreadable, reason says
// why. A file in a folder that does not exist is Unreadable: no plug-in creates it there.
FileState ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason) {
    const fs::path file = common::PathFromUtf8(path);
    std::error_code failure;
    const fs::file_status status = fs::status(file, failure);
    if (status.type() == fs::file_type::not_found) {
        if (file.has_parent_path() && !fs::is_directory(file.parent_path(), failure)) {
            reason = Say(Words::FolderMissing);
            return FileState::Unreadable;
        }
        return FileState::Missing;
    }
    if (failure) {
        reason = failure.message();
        return FileState::Unreadable;
    }
    if (status.type() == fs::file_type::directory) {
        reason = Say(Words::IsAFolder);
        return FileState::Unreadable;
    }
    if (status.type() != fs::file_type::regular) {
        reason = Say(Words::NotARegularFile);  // a device or pipe may never end
        return FileState::Unreadable;
    }
    const std::string tooLarge =
        Say(Words::FileTooLarge, {{"size", std::to_string(MAX_CHECKED_BYTES / (1024 * 1024))}});
    const std::uintmax_t size = fs::file_size(file, failure);
    if (size > MAX_CHECKED_BYTES && !failure) {
        reason = tooLarge;
        return FileState::Unreadable;
    }
    if (!failure) {
        bytes.reserve(size);  // read in chunks, it would take up to twice its size
    }
    std::FILE* stream = OpenFile(file, "rb");
    if (stream == nullptr) {
        reason = std::strerror(errno);
        return FileState::Unreadable;
    }
    FileState state = FileState::Read;
    if (!ReadAndClose(stream, bytes, MAX_CHECKED_BYTES)) {
        reason = std::strerror(errno);
        state = FileState::Unreadable;
    } else if (bytes.size() > MAX_CHECKED_BYTES) {  // it grew after its size was taken
        reason = tooLarge;
        state = FileState::Unreadable;
    }
    return state;
}

// The file's text as a reader in this build's text mode gets it, at most size bytes.
bool ReadInTextMode(const std::string& path, std::size_t size, std::string& text) {
    text.reserve(size);
    std::FILE* file = std::fopen(path.c_str(), "r");
    return file != nullptr && ReadAndClose(file, text);
}

// Reads the settings from readerPath with the plug-in's own reads and parses, from the
// settings the plug-in has at load, and takes the values and their texts into result.
void ReadAsLoading(const char* readerPath, CheckResult& result) {
    ForgetCachedSection();  // as at load: the first read scans from the top
    SettingsRead read{};
    ReadSettings(readerPath, SETTINGS_AT_LOAD, read);
    result.key.text = read.toggleKeyText;
    result.speed.text = read.slowMoSpeedText;
    result.toggleKey = read.settings.toggleKey;
    result.slowMoSpeed = read.settings.slowMoSpeed;
}

// Where the value text read comes from, by the model; Untraced when the model's value is not
// the one read. An entry whose value gives the parser nothing to use gives the default: it is
// empty, or without a usable number.
Setting Trace(const std::vector<Line>& lines, const ReaderModel& model, std::size_t k,
              const std::string& read, const char* defaultText) {
    Setting setting{read, Origin::NoSection, 0};
    std::string expected = CleanValue(defaultText);
    if (model.header != NO_LINE && model.entries[k].empty()) {
        setting.origin = Origin::NoEntry;
    } else if (model.header != NO_LINE) {
        const std::size_t entry = model.entries[k].front();
        expected = CleanValue(
            std::string_view(FirstRead(lines[entry])).substr(std::strlen(SETTING_NAMES[k]) + 1));
        setting.origin = Origin::Line;
        setting.line = entry + 1;
    }
    if (expected != read) {
        setting.origin = Origin::Untraced;
        setting.line = 0;
    } else if (setting.origin == Origin::Line && !SETTING_ROWS[k].parse(read.c_str())) {
        setting.origin = read.empty() ? Origin::EmptyEntry : Origin::Unusable;
    }
    return setting;
}

// The first part of ReadsWorse: the values after reads, without the player's lines.
std::string ValuesReadWorse(const CheckResult& before, const CheckResult& after,
                            std::optional<std::uint32_t> key, std::optional<float> speed) {
    const std::uint32_t wantedCode = key.value_or(before.toggleKey);
    const float wantedSpeed = speed.value_or(before.slowMoSpeed);
    if (after.toggleKey != wantedCode) {
        return Say(Words::ReadsKeyWorse,
                   {{"read", DescribeKey(after.toggleKey)}, {"wanted", DescribeKey(wantedCode)}});
    }
    if (std::bit_cast<std::uint32_t>(after.slowMoSpeed) !=
        std::bit_cast<std::uint32_t>(wantedSpeed)) {
        return Say(Words::ReadsSpeedWorse, {{"read", common::Number(after.slowMoSpeed)},
                                            {"wanted", common::Number(wantedSpeed)}});
    }
    return "";
}

// The second part of ReadsWorse: a line of the player's for a setting that after lost, its
// value not read.
std::string PlayersLineLost(const CheckResult& before, const CheckResult& after) {
    if (before.playersLines.empty()) {
        return "";
    }
    // The lines whose value after does not read, and of their texts those after keeps: one
    // pass over after's lines, however many lines the player has.
    std::vector<const PlayersLine*> unread;
    std::set<std::string_view> lookedFor;
    for (const PlayersLine& line : before.playersLines) {
        const SettingRow& row = SETTING_ROWS[line.setting];
        if (!line.reading || row.loaded(after) != *line.reading) {
            unread.push_back(&line);
            lookedFor.insert(line.text);
        }
    }
    if (unread.empty()) {
        return "";
    }
    const std::string text = common::TranslateTextMode(after.bytes);
    std::set<std::string_view> kept;
    for (const Line& line : SplitLines(text)) {
        if (lookedFor.contains(line.content)) {
            kept.insert(line.content);
        } else if (const std::string_view own = TextBeforeLaterSettings(line.content);
                   own.size() < line.content.size() && lookedFor.contains(own)) {
            kept.insert(own);
        }
    }
    for (const PlayersLine* line : unread) {
        if (!kept.contains(line->text)) {
            return Say(Words::DropsPlayersLine,
                       {{"line", Quoted(line->text)}, {"name", SETTING_NAMES[line->setting]}});
        }
    }
    return "";
}

}  // namespace

std::string ReadsWorse(const CheckResult& before, const CheckResult& after,
                       std::optional<std::uint32_t> key, std::optional<float> speed) {
    const std::string worse = ValuesReadWorse(before, after, key, speed);
    return worse.empty() ? PlayersLineLost(before, after) : worse;
}

void InLineOrder(std::vector<Finding>& findings) {
    // On a line, a mistake of the whole file comes before those it hides, which speak of the
    // file once it is mended.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return std::tuple(a.line, !a.once.empty(), a.kind) <
               std::tuple(b.line, !b.once.empty(), b.kind);
    });
}

void ListedAndCounted(std::vector<Finding>& findings, std::vector<CountedFinding>& counted) {
    InLineOrder(findings);
    std::map<FindingKind, std::size_t> listed;
    std::erase_if(findings, [&](const Finding& finding) {
        if (++listed[finding.kind] <= MAX_LISTED_PER_KIND) {
            return false;
        }
        counted.push_back({finding.kind, finding.applies, finding.line});
        return true;
    });
    std::stable_sort(
        counted.begin(), counted.end(),
        [](const CountedFinding& a, const CountedFinding& b) { return a.line < b.line; });
}

void AddFinding(CheckResult& result, Finding finding) {
    // The order of InLineOrder, within one kind; of findings alike, the one added first.
    const auto before = [](const Finding& a, const Finding& b) {
        return std::tuple(a.line, !a.once.empty()) < std::tuple(b.line, !b.once.empty());
    };
    std::vector<Finding>& findings = result.findings;
    std::size_t ofKind = 0;
    auto last = findings.end();  // of the kind, the one that comes last in report order
    for (auto it = findings.begin(); it != findings.end(); ++it) {
        if (it->kind == finding.kind) {
            ++ofKind;
            last = last == findings.end() || !before(*it, *last) ? it : last;
        }
    }
    if (ofKind >= MAX_LISTED_PER_KIND) {
        if (!before(finding, *last)) {
            result.counted.push_back({finding.kind, finding.applies, finding.line});
            return;
        }
        result.counted.push_back({last->kind, last->applies, last->line});
        findings.erase(last);
    }
    findings.push_back(std::move(finding));
}

std::vector<CountedFinding> AllCounted(const CheckResult& result) {
    std::vector<CountedFinding> listed;
    for (const Finding& finding : result.findings) {
        listed.push_back({finding.kind, finding.applies, finding.line});
    }
    std::vector<CountedFinding> all(listed.size() + result.counted.size());
    std::merge(listed.begin(), listed.end(), result.counted.begin(), result.counted.end(),
               all.begin(),
               [](const CountedFinding& a, const CountedFinding& b) { return a.line < b.line; });
    return all;
}

std::string Quoted(std::string_view text) {
    return common::Visible(text, MAX_QUOTED_CHARS);
}

std::string DescribeKey(std::uint32_t code) {
    const std::string_view name = common::KeyName(code);
    const std::string hex = common::HexCode(code);
    return name.empty() ? hex : hex + " (" + std::string(name) + ")";
}

namespace {

// How a check of some bytes goes: where chosenCode is given, the player means that code as
// the toggle key; where wholeFileFirst is set, a mistake of the whole file leaves the lines
// for the check of the file mended.
struct Pass {
    Choices chosen;
    bool wholeFileFirst = false;
};

// Checks the bytes, which result keeps, into result; fills plan with the fix of the lines.
bool FindInBytes(std::string bytes, CheckResult& result, std::string& reason,
                 LinePlan* plan = nullptr, Pass pass = {});

// Whether the fixed file gives each setting the player means as meant, whatever it gives
// the others.
bool MeantReached(const CheckResult& before, const CheckResult& fixed) {
    return ValuesReadWorse(before, fixed, before.meantToggleKey.value_or(fixed.toggleKey),
                           before.meantSlowMoSpeed.value_or(fixed.slowMoSpeed))
        .empty();
}

// Whether the fixed file's check shows the fix true: it reads no worse than the file before
// (ReadsWorse), and no mistake with a fix, nor one of the whole file, is left.
bool ProvenBy(const CheckResult& fixed, const CheckResult& before) {
    const bool done = !HasWholeFileMistake(fixed) && !AnyFinding(fixed, Applies::Fix);
    return done &&
           ReadsWorse(before, fixed, before.meantToggleKey, before.meantSlowMoSpeed).empty();
}

// The findings the fix would have mended, where it writes nothing: their lines to type
// become advice, or, where they did not read as meant, unproven.
void NotWritten(CheckResult& result, Applies applies) {
    for (Finding& finding : result.findings) {
        if (finding.applies == Applies::Fix) {
            finding.applies = applies;
            if (applies == Applies::Advice) {
                finding.edits = {};  // never written: the sentence keeps any line to type
            }  // an unproven line's edits stay, to show which line did not read as meant
        }
    }
    for (CountedFinding& finding : result.counted) {
        finding.applies = finding.applies == Applies::Fix ? applies : finding.applies;
    }
    result.fix.changes.clear();
    result.fix.bytes.clear();
}

// Fills result.fix for a file without a mistake of the whole file: the file as the player
// means it, proven by a check of it, which is left in fixed where the fix changes the file. A
// fix that does not prove true is not offered, and its lines to type are not printed.
void PlanLinesFix(const std::string& bytes, const LinePlan& plan, CheckResult& result,
                  CheckResult& fixed) {
    FixPlan& fix = result.fix;
    if (result.readsAsMeant) {
        NotWritten(result, Applies::Advice);  // a file that works is never written
        fix.withoutFix = AllCounted(result);
        return;
    }
    std::vector<LineChange> changes;
    const std::string fixedBytes = ApplyPlan(bytes, plan, changes);
    if (fixedBytes == bytes) {
        fix.withoutFix = AllCounted(result);
        std::erase_if(fix.withoutFix,
                      [](const CountedFinding& f) { return f.applies == Applies::Fix; });
        NotWritten(result, Applies::Unproven);  // a mistake's edits that change nothing
        return;
    }
    // The plan applied once, and the fixed file checked: where it brings out a mistake the
    // plan did not see (a line moved behind a Ctrl-Z), the fix does not prove true.
    std::string reason;
    const bool checked = FindInBytes(fixedBytes, fixed, reason);
    if (checked && ProvenBy(fixed, result)) {
        fix.bytes = fixedBytes;
        fix.changes = std::move(changes);
        fix.withoutFix = AllCounted(fixed);
    } else if (checked && MeantReached(result, fixed)) {
        // The lines to type read as meant, but the fixed file would read another setting
        // worse (a section line added above a value with no reading).
        NotWritten(result, Applies::Advice);
        fix.withoutFix = AllCounted(result);
    } else {
        NotWritten(result, Applies::Unproven);  // the fixed file is not read as meant
    }
}

// Fills result.fix for a file with a mistake of the whole file, and its findings: the file
// mended as a whole, then its lines' fix, made on the mended file. Its lines are checked once,
// there, as they will be once it is mended, which each of their findings says first.
void PlanWholeFileFix(const std::string& bytes, CheckResult& result, const Choices& chosen) {
    MendedFile mendedFile = WithWholeFileMended(bytes, result);
    CheckResult mended;
    std::string reason;
    LinePlan plan;
    if (!FindInBytes(std::move(mendedFile.bytes), mended, reason, &plan, {chosen})) {
        NotWritten(result, Applies::Advice);
        return;
    }
    CheckResult linesFixed;
    PlanLinesFix(mended.bytes, plan, mended, linesFixed);
    FixPlan& fix = result.fix;
    fix.changes = mendedFile.changes;
    fix.changes.insert(fix.changes.end(), mended.fix.changes.begin(), mended.fix.changes.end());
    fix.bytes = mended.fix.changes.empty() ? mended.bytes : std::move(mended.fix.bytes);
    fix.withoutFix = std::move(mended.fix.withoutFix);
    result.meantToggleKey = mended.meantToggleKey;
    result.meantSlowMoSpeed = mended.meantSlowMoSpeed;
    result.playersLines = std::move(mended.playersLines);
    for (auto [found, into] :
         {std::pair{&mended.findings, &result.findings}, std::pair{&mended.hints, &result.hints}}) {
        for (Finding& finding : *found) {
            finding.once = mendedFile.once;
            finding.edits.clear();  // lines of the mended file, which the fix's changes hold
            into->push_back(std::move(finding));
        }
    }
    result.counted.insert(result.counted.end(), mended.counted.begin(), mended.counted.end());
    ListedAndCounted(result.findings, result.counted);
    InLineOrder(result.hints);
    // The whole fix, proven against the file before as every fix is, by the check of the file
    // it writes: the mended file's, or that of its lines fixed.
    const CheckResult& fixedWhole = mended.fix.changes.empty() ? mended : linesFixed;
    if (!ReadsWorse(result, fixedWhole, result.meantToggleKey, result.meantSlowMoSpeed).empty()) {
        NotWritten(result, Applies::Advice);
        fix.withoutFix = AllCounted(result);
    }
}

bool FindInBytes(std::string given, CheckResult& result, std::string& reason, LinePlan* plan,
                 Pass pass) {
    result = CheckResult{};
    result.fileExists = true;
    result.bytes = std::move(given);
    const std::string& bytes = result.bytes;
    // The plug-in's reader reads a copy that this build's runtime reads as the Windows runtime
    // reads the file; the text the check looks at is the copy's, read the same way.
    const TempFile copy(ReaderCopyBytes(bytes));
    if (copy.Path().empty()) {
        reason = copy.Error();
        return false;
    }
    std::string text;
    if (copy.Path().size() > INI_MAX_PATH_CHARS) {
        reason = Say(Words::CopyPathTooLong, {{"file", copy.Path()}});
        return false;
    }
    if (!ReadInTextMode(copy.Path(), bytes.size(), text)) {
        reason = Say(Words::CopyUnreadable, {{"file", copy.Path()}});
        return false;
    }
    ReadAsLoading(copy.Path().c_str(), result);

    const std::vector<Line> lines = SplitLines(text);
    const ReaderModel model = ModelReader(lines);
    result.key = Trace(lines, model, KEY_SETTING, result.key.text, DEFAULT_TOGGLE_KEY_TEXT);
    result.speed =
        Trace(lines, model, SPEED_SETTING, result.speed.text, DEFAULT_SLOW_MO_SPEED_TEXT);
    LinePlan found = FindMistakes(bytes, lines, model, result, pass.chosen, pass.wholeFileFirst);
    if (plan != nullptr) {
        *plan = std::move(found);
    }
    return true;
}

// Checks the bytes of a settings file and plans its fix, into result, with bytes that are no
// UTF-8 read in the legacy code page set.
bool CheckInCodePage(std::string bytes, CheckResult& result, std::string& reason,
                     const Choices& chosen) {
    LinePlan plan;
    if (!FindInBytes(std::move(bytes), result, reason, &plan, {chosen, true})) {
        return false;
    }
    if (HasWholeFileMistake(result)) {
        PlanWholeFileFix(result.bytes, result, chosen);
    } else {
        CheckResult fixed;
        PlanLinesFix(result.bytes, plan, result, fixed);
    }
    return true;
}

// How many of the two settings' values read as the player means them, with bytes that are no
// UTF-8 read in the legacy code page set: the file's lines are checked as they will be once a
// mistake of the whole file is mended, as CheckInCodePage checks them, but no fix is planned.
int ValuesMeant(const std::string& bytes, const Choices& chosen, std::string& reason) {
    CheckResult tried;
    if (!FindInBytes(bytes, tried, reason, nullptr, {chosen, true})) {
        return -1;
    }
    if (HasWholeFileMistake(tried)) {
        MendedFile mendedFile = WithWholeFileMended(bytes, tried);
        if (!FindInBytes(std::move(mendedFile.bytes), tried, reason, nullptr, {chosen})) {
            return -1;
        }
    }
    return int{tried.meantToggleKey.has_value()} + int{tried.meantSlowMoSpeed.has_value()};
}

// Checks the bytes of a settings file and plans its fix, into result. A file that is no UTF-8
// was saved in a legacy code page ("ANSI"), which one the file does not say: it is read in the
// first of the game's languages' code pages in which the most of its settings' values read as
// the player means them (a Russian Windows saves the Cyrillic "х" of "0х54" as one byte,
// which Western Europe's code page reads as "õ"), and every text of it stays read so. Only the
// chosen page's check plans a fix: planning proves each change with further checks.
bool CheckBytes(std::string bytes, CheckResult& result, std::string& reason,
                const Choices& chosen = {}) {
    common::CodePage bestPage = common::CODE_PAGES[0];
    if (!common::IsUtf8(bytes)) {
        int best = -1;
        for (const common::CodePage page : common::CODE_PAGES) {
            common::ReadLegacyBytesAs(page);
            const int meant = ValuesMeant(bytes, chosen, reason);
            if (meant < 0) {
                return false;
            }
            if (meant > best) {
                best = meant;
                bestPage = page;
            }
            if (best == 2) {
                break;
            }
        }
    }
    common::ReadLegacyBytesAs(bestPage);
    if (!CheckInCodePage(std::move(bytes), result, reason, chosen)) {
        return false;
    }
    result.codePage = bestPage;
    return true;
}

}  // namespace

bool CheckSettingsFile(const std::string& path, CheckResult& result, std::string& reason) {
    result = CheckResult{};
    std::string bytes;
    const FileState state = ReadFileBytes(path, bytes, reason);
    if (state == FileState::Unreadable) {
        return false;
    }
    if (state == FileState::Missing) {
        // The plug-in writes the defaults and reads them back, which gives what reading no
        // file gives.
        ReadAsLoading(path.c_str(), result);
        return true;
    }
    return CheckBytes(std::move(bytes), result, reason);
}

bool CheckSettingsBytes(const std::string& bytes, CheckResult& result, std::string& reason) {
    return CheckBytes(bytes, result, reason);
}

bool CheckWithKeyChosen(const std::string& bytes, std::uint32_t code, CheckResult& result,
                        std::string& reason) {
    Choices chosen;
    chosen.values[KEY_SETTING] = code;
    return CheckBytes(bytes, result, reason, chosen);
}

Choices AnswersOf(const std::vector<Question>& questions,
                  const std::function<bool(const Question& question)>& yes) {
    Choices answers;
    for (const Question& question : questions) {
        const std::size_t k = question.setting;
        if (answers.values[k] || answers.meantLines[k] || !yes(question)) {
            continue;
        }
        if (question.value) {
            answers.values[k] = question.value;
            answers.answered[k] = true;
        } else {
            answers.meantLines[k] = question.text;
        }
    }
    return answers;
}

bool CheckWithAnswers(const std::string& bytes, const Choices& answers, CheckResult& result,
                      std::string& reason) {
    return CheckBytes(bytes, result, reason, answers);
}

}  // namespace check
