/*
 * Builds GL programs from built-in shader sources that are looked up by name in a table of kCount
 * name and text pairs. buildProgram fetches both sources, compileShader compiles each one, and
 * linkProgram links them and detaches the shaders. Each compile or link failure logs and throws
 * Error with the driver's info log. Shader handles delete their objects when linkProgram returns
 * or throws. checkFramebuffer tests whatever draw framebuffer is bound and throws when it is
 * incomplete.
 */
#include "render/gl/shader_program.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/log.h"

namespace kst::shaders {
extern const std::pair<std::string_view, std::string_view> kTable[];
extern const int kCount;
}  // namespace kst::shaders

namespace kst::gl {

namespace {

[[noreturn]] void fail(const std::string& message) {
    logLine("renderer", message);
    throw Error(message);
}

std::string shaderLog(GLuint shader) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // At least one byte, so data() points at a terminated string even when the log is empty.
    std::vector<char> buf(static_cast<size_t>(len > 0 ? len : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(buf.size()), nullptr, buf.data());
    return buf.data();
}

std::string programLog(GLuint program) {
    GLint len = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> buf(static_cast<size_t>(len > 0 ? len : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(buf.size()), nullptr, buf.data());
    return buf.data();
}

}  // namespace

// A linear search by exact name; an unknown name throws without going through fail, so nothing is
// logged.
std::string_view shaderSource(std::string_view name) {
    for (int i = 0; i < shaders::kCount; ++i)
        if (shaders::kTable[i].first == name) return shaders::kTable[i].second;
    throw Error("Shader " + std::string(name) + " is not built in");
}

Shader compileShader(GLenum stage, std::string_view name, std::string_view text) {
    // The explicit length passed below means the text needs no terminating zero.
    Shader s(glCreateShader(stage));
    const char* src = text.data();
    const GLint len = static_cast<GLint>(text.size());
    glShaderSource(s.id(), 1, &src, &len);
    glCompileShader(s.id());
    GLint ok = GL_FALSE;
    glGetShaderiv(s.id(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) fail("Shader " + std::string(name) + " failed to compile: " + shaderLog(s.id()));
    return s;
}

Program linkProgram(std::string_view name, std::string_view vertexName, std::string_view vertexText,
                    std::string_view fragmentName, std::string_view fragmentText) {
    Shader vs = compileShader(GL_VERTEX_SHADER, vertexName, vertexText);
    Shader fs = compileShader(GL_FRAGMENT_SHADER, fragmentName, fragmentText);
    Program p = Program::make();
    glAttachShader(p.id(), vs.id());
    glAttachShader(p.id(), fs.id());
    glLinkProgram(p.id());
    GLint ok = GL_FALSE;
    glGetProgramiv(p.id(), GL_LINK_STATUS, &ok);
    // Both shaders are detached even after a failed link, so they are freed when vs and fs go out
    // of scope.
    glDetachShader(p.id(), vs.id());
    glDetachShader(p.id(), fs.id());
    if (ok != GL_TRUE) fail("Program " + std::string(name) + " failed to link: " + programLog(p.id()));
    return p;
}

Program buildProgram(std::string_view name, std::string_view vertexFile, std::string_view fragmentFile) {
    return linkProgram(name, vertexFile, shaderSource(vertexFile), fragmentFile, shaderSource(fragmentFile));
}

void checkFramebuffer() {
    const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return;
    char hex[16];
    // The status is reported in hexadecimal.
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(status));
    fail(std::string("Framebuffer incomplete: 0x") + hex);
}

}  // namespace kst::gl
