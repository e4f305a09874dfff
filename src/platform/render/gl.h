/*
 * Declares the GL functions the renderer calls as pointers inside a namespace, so a call reads
 * gl::Clear rather than glClear. One macro list drives the declarations here and both the
 * definitions and the lookups in the source file. load() needs a current SDL GL context and must
 * succeed before any pointer is called, because they start out null. Code that holds GL names
 * compares contextGeneration() with the value it stored, and code that frees them asks loaded()
 * first.
 */
#pragma once
// OpenGL entry points, loaded from the current context through SDL (desktop GL 3.3 core or
// GLES 3.0 on phones). Only the render module includes this.
#include <GL/glcorearb.h>

namespace spire::gl {

// An X-macro: the argument X is applied to each pair of pointer type and name. The name is written
// without its "gl" prefix, which load() puts back for the lookup, so Clear is fetched as
// "glClear". Adding a pair is enough to declare, define and load a function. Since load() fails
// when a single one is missing, an entry has to exist in each kind of context the program runs on.
// Every line but the last needs its trailing backslash.
#define SPIRE_GL_FUNCTIONS(X)                                                          \
  X(PFNGLGETSTRINGPROC, GetString) X(PFNGLGETERRORPROC, GetError)                      \
  X(PFNGLGETINTEGERVPROC, GetIntegerv) X(PFNGLVIEWPORTPROC, Viewport)                   \
  X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARPROC, Clear)                           \
  X(PFNGLCLEARDEPTHFPROC, ClearDepthf) X(PFNGLENABLEPROC, Enable)                       \
  X(PFNGLDISABLEPROC, Disable) X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)         \
  X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLDEPTHMASKPROC, DepthMask)                     \
  X(PFNGLCOLORMASKPROC, ColorMask) X(PFNGLSCISSORPROC, Scissor)                         \
  X(PFNGLGENTEXTURESPROC, GenTextures) X(PFNGLDELETETEXTURESPROC, DeleteTextures)       \
  X(PFNGLBINDTEXTUREPROC, BindTexture) X(PFNGLTEXIMAGE2DPROC, TexImage2D)               \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D) X(PFNGLTEXPARAMETERIPROC, TexParameteri)     \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture) X(PFNGLPIXELSTOREIPROC, PixelStorei)         \
  X(PFNGLREADPIXELSPROC, ReadPixels) X(PFNGLGENBUFFERSPROC, GenBuffers)                 \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLBINDBUFFERPROC, BindBuffer)           \
  X(PFNGLBUFFERDATAPROC, BufferData) X(PFNGLBUFFERSUBDATAPROC, BufferSubData)           \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                         \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                   \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                         \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                          \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                  \
  X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                                            \
  X(PFNGLDRAWARRAYSPROC, DrawArrays) X(PFNGLDRAWELEMENTSPROC, DrawElements)             \
  X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)         \
  X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)         \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLDELETESHADERPROC, DeleteShader) \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLATTACHSHADERPROC, AttachShader)       \
  X(PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)           \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                     \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram) X(PFNGLUSEPROGRAMPROC, UseProgram)           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                   \
  X(PFNGLGETACTIVEUNIFORMPROC, GetActiveUniform) X(PFNGLUNIFORM1IPROC, Uniform1i)       \
  X(PFNGLUNIFORM1FPROC, Uniform1f) X(PFNGLUNIFORM4FPROC, Uniform4f)                     \
  X(PFNGLUNIFORM2FPROC, Uniform2f) X(PFNGLUNIFORM3FPROC, Uniform3f)                     \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv) X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)     \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                         \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                   \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                         \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                               \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                           \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                       \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                 \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                       \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                 \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                         \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                         \
  X(PFNGLFINISHPROC, Finish)                                                           \
  X(PFNGLGENQUERIESPROC, GenQueries) X(PFNGLDELETEQUERIESPROC, DeleteQueries)           \
  X(PFNGLBEGINQUERYPROC, BeginQuery) X(PFNGLENDQUERYPROC, EndQuery)                     \
  X(PFNGLGETQUERYOBJECTUIVPROC, GetQueryObjectuiv)

// Turns the pair for Clear into "extern PFNGLCLEARPROC Clear;". The helper is undefined again
// after use, while the list itself stays defined because the source file expands it twice more.
#define SPIRE_GL_DECLARE(type, name) extern type name;
SPIRE_GL_FUNCTIONS(SPIRE_GL_DECLARE)
#undef SPIRE_GL_DECLARE

// Loads every entry point from the current context. False (and logged) when one is missing.
bool load();
// True while a context's functions are loaded.
bool loaded();
// Marks the context as gone and moves the generation on, so names made in it count as stale at
// once. It deletes no GL objects; whoever owns some must free them before this call, while the
// context still exists.
void unload();
// Bumped whenever a context is (re)loaded: GL names from an older context are stale.
unsigned contextGeneration();
// Whether the current context is GLES (shaders then get the ES version line).
bool isES();

}  // namespace spire::gl
