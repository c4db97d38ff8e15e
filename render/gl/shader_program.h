#pragma once
// Building GLSL ES programs from the shader texts embedded at build time.
#include <string>
#include <string_view>

#include "render/gl/gl_object.h"

namespace kst::gl {

// The embedded text of a shader file (for example "resolve.frag"); throws when absent.
std::string_view shaderSource(std::string_view name);

// Compiles one stage; throws kst::Error "Shader {name} failed to compile: {log}" (and logs it).
Shader compileShader(GLenum stage, std::string_view name, std::string_view text);

// Links a program; throws kst::Error "Program {name} failed to link: {log}" (and logs it).
Program linkProgram(std::string_view name, std::string_view vertexName, std::string_view vertexText,
                    std::string_view fragmentName, std::string_view fragmentText);

// Both stages from the embedded table.
Program buildProgram(std::string_view name, std::string_view vertexFile, std::string_view fragmentFile);

// Throws kst::Error "Framebuffer incomplete: 0x{status}" (and logs it) unless the bound
// draw framebuffer is complete.
void checkFramebuffer();

}  // namespace kst::gl
