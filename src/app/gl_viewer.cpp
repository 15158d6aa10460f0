// GlViewer: fixed-function OpenGL 1.1 and GLU for the scene, a framebuffer object for the frame.
#include "app/gl_viewer.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "app/gl_surface.h"
#include "app/win32_handles.h"
#include "view/ring_mesh.h"
#include "view/static_scene.h"

namespace kelvo {
namespace {

// Turns a scene into flat vertex arrays, draws them with a camera into an offscreen frame, reads
// the pixels back into memory and copies those to a window with GDI. Attach comes first, since
// SetScene and Render return at once without a context; SetScene fills the vertex stores, Render
// draws from them into frame_, and Paint only reads frame_. One flag, bufferObjects_, decides for
// Fill, At and the draw methods alike whether vertices live in the driver or in client memory. The
// function table `gl` is shared by the whole file and is filled while a context is current.
GlFunctions gl;

constexpr const wchar_t* kSurfaceClass = L"TKelvoGlSurface";

// Vertices are 32-bit words: floats, and colours as four bytes, which the rasteriser fetches
// faster than three floats.
constexpr std::size_t kLineVertexWords = 4;  // x y z, red green blue alpha
constexpr std::size_t kRingVertexWords = 9;  // position, normal, emission
// The shaded solid's: position, normal, colour.
constexpr std::size_t kTriangleVertexWords = 9;

// Keeps the float's bits, not its value, so that coordinates, packed colours and indices can all
// travel in vectors of one type.
std::uint32_t Word(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

// The byte the framebuffer would hold for the colour: the same rounding as OpenGL's.
std::uint32_t PackedColour(const SceneColor& color) {
  // Clamping comes before scaling, so 1.2 gives 255 and a negative component 0; 0.5 scales to
  // 127.5, which lround takes to 128.
  const auto byte = [](float c) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
  };
  const std::array<std::uint8_t, 4> bytes = {static_cast<std::uint8_t>(byte(color.red)),
                                             static_cast<std::uint8_t>(byte(color.green)),
                                             static_cast<std::uint8_t>(byte(color.blue)), 255};
  // The cast keeps red, green, blue, alpha in memory order, which is how glColorPointer reads four
  // unsigned bytes.
  return std::bit_cast<std::uint32_t>(bytes);
}

constexpr float kRingAmbient[] = {0.2f, 0.2f, 0.2f, 1};  // the fixed-function defaults
constexpr float kRingDiffuse[] = {0.8f, 0.8f, 0.8f, 1};
constexpr float kNoEmission[] = {0, 0, 0, 1};

void Emission(const SceneColor& color) {
  const float emission[] = {color.red, color.green, color.blue, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
}

// Rings and markers are lit with the fixed-function default material and their own emission.
void UseDefaultLitMaterial() {
  glEnable(GL_LIGHTING);
  // Set anew at each use, because the axis letters and the colour tracking in DrawTriangles leave
  // other ambient and diffuse values in the material.
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kRingAmbient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kRingDiffuse);
}

}  // namespace

void LoadCameraMatrices(const Camera& camera, double dpi, int viewerPixels) {
  const Projection view = ProjectionFor(camera, dpi, viewerPixels);
  glMatrixMode(GL_PROJECTION);
  // glFrustum and gluLookAt multiply onto the current matrix, so each starts from the identity;
  // otherwise the cameras of successive frames would pile up.
  glLoadIdentity();
  glFrustum(-view.halfWidth, view.halfWidth, -view.halfHeight, view.halfHeight, view.nearPlane,
            view.farPlane);
  // Modelview stays the current matrix mode on return, and DrawMarkers relies on that when it
  // pushes and translates.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(camera.position.x, camera.position.y, camera.position.z, camera.target.x,
            camera.target.y, camera.target.z, camera.up.x, camera.up.y, camera.up.z);
}

GlViewer::~GlViewer() {
  Release();
}

