/*
 * Wraps a GL object name in a move-only owner, parametrised by a Kind that supplies create and
 * destroy. A move hands the name over and leaves the source at 0, and destruction or reset deletes
 * only a nonzero name, so each name is deleted once. ShaderKind has no create, so Shader cannot
 * use make() and is built from an existing name through the explicit constructor. Deletion runs in
 * whichever GL context is current.
 */
#pragma once
// Owning handles for GL objects: each deletes its object when it goes, and moves
// but never copies.
#include <GLES3/gl3.h>

#include <utility>

namespace kst::gl {

template <typename Kind>
class Object {
  public:
    Object() = default;
    explicit Object(GLuint id) : id_(id) {}
    ~Object() { reset(); }
    Object(Object&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    // The self-move check keeps the object from deleting its own name before taking it back.
    Object& operator=(Object&& o) noexcept {
        if (this != &o) {
            reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static Object make() { return Object(Kind::create()); }
    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    // Safe to call repeatedly, because the name is zeroed after deletion.
    void reset() {
        if (id_) Kind::destroy(id_);
        id_ = 0;
    }

  private:
    GLuint id_ = 0;
};

struct TextureKind {
    static GLuint create() {
        GLuint i = 0;
        glGenTextures(1, &i);
        return i;
    }
    static void destroy(GLuint i) { glDeleteTextures(1, &i); }
};
struct BufferKind {
    static GLuint create() {
        GLuint i = 0;
        glGenBuffers(1, &i);
        return i;
    }
    static void destroy(GLuint i) { glDeleteBuffers(1, &i); }
};
struct FramebufferKind {
    static GLuint create() {
        GLuint i = 0;
        glGenFramebuffers(1, &i);
        return i;
    }
    static void destroy(GLuint i) { glDeleteFramebuffers(1, &i); }
};
struct VertexArrayKind {
    static GLuint create() {
        GLuint i = 0;
        glGenVertexArrays(1, &i);
        return i;
    }
    static void destroy(GLuint i) { glDeleteVertexArrays(1, &i); }
};
struct ProgramKind {
    static GLuint create() { return glCreateProgram(); }
    static void destroy(GLuint i) { glDeleteProgram(i); }
};
struct ShaderKind {
    static void destroy(GLuint i) { glDeleteShader(i); }
};

using Texture = Object<TextureKind>;
using Buffer = Object<BufferKind>;
using Framebuffer = Object<FramebufferKind>;
using VertexArray = Object<VertexArrayKind>;
using Program = Object<ProgramKind>;
using Shader = Object<ShaderKind>;

}  // namespace kst::gl
