/*
 * Turns the contours of one tile into convex polygons that know their neighbours. Build
 * triangulates each contour, welds its corners into vertices shared by the whole tile and merges
 * the triangles into larger polygons. It then drops the vertices marked removable, filling each
 * hole through the same Triangulate and MergePolys steps. Neighbours are linked last, because
 * dropping a vertex renumbers both vertices and polygons. The working arrays are members of the
 * builder and are overwritten by each Build, so one builder cannot serve two builds at once.
 */
#include "TilePolyMesh.h"

#include <DetourNavMesh.h>

#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine::detail {
namespace {

// In mesh.polys a polygon takes 2 * kNvp shorts: first its corners, packed to the front and padded
// with kNull, then one neighbour per side. The loose polygons handed to MergePolys have the corner
// half alone.
constexpr int kNvp = TilePolyMesh::kVertsPerPoly;
static_assert(kNvp == DT_VERTS_PER_POLYGON);
// One value serves as corner padding, as the end of a linked chain and as "no neighbour", so no
// real vertex, edge or polygon may have this index.
constexpr unsigned short kNull = DT_TILECACHE_NULL_IDX;
// Edges of the polygons round one removed vertex, at most.
constexpr int kMaxHoleEdges = 48;
// Must stay a power of two: AddVertex picks the bucket by masking the hash with kVertexBuckets -
// 1.
constexpr int kVertexBuckets = 1 << 8;

// Every step below decides as the tile cache's builder does, in the same order, so the meshes match
// to the index; only the bookkeeping of the merges differs.

int Prev(int i, int n) {
    return i - 1 >= 0 ? i - 1 : n - 1;
}
int Next(int i, int n) {
    return i + 1 < n ? i + 1 : 0;
}

// Contour vertices are 4 bytes: x, y, z, flags.
int Area2(const unsigned char* a, const unsigned char* b, const unsigned char* c) {
    // Twice the signed area of abc on the xz plane, height ignored. With a = (0, 0), b = (0, 1), c
    // = (1, 0) it gives 0 * 0 - 1 * 1 = -1, and a negative result is what Left calls left. The
    // bytes are promoted to int, so the differences can go below zero.
    return (b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]);
}
bool Left(const unsigned char* a, const unsigned char* b, const unsigned char* c) {
    return Area2(a, b, c) < 0;
}
bool LeftOn(const unsigned char* a, const unsigned char* b, const unsigned char* c) {
    return Area2(a, b, c) <= 0;
}
bool Collinear(const unsigned char* a, const unsigned char* b, const unsigned char* c) {
    return Area2(a, b, c) == 0;
}

// ab and cd cross at a point inside both.
bool CrossProperly(const unsigned char* a, const unsigned char* b, const unsigned char* c,
                   const unsigned char* d) {
    // Any three points in line rule out a proper crossing, so the sign tests below never see a
    // zero area. Segments that merely touch are picked up by Between, in Cross.
    if (Collinear(a, b, c) || Collinear(a, b, d) || Collinear(c, d, a) || Collinear(c, d, b)) return false;
    return Left(a, b, c) != Left(a, b, d) && Left(c, d, a) != Left(c, d, b);
}

// c lies on the closed segment ab.
bool Between(const unsigned char* a, const unsigned char* b, const unsigned char* c) {
    if (!Collinear(a, b, c)) return false;
    // x orders the points unless the segment has a single x; then z must. For a = (3, 1), b = (3,
    // 9), c = (3, 5) the x values say nothing, and 1 <= 5 <= 9 puts c on the segment.
    if (a[0] != b[0]) return (a[0] <= c[0] && c[0] <= b[0]) || (a[0] >= c[0] && c[0] >= b[0]);
    return (a[2] <= c[2] && c[2] <= b[2]) || (a[2] >= c[2] && c[2] >= b[2]);
}

bool Cross(const unsigned char* a, const unsigned char* b, const unsigned char* c, const unsigned char* d) {
    return CrossProperly(a, b, c, d) || Between(a, b, c) || Between(a, b, d) || Between(c, d, a) ||
           Between(c, d, b);
}

// Compares positions, not indices: two corners of an outline can have different indices and still
// stand on one spot. Height does not count.
bool SameSpot(const unsigned char* a, const unsigned char* b) {
    return a[0] == b[0] && a[2] == b[2];
}

const unsigned char* Corner(const unsigned char* verts, const unsigned short* indices, int i) {
    // The mask strips the clip mark that Triangulate keeps in the top bit; without it a marked
    // index would point far outside the vertices.
    return &verts[(indices[i] & 0x7fff) * 4];
}