bool GlViewer::Attach(HWND viewer, int pixels, int dpi) {
  Release();
  pixels_ = frameSide_ = pixels;
  dpi_ = dpi;
  // Filled with opaque black before OpenGL is tried, and left alone by Release, so Paint has a
  // black square to show when the set-up fails. The size is that of a full frame; a moving frame
  // uses only the front part.
  frame_.assign(static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels), 0xFF000000u);

  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(viewer, GWLP_HINSTANCE));
  if (!CreateGlSurface(instance, kSurfaceClass, pixels, surface_)) {
    Release();
    return false;
  }
  // Framebuffers and buffer objects stand or fall together: if either the functions or a complete
  // framebuffer is lacking, frames go to the hidden window's back buffer and vertices stay in
  // client memory.
  if (MakeFramebuffers()) {
    bufferObjects_ = true;
    for (VertexStore* store : {&lines_, &longestLines_, &rings_, &triangles_, &sequence_})
      gl.genBuffers(1, &store->buffer);
  }
  quadric_ = gluNewQuadric();
  BuildStaticLists();
  return true;
}

// Builds two framebuffers of the full frame size, one multisampled and one plain, and leaves none
// bound. Success shows as a nonzero multisampleFramebuffer_, which Render and Release test instead
// of asking the driver again.
bool GlViewer::MakeFramebuffers() {
  if (!gl.Load()) return false;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The scene's wish is cut to what the driver allows: 8 samples wanted and 4 offered gives 4.
  // Colour and depth below share this number, because a framebuffer whose attachments differ in
  // sample count is incomplete.
  const GLsizei samples = std::min<GLint>(TheStaticScene().samplesPerPixel, maxSamples);

  gl.genRenderbuffers(4, renderbuffers_);
  gl.genFramebuffers(1, &multisampleFramebuffer_);
  gl.bindFramebuffer(GL_FRAMEBUFFER, multisampleFramebuffer_);
  gl.bindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
  gl.renderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, pixels_, pixels_);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                             renderbuffers_[0]);
  gl.bindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
  gl.renderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, pixels_,
                                    pixels_);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                             renderbuffers_[1]);
  const bool multisampleComplete =
      gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  // The multisampled frame is resolved into a plain one, the only kind glReadPixels reads.
  gl.genFramebuffers(1, &resolveFramebuffer_);
  gl.bindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  gl.bindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[2]);
  // Zero samples asks for ordinary single-sample storage.
  gl.renderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_RGBA8, pixels_, pixels_);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                             renderbuffers_[2]);
  gl.bindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[3]);
  gl.renderbufferStorageMultisample(GL_RENDERBUFFER, 0, GL_DEPTH_COMPONENT24, pixels_, pixels_);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                             renderbuffers_[3]);
  const bool resolveComplete = gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.bindFramebuffer(GL_FRAMEBUFFER, 0);

  // Both names must return to 0 here, since a leftover nonzero name would make Render bind a
  // deleted framebuffer.
  if (!multisampleComplete || !resolveComplete) {
    gl.deleteFramebuffers(1, &multisampleFramebuffer_);
    gl.deleteFramebuffers(1, &resolveFramebuffer_);
    gl.deleteRenderbuffers(4, renderbuffers_);
    multisampleFramebuffer_ = resolveFramebuffer_ = 0;
    return false;
  }
  return true;
}

// Records what does not change with the scene: the dashed axis cross and its letters. It needs the
// context current and the surface's device context, so Attach runs it last.
void GlViewer::BuildStaticLists() {
  const StaticScene& scene = TheStaticScene();

  // Glyph outlines come in em units: the em height maps to 1 whatever size the font is made.
  const GdiObject<HFONT> font(CreateFontW(-100, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                          ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial"));
  // The three lists have consecutive names, so a glyph is found by its distance from 'X': 'Y' is
  // letterLists_ + 1 and 'Z' is letterLists_ + 2.
  letterLists_ = glGenLists(3);
  bool letters = false;
  {
    const SelectedObject selected(surface_.dc, font.get());
    // The outlines are taken from the font selected in the device context. This runs before
    // glNewList below, because it builds lists itself and one list cannot be compiled inside
    // another.
    letters = wglUseFontOutlinesW(surface_.dc, L'X', 3, letterLists_, 0.0f, scene.letterDepth,
                                  WGL_FONT_POLYGONS, nullptr) != FALSE;
  }

  staticList_ = glGenLists(1);
  glNewList(staticList_, GL_COMPILE);
  glDisable(GL_LIGHTING);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(static_cast<GLint>(scene.axisStippleFactor), scene.axisStipple);
  glLineWidth(1);
  glBegin(GL_LINES);
  for (const AxisHalf& axis : scene.axes) {
    glColor3f(axis.color.red, axis.color.green, axis.color.blue);
    glVertex3f(0, 0, 0);
    glVertex3f(axis.end.x, axis.end.y, axis.end.z);
  }
  glEnd();
  // State changes in a list take effect when it is called and outlast it: with the stipple left
  // on, the scene's lines would come out dashed too.
  glDisable(GL_LINE_STIPPLE);

  glEnable(GL_LIGHTING);
  // Clears the emission that the last marker of the previous frame left in the material; the
  // letters would otherwise glow in its colour.
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kNoEmission);
  for (const AxisLetter& letter : scene.letters) {
    // If the glyphs could not be made, the list still holds the axes and only the letters are left
    // out.
    if (!letters) break;
    glPushMatrix();
    glTranslatef(letter.position.x, letter.position.y, letter.position.z);
    glRotatef(90, 0, 1, 0);  // glyphs face +X, the text runs along −Z
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &letter.ambient.red);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &letter.diffuse.red);
    glCallList(letterLists_ + static_cast<GLuint>(letter.letter - 'X'));
    glPopMatrix();
  }
  glEndList();
}

