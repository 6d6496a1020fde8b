// Canvases: UI images and text, in the world (health bars, facing the camera when asked) or over
// the screen, batched by texture and clip into few draws.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "detail/RendererState.h"
#include "detail/UiGeometry.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Transform.h"

namespace engine {
namespace {

using detail::SetMatrix;
using detail::Texture;
using detail::UiVertex;
using detail::Uniform;

// Text on world canvases is rasterised at this many pixels for each canvas unit, and its size is
// divided by the same number afterwards. Raising it sharpens the text without enlarging it.
constexpr float worldTextPixelsPerUnit = 2.0f;

// The third coordinate of 1 lets the matrix's translation column take effect.
glm::vec2 Apply(const glm::mat3& m, glm::vec2 point) {
    return glm::vec2(m * glm::vec3(point, 1.0f));
}

}  // namespace

// Walks the collected graphics in order, turns each into triangles already placed in the target
// space, and draws them in batches. The matrix then takes a whole batch to clip space. The camera
// is used only to turn world canvases towards it, so it may be null.
void Renderer::State::DrawCanvases(Canvas::RenderMode mode, const glm::mat4& matrix, const Camera* camera) {
    std::vector<Canvas::GraphicEntry> entries;
    Canvas::CollectGraphics(mode, entries);
    if (entries.empty()) return;
    bool screenSpace = mode == Canvas::RenderMode::ScreenSpaceOverlay;

    glUseProgram(uiProgram.id);
    SetMatrix(uiProgram, Uniform::Matrix, matrix);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The overlay ignores scene depth; world canvases can be hidden by what stands in front of
    // them.
    if (screenSpace)
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);