// (i, j) crosses no edge of the outline but those that meet i or j.
bool ClearOfEdges(int i, int j, int n, const unsigned char* verts, const unsigned short* indices) {
    const unsigned char* d0 = Corner(verts, indices, i);
    const unsigned char* d1 = Corner(verts, indices, j);
    // Segments whose bounds do not meet cannot touch: most edges are ruled out by that alone.
    const int minX = std::min(d0[0], d1[0]), maxX = std::max(d0[0], d1[0]);
    // The comparisons with these bounds are strict, so boxes that just touch still go on to the
    // exact test.
    const int minZ = std::min(d0[2], d1[2]), maxZ = std::max(d0[2], d1[2]);
    for (int k = 0; k < n; k++) {
        const int k1 = Next(k, n);
        // Edges that end at i or j touch the diagonal there by nature and would otherwise rule out
        // every diagonal.
        if (k == i || k1 == i || k == j || k1 == j) continue;
        const unsigned char* p0 = Corner(verts, indices, k);
        const unsigned char* p1 = Corner(verts, indices, k1);
        if (std::max(p0[0], p1[0]) < minX || std::min(p0[0], p1[0]) > maxX || std::max(p0[2], p1[2]) < minZ ||
            std::min(p0[2], p1[2]) > maxZ)
            continue;
        // The same exemption for corners that have another index but stand on the spot of i or j.
        if (SameSpot(d0, p0) || SameSpot(d1, p0) || SameSpot(d0, p1) || SameSpot(d1, p1)) continue;
        if (Cross(d0, d1, p0, p1)) return false;
    }
    return true;
}

// (i, j) leaves i into the inside of the outline.
bool InCone(int i, int j, int n, const unsigned char* verts, const unsigned short* indices) {
    const unsigned char* pi = Corner(verts, indices, i);
    const unsigned char* pj = Corner(verts, indices, j);
    const unsigned char* next = Corner(verts, indices, Next(i, n));
    const unsigned char* prev = Corner(verts, indices, Prev(i, n));
    // At a convex or straight corner the diagonal must lie strictly between the two sides. At a
    // reflex corner it is easier to test for the outer wedge and negate, since the inside spans
    // more than half a turn.
    if (LeftOn(prev, pi, next)) return Left(pi, pj, prev) && Left(pj, pi, next);
    return !(LeftOn(pi, pj, next) && LeftOn(pj, pi, prev));
}

bool Diagonal(int i, int j, int n, const unsigned char* verts, const unsigned short* indices) {
    // InCone looks at one corner and its two neighbours, while ClearOfEdges walks the whole
    // outline, so the cheap test goes first.
    return InCone(i, j, n, verts, indices) && ClearOfEdges(i, j, n, verts, indices);
}

// Ear clipping, shortest ear first. The top bit of an index marks a corner that can be clipped.
// Negative when it got stuck, with that many triangles made.
int Triangulate(int n, const unsigned char* verts, unsigned short* indices, unsigned short* tris) {
    // Needs n of at least 3, because the last triangle is taken from indices[0] to indices[2]
    // unchecked. A full run makes n - 2 triangles, so 5 corners give 3. The index array is used up
    // on the way: clipped corners are squeezed out and marks are left in it.
    int count = 0;
    unsigned short* out = tris;
    for (int i = 0; i < n; i++) {
        const int i1 = Next(i, n);
        // The mark sits on the middle corner i1, the one that is cut off when i is joined to the
        // corner after it.
        if (Diagonal(i, Next(i1, n), n, verts, indices)) indices[i1] |= 0x8000;
    }
    while (n > 3) {
        int shortest = -1;
        int best = -1;
        for (int i = 0; i < n; i++) {
            const int i1 = Next(i, n);
            if (!(indices[i1] & 0x8000)) continue;
            const unsigned char* p0 = Corner(verts, indices, i);
            const unsigned char* p2 = Corner(verts, indices, Next(i1, n));
            const int dx = p2[0] - p0[0];
            const int dz = p2[2] - p0[2];
            const int length = dx * dx + dz * dz;
            if (shortest < 0 || length < shortest) {
                shortest = length;
                best = i;
            }
        }
        // No corner can be clipped, as may happen when an outline touches itself. The triangles
        // made so far are already in `tris`; stuck before the first one, the result is plain 0.
        if (best == -1) return -count;
        int i = best;
        int i1 = Next(i, n);
        const int i2 = Next(i1, n);
        *out++ = indices[i] & 0x7fff;
        *out++ = indices[i1] & 0x7fff;
        *out++ = indices[i2] & 0x7fff;
        count++;
        n--;
        // n is already lowered, so indices[k + 1] reaches at most the old last corner.
        for (int k = i1; k < n; k++) indices[k] = indices[k + 1];
        // If the clipped corner was the last one, its follower is corner 0. With 5 corners and
        // best = 3, i1 is 4; n drops to 4, nothing shifts, i1 becomes 0 and i becomes 3.
        if (i1 >= n) i1 = 0;
        i = Prev(i1, n);
        // Clipping changes the neighbours of just the two corners beside the ear, so these two are
        // tested again and the other marks stand.
        if (Diagonal(Prev(i, n), i1, n, verts, indices))
            indices[i] |= 0x8000;
        else
            indices[i] &= 0x7fff;
        if (Diagonal(i, Next(i1, n), n, verts, indices))
            indices[i1] |= 0x8000;
        else
            indices[i1] &= 0x7fff;
    }
    *out++ = indices[0] & 0x7fff;
    *out++ = indices[1] & 0x7fff;
    *out++ = indices[2] & 0x7fff;
    count++;
    return count;
}