// Replaces the whole content of a store and notes how many vertices it holds: 16 words at 4 words
// per vertex make 2 vertices, the ends of one line. Empty data gives 0 vertices, which the ring
// and triangle drawing take as nothing to do. Indices count as vertices of one word.
void GlViewer::Fill(VertexStore& store, std::vector<std::uint32_t>&& data,
                    std::size_t wordsPerVertex, bool indices) {
  store.vertices = data.size() / wordsPerVertex;
  if (bufferObjects_) {
    const GLenum target = indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    gl.bindBuffer(target, store.buffer);
    // glBufferData copies the words before it returns, so the vector need not outlive this call.
    gl.bufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(std::uint32_t)), data.data(),
                  GL_STATIC_DRAW);
    gl.bindBuffer(target, 0);
  } else {
    store.memory = std::move(data);
  }
}

// Rebuilds all vertex stores from the scene, first the lines in both orders, then rings and
// triangles. The context is made current first because Fill may upload to buffer objects.
void GlViewer::SetScene(const Scene& scene) {
  if (!IsReady()) return;
  wglMakeCurrent(surface_.dc, surface_.context);

  const auto appendLine = [](std::vector<std::uint32_t>& data, const SceneLine& line) {
    const std::uint32_t colour = PackedColour(line.color);
    for (const ScenePoint& p : {line.from, line.to}) {
      data.insert(data.end(), {Word(p.x), Word(p.y), Word(p.z), colour});
    }
  };
  std::vector<std::uint32_t> inOrder;
  // Room for two ends of 4 words, 8 words a line; hidden lines are skipped below, so this can be
  // more than is used.
  inOrder.reserve(scene.lines.size() * 2 * kLineVertexWords);
  for (const SceneLine& line : scene.lines) {
    if (line.visible) appendLine(inOrder, line);
  }
  Fill(lines_, std::move(inOrder), kLineVertexWords);
  // The index list only ever grows, because its start serves any shorter list: after a scene with
  // 10 visible lines it holds 0 to 19, and one with 6 uses the first 12.
  if (sequence_.vertices < lines_.vertices) {
    std::vector<std::uint32_t> sequence(lines_.vertices);
    std::iota(sequence.begin(), sequence.end(), 0u);
    Fill(sequence_, std::move(sequence), 1, true);
  }

  // These are indices into scene.lines. Copying the lines out in this order lets a moving frame
  // draw the longest ones as a plain leading part of the store, in one call.
  const std::vector<std::uint32_t> order = LinesLongestFirst(scene);
  std::vector<std::uint32_t> longestFirst;
  longestFirst.reserve(order.size() * 2 * kLineVertexWords);
  for (const std::uint32_t index : order) appendLine(longestFirst, scene.lines[index]);
  Fill(longestLines_, std::move(longestFirst), kLineVertexWords);
  movingBudget_.Reset(order.size());

  const StaticScene& settings = TheStaticScene();
  std::vector<RingVertex> triangles;
  // The triangles of all rings go into one list, so DrawRings needs a single draw call however
  // many rings there are.
  for (const SceneRing& ring : scene.rings) {
    AppendRingTriangles(ring, settings.ringSlices, settings.ringLoops, triangles);
  }
  std::vector<std::uint32_t> ringData;
  ringData.reserve(triangles.size() * kRingVertexWords);
  for (const RingVertex& v : triangles) {
    for (const float value : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                              v.normal.z, v.emission.red, v.emission.green, v.emission.blue}) {
      ringData.push_back(Word(value));
    }
  }
  Fill(rings_, std::move(ringData), kRingVertexWords);

  std::vector<std::uint32_t> triangleData;
  triangleData.reserve(scene.triangles.size() * 3 * kTriangleVertexWords);
  for (const SceneTriangle& t : scene.triangles) {
    // The face has one normal and one colour, repeated at its three corners, so a triangle takes 3
    // × 9 = 27 words.
    for (const ScenePoint& p : {t.a, t.b, t.c}) {
      for (const float value : {p.x, p.y, p.z, t.normal.x, t.normal.y, t.normal.z, t.color.red,
                                t.color.green, t.color.blue}) {
        triangleData.push_back(Word(value));
      }
    }
  }
  Fill(triangles_, std::move(triangleData), kTriangleVertexWords);
}

