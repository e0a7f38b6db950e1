// The stand-in game player's record of how it was started: written by the
// stand-in beside itself, read by the tests. One key=value line each: path,
// cwd, cmdline, the ButtonAssign bytes in hex, then the four switches by
// their value names; a value that is not stored reads "<missing>".
#ifndef HOZA_HARNESS_RECORD_H
#define HOZA_HARNESS_RECORD_H

#include "Contract.h"

#include <string>

namespace record {

const char kFileName[] = "game-record.txt";
const char kMissing[] = "<missing>";
// Written last, so a record that holds its line is complete.
const char *const kLastKey = contract::kSwitchNames[contract::kSwitchCount - 1];

inline std::string Line(const char *key, const std::string &value) { return std::string(key) + "=" + value + "\r\n"; }

} // namespace record

#endif