int CountPolyVerts(const unsigned short* p) {
    for (int i = 0; i < kNvp; i++)
        if (p[i] == kNull) return i;
    return kNvp;
}

// Mesh vertices are 3 shorts: x, y, z.
bool LeftOfMesh(const unsigned short* a, const unsigned short* b, const unsigned short* c) {
    // The same test as Left, for mesh vertices; a straight corner does not count as left.
    return (b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]) < 0;
}

// The squared length of the edge pa and pb share when joining them keeps a convex polygon of at most
// kNvp corners, else -1. Of several shared edges the last of pa's is taken.
int MergeValue(const unsigned short* pa, const unsigned short* pb, const unsigned short* verts, int& ea,
               int& eb) {
    const int na = CountPolyVerts(pa);
    const int nb = CountPolyVerts(pb);
    // The shared edge's two corners are counted in both polygons, hence the 2. With 6 as the
    // limit, two quads fit (4 + 4 - 2 = 6), but a pentagon and a quad do not (7).
    if (na + nb - 2 > kNvp) return -1;
    ea = -1;
    eb = -1;
    for (int i = 0; i < na; i++) {
        unsigned short va0 = pa[i], va1 = pa[Next(i, na)];
        // Neighbours run along their common edge in opposite directions, so the ends are put in
        // order before they are compared.
        if (va0 > va1) std::swap(va0, va1);
        for (int j = 0; j < nb; j++) {
            unsigned short vb0 = pb[j], vb1 = pb[Next(j, nb)];
            if (vb0 > vb1) std::swap(vb0, vb1);
            if (va0 == vb0 && va1 == vb1) {
                ea = i;
                eb = j;
                break;
            }
        }
    }
    if (ea == -1 || eb == -1) return -1;
    // Joining changes the angle at the two ends of the shared edge and nowhere else. Each check
    // takes the corner before that end in one polygon and the corner after it in the other. A
    // straight angle is refused too.
    if (!LeftOfMesh(&verts[pa[(ea + na - 1) % na] * 3], &verts[pa[ea] * 3], &verts[pb[(eb + 2) % nb] * 3]))
        return -1;
    if (!LeftOfMesh(&verts[pb[(eb + nb - 1) % nb] * 3], &verts[pb[eb] * 3], &verts[pa[(ea + 2) % na] * 3]))
        return -1;
    const unsigned short* a = &verts[pa[ea] * 3];
    const unsigned short* b = &verts[pa[(ea + 1) % na] * 3];
    const int dx = a[0] - b[0];
    const int dz = a[2] - b[2];
    return dx * dx + dz * dz;
}

void Join(unsigned short* pa, const unsigned short* pb, int ea, int eb) {
    // Starting after the shared edge in each polygon takes every corner once. With pa = A B C, pb
    // = D B A, ea = 0 and eb = 1, it takes B C from pa and A D from pb, giving B C A D. MergeValue
    // has limited the sum to kNvp corners, so copying the first kNvp back loses none.
    unsigned short joined[kNvp * 2];
    std::fill(std::begin(joined), std::end(joined), kNull);
    const int na = CountPolyVerts(pa);
    const int nb = CountPolyVerts(pb);
    int n = 0;
    for (int i = 0; i < na - 1; i++) joined[n++] = pa[(ea + 1 + i) % na];
    for (int i = 0; i < nb - 1; i++) joined[n++] = pb[(eb + 1 + i) % nb];
    std::copy(joined, joined + kNvp, pa);
}

