#pragma once
// `kestrom inspect FILE [--json] [--png DIR] [--palette FILE.BK]`: shows what
// an AF or BK file holds, for people who make or check content;
// `kestrom inspect --anim STRING [--json]` shows how an animation string reads.
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace kst {

// What `inspect --json` and `inspect` print for a fighter (`fighter`) or scene
// file's bytes. Throws kst::Error when the bytes do not read.
void describeFileJson(std::span<const uint8_t> bytes, bool fighter, std::ostream& out);
void describeFileText(std::span<const uint8_t> bytes, bool fighter, const std::string& name,
                      std::ostream& out);

// args: what follows the tool's name. Returns the exit code: 0 done, 1 the file
// could not be read or written out, 2 bad arguments. No exception leaves it.
int runInspectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kst
