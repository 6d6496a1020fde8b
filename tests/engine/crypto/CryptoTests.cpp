/*
 * Compares Crypto::Sha1Hex with known digests, one case per kind of input, and resets the runtime
 * before and after each.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Crypto.h"
#include "engine/Loop.h"

using namespace engine;

namespace {

struct DigestCase {
    const char* name;
    // A std::string carries its own length: the EmbeddedNul case is three bytes with a zero in the
    // middle, which a C string would cut after the "a".
    std::string input;
    const char* hex;
};

void PrintTo(const DigestCase& c, std::ostream* out) {
    *out << c.name;
}

class Sha1Test : public ::testing::TestWithParam<DigestCase> {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

TEST_P(Sha1Test, MatchesKnownDigest) {
    // The digest is compared as text, so the result must be 40 hex digits in lower case.
    EXPECT_EQ(Crypto::Sha1Hex(GetParam().input), GetParam().hex);
}

// Published test vectors, plus UTF-8 text and bytes past a NUL.
INSTANTIATE_TEST_SUITE_P(
    Vectors, Sha1Test,
    ::testing::Values(
        DigestCase{"Abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        DigestCase{"Empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        DigestCase{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                   "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        DigestCase{"MillionA", std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        DigestCase{"Utf8", "\xe4\xb8\xad", "0869071c92c0c11170ac87036bebedb52ea0c993"},
        DigestCase{"EmbeddedNul", std::string("a\0b", 3), "4a3dec2d1f8245280855c42db0ee4239f917fdb8"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
