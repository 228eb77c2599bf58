#include "check/Mistakes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "check/PlayerReading.h"
#include "check/Values.h"
#include "check/WholeFile.h"
#include "check/Words.h"
#include "common/Text.h"
#include "settings/IniFile.h"
#include "settings/IniLines.h"
#include "toggle/SettingsLoading.h"

namespace check {
namespace {

using common::SameIgnoringCase;

// Blanks by name: "the tab", "the tabs" where all are tabs, else "the blank", "the blanks"
// (a vertical tab or a form feed among them is named in the line's echo).
std::string BlanksByName(std::string_view blanks) {
    const bool tabs = blanks.find_first_not_of('\t') == std::string_view::npos;
    const bool several = blanks.size() > 1;
    return Say(tabs ? (several ? Words::TheTabs : Words::TheTab)
                    : (several ? Words::TheBlanks : Words::TheBlank));
}

// The separator between a setting's name and its value, without blanks around it.
std::string_view SeparatorOf(const SettingLine& line) {
    return common::TrimBlanks(line.Separator());
}

// The forms of a setting's line that the reader does not take, one row each: whether a line
// has the form, and the finding that tells it. Of the rows marked first, a line hears only of
// the first it has (a name misspelt, not its separator too); the others are told beside it.
struct LineForm {
    bool first;
    FindingKind kind;
    Words words;
    bool (*has)(const SettingLine& line, const Shape& shape);
};
constexpr LineForm LINE_FORMS[] = {
    {true, FindingKind::NameMisspelt, Words::NameInQuotes,
     [](const SettingLine& line, const Shape& /*shape*/) { return line.quotedName; }},
    {true, FindingKind::NameMisspelt, Words::NameMisspelt,
     [](const SettingLine& line, const Shape& /*shape*/) { return !line.exactName; }},
    {true, FindingKind::Separator, Words::SeparatorBlank,
     [](const SettingLine& line, const Shape& /*shape*/) { return SeparatorOf(line).empty(); }},
    {true, FindingKind::Separator, Words::SeparatorOther,
     [](const SettingLine& line, const Shape& /*shape*/) { return SeparatorOf(line) != "="; }},
    {true, FindingKind::BlankBeforeEquals, Words::BlankBeforeEquals,
     [](const SettingLine& line, const Shape& /*shape*/) {
         return line.Separator().size() > 1 && line.Separator().back() == '=' &&
                SeparatorOf(line) == "=";
     }},
    {false, FindingKind::NameCase, Words::NameCase,
     [](const SettingLine& line, const Shape& /*shape*/) {
         return line.exactName && !line.quotedName && SeparatorOf(line) == "=" &&
                line.name != SETTING_NAMES[line.setting];
     }},
    {false, FindingKind::SettingIndented, Words::Indented,
     [](const SettingLine& /*line*/, const Shape& shape) { return shape.indent > 0; }},
    {false, FindingKind::SettingIndented, Words::BomBeforeName,
     [](const SettingLine& /*line*/, const Shape& shape) {
         return shape.indent == 0 && shape.bom;
     }},
};

// The forms of a section line meant as Tavrinel's that the reader does not take, one row
// each: whether the line (at index i) has the form, the finding that tells it, and whether it
// is the last told, as the rest would only repeat it.
struct SectionForm {
    bool last;
    FindingKind kind;
    Words words;
    bool (*has)(const SectionLine& section, const Shape& shape, std::size_t i);
};
constexpr SectionForm SECTION_FORMS[] = {
    {true, FindingKind::ValueLookAlikes, Words::SectionLookAlikes,
     [](const SectionLine& /*section*/, const Shape& shape, std::size_t /*i*/) {
         return !shape.lookAlikes.empty();
     }},
    {false, FindingKind::SectionAfterByteOrderMark, Words::FileStartsWithBom,
     [](const SectionLine& /*section*/, const Shape& shape, std::size_t i) {
         return shape.bom && i == 0;
     }},
    {false, FindingKind::SectionAfterByteOrderMark, Words::SectionLineBom,
     [](const SectionLine& /*section*/, const Shape& shape, std::size_t i) {
         return shape.bom && i != 0;
     }},
    {true, FindingKind::SectionWithBlanks, Words::SectionNotSquare,
     [](const SectionLine& section, const Shape& /*shape*/, std::size_t /*i*/) {
         return !section.squareBrackets;
     }},
    {true, FindingKind::SectionWithBlanks, Words::SectionUnclosed,
     [](const SectionLine& section, const Shape& /*shape*/, std::size_t /*i*/) {
         return !section.closed && section.name == SETTINGS_SECTION;
     }},
    {true, FindingKind::SectionWithBlanks, Words::SectionUnclosedOtherName,
     [](const SectionLine& section, const Shape& /*shape*/, std::size_t /*i*/) {
         return !section.closed;
     }},
    {false, FindingKind::SectionCase, Words::SectionCase,
     [](const SectionLine& section, const Shape& /*shape*/, std::size_t /*i*/) {
         return SameIgnoringCase(section.name, SETTINGS_SECTION) &&
                section.name != SETTINGS_SECTION;
     }},
    {false, FindingKind::SectionCase, Words::SectionOtherName,
     [](const SectionLine& section, const Shape& /*shape*/, std::size_t /*i*/) {
         return !SameIgnoringCase(section.name, SETTINGS_SECTION);
     }},
};

// The line to type for setting k written with the value, where its form is at fault: its line
// to type, else, as the value has no reading and its own finding asks for one, the setting's
// name and "=" followed by a value, in words: no line that would read otherwise.
std::string FormLine(const ValueFacts& typed) {
    return !typed.line.empty()
               ? typed.line
               : Say(Words::FollowedByAValue, {{"name", SETTING_NAMES[typed.setting]}});
}

// Whether a "Name: text" line is a note rather than a setting: several words follow ":".
bool IsNote(std::string_view text) {
    const std::size_t separator = text.find_first_of("=:");
    if (separator == std::string_view::npos || text[separator] != ':') {
        return false;
    }
    const std::string_view value = common::TrimBlanks(text.substr(separator + 1));
    return value.find_first_of(" \t") != std::string_view::npos;
}

// Sets the player's reading of each line beside the plug-in's: every line a player takes for
// a setting or a section line that the plug-in does not read as they mean it is a mistake,
// with the line to type as its fix.
class MistakeFinder {
  public:
    MistakeFinder(std::string_view bytes, const std::vector<Line>& lines, const ReaderModel& model,
                  CheckResult& result, const Choices& chosen, bool wholeFileFirst)
        : bytes_(bytes),
          lines_(lines),
          model_(model),
          result_(result),
          reading_(ReadAsPlayer(lines, model)),
          chosen_(chosen),
          wholeFileFirst_(wholeFileFirst) {
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            MeantSetting& meant = reading_.meant[k];
            if (meant.line != NO_LINE && chosen.meantLines[k] &&
                lines_[meant.line].content == *chosen.meantLines[k]) {
                meant.sure = true;  // the player answered that it is meant
            }
        }
    }

