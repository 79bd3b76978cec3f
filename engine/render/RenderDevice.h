#pragma once
// RenderDevice: the window and SDL renderer with a fixed logical canvas
// (720x1280 by default). Everything is drawn in canvas pixels, origin at the
// top left; the renderer scales the canvas to the window, whatever its size,
// and letterboxes it (black bars) where the window's shape differs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RetainedCanvas.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Texture;
class ScaledCopyCache;

class RenderDevice {
 public:
  struct Options {
    bool headless = false;  ///< hidden window on the offscreen driver
    int width = 720;        ///< logical canvas, pixels
    int height = 1280;
    std::string title = "Leapstone";
    int windowWidth = 0;  ///< window pixels; 0: the canvas size (windowed: fitted to the display)
    int windowHeight = 0;
    bool hasWindowPosition = false;  ///< place the window at windowX, windowY (else centred)
    int windowX = 0, windowY = 0;
    bool fullscreen = false;  ///< windowed: start full screen (the desktop's size)
    /// Keep the drawn canvas between frames (RetainedCanvas): a frame that
    /// draws what is already shown is not drawn or presented, one where a
    /// few things moved is drawn again only where they were and are. The
    /// canvas is kept at the window's own pixels, so nothing is scaled twice.
    bool retained = false;
    /// With a kept canvas: pieces that only drift by a pixel (slow clouds)
    /// are drawn on at most once in this many seconds, all together (0: at
    /// once). A step is a pixel either way; it only waits for its turn.
    double driftHold = 0;
    /// Seconds, for driftHold (empty: SDL's performance counter).
    std::function<double()> clock = {};
    /// Headless: lay pictures out from their headers and rasterise each only
    /// when it is first drawn (a run that draws nothing rasterises nothing).
    /// Off for runs that draw every frame to be timed (--render-all), so
    /// their frames do not pay for rasterising.
    bool deferPictures = true;
  };
  /// How the frames of a retained canvas were drawn.
  struct RedrawCounts {
    unsigned long long skipped = 0;  ///< nothing on screen changed: not drawn, not presented
    unsigned long long partial = 0;  ///< drawn again inside a few rectangles
    unsigned long long full = 0;
    unsigned long long presented = 0;
    unsigned long long held = 0;  ///< of the skipped: pieces drifted, their steps waiting for their turn
  };
  RenderDevice();
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  /// Opens the window and renderer; false with a log line on failure.
  bool Open(const Options& options);
  void Close();
  bool isOpen() const { return renderer_ != nullptr; }
  /// The device the engine draws with, or null before Open.
  static RenderDevice* Current();

  int width() const { return options_.width; }
  int height() const { return options_.height; }
  SDL_Renderer* sdl() const { return renderer_; }
  /// Headless: pictures are laid out when loaded and rasterised only when
  /// first drawn (Texture::Deferred), as most are never drawn.
  bool defersPictures() const { return options_.headless && options_.deferPictures; }
  SDL_Window* window() const { return window_; }

  void Clear(Color color);
  /// Shows the frame; with a retained canvas only when something changed
  /// or the window asked to be shown again. True when it presented.
  bool Present();
  /// The window lost its picture (uncovered, reset): show the canvas again
  /// at the next Present, drawing it in full when `redraw`.
  void Invalidate(bool redraw);
  bool retained() const { return options_.retained; }
  const RedrawCounts& redraws() const { return redraws_; }
  /// Draws indexed triangles, textured when `texture` is not null. On the
  /// software renderer an upright quad of a texture is copied one to one:
  /// from the texture itself when drawn at its size, else from a copy scaled
  /// once (ScaledCopyCache), placed on whole pixels (each edge rounded on its
  /// own, so quads sharing an edge meet without a gap or a double row).
  void DrawTriangles(const Texture* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                     int indexCount);
  /// Draws a textured quad from four corners (top-left, top-right,
  /// bottom-right, bottom-left) with a uv rectangle in 0..1.
  void DrawQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color color);
  void FillRect(Rect canvasRect, Color color);
  /// Draws into a texture (null: the window).
  void SetTarget(Texture* target);
  /// Restricts drawing to a canvas rectangle (null: none).
  void SetClip(const Rect* canvasRect);
  /// Writes what was drawn last as a PNG of the window as shown (the canvas
  /// size when the window has it; letterbox bars included otherwise).
  bool SaveScreenshot(const std::string& path);
  /// Maps a window pixel (mouse, touch) to canvas pixels.
  Vec2 WindowToCanvas(Vec2 windowPixel) const;
  /// Maps canvas pixels to the window pixel where they are shown.
  Vec2 CanvasToWindow(Vec2 canvasPixel) const;
  /// Where the canvas is shown in the window, in window pixels.
  Rect CanvasInWindow() const;
  /// True when upright quads are drawn as one-to-one copies (the software
  /// renderer); SDL then cuts them to the view itself at no cost.
  bool copiesExactly() const { return exactCopies_; }
  /// True on SDL's software renderer (its canvas is RGB888).
  bool software() const { return software_; }
  /// Turns the one-to-one copies off or on (tests compare the pictures).
  void SetExactCopies(bool on);
  /// Ends a drawn frame: a retained canvas draws what changed; lets go of
  /// scaled copies not drawn lately.
  void FrameDone();
  /// Lets go of what was made from a texture that is going away.
  void ForgetTexture(const Texture* texture);
  /// Scaled copies kept and made so far (for tests and benchmarks).
  size_t scaledCopies() const;
  unsigned long long scaledCopiesMade() const;

  /// Switches between a window and the full desktop; true when full screen after.
  bool ToggleFullscreen();
  bool isFullscreen() const;

 private:
  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Texture* target_ = nullptr;
  bool software_ = false;
  bool exactCopies_ = false;
  std::unique_ptr<ScaledCopyCache> copies_;
  std::vector<RenderVertex> pending_;  // triangles not drawn as copies, in order
  std::vector<int> pendingIndices_;
  // Retained canvas: the frame being recorded, the picture kept, its texture.
  DrawList recording_;
  bool recordingOnCanvas_ = true;
  RetainedCanvas canvas_;
  SDL_Texture* canvasTexture_ = nullptr;
  int canvasW_ = 0, canvasH_ = 0;
  Vec2 canvasScale_{1, 1};
  bool intoCanvas_ = false;       // replaying into the canvas texture
  bool clippedAway_ = false;      // the clip leaves nothing to draw
  Rect currentClip_{0, 0, -1, -1};  // the clip asked for (w < 0: none)
  const PixelRect* replayClip_ = nullptr;  // a partial redraw's rectangle
  bool needsPresent_ = false;
  double lastDrawn_ = -1;  // when the canvas was last drawn (seconds), for driftHold
  RedrawCounts redraws_;

  void Record(const DrawCommand& command);
  void Commit();
  bool FitCanvasTexture();
  void Replay(const DrawList& list, const PixelRect* within);
  void ClearNow(Color color);
  void FillNow(Rect rect, Color color);
  void TrianglesNow(const Texture* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
  void TargetNow(Texture* target);
  void ClipNow(const Rect* rect);
  bool ReadCanvas(SDL_Surface* into);

  void DrawGeometry(const Texture* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
  void DrawAsCopies(const Texture* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
  void FlushPending(const Texture* texture);
};

}  // namespace engine