// Joins polygons (kNvp shorts each) pair by pair while some pair can be joined: each round takes the
// pair of highest value, the first in (j, k) order on a tie, and moves the last polygon into the
// place of the one joined away. Values are kept in a table and measured again only for pairs with a
// polygon that changed or moved. `areas` follows the polygons when given.
void MergePolys(unsigned short* polys, int& count, const unsigned short* verts, unsigned char* areas,
                TilePolyMeshBuilder::MergeScratch& scratch) {
    // The row width stays at the starting count while `count` shrinks; changing it would move
    // every value in the table.
    const int stride = count;
    if (count < 2) return;
    std::vector<int>& values = scratch.values;
    // Values left by an earlier call may remain, which does no harm: the cells read are those with
    // j < k < count, and all of them are measured first.
    values.resize(static_cast<std::size_t>(stride) * stride);
    auto value = [&](int j, int k) -> int& { return values[static_cast<std::size_t>(j) * stride + k]; };
    // A bit per vertex index modulo 64: polygons whose masks do not meet share no vertex, so no edge,
    // and MergeValue would say -1 after comparing every pair of their edges.
    std::vector<std::uint64_t>& masks = scratch.masks;
    masks.resize(static_cast<std::size_t>(stride));
    auto maskOf = [&](int j) {
        std::uint64_t mask = 0;
        const unsigned short* p = &polys[j * kNvp];
        // Indices 5 and 69 both set bit 5, so a common bit proves nothing and MergeValue still has
        // to look. Masks without a common bit do prove that no vertex is shared.
        for (int i = 0; i < kNvp && p[i] != kNull; i++) mask |= std::uint64_t{1} << (p[i] & 63);
        return mask;
    };
    for (int j = 0; j < count; j++) masks[static_cast<std::size_t>(j)] = maskOf(j);
    auto measure = [&](int j, int k) {
        if (!(masks[static_cast<std::size_t>(j)] & masks[static_cast<std::size_t>(k)])) {
            value(j, k) = -1;
            return;
        }
        int ea = 0, eb = 0;
        value(j, k) = MergeValue(&polys[j * kNvp], &polys[k * kNvp], verts, ea, eb);
    };
    for (int j = 0; j < count - 1; j++)
        for (int k = j + 1; k < count; k++) measure(j, k);
    while (true) {
        int best = 0, bestA = 0, bestB = 0;
        for (int j = 0; j < count - 1; j++) {
            const int* row = &values[static_cast<std::size_t>(j) * stride];
            for (int k = j + 1; k < count; k++)
                if (row[k] > best) {
                    best = row[k];
                    bestA = j;
                    bestB = k;
                }
        }
        // `best` starts at 0, so pairs marked -1 cannot win. Every other round removes one
        // polygon, so the loop ends.
        if (best <= 0) return;
        int ea = 0, eb = 0;
        // The table keeps the length but not which sides meet, so they are looked up again for the
        // winner.
        MergeValue(&polys[bestA * kNvp], &polys[bestB * kNvp], verts, ea, eb);
        Join(&polys[bestA * kNvp], &polys[bestB * kNvp], ea, eb);
        masks[static_cast<std::size_t>(bestA)] = maskOf(bestA);
        const int last = count - 1;
        std::copy(&polys[last * kNvp], &polys[last * kNvp] + kNvp, &polys[bestB * kNvp]);
        masks[static_cast<std::size_t>(bestB)] = masks[static_cast<std::size_t>(last)];
        // areas[bestA] is left alone, so a joined polygon keeps the area of the earlier of the
        // two.
        if (areas) areas[bestB] = areas[last];
        count--;
        if (bestB != last) {
            // Pairs with a polygon before it keep their order and so their value; the rest swap order.
            for (int i = 0; i < bestB; i++) value(i, bestB) = value(i, last);
            for (int m = bestB + 1; m < count; m++) measure(bestB, m);
        }
        // Must follow the move above, which copies an outdated value into (bestA, bestB). With 5
        // polygons, bestA = 1 and bestB = 2, polygon 4 moves to place 2, (0, 2) and (1, 2) are
        // copied and (2, 3) is measured; then (0, 1), (1, 2) and (1, 3) are measured for the
        // joined polygon.
        for (int i = 0; i < bestA; i++) measure(i, bestA);
        for (int m = bestA + 1; m < count; m++) measure(bestA, m);
    }
}

int AddVertex(unsigned short x, unsigned short y, unsigned short z, unsigned short* verts,
              unsigned short* firstVert, unsigned short* nextVert, int& count) {
    // Height is left out of the hash, because vertices with slightly different heights have to
    // land in the same bucket to be found.
    const unsigned int hash = 0x8da6b343u * x + 0xcb1ab31fu * z;
    const int bucket = static_cast<int>(hash & (kVertexBuckets - 1));
    for (unsigned short i = firstVert[bucket]; i != kNull; i = nextVert[i]) {
        const unsigned short* v = &verts[i * 3];
        // Heights 10 and 12 are welded, 10 and 13 are not. The vertex keeps the height it was
        // first added with, so the order of the contours matters.
        if (v[0] == x && v[2] == z && std::abs(v[1] - y) <= 2) return i;
    }
    // There is no room check here: Build sizes the arrays for every contour corner becoming a
    // vertex of its own.
    const auto i = static_cast<unsigned short>(count++);
    unsigned short* v = &verts[i * 3];
    v[0] = x;
    v[1] = y;
    v[2] = z;
    nextVert[i] = firstVert[bucket];
    firstVert[bucket] = i;
    return i;
}

