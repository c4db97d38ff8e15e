// The failed start's message box text.
#include "host/start_failure.h"

#include <gtest/gtest.h>

namespace kst {
namespace {

TEST(StartFailure, BoxTextNamesTheErrorAndWhatTheGameNeeds) {
    const std::string text = startFailureText("OpenGL ES 3.0 context: GLXBadFBConfig");
    const std::string head =
        "Kestrom Remastered could not start.\n\nOpenGL ES 3.0 context: GLXBadFBConfig\n\n";
    // The text must open with the fixed heading, then the error, each followed by a blank line;
    // whatever follows is the advice.
    ASSERT_TRUE(text.starts_with(head)) << text;
    const std::string advice = text.substr(head.size());
    EXPECT_NE(advice.find("OpenGL ES 3.0"), std::string::npos) << advice;
    // The advice has to name the required OpenGL ES version and stay on a single line.
    EXPECT_EQ(advice.find('\n'), std::string::npos) << advice;
}

}  // namespace
}  // namespace kst