// Where a vertex's word `word` starts: an offset into the bound buffer object, or an address.
const void* GlViewer::At(const VertexStore& store, std::size_t word) const {
  // Word 3 becomes offset 12. OpenGL reads the value as an offset only while a buffer is bound to
  // GL_ARRAY_BUFFER, so callers bind the store's buffer before they ask for it.
  if (bufferObjects_) return reinterpret_cast<const void*>(word * sizeof(std::uint32_t));
  return store.memory.data() + word;
}

// Draws the first `lines` lines of a store, unlit, in the colours packed into their vertices. The
// indices come from sequence_, which SetScene must have filled.
void GlViewer::DrawLines(const VertexStore& store, std::size_t lines) const {
  if (bufferObjects_) gl.bindBuffer(GL_ARRAY_BUFFER, store.buffer);
  constexpr GLsizei stride = kLineVertexWords * sizeof(std::uint32_t);
  glDisable(GL_LIGHTING);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, stride, At(store, 0));
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, At(store, 3));
  // As indexed lines: the software rasteriser's path for them is faster than for plain arrays.
  const std::size_t vertices = std::min(lines * 2, store.vertices);
  if (bufferObjects_) {
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, sequence_.buffer);
    glDrawElements(GL_LINES, static_cast<GLsizei>(vertices), GL_UNSIGNED_INT, nullptr);
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  } else {
    glDrawElements(GL_LINES, static_cast<GLsizei>(vertices), GL_UNSIGNED_INT,
                   sequence_.memory.data());
  }
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  if (bufferObjects_) gl.bindBuffer(GL_ARRAY_BUFFER, 0);
}

// Lit with the default material; each vertex's colour is taken as the ring's emission.
void GlViewer::DrawRings() const {
  if (rings_.vertices == 0) return;
  UseDefaultLitMaterial();
  // The tracked property is chosen before tracking is enabled; the other way round, the current
  // colour would first overwrite whatever property was tracked before, such as the ambient and
  // diffuse set by DrawTriangles.
  glColorMaterial(GL_FRONT_AND_BACK, GL_EMISSION);
  glEnable(GL_COLOR_MATERIAL);
  DrawLitTriangles(rings_, kRingVertexWords);
  // While tracking is on, OpenGL ignores an emission given by glMaterialfv, so the markers drawn
  // next would lose theirs.
  glDisable(GL_COLOR_MATERIAL);
}

// Triangles whose vertices are position, normal and colour, `words` 32-bit words apart.
void GlViewer::DrawLitTriangles(const VertexStore& store, std::size_t words) const {
  if (bufferObjects_) gl.bindBuffer(GL_ARRAY_BUFFER, store.buffer);
  const auto stride = static_cast<GLsizei>(words * sizeof(std::uint32_t));
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, stride, At(store, 0));
  glNormalPointer(GL_FLOAT, stride, At(store, 3));
  glColorPointer(3, GL_FLOAT, stride, At(store, 6));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(store.vertices));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  if (bufferObjects_) gl.bindBuffer(GL_ARRAY_BUFFER, 0);
}