    std::vector<UiVertex> batch;
    GLuint batchTexture = 0;
    bool batchClipped = false;
    Rect batchClip;
    // Draws what has been gathered with the batch's own texture and clip, then empties it. It does
    // nothing on an empty batch, so it can be called at every change of state.
    auto flush = [&] {
        if (batch.empty()) return;
        if (batchClipped) {
            glEnable(GL_SCISSOR_TEST);
            // The canvas works in screen pixels; the image may be of another size.
            float sx = static_cast<float>(width) / static_cast<float>(Screen::Width());
            float sy = static_cast<float>(height) / static_cast<float>(Screen::Height());
            // With an image 1920 wide and a screen 1280 wide, sx is 1.5: a clip starting at x 100
            // and 200 wide becomes a scissor from pixel 150, 300 wide.
            glScissor(static_cast<GLint>(std::floor(batchClip.x * sx)),
                      static_cast<GLint>(std::floor(batchClip.y * sy)),
                      static_cast<GLsizei>(std::ceil(batchClip.width * sx)),
                      static_cast<GLsizei>(std::ceil(batchClip.height * sy)));
        } else {
            // An earlier clipped batch may have left the scissor on.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(UiVertex)), batch.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        stats.drawCalls++;
        batch.clear();
    };

    for (const Canvas::GraphicEntry& entry : entries) {
        const Graphic& graphic = *entry.graphic;
        const RectTransform* rect = graphic.FindRectTransform();
        if (!rect) continue;
        glm::vec4 color = graphic.color * graphic.tintColor;
        color.w *= entry.alpha;
        // Elements faded out by their colour, tint or canvas alpha cost neither geometry nor a
        // text image.
        if (color.w <= 0.001f) continue;

        // Where the element's own space lands: screen pixels, or the world for world canvases.
        glm::mat3 toCanvas = rect->LocalToCanvas();
        glm::mat4 canvasToTarget(1.0f);
        float pixelsPerUnit = worldTextPixelsPerUnit;
        if (screenSpace) {
            glm::mat3 m = entry.canvas->CanvasToScreen();
            // Widens the 2D matrix to 4x4: its third column, the translation, moves to the fourth,
            // and z passes through unchanged.
            canvasToTarget = glm::mat4(glm::vec4(m[0].x, m[0].y, 0, 0), glm::vec4(m[1].x, m[1].y, 0, 0),
                                       glm::vec4(0, 0, 1, 0), glm::vec4(m[2].x, m[2].y, 0, 1));
            // Rasterises text at the size it will have on screen, so it isn't stretched by the
            // canvas scale.
            pixelsPerUnit = entry.canvas->ScaleFactor();
        } else {
            const Transform& transform = entry.canvas->GetTransform();
            // A canvas that faces the camera keeps its position and scale but takes the camera's
            // rotation in place of its own.
            canvasToTarget = transform.LocalToWorld();
            if (entry.canvas->faceCamera && camera)
                canvasToTarget = glm::translate(glm::mat4(1.0f), transform.Position()) *
                                 glm::mat4_cast(camera->GetTransform().Rotation()) *
                                 glm::scale(glm::mat4(1.0f), transform.LossyScale());
        }
        // From the element's own space to its canvas, then to the screen or the world; the element
        // lies in the canvas plane, z 0.
        auto place = [&](glm::vec2 local) {
            glm::vec2 inCanvas = Apply(toCanvas, local);
            return glm::vec3(canvasToTarget * glm::vec4(inCanvas, 0.0f, 1.0f));
        };

        // The white texture lets plain coloured images go through the same shader, and stands in
        // when a sprite gives no texture.
        const Texture* texture = &textures->White();
        std::vector<UiVertex> vertices;
        Rect local = rect->GetRect();
        if (auto* image = dynamic_cast<const Image*>(&graphic)) {
            if (image->sprite)
                if (const Texture* sprite = textures->Sprite(image->sprite->FilePath())) texture = sprite;
            for (glm::vec2 f : detail::ImageShape(*image)) {
                // The shape's points are fractions of the rectangle, from its lower corner. The v
                // coordinate is flipped because v 0 is the top of the picture: a point at f.y 0
                // samples v 1.
                glm::vec2 point = local.Min() + f * local.Size();
                vertices.push_back({place(point), {f.x, 1.0f - f.y}, color});
            }
        } else if (auto* text = dynamic_cast<const Text*>(&graphic)) {
            detail::TextureCache::TextKey key;
            key.font = text->font;
            // The font size in target pixels, at least 1: size 14 at 1.5 pixels a unit gives 21.
            key.pixelSize = std::max(
                1, static_cast<int>(std::lround(static_cast<float>(text->fontSize) * pixelsPerUnit)));
            key.bold = text->fontStyle == Text::FontStyle::Bold;
            // Wrapping and shrinking need a box in pixels; without wrapping the key keeps its
            // defaults. Rounding the box down keeps it from being larger than the rectangle.
            if (text->horizontalOverflow == Text::HorizontalWrapMode::Wrap) {
                key.wrapWidth = std::max(0, static_cast<int>(std::floor(local.width * pixelsPerUnit)));
                if (text->shrinkToFit) {
                    key.boxHeight = std::max(0, static_cast<int>(std::floor(local.height * pixelsPerUnit)));
                    key.minPixelSize =
                        std::max(1, static_cast<int>(std::lround(static_cast<float>(text->MinimumFontSize()) *
                                                                 pixelsPerUnit)));
                }
            }
            glm::vec2 fraction = AnchorFraction(text->alignment);
            // Horizontal fractions 0, 0.5 and 1 become 0, 1 and 2.
            key.align = static_cast<int>(std::lround(fraction.x * 2.0f));
            key.text = text->text;
            const Texture* rendered = textures->Text(key);
            if (!rendered) continue;
            texture = rendered;
            // Back from pixels to the element's units: an image 120 pixels wide at 2 pixels a unit
            // spans 60 units.
            glm::vec2 size = glm::vec2(rendered->width, rendered->height) / pixelsPerUnit;
            glm::vec2 low = detail::AlignInBox(local.Min(), local.Size(), size, fraction);
            glm::vec2 high = low + size;
            glm::vec3 bl = place(low), br = place({high.x, low.y}), tr = place(high),
                      tl = place({low.x, high.y});
            vertices = {{bl, {0, 1}, color}, {br, {1, 1}, color}, {tr, {1, 0}, color},
                        {bl, {0, 1}, color}, {tr, {1, 0}, color}, {tl, {0, 0}, color}};
        } else {
            continue;
        }
        // Only neighbours in the list share a batch, which keeps the drawing order and so what
        // overlaps what. The clip rectangles are compared only when the entry is clipped.
        bool sameState = texture->id == batchTexture && entry.clipped == batchClipped &&
                         (!entry.clipped || entry.clip == batchClip);
        if (!sameState) {
            // Must come before the batch fields change, since the gathered vertices belong to the
            // old texture and clip.
            flush();
            batchTexture = texture->id;
            batchClipped = entry.clipped && screenSpace;
            batchClip = entry.clip;
        }
        batch.insert(batch.end(), vertices.begin(), vertices.end());
        // Counts elements, not triangles, so a shape of many triangles adds one.
        stats.uiQuads++;
    }
    // The last batch has no following change of state to draw it.
    flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