// Whether dropping vertex `rem` leaves a hole one fan of polygons can fill.
bool CanRemoveVertex(const TilePolyMesh& mesh, unsigned short rem) {
    int touched = 0;
    int remainingEdges = 0;
    for (int i = 0; i < mesh.polyCount; i++) {
        const unsigned short* p = &mesh.polys[i * kNvp * 2];
        const int nv = CountPolyVerts(p);
        int removed = 0;
        for (int j = 0; j < nv; j++)
            if (p[j] == rem) {
                touched++;
                removed++;
            }
        // A polygon that has `rem` once loses the two sides meeting there: a quad leaves 2, a
        // triangle 1.
        if (removed) remainingEdges += nv - (removed + 1);
    }
    // Two edges or fewer cannot outline a polygon. Two triangles round the vertex leave 1 + 1 = 2
    // and are refused.
    if (remainingEdges <= 2) return false;
    // Each polygon touched adds at most two entries to `edges`, so this keeps the array from
    // overflowing: 24 polygons make 48 entries and pass, 25 are refused.
    if (touched * 2 > kMaxHoleEdges) return false;
    unsigned short edges[kMaxHoleEdges * 3];
    int edgeCount = 0;
    for (int i = 0; i < mesh.polyCount; i++) {
        const unsigned short* p = &mesh.polys[i * kNvp * 2];
        const int nv = CountPolyVerts(p);
        for (int j = 0, k = nv - 1; j < nv; k = j++) {
            if (p[j] != rem && p[k] != rem) continue;
            int a = p[j], b = p[k];
            // After the swap `a` is the vertex to drop and `b` the far end, so entries can be
            // matched by `b` alone.
            if (b == rem) std::swap(a, b);
            bool exists = false;
            for (int m = 0; m < edgeCount; m++) {
                unsigned short* e = &edges[m * 3];
                if (e[1] == b) {
                    e[2]++;
                    exists = true;
                }
            }
            if (!exists) {
                unsigned short* e = &edges[edgeCount * 3];
                e[0] = static_cast<unsigned short>(a);
                e[1] = static_cast<unsigned short>(b);
                e[2] = 1;
                edgeCount++;
            }
        }
    }
    int open = 0;
    for (int i = 0; i < edgeCount; i++)
        if (edges[i * 3 + 2] < 2) open++;
    // An edge used once lies on the rim. A vertex inside the mesh has none of these and one on the
    // rim of a single fan has two. More means separate fans that meet at the vertex, whose removal
    // would leave several holes.
    return open <= 2;
}

void PushFront(unsigned short v, unsigned short* list, int& count) {
    // The caller checks for room first; neither push does.
    count++;
    for (int i = count - 1; i > 0; i--) list[i] = list[i - 1];
    list[0] = v;
}

void PushBack(unsigned short v, unsigned short* list, int& count) {
    list[count++] = v;
}