// Lit by the viewer's light alone, each vertex's colour its ambient and diffuse colour, and
// pushed back a little so that the edges and views lying on the faces are drawn over them.
void GlViewer::DrawTriangles() const {
  if (triangles_.vertices == 0) return;
  const ViewerLight& light = TheStaticScene().solidLight;
  // The last component 0 makes this a direction, a light infinitely far away, and not a point.
  const float towards[] = {light.towardsLight.x, light.towardsLight.y, light.towardsLight.z, 0};
  const float diffuse[] = {light.diffuse.red, light.diffuse.green, light.diffuse.blue, 1};
  const float ambient[] = {light.ambient.red, light.ambient.green, light.ambient.blue, 1};
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();  // the direction is the camera's own
  // OpenGL transforms a light's position by the modelview matrix at the moment it is set. Under
  // the identity the light turns with the camera; the pop then brings the scene's view back for
  // the vertices.
  glLightfv(GL_LIGHT1, GL_POSITION, towards);
  glPopMatrix();
  glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_SPECULAR, kNoEmission);
  // The scene's point light is off only for the solid and comes back at the end, since the rings
  // and markers drawn later are lit by it.
  glDisable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  glEnable(GL_LIGHTING);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kNoEmission);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The first 1 scales the push with the slope of the face in depth, so steep faces move further;
  // the second adds the smallest step the depth buffer can tell apart.
  glPolygonOffset(1, 1);

  DrawLitTriangles(triangles_, kTriangleVertexWords);

  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHT1);
  glEnable(GL_LIGHT0);
}

void GlViewer::DrawMarkers(const Scene& scene) const {
  const StaticScene& settings = TheStaticScene();
  UseDefaultLitMaterial();
  for (const SceneMarker& marker : scene.markers) {
    // gluSphere draws around the origin, so the marker's centre is moved there for one sphere; the
    // pop keeps the shifts from adding up over the markers.
    glPushMatrix();
    glTranslatef(marker.centre.x, marker.centre.y, marker.centre.z);
    Emission(marker.emission);
    gluSphere(quadric_, marker.radius, settings.sphereSlices, settings.sphereStacks);
    glPopMatrix();
  }
}

// Draws the whole scene, reads it back into frame_ and leaves the showing to Paint. Lines, rings
// and triangles come from the last SetScene, while markers are read from the `scene` given here.
void GlViewer::Render(const Camera& camera, const Scene& scene, FrameQuality quality) {
  if (!IsReady()) return;
  const auto start = std::chrono::steady_clock::now();
  wglMakeCurrent(surface_.dc, surface_.context);
  const bool offscreen = multisampleFramebuffer_ != 0;
  // Without framebuffer objects every frame is a full one.
  const bool moving = offscreen && quality == FrameQuality::Moving;
  if (offscreen) {
    // A moving frame goes straight into the plain framebuffer and so skips the resolving copy
    // further down.
    gl.bindFramebuffer(GL_FRAMEBUFFER, moving ? resolveFramebuffer_ : multisampleFramebuffer_);
  }

  const StaticScene& settings = TheStaticScene();
  // A moving frame has half the pixels each way, one sample each, and draws the longest lines
  // as many as fit its time: a software rasteriser pays for every line and every pixel of it.
  frameSide_ = moving ? (pixels_ + 1) / 2 : pixels_;
  // Half an odd size rounds up: 601 pixels give 301. The smaller picture fills the lower left
  // corner of buffers that keep their full size.
  glViewport(0, 0, frameSide_, frameSide_);
  glClearColor(settings.background.red, settings.background.green, settings.background.blue, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_LINE_SMOOTH);
  if (moving) {
    glDisable(GL_MULTISAMPLE);
  } else {
    glEnable(GL_MULTISAMPLE);
  }

  // Takes pixels_ and not frameSide_, so a moving frame shows the same view as a full one, only
  // coarser.
  LoadCameraMatrices(camera, dpi_, pixels_);

  const float ambient[] = {settings.globalAmbient, settings.globalAmbient, settings.globalAmbient,
                           1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);  // both sides of rings are drawn and lit
  const PointLight& light = settings.light;
  const float position[] = {light.position.x, light.position.y, light.position.z, 1};
  const float diffuse[] = {light.diffuse.red, light.diffuse.green, light.diffuse.blue, 1};
  // Set after the camera's matrices, so the position is taken in scene coordinates and the light
  // stays in place as the camera moves.
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  // kNoEmission serves here as plain black: this light adds diffuse light only, and the ambient
  // part comes from the light model above.
  glLightfv(GL_LIGHT0, GL_AMBIENT, kNoEmission);
  glLightfv(GL_LIGHT0, GL_SPECULAR, kNoEmission);
  glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, light.constantAttenuation);
  glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, light.linearAttenuation);
  glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, light.quadraticAttenuation);
  glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, light.spotCutOff);
  glEnable(GL_LIGHT0);

  glCallList(staticList_);
  DrawTriangles();
  // Read once, so that the budget is later told the time for the same count that was asked for
  // here.
  const std::size_t movingLines = movingBudget_.Lines();
  if (moving) {
    DrawLines(longestLines_, movingLines);
  } else {
    DrawLines(lines_, lines_.vertices / 2);
  }
  DrawRings();
  DrawMarkers(scene);

  if (offscreen && !moving) {
    // Copying from a multisampled to a plain framebuffer averages the samples; the two rectangles
    // must be equal in size for that. Only colour is copied, as depth is not read back.
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, multisampleFramebuffer_);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    gl.blitFramebuffer(0, 0, pixels_, pixels_, 0, 0, pixels_, pixels_, GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  } else if (!offscreen) {
    // Without framebuffer objects the picture is in the hidden window's back buffer, which is read
    // directly and never swapped to the front.
    glReadBuffer(GL_BACK);
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // A moving frame overwrites only the start of frame_: at 600 pixels it writes 300 × 300 = 90,000
  // of 360,000 words and leaves older pixels behind them. Readers must therefore go by frameSide_,
  // not by the vector's size.
  glReadPixels(0, 0, frameSide_, frameSide_, GL_BGRA_EXT, GL_UNSIGNED_BYTE, frame_.data());
  if (offscreen) gl.bindFramebuffer(GL_FRAMEBUFFER, 0);

  // Records what was drawn, not what was asked for: a moving frame requested without framebuffer
  // objects counts as full.
  lastQuality_ = moving ? FrameQuality::Moving : FrameQuality::Full;
  ++framesRendered_;
  framePainted_ = false;
  if (moving) {
    // The read back waited for the drawing; showing it costs about a tenth more.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A frame measured at 30 ms is reported as 33 ms, to be held against the 40 ms of
    // kMovingFrameSeconds.
    movingBudget_.Measured(movingLines, seconds * 1.1);
  }
}

