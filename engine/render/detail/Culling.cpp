/*
 * Works out on the CPU what a drawing pass can skip or limit to part of the screen. A mesh's
 * bounding sphere can be tested against the six planes of a view, or followed along the light to a
 * pixel box its shadow may reach. Such boxes can then be turned into tile rectangles, touched and
 * untouched. The tests lean towards drawing too much: a doubtful sphere is kept, and a shadow that
 * can't be bounded gets the whole view.
 */
#include "detail/Culling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::detail {

// The longest axis of the model matrix sets the scale, so uneven scaling still fits: scales 1, 3
// and 2 with radius 0.5 give 1.5.
Sphere WorldBounds(const glm::mat4& model, float radius) {
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model[3]), radius * scale};
}

ClipVolume::ClipVolume(const glm::mat4& viewProjection) {
    // GLM stores columns, so transposing makes the rows reachable by index. A point is inside when
    // -w <= x <= w, which gives the planes row 3 plus row 0 and row 3 minus row 0, and likewise
    // for y and z.
    glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; axis++) {
        planes[axis * 2] = rows[3] + rows[axis];
        planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : planes) {
        // With unit normals the plane equation yields a true distance, comparable with a radius.
        float length = glm::length(glm::vec3(plane));
        if (length > 0) plane /= length;
    }
}

bool ClipVolume::Excludes(const Sphere& sphere) const {
    // A little slack so rounding never drops what touches the edge.
    float reach = sphere.radius * 1.001f + 1e-3f;
    // Being wholly behind one plane is enough. A sphere near a corner can be outside and still
    // pass, which costs a draw but loses nothing.
    for (const glm::vec4& plane : planes)
        if (glm::dot(glm::vec3(plane), sphere.centre) + plane.w < -reach) return true;
    return false;
}

ScreenBox ShadowFootprint(const glm::mat4& viewProjection, int width, int height, const Sphere& caster,
                          glm::vec3 light, float low, float high, float spread) {
    const ScreenBox whole{0, 0, width, height};
    // A nearly level light throws shadows too long to bound, and the divisions by down need it
    // well above zero.
    if (light.y > -0.05f) return whole;
    // From the caster down along the light through the band of heights, as wide as a sphere's
    // shadow is long on flat ground.
    float down = -light.y;
    // Steps along the light to the top and bottom of the band, always including 0, the caster
    // itself. Centre height 2, band 0 to 3 and down 0.5 give -2 and 4, which are heights 3 and 0.
    float first = std::min(0.0f, (caster.centre.y - high) / down);
    float last = std::max(0.0f, (caster.centre.y - low) / down);
    glm::vec3 a = caster.centre + light * first, b = caster.centre + light * last;
    glm::vec3 reach(caster.radius / down + spread);
    glm::vec3 lowCorner = glm::min(a, b) - reach, highCorner = glm::max(a, b) + reach;
    glm::vec2 least(1e30f), most(-1e30f);
    for (int corner = 0; corner < 8; corner++) {
        glm::vec3 point((corner & 1) ? highCorner.x : lowCorner.x, (corner & 2) ? highCorner.y : lowCorner.y,
                        (corner & 4) ? highCorner.z : lowCorner.z);
        glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
        // A corner at or behind the eye has no usable projection, so the box can't be bounded.
        if (clip.w < 1e-3f) return whole;
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        least = glm::min(least, ndc);
        most = glm::max(most, ndc);
    }
    // Low edges round down and high edges up, so partly covered pixels count. A box wholly off one
    // side clamps to zero width, which SplitIntoTiles ignores.
    auto pixel = [](float ndc, int size, bool up) {
        float at = (ndc * 0.5f + 0.5f) * static_cast<float>(size);
        at = up ? std::ceil(at) : std::floor(at);
        return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(size)));
    };
    return {pixel(least.x, width, false), pixel(least.y, height, false), pixel(most.x, width, true),
            pixel(most.y, height, true)};
}

TileSplit SplitIntoTiles(int width, int height, int tile, const std::vector<ScreenBox>& boxes) {
    TileSplit split;
    if (width <= 0 || height <= 0) return split;
    tile = std::max(1, tile);
    // Rounded up, so a partial tile at the edge counts: 100 pixels in tiles of 32 make 4 columns.
    const int columns = (width + tile - 1) / tile, rows = (height + tile - 1) / tile;
    std::vector<char> touched(static_cast<std::size_t>(columns * rows), 0);
    for (const ScreenBox& box : boxes) {
        if (box.x1 <= box.x0 || box.y1 <= box.y0) continue;
        // Half-open tile ranges: with tiles of 32, a box from x 40 to 64 gives c0 1 and c1 2,
        // column 1 alone.
        int c0 = std::max(0, box.x0 / tile), c1 = std::min(columns, (box.x1 + tile - 1) / tile);
        int r0 = std::max(0, box.y0 / tile), r1 = std::min(rows, (box.y1 + tile - 1) / tile);
        for (int r = r0; r < r1; r++)
            for (int c = c0; c < c1; c++) touched[static_cast<std::size_t>(r * columns + c)] = 1;
    }
    // Rectangles still growing upwards: a run of a row and whether it is touched.
    struct Open {
        int c0, c1, r0;
        bool touched;
        bool extended;
    };
    std::vector<Open> open;
    auto close = [&](const Open& run, int r1) {
        // The last row and column are cut to the view's edge.
        ScreenBox box{run.c0 * tile, run.r0 * tile, std::min(width, run.c1 * tile),
                      std::min(height, r1 * tile)};
        (run.touched ? split.touched : split.untouched).push_back(box);
    };
    // Goes one row past the end; that row has no runs, so whatever is still open gets closed.
    for (int r = 0; r <= rows; r++) {
        for (Open& run : open) run.extended = false;
        std::vector<Open> next;
        for (int c = 0; r < rows && c < columns;) {
            bool state = touched[static_cast<std::size_t>(r * columns + c)] != 0;
            int end = c;
            while (end < columns && (touched[static_cast<std::size_t>(r * columns + end)] != 0) == state)
                end++;
            // A run grows only if the row below had one with the same columns and the same state;
            // otherwise a new rectangle starts here.
            auto same = std::find_if(open.begin(), open.end(), [&](const Open& run) {
                return run.c0 == c && run.c1 == end && run.touched == state;
            });
            if (same != open.end()) {
                same->extended = true;
                next.push_back(*same);
            } else {
                next.push_back({c, end, r, state, true});
            }
            c = end;
        }
        // Runs not continued by this row end at its lower edge. This must happen before open is
        // replaced.
        for (const Open& run : open)
            if (!run.extended) close(run, r);
        open = std::move(next);
    }
    return split;
}

}  // namespace engine::detail
