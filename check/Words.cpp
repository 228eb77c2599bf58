#include "check/Words.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace check {
namespace {

struct Message {
    Words words;
    std::string_view text;
};

// The blanks:
//   {echo}       the setting and its value as the report quotes them: toggleKey "F5"
//   {read}       what Tavrinel reads of a key code (ReadNoKey, ReadToggleOff, ReadCode)
//   {write}      what to write: the line to type with what it means, or a value to choose
//   {line}       the line to type alone
//   {example}    an example of a line, given as one (KeyExample, SpeedExample)
//   {marks}      "quotes" or "brackets"
//   {lookAlikes} the characters that look like others, in a player's words
//   {code}       a key code: 0x74
//   {name}       a key's name: F5
constexpr Message MESSAGES[] = {
    {Words::Hexadecimal,
     "a hexadecimal number (counted in sixteens, with the digits 0 to 9 and A to F)"},
    {Words::ReadNoKey, "0, a code no key sends"},
    {Words::ReadToggleOff, "{code}, which switches the toggle off"},
    {Words::ReadCode, "{code}, {owner}"},
    {Words::CodeOf, "the code of {name}"},
    {Words::CodeWithoutName, "a key's code"},
    {Words::NoKeySends, "a code no key sends"},
    {Words::CodeOfKey, ", the code of {name}"},
    {Words::SentForEither, ", which Windows sends for either {name} key"},
    {Words::KeyForExample, "for example {line} for the {name} key"},
    {Words::KeyExample, "the code of the key you want, {forExample}"},
    {Words::SpeedExample, "a number above 0 and below 1.0, for example {line} for {percent} %"},
    {Words::MarksKept, "Tavrinel does not take the {marks} around a value away"},
    {Words::LookAlikeMarksKept, "{echo} has {lookAlikes}, and Tavrinel does not take {marks} away"},
    {Words::UsesTheDefault, "uses the default {speed}"},
    {Words::CannotUse, "which it cannot use"},
    {Words::TimesNormalSpeed, "{speed} times normal speed"},
    {Words::TheCode, "the code"},
    {Words::TheWindowsConstant, "the Windows constant"},
    {Words::TheName, "the name"},
    {Words::AWindowsConstantsName, "a Windows constant's name"},
    {Words::AKeysName, "a key's name"},
    {Words::NotTheKey, "{code}, not the {name} key"},
    {Words::SwitchOff, ", or {line} to switch the toggle off"},

    {Words::KeyInMarks,
     "{kept}, so toggleKey reads as {read}: write it without the {marks}, as "
     "{write}."},
    {Words::KeyLookAlikes,
     "{echo} has {lookAlikes}, so Tavrinel reads it as {read}: write "
     "{write}."},
    {Words::KeyCombination,
     "{echo} is a key combination, but the toggle key is a single key, and Tavrinel reads only "
     "the start of it, as {hexadecimal}: {read}. Choose one key and write its code, "
     "{forExample}."},
    {Words::KeyMouseButton,
     "{echo} is {what} of the {button}, but Tavrinel hears only the keyboard: a mouse button "
     "never reaches it as a key press. Choose a keyboard key and write its code, {forExample}."},
    {Words::KeyNameReadAsCode,
     "{echo} is {nameKind}, but Tavrinel reads a key's code, {hexadecimal}, so it reads "
     "{readAs}: write {write}."},
    {Words::KeyLetterO,
     "{echo} starts with the letter O, not the digit 0, so Tavrinel reads it as {read}: write "
     "{write}."},
    {Words::KeyBlankAfter0x,
     "{echo} has a blank after 0x, so Tavrinel reads it as {read}: write {write}."},
    {Words::KeyWithout0,
     "{echo} lacks the 0 of 0x, so Tavrinel reads it as {read}: write {write}."},
    {Words::KeyOtherNotation,
     "{echo} is a hexadecimal number written as some programming languages write it, with "
     "\"{prefix}\" before it, where Tavrinel knows only 0x, so Tavrinel reads it as {read}: "
     "write {write}."},
    {Words::KeyNoHexDigit,
     "{echo} does not start with a hexadecimal digit (0 to 9 or A to F), so Tavrinel reads it "
     "as {read}: write {example}."},
    {Words::KeyReadsAs, "{echo} reads as {read}: write {example}."},
    {Words::KeyWord,
     "{echo} is a word, not a key's code, and Tavrinel reads only the letters it starts with, "
     "\"{letters}\", as {hexadecimal}, so it reads {read}: write {example}."},
    {Words::KeyDecimal,
     "{echo} is read as {hexadecimal}, {read}; as a decimal number, {digits} is {code}, "
     "{owner}: write it in hexadecimal, {write}."},
    {Words::KeyDecimalNoKey,
     "{echo} is read as {hexadecimal}, {read}: write {example}{switchOff}."},
    {Words::KeyNoKeySends, "{echo} is a code no key sends: write {example}."},
    {Words::KeyOneSide,
     "{echo} is the code of {name}, which never reaches Tavrinel, as Windows reports either "
     "{side} key as {side}, {code}: write {line}."},
    {Words::KeyDecimalReading,
     "{echo} is read as {hexadecimal}, {read}; as a decimal number, {digits} would be {code}, "
     "{owner}: if you meant {name}, write {write}."},

    {Words::SpeedInMarksAsDefault,
     "{kept}, so it cannot read slowMoSpeed and {usesDefault}, which is the speed written; so "
     "that another speed takes effect too, write it without the {marks}, as {write}."},
    {Words::SpeedInMarks,
     "{kept}, so it cannot read slowMoSpeed as a number and {usesDefault}: write it without the "
     "{marks}, as {write}."},
    {Words::SpeedLookAlikesUnusable,
     "{echo} has {lookAlikes}, so Tavrinel cannot read it as a number and {usesDefault}: write "
     "{line}."},
    {Words::SpeedLookAlikes,
     "{echo} has {lookAlikes}, so Tavrinel reads it as {speed}: write {line}."},
    {Words::SpeedComma,
     "{echo} has a comma, so Tavrinel reads it as {speed}: write it with a point, {line}."},
    {Words::SpeedCommaNoMeaning,
     "{echo} has a comma, so Tavrinel reads it as {speed}: write {example}."},
    {Words::SpeedFraction,
     "{echo} is a fraction, and Tavrinel reads only the number before the \"/\", {speed}: "
     "write the fraction as a decimal number, {line}."},
    {Words::SpeedFractionNoMeaning,
     "{echo} is a fraction, and Tavrinel reads only the number before the \"/\", {speed}: "
     "write {example}."},
    {Words::SpeedPercent,
     "{echo} is a percentage, but Tavrinel reads only the number, {speed}: write it as a "
     "decimal number, {line}."},
    {Words::SpeedPercentNoMeaning,
     "{echo} is a percentage, but Tavrinel reads only the number, {speed}: write {example}."},
    {Words::SpeedUnusable,
     "{echo} is not a number Tavrinel can use, so it {usesDefault}: write {example}."},
    {Words::SpeedNotPositive,
     "{echo} is 0 or below, which gives the game no usable speed: write {example}."},
    {Words::SpeedAboveNormal,
     "{echo} is above 1.0, so slow motion would run the game faster than normal: write "
     "{example}."},
    {Words::SpeedNormal,
     "{echo} reads as 1, normal speed, so the toggle would switch between normal speed and "
     "normal speed: write {example}."},
};

}  // namespace

std::string Say(Words message, std::initializer_list<Blank> blanks) {
    const auto* found = std::find_if(std::begin(MESSAGES), std::end(MESSAGES),
                                     [&](const Message& m) { return m.words == message; });
    assert(found != std::end(MESSAGES));
    const std::string_view text = found->text;
    std::string said;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = text.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            said += text.substr(at);
            break;
        }
        said += text.substr(at, open - at);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto* blank = std::find_if(blanks.begin(), blanks.end(),
                                         [&](const Blank& b) { return b.first == name; });
        said += blank != blanks.end() ? blank->second : text.substr(open, close + 1 - open);
        at = close + 1;
    }
    return said;
}

}  // namespace check
