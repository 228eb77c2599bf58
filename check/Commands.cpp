#include "check/Commands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "check/FixPlan.h"
#include "check/GivenFile.h"
#include "check/Platform.h"
#include "check/ReaderModel.h"
#include "check/Rewrite.h"
#include "check/Values.h"
#include "check/Words.h"
#include "common/KeyNames.h"
#include "common/ReaderCopy.h"
#include "common/Text.h"
#include "common/TextMode.h"
#include "common/Utf8.h"
#include "settings/IniFile.h"
#include "toggle/SettingsLoading.h"

namespace check {
namespace {

// A mistake the check finds that a change would mend: the file does not read as meant.
std::string MistakeWithFixLeft(const CheckResult& after) {
    for (const CountedFinding& finding : AllCounted(after)) {
        if (finding.applies == Applies::Fix) {
            return Say(Words::StillNotAsMeant, {{"number", std::to_string(finding.line)}});
        }
    }
    return "";
}

// The fix plan's changes, one line each: the line before, as the report quotes a file's text,
// and the line written.
std::string ChangeLines(const CheckResult& result) {
    common::ReadLegacyBytesAs(result.codePage);
    std::string lines;
    for (const LineChange& change : result.fix.changes) {
        const std::string number = std::to_string(change.line);
        const std::string before = Quoted(change.before);
        std::string line;
        if (change.line == 0 && !change.before.empty() && !change.after.empty()) {
            line =
                Say(Words::ChangedWholeFile, {{"before", change.before}, {"after", change.after}});
        } else if (change.before.empty() && change.after.empty()) {
            line = Say(Words::RemovedEmptyLine, {{"number", number}});  // none is ever added
        } else if (change.before.empty() && change.line == 0) {
            line = Say(Words::AddedAtStart, {{"after", change.after}});
        } else if (change.before.empty()) {
            line = Say(Words::AddedAfterLine, {{"number", number}, {"after", change.after}});
        } else if (change.after.empty()) {
            line = Say(Words::RemovedLine, {{"number", number}, {"before", before}});
        } else {
            line = Say(Words::ChangedLine,
                       {{"number", number}, {"before", before}, {"after", change.after}});
        }
        lines += "  " + common::InUtf8(line) + "\n";
    }
    return lines;
}

// Why the command cannot act on the file at path: cannot is CannotFix, CannotChange or
// CannotCreate.
std::string Cannot(Words cannot, const std::string& path, const std::string& reason) {
    return Say(cannot, {{"file", path}, {"reason", reason}}) + "\n";
}

// What a failed rewrite says: nothing changed (cannot), the file before is back (didNot), or
// it could not be put back (cannot, with where its copy is).
CheckRun RewriteFailure(Words cannot, Words didNot, const std::string& path,
                        const Rewrite& rewrite) {
    if (rewrite.outcome == RewriteOutcome::PutBack) {
        return {STATUS_CANNOT_CHECK, "",
                Say(didNot, {{"file", path}, {"problem", rewrite.problem}}) + "\n"};
    }
    if (rewrite.outcome == RewriteOutcome::NotPutBack) {
        return {STATUS_CANNOT_CHECK, "", Cannot(cannot, path, rewrite.problem)};
    }
    return {STATUS_CANNOT_CHECK, "",
            Cannot(cannot, path, Say(Words::NothingChanged, {{"reason", rewrite.problem}}))};
}

// The file written as the report names it: the path given, and, where the write did not
// simply replace the file of that name, what it wrote: the file a symbolic link leads to, or
// the file in place, for every name it has.
std::string WrittenFile(const std::string& path, const FileLinks& written) {
    const std::string target = common::Utf8FromPath(written.file);
    const std::string count = std::to_string(written.names);
    if (written.throughLink && written.names > 1) {
        return Say(Words::ThroughLinkInPlace,
                   {{"file", path}, {"target", target}, {"count", count}});
    }
    if (written.throughLink) {
        return Say(Words::ThroughLink, {{"file", path}, {"target", target}});
    }
    if (written.names > 1) {
        return Say(Words::InPlace, {{"file", path}, {"count", count}});
    }
    return path;
}

// The check a command that writes starts from: of the settings file given (a folder's
// Tavrinel.ini). False, with what to print in refused, for a file the command must not
// write (no settings text) or one that cannot be checked; cannot says it of the command.
bool CheckBeforeWriting(const std::string& given, Words cannot, std::string& path,
                        CheckResult& result, CheckRun& refused) {
    path = SettingsFileAt(given);
    if (KindOfFile(path) != FileKind::Settings) {
        // A file that is no settings text (a program, an archive dropped on the checker) is
        // never written: the plain check's report says what it is and where the settings are.
        refused = RunCheck(path);
        return false;
    }
    std::string reason;
    if (!CheckSettingsFile(path, result, reason)) {
        refused = {STATUS_CANNOT_CHECK, "", Cannot(cannot, path, reason)};
        return false;
    }
    return true;
}

// What a key press that gives no key says: that choosing one needs a keyboard, or that the
// player cancelled and the file is as it was.
CheckRun WithoutKey(const KeyPress& press, const std::string& path) {
    if (press.kind == KeyPressKind::NoKeyboard) {
        return {STATUS_CANNOT_CHECK, "",
                Say(Words::NeedsKeyboard, {{"program", PROGRAM_NAME}}) + "\n"};
    }
    return {STATUS_NO_FINDINGS, Say(Words::PickCancelled, {{"file", path}}) + "\n", ""};
}

// What a written key says, up to the key it names: the file written, its changes and its copy
// before, or the file created.
std::string KeyWritten(const std::string& path, const std::string& entry, const Rewrite& rewrite,
                       const CheckResult& chosen) {
    const std::string written = WrittenFile(path, rewrite.written);
    if (!chosen.fileExists) {
        return Say(Words::CreatedWithKey, {{"file", written}, {"entry", entry}}) + "\n";
    }
    return Say(Words::WroteKey, {{"entry", entry}, {"file", written}}) + "\n" +
           ChangeLines(chosen) + Say(Words::BackupKept, {{"backup", rewrite.backup}}) + "\n";
}

// Asks each of the check's questions that a line to type answers, and checks the file again
// with the lines answered yes read as surely meant. False, with the reason, where that check
// cannot be made; result is then as it was.
bool AskTheQuestions(const AskQuestion& ask, CheckResult& result, std::string& reason) {
    const Choices answers = AnswersOf(result.questions, [&ask](const Question& question) {
        const std::size_t k = question.setting;
        return ask(Say(question.value ? Words::AskRangeEnd : Words::AskMeant,
                       {{"number", std::to_string(question.line)},
                        {"written", Quoted(question.text)},
                        {"name", SETTING_NAMES[k]},
                        {"value", SETTING_ROWS[k].format(question.value.value_or(0))},
                        {"setting", Say(SETTING_ROWS[k].words)},
                        {"typed", common::InUtf8(question.typed)}}));
    });
    if (answers.None()) {
        return true;
    }
    CheckResult withAnswers;
    if (!CheckWithAnswers(result.bytes, answers, withAnswers, reason)) {
        return false;
    }
    result = std::move(withAnswers);
    return true;
}

}  // namespace

bool CreatedSettingsFile(const char* keyText, std::string& bytes, std::string& reason) {
    // The plug-in writes its defaults where no file is, as at its start: in a folder of this
    // program's own, where no other program makes one in the meantime.
    const TempFile scratch = TempFile::ForNewFile();
    if (scratch.Path().empty()) {
        reason = scratch.Error();
        return false;
    }
    ForgetCachedSection();
    const bool written =
        WriteIniEntry(scratch.Path().c_str(), SETTINGS_SECTION, TOGGLE_KEY_ENTRY, keyText) == 0 &&
        WriteIniEntry(scratch.Path().c_str(), SETTINGS_SECTION, SLOW_MO_SPEED_ENTRY,
                      DEFAULT_SLOW_MO_SPEED_TEXT) == 0;
    std::FILE* file = written ? std::fopen(scratch.Path().c_str(), "rb") : nullptr;
    std::string fileBytes;
    if (file == nullptr || !ReadAndClose(file, fileBytes)) {
        reason = Say(Words::TemporaryFileNotWritten, {{"file", scratch.Path()}});
        return false;
    }
    bytes = common::WindowsWrittenBytes(fileBytes);
    return true;
}

CheckRun FixSettingsFile(const std::string& given, const AskQuestion& ask) {
    std::string path;
    CheckResult result;
    CheckRun refused;
    if (!CheckBeforeWriting(given, Words::CannotFix, path, result, refused)) {
        return refused;
    }
    if (std::string reason; ask && !AskTheQuestions(ask, result, reason)) {
        return {STATUS_CANNOT_CHECK, "", Cannot(Words::CannotFix, path, reason)};
    }
    if (!result.fileExists) {
        CheckRun run = RunCheck(path);
        if (run.status != STATUS_CANNOT_CHECK) {
            run.out = Say(Words::NothingToFix) + "\n" + run.out;
        }
        return run;
    }
    if (result.fix.changes.empty()) {
        CheckRun run = RunCheck(path);
        run.out = Say(result.findings.empty() ? Words::NothingToFix : Words::NothingToFixWritable) +
                  "\n" + run.out;
        return run;
    }
    const Rewrite rewrite =
        RewriteSettingsFile(path, result.bytes, result.fix.bytes, [&](const CheckResult& after) {
            const std::string worse =
                ReadsWorse(result, after, result.meantToggleKey, result.meantSlowMoSpeed);
            return worse.empty() ? MistakeWithFixLeft(after) : worse;
        });
    if (rewrite.outcome != RewriteOutcome::Written) {
        return RewriteFailure(Words::CannotFix, Words::DidNotFix, path, rewrite);
    }
    std::string out = Say(Words::Fixed, {{"file", WrittenFile(path, rewrite.written)}}) + "\n" +
                      ChangeLines(result) + Say(Words::BackupKept, {{"backup", rewrite.backup}}) +
                      "\n";
    const std::size_t left = result.fix.withoutFix.size();
    if (left > 0) {
        out += Say(Words::NotFixed, {{"counts", Counted(result.fix.withoutFix)}}) + "\n";
    }
    CheckRun run = RunCheck(path);
    run.out = out + "\n" + run.out;
    return run;
}

CheckRun PickToggleKey(const std::string& given, const std::function<KeyPress()>& pressKey) {
    std::string path;
    CheckResult result;
    CheckRun refused;
    if (!CheckBeforeWriting(given, Words::CannotChange, path, result, refused)) {
        return refused;
    }
    const KeyPress press = pressKey();
    if (press.kind == KeyPressKind::NoKeyboard || press.kind == KeyPressKind::Cancelled) {
        return WithoutKey(press, path);
    }
    const std::string keyText = common::HexCode(press.code);
    const std::string entry = std::string(TOGGLE_KEY_ENTRY) + "=" + keyText;
    const std::string key = DescribeKey(press.code);
    // The file as the fix leaves it with the key pressed as the toggle key the player means.
    CheckResult chosen;
    std::string newBytes;
    std::optional<std::string> before;
    if (result.fileExists) {
        before = result.bytes;
        std::string reason;
        if (!CheckWithKeyChosen(result.bytes, press.code, chosen, reason)) {
            return {STATUS_CANNOT_CHECK, "", Cannot(Words::CannotChange, path, reason)};
        }
        if (chosen.readsAsMeant) {
            return {STATUS_NO_FINDINGS,
                    Say(Words::KeyAlreadyWritten, {{"file", path}, {"entry", entry}}) + "\n" +
                        Say(Words::KeyInUse, {{"key", key}}) + "\n",
                    ""};
        }
        if (chosen.fix.changes.empty()) {
            return {STATUS_CANNOT_CHECK, "",
                    Cannot(Words::CannotChange, path,
                           Say(Words::NothingChanged, {{"reason", Say(Words::KeyNotWritable)}}))};
        }
        newBytes = chosen.fix.bytes;
    } else if (std::string reason; !CreatedSettingsFile(keyText.c_str(), newBytes, reason)) {
        return {STATUS_CANNOT_CHECK, "", Cannot(Words::CannotCreate, path, reason)};
    }
    const Rewrite rewrite =
        RewriteSettingsFile(path, before, newBytes, [&](const CheckResult& after) -> std::string {
            // The check with the key chosen reads as the plain check, but for the player's
            // lines of the key, which the key pressed replaces.
            std::string worse =
                ReadsWorse(before ? chosen : result, after, press.code, chosen.meantSlowMoSpeed);
            if (worse.empty() && after.key.origin != Origin::Line) {
                worse = Say(Words::KeyFromNoLine);
            }
            return worse.empty() ? MistakeWithFixLeft(after) : worse;
        });
    if (rewrite.outcome != RewriteOutcome::Written) {
        return before ? RewriteFailure(Words::CannotChange, Words::DidNotChange, path, rewrite)
                      : RewriteFailure(Words::CannotCreate, Words::DidNotCreate, path, rewrite);
    }
    return {STATUS_NO_FINDINGS,
            KeyWritten(path, entry, rewrite, chosen) +
                Say(Words::KeyInUseFromNextStart, {{"key", key}}) + "\n",
            ""};
}

}  // namespace check
