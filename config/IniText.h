#pragma once

#include <string>
#include <string_view>

// Reading and editing the bytes of an INI file, with no file or Qt access, so
// the rules can be tested and fuzzed on plain buffers.
//
// CR LF, LF and CR all end a line. Names match without regard to ASCII case,
// the first key found wins, and a value comes back as UTF-8 (lines that are
// not UTF-8 are read as Windows-1252), ended by a NUL and cut to 127
// characters. A file that starts with a UTF-16 byte-order mark is read and
// written as UTF-16.
//
// A name that no line could ever hold (empty, not UTF-8, or with a line break,
// NUL, a "=" in a key, a "]" in a section, or a key starting with ";", "#" or
// "[") finds nothing and is never written.

// The value of key in section, or "" when either is missing.
std::string LookupIniValue(std::string_view fileBytes, std::string_view section, std::string_view key);

// fileBytes with the value of key in section set to value; every other byte is
// kept, and a new line takes the file's first line end. CR, LF and NUL are
// dropped from value.
std::string ReplaceIniValue(std::string_view fileBytes, std::string_view section, std::string_view key,
                            std::string_view value);
