#pragma once
// The build's version, from the project's own (one file gets it, so a new
// version rebuilds only that file).

namespace kst {

const char* kestromVersion();

}  // namespace kst