dtStatus RemoveVertex(TilePolyMesh& mesh, unsigned short rem, int maxTris,
                      TilePolyMeshBuilder::MergeScratch& scratch) {
    // Takes out every polygon round `rem`, keeps their outer edges, closes the gap in the vertex
    // numbers, then fills the hole with new polygons. CanRemoveVertex has to agree beforehand. A
    // failure can leave the mesh half edited, so Build stops and passes the status on.
    int edgeCount = 0;
    unsigned short edges[kMaxHoleEdges * 3];
    int holeCount = 0;
    unsigned short hole[kMaxHoleEdges];
    int holeAreaCount = 0;
    unsigned short holeAreas[kMaxHoleEdges];

    for (int i = 0; i < mesh.polyCount; i++) {
        unsigned short* p = &mesh.polys[i * kNvp * 2];
        const int nv = CountPolyVerts(p);
        bool hasRem = false;
        for (int j = 0; j < nv; j++)
            if (p[j] == rem) hasRem = true;
        if (!hasRem) continue;
        for (int j = 0, k = nv - 1; j < nv; k = j++) {
            if (p[j] == rem || p[k] == rem) continue;
            if (edgeCount >= kMaxHoleEdges) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            unsigned short* e = &edges[edgeCount * 3];
            // Direction is kept as the polygon winds, so the end of one edge is the start of the
            // next and they can be chained later.
            e[0] = p[k];
            e[1] = p[j];
            e[2] = mesh.areas[i];
            edgeCount++;
        }
        const unsigned short* lastPoly = &mesh.polys[(mesh.polyCount - 1) * kNvp * 2];
        std::copy(lastPoly, lastPoly + kNvp, p);
        std::fill(p + kNvp, p + 2 * kNvp, kNull);
        mesh.areas[i] = mesh.areas[mesh.polyCount - 1];
        mesh.polyCount--;
        // The last polygon has just moved into this place and has to be looked at too.
        i--;
    }

    for (int i = rem; i < mesh.vertCount; i++) {
        mesh.verts[i * 3 + 0] = mesh.verts[(i + 1) * 3 + 0];
        mesh.verts[i * 3 + 1] = mesh.verts[(i + 1) * 3 + 1];
        mesh.verts[i * 3 + 2] = mesh.verts[(i + 1) * 3 + 2];
    }
    mesh.vertCount--;
    for (int i = 0; i < mesh.polyCount; i++) {
        unsigned short* p = &mesh.polys[i * kNvp * 2];
        const int nv = CountPolyVerts(p);
        for (int j = 0; j < nv; j++)
            if (p[j] > rem) p[j]--;
    }
    for (int i = 0; i < edgeCount; i++) {
        if (edges[i * 3 + 0] > rem) edges[i * 3 + 0]--;
        if (edges[i * 3 + 1] > rem) edges[i * 3 + 1]--;
    }
    if (edgeCount == 0) return DT_SUCCESS;

    // Chain the edges into the outline of the hole, growing it at either end.
    PushBack(edges[0], hole, holeCount);
    // holeAreas grows at the same end as `hole` each time, so entry i of one belongs to entry i of
    // the other.
    PushBack(edges[2], holeAreas, holeAreaCount);
    while (edgeCount) {
        bool matched = false;
        for (int i = 0; i < edgeCount; i++) {
            const unsigned short ea = edges[i * 3 + 0];
            const unsigned short eb = edges[i * 3 + 1];
            const unsigned short area = edges[i * 3 + 2];
            bool added = false;
            if (hole[0] == eb) {
                if (holeCount >= kMaxHoleEdges) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
                PushFront(ea, hole, holeCount);
                PushFront(area, holeAreas, holeAreaCount);
                added = true;
            } else if (hole[holeCount - 1] == ea) {
                if (holeCount >= kMaxHoleEdges) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
                PushBack(eb, hole, holeCount);
                PushBack(area, holeAreas, holeAreaCount);
                added = true;
            }
            if (added) {
                // The last edge replaces the one used up, and stepping back tests it at once.
                edges[i * 3 + 0] = edges[(edgeCount - 1) * 3 + 0];
                edges[i * 3 + 1] = edges[(edgeCount - 1) * 3 + 1];
                edges[i * 3 + 2] = edges[(edgeCount - 1) * 3 + 2];
                edgeCount--;
                matched = true;
                i--;
            }
        }
        // A whole pass without a match means the edges left over do not connect to the outline;
        // going on would loop forever.
        if (!matched) break;
    }

    unsigned short tris[kMaxHoleEdges * 3];
    unsigned char holeVerts[kMaxHoleEdges * 4];
    unsigned short holeIndices[kMaxHoleEdges];
    for (int i = 0; i < holeCount; i++) {
        const unsigned short v = hole[i];
        // Triangulate reads contour vertices, so the shorts go back into bytes. Nothing is cut
        // off, as Build filled them from contour bytes.
        holeVerts[i * 4 + 0] = static_cast<unsigned char>(mesh.verts[v * 3 + 0]);
        holeVerts[i * 4 + 1] = static_cast<unsigned char>(mesh.verts[v * 3 + 1]);
        holeVerts[i * 4 + 2] = static_cast<unsigned char>(mesh.verts[v * 3 + 2]);
        holeVerts[i * 4 + 3] = 0;
        holeIndices[i] = static_cast<unsigned short>(i);
    }
    int triCount = Triangulate(holeCount, holeVerts, holeIndices, tris);
    // A triangulation that got stuck still fills part of the hole, and that part is kept.
    if (triCount < 0) triCount = -triCount;
    if (triCount > kMaxHoleEdges) return DT_FAILURE | DT_BUFFER_TOO_SMALL;

    unsigned short polys[kMaxHoleEdges * kNvp];
    unsigned char polyAreas[kMaxHoleEdges];
    int polyCount = 0;
    std::fill(polys, polys + triCount * kNvp, kNull);
    for (int j = 0; j < triCount; j++) {
        const unsigned short* t = &tris[j * 3];
        if (t[0] == t[1] || t[0] == t[2] || t[1] == t[2]) continue;
        // Triangles refer to places in the outline; `hole` turns these into mesh vertices. The
        // area comes from the place of the triangle's first corner.
        polys[polyCount * kNvp + 0] = hole[t[0]];
        polys[polyCount * kNvp + 1] = hole[t[1]];
        polys[polyCount * kNvp + 2] = hole[t[2]];
        polyAreas[polyCount] = static_cast<unsigned char>(holeAreas[t[0]]);
        polyCount++;
    }
    if (!polyCount) return DT_SUCCESS;
    MergePolys(polys, polyCount, mesh.verts.data(), polyAreas, scratch);

    for (int i = 0; i < polyCount; i++) {
        // maxTris is the number of polygons the mesh arrays were sized for.
        if (mesh.polyCount >= maxTris) break;
        unsigned short* p = &mesh.polys[mesh.polyCount * kNvp * 2];
        // The place may still hold a polygon moved away earlier, so both halves are cleared before
        // the corners go in.
        std::fill(p, p + kNvp * 2, kNull);
        std::copy(&polys[i * kNvp], &polys[i * kNvp] + kNvp, p);
        mesh.areas[mesh.polyCount] = polyAreas[i];
        mesh.polyCount++;
    }
    return DT_SUCCESS;
}

bool RangesOverlap(unsigned short amin, unsigned short amax, unsigned short bmin, unsigned short bmax) {
    // Ranges that merely touch do not overlap: 0 to 4 and 4 to 8 fail, 0 to 4 and 3 to 8 pass.
    // This keeps an edge that just meets the end of a portal from becoming one.
    return !(amin >= bmax || amax <= bmin);
}