    LinePlan FindAll() {
        FindWholeFileMistakes(bytes_, lines_, reading_, model_.header, result_);
        if (wholeFileFirst_ && HasWholeFileMistake(result_)) {
            return plan_;  // no line reads as meant, as none is read as an editor shows it
        }
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            cut_[k] = CheckCut(k);
            if (chosen_.values[k]) {
                typed_[k] = ChosenTyped(k);
            } else if (reading_.meant[k].sure) {
                typed_[k] = TypedOf(k, reading_.meant[k]);  // a guess is only asked about
            }
        }
        NotePlayersLines();
        FindValues();
        PlanTheLines();
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            CheckLine(i);
        }
        CheckGuesses();
        std::stable_sort(result_.questions.begin(), result_.questions.end(),
                         [](const Question& a, const Question& b) { return a.line < b.line; });
        CheckGivenTwice();
        EarnTheAllClear();
        HintNotedSettings();
        ListedAndCounted(result_.findings, result_.counted);
        AttachEdits();
        return plan_;
    }

  private:
    // The fix of the lines, and what it tells of the file: what the player means where the
    // fix writes a line anew, whether the file reads as meant, the line a key picked takes.
    void PlanTheLines() {
        SettingPlan plans[2];
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            plans[k] = PlanSetting(k);
        }
        plan_ = PlanLines(lines_, reading_, model_, plans);
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            // A setting's own line that the fix writes anew, though it reads as meant (moved
            // into the section, or rid of another setting after it): what the player means is
            // what the line to type gives.
            const std::size_t at = reading_.meant[k].line;
            if (HasLine(k) && at != NO_LINE && reading_.meant[k].ownLine &&
                (plan_.deleted[at] || plan_.Replacement(at) != nullptr)) {
                SETTING_ROWS[k].mean(result_, typed_[k]->lineReads);
            }
        }
        // A mistake of the whole file left (one a mend brought out, which the check of the
        // file before could not tell) keeps the lines from reading as an editor shows them.
        result_.readsAsMeant = !HasWholeFileMistake(result_) && ReadsAsMeant();
    }

    // The line to type for a setting given a value chosen, not written: the value chosen, with
    // the player's note on the line they mean for the setting, where it has one.
    ValueFacts ChosenTyped(std::size_t k) const {
        const MeantSetting& meant = reading_.meant[k];
        const bool own = meant.line != NO_LINE && meant.sure && meant.ownLine;
        return ReadValueFacts(k, SETTING_ROWS[k].format(*chosen_.values[k]),
                              own ? NoteOf(lines_[meant.line].content) : std::string());
    }

    // Every line the player's reading takes for a setting, with the value it means: what no
    // write may lose. A value chosen replaces the player's lines for its setting.
    // A line's text given many times (a damaged file's) is noted once, and its value read
    // once: what no write may lose is the text with its value, wherever it stands.
    void NotePlayersLines() {
        std::set<std::tuple<std::size_t, std::string_view, std::string_view>> noted;
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            if (chosen_.values[k]) {
                continue;
            }
            // typed: the line to type for the value, where the player's reading has it.
            const auto note = [&](std::size_t i, std::string_view value, const std::string* typed) {
                if (!noted.emplace(k, lines_[i].content, value).second) {
                    return;
                }
                const std::string line = typed != nullptr ? *typed : MeantLine(k, value);
                // The line's text for this setting: a fix may take settings after it away.
                result_.playersLines.push_back(
                    {k, std::string(TextBeforeLaterSettings(lines_[i].content)),
                     line.empty() ? std::nullopt : std::optional<Reading>(LineReading(k, line))});
            };
            const MeantSetting& meant = reading_.meant[k];
            if (meant.line != NO_LINE) {
                note(meant.line, meant.value, nullptr);
            }
            for (std::size_t i : reading_.twice[k]) {
                const SettingLine* line = reading_.Setting(i);
                note(i, line && line->setting == k ? line->value : std::string_view(""), nullptr);
            }
            for (const PlayerReading::Guess& guess : reading_.guesses[k]) {
                note(guess.line, guess.value, &guess.typed);
            }
        }
    }

    // The all-clear is earned: where Tavrinel takes a setting from its default, the player's
    // reading finds no line meant for it, and no finding speaks of a line that names the
    // setting (in any marks, in any form the player's reading knows), the first such line is a
    // question. The entry Tavrinel reads empty or unusable is no such line: the report says
    // where the default comes from.
    void EarnTheAllClear() {
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            const Setting& used = UsedSetting(k);
            // A line the player means for the setting speaks for it, unless it is the very line
            // Tavrinel takes the default from (an empty value): then the others are unspoken.
            const std::size_t meant = reading_.meant[k].line;
            if (used.origin == Origin::Line || chosen_.values[k] ||
                (meant != NO_LINE && meant + 1 != used.line)) {
                continue;
            }
            std::size_t first = NO_LINE;
            bool spokenOf = false;
            for (std::size_t i = 0; i < lines_.size() && !spokenOf; ++i) {
                if (i + 1 == used.line || !SettingsNamedIn(lines_[i].content)[k]) {
                    continue;
                }
                first = std::min(first, i);
                spokenOf = AnyFindingOn(i + 1);
            }
            if (first != NO_LINE && !spokenOf) {
                const SettingRow& row = SETTING_ROWS[k];
                Add(FindingKind::SettingGuess, first,
                    Said(Words::NamedNotRead, {{"name", SETTING_NAMES[k]},
                                               {"setting", Say(SETTING_ROWS[k].words)},
                                               {"used", row.format(row.loaded(result_))}}),
                    Applies::Question);
            }
        }
    }

    // A setting Tavrinel takes from its default, written in Tavrinel's section (or in a file
    // without one) after a note's mark, as files that ship with examples write them
    // ("; toggleKey=0x54"): a hint that Tavrinel does not read notes, with the line to type.
    void HintNotedSettings() {
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            if (UsedSetting(k).origin == Origin::Line || reading_.meant[k].line != NO_LINE) {
                continue;
            }
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                const std::string_view text = common::TrimBlanks(lines_[i].content);
                const std::string_view mark = NoteMark(text);
                if (mark.empty() || (!reading_.inTavrinel[i] && reading_.header != NO_LINE)) {
                    continue;
                }
                const std::string_view noted = common::TrimBlanks(text.substr(mark.size()));
                const std::optional<SettingAt> at = SettingAtStart(noted);
                const std::string line =
                    at && at->setting == k ? MeantLine(k, noted.substr(at->afterEquals)) : "";
                if (!line.empty()) {
                    result_.hints.push_back({FindingKind::NotedSetting, Applies::Hint, i + 1,
                                             Said(Words::NotedSetting, {{"mark", std::string(mark)},
                                                                        {"name", SETTING_NAMES[k]},
                                                                        {"line", line}})});
                    break;
                }
            }
        }
    }

    // Settings given more than once in Tavrinel's sections.
    void CheckGivenTwice() {
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            for (std::size_t i : reading_.twice[k]) {
                // Given again on a line of its own, which the fix deletes, or after another
                // setting on its line, which the player mends.
                if (plan_.deleted[i] ||
                    (reading_.Setting(i) && reading_.Setting(i)->setting != k)) {
                    Add(FindingKind::SettingGivenTwice, i, GivenAgain(k, i));
                }
            }
        }
    }

    // Each mistake's fix: the plan's edits of its line, which a finding the report lists
    // carries. A mistake the plan has no line for is the player's to mend. A question's line is
    // written only by the fix of a mistake on it.
    void AttachEdits() {
        for (Finding& finding : result_.findings) {
            if (finding.applies != Applies::Question) {
                finding.edits = EditsOf(finding.kind, finding.line);
                finding.applies = finding.edits.empty() ? Applies::Advice : Applies::Fix;
            }
        }
        for (CountedFinding& finding : result_.counted) {
            if (finding.applies != Applies::Question) {
                finding.applies =
                    EditsOf(finding.kind, finding.line).empty() ? Applies::Advice : Applies::Fix;
            }
        }
    }

    // The plan's edits of a mistake of the kind on line (from 1).
    std::vector<LineEdit> EditsOf(FindingKind kind, std::size_t line) const {
        std::vector<LineEdit> edits = check::EditsOf(plan_, line - 1);
        // A second section's line is taken away, and its settings moved with it.
        for (std::size_t i = line;
             kind == FindingKind::SecondSection && i < lines_.size() && !reading_.Section(i); ++i) {
            for (LineEdit& edit : check::EditsOf(plan_, i)) {
                edits.push_back(std::move(edit));
            }
        }
        return edits;
    }

    // What the fix needs to know of a setting the player means.
    SettingPlan PlanSetting(std::size_t k) {
        SettingPlan plan;
        const MeantSetting& meant = reading_.meant[k];
        if (!HasLine(k)) {
            return plan;  // no reading, or a guess, which is only asked about
        }
        plan.typed = typed_[k]->line;
        const SettingRow& row = SETTING_ROWS[k];
        row.mean(result_, typed_[k]->lineReads);
        if (meant.line == NO_LINE || !meant.sure) {
            return plan;  // a value chosen for a setting without a line: a line is added
        }
        // The two readings of the value part where the value's check finds nothing: a number
        // read whole, however many digits it has, is the player's own.
        const std::size_t line = meant.line + 1;
        const bool valueAsMeant = !cut_[k] && !chosen_.values[k] && !AnyFindingOn(line);
        const std::string meantText = CleanValue(meant.value);
        const Setting& used = UsedSetting(k);
        // Read as meant from a section the fix keeps: the one under the player's section line.
        plan.readAsMeant = !chosen_.answered[k] && meant.ownLine &&
                           model_.header == reading_.header && used.origin == Origin::Line &&
                           used.line == line &&
                           ((valueAsMeant && SameText(used.text, meantText, k)) ||
                            row.loaded(result_) == typed_[k]->lineReads);
        if (plan.readAsMeant) {
            row.mean(result_, row.loaded(result_));  // what the plug-in reads is meant
        }
        const std::string read = FirstRead(lines_[meant.line]);
        char prefix[INI_NAME_SIZE];
        const std::size_t prefixLength = MakeKeyPrefix(SETTING_NAMES[k], prefix);
        const std::string readText = IsEntryOfKey(read.c_str(), prefix, prefixLength)
                                         ? CleanValue(std::string_view(read).substr(prefixLength))
                                         : std::string();
        plan.lineReadsAsMeant = !chosen_.answered[k] && meant.ownLine &&
                                !reading_.ShapeAt(meant.line).bom &&
                                IsEntryOfKey(read.c_str(), prefix, prefixLength) &&
                                ((valueAsMeant && SameText(readText, meantText, k)) ||
                                 ReadingOf(k, readText.c_str()) == typed_[k]->lineReads);
        if (plan.lineReadsAsMeant && !plan.readAsMeant) {
            // The line stays as it is: what it gives, once read, is what the player means.
            row.mean(result_, ReadingOf(k, readText.c_str()));
        }
        return plan;
    }

    // Whether the plug-in gets from the text it reads what it gets from the text the player
    // means: the same text, or one its parser reads alike (a long line's cut start, or the
    // text up to a carriage return, of a number).
    static bool SameText(const std::string& read, const std::string& meant, std::size_t k) {
        const SettingRow& row = SETTING_ROWS[k];
        return read == meant || row.parse(read.c_str()) == row.parse(meant.c_str());
    }

    // Whether a finding, listed or counted, is on the line (from 1).
    bool AnyFindingOn(std::size_t line) const {
        return AnyFinding(result_, [&](const CountedFinding& f) { return f.line == line; });
    }

    // Whether setting k is surely meant or chosen, with a line to type for it.
    bool HasLine(std::size_t k) const { return typed_[k] && !typed_[k]->line.empty(); }

    // Where the plug-in's value of setting k comes from.
    const Setting& UsedSetting(std::size_t k) const { return SETTING_ROWS[k].setting(result_); }

    // Whether Tavrinel reads each setting the player surely means from the line meant, as
    // meant: then there is nothing a fix should write.
    bool ReadsAsMeant() const {
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            const MeantSetting& meant = reading_.meant[k];
            if (!HasLine(k)) {
                continue;
            }
            const bool same = SETTING_ROWS[k].meant(result_) == SETTING_ROWS[k].loaded(result_);
            if (meant.line == NO_LINE || !meant.sure || !meant.ownLine ||
                UsedSetting(k).line != meant.line + 1 || !same || chosen_.answered[k]) {
                return false;
            }
        }
        return true;
    }

    // How a setting given again on line i is told, from what the plug-in reads.
    Sentence GivenAgain(std::size_t k, std::size_t i) const {
        const std::size_t read = UsedSetting(k).line;
        if (read == 0) {
            return Said(Words::GivenNeither,
                        {{"name", SETTING_NAMES[k]}, {"line", LineWord(reading_.meant[k].line)}});
        }
        return Said(read - 1 < i ? Words::GivenSecondTime : Words::GivenAgain,
                    {{"name", SETTING_NAMES[k]}, {"line", LineWord(read - 1)}});
    }

    // Whether line i may be meant as one of the settings: a guess, asked about or hinted at.
    bool IsGuessLine(std::size_t i) const {
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            const auto on = [&](const MeantSetting& m) { return m.line == i && !m.sure; };
            if (on(reading_.meant[k]) ||
                std::any_of(reading_.guesses[k].begin(), reading_.guesses[k].end(), on)) {
                return true;
            }
        }
        return false;
    }

    // Guesses: lines that may be meant as a setting. Where Tavrinel reads the setting from
    // no line, the first one is a question, with the line to type if it is so meant; where
    // it reads it from a line, one that gives another value is a hint naming that line.
    void CheckGuesses() {
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            const std::string name = SETTING_NAMES[k];
            const MeantSetting& meant = reading_.meant[k];
            if (meant.line != NO_LINE && !meant.sure) {
                // The line to type last, so that a note on the key can follow it.
                const ValueFacts line = TypedOf(k, meant);
                const std::string typed = Advice(line);
                const bool inSection = reading_.header != NO_LINE && meant.line > reading_.header &&
                                       meant.line < reading_.sectionEnd;
                const Words where = inSection                    ? Words::GuessInSection
                                    : reading_.header != NO_LINE ? Words::GuessBelowSection
                                                                 : Words::GuessNoSection;
                Add(FindingKind::SettingGuess, meant.line,
                    Said(where, {{"name", name},
                                 {"setting", Say(SETTING_ROWS[k].words)},
                                 {"line", LineWord(reading_.header)},
                                 {"write", typed}}),
                    Applies::Question);
                if (!line.line.empty()) {
                    result_.questions.push_back(
                        {k, meant.line + 1, std::string(lines_[meant.line].content), line.line});
                }
            }
            const std::size_t read = UsedSetting(k).line;
            for (const PlayerReading::Guess& guess : reading_.guesses[k]) {
                // Written on the line Tavrinel reads, without this line's note.
                if (read == 0 || guess.line + 1 == read ||
                    LineReading(k, guess.typed) == SETTING_ROWS[k].loaded(result_)) {
                    continue;
                }
                result_.hints.push_back(
                    {FindingKind::GuessNotRead, Applies::Hint, guess.line + 1,
                     Said(Words::GuessNotRead, {{"name", name},
                                                {"line", LineWord(read - 1)},
                                                {"setting", Say(SETTING_ROWS[k].words)},
                                                {"typed", guess.typed}})});
            }
        }
    }

    // The line to type for the setting on line i, as the fix writes it.
    // Where the value has no reading, the line's form without a value to echo as the
    // player's: the value's own mistake asks for one.
    std::string Corrected(std::size_t i, std::size_t k) const {
        if (const std::string* replaced = plan_.Replacement(i)) {
            return *replaced;
        }
        for (const AddedLine& added : plan_.added) {
            if (added.from == i) {
                return added.text;  // moved into the section
            }
        }
        return FormLine(*typed_[k]);
    }

    // What setting k's value says where the player means it, with the line to type for it: the
    // line every finding prints and the fix writes, which keeps the player's note where the
    // setting has the line to itself.
    ValueFacts TypedOf(std::size_t k, const MeantSetting& meant) const {
        if (meant.line == NO_LINE) {
            return ReadValueFacts(k, "");
        }
        return ReadValueFacts(k, meant.value,
                              meant.ownLine ? NoteOf(lines_[meant.line].content) : std::string());
    }

    void CheckLine(std::size_t i) {
        if (reading_.Section(i)) {
            CheckSectionLine(i);
        } else if (reading_.Setting(i)) {
            CheckSettingLine(i);
        } else if (const std::optional<std::string_view> other =
                       OtherSettingName(reading_.ShapeAt(i));
                   other && reading_.inTavrinel[i] && !IsNote(reading_.ShapeAt(i).text) &&
                   !IsGuessLine(i) && !SettingsNamedIn(*other)[KEY_SETTING] &&
                   !SettingsNamedIn(*other)[SPEED_SETTING]) {
            // A name that holds a setting's ("slowMoSpeed range: 0.05-1.0") is a note on it.
            Add(FindingKind::UnknownSetting, i,
                Said(Words::UnknownSetting, {{"other", Quoted(*other)}}));
        }
        if (plan_.deleted[i] && !reading_.Section(i) && !reading_.Setting(i)) {
            std::size_t hidden = NO_LINE;
            for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
                const std::size_t at = reading_.meant[k].line;
                if (reading_.meant[k].sure && at > i && at < hidden) {
                    hidden = at;  // NO_LINE for none, above every line
                }
            }
            Add(FindingKind::EmptyLineInSection, i,
                Said(Words::EmptyLineInSection,
                     {{"name", SETTING_NAMES[reading_.Setting(hidden)->setting]},
                      {"line", LineWord(hidden)}}));
        }
    }

    void CheckSectionLine(std::size_t i) {
        if (!IsTavrinelSection(reading_.Section(i))) {
            CheckOtherTavrinelSection(i);
        } else if (i != reading_.header) {
            CheckSecondSection(i);
        } else if (plan_.Replacement(i) != nullptr) {
            CheckSectionForm(i);  // the section line, which the fix writes anew
        }
    }

    // A section that names Tavrinel but is none the reader reads ("[TavrinelSettings Profile2]"),
    // with settings under it, beside the [TavrinelSettings] section Tavrinel reads: a hint naming
    // its lines, which Tavrinel never reads.
    void CheckOtherTavrinelSection(std::size_t i) {
        const SectionLine& section = *reading_.Section(i);
        if (!NamesTavrinel(section.name) || model_.header == NO_LINE ||
            model_.header != reading_.header || !HasSettings(reading_, i)) {
            return;
        }
        std::size_t last = i;
        for (std::size_t j = i + 1; j < lines_.size() && !reading_.Section(j); ++j) {
            last = reading_.Setting(j) ? j : last;
        }
        result_.hints.push_back(
            {FindingKind::OtherSection, Applies::Hint, i + 1,
             Said(Words::OtherTavrinelSection,
                  {{"name", Quoted(section.name)},
                   {"lines", Say(Words::LinesFromTo, {{"first", std::to_string(i + 2)},
                                                      {"last", std::to_string(last + 1)}})},
                   {"line", LineWord(model_.header)}})});
    }

    // Another section line meant as Tavrinel's, with settings under it, which the fix takes
    // away with its settings moved into the first.
    void CheckSecondSection(std::size_t i) {
        if (!plan_.deleted[i]) {
            return;  // no setting under it: a heading, no section of its own
        }
        const bool read = model_.header == reading_.header;
        Add(FindingKind::SecondSection, i,
            Said(!read                 ? Words::SecondSectionOnceMended
                 : i > reading_.header ? Words::SecondSectionAfter
                                       : Words::SecondSectionBefore,
                 {{"line", LineWord(reading_.header)}}));
    }

    // The section line meant as Tavrinel's, written otherwise than the reader wants it: each
    // form of SECTION_FORMS it has, up to one that hides the rest; then what follows its name.
    void CheckSectionForm(std::size_t i) {
        const SectionLine& section = *reading_.Section(i);
        const Shape shape = reading_.ShapeAt(i);
        for (const SectionForm& form : SECTION_FORMS) {
            if (!form.has(section, shape, i)) {
                continue;
            }
            Add(form.kind, i,
                Said(form.words, {{"lookAlikes", shape.lookAlikes},
                                  {"saveWithoutBom", Say(Words::SaveWithoutBom)},
                                  {"name", Quoted(section.name)}}));
            if (form.last) {
                return;
            }
        }
        if (!section.exactForm) {
            CheckSectionRest(i, section);
        }  // else but for what follows a carriage return: a mistake of the whole file
    }

    // Blanks, other text or settings after the section line's name.
    void CheckSectionRest(std::size_t i, const SectionLine& section) {
        const std::vector<LaterSetting> settings = SettingsIn(section.rest, true);
        if (settings.empty()) {
            Add(FindingKind::SectionWithBlanks, i, Said(Words::SectionWithText));
            return;
        }
        std::vector<std::string> typed{"[" + std::string(SETTINGS_SECTION) + "]"};
        for (const LaterSetting& later : settings) {
            typed.push_back(FormLine(ReadValueFacts(later.setting, later.value)));
        }
        Add(FindingKind::SettingsOnOneLine, i,
            Said(Words::SectionWithSettings, {{"lines", Listed(typed)}}));
    }

    void CheckSettingLine(std::size_t i) {
        const SettingLine& line = *reading_.Setting(i);
        const std::string name = SETTING_NAMES[line.setting];
        const MeantSetting& meant = reading_.meant[line.setting];
        if (meant.line != i || !meant.ownLine || !meant.sure) {
            // Given twice, or another program's setting where Tavrinel has its own; or a guess,
            // which CheckGuesses asks about.
            CheckLaterSettings(i, line);
            return;
        }
        const bool inSection =
            reading_.header != NO_LINE && i > reading_.header && i < reading_.sectionEnd;
        const std::string typed = Corrected(i, line.setting);
        if (!inSection && reading_.inTavrinel[i] && reading_.header != NO_LINE &&
            i > reading_.header) {
            return;  // in a second section of Tavrinel's: that section line's mistake moves it
        }
        if (!inSection) {
            // Where the value has no reading, the line as written, in the form of an entry, only
            // needs to move: its value's own finding asks for a value.
            const bool asWritten =
                typed == lines_[i].content ||
                (!HasLine(line.setting) && lines_[i].content.starts_with(std::string(name) + "="));
            const Words words =
                reading_.header != NO_LINE
                    ? (asWritten ? Words::OutsideSection : Words::OutsideSectionWritten)
                    : (asWritten ? Words::NoSection : Words::NoSectionWritten);
            Add(FindingKind::SettingOutsideSection, i,
                Said(words, {{"name", name}, {"typed", typed}}));
        } else if (!reading_.ShapeAt(i).lookAlikes.empty()) {
            Add(FindingKind::ValueLookAlikes, i,
                Said(Words::NameLookAlikes, {{"name", name},
                                             {"lookAlikes", reading_.ShapeAt(i).lookAlikes},
                                             {"typed", typed}}));
        } else {
            CheckLineForm(i, line, typed);
        }
        CheckLaterSettings(i, line);
    }

    // A setting's line in the section, written otherwise than the reader wants it: each form
    // of LINE_FORMS it has, but only the first of those marked first.
    void CheckLineForm(std::size_t i, const SettingLine& line, const std::string& typed) {
        const Shape shape = reading_.ShapeAt(i);
        const std::string spelt = Quoted(line.name);
        const std::string written = Quoted(line.Written());
        const std::string separator = Quoted(common::TrimBlanks(line.Separator()));
        const std::string blanks =
            BlanksByName(line.Separator().substr(0, line.Separator().size() - 1));
        bool told = false;
        for (const LineForm& form : LINE_FORMS) {
            if ((form.first && told) || !form.has(line, shape)) {
                continue;
            }
            told = told || form.first;
            Add(form.kind, i,
                Said(form.words, {{"name", SETTING_NAMES[line.setting]},
                                  {"spelt", spelt},
                                  {"written", written},
                                  {"separator", separator},
                                  {"blanks", blanks},
                                  {"typed", typed}}));
        }
    }

    // Settings the player means after another on the same line.
    void CheckLaterSettings(std::size_t i, const SettingLine& line) {
        const std::string name = SETTING_NAMES[line.setting];
        std::vector<std::string> names;
        std::vector<std::string> typed;
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            const MeantSetting& meant = reading_.meant[k];
            if (k != line.setting && meant.line == i && !meant.ownLine) {
                names.push_back(SETTING_NAMES[k]);
                typed.push_back(FormLine(HasLine(k) ? *typed_[k] : TypedOf(k, meant)));
            }
        }
        if (names.empty()) {
            return;
        }
        // The line's own setting to type where it is surely meant; a guess is asked about.
        const bool sure =
            reading_.meant[line.setting].line != i || reading_.meant[line.setting].sure;
        const std::string own = plan_.Replacement(i) != nullptr && sure
                                    ? Say(Words::WriteOnThisLine, {{"line", *plan_.Replacement(i)}})
                                    : "";
        Add(FindingKind::SettingsOnOneLine, i,
            Said(names.size() == 1 ? Words::LaterSetting : Words::LaterSettings,
                 {{"names", Listed(names)},
                  {"name", name},
                  {"own", own},
                  {"typed", Listed(typed)}}));
    }

    // The values' mistakes, on the lines the player means: as Tavrinel will read them once the
    // lines around them are right. A value whose line the reader's cut changes has that
    // mistake alone, which says what to type instead.
    void FindValues() {
        std::array<std::optional<MeantValue>, 2> values;
        for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
            const MeantSetting& meant = reading_.meant[k];
            if (meant.line == NO_LINE || !meant.ownLine || !meant.sure || cut_[k] ||
                chosen_.values[k]) {
                continue;  // a later setting on a line is given its own line first; a value
                           // chosen replaces the one written
            }
            values[k] = MeantValue{meant.line + 1, *typed_[k]};
        }
        const std::size_t before = result_.findings.size();
        FindValueMistakes(values, result_);
        // Where Tavrinel reads the setting from no line or another, what a value's finding
        // says it reads holds once it reads the value's line.
        for (std::size_t f = before; f < result_.findings.size(); ++f) {
            Finding& finding = result_.findings[f];
            for (std::size_t k : {KEY_SETTING, SPEED_SETTING}) {
                if (values[k] && values[k]->line == finding.line &&
                    UsedSetting(k).line != finding.line) {
                    finding.once = Say(Words::TavrinelReadsThisLine);
                }
            }
        }
    }

    // A line longer than the reader's read: only its start counts, which is a mistake where
    // the cut changes the value the plug-in uses. Returns whether it does.
    bool CheckCut(std::size_t k) {
        if (model_.entries[k].empty()) {
            return false;
        }
        const std::size_t i = model_.entries[k].front();
        const std::size_t maxRead = static_cast<std::size_t>(INI_MAX_READ_CHARS);
        const std::string_view content = lines_[i].content;
        if (content.size() <= maxRead) {
            return false;
        }
        const std::string_view value =
            content.substr(0, content.find('\0')).substr(std::strlen(SETTING_NAMES[k]) + 1);
        const SettingRow& row = SETTING_ROWS[k];
        const ValueFacts typed = ReadValueFacts(k, value, NoteOf(content));
        const Reading read = typed.parsed.value_or(row.defaultReading);
        if (read == row.loaded(result_)) {
            return false;  // the cut changes nothing
        }
        Add(FindingKind::LineTooLong, i,
            Said(Words::LineTooLong, {{"count", std::to_string(content.size())},
                                      {"max", std::to_string(maxRead)},
                                      {"name", SETTING_NAMES[k]},
                                      {"used", row.format(row.loaded(result_))},
                                      {"read", row.format(read)},
                                      {"write", Advice(typed)}}));
        return true;
    }

    void Add(FindingKind kind, std::size_t index, Sentence sentence,
             Applies applies = Applies::Fix) {
        AddFinding(result_, {kind, applies, index + 1, Shared(std::move(sentence))});
    }

    // The sentence, with the arguments of the same words said before where they are the same:
    // a damaged file may give one mistake on millions of lines, each saying the same. Up to
    // MAX_SAYINGS different sayings are remembered.
    Sentence Shared(Sentence sentence) {
        static constexpr std::size_t MAX_SAYINGS = 1024;
        if (!sentence.arguments) {
            return sentence;
        }
        const std::pair<Words, Sentence::Arguments> saying{sentence.words, *sentence.arguments};
        if (const auto said = sayings_.find(saying); said != sayings_.end()) {
            sentence.arguments = said->second;
        } else if (sayings_.size() < MAX_SAYINGS) {
            sayings_.emplace(saying, sentence.arguments);
        }
        return sentence;
    }

    std::string_view bytes_;
    const std::vector<Line>& lines_;
    const ReaderModel& model_;
    CheckResult& result_;
    PlayerReading reading_;
    LinePlan plan_;
    // Per setting surely meant or chosen, what its value says and the line to type for it.
    std::optional<ValueFacts> typed_[2];
    // Per setting, a value the player chose, not wrote, and whether they chose it answering a
    // question of its line's value.
    const Choices& chosen_;
    bool cut_[2] = {false, false};  // per setting, the reader's cut of its line changes it
    // The sentences said so far, by their words and arguments (Shared).
    std::map<std::pair<Words, Sentence::Arguments>, std::shared_ptr<const Sentence::Arguments>>
        sayings_;
    const bool wholeFileFirst_;  // a mistake of the whole file ends the check
};

}  // namespace

LinePlan FindMistakes(std::string_view bytes, const std::vector<Line>& lines,
                      const ReaderModel& model, CheckResult& result, const Choices& chosen,
                      bool wholeFileFirst) {
    return MistakeFinder(bytes, lines, model, result, chosen, wholeFileFirst).FindAll();
}

}  // namespace check
