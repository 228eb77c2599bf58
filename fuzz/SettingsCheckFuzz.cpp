// Fuzzes the whole settings check over arbitrary file bytes: each input is a settings file,
// checked and reported on as tavrinel-check does it, and a toggle key picked for it as
// --pick-key does. On every input: no crash and no sanitizer report, the report keeps the
// promises that BrokenPromise lists and the key picked those of BrokenKeyPromise.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "check/GivenFile.h"
#include "check/Report.h"
#include "check/ReportFacts.h"
#include "check/SettingsCheck.h"

namespace {

// Checks bytes as the settings file of the fuzzing folder, in place of the input.
using Recheck = std::function<check::CheckResult(const std::string& bytes)>;

check::CheckResult CheckBytes(const std::string& bytes) {
    PutSettingsFile(bytes);
    check::CheckResult result;
    std::string reason;
    Require(check::CheckSettingsFile(FuzzSettingsPath(), result, reason), reason.c_str());
    return result;
}

// The first of the findings with that applicability (a fix --fix writes, an unproven line);
// null for none.
const check::Finding* FirstThat(const std::vector<check::Finding>& findings,
                                check::Applies applies) {
    const auto found =
        std::find_if(findings.begin(), findings.end(),
                     [&](const check::Finding& finding) { return finding.applies == applies; });
    return found == findings.end() ? nullptr : &*found;
}

// The report's line saying that the file has no mistakes. Text quoted from the file never
// stands at a line's start, so the whole line is a reliable sign.
constexpr char ALL_CLEAR_LINE[] = "\nNo mistakes found.\n";

// The first promise that the result of a check and its report break, in words; empty when
// they keep them all. Each line to type reads as it says:
// - every line to type was proven: put in place of its line, it read as meant; and each one
//   the report prints, read with the plug-in's parsers, gives what it means
//   (LineToTypeReadOtherwise);
// - the fixed file (where there is one), checked again with recheck, needs no fix and has no
//   mistake that a line to type mends, and the plug-in reads from it the key and the speed
//   the player meant, where the check tells what they meant;
// - every statement of what Tavrinel reads, uses, skips or ignores, and from which line, is
//   the plug-in's own reading (BrokenFact);
// - no fix makes a setting read worse: each reads as the player means it where the check
//   knows it, else as before (ReadsWorse), and a file that works is never written;
// - "No mistakes found" never stands where a line names a setting Tavrinel takes from its
//   default (UnearnedAllClear);
// - "No mistakes found" never stands in a report that gives a mistake or a fix, so never
//   beside a mistake's line to type. (A hint may still offer a line for a reading the player
//   may have meant: "if you meant A, write toggleKey=0x41". That is their choice, which the
//   all-clear does not speak for.)
std::string BrokenPromise(const check::CheckResult& result, const std::string& report,
                          const Recheck& recheck) {
    if (const check::Finding* unproven = FirstThat(result.findings, check::Applies::Unproven)) {
        return "a line to type does not read as meant: line " + std::to_string(unproven->line) +
               (unproven->edits.empty() ? "" : ": " + unproven->edits.front().text);
    }
    if (check::AnyFinding(result, check::Applies::Unproven)) {
        return "a line to type does not read as meant, on a line the report only counts";
    }
    if (const std::string fact = BrokenFact(result.bytes, result); !fact.empty()) {
        return "a statement is not the plug-in's reading: " + fact;
    }
    if (const std::string line = LineToTypeReadOtherwise(report); !line.empty()) {
        return "a line to type in the report: " + line;
    }
    if (const std::string line = UnearnedAllClear(result, report); !line.empty()) {
        return "an all-clear not earned: " + line;
    }
    if (!result.fix.changes.empty()) {
        if (result.readsAsMeant) {
            return "a file that reads as meant would be written";
        }
        const check::CheckResult fixed = recheck(result.fix.bytes);
        if (const std::string worse =
                check::ReadsWorse(result, fixed, result.meantToggleKey, result.meantSlowMoSpeed);
            !worse.empty()) {
            return "the fix makes a setting read worse: " + worse;
        }
        if (!fixed.fix.changes.empty()) {
            return "a second fix changes the fixed file again";
        }
        if (check::AnyFinding(fixed, check::Applies::Fix)) {
            return "the fixed file has a mistake with a line to type";
        }
        if ((result.meantToggleKey && fixed.toggleKey != *result.meantToggleKey) ||
            (result.meantSlowMoSpeed && fixed.slowMoSpeed != *result.meantSlowMoSpeed)) {
            return "the fixed file gives another key or speed than the player meant";
        }
    }
    if (report.find(ALL_CLEAR_LINE) != std::string::npos &&
        (!result.findings.empty() || !result.fix.changes.empty())) {
        return "\"No mistakes found\" stands beside a mistake or a fix";
    }
    return "";
}

// The first promise that a key picked for the file breaks, in words; empty when it keeps
// them: the file as --pick-key would write it with the key of code, checked again with
// recheck, gives the plug-in that key from a line of it, reads no setting worse than the
// file before (result) and has no mistake that a line to type mends. A file that already
// reads that key is not written.
std::string BrokenKeyPromise(const check::CheckResult& result, std::uint32_t code,
                             const Recheck& recheck) {
    check::CheckResult chosen;
    std::string reason;
    if (!check::CheckWithKeyChosen(result.bytes, code, chosen, reason)) {
        return "the file cannot be checked with a key chosen: " + reason;
    }
    if (chosen.fix.changes.empty()) {
        return "";  // already that key, or nothing this program can write
    }
    if (chosen.readsAsMeant) {
        return "a file that reads the key picked would be written";
    }
    const check::CheckResult fixed = recheck(chosen.fix.bytes);
    if (fixed.toggleKey != code || fixed.key.origin != check::Origin::Line) {
        return "the plug-in does not read the key picked from a line of the file written";
    }
    if (const std::string worse = check::ReadsWorse(chosen, fixed, code, chosen.meantSlowMoSpeed);
        !worse.empty()) {
        return "picking the key makes a setting read worse: " + worse;
    }
    if (check::AnyFinding(fixed, check::Applies::Fix)) {
        return "the file with the key picked has a mistake with a line to type";
    }
    return "";
}

// The first promise that the file's questions, each answered yes as --fix at a terminal asks
// them, break: the check with those answers keeps every promise a check keeps, and gives each
// setting answered a value the fix writes. As --fix does, the first question of a setting
// answered yes settles it: a line meant for it, or an end of a range as its value.
std::string BrokenAnswersPromise(const check::CheckResult& result, const Recheck& recheck) {
    if (result.questions.empty()) {
        return "";
    }
    const check::Choices answers =
        check::AnswersOf(result.questions, [](const check::Question&) { return true; });
    check::CheckResult answered;
    std::string reason;
    if (!check::CheckWithAnswers(result.bytes, answers, answered, reason)) {
        return "the file cannot be checked with its questions answered: " + reason;
    }
    for (const check::Question& question : result.questions) {
        if (question.setting == check::KEY_SETTING ? !answered.meantToggleKey
                                                   : !answered.meantSlowMoSpeed) {
            return "a line answered yes gives no value: " + question.typed;
        }
    }
    return BrokenPromise(answered, "", recheck);
}

// The oracle itself, on hand-made results: each broken promise is found, and a fix that
// reads as meant passes.
void TestBrokenPromise() {
    const std::string clean = "[TavrinelSettings]\ntoggleKey=0x54\nslowMoSpeed=0.25\n";
    const std::string mended = "line 2: toggleKey = 0x54  ->  toggleKey=0x54";

    check::CheckResult unproven;
    unproven.findings = {{check::FindingKind::NameCase, check::Applies::Unproven, 2,
                          check::Said(check::Words::Unproven)}};
    Require(!BrokenPromise(unproven, "", CheckBytes).empty(), "an unproven line is found");

    check::CheckResult fixedWell;
    fixedWell.fix.bytes = clean;
    fixedWell.fix.changes = {{2, "toggleKey = 0x54", "toggleKey=0x54"}};
    fixedWell.meantToggleKey = 0x54;
    fixedWell.meantSlowMoSpeed = 0.25F;
    Require(BrokenPromise(fixedWell, mended, CheckBytes).empty(), "a fix read as meant passes");

    check::CheckResult fixedBadly = fixedWell;
    fixedBadly.fix.bytes = "[TavrinelSettings]\ntoggleKey = 0x54\nslowMoSpeed=0.25\n";
    Require(!BrokenPromise(fixedBadly, mended, CheckBytes).empty(),
            "a fix the plug-in reads otherwise is found");

    check::CheckResult fixedWorse = fixedWell;
    fixedWorse.meantSlowMoSpeed.reset();
    fixedWorse.slowMoSpeed = 0.5F;  // read before; the fix gives 0.25
    Require(!BrokenPromise(fixedWorse, mended, CheckBytes).empty(),
            "a fix that reads a setting worse is found");

    check::CheckResult fixedLosing = fixedWell;
    fixedLosing.playersLines = {{check::SPEED_SETTING, "Speed = 0.3", std::nullopt}};
    Require(!BrokenPromise(fixedLosing, mended, CheckBytes).empty(),
            "a fix that loses a line the player wrote for a setting is found");

    check::CheckResult untrue;
    untrue.bytes = "[TavrinelSettings]\ntoggleKey=0x54\ntoggleKey=0x41\n";
    untrue.key = {"0x54", check::Origin::Line, 2};
    untrue.findings = {
        {check::FindingKind::SettingGivenTwice, check::Applies::Fix, 2,
         check::Said(check::Words::GivenAgain, {{"name", "toggleKey"}, {"line", "line 3"}})}};
    Require(!BrokenPromise(untrue, "", CheckBytes).empty(), "an untrue statement is found");

    check::CheckResult fixedAgain = fixedWell;
    const Recheck fixesAgain = [&](const std::string&) { return fixedWell; };
    Require(!BrokenPromise(fixedAgain, mended, fixesAgain).empty(), "a second fix is found");

    // A section's name echoed in its brackets is the player's text, not a line to type; a line
    // to type after it that reads otherwise is still found.
    const std::string sectionEcho =
        "Tavrinel.ini, as Tavrinel reads it:\n  toggle key: 0x59 (Y), the default\n1 mistake:\n"
        "  line 3: Tavrinel has no setting named \"x\".\nHint: line 2: Tavrinel never reads the "
        "section [Tav toggleKey=0togg] or its settings.\n";
    Require(LineToTypeReadOtherwise(sectionEcho).empty(), "a section's name echoed passes");
    Require(
        !LineToTypeReadOtherwise(sectionEcho + "  To use them, write toggleKey=0togg.\n").empty(),
        "a line to type after a section's name that reads otherwise is found");

    const std::string allClear = "Tavrinel.ini, as Tavrinel reads it:\nNo mistakes found.\n";
    check::CheckResult allClearWithFix;
    allClearWithFix.fix.bytes = clean;
    allClearWithFix.fix.changes = {{2, "toggleKey = 0x54", "toggleKey=0x54"}};
    Require(!BrokenPromise(allClearWithFix, allClear, CheckBytes).empty(),
            "\"No mistakes found\" beside a fix is found");

    // A setting read as its default that the player still sees named after a Ctrl-Z.
    check::CheckResult hiddenNamed;
    hiddenNamed.bytes = "[TavrinelSettings]\ntoggleKey=0x54\n\x1a\n* slowMoSpeed = 0.25\n";
    hiddenNamed.key.origin = check::Origin::Line;
    Require(!UnearnedAllClear(hiddenNamed, allClear).empty(),
            "\"No mistakes found\" with a setting named after a Ctrl-Z is found");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    TestBrokenPromise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PutSettingsFile(std::string(reinterpret_cast<const char*>(data), size));
    check::CheckResult result;
    const check::CheckRun run = check::RunCheck(FuzzSettingsPath(), result);
    Require(run.error.empty(), "a settings file can be checked");
    const std::string broken = BrokenPromise(result, run.out, CheckBytes);
    if (!broken.empty()) {
        std::fprintf(stderr, "The report breaks a promise: %s\n%s", broken.c_str(),
                     run.out.c_str());
        for (const check::LineChange& change : result.fix.changes) {
            std::fprintf(stderr, "The fix changes line %zu: %s  ->  %s\n", change.line,
                         check::Quoted(change.before).c_str(), check::Quoted(change.after).c_str());
        }
    }
    Require(broken.empty(), "the report keeps its promises");
    // A key picked, where --pick-key writes one (a settings text, no program, archive or
    // broken copy): a letter chosen by the input's length, or F5 where the file gives it.
    if (check::KindOfFile(FuzzSettingsPath()) != check::FileKind::Settings) {
        return 0;
    }
    const std::uint32_t code = result.toggleKey == 0x74 ? 0x41 + size % 26 : 0x74;
    const std::string keyBroken = BrokenKeyPromise(result, code, CheckBytes);
    if (!keyBroken.empty()) {
        std::fprintf(stderr, "Picking 0x%X breaks a promise: %s\n", code, keyBroken.c_str());
    }
    Require(keyBroken.empty(), "a key picked keeps its promises");
    const std::string answersBroken = BrokenAnswersPromise(result, CheckBytes);
    if (!answersBroken.empty()) {
        std::fprintf(stderr, "Answering yes breaks a promise: %s\n", answersBroken.c_str());
    }
    Require(answersBroken.empty(), "questions answered yes keep their promises");
    return 0;
}