// Fills each polygon's neighbours: another polygon's index, or a portal to the next tile (0x8000 and
// the side), or none.
void BuildAdjacency(TilePolyMesh& mesh, const dtTileCacheContourSet& contours,
                    std::vector<unsigned short>& lists, std::vector<TilePolyMeshBuilder::Edge>& edgeStore) {
    using Edge = TilePolyMeshBuilder::Edge;
    const int maxEdges = mesh.polyCount * kNvp;
    // One array holds two: the first edge of each vertex, then the next edge for each edge. An
    // edge is filed under its lower vertex index.
    lists.assign(static_cast<std::size_t>(mesh.vertCount + maxEdges), kNull);
    unsigned short* firstEdge = lists.data();
    unsigned short* nextEdge = firstEdge + mesh.vertCount;
    edgeStore.resize(static_cast<std::size_t>(maxEdges));
    Edge* edges = edgeStore.data();
    int edgeCount = 0;
    unsigned short* polys = mesh.polys.data();
    auto edgeEnd = [](const unsigned short* t, int j) {
        return (j + 1 >= kNvp || t[j + 1] == kNull) ? t[0] : t[j + 1];
    };
    // An edge from `from` to `to` of polygon i's side j, open until a neighbour claims its other side.
    auto addEdge = [&](unsigned short from, unsigned short to, int i, int j) {
        Edge& edge = edges[edgeCount];
        edge.vert[0] = from;
        edge.vert[1] = to;
        edge.poly[0] = static_cast<unsigned short>(i);
        edge.polyEdge[0] = static_cast<unsigned short>(j);
        // The same polygon on both sides means the edge is open, and 0xff means it has no portal
        // either. The later passes rely on both marks.
        edge.poly[1] = static_cast<unsigned short>(i);
        edge.polyEdge[1] = 0xff;
        nextEdge[edgeCount] = firstEdge[from];
        firstEdge[from] = static_cast<unsigned short>(edgeCount);
        edgeCount++;
    };

    for (int i = 0; i < mesh.polyCount; i++) {
        const unsigned short* t = &polys[i * kNvp * 2];
        for (int j = 0; j < kNvp; j++) {
            if (t[j] == kNull) break;
            const unsigned short v0 = t[j], v1 = edgeEnd(t, j);
            // Polygons wind the same way, so a shared side runs up in index for one and down for
            // the other. This pass files the upward ones. If polygon 0 has side 3 to 7, polygon
            // 2's side 7 to 3 looks under vertex 3 in the next pass and becomes its poly[1].
            if (v0 < v1) addEdge(v0, v1, i, j);
        }
    }
    for (int i = 0; i < mesh.polyCount; i++) {
        const unsigned short* t = &polys[i * kNvp * 2];
        for (int j = 0; j < kNvp; j++) {
            if (t[j] == kNull) break;
            const unsigned short v0 = t[j], v1 = edgeEnd(t, j);
            if (v0 <= v1) continue;
            bool found = false;
            for (unsigned short e = firstEdge[v1]; e != kNull; e = nextEdge[e]) {
                Edge& edge = edges[e];
                // An edge that already has its neighbour is passed over, so a third polygon on the
                // same two vertices cannot replace it.
                if (edge.vert[1] == v0 && edge.poly[0] == edge.poly[1]) {
                    edge.poly[1] = static_cast<unsigned short>(i);
                    edge.polyEdge[1] = static_cast<unsigned short>(j);
                    found = true;
                    break;
                }
            }
            // Filed although nobody shares it, because the portal search below goes through the
            // edge list.
            if (!found) addEdge(v1, v0, i, j);  // an open edge
        }
    }

    // Open edges along a contour's portal side lead into the next tile.
    const unsigned short* verts = mesh.verts.data();
    for (int i = 0; i < contours.nconts; i++) {
        const dtTileCacheContour& contour = contours.conts[i];
        if (contour.nverts < 3) continue;
        for (int j = 0, k = contour.nverts - 1; j < contour.nverts; k = j++) {
            const unsigned char* va = &contour.verts[k * 4];
            const unsigned char* vb = &contour.verts[j * 4];
            // The low four bits of a contour vertex name the portal side of the edge that starts
            // there; 0xf means it has none.
            const unsigned char dir = va[3] & 0xf;
            if (dir == 0xf) continue;
            // Sides 0 and 2 run along z at a fixed x, 1 and 3 along x at a fixed z.
            const int fixed = (dir == 0 || dir == 2) ? 0 : 2;
            const int along = 2 - fixed;
            const unsigned short at = va[fixed];
            unsigned short lo = va[along], hi = vb[along];
            if (lo > hi) std::swap(lo, hi);
            for (int m = 0; m < edgeCount; m++) {
                Edge& e = edges[m];
                if (e.poly[0] != e.poly[1]) continue;
                const unsigned short* eva = &verts[e.vert[0] * 3];
                const unsigned short* evb = &verts[e.vert[1] * 3];
                if (eva[fixed] != at || evb[fixed] != at) continue;
                unsigned short elo = eva[along], ehi = evb[along];
                if (elo > ehi) std::swap(elo, ehi);
                // An open edge has no neighbour side to store, so the field holds the portal side
                // instead, replacing 0xff.
                if (RangesOverlap(lo, hi, elo, ehi)) e.polyEdge[1] = dir;
            }
        }
    }

    for (int i = 0; i < edgeCount; i++) {
        const Edge& e = edges[i];
        if (e.poly[0] != e.poly[1]) {
            // Each polygon gets the other's index in its neighbour half, at the side they share.
            // For a portal on side 2 the entry is 0x8002, and an open edge without a portal keeps
            // the kNull it was filled with.
            polys[e.poly[0] * kNvp * 2 + kNvp + e.polyEdge[0]] = e.poly[1];
            polys[e.poly[1] * kNvp * 2 + kNvp + e.polyEdge[1]] = e.poly[0];
        } else if (e.polyEdge[1] != 0xff) {
            polys[e.poly[0] * kNvp * 2 + kNvp + e.polyEdge[0]] =
                static_cast<unsigned short>(0x8000 | e.polyEdge[1]);
        }
    }
}

}  // namespace