void GlViewer::Paint(HDC dc) {
  // Counts a frame at its first painting only. The flag starts out true, so painting the black
  // square before any frame was drawn counts nothing.
  if (!framePainted_) ++framesShown_;
  framePainted_ = true;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = frameSide_;
  info.bmiHeader.biHeight = frameSide_;  // positive: bottom row first, as glReadPixels gives it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  if (frameSide_ == pixels_) {
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(pixels_), static_cast<DWORD>(pixels_), 0, 0, 0,
                      static_cast<UINT>(pixels_), frame_.data(), &info, DIB_RGB_COLORS);
  } else {
    // COLORONCOLOR copies pixels without blending them: stretching 300 to 600 turns each pixel
    // into a block of 2 × 2.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, pixels_, pixels_, 0, 0, frameSide_, frameSide_, frame_.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
  }
}

// Returns the viewer to its state before Attach, except that pixels_, dpi_ and frame_ stay, so
// Paint can still show the last picture. It may run twice in a row or after a failed Attach:
// without a context the OpenGL part is skipped.
void GlViewer::Release() {
  if (surface_.context != nullptr) {
    // The deletions below act on the current context, so this one is made current first, and they
    // come before ReleaseGlSurface ends it. The display lists need no call of their own; they go
    // with the context.
    wglMakeCurrent(surface_.dc, surface_.context);
    if (quadric_ != nullptr) gluDeleteQuadric(quadric_);
    for (VertexStore* store : {&lines_, &longestLines_, &rings_, &triangles_, &sequence_}) {
      // A nonzero name exists only if gl.Load succeeded, so the check also keeps a null function
      // pointer from being called.
      if (store->buffer != 0) gl.deleteBuffers(1, &store->buffer);
    }
    if (multisampleFramebuffer_ != 0) {
      gl.deleteFramebuffers(1, &multisampleFramebuffer_);
      gl.deleteFramebuffers(1, &resolveFramebuffer_);
      gl.deleteRenderbuffers(4, renderbuffers_);
    }
  }
  ReleaseGlSurface(surface_);
  quadric_ = nullptr;
  staticList_ = letterLists_ = 0;
  bufferObjects_ = false;
  lines_ = longestLines_ = rings_ = triangles_ = sequence_ = VertexStore{};
  movingBudget_.Reset(0);
  framesRendered_ = framesShown_ = 0;
  framePainted_ = true;
  multisampleFramebuffer_ = resolveFramebuffer_ = 0;
}

}  // namespace kelvo
