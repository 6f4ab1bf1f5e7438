/*
 * Draws a built queue of batches through OpenGL ES 2. draw() first makes sure that programs and
 * buffers exist in the current context, plans the flushes, lets the textures upload, and streams
 * all vertices and indices at once. It then walks the batches in order, changing only the state
 * that differs from the previous batch, and issues the planned pieces of each. GL names are tied
 * to the context they were made in, so a change of context drops them and they are built again at
 * the next draw.
 */
#include "engine/render/gl_backend.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace vz {
namespace {

// Fixed slots shared by both programs, so the attribute pointers set in draw() stay right when the
// program changes between batches.
constexpr GLuint kPositionAttrib = 0, kTexCoordAttrib = 1, kColorAttrib = 2;

// The textured, tinted program; TINT is the varying that carries the
// vertex colour: the whole colour, or only its alpha for the batches whose
// colours are all (a, a, a, a) (untinted pictures), which gives the same
// pixels with a third of the values to interpolate.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_ortho;
varying vec2 v_texCoord;
varying TINT_TYPE v_tint;
void main() {
  gl_Position = vec4(a_position * u_ortho.xy + u_ortho.zw, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_tint = a_color TINT_PART;
}
)";

// A float tint scales all four channels of the texel alike, which equals multiplying by (a, a, a,
// a). The varying's type must match the vertex shader's, so both stages are compiled with the same
// defines.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
varying TINT_TYPE v_tint;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord) * v_tint;
}
)";

// These lines go in front of the shader source. An empty TINT_PART leaves `a_color` whole, while
// `.a` picks its alpha to fit the float varying.
constexpr const char* kFullTint = "#define TINT_TYPE vec4\n#define TINT_PART\n";
constexpr const char* kAlphaTint = "#define TINT_TYPE float\n#define TINT_PART .a\n";

// True when a shader compiled or a program linked; logs GL's reason if not.
using StatusQuery = void (*)(GLuint, GLenum, GLint*);
using InfoQuery = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);
// Shaders and programs have separate query functions with the same signatures, so the caller
// passes the pair that fits the object. The log text starts zeroed and prints as empty if GL
// writes nothing; a reason longer than the buffer is cut.
bool succeeded(GLuint object, GLenum status, StatusQuery query, InfoQuery info, const char* what) {
  GLint ok = 0;
  query(object, status, &ok);
  if (ok) return true;
  char text[512] = {};
  info(object, sizeof text, nullptr, text);
  log("renderer: %s: %s", what, text);
  return false;
}

// GL joins the two strings in order, so the defines come before their first use. Returns 0 on
// failure, with the shader object already deleted.
GLuint compile(GLenum type, const char* defines, const char* source) {
  GLuint shader = glCreateShader(type);
  const char* parts[] = {defines, source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  if (!succeeded(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog,
                 "shader does not compile")) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlBackend::~GlBackend() {
  // Names are plain numbers that another context may have given to its own objects; deleting them
  // there would destroy those instead.
  if (context_ != currentGlContext()) return;  // gone with their context
  for (const Program& p : programs_)
    if (p.id) glDeleteProgram(p.id);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
}

// Zeroes the names without deleting them, for the same reason as in the destructor. It has to run
// before any stored name is used, so ensureReady() starts with it.
void GlBackend::forgetLostContext() {
  if (context_ == currentGlContext()) return;
  for (Program& p : programs_) p = {};
  vbo_ = ibo_ = 0;
  failed_ = false;  // a new context may compile what the last one could not
  context_ = currentGlContext();
}

bool GlBackend::ensureReady() {
  forgetLostContext();
  if (programs_[kFull].id) return true;
  if (failed_) return false;
  programs_[kFull] = link(kFullTint);
  programs_[kAlpha] = link(kAlphaTint);
  if (!programs_[kFull].id || !programs_[kAlpha].id) {
    failed_ = true;
    return false;
  }
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // Asking for the renderer name needs a current context, so the policy is settled here and not in
  // the constructor. A rebuild after a context change settles it again.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* env = std::getenv("VZ_GL_FLUSH_QUADS");
  bool invalid = false;
  flushing_ = flushPolicyFor(renderer, env, &invalid);
  if (invalid) log("renderer: VZ_GL_FLUSH_QUADS=%s is not a count of quads; ignored", env);
  return true;
}

GlBackend::Program GlBackend::link(const char* defines) {
  Program out;
  GLuint vs = compile(GL_VERTEX_SHADER, defines, kVertexShader);
  GLuint fs = compile(GL_FRAGMENT_SHADER, defines, kFragmentShader);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return out;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Attribute bindings take effect only at the next link, so they must come before glLinkProgram.
  glBindAttribLocation(program, kPositionAttrib, "a_position");
  glBindAttribLocation(program, kTexCoordAttrib, "a_texCoord");
  glBindAttribLocation(program, kColorAttrib, "a_color");
  glLinkProgram(program);
  // The program keeps attached shaders alive; deleting them now only marks them, and they go when
  // the program does. This also covers the failure path below.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!succeeded(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog,
                 "shader program does not link")) {
    glDeleteProgram(program);
    return out;
  }
  out.id = program;
  out.ortho = glGetUniformLocation(program, "u_ortho");
  out.texture = glGetUniformLocation(program, "u_texture");
  return out;
}

void GlBackend::bindFramebuffer(unsigned fbo, int pixelWidth, int pixelHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  // The viewport is not part of a framebuffer object, so it is set with each bind.
  glViewport(0, 0, pixelWidth, pixelHeight);
}