dtStatus TilePolyMeshBuilder::Build(const dtTileCacheContourSet& contours, TilePolyMesh& mesh) {
    // Upper bounds for the whole tile, from n corners and n - 2 triangles per contour. Welding,
    // merging and dropping vertices can only lower the counts, so the arrays need not grow. With
    // no usable contour the result is an empty mesh and success.
    int maxVertices = 0, maxTris = 0, maxContourVerts = 0;
    for (int i = 0; i < contours.nconts; i++) {
        const int n = contours.conts[i].nverts;
        if (n < 3) continue;
        maxVertices += n;
        maxTris += n - 2;
        maxContourVerts = std::max(maxContourVerts, n);
    }
    removable.assign(static_cast<std::size_t>(maxVertices), 0);
    // One vertex spare: dropping a vertex shifts the ones after it down, reading one past the last.
    mesh.verts.assign(static_cast<std::size_t>(maxVertices + 1) * 3, 0);
    mesh.polys.assign(static_cast<std::size_t>(maxTris) * kNvp * 2, kNull);
    mesh.areas.assign(static_cast<std::size_t>(maxTris), 0);
    mesh.flags.assign(static_cast<std::size_t>(maxTris), 0);
    mesh.vertCount = 0;
    mesh.polyCount = 0;
    unsigned short firstVert[kVertexBuckets];
    std::fill(std::begin(firstVert), std::end(firstVert), kNull);
    nextVert.assign(static_cast<std::size_t>(maxVertices), 0);
    // Sized for the largest contour and used again for each one.
    indices.resize(static_cast<std::size_t>(maxContourVerts));
    triangles.resize(static_cast<std::size_t>(maxContourVerts) * 3);
    contourPolys.resize(static_cast<std::size_t>(maxContourVerts) * kNvp);

    for (int i = 0; i < contours.nconts; i++) {
        const dtTileCacheContour& contour = contours.conts[i];
        if (contour.nverts < 3) continue;
        for (int j = 0; j < contour.nverts; j++) indices[j] = static_cast<unsigned short>(j);
        // Has to run before `indices` is refilled below: the triangles name corners by their place
        // in the contour, and `indices` then maps these places to mesh vertices.
        int triCount = Triangulate(contour.nverts, contour.verts, indices.data(), triangles.data());
        if (triCount <= 0) triCount = -triCount;  // keep what it managed
        for (int j = 0; j < contour.nverts; j++) {
            const unsigned char* v = &contour.verts[j * 4];
            indices[j] = static_cast<unsigned short>(
                AddVertex(v[0], v[1], v[2], mesh.verts.data(), firstVert, nextVert.data(), mesh.vertCount));
            // One contour marking the spot is enough, even if others share the vertex without the
            // mark.
            if (v[3] & 0x80) removable[indices[j]] = 1;
        }
        int polyCount = 0;
        std::fill(contourPolys.begin(), contourPolys.end(), kNull);
        for (int j = 0; j < triCount; j++) {
            const unsigned short* t = &triangles[j * 3];
            if (t[0] == t[1] || t[0] == t[2] || t[1] == t[2]) continue;
            contourPolys[polyCount * kNvp + 0] = indices[t[0]];
            contourPolys[polyCount * kNvp + 1] = indices[t[1]];
            contourPolys[polyCount * kNvp + 2] = indices[t[2]];
            polyCount++;
        }
        if (!polyCount) continue;
        // No areas are passed, since all polygons of one contour have the contour's area.
        MergePolys(contourPolys.data(), polyCount, mesh.verts.data(), nullptr, merge);
        for (int j = 0; j < polyCount; j++) {
            std::copy(&contourPolys[j * kNvp], &contourPolys[j * kNvp] + kNvp,
                      &mesh.polys[mesh.polyCount * kNvp * 2]);
            mesh.areas[mesh.polyCount] = contour.area;
            mesh.polyCount++;
            if (mesh.polyCount > maxTris) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        }
    }

    // Vertices along a tile side that only straighten it are dropped.
    for (int i = 0; i < mesh.vertCount; i++) {
        // This waits until all contours are in, because the polygons round a vertex may come from
        // several of them.
        if (!removable[i]) continue;
        if (!CanRemoveVertex(mesh, static_cast<unsigned short>(i))) continue;
        const dtStatus status = RemoveVertex(mesh, static_cast<unsigned short>(i), maxTris, merge);
        if (dtStatusFailed(status)) return status;
        // The marks shift down along with the vertices; otherwise each later mark would belong to
        // the wrong vertex. Stepping back then tests the vertex that took this number.
        for (int j = i; j < mesh.vertCount; j++) removable[j] = removable[j + 1];
        i--;
    }
    BuildAdjacency(mesh, contours, edgeLists, edges);
    return DT_SUCCESS;
}

}  // namespace engine::detail
