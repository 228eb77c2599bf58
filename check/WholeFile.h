// Mistakes of the whole file, which one edit of all of it mends before its lines are fixed:
// a file saved as UTF-16, NUL bytes, a Ctrl-Z that ends the text early, and line ends of
// other systems. One table holds them, with their mends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/PlayerReading.h"
#include "check/ReaderModel.h"
#include "check/SettingsCheck.h"

namespace check {

// Adds the mistakes of the whole file to result.findings and its hints to result.hints: a
// file saved as UTF-16; NUL bytes, which hide the rest of their line; a carriage return that
// ends a line in an editor but not for the reader (alone, as old Mac editors end lines, or a
// second one before a line feed), where it hides a section line or a setting; and a Ctrl-Z,
// which ends the text for the reader, where a section line or a setting follows it (a hint
// where other text does). bytes are the file's own, lines the text the reader reads of them,
// reading the player's reading of those lines, and readerHeader the section line the reader
// takes. In a file saved as UTF-16, no other mistake is looked for: its lines are no text.
void FindWholeFileMistakes(std::string_view bytes, const std::vector<Line>& lines,
                           const PlayerReading& reading, std::size_t readerHeader,
                           CheckResult& result);

// Whether the kind of finding is a mistake of the whole file, and whether a check found one.
bool IsWholeFileMistake(FindingKind kind);
bool HasWholeFileMistake(const CheckResult& result);

// Text as an editor shows it: without NUL bytes and Ctrl-Z characters, which most editors do
// not show, and with a carriage return alone, or two before a line feed, and Unicode's line
// separators as Windows line ends.
std::string AsEditorShows(std::string_view text);

// The file with the whole-file mistakes a check found mended: its bytes, each mend as a
// change of the whole file, and how the file will be once mended ("the file is saved as plain
// text and the Ctrl-Z is gone"). The text a Ctrl-Z hid comes back as an editor shows it, with
// the line the Ctrl-Z stood on, so that its lines are lines for the reader too. In a file saved
// as UTF-16, or with NUL bytes, every later mend that changes the text is made too: the check
// of the bytes cannot tell what a Ctrl-Z or a line end hides there.
struct MendedFile {
    std::string bytes;
    std::vector<LineChange> changes;
    std::string once;
};
MendedFile WithWholeFileMended(std::string_view bytes, const CheckResult& result);

}  // namespace check