void GlBackend::clear(Color4F color) {
  // glClear obeys the colour mask and the scissor box, so both are opened first; otherwise part of
  // the target or some channels would keep old contents.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

unsigned GlBackend::draw(const RenderQueue& queue, Size world, int pixelWidth, int pixelHeight,
                         unsigned* flushes) {
  const auto& batches = queue.batches();
  if (batches.empty() || !ensureReady() || world.width <= 0 || world.height <= 0) return 0;
  indexCounts_.clear();
  // One entry per batch, even an empty one, so that a piece's `batch` number is also the index
  // into `batches`.
  for (const Batch& b : batches) indexCounts_.push_back(b.indexCount);
  planDraws(indexCounts_.data(), indexCounts_.size(), flushing_.forPass(queue.triangleCount()),
            pieces_);
  const DrawPiece* piece = pieces_.data();
  const DrawPiece* const lastPiece = piece + pieces_.size();
  unsigned flushed = 0;
  // Uploads of new textures bind textures themselves: do them all first
  // (after a lost context, with their pictures decoding side by side).
  for (const Batch& b : batches) {
    if (b.state.texture) b.state.texture->startReloadIfLost();
  }
  for (const Batch& b : batches) {
    if (b.state.texture) b.state.texture->glName();
  }

  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);

  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Fresh storage on each draw lets the driver keep the old data for draws still in flight instead
  // of waiting for them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(queue.uploadVertexCount() * sizeof(Vertex)),
               queue.uploadVertices(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const auto& indices = queue.uploadIndices();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STREAM_DRAW);
  glEnableVertexAttribArray(kPositionAttrib);
  glEnableVertexAttribArray(kTexCoordAttrib);
  glEnableVertexAttribArray(kColorAttrib);

  // Pixels per world unit, for the scissor boxes: a world 800 wide on 1600 pixels gives 2.
  const float toPixelX = pixelWidth / world.width, toPixelY = pixelHeight / world.height;
  // Null for the first batch, which therefore sets all of its state and relies on nothing left
  // over from earlier GL calls.
  const Batch* previous = nullptr;
  int used = -1;
  // Uniforms are stored per program, so each one needs its own values. They are set once per
  // draw() because the world size may differ between calls.
  bool uniformsSet[kPrograms] = {};
  for (size_t i = 0; i < batches.size(); ++i) {
    const Batch& b = batches[i];
    const DrawState& s = b.state;
    const int which = b.alphaOnly ? kAlpha : kFull;
    if (which != used) {
      const Program& p = programs_[which];
      glUseProgram(p.id);
      if (!uniformsSet[which]) {
        // Maps 0..width to -1..1: in a world 800 wide, x = 600 becomes 600 * 2 / 800 - 1 = 0.5. Y
        // works alike, with 0 at the bottom.
        glUniform4f(p.ortho, 2.0f / world.width, 2.0f / world.height, -1.0f, -1.0f);
        glUniform1i(p.texture, 0);
        uniformsSet[which] = true;
      }
      used = which;
    }
    if (!previous || previous->state.texture != s.texture) {
      glBindTexture(GL_TEXTURE_2D, s.texture ? s.texture->glName() : 0);
    }
    if (!previous || previous->state.blend != s.blend) {
      glBlendFunc(static_cast<GLenum>(s.blend.src), static_cast<GLenum>(s.blend.dst));
    }
    if (!previous || previous->state.colorMask != s.colorMask) {
      // Bits 0 to 3 stand for red, green, blue and alpha; a mask of 7 leaves the target's alpha
      // untouched.
      glColorMask((s.colorMask & 1) != 0, (s.colorMask & 2) != 0, (s.colorMask & 4) != 0,
                  (s.colorMask & 8) != 0);
    }
    if (!previous || previous->state.clip != s.clip) {
      if (s.clip == kNoClip) {
        glDisable(GL_SCISSOR_TEST);
      } else {
        const Rect& r = queue.clip(s.clip);
        glEnable(GL_SCISSOR_TEST);
        // Scissor boxes are in framebuffer pixels from the lower left, the same direction as world
        // y, so no flip is needed. Adding 0.5 before the cast rounds to the nearest pixel: 20.6
        // gives 21.
        glScissor(static_cast<GLint>(r.minX() * toPixelX + 0.5f),
                  static_cast<GLint>(r.minY() * toPixelY + 0.5f),
                  static_cast<GLsizei>(r.size.width * toPixelX + 0.5f),
                  static_cast<GLsizei>(r.size.height * toPixelY + 0.5f));
      }
    }
    // Indices are 16 bits wide and reach 65536 vertices at most. Moving the attribute pointers to
    // `firstVertex` makes index 0 mean that vertex, so a queue can hold more. The pointers refer
    // to the buffer bound to GL_ARRAY_BUFFER at this moment.
    if (!previous || previous->firstVertex != b.firstVertex) {
      const auto base = static_cast<uintptr_t>(b.firstVertex) * sizeof(Vertex);
      glVertexAttribPointer(kPositionAttrib, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
      glVertexAttribPointer(kTexCoordAttrib, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
      glVertexAttribPointer(kColorAttrib, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                            reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
    }
    // Pieces come in batch order, so one cursor serves the whole loop. A batch without indices has
    // no piece and draws nothing, yet still counts in the result.
    for (; piece != lastPiece && piece->batch == i; ++piece) {
      // A piece counts from its batch's start: batch start 600 plus piece start 300 is index 900,
      // byte offset 1800.
      const uintptr_t first = uintptr_t{b.firstIndex} + piece->firstIndex;
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(piece->indexCount), GL_UNSIGNED_SHORT,
                     reinterpret_cast<const void*>(first * sizeof(uint16_t)));
      if (piece->flushAfter) {
        glFlush();
        ++flushed;
      }
    }
    previous = &b;
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  // The early return above leaves `flushes` as the caller set it.
  if (flushes) *flushes = flushed;
  return static_cast<unsigned>(batches.size());
}

}  // namespace vz
